// The save's last-seen date, and where the files go when the game sets no folder.
#include "foundations/save/SaveData.h"
#include "foundations/save/SaveSystem.h"

#include "engine/backend/headless/TestEnvironment.h"
#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Tovrelune::Foundations::Save;
using namespace std::chrono;

namespace {
// Checks how the last-seen stamp turns from text into a time and back, and where a save lands when
// no folder was chosen. The device clock is pinned to this instant, so falling back on the present
// gives a value that can be compared exactly.
const system_clock::time_point DeviceNow = sys_days{year{2026} / 12 / 22} + 10h + 30min;
}

TEST(SaveData, AnEmptyOrUnreadableLastSeenDateMeansNow) {
    Engine::Headless::TestEnvironment device;
    Engine::Application app;
    device.SetDeviceUtcNow(DeviceNow);
    // The last text has the right layout but a thirteenth month, so the shape alone is not enough.
    for (const char* text : {"", "hier", "2026-13-01T00:00:00.0000000Z"}) {
        SaveData data;
        data.lastSeenUtc = text;
        EXPECT_EQ(data.LastSeenUtc(), DeviceNow) << '"' << text << '"';
    }
}

TEST(SaveData, TheLastSeenDateIsRoundTripTextInUtc) {
    SaveData data;
    // The text keeps seven decimals, steps of 100 nanoseconds: .123456789 is cut to .1234567 and
    // the last 89 nanoseconds are lost.
    data.SetLastSeenUtc(DeviceNow + nanoseconds{123'456'789});
    EXPECT_EQ(data.lastSeenUtc, "2026-12-22T10:30:00.1234567Z");
    EXPECT_EQ(data.LastSeenUtc(), DeviceNow + nanoseconds{123'456'700});
    // An offset is taken into account: 11:30 at +01:00 is 10:30 in UTC.
    data.lastSeenUtc = "2026-12-22T11:30:00+01:00";
    EXPECT_EQ(data.LastSeenUtc(), DeviceNow);
}

TEST(SaveSystem, WithoutAFolderSetTheFilesGoToThePersistentDataFolder) {
    Engine::Headless::TestEnvironment device;
    SaveSystem saves;
    EXPECT_EQ(saves.Folder(), std::filesystem::path(device.DataFolder()));
    SaveData data;
    data.creature.emplace();
    data.softCurrency = 3;
    saves.Save(data);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(device.DataFolder()) / "creature.sav"));
    SaveData loaded;
    EXPECT_TRUE(saves.TryLoad(loaded));
    EXPECT_EQ(loaded.softCurrency, 3);
}
