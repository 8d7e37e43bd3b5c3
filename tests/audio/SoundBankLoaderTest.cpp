// The sound bank file: the shipped one fills every slot; a bad field falls back to the built-in
// copy with an error naming it; an unreadable clip silences only its own slot.
#include "audio/SoundBankLoader.h"

#include "gameplay/assets/AssetFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using Tovrelune::Audio::SoundBank;
using Tovrelune::Audio::SoundBankLoader;
using Tovrelune::Gameplay::AssetReport;

// Each test gives SoundBankLoader::Load a folder and an AssetReport, then judges the returned bank
// and the reported problems together. Load still returns a usable bank when it reports errors, so
// the tests of faulty input check slots as well as issues. Fixture tests call Write before Load,
// except the one where the file is absent; Dump puts a report's issues one per line into failure
// messages.
std::string Dump(const AssetReport& report) {
    std::string text;
    for (const auto& issue : report.Issues()) text += issue.Text() + "\n";
    return text;
}

// A scratch assets folder with the build's synthesised sounds and a sound bank of the test's own.
class SoundBankFolder : public ::testing::Test {
protected:
    SoundBankFolder() {
        // The process id and the test's name keep parallel runs out of each other's folder; gtest
        // already knows the current test when it constructs the fixture.
        folder =
            std::filesystem::temp_directory_path() / ("tovrelune-soundbank-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that never reached its destructor may have left under the same name; a
        // folder that does not exist is no error.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "sounds");
        // Just these three sounds are present, so any other clip a bank names cannot be read from
        // this folder.
        for (const char* file : {"buttonTap.wav", "creatureEat.wav", "ambientMusic.ogg"}) {
            std::filesystem::copy_file(Tovrelune::Gameplay::AssetFolder::Path() / "sounds" / file,
                                       folder / "sounds" / file);
        }
    }
    ~SoundBankFolder() override { std::filesystem::remove_all(folder); }

    // Opening truncates the file, so a second call replaces the first bank, and the temporary
    // stream is closed before Load can read it.
    void Write(const std::string& json) const { std::ofstream(folder / SoundBankLoader::FileName) << json; }

    std::filesystem::path folder;
    AssetReport report;
};

TEST(ShippedSoundBank, LoadsWithoutAProblemAndEverySlotSounds) {
    AssetReport report;
    const auto bank = SoundBankLoader::Load(Tovrelune::Gameplay::AssetFolder::Path(), report);
    ASSERT_NE(bank, nullptr);
    EXPECT_TRUE(report.Empty()) << Dump(report);
    ASSERT_NE(bank->ambientMusic, nullptr);
    EXPECT_GT(bank->ambientMusic->DurationSeconds(), 20.0);
    EXPECT_TRUE(bank->ambientMusic->Streamed()) << "minutes of music stay compressed until they play";
    // The limit is 2 * 1,048,576 = 2,097,152 bytes, measured on the compressed data.
    EXPECT_LT(bank->ambientMusic->Encoded().size(), 2u << 20);
    EXPECT_FLOAT_EQ(bank->ambientVolume, 0.35f);
    // The slots are listed by hand: one added to SoundBank is checked here only once it is added
    // to this list.
    for (const SoundBank::Entry* entry :
         {&bank->buttonTap, &bank->panelOpen, &bank->panelClose, &bank->refusal, &bank->creatureTap,
          &bank->creatureCaress, &bank->creatureEat, &bank->creatureSleep, &bank->creatureWake, &bank->eggTickle,
          &bank->eggHatch, &bank->evolution, &bank->discovery, &bank->farewell, &bank->decorTap, &bank->coinGain,
          &bank->purchase}) {
        ASSERT_FALSE(entry->IsEmpty());
        EXPECT_GT(entry->volume, 0.0f);
        EXPECT_LE(entry->pitchJitter, 0.5f);
    }
    EXPECT_NE(bank->buttonTap.clip, bank->purchase.clip);
}

TEST_F(SoundBankFolder, SlotsNamingOneFileShareOneClipAndUnnamedSlotsKeepTheirDefaults) {
    Write(R"({"buttonTap": {"clip": "sounds/buttonTap.wav", "volume": 0.5},
              "decorTap": {"clip": "sounds/buttonTap.wav", "pitchJitter": 0}})");
    const auto bank = SoundBankLoader::Load(folder, report);
    EXPECT_TRUE(report.Empty()) << Dump(report);
    ASSERT_FALSE(bank->buttonTap.IsEmpty());
    // Compares the pointers, so two separately loaded copies of the same sound would fail.
    EXPECT_EQ(bank->buttonTap.clip, bank->decorTap.clip);
    EXPECT_FLOAT_EQ(bank->buttonTap.volume, 0.5f);
    // The JSON gives buttonTap no jitter, so 0.06 is the default, while the explicit 0 of decorTap
    // must win over its default.
    EXPECT_FLOAT_EQ(bank->buttonTap.pitchJitter, 0.06f);
    EXPECT_FLOAT_EQ(bank->decorTap.pitchJitter, 0.0f);
    // creatureEat.wav is in the folder, yet the slot stays empty: a sound is used only when the
    // bank names it.
    EXPECT_TRUE(bank->creatureEat.IsEmpty());
    EXPECT_EQ(bank->ambientMusic, nullptr);
    EXPECT_FLOAT_EQ(bank->ambientVolume, 0.35f);
}

