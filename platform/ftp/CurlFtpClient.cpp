#include "platform/ftp/CurlFtpClient.h"

#include "platform/fs/Path.h"

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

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

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Discards what a folder URL would list.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

std::size_t ReadFromFile(char* buffer, std::size_t size, std::size_t count, void* file) {
    return std::fread(buffer, size, count, static_cast<std::FILE*>(file));
}

}  // namespace

struct CurlFtpClient::Handle {
    struct Deleter {
        void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    };
    std::unique_ptr<CURL, Deleter> curl;
    ConnectOptions options;
};

std::unique_ptr<Client> MakeCurlClient() { return std::make_unique<CurlFtpClient>(); }

CurlFtpClient::CurlFtpClient() { InitialiseCurlOnce(); }

CurlFtpClient::~CurlFtpClient() { Close(); }

void CurlFtpClient::Close() {
    m_handle.reset();
    m_lastReply = 0;
}

bool CurlFtpClient::Connect(const ConnectOptions& options) {
    Close();
    if (HoldsLineBreak(options.host) || HoldsLineBreak(options.user) ||
        HoldsLineBreak(options.password) || HoldsLineBreak(options.proxy) || options.host.empty()) {
        return false;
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
        Close();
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
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options.connectTimeout);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, options.stallTimeout);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, options.stallTimeout);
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
}

bool CurlFtpClient::Command(const std::string& command) {
    if (!m_handle || HoldsLineBreak(command)) return false;
    Prepare();
    CURL* curl = m_handle->curl.get();
    // "*": a refused command is an answer, not a failure, so libcurl keeps the connection;
    // the reply code tells the outcome.
    Slist quote(curl_slist_append(nullptr, ("*" + command).c_str()));
    if (!quote) return false;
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

bool CurlFtpClient::MakeFolder(std::string_view path) { return Command("MKD " + std::string(path)); }

bool CurlFtpClient::FileExists(std::string_view path) {
    // MDTM answers for a file in either transfer type, where SIZE may refuse in ASCII mode.
    return Command("MDTM " + std::string(path));
}

bool CurlFtpClient::PutFile(std::string_view localPath, std::string_view remotePath) {
    if (!m_handle || HoldsLineBreak(remotePath) || remotePath.empty()) return false;
    const auto native = platform::fs::ToNative(localPath);
    if (!native) return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(native->c_str(), "rb"));
    if (!file) return false;
    std::fseek(file.get(), 0, SEEK_END);
    const long size = std::ftell(file.get());
    std::fseek(file.get(), 0, SEEK_SET);
    if (size < 0) return false;

    Prepare();
    CURL* curl = m_handle->curl.get();
    curl_easy_setopt(curl, CURLOPT_URL, UrlOf(remotePath).c_str());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadFromFile);
    curl_easy_setopt(curl, CURLOPT_READDATA, file.get());
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    const CURLcode result = curl_easy_perform(curl);
    TakeReply();
    return result == CURLE_OK;
}

}  // namespace platform::ftp
