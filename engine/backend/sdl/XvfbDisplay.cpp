// Launches Xvfb with -displayfd, which picks a free display number and reports it through a pipe.
// Linux only (the child is tied to its parent's life with prctl).
#include "engine/backend/sdl/XvfbDisplay.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine::Sdl {

namespace {

// Runs an X server as a child process and makes it this process's display while the returned
// object lives. Start finds the program, forks it with the write end of a pipe and waits on the
// read end for the display number; DISPLAY changes only after that, so a failed start leaves it as
// it was. The destructor stops the server, then restores the variable. DISPLAY is shared by the
// whole process, so overlapping displays must be destroyed in reverse order of creation for the
// right value to come back.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty PATH entry stands for the current directory.
        const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

}  // namespace

bool XvfbDisplay::Installed() { return !FindOnPath("Xvfb").empty(); }

std::unique_ptr<XvfbDisplay> XvfbDisplay::Start(int width, int height, std::string* error) {
    const std::string program = FindOnPath("Xvfb");
    if (program.empty()) {
        SetError(error, "Xvfb est introuvable (paquet xvfb)");
        return nullptr;
    }
    int channel[2] = {-1, -1};
    if (pipe(channel) != 0) {
        SetError(error, "pipe impossible");
        return nullptr;
    }
    // Only the write end goes to Xvfb.
    fcntl(channel[0], F_SETFD, FD_CLOEXEC);

    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The write end has no close-on-exec flag, so this number is still valid inside Xvfb.
    const std::string fd = std::to_string(channel[1]);
    std::vector<std::string> arguments = {program, "-displayfd", fd,    "-screen", "0",
                                          screen,  "-nolisten",  "tcp", "-noreset"};
    // These pointers lead into arguments, which must stay untouched until execv has run.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    // fork rather than posix_spawn: the child asks to be stopped when its parent dies, so a crashed
    // test leaves no server behind.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Covers a parent that died between fork and prctl, for which no signal would come any
        // more.
        if (getppid() != parent) {
            _exit(127);
        }
        // Its chatter about fonts and keymaps is not ours to show.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, 1);
            dup2(quiet, 2);
        }
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the atexit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    // If the parent kept its own write end open, read would never see the end of the pipe when
    // Xvfb dies.
    close(channel[1]);
    if (pid < 0) {
        close(channel[0]);
        SetError(error, "Xvfb ne démarre pas (fork impossible)");
        return nullptr;
    }

    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    bool complete = false;
    while (!complete && std::chrono::steady_clock::now() < deadline) {
        pollfd wait{channel[0], POLLIN, 0};
        const int ready = poll(&wait, 1, 200);
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if (ready > 0) {
            char buffer[32];
            const ssize_t got = read(channel[0], buffer, sizeof(buffer));
            if (got <= 0) {
                break;  // Xvfb closed the pipe without a number: it failed
            }
            for (ssize_t i = 0; i < got; ++i) {
                if (buffer[i] == '\n') {
                    complete = true;
                } else if (!complete) {
                    // The number may come in pieces: "9" then "9\n" gives "99", and the display is
                    // named ":99".
                    number.push_back(buffer[i]);
                }
            }
        }
    }
    close(channel[0]);
    if (!complete || number.empty()) {
        kill(pid, SIGTERM);
        // Reaps the child even if it had already exited, so no zombie is left.
        waitpid(pid, nullptr, 0);
        SetError(error, "Xvfb n'a pas annoncé d'écran");
        return nullptr;
    }

    std::unique_ptr<XvfbDisplay> display(new XvfbDisplay());
    display->_pid = pid;
    display->_name = ":" + number;
    // An unset DISPLAY leaves the optional empty, which the destructor tells apart from an empty
    // string.
    if (const char* previous = std::getenv("DISPLAY")) {
        display->_previousDisplay = previous;
    }
    setenv("DISPLAY", display->_name.c_str(), 1);
    return display;
}

XvfbDisplay::~XvfbDisplay() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
    if (_previousDisplay) {
        setenv("DISPLAY", _previousDisplay->c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

}  // namespace Engine::Sdl
