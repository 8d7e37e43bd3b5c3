// A loopback port on which nothing listens, for tests whose time probe or request must fail at once.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestSupport {

// A loopback port on which nothing listens, for the life of the test program: a connection to it is
// refused at once. The port stays bound (never listening) until the program ends, so no other
// program on the machine, another test's loopback server included, can take it meanwhile: a port
// released after a look could be handed to one, and the probe would then be answered by it.
inline int ClosedPort() {
    static const int port = [] {
        const int held = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(held, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(held, reinterpret_cast<sockaddr*>(&address), &length);
        return static_cast<int>(ntohs(address.sin_port));
    }();
    return port;
}

}  // namespace TestSupport
