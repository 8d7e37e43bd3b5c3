// The closed loopback port: a connection to it is refused at once, and no one else can take it
// while the program runs (a released port could be handed to another test's server).
#include "tools/loopback/ClosedPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>

namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

}  // namespace

TEST(ClosedPort, RefusesEveryConnectionAndStaysHeldByTheProgram) {
    const int port = Tovrelune::Tools::ClosedPort();
    ASSERT_GT(port, 0);
    EXPECT_EQ(Tovrelune::Tools::ClosedPort(), port) << "one port for the whole program";

    sockaddr_in address = Loopback(port);
    const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(client, 0);
    const int connected = ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
    const int refusal = errno;
    EXPECT_EQ(connected, -1);
    EXPECT_EQ(refusal, ECONNREFUSED);
    ::close(client);

    // Another socket cannot bind it: no server can start listening there and answer a probe.
    const int other = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(other, 0);
    const int bound = ::bind(other, reinterpret_cast<sockaddr*>(&address), sizeof address);
    const int taken = errno;
    EXPECT_EQ(bound, -1);
    EXPECT_EQ(taken, EADDRINUSE);
    ::close(other);
}
