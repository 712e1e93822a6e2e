#pragma once
// An in-memory FTP server and a client of it, for tests of what uploads: the server keeps its
// folders and files, the log of commands clients sent (a connection as "OPEN host:port" with
// " VIA proxy" when there is one, a login as "USER name" and "PASS ****", never the password),
// and modes that deny folder creations or file stores, refuse the login or drop every client
// after some files.
//
// Thread-safe: a test reads the server while a publish worker's client writes to it.

#include "platform/ftp/FtpClient.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace bvtest {

class FakeFtpServer {
public:
    FakeFtpServer() { m_folders.insert("/"); }

    // The only login accepted; both empty (the default) accepts the anonymous one only.
    void SetLogin(std::string user, std::string password);
    void DenyMakeFolder() { m_denyMkd = true; }
    void DenyStore() { m_denyStor = true; }
    // After that many stored files, every later command fails without a reply.
    void DropAfterFiles(int files) { m_dropAfter = files; }
    void AddFolder(const std::string& path);

    std::vector<std::string> Log() const;
    std::set<std::string> Folders() const;
    // Remote path to content.
    std::map<std::string, std::vector<std::uint8_t>> Files() const;
    int Connections() const;

private:
    friend class FakeFtpClient;

    mutable std::mutex m_mutex;
    std::string m_user;
    std::string m_password;
    bool m_denyMkd = false;
    bool m_denyStor = false;
    std::optional<int> m_dropAfter;
    int m_stored = 0;
    int m_connections = 0;
    std::set<std::string> m_folders;
    std::map<std::string, std::vector<std::uint8_t>> m_files;
    std::vector<std::string> m_log;
};

class FakeFtpClient final : public platform::ftp::Client {
public:
    explicit FakeFtpClient(FakeFtpServer& server) : m_server(server) {}

    bool Connect(const platform::ftp::ConnectOptions& options) override;
    std::string EntryFolder() const override { return "/"; }
    bool FolderExists(std::string_view path) override;
    bool MakeFolder(std::string_view path) override;
    // With a temporary: STOR of it, RNFR and RNTO, as the real client does on a server that
    // renames over an existing file.
    bool PutFile(std::string_view localPath, std::string_view remotePath,
                 std::string_view temporaryPath, std::string_view asidePath) override;
    // NLST: the files of the folder.
    std::optional<std::vector<std::string>> ListFiles(std::string_view folder) override;
    bool RemoveFile(std::string_view path) override;
    bool StoresUnderOwnNames() const override { return false; }
    bool FileExists(std::string_view path) override;
    int LastReply() const override { return m_lastReply; }
    bool Cancelled() const override { return false; }
    bool IsConnected() const override { return m_connected; }
    void Close() override { m_connected = false; }

    // What the last Connect was given, the password masked, for tests of the options.
    const platform::ftp::ConnectOptions& LastOptions() const { return m_options; }

private:
    // Logs the command; false (reply 0) when there is no connection or the server dropped it.
    bool Send(const std::string& command);

    FakeFtpServer& m_server;
    platform::ftp::ConnectOptions m_options;
    bool m_connected = false;
    int m_lastReply = 0;
};

}  // namespace bvtest
