#include "publish/CFtpUploader.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "publish/CProgressSink.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <random>
#include <set>
#include <vector>

namespace {

using platform::ftp::HoldsLineBreak;

bool StartsWithFtpScheme(std::string_view address) {
    constexpr std::string_view kScheme = "ftp://";
    if (address.size() <= kScheme.size()) return false;
    for (std::size_t i = 0; i < kScheme.size(); ++i) {
        char c = address[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kScheme[i]) return false;
    }
    return true;
}

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

struct Server {
    std::string host;
    int port = 21;
};

enum class AddressResult { Ok, Unreadable, NoServer };

// The server of an "ftp://host[:port][/object]" URL. A host of anything but name characters
// (a login part "user@", a space, a line break) cannot be read.
AddressResult ParseUrl(std::string_view url, Server& server) {
    std::string_view rest = url.substr(6);
    const std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    std::string_view portText;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return AddressResult::Unreadable;
        server.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) return AddressResult::Unreadable;
        if (!after.empty()) portText = after.substr(1);
        for (const char c : server.host) {
            if (!(IsHostCharacter(c) || c == ':')) return AddressResult::Unreadable;
        }
        if (after.starts_with(':') && portText.empty()) return AddressResult::Unreadable;
    } else {
        const std::size_t colon = authority.find(':');
        server.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            portText = authority.substr(colon + 1);
            if (portText.empty()) return AddressResult::Unreadable;
        }
        for (const char c : server.host) {
            if (!IsHostCharacter(c)) return AddressResult::Unreadable;
        }
    }
    if (!portText.empty()) {
        int port = 0;
        const auto [end, error] =
            std::from_chars(portText.data(), portText.data() + portText.size(), port);
        if (error != std::errc() || end != portText.data() + portText.size() || port < 1 ||
            port > 65535) {
            return AddressResult::Unreadable;
        }
        server.port = port;
    }
    return server.host.empty() ? AddressResult::NoServer : AddressResult::Ok;
}

std::string ToSlashes(std::string path) {
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

// A local entry's name is one name and nothing more: a name that would be read as a path on
// either side ("..\\x", "a/b", "x\\..") or split a command could reach outside the folders the
// upload walks, locally or on the server.
bool IsEntryName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && !HoldsLineBreak(name) &&
           name.find_first_of("\\/") == std::string_view::npos;
}

constexpr std::size_t kLongestName = 255;
constexpr std::string_view kTemporaryEnd = ".bv-part";
constexpr std::string_view kAsideEnd = ".bv-old";
constexpr std::size_t kTokenLength = 8;

// The token that sets this upload's temporaries apart from those of any other upload, at the
// same time or killed before: 8 of [0-9a-z], drawn once a job.
std::string NewToken() {
    constexpr std::string_view kAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string token;
    for (std::size_t i = 0; i < kTokenLength; ++i) token += kAlphabet[pick(device)];
    return token;
}

// A name of this upload's own beside a file: "." + name + "." + token + ending, so that the
// rename stays in one folder and no other upload writes it. Empty where the name would pass
// what servers take for one name, or where the folder itself holds a file of that name, which
// it would overwrite.
std::string OwnName(const std::string& name, const std::string& token, std::string_view ending,
                    const std::set<std::string>& siblings) {
    std::string own = "." + name + "." + token + std::string(ending);
    if (own.size() > kLongestName || siblings.contains(own)) return {};
    return own;
}

bool IsToken(std::string_view text) {
    return text.size() == kTokenLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
           });
}

// A temporary of any upload: "." + name + "." + token + ".bv-part", or of earlier builds
// without the token.
bool IsTemporary(std::string_view name) {
    return name.size() > 1 + kTemporaryEnd.size() && name.starts_with('.') &&
           name.ends_with(kTemporaryEnd);
}

// The file an aside copy "." + name + "." + token + ".bv-old" was the earlier copy of; empty
// for any other name.
std::string AsideCopyOf(std::string_view name) {
    if (!name.starts_with('.') || !name.ends_with(kAsideEnd)) return {};
    name.remove_prefix(1);
    name.remove_suffix(kAsideEnd.size());
    if (name.size() < kTokenLength + 2 || name[name.size() - kTokenLength - 1] != '.' ||
        !IsToken(name.substr(name.size() - kTokenLength))) {
        return {};
    }
    return std::string(name.substr(0, name.size() - kTokenLength - 1));
}

