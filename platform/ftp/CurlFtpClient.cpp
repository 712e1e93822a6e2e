#include "platform/ftp/CurlFtpClient.h"

#include "platform/fs/Path.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>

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

std::size_t ReadFromFile(char* buffer, std::size_t size, std::size_t count, void* file) {
    const int fd = static_cast<Descriptor*>(file)->Get();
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

    // The handle goes first: its cleanup may still call the callbacks, which read the rest.
    ~Handle() { curl.reset(); }

    using Clock = std::chrono::steady_clock;
    // How long a cancelled upload may go without moving a byte before it counts as stalled.
    static constexpr std::chrono::seconds kStalledAfter{2};

    std::unique_ptr<CURL, Deleter> curl;
    ConnectOptions options;
    Stop stop = Stop::None;
    // False while the cut file of a cancelled upload is removed: that request must run.
    bool heedCancel = true;
    // Seconds that cap the request's timeouts, and a new connection for it; 0 for the
    // options' own timeouts over the connection libcurl keeps.
    long timeoutCap = 0;
    // While a file goes up: the bytes sent so far and when the count last grew.
    bool putting = false;
    curl_off_t sent = 0;
    Clock::time_point lastMove{};

    // A cancel ends a request at once, except a file whose data moves: that one is finished,
    // so that the server holds it whole, unless its data stops moving.
    static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
        auto* handle = static_cast<Handle*>(self);
        const auto now = Clock::now();
        if (handle->putting && uploaded != handle->sent) {
            handle->sent = uploaded;
            handle->lastMove = now;
        }
        if (!handle->heedCancel || !handle->options.cancelled || !handle->options.cancelled()) {
            return 0;
        }
        if (handle->putting && handle->sent > 0 && now - handle->lastMove < kStalledAfter) {
            return 0;
        }
        handle->stop = Stop::Cancel;
        return 1;
    }

    // An active data connection is taken only from the server the control connection reaches:
    // whoever else finds the port first would otherwise receive the files.
    static int SocketOptions(void* self, curl_socket_t fd, curlsocktype purpose) {
        if (purpose != CURLSOCKTYPE_ACCEPT) return CURL_SOCKOPT_OK;
        auto* handle = static_cast<Handle*>(self);
        char* control = nullptr;
        curl_easy_getinfo(handle->curl.get(), CURLINFO_PRIMARY_IP, &control);
        const auto expected = control != nullptr ? AddressOf(control) : std::nullopt;
        const auto peer = PeerOf(fd);
        if (expected && peer && std::memcmp(&*expected, &*peer, sizeof *peer) == 0) {
            return CURL_SOCKOPT_OK;
        }
        handle->stop = Stop::ForeignPeer;
        return CURL_SOCKOPT_ERROR;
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
    m_handle->stop = Handle::Stop::None;
    m_cancelled = false;
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Handle::Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, m_handle.get());
    curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, &Handle::SocketOptions);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, m_handle.get());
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
    if (m_handle->timeoutCap > 0) curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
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
    // MDTM answers for a file in either transfer type, where SIZE may refuse in ASCII mode.
    return Command("MDTM " + std::string(path));
}

bool CurlFtpClient::PutFile(std::string_view localPath, std::string_view remotePath) {
    if (!m_handle || HoldsLineBreak(remotePath) || remotePath.empty()) return Refuse();
    const auto native = platform::fs::ToNative(localPath);
    if (!native) return Refuse();
    // A FIFO opened without O_NONBLOCK would wait for a writer for ever, and a link would send
    // whatever it points to.
    const Descriptor file(::open(native->c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return Refuse();
    }

    Prepare();
    CURL* curl = m_handle->curl.get();
    curl_easy_setopt(curl, CURLOPT_URL, UrlOf(remotePath).c_str());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadFromFile);
    curl_easy_setopt(curl, CURLOPT_READDATA, &file);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(status.st_size));
    m_handle->putting = true;
    m_handle->sent = 0;
    m_handle->lastMove = Handle::Clock::now();
    const CURLcode result = curl_easy_perform(curl);
    m_handle->putting = false;
    TakeReply();
    if (result != CURLE_OK && m_cancelled) RemoveCutFile(remotePath);
    return result == CURLE_OK;
}

void CurlFtpClient::RemoveCutFile(std::string_view remotePath) {
    // The cancel cut the file short, or the server may have emptied it on STOR before any
    // data came: either way it must not stay in place of a whole copy from an earlier upload.
    // The remote end is asked once, over a fresh connection when libcurl closed the cut one,
    // within a few seconds whatever the timeouts are: the user asked to stop.
    // The cut file's control connection may still wait for the server's word on the STOR,
    // which a stalled server never gives: it is cut too, so the request goes over a new one.
    curl_socket_t control = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(m_handle->curl.get(), CURLINFO_ACTIVESOCKET, &control) == CURLE_OK &&
        control != CURL_SOCKET_BAD) {
        ::shutdown(control, SHUT_RDWR);
    }
    const int reply = m_lastReply;
    m_handle->heedCancel = false;
    m_handle->timeoutCap = 5;
    Command("DELE " + std::string(remotePath));
    m_handle->heedCancel = true;
    m_handle->timeoutCap = 0;
    m_lastReply = reply;
    m_cancelled = true;
}

}  // namespace platform::ftp
