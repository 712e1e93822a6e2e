#include "platform/ftp/TcpSendQueue.h"

#include <gtest/gtest.h>

#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdint>
#include <vector>

namespace {

using platform::ftp::EndsOf;
using platform::ftp::TcpSendQueue;

// A loopback connection whose receiving end reads nothing until told, with a small receive
// buffer, so that what the sender writes beyond it waits unacknowledged in the sender's kernel.
class LoopbackConnection : public ::testing::Test {
protected:
    void SetUp() override {
        const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(listener, 0);
        const int small = 4096;
        // Set before the handshake, so that the window never opens wider.
        ASSERT_EQ(::setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &small, sizeof small), 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(listener, 1), 0);
        ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
        m_sender = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_EQ(::connect(m_sender, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        m_receiver = ::accept(listener, nullptr, nullptr);
        ::close(listener);
        ASSERT_GE(m_receiver, 0);
    }
    void TearDown() override {
        if (m_sender >= 0) ::close(m_sender);
        if (m_receiver >= 0) ::close(m_receiver);
    }
    // Writes until the kernel takes no more; the bytes written.
    std::size_t FillSender() const {
        ::fcntl(m_sender, F_SETFL, ::fcntl(m_sender, F_GETFL) | O_NONBLOCK);
        const std::vector<char> piece(65536, 'x');
        std::size_t written = 0;
        for (;;) {
            const ssize_t sent = ::send(m_sender, piece.data(), piece.size(), MSG_NOSIGNAL);
            if (sent <= 0) return written;
            written += static_cast<std::size_t>(sent);
        }
    }
    // Reads everything the receiver is sent, to the sender's FIN, then waits for the sender's
    // side to see it all acknowledged.
    bool DrainUntilAcknowledged(TcpSendQueue& queue, const platform::ftp::TcpEnds& ends) const {
        std::vector<char> buffer(65536);
        while (::recv(m_receiver, buffer.data(), buffer.size(), 0) > 0) {}
        for (int round = 0; round < 5000; ++round) {
            if (queue.Unacknowledged(ends) == std::uint64_t{0}) return true;
            ::usleep(1000);
        }
        return false;
    }

    int m_sender = -1;
    int m_receiver = -1;
};

TEST_F(LoopbackConnection, TheQueueIsWhatThePeerHasNotAcknowledgedAlsoAfterTheSocketIsClosed) {
    const auto ends = EndsOf(m_sender);
    ASSERT_TRUE(ends.has_value());
    TcpSendQueue queue;
    EXPECT_EQ(queue.Unacknowledged(*ends), std::uint64_t{0});

    const std::size_t written = FillSender();
    int outstanding = 0;
    ASSERT_EQ(::ioctl(m_sender, SIOCOUTQ, &outstanding), 0);
    ASSERT_GT(outstanding, 0);
    // The kernel's own count through the descriptor, and the same through the two ends.
    EXPECT_EQ(queue.Unacknowledged(*ends), static_cast<std::uint64_t>(outstanding));
    EXPECT_LT(static_cast<std::size_t>(outstanding), written);

    // Closed, the socket still holds what the peer has not taken (and its FIN).
    ::close(m_sender);
    m_sender = -1;
    const auto afterClose = queue.Unacknowledged(*ends);
    ASSERT_TRUE(afterClose.has_value());
    EXPECT_GE(*afterClose, static_cast<std::uint64_t>(outstanding));

    EXPECT_TRUE(DrainUntilAcknowledged(queue, *ends));
}

TEST(TcpEnds, OnlyAConnectedStreamSocketHasThem) {
    const int unconnected = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int datagram = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    EXPECT_FALSE(EndsOf(unconnected).has_value());
    EXPECT_FALSE(EndsOf(datagram).has_value());
    EXPECT_FALSE(EndsOf(pipeEnds[0]).has_value());
    EXPECT_FALSE(EndsOf(-1).has_value());
    for (const int fd : {unconnected, datagram, pipeEnds[0], pipeEnds[1]}) ::close(fd);
}

}  // namespace
