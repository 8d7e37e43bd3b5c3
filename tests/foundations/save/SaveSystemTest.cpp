// The save file on disk: first and later saves, the backup fallback, refused files and failed writes.
#include "SaveFolderFixture.h"

#include "foundations/save/SaveJson.h"
#include "foundations/save/SignedSaveText.h"

#include "engine/platform/LogCapture.h"

#include <gmock/gmock.h>

#include <map>

using namespace Tovrelune::Foundations::Save;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Saves, damages and reloads real files in a folder, then checks the bytes on disk, the loaded
// coin count and the log lines. A save replaces the main file and moves the previous one to the
// backup; a load tries the main file first and falls back to the backup. Coin amounts act as
// labels: 20 coming back means the main file was read, 10 the backup. The save system carries
// state from a load to the next save, so the order of damage, load and save matters in these
// tests.
constexpr const char* SignatureWarning = "[Save] Signature invalide pour creature.sav. Fichier ignore.";
constexpr const char* RestoredWarning =
    "[Save] Fichier principal illisible, restauration depuis la sauvegarde de secours.";

SaveData WithCoins(std::int32_t coins) {
    SaveData data;
    // A signed save without a creature is refused on load, so data meant to be read back needs
    // one.
    data.creature.emplace();
    data.softCurrency = coins;
    data.unlockedForms = {"braise", "givre"};
    return data;
}

// What each line of a capture says, with its level first: "W [Save] ...".
std::vector<std::string> Said(const Engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
        // Any level other than Info and Warning is shown as 'E'.
        const char level = line.level == Engine::LogLevel::Info      ? 'I'
                           : line.level == Engine::LogLevel::Warning ? 'W'
                                                                     : 'E';
        lines.push_back(std::string(1, level) + " " + line.text);
    }
    return lines;
}

// Signs any JSON with the default salt, even JSON the loader cannot accept. The signature check
// then passes, and the refusal has to come from a later stage.
std::string Signed(const std::string& json) { return SignedSaveText::Compose(json, SaveSettings{}.signatureSalt); }

class SaveSystemTest : public SaveFolderFixture {
protected:
    // Two saves: the main file holds `main` coins, the backup `backup` coins.
    void SaveTwice(std::int32_t backup, std::int32_t main) {
        // The backup amount is saved first, because the second save pushes it out of the main
        // file. Save writes the version back into its argument, hence the named objects.
        SaveData first = WithCoins(backup);
        saves.Save(first);
        SaveData second = WithCoins(main);
        saves.Save(second);
    }
    Engine::LogCapture _log{false};
};

}  // namespace

TEST_F(SaveSystemTest, FirstSaveMakesTheMainFileAndTheSecondTheBackup) {
    SaveData data = WithCoins(10);
    // A wrong version on purpose: Save must stamp the current one into the caller's object as well
    // as into the file.
    data.version = 7;
    saves.Save(data);
    EXPECT_EQ(data.version, 1);
    EXPECT_TRUE(std::filesystem::exists(MainFile()));
    EXPECT_FALSE(std::filesystem::exists(BackupFile()));
    EXPECT_FALSE(std::filesystem::exists(TemporaryFile()));

    // Written after Save, when data already holds version 1. Built earlier, the JSON would carry 7
    // and its signature would not match the file.
    const std::string json = SaveJson::Write(data);
    const std::string first = Content(MainFile());
    EXPECT_EQ(first, "\xEF\xBB\xBF" + SignedSaveText::Signature(json, SaveSettings{}.signatureSalt) + "\n" + json);
    EXPECT_NE(first.back(), '\n');

    SaveData second = WithCoins(20);
    saves.Save(second);
    // The backup is the earlier main file byte for byte, signature included, not a fresh
    // serialization.
    EXPECT_EQ(Content(BackupFile()), first);
    EXPECT_FALSE(std::filesystem::exists(TemporaryFile()));

    SaveData loaded;
    ASSERT_TRUE(saves.TryLoad(loaded));
    EXPECT_EQ(loaded.softCurrency, 20);
    EXPECT_THAT(Said(_log), IsEmpty());
}

