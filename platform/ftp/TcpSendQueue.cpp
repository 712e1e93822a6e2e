/*
 * Asks the kernel's socket diagnostics over netlink how much of a TCP connection is still
 * unacknowledged. EndsOf must run while the descriptor is open and connected; the address pair it
 * returns is then enough for Unacknowledged, which sends one request for that pair and reads one
 * datagram in reply. The netlink socket is opened once per object and shared by its queries, so a
 * failed open makes each of them return nullopt.
 */
#include "platform/ftp/TcpSendQueue.h"

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::ftp {

namespace {

// The address and port of one end in the kernel's form (network order, four words).
void Fill(const sockaddr_storage& end, __be16& port, __be32 (&address)[4]) {
    if (end.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(end);
        port = v4.sin_port;
        // Only the first word is written; the other three keep the zeros of the caller's
        // message{}.
        std::memcpy(&address[0], &v4.sin_addr, sizeof v4.sin_addr);
    } else {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(end);
        port = v6.sin6_port;
        std::memcpy(address, &v6.sin6_addr, sizeof v6.sin6_addr);
    }
}

}  // namespace

std::optional<TcpEnds> EndsOf(int fd) {
    int type = 0;
    socklen_t typeLength = sizeof type;
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeLength) != 0 || type != SOCK_STREAM) {
        return std::nullopt;
    }
    TcpEnds ends;
    socklen_t length = sizeof ends.local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&ends.local), &length) != 0) {
        return std::nullopt;
    }
    length = sizeof ends.peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&ends.peer), &length) != 0) {
        return std::nullopt;
    }
    // The families must match because the request carries a single one for both addresses.
    const auto family = ends.local.ss_family;
    if ((family != AF_INET && family != AF_INET6) || ends.peer.ss_family != family) {
        return std::nullopt;
    }
    return ends;
}

TcpSendQueue::TcpSendQueue()
    : m_socket(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG)) {}

TcpSendQueue::~TcpSendQueue() {
    if (m_socket >= 0) ::close(m_socket);
}

std::optional<std::uint64_t> TcpSendQueue::Unacknowledged(const TcpEnds& ends) {
    if (m_socket < 0) return std::nullopt;
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    // Without NLM_F_DUMP this asks for the one connection with these exact ends, not a list.
    message.header.nlmsg_flags = NLM_F_REQUEST;
    message.request.sdiag_family = static_cast<__u8>(ends.local.ss_family);
    message.request.sdiag_protocol = IPPROTO_TCP;
    message.request.idiag_states = ~0U;
    Fill(ends.local, message.request.id.idiag_sport, message.request.id.idiag_src);
    Fill(ends.peer, message.request.id.idiag_dport, message.request.id.idiag_dst);
    // No cookie is known for the connection, so its addresses and ports alone identify it.
    message.request.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    message.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(m_socket, &message, sizeof message, 0, reinterpret_cast<sockaddr*>(&kernel),
                 sizeof kernel) != static_cast<ssize_t>(sizeof message)) {
        return std::nullopt;
    }
    alignas(nlmsghdr) char buffer[8192];
    ssize_t got = 0;
    // A signal can interrupt the wait; the request is already sent, so only the receive is
    // repeated.
    do {
        got = ::recv(m_socket, buffer, sizeof buffer, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return std::nullopt;
    auto length = static_cast<unsigned>(got);
    for (auto* reply = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(reply, length);
         reply = NLMSG_NEXT(reply, length)) {
        if (reply->nlmsg_type == NLMSG_ERROR) {
            const auto* error = static_cast<const nlmsgerr*>(NLMSG_DATA(reply));
            // The kernel no longer knows the connection: nothing of it is waiting.
            if (error->error == -ENOENT) return 0;
            return std::nullopt;
        }
        if (reply->nlmsg_type != SOCK_DIAG_BY_FAMILY) continue;
        const auto* found = static_cast<const inet_diag_msg*>(NLMSG_DATA(reply));
        if (found->idiag_state == TCP_TIME_WAIT || found->idiag_state == TCP_CLOSE) return 0;
        // The write queue counts bytes not yet sent as well as those sent but unacknowledged: 1000
        // such bytes plus a FIN give 1001.
        return found->idiag_wqueue;
    }
    return std::nullopt;
}

}  // namespace platform::ftp
