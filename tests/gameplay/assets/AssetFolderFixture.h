// A copy of the shipped assets in a temporary folder, for tests that damage one file and load the rest.
#pragma once

#include "engine/backend/headless/TestEnvironment.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace TestSupport {

// Gives each test a private, writable copy of the shipped assets. The constructor copies the tree
// under the test environment's folder; tests then edit, replace or delete files there and pass
// Folder() to the loader, so the source assets stay untouched. Edits go through JSON or raw text,
// the latter allowing malformed files.
class AssetFolderCopy {
public:
    AssetFolderCopy() : _folder(std::filesystem::path(_device.Folder()) / "assets") {
        std::filesystem::create_directories(_folder);
        std::filesystem::copy(TOVRELUNE_SOURCE_ASSETS, _folder, std::filesystem::copy_options::recursive);
    }

    const std::filesystem::path& Folder() const { return _folder; }

    nlohmann::json ReadJson(const std::string& file) const {
        std::ifstream stream(_folder / file);
        return nlohmann::json::parse(stream);
    }
    void WriteJson(const std::string& file, const nlohmann::json& json) const { WriteText(file, json.dump(2)); }
    void WriteText(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories((_folder / file).parent_path());
        std::ofstream(_folder / file, std::ios::binary) << text;
    }
    // Replaces the value at a JSON pointer ("/stats/0/decayPerHour") of one file.
    void Set(const std::string& file, const std::string& pointer, const nlohmann::json& value) const {
        nlohmann::json json = ReadJson(file);
        // Indexing by pointer creates a missing key, so Set can add unknown fields as well as
        // overwrite existing ones.
        json[nlohmann::json::json_pointer(pointer)] = value;
        WriteJson(file, json);
    }
    void Remove(const std::string& file) const { std::filesystem::remove_all(_folder / file); }

private:
    // Must stay declared before _folder, whose initializer calls _device.Folder(); members are
    // built in declaration order.
    Engine::Headless::TestEnvironment _device;
    std::filesystem::path _folder;
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

}  // namespace TestSupport
