#include "platform/ftp/CurlFtpClient.h"

#include "platform/fs/Path.h"
#include "platform/ftp/TcpSendQueue.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::ftp {

namespace {

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Discards what a folder URL would list.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// A listing as it comes, up to its bound: a server that never ends one must not grow the
// process without end.
struct Listing {
    static constexpr std::size_t kLongest = std::size_t{16} << 20;
    static constexpr std::size_t kMostLines = 200000;
    std::string text;
    std::size_t lines = 0;
    bool cut = false;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
    auto* listing = static_cast<Listing*>(target);
    const std::string_view piece(data, size * count);
    listing->lines += static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '\n'));
    if (listing->text.size() + piece.size() > Listing::kLongest ||
        listing->lines > Listing::kMostLines) {
        // Taking less than given ends the transfer.
        listing->cut = true;
        return 0;
    }
    listing->text.append(piece);
    return piece.size();
}

// The lines of a listing, each without its line end.
std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.empty()) lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// MLSD: "fact=value;fact=value; name" a line; the files only (a line without a type taken
// as one).
std::vector<std::string> FilesOfMlsd(std::string_view listing) {
    std::vector<std::string> names;
    for (const std::string_view line : LinesOf(listing)) {
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos || space + 1 == line.size()) continue;
        std::string facts(line.substr(0, space));
        for (char& c : facts) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool file = true;
        for (std::size_t start = 0; start < facts.size();) {
            std::size_t end = facts.find(';', start);
            if (end == std::string::npos) end = facts.size();
            const std::string_view fact = std::string_view(facts).substr(start, end - start);
            if (fact.starts_with("type=")) file = fact == "type=file";
            start = end + 1;
        }
        if (file) names.emplace_back(line.substr(space + 1));
    }
    return names;
}

// NLST: a name a line, which some servers give with the folder's path before it.
std::vector<std::string> NamesOfNlst(std::string_view listing) {
    std::vector<std::string> names;
    for (std::string_view line : LinesOf(listing)) {
        const std::size_t slash = line.find_last_of('/');
        if (slash != std::string_view::npos) line.remove_prefix(slash + 1);
        if (!line.empty() && line != "." && line != "..") names.emplace_back(line);
    }
    return names;
}

std::size_t ReadFromFile(char* buffer, std::size_t size, std::size_t count, void* file) {
    const int fd = *static_cast<const int*>(file);
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size * count);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) return CURL_READFUNC_ABORT;
    }
}

// The address of a numeric host text ("127.0.0.1", "::1"), an IPv4 address inside an IPv6 one
// taken as the IPv4 address, so that both sides of a comparison have one form.
std::optional<in6_addr> AddressOf(const char* text) {
    in6_addr address{};
    in_addr v4{};
    if (inet_pton(AF_INET, text, &v4) == 1) {
        address.s6_addr[10] = 0xff;
        address.s6_addr[11] = 0xff;
        std::memcpy(&address.s6_addr[12], &v4, 4);
        return address;
    }
    if (inet_pton(AF_INET6, text, &address) == 1) return address;
    return std::nullopt;
}

std::optional<in6_addr> PeerOf(int fd) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return std::nullopt;
    char text[INET6_ADDRSTRLEN] = {};
    if (peer.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&peer)->sin_addr, text, sizeof text);
    } else if (peer.ss_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&peer)->sin6_addr, text, sizeof text);
    } else {
        return std::nullopt;
    }
    return AddressOf(text);
}

}  // namespace

struct CurlFtpClient::Handle {
    struct Deleter {
        void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    };
    // What ended the last request from inside it; libcurl reports both as one error.
    enum class Stop { None, Cancel, ForeignPeer };
    // The command whose reply comes next, of those whose replies decide a put.
    enum class Sent { Other, Stor, Rnfr, Rnto };

    // The handle goes first: its cleanup may still call the callbacks, which read the rest.
    ~Handle() { curl.reset(); }

    using Clock = std::chrono::steady_clock;
    // How long a cancelled put may go without the server receiving a byte before it counts as
    // stalled and is given up.
    static constexpr std::chrono::seconds kStalledAfter{2};
    // How long a cancelled put whose transfer the server confirmed may still take to rename.
    static constexpr std::chrono::seconds kRenameGrace{5};
    // How often a put asks the kernel what the server received, until a cancel is asked.
    static constexpr std::chrono::milliseconds kSampleEvery{50};

