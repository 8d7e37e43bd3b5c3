// The loopback port that refuses every connection: bound once, never listened on, never closed.
#include "tools/loopback/ClosedPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Tovrelune::Tools {

int ClosedPort() {
    static const int port = [] {
        const int held = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (held < 0 || ::bind(held, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(held, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            // No port could be held: port 0, to which no connection can be made either.
            if (held >= 0) ::close(held);
            return 0;
        }
        return static_cast<int>(ntohs(address.sin_port));
    }();
    return port;
}

}  // namespace Tovrelune::Tools
