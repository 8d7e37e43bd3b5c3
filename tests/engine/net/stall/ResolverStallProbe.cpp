// Run inside a private network namespace whose resolver is a listener that never replies (the web
// request test sets that up): drives web requests frame by frame as the application does, through a
// timeout, a removal mid-lookup and an abort, and prints the longest frame it saw.
#include "engine/net/WebRequest.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

bool LoopbackUp() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags |= IFF_UP;
    up = up && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    ::close(fd);
    return up;
}

// A port-53 socket that takes queries and never answers them.
bool Swallow(int type) {
    const int fd = ::socket(AF_INET, type, 0);
    if (fd < 0) return false;
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
    return type != SOCK_STREAM || ::listen(fd, 16) == 0;  // never accepted
}

double longestMs = 0.0;

// One frame of the application's loop: every transfer polled, plus whatever `extra` does.
template <class Extra>
void Frame(Extra extra) {
    const auto start = Clock::now();
    Engine::WebRequest::PollAll();
    extra();
    longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void FramesFor(std::chrono::milliseconds span) {
    const auto end = Clock::now() + span;
    while (Clock::now() < end) Frame([] {});
}

}  // namespace

int main() {
    if (!LoopbackUp() || !Swallow(SOCK_DGRAM) || !Swallow(SOCK_STREAM)) {
        std::puts("setup failed");
        return 3;
    }
    const char* address = "http://horloge.tovrelune.test/probe";

    // A probe that times out during the lookup.
    Engine::WebRequest timedOut = Engine::WebRequest::Head(address, 1.0);
    timedOut.Send();
    const auto deadline = Clock::now() + std::chrono::seconds(4);
    while (!timedOut.IsDone() && Clock::now() < deadline) Frame([] {});
    const bool ended = timedOut.IsDone();
    const std::string error(timedOut.ErrorName());

    // A probe released mid-lookup (a pause and resume supersede it), and one aborted.
    {
        std::optional<Engine::WebRequest> superseded = Engine::WebRequest::Head(address, 5.0);
        superseded->Send();
        FramesFor(std::chrono::milliseconds(200));
        Frame([&] { superseded.reset(); });
    }
    Engine::WebRequest aborted = Engine::WebRequest::Head(address, 5.0);
    aborted.Send();
    FramesFor(std::chrono::milliseconds(200));
    Frame([&] { aborted.Abort(); });
    FramesFor(std::chrono::milliseconds(100));

    std::printf("ended=%d error=%s longest_frame_ms=%.1f\n", ended ? 1 : 0, error.c_str(), longestMs);
    std::fflush(stdout);
    // The lookups still waiting on the silent resolver are left to die with the process.
    std::_Exit(0);
}
