#pragma once
// An FTP client for uploading: one connection and one login per client, every transfer binary,
// every remote path absolute ("/pub/tours"), so the client keeps no current folder of its own;
// whoever walks a remote tree keeps that. Two implementations: CurlFtpClient (libcurl) for the
// program and, beside the tests, an in-memory fake for tests of what sits above.
//
// Nothing here writes a password anywhere. Texts holding CR, LF or NUL never reach the wire:
// the operation fails before anything is sent.
//
// A client is used by one thread at a time.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ftp {

struct ConnectOptions {
    std::string host;
    int port = 21;
    // Both empty: the anonymous login. Otherwise both are sent as they are (an empty password
    // included).
    std::string user;
    std::string password;
    // "host:port" of an HTTP proxy reached with CONNECT, with passive data connections (an
    // active one cannot pass the tunnel); empty: no proxy at all, whatever the environment's
    // proxy variables say, and active data connections.
    std::string proxy;
    // Seconds to connect (and log in), and seconds without progress before an operation gives up.
    long connectTimeout = 30;
    long stallTimeout = 60;
    // Asked at least once a second while an operation connects, waits for a reply or moves
    // data; true ends that operation at once, and every later one. Unset: never. A file whose
    // data still reaches the server is finished first, and renamed into place (see PutFile);
    // one whose data has not started, or has reached the server no further for 2 s, is given
    // up.
    std::function<bool()> cancelled;
};

// True for a text that holds CR, LF or NUL, which would end or split an FTP command.
bool HoldsLineBreak(std::string_view text);

// True for a local regular file (Windows-form path), a link never followed: what an upload
// sends. A FIFO, a device, a socket, a folder or a link to anything are not.
bool IsRegularFile(std::string_view localPath);

// A put that failed with its remote file empty: the earlier copy under the aside path, the
// new one under the temporary, each whole.
struct KeptCopies {
    std::string remote;
    std::string aside;
    std::string temporary;
};

class Client {
public:
    virtual ~Client() = default;
    // Connects and logs in, closing an earlier connection first. False when the server cannot
    // be reached, refuses the login or the options hold a line break.
    virtual bool Connect(const ConnectOptions& options) = 0;
    // The folder the login started in ("/" when the server does not say).
    virtual std::string EntryFolder() const = 0;
    // True when the folder exists and can be entered.
    virtual bool FolderExists(std::string_view path) = 0;
    // Creates one folder; its parent must exist.
    virtual bool MakeFolder(std::string_view path) = 0;
    // Sends a local file (Windows-form path) as the remote file, replacing one there. With a
    // temporary (a path in the remote file's folder, of this upload's own; empty for none) the
    // data goes there and the temporary is renamed over the remote file once the server has
    // confirmed the whole transfer, so that the remote file holds its earlier copy or the whole
    // new one whatever cuts the upload short. The server's refusals are read by their codes:
    //   - the temporary's STOR refused with 4xx or 552 (the server's storage, a passing state),
    //     or any failure of its transfer: the put fails, the earlier copy kept;
    //   - the temporary's STOR refused with 550 or 553 before any data (a server that takes no
    //     such name): this file goes up under its own name;
    //   - RNFR or RNTO refused with 4xx (a passing state) or any other code not named here:
    //     the put fails, the temporary removed, the earlier copy kept;
    //   - RNFR or RNTO refused with 550 (RNTO also 553) while the temporary is gone or cannot
    //     be told to be there (another upload removed it): the put fails, nothing renamed;
    //   - RNTO refused with 550 or 553 while the remote file exists (a server that does not
    //     rename over a name): the earlier copy is renamed to the aside path (beside it, of this
    //     upload's own; empty for none: the put fails), the temporary renamed into place and the
    //     aside copy deleted. A passing refusal of that rename, or of the rename back that
    //     follows any other refusal of it, is tried again at once, up to 3 times; the rename
    //     back done, the put fails with the earlier copy in place. Where the rename back is
    //     refused as well, the remote file is filled by renaming the temporary in, else by a
    //     store under its name, and the aside copy removed once that is confirmed; refused every
    //     way, the put fails with both copies kept under their names (KeptCopies). A kill
    //     between the renames leaves the earlier copy under the aside path;
    //   - RNFR or RNTO answered 502 or 504, RNFR with 550 while the temporary exists, RNTO with
    //     550 or 553 while nothing is there to replace: the server cannot rename, and this file
    //     and every later one of this client go up under their own names (StoresUnderOwnNames).
    //     Whether a name is there is asked with SIZE and MDTM (PutRules.h's NameState); a state
    //     not known (a busy server, no reply) fails the put, the temporary removed.
    // The remote file itself is never deleted. Ended by the cancel (see
    // ConnectOptions::cancelled), the put fails with Cancelled(); a temporary whose STOR was
    // sent is then deleted, never the remote file. A cut temporary left by a failed put stays
    // for a later upload's sweep of the folder. Only a regular file goes, opened without
    // following a link or waiting on a FIFO. In active mode the data connection must come from
    // the address the control connection talks to; any other is closed unread and the put
    // fails.
    virtual bool PutFile(std::string_view localPath, std::string_view remotePath,
                         std::string_view temporaryPath, std::string_view asidePath) = 0;
    // The names of the files of a remote folder (a name only, no path; folders left out where
    // the server tells them apart), by MLSD or, where the server does not know it, NLST;
    // nothing when the server refuses, or when the listing passes 16 MiB or 200,000 lines (then
    // ListingCut). A server may leave out names that begin with ".".
    virtual std::optional<std::vector<std::string>> ListFiles(std::string_view folder) = 0;
    // True when the last ListFiles was cut off at its bound.
    virtual bool ListingCut() const { return false; }
    // The puts that failed with their remote file empty, in their order: where each copy is.
    virtual std::vector<KeptCopies> Kept() const { return {}; }
    // Deletes one remote file.
    virtual bool RemoveFile(std::string_view path) = 0;
    // True once a put found that the server cannot rename: files go up under their own names.
    virtual bool StoresUnderOwnNames() const = 0;
    // True when MDTM or SIZE answers for the path: a file (or a folder, where the server
    // answers for one).
    virtual bool FileExists(std::string_view path) = 0;
    // The reply code of the server's answer to the last operation; 0 when none came (no
    // connection, a timeout, a text refused before sending).
    virtual int LastReply() const = 0;
    // True when the last operation was ended by the options' cancel check, not by the server
    // or the network.
    virtual bool Cancelled() const = 0;
    virtual bool IsConnected() const = 0;
    virtual void Close() = 0;
};

// Makes a new client for a job; the program's default is MakeCurlClient.
using ClientFactory = std::function<std::unique_ptr<Client>()>;
std::unique_ptr<Client> MakeCurlClient();

}  // namespace platform::ftp