    std::unique_ptr<CURL, Deleter> curl;
    ConnectOptions options;
    Stop stop = Stop::None;
    // False while what the file in hand still needs runs (a rename, the removal of a cut
    // temporary): those requests must run.
    bool heedCancel = true;
    // Seconds that cap the request's timeouts; 0 for the options' own timeouts.
    long timeoutCap = 0;
    // The request goes over a new connection, not the one libcurl keeps.
    bool freshConnection = false;

    // The request's exchange, read from libcurl's record of it: the final reply to each
    // command that decides a put (0 while none came), and whether a STOR went out at all.
    Sent awaiting = Sent::Other;
    bool storSent = false;
    bool storBegun = false;  // a preliminary reply came: the server took the name
    int storReply = 0;
    int rnfrReply = 0;
    int rntoReply = 0;
    Clock::time_point confirmedAt{};
    std::optional<Clock::time_point> cancelSeenAt;

    // While a file goes up: its data connection (the descriptor libcurl gave, its two ends
    // once it is connected), the bytes the server has received of it and when that last grew.
    bool putting = false;
    int dataSocket = -1;
    std::optional<TcpEnds> dataEnds;
    TcpSendQueue sendQueue;
    curl_off_t received = 0;
    Clock::time_point lastMove{};
    Clock::time_point lastSample{};

    void StartRequest() {
        stop = Stop::None;
        awaiting = Sent::Other;
        storSent = storBegun = false;
        storReply = rnfrReply = rntoReply = 0;
        cancelSeenAt.reset();
        dataSocket = -1;
        dataEnds.reset();
        received = 0;
        lastMove = lastSample = Clock::now();
    }

    bool Confirmed() const { return storReply >= 200 && storReply < 300; }

    // What the server has received of the file: what libcurl handed to the socket less what
    // the kernel still waits to see acknowledged. That goes on after libcurl has closed the
    // data connection, which it does as soon as the last byte is handed over: a file smaller
    // than the socket's buffers is handed over at once, while the server may read it for
    // seconds more.
    void Watch(curl_off_t uploaded, Clock::time_point now, bool eager) {
        if (dataSocket < 0) return;
        // A passive data connection is not yet connected when libcurl hands it over.
        if (!dataEnds) dataEnds = EndsOf(dataSocket);
        if (!eager && now - lastSample < kSampleEvery) return;
        lastSample = now;
        std::optional<std::uint64_t> waiting;
        if (dataEnds) waiting = sendQueue.Unacknowledged(*dataEnds);
        curl_off_t got = uploaded;
        if (waiting) got = std::max<curl_off_t>(0, uploaded - static_cast<curl_off_t>(*waiting));
        if (got > received) {
            received = got;
            lastMove = now;
        }
    }

