// A save interrupted at any instant by a kill leaves a complete, signed main file behind.
#include "SaveFolderFixture.h"

#include "foundations/save/SaveSettings.h"
#include "foundations/save/SignedSaveText.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Tovrelune::Foundations::Save;

namespace {

// What the child writes on its n-th save: the counter and a payload whose length varies, so that a
// half-written file could never pass for a whole one.
SaveData NthSave(std::int32_t n) {
    SaveData data;
    data.creature.emplace();
    data.softCurrency = n;
    for (std::int32_t i = 0; i < 20 + n % 37; ++i) data.unlockedForms.push_back("forme-" + std::to_string(n + i));
    return data;
}

// Saves on and on, telling `done` after each whole save.
[[noreturn]] void SaveForever(SaveSystem& saves, std::int32_t first, int done) {
    for (std::int32_t n = first;; ++n) {
        SaveData data = NthSave(n);
        saves.Save(data);
        const char saved = 's';
        if (::write(done, &saved, 1) != 1) ::_exit(1);
    }
}

}  // namespace

using SaveCrashTest = SaveFolderFixture;

TEST_F(SaveCrashTest, AKillAtAnyMomentLeavesACompleteSignedSave) {
    SaveData first = NthSave(0);
    saves.Save(first);

    // The kills fall within a few saves' time of the start, however slow the disk is today (a busy
    // machine can make one durable save take several milliseconds).
    const auto timed = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) saves.Save(first);
    const auto perSave =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - timed) / 5;
    const int longestDelay = std::max<int>(6000, static_cast<int>(6 * perSave.count()));
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayMicroseconds(0, longestDelay);
    std::int32_t lastCounter = 0;
    // However busy the machine, every kill follows at least one whole save of its child, and kills go
    // on until enough of them struck in the middle of a save (a few hundred kills are usually enough).
    constexpr int Kills = 250;
    constexpr int MidSaveKillsWanted = Kills / 10;
    constexpr int MostKills = 20 * Kills;
    int kills = 0;
    int midSaveKills = 0;
    for (; kills < MostKills && (kills < Kills || midSaveKills < MidSaveKillsWanted); ++kills) {
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(progress[0]);
            SaveForever(saves, lastCounter + 1, progress[1]);
        }
        ::close(progress[1]);
        char saved = 0;
        ASSERT_EQ(::read(progress[0], &saved, 1), 1) << "the child died before its first save";

        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(progress[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        // The main file itself is whole: no fallback to the backup is ever needed.
        const std::string main = Content(MainFile());
        ASSERT_EQ(SignedSaveText::Read(main, SaveSettings{}.signatureSalt).status, SignedSaveText::Status::Signed)
            << "after kill " << kills;

        SaveData loaded;
        ASSERT_TRUE(saves.TryLoad(loaded)) << "after kill " << kills;
        // At least the save the child reported is there.
        ASSERT_GT(loaded.softCurrency, lastCounter) << "a save was lost after kill " << kills;
        const SaveData expected = NthSave(loaded.softCurrency);
        ASSERT_EQ(loaded.unlockedForms, expected.unlockedForms) << "after kill " << kills;
        lastCounter = loaded.softCurrency;
        if (std::filesystem::exists(TemporaryFile())) ++midSaveKills;
    }
    EXPECT_GE(lastCounter, kills);
    // Many kills struck while a temporary file was being written or renamed.
    EXPECT_GE(midSaveKills, MidSaveKillsWanted) << "in " << kills << " kills";
}
