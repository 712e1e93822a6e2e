/*
 * Plays FTP commands against the folders and files held in a FakeFtpServer. After Connect has
 * logged in, an operation takes the server's mutex, passes its command to Send for logging and the
 * connection check, then reads or changes the maps and sets the reply code. Clients of one server
 * share its tree, log and store count, while the connection state and last reply belong to each
 * client.
 */
#include "tests/support/FakeFtpClient.h"

#include "platform/fs/FileSystem.h"

namespace bvtest {

using platform::ftp::ConnectOptions;
using platform::ftp::HoldsLineBreak;

namespace {

// "/a/b" gives "/a"; "/a", "/" and a name without a slash all give "/".
std::string ParentOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

}  // namespace

void FakeFtpServer::SetLogin(std::string user, std::string password) {
    const std::lock_guard lock(m_mutex);
    m_user = std::move(user);
    m_password = std::move(password);
}

void FakeFtpServer::AddFolder(const std::string& path) {
    const std::lock_guard lock(m_mutex);
    m_folders.insert(path);
}

// Returns a copy made under the lock, so the caller can go through it while a client keeps
// logging.
std::vector<std::string> FakeFtpServer::Log() const {
    const std::lock_guard lock(m_mutex);
    return m_log;
}

std::set<std::string> FakeFtpServer::Folders() const {
    const std::lock_guard lock(m_mutex);
    return m_folders;
}

std::map<std::string, std::vector<std::uint8_t>> FakeFtpServer::Files() const {
    const std::lock_guard lock(m_mutex);
    return m_files;
}

int FakeFtpServer::Connections() const {
    const std::lock_guard lock(m_mutex);
    return m_connections;
}

// The caller must already hold the server's mutex, which is not recursive, so locking here would
// deadlock. On success the reply is still 0 and the caller sets the real code.
bool FakeFtpClient::Send(const std::string& command) {
    m_lastReply = 0;
    if (!m_connected || HoldsLineBreak(command)) return false;
    m_server.m_log.push_back(command);
    // The command is logged before this check, so the one that meets the drop still shows in the
    // log. With a limit of 2, the first command after the second stored file fails. Connect does
    // not pass through here: a new login works, but its next command is dropped again because the
    // count is never reset.
    if (m_server.m_dropAfter && m_server.m_stored >= *m_server.m_dropAfter) {
        m_connected = false;
        return false;
    }
    return true;
}

bool FakeFtpClient::Connect(const ConnectOptions& options) {
    Close();
    m_options = options;
    // An empty password stays empty, so a test can tell that none was given.
    m_options.password = options.password.empty() ? "" : "****";
    m_lastReply = 0;
    // Refused before the server is touched: no log entry, no counted connection, reply 0.
    if (HoldsLineBreak(options.host) || HoldsLineBreak(options.user) ||
        HoldsLineBreak(options.password) || HoldsLineBreak(options.proxy) || options.host.empty()) {
        return false;
    }
    const std::lock_guard lock(m_server.m_mutex);
    ++m_server.m_connections;
    m_server.m_log.push_back("OPEN " + options.host + ":" + std::to_string(options.port) +
                             (options.proxy.empty() ? "" : " VIA " + options.proxy));
    // Only both fields empty means anonymous; a user name without a password is compared as a
    // normal login.
    const bool anonymous = options.user.empty() && options.password.empty();
    m_server.m_log.push_back("USER " + (anonymous ? std::string("anonymous") : options.user));
    m_server.m_log.push_back("PASS ****");
    const bool accepted =
        anonymous ? m_server.m_user.empty() && m_server.m_password.empty()
                  : options.user == m_server.m_user && options.password == m_server.m_password;
    // A refused login (530) has still been logged and counted as a connection.
    m_lastReply = accepted ? 230 : 530;
    m_connected = accepted;
    return accepted;
}

bool FakeFtpClient::FolderExists(std::string_view path) {
    const std::lock_guard lock(m_server.m_mutex);
    if (!Send("CWD " + std::string(path))) return false;
    const bool found = m_server.m_folders.contains(std::string(path));
    m_lastReply = found ? 250 : 550;
    return found;
}

bool FakeFtpClient::MakeFolder(std::string_view path) {
    const std::lock_guard lock(m_server.m_mutex);
    if (!Send("MKD " + std::string(path))) return false;
    const std::string name(path);
    // Parents must be made first: "/a/b" gets 550 until "/a" exists. An existing folder or file of
    // that name also gives 550.
    if (m_server.m_denyMkd || m_server.m_folders.contains(name) ||
        m_server.m_files.contains(name) || !m_server.m_folders.contains(ParentOf(name))) {
        m_lastReply = 550;
        return false;
    }
    m_server.m_folders.insert(name);
    m_lastReply = 257;
    return true;
}

bool FakeFtpClient::PutFile(std::string_view localPath, std::string_view remotePath,
                            std::string_view temporaryPath, std::string_view) {
    // Read before locking, so disk access doesn't hold up other users of the server. A failed read
    // is reported only after STOR is logged, as a 550.
    const auto bytes = platform::fs::ReadFile(localPath);
    const std::lock_guard lock(m_server.m_mutex);
    const std::string target(temporaryPath.empty() ? remotePath : temporaryPath);
    if (!Send("STOR " + target)) return false;
    if (!bytes || m_server.m_denyStor || m_server.m_folders.contains(target) ||
        !m_server.m_folders.contains(ParentOf(target))) {
        m_lastReply = 550;
        return false;
    }
    m_server.m_files[target] = *bytes;
    m_lastReply = 226;
    // The content lies under the temporary name until RNTO succeeds, then replaces any file at the
    // remote path. If a rename command fails, the temporary file stays on the server.
    if (!temporaryPath.empty()) {
        const std::string name(remotePath);
        if (!Send("RNFR " + target) || !Send("RNTO " + name)) return false;
        m_server.m_files[name] = std::move(m_server.m_files[target]);
        m_server.m_files.erase(target);
        m_lastReply = 250;
    }
    // Counted after the rename, so a file's own STOR can't trigger the drop before its RNTO.
    // Overwriting an existing file counts too.
    ++m_server.m_stored;
    return true;
}

bool FakeFtpClient::FileExists(std::string_view path) {
    const std::lock_guard lock(m_server.m_mutex);
    if (!Send("MDTM " + std::string(path))) return false;
    const std::string name(path);
    // A folder of that name also counts as found.
    const bool found = m_server.m_files.contains(name) || m_server.m_folders.contains(name);
    m_lastReply = found ? 213 : 550;
    return found;
}

// A missing folder gives nullopt with 550, an existing one without files an empty list with 226.
// Only direct children are listed, without their path: for "/a", "/a/b.txt" gives "b.txt" and
// "/a/c/d.txt" is left out.
std::optional<std::vector<std::string>> FakeFtpClient::ListFiles(std::string_view folder) {
    const std::lock_guard lock(m_server.m_mutex);
    if (!Send("NLST " + std::string(folder))) return std::nullopt;
    if (!m_server.m_folders.contains(std::string(folder))) {
        m_lastReply = 550;
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const auto& [path, bytes] : m_server.m_files) {
        if (ParentOf(path) == folder) names.push_back(path.substr(path.find_last_of('/') + 1));
    }
    m_lastReply = 226;
    return names;
}

// Looks among files only, so a folder's path gets 550 and the folder stays.
bool FakeFtpClient::RemoveFile(std::string_view path) {
    const std::lock_guard lock(m_server.m_mutex);
    if (!Send("DELE " + std::string(path))) return false;
    const bool found = m_server.m_files.erase(std::string(path)) > 0;
    m_lastReply = found ? 250 : 550;
    return found;
}

}  // namespace bvtest