    // A cancel ends a request at once, except a put whose data still reaches the server, which
    // is finished, and one the server has confirmed, which is renamed into place.
    static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
        auto* handle = static_cast<Handle*>(self);
        const auto now = Clock::now();
        const bool cancelled =
            handle->heedCancel && handle->options.cancelled && handle->options.cancelled();
        if (handle->putting) handle->Watch(uploaded, now, cancelled);
        if (!cancelled) return 0;
        if (!handle->cancelSeenAt) handle->cancelSeenAt = now;
        if (handle->Confirmed()) {
            const auto since = std::max(handle->confirmedAt, *handle->cancelSeenAt);
            if (now - since < kRenameGrace) return 0;
        } else if (handle->putting && handle->dataSocket >= 0 &&
                   now - handle->lastMove < kStalledAfter) {
            return 0;
        }
        handle->stop = Stop::Cancel;
        return 1;
    }

    // libcurl's record of the exchange: each command sent and each reply line received.
    static int Exchange(CURL*, curl_infotype type, char* text, std::size_t size, void* self) {
        auto* handle = static_cast<Handle*>(self);
        const std::string_view line(text, size);
        if (type == CURLINFO_HEADER_OUT) {
            handle->awaiting = line.starts_with("STOR ")   ? Sent::Stor
                               : line.starts_with("RNFR ") ? Sent::Rnfr
                               : line.starts_with("RNTO ") ? Sent::Rnto
                                                           : Sent::Other;
            if (handle->awaiting == Sent::Stor) handle->storSent = true;
            return 0;
        }
        // A reply ends with a line of three digits and a space; 1xx replies are preliminary.
        if (type != CURLINFO_HEADER_IN || line.size() < 4 || line[3] != ' ') return 0;
        int code = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            if (line[i] < '0' || line[i] > '9') return 0;
            code = code * 10 + (line[i] - '0');
        }
        if (code < 200) {
            if (handle->awaiting == Sent::Stor) handle->storBegun = true;
            return 0;
        }
        switch (handle->awaiting) {
            case Sent::Stor:
                handle->storReply = code;
                handle->confirmedAt = Clock::now();
                break;
            case Sent::Rnfr:
                handle->rnfrReply = code;
                break;
            case Sent::Rnto:
                handle->rntoReply = code;
                break;
            case Sent::Other:
                break;
        }
        handle->awaiting = Sent::Other;
        return 0;
    }

    // An active data connection is taken only from the server the control connection reaches:
    // whoever else finds the port first would otherwise receive the files.
    static int SocketOptions(void* self, curl_socket_t fd, curlsocktype purpose) {
        auto* handle = static_cast<Handle*>(self);
        if (purpose != CURLSOCKTYPE_ACCEPT) {
            // A passive data connection (or a new control connection, replaced by the data
            // connection that follows it).
            handle->WatchData(fd);
            return CURL_SOCKOPT_OK;
        }
        char* control = nullptr;
        curl_easy_getinfo(handle->curl.get(), CURLINFO_PRIMARY_IP, &control);
        const auto expected = control != nullptr ? AddressOf(control) : std::nullopt;
        const auto peer = PeerOf(fd);
        if (expected && peer && std::memcmp(&*expected, &*peer, sizeof *peer) == 0) {
            handle->WatchData(fd);
            return CURL_SOCKOPT_OK;
        }
        handle->stop = Stop::ForeignPeer;
        return CURL_SOCKOPT_ERROR;
    }

    void WatchData(int fd) {
        if (!putting) return;
        dataSocket = fd;
        // Read now: libcurl may close the connection before it next asks for progress.
        dataEnds = EndsOf(fd);
        received = 0;
        lastMove = Clock::now();
    }
};

std::unique_ptr<Client> MakeCurlClient() { return std::make_unique<CurlFtpClient>(); }

CurlFtpClient::CurlFtpClient() { InitialiseCurlOnce(); }

CurlFtpClient::~CurlFtpClient() { Close(); }

void CurlFtpClient::Close() {
    // After a cancel the server may never answer the QUIT that a polite close waits for: the
    // control connection is cut instead.
    if (m_handle && m_handle->options.cancelled && m_handle->options.cancelled()) {
        curl_socket_t control = CURL_SOCKET_BAD;
        if (curl_easy_getinfo(m_handle->curl.get(), CURLINFO_ACTIVESOCKET, &control) == CURLE_OK &&
            control != CURL_SOCKET_BAD) {
            ::shutdown(control, SHUT_RDWR);
        }
    }
    m_handle.reset();
    m_lastReply = 0;
    m_cancelled = false;
}

bool CurlFtpClient::Connect(const ConnectOptions& options) {
    Close();
    if (HoldsLineBreak(options.host) || HoldsLineBreak(options.user) ||
        HoldsLineBreak(options.password) || HoldsLineBreak(options.proxy) || options.host.empty()) {
        return Refuse();
    }
    auto handle = std::make_unique<Handle>();
    handle->curl.reset(curl_easy_init());
    if (!handle->curl) return false;
    handle->options = options;
    const bool ipv6 = options.host.find(':') != std::string::npos;
    m_base = "ftp://" + (ipv6 ? "[" + options.host + "]" : options.host) + ":" +
             std::to_string(options.port);
    m_handle = std::move(handle);
    // The login happens on the first request; an empty request on the root logs in and reads
    // the entry folder.
    Prepare();
    CURL* curl = m_handle->curl.get();
    curl_easy_setopt(curl, CURLOPT_URL, (m_base + "/").c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    const CURLcode result = curl_easy_perform(curl);
    TakeReply();
    if (result != CURLE_OK) {
        const bool cancelled = m_cancelled;
        Close();
        m_cancelled = cancelled;
        return false;
    }
    char* entry = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry != nullptr &&
        entry[0] == '/') {
        m_entryFolder = entry;
    }
    return true;
}