TEST_F(SoundBankFolder, ABadFieldIsNamedAndTheBuiltInBankTakesThePlaceOfTheFile) {
    struct Case {
        const char* json;
        const char* field;
    };
    // The cases cover numbers out of range, a string where a slot's object belongs, and paths
    // leading out of the assets folder, one relative and one absolute. The expected field is the
    // dotted path to the fault, or the slot alone when the slot itself is malformed.
    for (const Case c : {
             Case{R"({"buttonTap": {"clip": "sounds/buttonTap.wav", "volume": 2}})", "buttonTap.volume"},
             Case{R"({"creatureEat": {"pitchJitter": 0.9}})", "creatureEat.pitchJitter"},
             Case{R"({"ambientVolume": -0.1})", "ambientVolume"},
             Case{R"({"coinGain": "sounds/coinGain.wav"})", "coinGain"},
             Case{R"({"buttonTap": {"clip": "../../etc/passwd"}})", "buttonTap.clip"},
             Case{R"({"ambientMusic": "/etc/passwd"})", "ambientMusic"},
         }) {
        // A new report for each case, so an issue left by an earlier one cannot satisfy the lookup
        // below.
        AssetReport caseReport;
        Write(c.json);
        const auto bank = SoundBankLoader::Load(folder, caseReport);
        EXPECT_NE(caseReport.ErrorAbout(c.field), nullptr) << c.json << "\n" << Dump(caseReport);
        // The built-in bank names every slot; this folder only holds three of its sounds.
        EXPECT_FALSE(bank->buttonTap.IsEmpty()) << c.json;
        // 0.6 is the built-in volume; finding it even when the fault lies in another slot shows
        // that the whole file was set aside.
        EXPECT_FLOAT_EQ(bank->buttonTap.volume, 0.6f) << c.json;
        EXPECT_NE(bank->ambientMusic, nullptr) << c.json;
    }
}

TEST_F(SoundBankFolder, AnUnreadableClipSilencesOnlyItsSlot) {
    // This file exists but cannot be decoded, while missing.wav is never created: the two ways a
    // clip can fail.
    std::ofstream(folder / "sounds" / "broken.wav") << "not a wave";
    Write(R"({"buttonTap": {"clip": "sounds/buttonTap.wav"},
              "creatureEat": {"clip": "sounds/broken.wav"},
              "discovery": {"clip": "sounds/missing.wav"}})");
    const auto bank = SoundBankLoader::Load(folder, report);
    // Exactly two: slots the JSON leaves out add no error.
    EXPECT_EQ(report.ErrorCount(), 2u) << Dump(report);
    const auto* broken = report.ErrorAbout("creatureEat.clip");
    ASSERT_NE(broken, nullptr) << Dump(report);
    EXPECT_EQ(broken->file, "SoundBank.json");
    EXPECT_NE(broken->value.find("sounds/broken.wav"), std::string::npos);
    EXPECT_NE(report.ErrorAbout("discovery.clip"), nullptr);
    EXPECT_TRUE(bank->creatureEat.IsEmpty());
    EXPECT_TRUE(bank->discovery.IsEmpty());
    EXPECT_FALSE(bank->buttonTap.IsEmpty());
}

TEST_F(SoundBankFolder, AMissingFileUsesTheBuiltInBank) {
    // No Write came first, so the folder holds sounds but no bank file.
    const auto bank = SoundBankLoader::Load(folder, report);
    EXPECT_TRUE(report.HasErrors());
    EXPECT_FALSE(bank->creatureEat.IsEmpty());
    // The built-in volume for this slot; its clip loads because the fixture copied
    // creatureEat.wav.
    EXPECT_FLOAT_EQ(bank->creatureEat.volume, 0.9f);
}

}  // namespace
