// A save interrupted at any instant by a kill leaves a complete, signed main file behind.
#include "SaveFolderFixture.h"

#include "core/save/SaveSettings.h"
#include "core/save/SignedSaveText.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>

using namespace Tovrelune::Core::Save;

namespace {

// What the child writes on its n-th save: the counter and a payload whose length varies, so that a
// half-written file could never pass for a whole one.
SaveData NthSave(std::int32_t n) {
    SaveData data;
    data.softCurrency = n;
    for (std::int32_t i = 0; i < 20 + n % 37; ++i) data.unlockedForms.push_back("forme-" + std::to_string(n + i));
    return data;
}

[[noreturn]] void SaveForever(std::int32_t first) {
    for (std::int32_t n = first;; ++n) {
        SaveData data = NthSave(n);
        SaveSystem::Save(data);
    }
}

}  // namespace

using SaveCrashTest = SaveFolderFixture;

TEST_F(SaveCrashTest, AKillAtAnyMomentLeavesACompleteSignedSave) {
    SaveData first = NthSave(0);
    SaveSystem::Save(first);

    // The kills fall within a few saves' time of the start, however slow the disk is today (a busy
    // machine can make one durable save take several milliseconds).
    const auto timed = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) SaveSystem::Save(first);
    const auto perSave =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - timed) / 5;
    const int longestDelay = std::max<int>(6000, static_cast<int>(6 * perSave.count()));
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayMicroseconds(0, longestDelay);
    std::int32_t lastCounter = 0;
    constexpr int Kills = 250;
    int midSaveKills = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(lastCounter + 1);

        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        // The main file itself is whole: no fallback to the backup is ever needed.
        const std::string main = Content(MainFile());
        ASSERT_EQ(SignedSaveText::Read(main, SaveSettings{}.signatureSalt).status, SignedSaveText::Status::Signed)
            << "after kill " << kill;

        SaveData loaded;
        ASSERT_TRUE(SaveSystem::TryLoad(loaded)) << "after kill " << kill;
        ASSERT_GE(loaded.softCurrency, lastCounter) << "a save went backwards after kill " << kill;
        const SaveData expected = NthSave(loaded.softCurrency);
        ASSERT_EQ(loaded.unlockedForms, expected.unlockedForms) << "after kill " << kill;
        lastCounter = loaded.softCurrency;
        if (std::filesystem::exists(TemporaryFile())) ++midSaveKills;
    }
    // The children did save between kills.
    EXPECT_GT(lastCounter, Kills / 2);
    // Many kills struck while a temporary file was being written or renamed.
    EXPECT_GT(midSaveKills, Kills / 10) << midSaveKills;
}
