#pragma once
// The program's FTP client on libcurl. One easy handle per client keeps the one control
// connection open between operations (libcurl reuses it for the same server and login).
// Folder tests and creations are quote commands (CWD, MKD, MDTM) on the server's root URL;
// files go up with STOR of the absolute path, never with libcurl's own folder changes, and the
// rename of a temporary runs as post-transfer commands of the same request, which libcurl sends
// only once the server confirmed the whole transfer. The replies are read from libcurl's record
// of the exchange, each paired with the command it answers.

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
    bool PutFile(std::string_view localPath, std::string_view remotePath,
                 std::string_view temporaryPath) override;
    bool FileExists(std::string_view path) override;
    int LastReply() const override { return m_lastReply; }
    bool Cancelled() const override { return m_cancelled; }
    bool IsConnected() const override { return m_handle != nullptr; }
    void Close() override;

private:
    struct Handle;
    enum class Put { Stored, Renamed, RenameRefused, RenameOverRefused, StoreRefused, Failed };

    // One quote command on the root URL; true for a positive reply.
    bool Command(const std::string& command);
    // RNFR and RNTO in one request; true when the rename was done.
    bool Rename(std::string_view from, std::string_view to);
    // One STOR of the open file as the target, with the rename to renameTo after it when that
    // is not empty.
    Put Store(int fd, long long size, std::string_view target, std::string_view renameTo);
    // The URL of an absolute remote path, each component escaped.
    std::string UrlOf(std::string_view path) const;
    void Prepare();
    void TakeReply();
    // An operation ended before anything was sent: no reply belongs to it.
    bool Refuse();
    // Deletes the temporary a cancelled put had begun to store, the cancel set aside for that
    // request.
    void RemoveTemporary(std::string_view temporaryPath);
    // Runs the next requests with the cancel set aside and, once a cancel was asked, within a
    // few seconds, for what must still be done for the file in hand (a rename, a deletion).
    class Unheeded;

    std::unique_ptr<Handle> m_handle;
    std::string m_base;  // "ftp://host:port"
    std::string m_entryFolder = "/";
    int m_lastReply = 0;
    bool m_cancelled = false;
    // The server refused a rename: files go up under their own names from then on.
    bool m_renameRefused = false;
};

}  // namespace platform::ftp