TEST_F(SaveSystemTest, AHandEditedDigitFallsBackToTheBackup) {
    SaveTwice(10, 20);
    std::string edited = Content(MainFile());
    // The searched text is 17 characters long and so is its replacement, so only one digit
    // changes, 20 to 90. The signature line stays as it was and no longer matches the JSON.
    edited.replace(edited.find("\"softCurrency\":20"), 17, "\"softCurrency\":90");
    Overwrite(MainFile(), edited);

    SaveData loaded;
    ASSERT_TRUE(saves.TryLoad(loaded));
    EXPECT_EQ(loaded.softCurrency, 10);
    // ElementsAre checks the order too: the refusal of the main file comes before the news of the
    // restoration.
    EXPECT_THAT(Said(_log), ElementsAre(std::string("W ") + SignatureWarning, std::string("W ") + RestoredWarning));
    // Loading rewrites nothing: the next save does.
    EXPECT_EQ(Content(MainFile()), edited);
}

TEST_F(SaveSystemTest, EveryUnusableMainFileIsRefusedWithItsMessageAndKeptAsItWas) {
    const std::string good = SaveJson::Write(WithCoins(20));
    const std::string signature = SignedSaveText::Signature(good, SaveSettings{}.signatureSalt);
    const std::string bom = "\xEF\xBB\xBF";
    // The string alone fills MaxFileBytes, so the quotes, key and signature around it push the
    // file over the limit. The signature is valid, which leaves size as the reason for refusal.
    const std::string enormous = Signed("{\"unlockedForms\":[\"" + std::string(SaveSystem::MaxFileBytes, 'x') + "\"]}");
    const struct {
        const char* what;
        std::string file;
        // Empty where the file has no signature line, since such a file is refused without a
        // message of its own. It is also empty for the two cases whose wording is checked by
        // prefix below.
        std::vector<std::string> said;  // before the restoration warning
    } cases[] = {
        {"carriage return before the line feed",
         bom + signature + "\r\n" + good,
         {std::string("W ") + SignatureWarning}},
        {"no line feed", bom + signature + good, {}},
        {"empty file", "", {}},
        {"line feed first", "\n" + good, {}},
        {"signature one character short",
         bom + signature.substr(1) + "\n" + good,
         {std::string("W ") + SignatureWarning}},
        {"truncated while written", Signed(good).substr(0, 60), {std::string("W ") + SignatureWarning}},
        {"signed strings where numbers belong",
         Signed(R"({"softCurrency":"20"})"),
         {"E [Save] Lecture impossible : softCurrency : entier attendu, trouve string"}},
        {"signed array for an object",
         Signed(R"([{"softCurrency":20}])"),
         {"E [Save] Lecture impossible : (racine) : objet attendu, trouve array"}},
        {"signed nested null",
         Signed(R"({"inventoryIds":[null]})"),
         {"E [Save] Lecture impossible : inventoryIds[0] : texte attendu, trouve null"}},
        {"signed truncated UTF-8", Signed("{\"rewardedDay\":\"2026-01-0\xC3\"}"), {}},
        {"signed save without its creature",
         Signed(R"({"softCurrency":20})"),
         {"E [Save] Lecture impossible : creature.sav ne contient aucune creature"}},
        {"enormous file", enormous, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back 10 in the backup and 20 in the main file, whatever the previous case left.
        // After a restore the first save keeps the old backup, and the second then rotates
        // normally.
        SaveTwice(10, 20);
        Overwrite(MainFile(), c.file);
        // The saves just made can report that the previous case's file was set aside. Those lines
        // do not belong to this case.
        _log.Clear();

        SaveData loaded;
        ASSERT_TRUE(saves.TryLoad(loaded));
        EXPECT_EQ(loaded.softCurrency, 10);
        const std::vector<std::string> said = Said(_log);
        // Stops here on an empty capture, because back() and end() - 1 below need at least one
        // line.
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.back(), std::string("W ") + RestoredWarning);
        if (std::string(c.what) == "signed truncated UTF-8" || std::string(c.what) == "enormous file") {
            // The parser's or the size check's own words follow the fixed prefix.
            ASSERT_EQ(said.size(), 2u);
            // rfind with position 0 can match only at the very start, so this is a "starts with"
            // test.
            EXPECT_EQ(said[0].rfind("E [Save] Lecture impossible : ", 0), 0u) << said[0];
        } else {
            EXPECT_EQ(std::vector<std::string>(said.begin(), said.end() - 1), c.said);
        }
        EXPECT_EQ(Content(MainFile()), c.file);  // nothing lost, nothing rewritten
    }
}

