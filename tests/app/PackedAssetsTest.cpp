// The game's assets read from their packed form (a zip laid out like an APK's assets/, as a phone
// holds them) are the same as from the build's folder; a missing or damaged packed file is told in
// the same words as a loose one and its built-in copy takes its place.
#include "support/ZipWriter.h"

#include "app/GameAssets.h"
#include "gameplay/assets/ContentLoader.h"

#include "engine/assets/AssetSource.h"
#include "engine/backend/headless/TestEnvironment.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFileCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using Engine::AssetSource;
using Tovrelune::App::GameAssets;

namespace {

GameAssets LoadFrom(const AssetSource& source) {
    AssetSource::SetCurrent(source);
    GameAssets assets = GameAssets::Load();
    AssetSource::SetCurrent(std::nullopt);
    return assets;
}

void Add(std::ostringstream& out, const char* what, const std::shared_ptr<Engine::AudioClip>& clip) {
    out << what << "=" << (clip ? clip->Name() + ":" + std::to_string(clip->FrameCount()) : "none") << "\n";
}

// What the assembly reads of the assets, written out: two loads that agree here build the same game.
std::string Fingerprint(const GameAssets& assets) {
    std::ostringstream out;
    const auto& content = assets.content;
    for (const auto& stat : content.config->stats)
        out << "stat " << stat.startValue << " " << stat.decayPerHour << "\n";
    out << "rules " << content.evolutionTable->rules.size() << "\n";
    for (const auto& action : content.careActions) out << "action " << action->name << "\n";
    for (const auto& item : content.shopItems) out << "item " << item->Id() << " " << item->icon << "\n";
    out << "catalog " << content.catalog->items.size() << "\n";
    out << "probe " << assets.publisher.timeProbeAddress << " " << assets.publisher.updateFolder << "\n";
    for (const auto& entry : assets.visuals->entries)
        out << "look " << entry.prefabFile << " " << (entry.prefab != nullptr) << "\n";
    for (const auto& sky : assets.skies) out << "sky " << sky.label << " " << sky.startHour << "\n";
    Add(out, "music", assets.sounds->ambientMusic);
    Add(out, "tap", assets.sounds->buttonTap.clip);
    Add(out, "eat", assets.sounds->creatureEat.clip);
    Add(out, "purchase", assets.sounds->purchase.clip);
    for (const auto* model : {&assets.room, &assets.bed, &assets.bowl})
        out << "model " << (*model ? (*model)->Name() : "none") << "\n";
    for (const auto& [name, model] : assets.foods) out << "food " << name << "\n";
    out << "certificates " << assets.trustedCertificates.size() << "\n";
    return out.str();
}

// Every line of the log with the source's place put as <source>, so loose and packed files compare.
std::vector<std::string> Lines(const Engine::LogCapture& log, const std::string& where) {
    std::vector<std::string> lines;
    for (std::string text : log.Texts()) {
        for (std::size_t at; (at = text.find(where)) != std::string::npos;) text.replace(at, where.size(), "<source>");
        lines.push_back(std::move(text));
    }
    std::sort(lines.begin(), lines.end());  // the slow assets load side by side, in any order
    return lines;
}

}  // namespace

TEST(PackedAssets, TheGameLoadsTheSameFromItsPackedArchiveAsFromItsFolder) {
    Engine::LogCapture log(false);
    const GameAssets loose = LoadFrom(AssetSource::Folder(TOVRELUNE_BUILD_ASSETS));
    const GameAssets packed = LoadFrom(AssetSource::Archive(TOVRELUNE_PACKED_ASSETS));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << log.Dump();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u) << log.Dump();
    const std::string fingerprint = Fingerprint(loose);
    EXPECT_EQ(Fingerprint(packed), fingerprint);
    // Nothing fell back: the shipped sounds, models and certificates are all there.
    EXPECT_EQ(fingerprint.find("=none"), std::string::npos) << fingerprint;
    EXPECT_EQ(fingerprint.find("model none"), std::string::npos) << fingerprint;
    EXPECT_GT(packed.content.shopItems.size(), 5u);
    EXPECT_EQ(packed.trustedCertificates, loose.trustedCertificates);
    EXPECT_FALSE(packed.trustedCertificates.empty());
    // The font the interface measures and draws with, byte for byte.
    const auto looseFont =
        Engine::FontFileCache::ReadAsset(AssetSource::Folder(TOVRELUNE_BUILD_ASSETS), Engine::Font::DefaultFontFile);
    const auto packedFont =
        Engine::FontFileCache::ReadAsset(AssetSource::Archive(TOVRELUNE_PACKED_ASSETS), Engine::Font::DefaultFontFile);
    ASSERT_TRUE(looseFont && packedFont);
    EXPECT_EQ(*looseFont, *packedFont);
}

