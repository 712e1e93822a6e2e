#pragma once
// The program's FTP client on libcurl. One easy handle per client keeps the one control
// connection open between operations (libcurl reuses it for the same server and login).
// Folder tests and creations are quote commands (CWD, MKD, MDTM) on the server's root URL;
// files go up with STOR of the absolute path, never with libcurl's own folder changes, and the
// rename of a temporary runs as post-transfer commands of the same request, which libcurl sends
// only once the server confirmed the whole transfer. The replies are read from libcurl's record
// of the exchange, each paired with the command it answers.

#include "platform/ftp/FtpClient.h"
#include "platform/ftp/PutRules.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
                 std::string_view temporaryPath, std::string_view asidePath) override;
    std::optional<std::vector<std::string>> ListFiles(std::string_view folder) override;
    bool ListingCut() const override { return m_listingCut; }
    std::vector<KeptCopies> Kept() const override { return m_kept; }
    bool RemoveFile(std::string_view path) override;
    bool StoresUnderOwnNames() const override { return m_ownNames; }
    bool FileExists(std::string_view path) override;
    int LastReply() const override { return m_lastReply; }
    bool Cancelled() const override { return m_cancelled; }
    bool IsConnected() const override { return m_handle != nullptr; }
    void Close() override;

private:
    struct Handle;

    // One quote command on the root URL; true for a positive reply.
    bool Command(const std::string& command);
    // RNFR and RNTO in one request; true when the rename was done.
    bool Rename(std::string_view from, std::string_view to);
    // One STOR of the open file as the target, with the rename to renameTo after it when that
    // is not empty; true when the request ran to its end (the replies tell the rest).
    bool Store(int fd, long long size, std::string_view target, std::string_view renameTo);
    // The file under its own name, as a new transfer, which a cancel asked before it does not
    // begin.
    bool StoreUnderOwnName(int fd, long long size, std::string_view remotePath);
    // Carries out the put rules (PutRules.h) from the temporary's STOR on, the file's data
    // there for a store under the remote file's name.
    bool FollowPutRules(int fd, long long size, std::string_view remotePath,
                        std::string_view temporaryPath, std::string_view asidePath);
    // The rules' walk itself; nothing where the file goes up under its own name next.
    std::optional<bool> ApplyPutRules(int fd, long long size, std::string_view remotePath,
                                      std::string_view temporaryPath, std::string_view asidePath);
    // A rename; the reply that decides it (the RNFR's refusal, else the RNTO's reply; 0 when
    // none came).
    int RenameReply(std::string_view from, std::string_view to);
    // The put fails with the reply given, the temporary removed.
    bool FailRemovingTemporary(std::string_view temporaryPath, int reply);
    // What the server holds under the path, by SIZE and MDTM.
    NameState StateOf(std::string_view path);
    // One listing command on the folder; nothing when refused.
    std::optional<std::string> List(std::string_view folder, const char* command);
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
    // The server cannot rename: files go up under their own names from then on.
    bool m_ownNames = false;
    // Of the listing commands MLSD, "NLST -a" and NLST, the first the server has not refused
    // as unknown.
    std::size_t m_listForm = 0;
    bool m_listingCut = false;
    std::vector<KeptCopies> m_kept;
};

}  // namespace platform::ftp