// Follows the coins through two damages: 10 and 20 are saved, 20 is damaged, and 10 is restored.
// Saving 30 must then replace the main file without rotating the damaged one over the backup,
// which still holds 10.
TEST_F(SaveSystemTest, AfterARestoreTheGoodCopyStaysTheBackupThroughASecondDamage) {
    SaveTwice(10, 20);
    Overwrite(MainFile(), "damaged");
    SaveData loaded;
    ASSERT_TRUE(saves.TryLoad(loaded));
    ASSERT_EQ(loaded.softCurrency, 10);

    SaveData next = WithCoins(30);
    saves.Save(next);
    EXPECT_EQ(Content(MainFile()).find("damaged"), std::string::npos);
    // The main file is damaged again before any other save: the restored copy is still there.
    Overwrite(MainFile(), "damaged again");
    ASSERT_TRUE(saves.TryLoad(loaded));
    // 10 and not 30, because 30 had been written only to the main file that was just damaged.
    EXPECT_EQ(loaded.softCurrency, 10);

    // Once a save stands on a sound main file, the backup follows one save behind again.
    SaveData later = WithCoins(40);
    // This save again follows a restore, so the backup stays at 10. Only the next one, made over a
    // sound main file, moves 40 into it.
    saves.Save(later);
    SaveData last = WithCoins(50);
    saves.Save(last);
    ASSERT_TRUE(saves.TryLoad(loaded));
    EXPECT_EQ(loaded.softCurrency, 50);
    // Removing the main file is how the test sees what the backup holds.
    std::filesystem::remove(MainFile());
    ASSERT_TRUE(saves.TryLoad(loaded));
    EXPECT_EQ(loaded.softCurrency, 40);
}

TEST_F(SaveSystemTest, NoMainFileButABackupRestoresTheBackup) {
    SaveTwice(10, 20);
    std::filesystem::remove(MainFile());
    SaveData loaded;
    ASSERT_TRUE(saves.TryLoad(loaded));
    EXPECT_EQ(loaded.softCurrency, 10);
    // A missing main file is not a refused one: only the restoration is reported, with no
    // signature warning before it.
    EXPECT_THAT(Said(_log), ElementsAre(std::string("W ") + RestoredWarning));
}

TEST_F(SaveSystemTest, NeitherFileUsableLoadsNothing) {
    // Filled beforehand to show that a failed load resets the output rather than leaving the
    // caller's old values in it.
    SaveData loaded = WithCoins(5);
    EXPECT_FALSE(saves.TryLoad(loaded));  // a fresh installation: silent
    EXPECT_EQ(loaded.softCurrency, 0);
    EXPECT_THAT(Said(_log), IsEmpty());

    SaveTwice(10, 20);
    Overwrite(MainFile(), "damaged");
    Overwrite(BackupFile(), "");
    EXPECT_FALSE(saves.TryLoad(loaded));
    // Neither content has a line feed, so both lack a signature line and are refused without a
    // message. Nothing was restored either, so that warning is absent too.
    EXPECT_THAT(Said(_log), IsEmpty());
}

