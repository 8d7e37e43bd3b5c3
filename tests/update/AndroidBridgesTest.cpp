// The version manifest, and the package manager and installer bridges over the real Java bridge:
// the exact calls the stand-in Android classes receive, the answers and texts, no reference kept.
#include "support/AndroidDevice.h"

#include "foundations/update/AndroidInstaller.h"
#include "foundations/update/AndroidPackages.h"
#include "foundations/update/PublishedVersion.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Tovrelune::Foundations::Update;
using TestSupport::AndroidDevice;

TEST(PublishedVersion, ReadsKnownKeysLeavesDefaultsForMissingOnesAndIgnoresOthers) {
    // In this raw string the \n is a JSON escape; the parser turns it into the line break expected
    // in the notes below.
    const PublishedVersion full = PublishedVersion::Parse(
        R"({"build": 12, "version": "1.4", "apk": "Tovrelune-1.4.apk", "date": "2026-12-20", "size": 5000000000,
            "notes": "fixes\nnew food", "channel": "beta", "extra": {"a": [1, 2]}})");
    EXPECT_EQ(full.build, 12);
    EXPECT_EQ(full.version, "1.4");
    EXPECT_EQ(full.apk, "Tovrelune-1.4.apk");
    EXPECT_EQ(full.date, "2026-12-20");
    EXPECT_EQ(full.size, 5000000000) << "beyond 32 bits";
    EXPECT_EQ(full.notes, "fixes\nnew food");
    EXPECT_EQ(full.PackageFile(), "Tovrelune-1.4.apk");

    // A null apk counts as a missing one, and so does the empty string further down: both make
    // PackageFile fall back to the default name.
    const PublishedVersion sparse = PublishedVersion::Parse(R"({"version": "1.5", "apk": null})");
    EXPECT_EQ(sparse.build, 0);
    EXPECT_EQ(sparse.size, 0);
    EXPECT_TRUE(sparse.notes.empty());
    EXPECT_EQ(sparse.PackageFile(), "Tovrelune-beta.apk");
    EXPECT_EQ(PublishedVersion::Parse(R"({"apk": ""})").PackageFile(), "Tovrelune-beta.apk");
}

TEST(PublishedVersion, RefusesWhatIsNotAManifest) {
    // Besides text that is not a JSON object, this covers known keys with a wrong value: a number
    // in quotes, a build one past the largest 32-bit integer, a fraction, a size beyond 64 bits, a
    // list for the notes. The last text lacks its closing brace. All end in the same exception
    // type, so a caller has one thing to catch.
    for (const char* text : {"", "not json", "[1, 2]", "12", R"({"build": "12"})", R"({"build": 2147483648})",
                             R"({"build": 1.5})", R"({"size": -1e30})", R"({"notes": ["a"]})", R"({"build": 12)"}) {
        EXPECT_THROW(PublishedVersion::Parse(text), std::invalid_argument) << text;
    }
    // A hostile folder nesting far too deep is refused before anything is built.
    const std::string deep = R"({"build": 12, "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The text is well-formed and "x" is an unknown key, which would otherwise be ignored, so the
    // depth alone causes the refusal. Reading 100,000 levels recursively could exhaust the stack.
    EXPECT_THROW(PublishedVersion::Parse(deep), std::invalid_argument);
}

// The fallback is the largest build a manifest can carry, as Parse refuses 2147483648. With an
// unreadable installed version, no published build can therefore compare as newer.
TEST(AndroidPackages, InstalledBuildIsTheVersionCodeOrTheLargestIntegerWhenUnreadable) {
    {
        AndroidDevice android;
        android.SetVersionCode(41);
        EXPECT_EQ(AndroidPackages::InstalledBuild(&TestSupport::HostJava()), 41);
        // The whole list is compared, so an extra call or another order fails too.
        EXPECT_EQ(android.TakeCalls(), "getPackageManager()\ngetPackageName()\ngetPackageInfo(fr.tovrelune.game, 0)");
        android.SetInstalledReadable(false);
        EXPECT_EQ(AndroidPackages::InstalledBuild(&TestSupport::HostJava()), 2147483647);
        EXPECT_EQ(android.HeldReferences(), 0);

        // Here the bridge exists but has no activity to ask, unlike the null bridge checked after
        // the block.
        TestSupport::HostJava().SetCurrentActivity(Engine::JavaObjectId::Null);
        EXPECT_EQ(AndroidPackages::InstalledBuild(&TestSupport::HostJava()), 2147483647) << "no activity";
    }
    EXPECT_EQ(AndroidPackages::InstalledBuild(nullptr), 2147483647) << "no Java bridge (the desktop)";
}