void CurlFtpClient::Prepare() {
    CURL* curl = m_handle->curl.get();
    const ConnectOptions& options = m_handle->options;
    curl_easy_reset(curl);
    m_handle->StartRequest();
    m_cancelled = false;
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Handle::Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, m_handle.get());
    curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, &Handle::SocketOptions);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, m_handle.get());
    // The record goes to the handle only, never to standard error; the login's PASS line
    // passes through it unkept.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Handle::Exchange);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, m_handle.get());
    const auto capped = [cap = m_handle->timeoutCap](long seconds) {
        return cap > 0 ? std::min(seconds, cap) : seconds;
    };
    const long stallTimeout = capped(options.stallTimeout);
    // The wait for the server's data connection ends with the stall time like every other.
    curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, stallTimeout * 1000L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, capped(options.connectTimeout));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, stallTimeout);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stallTimeout);
    if (m_handle->freshConnection) curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    if (!options.user.empty() || !options.password.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, options.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, options.password.c_str());
    }
    if (options.proxy.empty()) {
        // An empty proxy turns off the environment's ftp_proxy and all_proxy as well.
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
    } else {
        curl_easy_setopt(curl, CURLOPT_PROXY, ("http://" + options.proxy).c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPPROXYTUNNEL, 1L);
        curl_easy_setopt(curl, CURLOPT_FTPPORT, static_cast<char*>(nullptr));
        curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    }
}

void CurlFtpClient::TakeReply() {
    long code = 0;
    curl_easy_getinfo(m_handle->curl.get(), CURLINFO_RESPONSE_CODE, &code);
    m_lastReply = static_cast<int>(code);
    m_cancelled = m_handle->stop == Handle::Stop::Cancel;
}

bool CurlFtpClient::Refuse() {
    m_lastReply = 0;
    m_cancelled = false;
    return false;
}

bool CurlFtpClient::Command(const std::string& command) {
    if (!m_handle || HoldsLineBreak(command)) return Refuse();
    Prepare();
    CURL* curl = m_handle->curl.get();
    // "*": a refused command is an answer, not a failure, so libcurl keeps the connection;
    // the reply code tells the outcome.
    Slist quote(curl_slist_append(nullptr, ("*" + command).c_str()));
    if (!quote) return Refuse();
    curl_easy_setopt(curl, CURLOPT_URL, (m_base + "/").c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_QUOTE, quote.get());
    const CURLcode result = curl_easy_perform(curl);
    TakeReply();
    return result == CURLE_OK && m_lastReply >= 200 && m_lastReply < 400;
}

std::string CurlFtpClient::UrlOf(std::string_view path) const {
    // "%2F" makes the path absolute for libcurl, which takes the URL's path relative to the
    // login folder.
    std::string url = m_base + "/%2F";
    std::size_t start = path.starts_with('/') ? 1 : 0;
    bool first = true;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string part(path.substr(start, end - start));
        if (!first) url += '/';
        first = false;
        char* escaped =
            curl_easy_escape(m_handle->curl.get(), part.c_str(), static_cast<int>(part.size()));
        if (escaped != nullptr) {
            url += escaped;
            curl_free(escaped);
        }
        start = end + 1;
    }
    return url;
}

bool CurlFtpClient::FolderExists(std::string_view path) {
    return Command("CWD " + std::string(path));
}

bool CurlFtpClient::MakeFolder(std::string_view path) {
    return Command("MKD " + std::string(path));
}

bool CurlFtpClient::FileExists(std::string_view path) {
    // MDTM answers for a file in either transfer type, where SIZE may refuse in ASCII mode;
    // SIZE where the server keeps no times.
    return Command("MDTM " + std::string(path)) || Command("SIZE " + std::string(path));
}