TEST_F(SaveSystemTest, AFileSignedUnderAnotherSaltIsRefused) {
    SaveData data = WithCoins(10);
    saves.Save(data);
    saves.SetSettings(SaveSettings{"une autre valeur de trente-trois!"});
    SaveData loaded;
    EXPECT_FALSE(saves.TryLoad(loaded));
    // The same file loads once the first salt is back, so the refusal left it intact. The capture
    // covers both loads, yet holds the single warning from the first.
    saves.SetSettings(SaveSettings{});
    EXPECT_TRUE(saves.TryLoad(loaded));
    EXPECT_THAT(Said(_log), ElementsAre(std::string("W ") + SignatureWarning));
}

TEST_F(SaveSystemTest, AFailedWriteLogsAndLeavesBothFilesAsTheyWere) {
    SaveTwice(10, 20);
    const std::string main = Content(MainFile());
    const std::string backup = Content(BackupFile());

    // The temporary file cannot be written (a folder stands in its way).
    std::filesystem::create_directory(TemporaryFile());
    SaveData third = WithCoins(30);
    saves.Save(third);
    // Cleared so that the next failure can only come from the size, and so that the last check of
    // this test looks for a leftover temporary file rather than this folder.
    std::filesystem::remove(TemporaryFile());
    // A save too large to be read back is never written.
    SaveData huge = WithCoins(40);
    // "forme-x" takes 9 bytes with its quotes. MaxFileBytes / 8 of them come to about 9/8 of the
    // limit before any separator is counted.
    huge.unlockedForms.assign(SaveSystem::MaxFileBytes / 8, "forme-x");
    saves.Save(huge);

    const std::vector<std::string> said = Said(_log);
    ASSERT_EQ(said.size(), 2u) << _log.Dump();
    EXPECT_EQ(said[0], "E [Save] Ecriture impossible : " + TemporaryFile().string() + ": Is a directory");
    EXPECT_EQ(said[1].rfind("E [Save] Ecriture impossible : sauvegarde trop volumineuse (", 0), 0u) << said[1];
    EXPECT_EQ(Content(MainFile()), main);
    EXPECT_EQ(Content(BackupFile()), backup);
    EXPECT_FALSE(std::filesystem::exists(TemporaryFile()));
}

TEST_F(SaveSystemTest, AWriteIntoAMissingFolderIsAnErrorNotACrash) {
    saves.SetFolder(_folder / "not-there");
    SaveData data = WithCoins(1);
    saves.Save(data);
    EXPECT_TRUE(_log.Contains(Engine::LogLevel::Error, "[Save] Ecriture impossible : "));
    // Save reports the failure and does not create the folder itself.
    EXPECT_FALSE(std::filesystem::exists(_folder / "not-there"));
}

TEST_F(SaveSystemTest, DeleteAllRemovesMainAndBackup) {
    SaveTwice(10, 20);
    saves.DeleteAll();
    EXPECT_FALSE(std::filesystem::exists(MainFile()));
    EXPECT_FALSE(std::filesystem::exists(BackupFile()));
    saves.DeleteAll();  // nothing left: nothing to say
    EXPECT_THAT(Said(_log), IsEmpty());

    // Puts a folder with something in it at the main file's path, which an ordinary file removal
    // cannot delete, to force the error branch.
    std::filesystem::create_directories(MainFile() / "inside");
    saves.DeleteAll();
    ASSERT_EQ(Said(_log).size(), 1u);
    EXPECT_EQ(Said(_log)[0].rfind("E [Save] Suppression impossible : ", 0), 0u) << Said(_log)[0];
}