TEST(AndroidPackages, OnlyAnArchiveOfThisVerySignedGameIsItsOwnPackage) {
    // Signers are separated by line breaks and compared as whole sets: order does not matter, but
    // one signer more is a mismatch, and an archive with none never matches. SDK 27 and 33 stand
    // on either side of Android 9 (API 28), which replaced the signatures field, so both ways of
    // reading certificates are exercised.
    const struct {
        const char* what;
        int sdk;
        const char* package;
        const char* installedSigners;
        const char* archiveSigners;
        bool registered;
        bool own;
    } cases[] = {
        {"same name and signer", 33, "fr.tovrelune.game", "cafe01", "cafe01", true, true},
        {"same signers in another order", 33, "fr.tovrelune.game", "aa\nbb", "bb\naa", true, true},
        {"the older signatures field", 27, "fr.tovrelune.game", "cafe01", "cafe01", true, true},
        {"another certificate", 33, "fr.tovrelune.game", "cafe01", "beef02", true, false},
        {"another certificate, older system", 27, "fr.tovrelune.game", "cafe01", "beef02", true, false},
        {"one signer more", 33, "fr.tovrelune.game", "cafe01", "cafe01\nbeef02", true, false},
        {"no certificate at all", 33, "fr.tovrelune.game", "cafe01", "", true, false},
        {"another package", 33, "com.example.other", "cafe01", "cafe01", true, false},
        {"an unreadable archive", 33, "fr.tovrelune.game", "cafe01", "cafe01", false, false},
    };
    for (const auto& c : cases) {
        AndroidDevice android;
        android.SetSdkInt(c.sdk);
        android.SetInstalledSigners(c.installedSigners);
        const std::string path = android.device.CacheFolder() + "/Tovrelune-beta.apk";
        // An archive that is not registered plays the unreadable file. Its row has a matching name
        // and signer, so only the failed reading can make the answer false.
        if (c.registered) android.AddArchive(path, c.package, c.archiveSigners);
        EXPECT_EQ(AndroidPackages::IsOwnPackage(&TestSupport::HostJava(), path), c.own) << c.what;
        EXPECT_EQ(android.HeldReferences(), 0) << c.what;
    }
}