// Sets the cancel aside for the requests made while it lives and, once a cancel was asked,
// caps their timeouts at a few seconds: the user asked to stop.
class CurlFtpClient::Unheeded {
public:
    explicit Unheeded(CurlFtpClient& client) : m_handle(*client.m_handle) {
        const ConnectOptions& options = m_handle.options;
        if (options.cancelled && options.cancelled()) m_handle.timeoutCap = 5;
        m_handle.heedCancel = false;
    }
    ~Unheeded() {
        m_handle.heedCancel = true;
        m_handle.timeoutCap = 0;
        m_handle.freshConnection = false;
    }
    Unheeded(const Unheeded&) = delete;
    Unheeded& operator=(const Unheeded&) = delete;

private:
    Handle& m_handle;
};

bool CurlFtpClient::Rename(std::string_view from, std::string_view to) {
    if (!m_handle) return Refuse();
    Prepare();
    CURL* curl = m_handle->curl.get();
    // "*" as in Command; the replies are read from the exchange.
    Slist quote(curl_slist_append(nullptr, ("*RNFR " + std::string(from)).c_str()));
    if (!quote || !curl_slist_append(quote.get(), ("*RNTO " + std::string(to)).c_str())) {
        return Refuse();
    }
    curl_easy_setopt(curl, CURLOPT_URL, (m_base + "/").c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_QUOTE, quote.get());
    const CURLcode result = curl_easy_perform(curl);
    TakeReply();
    return result == CURLE_OK && m_handle->rnfrReply / 100 == 3 && m_handle->rntoReply / 100 == 2;
}

bool CurlFtpClient::Store(int fd, long long size, std::string_view target,
                          std::string_view renameTo) {
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        Refuse();
        return false;
    }
    Prepare();
    CURL* curl = m_handle->curl.get();
    curl_easy_setopt(curl, CURLOPT_URL, UrlOf(target).c_str());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadFromFile);
    curl_easy_setopt(curl, CURLOPT_READDATA, &fd);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    // libcurl sends the post-transfer commands only after the server's positive reply to the
    // STOR and a transfer of the whole size: the rename never puts a cut file in place. "*"
    // keeps the connection through a refusal, which the replies tell.
    Slist rename;
    if (!renameTo.empty()) {
        rename.reset(curl_slist_append(nullptr, ("*RNFR " + std::string(target)).c_str()));
        if (!rename ||
            !curl_slist_append(rename.get(), ("*RNTO " + std::string(renameTo)).c_str())) {
            Refuse();
            return false;
        }
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, rename.get());
    }
    m_handle->putting = true;
    const CURLcode result = curl_easy_perform(curl);
    m_handle->putting = false;
    TakeReply();
    return result == CURLE_OK;
}

bool CurlFtpClient::StoreUnderOwnName(int fd, long long size, std::string_view remotePath) {
    const ConnectOptions& options = m_handle->options;
    if (options.cancelled && options.cancelled()) {
        m_lastReply = 0;
        m_cancelled = true;
        return false;
    }
    // Cut short, the file stays cut under its own name: nothing else holds it.
    return Store(fd, size, remotePath, {}) && m_handle->Confirmed();
}

