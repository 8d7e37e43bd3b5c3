// No network fault may stall a frame: a resolver that swallows every query, inside a private network
// and mount namespace (root only), while a probe times out, is superseded and is aborted.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct ProbeRun {
    int exitCode = -1;
    std::string output;
};

// Runs the stall probe with its own network (only a loopback) and a resolv.conf naming 127.0.0.1.
// Exit code 4: the namespace could not be made.
ProbeRun RunInSilentNetwork() {
    const std::filesystem::path conf =
        std::filesystem::temp_directory_path() / ("tovrelune-resolv-" + std::to_string(::getpid()) + ".conf");
    // glibc's defaults: 5 s a try, two tries, the 5-9 s the frame loop used to stop for.
    std::ofstream(conf) << "nameserver 127.0.0.1\noptions timeout:5 attempts:2\n";
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        if (::unshare(CLONE_NEWNET | CLONE_NEWNS) != 0) ::_exit(4);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(4);
        if (::mount(conf.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0) ::_exit(4);
        ::execl(RESOLVER_STALL_PROBE, RESOLVER_STALL_PROBE, static_cast<char*>(nullptr));
        ::_exit(5);
    }
    ::close(out[1]);
    ProbeRun run;
    char buffer[256];
    ssize_t got;
    while ((got = ::read(out[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<std::size_t>(got));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::filesystem::remove(conf);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(SilentResolver, ALookupThatNeverEndsStallsNoFrameThroughATimeoutASupersedingAndAnAbort) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root for a private network and mount namespace (unshare -n -m)";
    const ProbeRun run = RunInSilentNetwork();
    if (run.exitCode == 4) GTEST_SKIP() << "no private network or mount namespace here";
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ended=1 error=Timeout"), std::string::npos) << run.output;
    double longest = 1e9;
    const std::size_t at = run.output.find("longest_frame_ms=");
    ASSERT_NE(at, std::string::npos) << run.output;
    longest = std::stod(run.output.substr(at + 17));
    // A frame at 60 Hz is 16.7 ms; the join it replaces took seconds.
    EXPECT_LT(longest, 100.0) << run.output;
    std::printf("longest frame with a silent resolver: %.1f ms\n", longest);
}

}  // namespace