TEST(AndroidInstaller, LaunchesTheInstallerOnAContentUriOrAsksForThePermissionFirst) {
    // The archive is handed over as a content URI from the game's file provider, because Android 7
    // and later stop apps that target them from passing file URIs to another app. The two addFlags
    // calls add up to the flags shown at the end: 268435456 + 1 = 268435457.
    const std::string launchCalls =
        "getPackageName()\n"
        "FileProvider.getUriForFile(fr.tovrelune.game.fileprovider, /cache/Tovrelune-beta.apk)\n"
        "new Intent(android.intent.action.VIEW)\n"
        "setDataAndType(content://fr.tovrelune.game.fileprovider/cache/Tovrelune-beta.apk, "
        "application/vnd.android.package-archive)\n"
        "addFlags(1)\n"
        "addFlags(268435456)\n"
        "startActivity(Intent{android.intent.action.VIEW "
        "content://fr.tovrelune.game.fileprovider/cache/Tovrelune-beta.apk "
        "application/vnd.android.package-archive flags=268435457})";
    // Without the permission the game's own settings page opens, and the list ends there: no file
    // URI is requested and no installer is started.
    const std::string permissionCalls =
        "getPackageManager()\n"
        "canRequestPackageInstalls()\n"
        "getPackageName()\n"
        "Uri.parse(package:fr.tovrelune.game)\n"
        "new Intent(android.settings.MANAGE_UNKNOWN_APP_SOURCES, package:fr.tovrelune.game)\n"
        "startActivity(Intent{android.settings.MANAGE_UNKNOWN_APP_SOURCES package:fr.tovrelune.game})";
    // canRequestPackageInstalls exists from API 26 on, so 25 and 26 test both sides of that limit.
    // At 25 the first row launches even though the permission is set to false.
    const struct {
        int sdk;
        bool permission;
        bool launched;
        std::string calls;
    } cases[] = {
        {25, false, true, launchCalls},  // older systems: the permission is never asked
        {25, true, true, launchCalls},
        {26, true, true, "getPackageManager()\ncanRequestPackageInstalls()\n" + launchCalls},
        {26, false, false, permissionCalls},
        {33, false, false, permissionCalls},
    };
    for (const auto& c : cases) {
        AndroidDevice android;
        android.SetSdkInt(c.sdk);
        android.SetCanRequestInstalls(c.permission);
        // Starts with a stale text, so a successful launch has to clear it and not merely leave it
        // alone.
        std::optional<std::string> trouble = "left from before";
        // True means the installer itself was started. Opening the settings page counts as false,
        // with a text telling the player what to do next.
        EXPECT_EQ(AndroidInstaller::Open(&TestSupport::HostJava(), "/cache/Tovrelune-beta.apk", trouble), c.launched)
            << c.sdk << " " << c.permission;
        EXPECT_EQ(android.TakeCalls(), c.calls) << c.sdk << " " << c.permission;
        if (c.launched) {
            EXPECT_FALSE(trouble.has_value());
        } else {
            EXPECT_EQ(trouble,
                      "Android demande ton accord pour que le jeu puisse installer ses mises à jour. "
                      "Autorise-le dans l’écran qui vient de s’ouvrir, puis relance le jeu.");
        }
        EXPECT_EQ(android.HeldReferences(), 0);
    }
}

TEST(AndroidInstaller, AnyFailureOnTheWayGivesTheRefusalTextWithItsMessage) {
    // A null failure means that step works. The rows break three different points: starting the
    // installer, getting the content URI before any intent exists, and opening the settings page
    // when the permission is missing.
    const struct {
        const char* what;
        int sdk;
        bool permission;
        const char* startFailure;
        const char* providerFailure;
        const char* trouble;
    } cases[] = {
        {"no activity for the view intent", 25, true, "No Activity found to handle Intent", nullptr,
         "Android a refusé d’ouvrir l’installeur\u00a0: No Activity found to handle Intent"},
        {"no file provider for the authority", 30, true, nullptr, "Couldn't find meta-data for provider",
         "Android a refusé d’ouvrir l’installeur\u00a0: Couldn't find meta-data for provider"},
        // Opening the settings page failed: the refusal, not the permission text.
        {"no settings page", 26, false, "No Activity found for settings", nullptr,
         "Android a refusé d’ouvrir l’installeur\u00a0: No Activity found for settings"},
    };
    for (const auto& c : cases) {
        AndroidDevice android;
        android.SetSdkInt(c.sdk);
        android.SetCanRequestInstalls(c.permission);
        if (c.startFailure) android.SetStartActivityFailure(c.startFailure);
        if (c.providerFailure) android.SetFileProviderFailure(c.providerFailure);
        std::optional<std::string> trouble;
        EXPECT_FALSE(AndroidInstaller::Open(&TestSupport::HostJava(), "/cache/Tovrelune-beta.apk", trouble)) << c.what;
        // The text is a fixed French beginning followed by the Java exception's own message,
        // unchanged.
        EXPECT_EQ(trouble, c.trouble) << c.what;
        // A Java exception cuts the sequence short, and the references taken before it must be
        // released all the same.
        EXPECT_EQ(android.HeldReferences(), 0) << c.what;
    }
    std::optional<std::string> trouble;
    // With no bridge there is no exception to quote, so the same refusal ends with a reason of its
    // own.
    EXPECT_FALSE(AndroidInstaller::Open(nullptr, "/cache/Tovrelune-beta.apk", trouble))
        << "no Java bridge (the desktop)";
    EXPECT_EQ(trouble, "Android a refusé d’ouvrir l’installeur\u00a0: pas de pont Java");
}
