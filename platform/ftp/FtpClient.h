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
#include <string>
#include <string_view>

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
    // temporary (a path in the remote file's folder; empty for none) the data goes there and
    // the temporary is renamed over the remote file once the server has confirmed the whole
    // transfer, so that the remote file holds its earlier copy or the whole new one whatever
    // cuts the upload short. A server that refuses the rename over an existing file has that
    // file deleted first, then the rename again (an interruption between the two leaves the
    // remote file absent, never cut). A temporary the server refuses to store sends this file
    // under its own name; a server that refuses the rename itself (RNFR) sends this file and
    // every later one of this client under its own name, the earlier copy overwritten in place.
    // Ended by the cancel (see ConnectOptions::cancelled), the put fails with Cancelled(); a
    // temporary whose STOR was sent is then deleted, never the remote file. A cut temporary
    // left by a failed put is replaced by the next put of that file. Only a regular file goes,
    // opened without following a link or waiting on a FIFO. In active mode the data connection
    // must come from the address the control connection talks to; any other is closed unread
    // and the put fails.
    virtual bool PutFile(std::string_view localPath, std::string_view remotePath,
                         std::string_view temporaryPath) = 0;
    // True when the server knows a file (or folder) of that path.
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
