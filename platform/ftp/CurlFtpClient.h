#pragma once
// The program's FTP client on libcurl. One easy handle per client keeps the one control
// connection open between operations (libcurl reuses it for the same server and login).
// Folder tests and creations are quote commands (CWD, MKD, MDTM) on the server's root URL;
// files go up with STOR of the absolute path, never with libcurl's own folder changes.

#include "platform/ftp/FtpClient.h"

#include <memory>
#include <string>

namespace platform::ftp {

class CurlFtpClient final : public Client {
public:
    CurlFtpClient();
    ~CurlFtpClient() override;
    CurlFtpClient(const CurlFtpClient&) = delete;
    CurlFtpClient& operator=(const CurlFtpClient&) = delete;

    bool Connect(const ConnectOptions& options) override;
    std::string EntryFolder() const override { return m_entryFolder; }
    bool FolderExists(std::string_view path) override;
    bool MakeFolder(std::string_view path) override;
    bool PutFile(std::string_view localPath, std::string_view remotePath) override;
    bool FileExists(std::string_view path) override;
    int LastReply() const override { return m_lastReply; }
    bool Cancelled() const override { return m_cancelled; }
    bool IsConnected() const override { return m_handle != nullptr; }
    void Close() override;

private:
    struct Handle;
    // One quote command on the root URL; true for a positive reply.
    bool Command(const std::string& command);
    // The URL of an absolute remote path, each component escaped.
    std::string UrlOf(std::string_view path) const;
    void Prepare();
    void TakeReply();
    // An operation ended before anything was sent: no reply belongs to it.
    bool Refuse();
    // Deletes the remote file a cancelled upload cut, the cancel set aside for that request.
    void RemoveCutFile(std::string_view remotePath);

    std::unique_ptr<Handle> m_handle;
    std::string m_base;  // "ftp://host:port"
    std::string m_entryFolder = "/";
    int m_lastReply = 0;
    bool m_cancelled = false;
};

}  // namespace platform::ftp
