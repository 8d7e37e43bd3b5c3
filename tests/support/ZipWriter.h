// A small zip writer for tests: stored (uncompressed) entries, laid out as an APK lays out its
// assets when made from a folder, with ways to leave a file out or damage one on purpose.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace TestSupport {

class ZipWriter {
public:
    // A stored entry; `wrongChecksum` records a checksum its bytes do not have (a damaged file).
    void Add(const std::string& name, const std::string& bytes, bool wrongChecksum = false) {
        Entry entry{name, bytes, Crc(bytes) ^ (wrongChecksum ? 0x5A5A5A5Au : 0u), Offset()};
        Put32(0x04034b50);
        Put16(20), Put16(0), Put16(0), Put16(0), Put16(0);
        Put32(entry.crc), Put32(Size(bytes)), Put32(Size(bytes));
        Put16(static_cast<std::uint16_t>(name.size())), Put16(0);
        _bytes += name;
        _bytes += bytes;
        _entries.push_back(std::move(entry));
    }

    // Every file under `folder` as "assets/<relative path>", but those in `leaveOut`; those in
    // `damage` with a wrong checksum.
    void AddFolder(const std::filesystem::path& folder, const std::set<std::string>& leaveOut = {},
                   const std::set<std::string>& damage = {}) {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file())
                files.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
        }
        std::sort(files.begin(), files.end());
        for (const std::string& file : files) {
            if (leaveOut.contains(file)) continue;
            std::ifstream stream(folder / file, std::ios::binary);
            Add("assets/" + file,
                std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>()),
                damage.contains(file));
        }
    }

    // The archive's bytes: the entries, their central directory and its end record.
    std::string Bytes() const {
        ZipWriter copy = *this;
        const std::uint32_t directory = copy.Offset();
        for (const Entry& entry : _entries) {
            copy.Put32(0x02014b50);
            copy.Put16(20), copy.Put16(20), copy.Put16(0), copy.Put16(0), copy.Put16(0), copy.Put16(0);
            copy.Put32(entry.crc), copy.Put32(Size(entry.bytes)), copy.Put32(Size(entry.bytes));
            copy.Put16(static_cast<std::uint16_t>(entry.name.size())), copy.Put16(0), copy.Put16(0);
            copy.Put16(0), copy.Put16(0), copy.Put32(0), copy.Put32(entry.offset);
            copy._bytes += entry.name;
        }
        const std::uint32_t directorySize = copy.Offset() - directory;
        copy.Put32(0x06054b50);
        copy.Put16(0), copy.Put16(0);
        copy.Put16(static_cast<std::uint16_t>(_entries.size())),
            copy.Put16(static_cast<std::uint16_t>(_entries.size()));
        copy.Put32(directorySize), copy.Put32(directory), copy.Put16(0);
        return copy._bytes;
    }
    void Write(const std::filesystem::path& path) const { std::ofstream(path, std::ios::binary) << Bytes(); }

private:
    struct Entry {
        std::string name;
        std::string bytes;
        std::uint32_t crc;
        std::uint32_t offset;
    };

    static std::uint32_t Crc(const std::string& bytes) {
        static const std::array<std::uint32_t, 256> table = [] {
            std::array<std::uint32_t, 256> t{};
            for (std::uint32_t i = 0; i < 256; ++i) {
                std::uint32_t c = i;
                for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
                t[i] = c;
            }
            return t;
        }();
        std::uint32_t crc = 0xFFFFFFFFu;
        for (const char byte : bytes) crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (crc >> 8);
        return crc ^ 0xFFFFFFFFu;
    }
    static std::uint32_t Size(const std::string& bytes) { return static_cast<std::uint32_t>(bytes.size()); }
    std::uint32_t Offset() const { return static_cast<std::uint32_t>(_bytes.size()); }
    void Put16(std::uint16_t value) {
        _bytes += static_cast<char>(value & 0xFF);
        _bytes += static_cast<char>(value >> 8);
    }
    void Put32(std::uint32_t value) {
        Put16(static_cast<std::uint16_t>(value & 0xFFFF));
        Put16(static_cast<std::uint16_t>(value >> 16));
    }

    std::string _bytes;
    std::vector<Entry> _entries;
};

}  // namespace TestSupport
