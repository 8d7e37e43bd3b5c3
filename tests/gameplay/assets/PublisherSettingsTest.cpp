// The publisher's addresses come from a data file checked like every asset: a bad address never
// reaches the network code, and the shipped file is the built-in default.
#include "assets/AssetFolderFixture.h"

#include "gameplay/assets/PublisherLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Tovrelune::Gameplay;
using Json = nlohmann::json;

// Ties the shipped file to the defaults in the code: changing one without the other fails here.
// The report must be entirely empty, so a mere warning is a failure too.
TEST(PublisherSettings, TheShippedFileLoadsCleanlyAndMatchesTheBuiltInDefaults) {
    AssetReport report;
    const PublisherSettings loaded = PublisherLoader::Load(TOVRELUNE_SOURCE_ASSETS, report);
    EXPECT_TRUE(report.Empty());
    EXPECT_EQ(loaded.timeProbeAddress, PublisherSettings{}.timeProbeAddress);
    EXPECT_EQ(loaded.updateFolder, PublisherSettings{}.updateFolder);
    EXPECT_EQ(loaded.downloadStallSeconds, PublisherSettings{}.downloadStallSeconds);
    // The comparison above would still hold if file and default changed together, so this one pins
    // the figure itself. The refusal test below relies on the same 30.
    EXPECT_EQ(loaded.downloadStallSeconds, 30);
}

TEST(PublisherSettings, APublisherSetsBothAddressesInTheFile) {
    TestSupport::AssetFolderCopy assets;
    // Replaces the whole file. The delay of 45 differs from the default of 30, which shows that it
    // was read from the file.
    assets.WriteJson(PublisherLoader::FileName, {{"timeProbeAddress", "https://heure.editeur.example/204"},
                                                 {"updateFolder", "https://editeur.example/jeu/"},
                                                 {"downloadStallSeconds", 45}});
    AssetReport report;
    const PublisherSettings loaded = PublisherLoader::Load(assets.Folder(), report);
    EXPECT_TRUE(report.Empty());
    EXPECT_EQ(loaded.timeProbeAddress, "https://heure.editeur.example/204");
    EXPECT_EQ(loaded.updateFolder, "https://editeur.example/jeu/");
    EXPECT_EQ(loaded.downloadStallSeconds, 45);
}

// One bad value for one top-level key. The key serves both as the JSON pointer, once a slash is
// put in front, and as the field name looked up in the report.
struct BadAddress {
    const char* key;
    Json value;
    const char* problem;  // a fragment of the refusal
};

TEST(PublisherSettings, ABadAddressRefusesTheFileAndTheBuiltInCopyIsUsed) {
    // Among the refusals are an address without a host, one with a space, a folder without its
    // final slash, and a number given as text. The delays 0 and 3600 fall on either side of the
    // accepted 5..300.
    const BadAddress cases[] = {
        {"timeProbeAddress", "ftp://heure.example/", "adresse web attendue"},
        {"timeProbeAddress", "https://", "adresse web attendue"},
        {"timeProbeAddress", "https://heure example/", "adresse web attendue"},
        {"timeProbeAddress", "", "adresse web attendue"},
        {"timeProbeAddress", 204, "texte"},
        {"updateFolder", "https://editeur.example/jeu", "se termine par"},
        {"updateFolder", "file:///sdcard/", "adresse web attendue"},
        {"downloadStallSeconds", 0, "5..300"},
        {"downloadStallSeconds", 3600, "5..300"},
        {"downloadStallSeconds", "30", "nombre"},
    };
    for (const BadAddress& bad : cases) {
        // A fresh copy for each turn, so the previous bad value does not linger and cause the next
        // refusal.
        TestSupport::AssetFolderCopy assets;
        assets.Set(PublisherLoader::FileName, std::string("/") + bad.key, bad.value);
        AssetReport report;
        const PublisherSettings loaded = PublisherLoader::Load(assets.Folder(), report);
        const AssetIssue* issue = report.ErrorAbout(bad.key);
        ASSERT_NE(issue, nullptr) << bad.value.dump();
        EXPECT_NE(issue->problem.find(bad.problem), std::string::npos) << issue->Text();
        // Only one key is spoilt and the shipped file equals the defaults, so the telling
        // comparison is the one on the spoilt key; the other two hold either way.
        EXPECT_EQ(loaded.timeProbeAddress, PublisherSettings{}.timeProbeAddress) << bad.value.dump();
        EXPECT_EQ(loaded.updateFolder, PublisherSettings{}.updateFolder) << bad.value.dump();
        EXPECT_EQ(loaded.downloadStallSeconds, 30) << bad.value.dump();
    }
}

}  // namespace