namespace {

// The files a save set aside in the folder, by name, with their contents.
std::map<std::string, std::string> SetAside(const std::filesystem::path& folder) {
    // A map sorts by name, so comparisons do not depend on the order of directory_iterator, which
    // is unspecified.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".illisible-") == std::string::npos) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

}  // namespace

TEST_F(SaveSystemTest, UnreadableFilesAreSetAsideUnderTheirOwnNamesInsteadOfBeingSavedOver) {
    // Both damaged: a new game follows, and its saves must not rotate the damage out of existence.
    SaveTwice(10, 20);
    Overwrite(MainFile(), "damaged main");
    Overwrite(BackupFile(), "damaged backup");
    SaveData loaded;
    ASSERT_FALSE(saves.TryLoad(loaded));
    EXPECT_EQ(Content(MainFile()), "damaged main") << "loading rewrites nothing";
    _log.Clear();
    SaveData third = WithCoins(30);
    // With both files refused, this save sets both aside and leaves no backup. The next one
    // rotates as usual, giving 40 in the main file and 30 in the backup.
    saves.Save(third);
    SaveData fourth = WithCoins(40);
    saves.Save(fourth);
    // One sequence of numbers serves both names: the main file takes 1, the backup 2.
    EXPECT_EQ(SetAside(_folder),
              (std::map<std::string, std::string>{{"creature.sav.illisible-1", "damaged main"},
                                                  {"creature.sav.bak.illisible-2", "damaged backup"}}));
    EXPECT_THAT(Said(_log), ElementsAre("W [Save] Fichier illisible mis de cote : creature.sav.illisible-1",
                                        "W [Save] Fichier illisible mis de cote : creature.sav.bak.illisible-2"));
    ASSERT_TRUE(saves.TryLoad(loaded));
    EXPECT_EQ(loaded.softCurrency, 40);
    std::filesystem::remove(MainFile());
    ASSERT_TRUE(saves.TryLoad(loaded));
    EXPECT_EQ(loaded.softCurrency, 30);

    // A damaged main restored from its backup is kept too; the good copy stays the backup.
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    SaveTwice(10, 20);
    Overwrite(MainFile(), "damaged once");
    ASSERT_TRUE(saves.TryLoad(loaded));
    saves.Save(third);
    saves.Save(fourth);
    // The numbering is back at 1 in the emptied folder, although the same save system is still in
    // use. Only one file is set aside, since the backup was good.
    EXPECT_EQ(SetAside(_folder), (std::map<std::string, std::string>{{"creature.sav.illisible-1", "damaged once"}}));

    // A file refused for a reason of the moment (it could not be opened) is no damage: left in place.
    SaveTwice(10, 20);
    std::filesystem::remove(MainFile());
    // A folder under the main file's name cannot be read as a file, so the load falls back without
    // having seen any damaged content.
    std::filesystem::create_directory(MainFile());
    ASSERT_TRUE(saves.TryLoad(loaded));
    std::filesystem::remove(MainFile());
    saves.Save(third);
    // The one file counted here is "damaged once" from the step before; nothing was added.
    EXPECT_EQ(SetAside(_folder).size(), 1u);
}

TEST_F(SaveSystemTest, OnlyTheLatestFewUnreadableFilesAreKept) {
    SaveTwice(10, 20);
    // Two rounds more than the limit, so exactly two files have to go. The backup holds 10
    // throughout, because every save here follows a restore, and that is what lets each load
    // succeed.
    for (int damage = 1; damage <= SaveSystem::SetAsideKept + 2; ++damage) {
        Overwrite(MainFile(), "damage " + std::to_string(damage));
        SaveData loaded;
        ASSERT_TRUE(saves.TryLoad(loaded));
        SaveData next = WithCoins(20 + damage);
        saves.Save(next);
    }
    std::map<std::string, std::string> expected;
    // Numbers 1 and 2 are the oldest and are dropped. The others keep their names, and new files
    // go on counting upward instead of reusing a freed number.
    for (int damage = 3; damage <= SaveSystem::SetAsideKept + 2; ++damage) {
        expected["creature.sav.illisible-" + std::to_string(damage)] = "damage " + std::to_string(damage);
    }
    EXPECT_EQ(SetAside(_folder), expected);
}
