// The programs as people start them. The game: it opens its window on the private Xvfb, keeps
// running, and when it is told to close (the window manager's close, or a terminal's Ctrl-C, both
// reach it as a quit) it saves and ends cleanly; its data goes to a temporary user folder. The
// screenshot tool: it writes the scene at the hour it is given, and refuses what it cannot read.
#include "RenderFixture.h"

#include "foundations/save/SaveData.h"
#include "foundations/save/SaveSystem.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#ifdef TOVRELUNE_GAME_EXECUTABLE

namespace Tovrelune::RenderTests {
namespace {

using namespace std::chrono_literals;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The exit status once the process ends within `patience`; -1 if it is still running.
int WaitForExit(pid_t pid, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() > deadline) return -1;
        std::this_thread::sleep_for(20ms);
    }
}

TEST(TheGame, RunsUnderXvfbAndSavesWhenItIsClosed) {
    std::string reason;
    if (!Engine::Sdl::Testing::EnsureDisplay(reason)) GTEST_SKIP() << reason;
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("tovrelune-game-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    {
        // No sound card here: OpenAL plays into nothing rather than failing on ALSA.
        std::ofstream config(home / "alsoft.conf");
        config << "[general]\ndrivers=null\n";
    }
    const std::filesystem::path log = home / "game.log";

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
        setenv("ALSOFT_CONF", (home / "alsoft.conf").c_str(), 1);
        std::FILE* out = std::freopen(log.c_str(), "w", stderr);
        (void)out;
        ::execl(TOVRELUNE_GAME_EXECUTABLE, TOVRELUNE_GAME_EXECUTABLE, static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    // It keeps running on its own: start-up, the first time probe giving up, frames and frames. A
    // busy machine can hold the first frame back for seconds; every wait below follows the start
    // this machine measured (a quiet one shows its first frame in about half a second).
    const auto launched = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForExit(pid, 3000ms), -1) << "the game stopped by itself:\n" << ReadAll(log);
    const auto firstFrameDeadline = launched + 60s;
    while (ReadAll(log).find("Première image en") == std::string::npos &&
           std::chrono::steady_clock::now() < firstFrameDeadline) {
        std::this_thread::sleep_for(100ms);
    }
    const auto start =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - launched);
    const auto patience = std::max<std::chrono::milliseconds>(8000ms, 10 * start);
    // The game saves once it has started up, which is when its clock has settled: the probe's
    // give-up says so in the log; an answer that agrees with the device says nothing, but comes
    // within the clock's own wait.
    const auto settledDeadline = std::chrono::steady_clock::now() + 6s + start;
    const auto settled = [&] {
        const std::string text = ReadAll(log);
        return text.find("[ServerTime]") != std::string::npos || text.find("[GameClock]") != std::string::npos;
    };
    while (!settled() && std::chrono::steady_clock::now() < settledDeadline) std::this_thread::sleep_for(100ms);
    EXPECT_EQ(WaitForExit(pid, std::max<std::chrono::milliseconds>(1000ms, start)), -1)
        << "the game stopped by itself:\n"
        << ReadAll(log);
    ::kill(pid, SIGTERM);
    const int status = WaitForExit(pid, patience);
    if (status == -1) ::kill(pid, SIGKILL), WaitForExit(pid, 2000ms);
    EXPECT_EQ(status, 0) << ReadAll(log);

    const std::string output = ReadAll(log);
    EXPECT_NE(output.find("Première image en"), std::string::npos) << output;
    const std::filesystem::path folder = home / "data" / "Tovrelune";
    ASSERT_TRUE(std::filesystem::exists(folder / Foundations::Save::SaveSystem::FileName)) << output;
    Foundations::Save::SaveData saved;
    EXPECT_TRUE(Foundations::Save::SaveSystem(folder).TryLoad(saved)) << "a signed save the next start reads";
    EXPECT_TRUE(saved.creature.has_value());
    std::filesystem::remove_all(home);
}

#ifdef TOVRELUNE_SCREENSHOT_EXECUTABLE
int RunTool(const std::string& arguments, const std::filesystem::path& log) {
    const std::string command =
        std::string(TOVRELUNE_SCREENSHOT_EXECUTABLE) + " " + arguments + " > " + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TheScreenshotTool, WritesTheSceneAtTheGivenHourAndRefusesWhatItCannotRead) {
    std::string reason;
    if (!Engine::Sdl::Testing::EnsureDisplay(reason)) GTEST_SKIP() << reason;
    const std::filesystem::path out = std::filesystem::path(TOVRELUNE_RENDER_ARTEFACTS) / "tool";
    std::filesystem::remove_all(out);
    const std::filesystem::path log = out.string() + ".log";
    ASSERT_EQ(
        RunTool("--out " + out.string() + " --utc 2027-03-10T21:30Z --frames 10 --every 5 --stage Teen --lineage Glace",
                log),
        0)
        << ReadAll(log);
    for (const char* file : {"shot-0005.png", "shot.png"}) {
        int width = 0, height = 0, channels = 0;
        ASSERT_EQ(stbi_info((out / file).c_str(), &width, &height, &channels), 1) << file << "\n" << ReadAll(log);
        EXPECT_EQ(width, 540);
        EXPECT_EQ(height, 960);
    }
    // The shop and the bag open from the care bar, hidden while the creature is an egg: asked for
    // without a stage, the tool still reaches them.
    for (const char* screen : {"shop", "bag"}) {
        EXPECT_EQ(
            RunTool("--out " + out.string() + " --frames 2 --size 360x640 --name " + screen + " --screen " + screen,
                    log),
            0)
            << screen << "\n"
            << ReadAll(log);
        int width = 0, height = 0, channels = 0;
        EXPECT_EQ(stbi_info((out / (std::string(screen) + ".png")).c_str(), &width, &height, &channels), 1) << screen;
        EXPECT_EQ(width, 360) << screen;
        EXPECT_EQ(height, 640) << screen;
    }
    // The panels of a life's end, the collections and the options, in ordinary and in larger text.
    for (const char* screen :
         {"summary", "discovery", "album", "renaissance", "stored", "collection", "options", "hud-menu"}) {
        const std::string name = std::string("life-") + screen;
        EXPECT_EQ(RunTool("--out " + out.string() + " --frames 2 --name " + name + " --screen " + screen +
                              (screen[0] == 'o' ? " --text larger" : ""),
                          log),
                  0)
            << screen << "\n"
            << ReadAll(log);
        int width = 0, height = 0, channels = 0;
        EXPECT_EQ(stbi_info((out / (name + ".png")).c_str(), &width, &height, &channels), 1) << screen;
    }
    for (const char* bad : {"--out x --utc noon", "--out x --stage Giant", "--out x --frames 0",
                            "--out x --screen menu", "--out x --text huge", "--utc 2027-03-10T12:00Z"}) {
        EXPECT_EQ(RunTool(bad, log), 2) << bad;
        EXPECT_NE(ReadAll(log).find("usage:"), std::string::npos) << bad;
    }
}
#endif

}  // namespace
}  // namespace Tovrelune::RenderTests

#endif
