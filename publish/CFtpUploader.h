#pragma once
// Puts a published tour on an FTP server: connects with the proxy, user and password given,
// then sends a local folder with its files and sub-folders into a remote folder, creating the
// remote folders that are missing. Each file is reported to the progress sink before it goes,
// and the sink's cancel answer stops the walk (a cancelled upload still returns true).
//
// The remote current folder is kept here, as an absolute path; the client is only ever given
// absolute paths. Local folders are walked by absolute path in name order; the process's
// current directory is never changed. A host, port, user, password, remote folder or file name
// holding CR, LF or NUL is refused before anything carrying it is sent. A local entry's name
// must be a name alone: one holding "\\" or "/" (or one of "." and "..") is refused as a file
// (code 3) or a folder (code 1) before anything of it is read or sent, so no remote path goes
// above the remote folder. Only regular files and folders are sent: links, FIFOs and the like
// are passed over, never followed or opened. The password is passed to the client only.
//
// Each upload (each Connect) draws a token of 8 of [0-9a-z]; each file goes up as "." + its
// name + "." + token + ".bv-part" beside its final name and is renamed over it once the server
// has confirmed the whole file (platform::ftp::Client::PutFile, with its readings of the
// server's refusals; where the server does not rename over a name, the earlier copy is renamed
// aside to "." + name + "." + token + ".bv-old" first), so that an interrupted upload never
// leaves a cut file under a final name and two uploads at once never write one remote file.
// A file whose temporary name would be too long, or would be that of another file of its
// folder, goes up under its own name. Once every entry of a folder is in place (and no cancel
// came), the remote folder is listed once and what killed uploads left there is deleted: any
// temporary (any token, or none, as earlier builds named them; an upload still running then
// finds its temporary gone and fails that file, the earlier copy kept) and any aside copy whose
// own name the server knows; never a name of the local folder's. Two uploads of different tours
// into one remote folder at once may still end mixed file by file, each file whole: FTP has no
// lock. A folder whose listing passes its bound (see platform::ftp::Client::ListFiles) is not
// swept, and told by UnsweptFolders.
//
// The sink's cancel is asked between entries and, through the client, while an operation
// connects, waits or moves data: an operation ended by it ends the walk as a cancel between
// entries does (Upload returns true), a Connect ended by it returns false. The file in hand
// when the cancel comes is finished and renamed while its data still reaches the server.
//
// Error codes (GetErrorCode), the last failure's:
//   1 creating a remote folder failed   2 entering or leaving a remote folder failed
//   3 putting a file failed              4 no client could be made
//   5 the server address or login could not be read   6 the connection failed
// A failed folder creation also writes the reply code of the refused command of that creation
// (the MKD, or CreateRemotePath's change to the root) and a line end to the output stream
// (standard output by default), 0 when no reply belongs to it (a name refused before sending, a
// timeout); nothing else is ever written there.
//
// One uploader serves one job on one thread.

#include "platform/ftp/FtpClient.h"

#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CProgressSink;

class CFtpUploader {
public:
    static constexpr int kErrorMakeFolder = 1;
    static constexpr int kErrorChangeFolder = 2;
    static constexpr int kErrorPutFile = 3;
    static constexpr int kErrorNoSession = 4;
    static constexpr int kErrorAddress = 5;
    static constexpr int kErrorConnect = 6;

    // The factory makes the client at Connect (the libcurl one by default).
    explicit CFtpUploader(platform::ftp::ClientFactory factory = platform::ftp::MakeCurlClient);
    CFtpUploader(platform::ftp::ClientFactory factory, std::ostream& out);
    ~CFtpUploader();
    CFtpUploader(const CFtpUploader&) = delete;
    CFtpUploader& operator=(const CFtpUploader&) = delete;

    void SetProgressSink(CProgressSink* sink) { m_sink = sink; }
    void SetUser(std::string user) { m_user = std::move(user); }
    void SetPassword(std::string password) { m_password = std::move(password); }
    // "host:port" of an HTTP proxy; empty: none.
    void SetProxy(std::string proxy) { m_proxy = std::move(proxy); }
    // Shorter limits for tests; the defaults are 30 s to connect, 60 s without progress.
    void SetTimeouts(long connectSeconds, long stallSeconds);

    // The address is "host", "host:port" or "ftp://host[:port][/...]" ("ftp://" in any case).
    // Replaces an earlier connection. False with code 5 for an address or login that cannot be
    // read, with code 6 when the server cannot be reached or refuses the login.
    bool Connect(std::string address);
    // Sends the local folder's contents into the remote folder ("/" the root; relative to the
    // login folder when it does not begin with "/"). Folders whose names begin with "." are not
    // sent; files are, whatever their names.
    bool Upload(const std::string& localFolder, const std::string& remoteFolder);
    // A sub-folder of the local folder being walked, sent as a sub-folder of the current remote
    // folder.
    bool UploadFolder(const std::string& localFolder);
    // Creates every missing folder of the path; afterwards the current remote folder is the
    // root when the path is absolute, else unchanged.
    bool CreateRemotePath(std::string path);
    // The current remote folder is left as it is.
    bool RemoteFolderExists(const std::string& name);
    bool RemoteFileExists(const std::string& name);
    // Sends the local file into the current remote folder as "1.dat"; false without a
    // connection.
    bool ProbeUpload(const std::string& localFile);

    int GetErrorCode() const { return m_errorCode; }
    // True once the server was found not to rename: the files went up under their own names
    // from then on, each open to a cut by an interruption.
    bool StoresUnderOwnNames() const;
    // The files whose put failed with their final name empty, the server refusing every way
    // of putting a copy there: where their earlier and new copies are kept (absolute remote
    // paths), for the next upload to put the name back.
    std::vector<platform::ftp::KeptCopies> KeptFiles() const;
    // The remote folders (absolute) whose listing passed its bound, so that what killed
    // uploads left there was not swept.
    const std::vector<std::string>& UnsweptFolders() const { return m_unswept; }
    // The current remote folder (absolute); empty without a connection.
    const std::string& RemoteFolder() const { return m_remoteFolder; }
    void ReportProgress(int kind, const std::string& name);
    bool IsCancelled() const;

private:
    bool Walk(const std::string& localFolder);
    // Deletes what other uploads left in the current remote folder (see above).
    void Sweep(const std::set<std::string>& localNames);
    bool ChangeFolder(std::string_view name);
    bool MakeFolder(const std::string& name);
    std::string Resolve(std::string_view name) const;
    bool Connected() const;
    // The client's last operation was ended by the cancel.
    bool StoppedByCancel() const;

    platform::ftp::ClientFactory m_factory;
    std::ostream& m_out;
    std::unique_ptr<platform::ftp::Client> m_client;
    std::string m_user;
    std::string m_password;
    std::string m_proxy;
    CProgressSink* m_sink = nullptr;
    long m_connectTimeout = 30;
    long m_stallTimeout = 60;
    std::string m_remoteFolder;
    std::string m_token;
    int m_errorCode = 0;
    // The reply to the command of the folder creation in hand; 0 while none belongs to it.
    int m_folderReply = 0;
    std::vector<std::string> m_unswept;
};