std::string LastComponent(std::string_view path) {
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
    const std::size_t cut = path.find_last_of("\\/");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace

CFtpUploader::CFtpUploader(platform::ftp::ClientFactory factory)
    : CFtpUploader(std::move(factory), std::cout) {}

CFtpUploader::CFtpUploader(platform::ftp::ClientFactory factory, std::ostream& out)
    : m_factory(std::move(factory)),
      m_out(out) {}

CFtpUploader::~CFtpUploader() {
    if (m_client) m_client->Close();
}

void CFtpUploader::SetTimeouts(long connectSeconds, long stallSeconds) {
    m_connectTimeout = connectSeconds;
    m_stallTimeout = stallSeconds;
}

bool CFtpUploader::Connected() const { return m_client && m_client->IsConnected(); }

bool CFtpUploader::Connect(std::string address) {
    if (m_client) m_client->Close();
    m_client.reset();
    m_remoteFolder.clear();
    m_unswept.clear();
    // Nothing that could end or split a command reaches the server.
    if (HoldsLineBreak(address) || HoldsLineBreak(m_user) || HoldsLineBreak(m_password) ||
        HoldsLineBreak(m_proxy)) {
        m_errorCode = kErrorAddress;
        return false;
    }
    if (!StartsWithFtpScheme(address)) address = "ftp://" + address;
    Server server;
    switch (ParseUrl(address, server)) {
        case AddressResult::Unreadable:
            m_errorCode = kErrorAddress;
            return false;
        case AddressResult::NoServer:
            return false;
        case AddressResult::Ok:
            break;
    }
    m_client = m_factory ? m_factory() : nullptr;
    if (!m_client) {
        m_errorCode = kErrorNoSession;
        return false;
    }
    platform::ftp::ConnectOptions options;
    options.host = server.host;
    options.port = server.port;
    options.user = m_user;
    options.password = m_password;
    options.proxy = m_proxy;
    options.connectTimeout = m_connectTimeout;
    options.stallTimeout = m_stallTimeout;
    options.cancelled = [this] { return IsCancelled(); };
    if (!m_client->Connect(options)) {
        m_client.reset();
        m_errorCode = kErrorConnect;
        return false;
    }
    m_remoteFolder = m_client->EntryFolder();
    m_token = NewToken();
    return true;
}

std::string CFtpUploader::Resolve(std::string_view name) const {
    const std::string path = ToSlashes(std::string(name));
    std::vector<std::string> parts;
    auto add = [&parts](std::string_view text) {
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('/', start);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view part = text.substr(start, end - start);
            if (part == "..") {
                if (!parts.empty()) parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.emplace_back(part);
            }
            start = end + 1;
        }
    };
    if (!path.starts_with('/')) add(m_remoteFolder);
    add(path);
    std::string resolved;
    for (const std::string& part : parts) resolved += "/" + part;
    return resolved.empty() ? "/" : resolved;
}

bool CFtpUploader::ChangeFolder(std::string_view name) {
    if (!Connected() || HoldsLineBreak(name)) return false;
    const std::string target = Resolve(name);
    // The way back up is the way that came down: it needs no asking, and a server gone
    // meanwhile fails the next file rather than the walk's return.
    if (name == "..") {
        m_remoteFolder = target;
        return true;
    }
    if (!m_client->FolderExists(target)) return false;
    m_remoteFolder = target;
    return true;
}

bool CFtpUploader::MakeFolder(const std::string& name) {
    m_folderReply = 0;
    if (!Connected() || HoldsLineBreak(name)) return false;
    const bool made = m_client->MakeFolder(Resolve(name));
    m_folderReply = m_client->LastReply();
    return made;
}

bool CFtpUploader::StoppedByCancel() const { return m_client && m_client->Cancelled(); }

bool CFtpUploader::RemoteFolderExists(const std::string& name) {
    if (!Connected() || HoldsLineBreak(name)) return false;
    return m_client->FolderExists(Resolve(name));
}

bool CFtpUploader::RemoteFileExists(const std::string& name) {
    if (!Connected() || HoldsLineBreak(name)) return false;
    return m_client->FileExists(Resolve(name));
}

bool CFtpUploader::ProbeUpload(const std::string& localFile) {
    if (!Connected()) return false;
    return m_client->PutFile(localFile, Resolve("1.dat"), {}, {});
}

bool CFtpUploader::CreateRemotePath(std::string path) {
    m_folderReply = 0;
    if (!Connected() || path.empty() || path == "/" || path == "\\") return true;
    if (HoldsLineBreak(path)) {
        m_errorCode = kErrorMakeFolder;
        return false;
    }
    path = ToSlashes(std::move(path));
    if (path.ends_with('/')) path.pop_back();
    if (path.starts_with('/')) {
        if (!ChangeFolder("/")) {
            m_folderReply = Connected() ? m_client->LastReply() : 0;
            m_errorCode = kErrorChangeFolder;
            return false;
        }
        path.erase(0, 1);
    }
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '/') continue;
        const std::string prefix = path.substr(0, at);
        if (RemoteFolderExists(prefix)) continue;
        if (!MakeFolder(prefix)) {
            m_errorCode = kErrorMakeFolder;
            return false;
        }
    }
    return true;
}