bool CurlFtpClient::PutFile(std::string_view localPath, std::string_view remotePath,
                            std::string_view temporaryPath, std::string_view asidePath) {
    if (!m_handle || HoldsLineBreak(remotePath) || remotePath.empty() ||
        HoldsLineBreak(temporaryPath) || HoldsLineBreak(asidePath)) {
        return Refuse();
    }
    const auto native = platform::fs::ToNative(localPath);
    if (!native) return Refuse();
    // A FIFO opened without O_NONBLOCK would wait for a writer for ever, and a link would send
    // whatever it points to.
    const Descriptor file(::open(native->c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return Refuse();
    }
    const long long size = status.st_size;
    if (temporaryPath.empty() || m_ownNames) return StoreUnderOwnName(file.Get(), size, remotePath);
    const bool ran = Store(file.Get(), size, temporaryPath, remotePath);
    const Handle& handle = *m_handle;
    if (m_cancelled && !handle.Confirmed()) {
        if (handle.storSent) RemoveTemporary(temporaryPath);
        return false;
    }
    if (handle.Confirmed() && !ran &&
        !(handle.rnfrReply / 100 == 3 && handle.rntoReply / 100 == 2)) {
        // Confirmed, but the rename's replies did not all come: the cancel's grace ran out or
        // the connection went. Whether the rename was done is unknown; the temporary goes where
        // it is still there, the remote file is left as it is.
        if (m_cancelled) RemoveTemporary(temporaryPath);
        return false;
    }
    return FollowPutRules(file.Get(), size, remotePath, temporaryPath, asidePath);
}

bool CurlFtpClient::FollowPutRules(int fd, long long size, std::string_view remotePath,
                                   std::string_view temporaryPath, std::string_view asidePath) {
    std::optional<bool> result;
    {
        // What the file in hand still needs once its data is on the server runs whatever the
        // cancel says, within the few seconds it then leaves; a store under the file's own
        // name, a new transfer, heeds it again.
        const Unheeded unheeded(*this);
        result = ApplyPutRules(fd, size, remotePath, temporaryPath, asidePath);
    }
    return result ? *result : StoreUnderOwnName(fd, size, remotePath);
}

std::optional<bool> CurlFtpClient::ApplyPutRules(int fd, long long size,
                                                 std::string_view remotePath,
                                                 std::string_view temporaryPath,
                                                 std::string_view asidePath) {
    const Handle& handle = *m_handle;
    // The STOR's data began once the server answered it with a preliminary reply.
    PutState state{
        handle.storBegun || handle.Confirmed() ? PutStep::Transfer : PutStep::StoreAtOnce,
        handle.storReply};
    const int rnfrReply = handle.rnfrReply;
    const int rntoReply = handle.rntoReply;
    // The last refusal, which a failed put reports.
    int refusal = state.reply;
    int retries = 0;
    const auto go = [&](PutStep step, int reply) {
        state.step = step;
        state.reply = reply;
        retries = 0;
    };
    const auto again = [&]() -> int {
        switch (state.step) {
            case PutStep::RenameIn:
                return RenameReply(temporaryPath, remotePath);
            case PutStep::RenameBack:
                return RenameReply(asidePath, remotePath);
            default:
                return state.reply;
        }
    };
    const auto succeed = [this](int reply) {
        m_lastReply = reply;
        m_cancelled = false;
        return true;
    };
    for (;;) {
        state.triesLeft = retries < kRenameRetries;
        const PutAction action = NextPutAction(state);
        if (state.reply != 0 && (state.reply < 200 || state.reply >= 400)) refusal = state.reply;
        switch (action) {
            case PutAction::Next:
                if (state.step == PutStep::Transfer) {
                    go(PutStep::RenameFrom, rnfrReply);
                } else if (state.step == PutStep::RenameFrom) {
                    go(PutStep::RenameTo, rntoReply);
                } else {
                    go(PutStep::RenameIn, RenameReply(temporaryPath, remotePath));
                }
                break;
            case PutAction::Done:
                return succeed(state.reply);
            case PutAction::AskTemporary:
                state.temporary = StateOf(temporaryPath);
                break;
            case PutAction::AskFinal:
                state.finalName = StateOf(remotePath);
                break;
            case PutAction::StoreUnderOwnName:
                return std::nullopt;
            case PutAction::Fail:
                m_lastReply = refusal;
                m_cancelled = false;
                return false;
            case PutAction::FailRemovingTemporary:
                return FailRemovingTemporary(temporaryPath, refusal);
            case PutAction::CannotRename:
                m_ownNames = true;
                Command("DELE " + std::string(temporaryPath));
                return std::nullopt;
            case PutAction::SetAside:
                if (asidePath.empty()) return FailRemovingTemporary(temporaryPath, refusal);
                go(PutStep::SetAside, RenameReply(remotePath, asidePath));
                break;
            case PutAction::TryAgain:
                ++retries;
                state.reply = again();
                break;
            case PutAction::RenameBack:
                go(PutStep::RenameBack, RenameReply(asidePath, remotePath));
                break;
            case PutAction::FillByRename:
                go(PutStep::FillByRename, RenameReply(temporaryPath, remotePath));
                break;
            case PutAction::FillByStore: {
                const bool stored = Store(fd, size, remotePath, {}) && m_handle->Confirmed();
                const int reply = m_handle->storReply;
                go(PutStep::FillByStore, stored ? reply : (reply / 100 == 2 ? 0 : reply));
                break;
            }
            case PutAction::DoneRemovingBoth:
                Command("DELE " + std::string(temporaryPath));
                [[fallthrough]];
            case PutAction::DoneRemovingAside: {
                const int reply = state.reply;
                // The new copy is in place; an aside copy the server keeps is a later sweep's.
                Command("DELE " + std::string(asidePath));
                return succeed(reply);
            }
            case PutAction::FailKeepingBoth:
                // Nothing the server takes puts a copy under the name: the earlier copy stays
                // aside, for the sweep to leave alone while its name is missing, and the new one
                // under the temporary, both told.
                m_kept.push_back(
                    {std::string(remotePath), std::string(asidePath), std::string(temporaryPath)});
                m_lastReply = refusal;
                m_cancelled = false;
                return false;
        }
    }
}

int CurlFtpClient::RenameReply(std::string_view from, std::string_view to) {
    if (Rename(from, to)) return m_handle->rntoReply;
    const int rnfr = m_handle->rnfrReply;
    return rnfr / 100 != 3 ? rnfr : m_handle->rntoReply;
}

bool CurlFtpClient::FailRemovingTemporary(std::string_view temporaryPath, int reply) {
    Command("DELE " + std::string(temporaryPath));
    m_lastReply = reply;
    m_cancelled = false;
    return false;
}

NameState CurlFtpClient::StateOf(std::string_view path) {
    // SIZE may be refused in ASCII mode, MDTM by a server that does not keep times.
    Command("SIZE " + std::string(path));
    const int size = m_lastReply;
    if (size / 100 == 2) return NameState::Present;
    Command("MDTM " + std::string(path));
    return NameStateOf(size, m_lastReply);
}

bool CurlFtpClient::RemoveFile(std::string_view path) {
    return Command("DELE " + std::string(path));
}

std::optional<std::string> CurlFtpClient::List(std::string_view folder, const char* command) {
    Prepare();
    CURL* curl = m_handle->curl.get();
    Listing listing;
    // The folder's URL ends with "/": libcurl sends the command with the folder as argument.
    curl_easy_setopt(curl, CURLOPT_URL, (UrlOf(folder) + "/").c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, command);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &listing);
    const CURLcode result = curl_easy_perform(curl);
    TakeReply();
    m_listingCut = listing.cut;
    if (result != CURLE_OK) return std::nullopt;
    return std::move(listing.text);
}

