// A fresh temporary folder for each test, the save files it holds written and read through `saves`;
// removed afterwards.
#pragma once

#include "foundations/save/SaveSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// Gives save tests a private folder and a save system already pointed at it. Setup clears and
// creates the folder before handing it over, and teardown deletes it. The raw readers and writers
// go around the save system, so a test can inspect or plant exact bytes on disk.
class SaveFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite name, test name and process id together keep tests of different suites, run side
        // by side, from sharing files.
        _folder = std::filesystem::temp_directory_path() /
                  ("tovrelune-save-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        saves.SetFolder(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    Tovrelune::Foundations::Save::SaveSystem saves;

    // These three names must match the ones the save system uses, or tests would look at files it
    // does not touch.
    std::filesystem::path MainFile() const { return _folder / "creature.sav"; }
    std::filesystem::path BackupFile() const { return _folder / "creature.sav.bak"; }
    std::filesystem::path TemporaryFile() const { return _folder / "creature.sav.tmp"; }

    static std::string Content(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }
    // Truncation matters: shorter bytes must not leave the tail of the old file behind.
    static void Overwrite(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::filesystem::path _folder;
};