TEST(PackedAssets, AMissingOrDamagedPackedFileIsToldAsALooseOneAndTheBuiltInCopyTakesItsPlace) {
    Engine::Headless::TestEnvironment device;
    const std::filesystem::path root(device.Folder());
    const Tovrelune::Gameplay::GameContent builtIn = [] {
        Tovrelune::Gameplay::AssetReport report;
        return Tovrelune::Gameplay::ContentLoader::BuiltIn(report);
    }();
    const struct {
        const char* what;
        const char* file;
        const char* text;  // written in place of the file; nullptr: the file is left out
    } cases[] = {
        {"missing", "CreatureConfig.json", nullptr},
        {"malformed", "CreatureConfig.json", "{\"stats\": [{\"id\": 0,"},
        {"missing sound", "sounds/buttonTap.wav", nullptr},
        {"missing model", "models/room/bed.json", nullptr},
    };
    for (const auto& c : cases) {
        const std::filesystem::path folder = root / c.what / "assets";
        std::filesystem::create_directories(folder);
        std::filesystem::copy(TOVRELUNE_BUILD_ASSETS, folder, std::filesystem::copy_options::recursive);
        if (c.text) {
            std::ofstream(folder / c.file, std::ios::binary) << c.text;
        } else {
            std::filesystem::remove(folder / c.file);
        }
        TestSupport::ZipWriter zip;
        zip.AddFolder(folder);
        const std::filesystem::path archive = root / c.what / "assets.zip";
        zip.Write(archive);

        Engine::LogCapture looseLog(false);
        const GameAssets loose = LoadFrom(AssetSource::Folder(folder));
        const std::vector<std::string> looseLines = Lines(looseLog, folder.string());
        Engine::LogCapture packedLog(false);
        const GameAssets packed = LoadFrom(AssetSource::Archive(archive));
        const std::vector<std::string> packedLines = Lines(packedLog, archive.string());
        EXPECT_EQ(packedLines, looseLines) << c.what;
        EXPECT_TRUE(packedLog.Contains(Engine::LogLevel::Error, c.file)) << c.what << packedLog.Dump();
        EXPECT_EQ(Fingerprint(packed), Fingerprint(loose)) << c.what;
        if (std::string(c.file) == "CreatureConfig.json") {
            EXPECT_TRUE(packedLog.Contains("[Assets] CreatureConfig.json : contenu integre utilise a la place."))
                << c.what;
            EXPECT_EQ(packed.content.config->stats.size(), builtIn.config->stats.size()) << c.what;
        }
    }
    // A checksum that does not match: the same fallback, and the line says the archive is damaged.
    TestSupport::ZipWriter zip;
    zip.AddFolder(TOVRELUNE_BUILD_ASSETS, {}, {"CreatureConfig.json"});
    zip.Write(root / "damaged.zip");
    Engine::LogCapture log(false);
    const GameAssets damaged = LoadFrom(AssetSource::Archive(root / "damaged.zip"));
    EXPECT_TRUE(log.Contains(
        Engine::LogLevel::Error,
        "[Assets] CreatureConfig.json : lecture impossible : entree d'archive abimee (somme de controle)."))
        << log.Dump();
    EXPECT_TRUE(log.Contains("[Assets] CreatureConfig.json : contenu integre utilise a la place."));
    EXPECT_EQ(damaged.content.config->stats.size(), builtIn.config->stats.size());
    EXPECT_EQ(damaged.content.shopItems.size(),
              LoadFrom(AssetSource::Folder(TOVRELUNE_BUILD_ASSETS)).content.shopItems.size());
}