std::optional<std::vector<std::string>> CurlFtpClient::ListFiles(std::string_view folder) {
    m_listingCut = false;
    if (!m_handle || HoldsLineBreak(folder) || folder.empty()) {
        Refuse();
        return std::nullopt;
    }
    // MLSD lists every name and tells files from folders; where the server does not know it,
    // NLST, asked with "-a" first, since plain NLST hides names that begin with "." on many
    // servers. A form refused as unknown or unfit is not asked again.
    static constexpr const char* kForms[] = {"MLSD", "NLST -a", "NLST"};
    while (m_listForm < std::size(kForms)) {
        const std::optional<std::string> listing = List(folder, kForms[m_listForm]);
        if (listing) return m_listForm == 0 ? FilesOfMlsd(*listing) : NamesOfNlst(*listing);
        const bool unknown = m_lastReply == 500 || m_lastReply == 501 || m_lastReply == 502 ||
                             m_lastReply == 504 || (m_listForm == 1 && m_lastReply == 550);
        if (m_cancelled || m_listingCut || !unknown || m_listForm + 1 == std::size(kForms)) break;
        ++m_listForm;
    }
    return std::nullopt;
}

void CurlFtpClient::RemoveTemporary(std::string_view temporaryPath) {
    // The cancelled put's control connection may still wait for the server's word on the STOR,
    // which a stalled server never gives: it is cut, and the request goes over a new one.
    curl_socket_t control = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(m_handle->curl.get(), CURLINFO_ACTIVESOCKET, &control) == CURLE_OK &&
        control != CURL_SOCKET_BAD) {
        ::shutdown(control, SHUT_RDWR);
    }
    const int reply = m_lastReply;
    {
        const Unheeded unheeded(*this);
        m_handle->freshConnection = true;
        // A refusal leaves the temporary for the next put of that file to replace.
        Command("DELE " + std::string(temporaryPath));
    }
    m_lastReply = reply;
    m_cancelled = true;
}

}  // namespace platform::ftp