// An operation ended by the cancel ends the walk as the cancel between entries does: with
// true, and nothing written or recorded as a failure.
bool CFtpUploader::Upload(const std::string& localFolder, const std::string& remoteFolder) {
    if (!CreateRemotePath(remoteFolder)) {
        if (StoppedByCancel()) return true;
        m_errorCode = kErrorMakeFolder;
        m_out << m_folderReply << '\n';
        return false;
    }
    if (!remoteFolder.empty() && !ChangeFolder(remoteFolder)) {
        if (StoppedByCancel()) return true;
        m_errorCode = kErrorChangeFolder;
        return false;
    }
    bool result = Walk(localFolder);
    if (remoteFolder != "/" && remoteFolder != "\\" && !ChangeFolder("..")) {
        m_errorCode = kErrorChangeFolder;
        result = false;
    }
    return result;
}

bool CFtpUploader::UploadFolder(const std::string& localFolder) {
    const std::string name = LastComponent(localFolder);
    m_folderReply = 0;
    bool made = IsEntryName(name);
    if (made && !RemoteFolderExists(name)) {
        if (StoppedByCancel()) return true;
        made = MakeFolder(name);
        if (!made && StoppedByCancel()) return true;
    }
    if (!made) {
        m_errorCode = kErrorMakeFolder;
        m_out << m_folderReply << '\n';
        return false;
    }
    if (!ChangeFolder(name)) {
        if (StoppedByCancel()) return true;
        m_errorCode = kErrorChangeFolder;
        return false;
    }
    bool result = Walk(localFolder);
    if (!ChangeFolder("..")) {
        m_errorCode = kErrorChangeFolder;
        result = false;
    }
    return result;
}

bool CFtpUploader::Walk(const std::string& localFolder) {
    const auto entries = platform::fs::ReadFolder(localFolder);
    if (!entries) return false;
    std::set<std::string> names;
    for (const platform::fs::FolderEntry& entry : *entries) names.insert(entry.name);
    bool first = true;
    for (const platform::fs::FolderEntry& entry : *entries) {
        // The cancel is asked between entries: the entry in hand when it comes is not sent.
        if (!first && IsCancelled()) return true;
        first = false;
        const std::string path = platform::fs::Join(localFolder, entry.name);
        if (entry.isFolder) {
            if (entry.name.starts_with('.')) continue;
            if (!UploadFolder(path)) return false;
            continue;
        }
        if (!IsEntryName(entry.name)) {
            m_errorCode = kErrorPutFile;
            return false;
        }
        // Links (to files or folders), FIFOs, devices and sockets are passed over: nothing an
        // upload sends comes from outside the folder, and nothing waits for a writer.
        if (!platform::ftp::IsRegularFile(path)) continue;
        ReportProgress(1, entry.name);
        const std::string temporary = OwnName(entry.name, m_token, kTemporaryEnd, names);
        const std::string aside = OwnName(entry.name, m_token, kAsideEnd, names);
        if (!Connected() ||
            !m_client->PutFile(path, Resolve(entry.name),
                               temporary.empty() ? std::string() : Resolve(temporary),
                               aside.empty() ? std::string() : Resolve(aside))) {
            if (StoppedByCancel()) return true;
            m_errorCode = kErrorPutFile;
            return false;
        }
    }
    if (!IsCancelled()) Sweep(names);
    return true;
}

void CFtpUploader::Sweep(const std::set<std::string>& localNames) {
    if (!Connected()) return;
    const auto remote = m_client->ListFiles(m_remoteFolder);
    if (!remote) {
        if (m_client->ListingCut()) m_unswept.push_back(m_remoteFolder);
        return;
    }
    for (const std::string& name : *remote) {
        if (IsCancelled()) return;
        if (localNames.contains(name) || HoldsLineBreak(name) || !IsEntryName(name)) continue;
        if (IsTemporary(name)) {
            m_client->RemoveFile(Resolve(name));
            continue;
        }
        // An aside copy may be the only copy of its file left, by a kill between the renames
        // or while another upload replaces it: it goes only once its own name is there.
        const std::string copyOf = AsideCopyOf(name);
        if (!copyOf.empty() && m_client->FileExists(Resolve(copyOf))) {
            m_client->RemoveFile(Resolve(name));
        }
    }
}

std::vector<platform::ftp::KeptCopies> CFtpUploader::KeptFiles() const {
    return m_client ? m_client->Kept() : std::vector<platform::ftp::KeptCopies>{};
}

bool CFtpUploader::StoresUnderOwnNames() const {
    return m_client && m_client->StoresUnderOwnNames();
}

void CFtpUploader::ReportProgress(int kind, const std::string& name) {
    if (m_sink != nullptr) m_sink->Report(kind, name);
}

bool CFtpUploader::IsCancelled() const { return m_sink != nullptr && m_sink->IsCancelled(); }
