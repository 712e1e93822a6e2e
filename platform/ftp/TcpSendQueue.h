#pragma once
// How much of what a TCP connection was handed its peer has not yet acknowledged, asked of the
// kernel by the connection's two ends rather than through its descriptor: a socket closed with
// data still queued stays in the kernel until the peer has it all, and can still be asked.
// What the peer acknowledged is what it received, where the count of bytes written to the
// socket only says what the kernel took. Linux only (its socket diagnostics).

#include <sys/socket.h>

#include <cstdint>
#include <optional>

namespace platform::ftp {

struct TcpEnds {
    sockaddr_storage local{};
    sockaddr_storage peer{};
};

// The two ends of a connected TCP socket; nullopt for anything else.
std::optional<TcpEnds> EndsOf(int fd);

class TcpSendQueue {
public:
    TcpSendQueue();
    ~TcpSendQueue();
    TcpSendQueue(const TcpSendQueue&) = delete;
    TcpSendQueue& operator=(const TcpSendQueue&) = delete;

    // The bytes (a FIN counting as one) the connection holds that its peer has not acknowledged;
    // 0 when the kernel knows the connection no more. Nullopt when the kernel cannot be asked.
    std::optional<std::uint64_t> Unacknowledged(const TcpEnds& ends);

private:
    int m_socket = -1;
};

}  // namespace platform::ftp
