// Durable writing and replacement on a real folder.
#include "foundations/save/DurableFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace Tovrelune::Foundations::Save;
namespace fs = std::filesystem;

namespace {

// Exercises writing, size-limited reading and replacement with a backup against real files. Tests
// follow the order a save needs: write the new content under a temporary name, then let the
// replacement move it to the main name while the previous main file becomes the backup. The
// fixture gives them a private folder, and looks at results through plain streams so that the
// class under test does not vouch for itself.
class DurableFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run in parallel out of each other's
        // folders.
        _folder = fs::temp_directory_path() / ("tovrelune-durable-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder with this name, and its files would upset
        // the existence and count checks.
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    void TearDown() override { fs::remove_all(_folder); }

    fs::path Path(const char* name) const { return _folder / name; }
    // A file that cannot be opened yields an empty string, so a missing file shows up as a content
    // mismatch.
    static std::string Content(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }

    fs::path _folder;
};

}  // namespace

TEST_F(DurableFileTest, ReplacementKeepsThePreviousFileAsBackup) {
    DurableFile::Write(Path("tmp"), "first");
    DurableFile::ReplaceKeepingBackup(Path("tmp"), Path("main"), Path("bak"));
    EXPECT_EQ(Content(Path("main")), "first");
    EXPECT_FALSE(fs::exists(Path("bak")));  // nothing to keep on the first save
    EXPECT_FALSE(fs::exists(Path("tmp")));

    DurableFile::Write(Path("tmp"), "second");
    DurableFile::ReplaceKeepingBackup(Path("tmp"), Path("main"), Path("bak"));
    // Three generations are needed to see the backup move on: after this replacement main holds
    // the third and the backup the second, while the first is gone.
    DurableFile::Write(Path("tmp"), "third");
    DurableFile::ReplaceKeepingBackup(Path("tmp"), Path("main"), Path("bak"));
    EXPECT_EQ(Content(Path("main")), "third");
    EXPECT_EQ(Content(Path("bak")), "second");  // the older backup was overwritten
    EXPECT_FALSE(fs::exists(Path("tmp")));
    // Backup and main are separate files: rewriting one leaves the other alone.
    DurableFile::Write(Path("main"), "rewritten");
    EXPECT_EQ(Content(Path("bak")), "second");
}

TEST_F(DurableFileTest, WriteTruncatesAnEarlierFile) {
    DurableFile::Write(Path("tmp"), "a much longer earlier content");
    DurableFile::Write(Path("tmp"), "short");
    EXPECT_EQ(Content(Path("tmp")), "short");
}

TEST_F(DurableFileTest, ReadAllTellsMissingFromTooLarge) {
    EXPECT_EQ(DurableFile::ReadAll(Path("absent"), 100), std::nullopt);
    DurableFile::Write(Path("f"), std::string(101, 'x'));
    // The limit is inclusive: 101 bytes pass under a limit of 101 and are refused under 100.
    EXPECT_EQ(DurableFile::ReadAll(Path("f"), 101), std::string(101, 'x'));
    try {
        DurableFile::ReadAll(Path("f"), 100);
        FAIL() << "a file over the limit was read";
    } catch (const std::runtime_error& error) {
        // std::system_error is also a runtime_error, so the message has to prove that the size was
        // the reason.
        EXPECT_NE(std::string(error.what()).find("trop volumineux"), std::string::npos) << error.what();
    }
    EXPECT_THROW(DurableFile::ReadAll(_folder, 100), std::system_error);  // a folder is no file
}

TEST_F(DurableFileTest, FailuresNameTheFile) {
    try {
        DurableFile::Write(_folder / "missing-folder" / "tmp", "x");
        FAIL() << "wrote into a missing folder";
    } catch (const std::system_error& error) {
        EXPECT_NE(std::string(error.what()).find("missing-folder"), std::string::npos) << error.what();
        // The code must survive beside the file name in the message, so that callers can tell
        // causes apart.
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    }
}

TEST_F(DurableFileTest, AReplacementThatFailsLeavesTargetAndBackupAsTheyWere) {
    // The replacement cannot take the main file's name: it is missing (as after a full disk ate it).
    DurableFile::Write(Path("main"), "main");
    DurableFile::Write(Path("bak"), "backup");
    // No temporary file was written, so the step that gives it the main name has nothing to move.
    EXPECT_THROW(DurableFile::ReplaceKeepingBackup(Path("tmp"), Path("main"), Path("bak")), std::system_error);
    EXPECT_EQ(Content(Path("main")), "main");
    EXPECT_EQ(Content(Path("bak")), "backup");
    // The backup is no second name of the main file, and no spare name is left behind.
    EXPECT_EQ(fs::hard_link_count(Path("main")), 1u);
    // Two entries, main and backup: a leftover link or temporary name would make it three.
    EXPECT_EQ(std::distance(fs::directory_iterator(_folder), fs::directory_iterator{}), 2);
}

TEST_F(DurableFileTest, ABackupThatCannotBeRenewedIsToldAndTheReplacementStands) {
    DurableFile::Write(Path("main"), "main");
    // A folder that is not empty cannot be replaced by renaming a file over it, which makes the
    // backup step fail while the main file can still be replaced.
    fs::create_directories(Path("bak") / "in-the-way");
    DurableFile::Write(Path("tmp"), "new");
    // A lost backup is reported in the returned text and does not throw, because the new save is
    // already in place.
    const std::string problem = DurableFile::ReplaceKeepingBackup(Path("tmp"), Path("main"), Path("bak"));
    EXPECT_NE(problem.find("bak"), std::string::npos) << problem;
    EXPECT_EQ(Content(Path("main")), "new");
    EXPECT_TRUE(fs::exists(Path("bak") / "in-the-way"));
    EXPECT_FALSE(fs::exists(Path("bak.tmp")));
    EXPECT_FALSE(fs::exists(Path("tmp")));
}
