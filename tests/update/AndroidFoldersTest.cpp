// Where the entry puts a phone's files, on the stand-in Android device: the saves in the app's
// internal storage that SDL reports, the package download in the activity's cache folder (the one
// the file provider shares with the installer), and under the internal storage when the activity
// cannot say.
#include "support/AndroidDevice.h"

#include "app/GameEntry.h"

#include "engine/platform/Paths.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

TEST(AndroidFolders, SavesGoToTheInternalStorageAndTheDownloadToTheActivitysCacheFolder) {
    TestSupport::AndroidDevice android;
    const std::string internal = android.device.Folder() + "/files";
    std::string error;
    Tovrelune::App::GameEntry::UseAndroidFolders(*Engine::Platform::JavaBridge(), internal, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(Engine::Paths::PersistentDataPath(), internal);
    EXPECT_EQ(Engine::Paths::TemporaryCachePath(), android.device.CacheFolder());
    EXPECT_NE(android.TakeCalls().find("getCacheDir()"), std::string::npos);
    EXPECT_EQ(android.HeldReferences(), 0) << "the activity, the file and its path are released";

    // No activity to ask: the cache goes under the internal storage, and the reason is given.
    TestSupport::HostJava().SetCurrentActivity(Engine::JavaObjectId::Null);
    Tovrelune::App::GameEntry::UseAndroidFolders(*Engine::Platform::JavaBridge(), internal, error);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Engine::Paths::PersistentDataPath(), internal);
    EXPECT_EQ(Engine::Paths::TemporaryCachePath(), internal + "/cache");
}
