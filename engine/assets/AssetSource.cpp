// Reading shipped files over SDL_RWops: a folder's files, an APK's assets, and the entries of a zip
// archive (stored or deflated, read through the same RWops calls) for the packed form.
#include "engine/assets/AssetSource.h"

#include "engine/assets/PlatformAssetSource.h"

#include <SDL_rwops.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>

namespace Engine {

namespace {

// Reads shipped files from one of three kinds of place, the kind being fixed when a source is
// built. A factory fills a Detail, which every copy of the source then shares as const, and each
// read opens its own stream, so readers share no file position. ReadBytes sends an archive to
// ReadEntry, which relies on the table of contents loaded beforehand by ReadTableOfContents, and
// sends a folder or package to ReadFile. ReadText, and List for a package, are built on ReadBytes.
// The process-wide current source sits behind a mutex and is handed out by copy.
enum class Kind { Package, Folder, Archive };

// One entry of a zip archive's central directory.
struct ZipEntry {
    // 0 is stored and 8 is deflated; ReadEntry refuses other values.
    std::uint16_t method = 0;
    // CRC-32 of the unpacked bytes, compared once the entry has been read.
    std::uint32_t crc = 0;
    std::uint64_t packedSize = 0;
    std::uint64_t size = 0;
    // Where the entry's local header starts, not its data, which follows that header's name and
    // extra field.
    std::uint64_t headerOffset = 0;
};

// Entries outside this prefix are left out of the table, and the rest are keyed without it:
// "assets/items/pomme.json" is found as "items/pomme.json".
constexpr std::string_view ArchiveRoot = "assets/";

struct Closer {
    void operator()(SDL_RWops* stream) const noexcept { SDL_RWclose(stream); }
};
using Stream = std::unique_ptr<SDL_RWops, Closer>;

Stream Open(const std::string& path) { return Stream(SDL_RWFromFile(path.c_str(), "rb")); }

// A short read counts as failure. Zero bytes succeed without calling SDL, so an empty file does
// not look like an error.
bool ReadExactly(SDL_RWops* stream, void* target, std::size_t bytes) {
    return bytes == 0 || SDL_RWread(stream, target, 1, bytes) == bytes;
}

// Built byte by byte, low byte first, so the host's byte order and alignment do not matter: 0x34
// 0x12 gives 0x1234.
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::string SdlProblem() {
    const char* error = SDL_GetError();
    return error != nullptr && error[0] != '\0' ? std::string(error) : std::string("erreur de lecture");
}

// The files directly under `folder` among `names` (each relative to the root), sorted.
std::optional<std::vector<std::string>> Under(const std::vector<std::string>& names, std::string_view folder) {
    // The slash keeps "items" from matching "items2/a.json".
    const std::string prefix = std::string(folder) + "/";
    std::vector<std::string> files;
    bool folderSeen = false;
    for (const std::string& name : names) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        // Set for deeper files as well: if "a/b/c.json" is the only name, asking for "a" gives an
        // empty list, not nullopt.
        folderSeen = true;
        if (name.find('/', prefix.size()) == std::string::npos) files.push_back(name);
    }
    if (!folderSeen) return std::nullopt;
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// ReadTableOfContents is the one member that changes a Detail, so it has to run before the Detail
// is shared.
struct AssetSource::Detail {
    Kind kind = Kind::Folder;
    std::filesystem::path path;  // the folder, or the archive
    // An archive's table of contents, by name relative to its "assets/" root.
    std::map<std::string, ZipEntry, std::less<>> entries;
    std::string archiveProblem;  // why the archive could not be read; empty when it could

    std::string PathOf(std::string_view file) const {
        if (kind == Kind::Package) return std::string(file);
        return (path / std::string(file)).string();
    }
    void ReadTableOfContents();
    std::optional<std::vector<unsigned char>> ReadEntry(std::string_view file, std::uint64_t maxBytes, Problem& problem,
                                                        std::string& detail) const;
    std::optional<std::vector<unsigned char>> ReadFile(std::string_view file, std::uint64_t maxBytes, Problem& problem,
                                                       std::string& detail) const;
};

// Finds the end record by scanning backwards, loads the central directory in one block, then walks
// its records. A failure sets archiveProblem and leaves `entries` empty, so the source still
// exists but answers reads with that reason.
void AssetSource::Detail::ReadTableOfContents() {
    Stream stream = Open(path.string());
    if (!stream) {
        archiveProblem = "archive illisible (" + SdlProblem() + ")";
        return;
    }
    const Sint64 size = SDL_RWsize(stream.get());
    // The end record is 22 bytes, followed by a comment of at most 65535.
    const Sint64 tail = std::min<Sint64>(size, 22 + 65535);
    // A negative size from SDL_RWsize is caught here too, before `tail` becomes a vector length.
    if (size < 22 || SDL_RWseek(stream.get(), size - tail, RW_SEEK_SET) < 0) {
        archiveProblem = "archive trop courte";
        return;
    }
    std::vector<unsigned char> end(static_cast<std::size_t>(tail));
    if (!ReadExactly(stream.get(), end.data(), end.size())) {
        archiveProblem = "archive illisible (" + SdlProblem() + ")";
        return;
    }
    // The last place a whole record fits. Without an archive comment it matches at once; a
    // 100-byte comment puts the record 100 steps further back.
    std::size_t at = end.size() - 22;
    while (true) {
        if (U32(&end[at]) == 0x06054b50) break;
        // `at` is unsigned, so zero must be tested before the decrement or it would wrap.
        if (at == 0) {
            archiveProblem = "fin d'archive zip introuvable";
            return;
        }
        --at;
    }
    const std::uint16_t count = U16(&end[at + 10]);
    const std::uint32_t directorySize = U32(&end[at + 12]);
    const std::uint32_t directoryOffset = U32(&end[at + 16]);
    // The all-ones values are zip64 markers. The sum is made in 64 bits so it cannot wrap, and it
    // bounds the directory allocation below by the archive's own size.
    if (count == 0xFFFF || directoryOffset == 0xFFFFFFFF ||
        static_cast<Sint64>(directoryOffset) + static_cast<Sint64>(directorySize) > size) {
        archiveProblem = "sommaire d'archive hors de l'archive (zip64 non pris en charge)";
        return;
    }
    std::vector<unsigned char> directory(directorySize);
    if (SDL_RWseek(stream.get(), directoryOffset, RW_SEEK_SET) < 0 ||
        !ReadExactly(stream.get(), directory.data(), directory.size())) {
        archiveProblem = "sommaire d'archive illisible";
        return;
    }
    std::size_t p = 0;
    for (std::uint16_t index = 0; index < count; ++index) {
        // 46 bytes is the fixed part of a record; testing the length first keeps the signature and
        // field reads inside the buffer.
        if (p + 46 > directory.size() || U32(&directory[p]) != 0x02014b50) {
            archiveProblem = "sommaire d'archive abime";
            // List does not look at archiveProblem, so a half-filled table would be listed as if
            // it were complete.
            entries.clear();
            return;
        }
        const unsigned char* record = &directory[p];
        const std::size_t nameLength = U16(record + 28);
        const std::size_t extraLength = U16(record + 30);
        const std::size_t commentLength = U16(record + 32);
        if (p + 46 + nameLength + extraLength + commentLength > directory.size()) {
            archiveProblem = "sommaire d'archive abime";
            entries.clear();
            return;
        }
        std::string name(reinterpret_cast<const char*>(record + 46), nameLength);
        ZipEntry entry;
        entry.method = U16(record + 10);
        entry.crc = U32(record + 16);
        entry.packedSize = U32(record + 20);
        entry.size = U32(record + 24);
        entry.headerOffset = U32(record + 42);
        // Names ending in "/" are folder entries and have no content to serve.
        if (name.size() > ArchiveRoot.size() && name.compare(0, ArchiveRoot.size(), ArchiveRoot) == 0 &&
            name.back() != '/') {
            // With duplicate names, emplace keeps the first.
            entries.emplace(name.substr(ArchiveRoot.size()), entry);
        }
        // The extra field and comment are unused but must be stepped over to reach the next
        // record: a 16-byte name with neither advances by 62.
        p += 46 + nameLength + extraLength + commentLength;
    }
}

// Settles Missing and TooLarge from the table alone, then opens the archive, finds the data
// through the local header, unpacks it and checks size and CRC before returning anything.
std::optional<std::vector<unsigned char>> AssetSource::Detail::ReadEntry(std::string_view file, std::uint64_t maxBytes,
                                                                         Problem& problem, std::string& detail) const {
    if (!archiveProblem.empty()) {
        problem = Problem::Unreadable;
        detail = archiveProblem;
        return std::nullopt;
    }
    const auto found = entries.find(file);
    if (found == entries.end()) {
        problem = Problem::Missing;
        return std::nullopt;
    }
    const ZipEntry& entry = found->second;
    // Tests the declared unpacked size, which is also the size of the inflate buffer, so a
    // deflated entry cannot expand past the limit.
    if (entry.size > maxBytes) {
        problem = Problem::TooLarge;
        return std::nullopt;
    }
    // Set ahead of the work so that each failure below only has to fill `detail`; the last step
    // resets it to None.
    problem = Problem::Unreadable;
    if (entry.method != 0 && entry.method != 8) {
        detail = "methode de compression " + std::to_string(entry.method) + " non prise en charge";
        return std::nullopt;
    }
    Stream stream = Open(path.string());
    std::array<unsigned char, 30> header{};
    if (!stream || SDL_RWseek(stream.get(), static_cast<Sint64>(entry.headerOffset), RW_SEEK_SET) < 0 ||
        !ReadExactly(stream.get(), header.data(), header.size()) || U32(header.data()) != 0x04034b50) {
        detail = "entree d'archive introuvable";
        return std::nullopt;
    }
    // The lengths come from the local header because its extra field may differ from the central
    // directory's. A header at 1000 with a 16-byte name and 4 extra bytes puts the data at 1050.
    const Sint64 dataOffset = static_cast<Sint64>(entry.headerOffset) + 30 + U16(&header[26]) + U16(&header[28]);
    std::vector<unsigned char> packed(static_cast<std::size_t>(entry.packedSize));
    if (SDL_RWseek(stream.get(), dataOffset, RW_SEEK_SET) < 0 ||
        !ReadExactly(stream.get(), packed.data(), packed.size())) {
        detail = "entree d'archive tronquee";
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    if (entry.method == 0) {
        bytes = std::move(packed);
    } else {
        bytes.resize(static_cast<std::size_t>(entry.size));
        z_stream inflater{};
        // Negative window bits select raw deflate: zip entries carry no zlib header or trailer.
        // The zeroed z_stream makes zlib use its default allocators.
        if (inflateInit2(&inflater, -MAX_WBITS) != Z_OK) {
            detail = "decompression impossible";
            return std::nullopt;
        }
        inflater.next_in = packed.data();
        inflater.avail_in = static_cast<uInt>(packed.size());
        inflater.next_out = bytes.data();
        inflater.avail_out = static_cast<uInt>(bytes.size());
        // All the input and the full output buffer are supplied, so one call must reach the end of
        // the stream. Data longer than declared runs out of room, and shorter data fails the
        // total_out test.
        const int result = inflate(&inflater, Z_FINISH);
        const bool whole = result == Z_STREAM_END && inflater.total_out == entry.size;
        inflateEnd(&inflater);
        if (!whole) {
            detail = "entree d'archive abimee (decompression)";
            return std::nullopt;
        }
    }
    // For a stored entry, this is where the packed and declared sizes are found to differ.
    if (bytes.size() != entry.size ||
        crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())) != static_cast<uLong>(entry.crc)) {
        detail = "entree d'archive abimee (somme de controle)";
        return std::nullopt;
    }
    problem = Problem::None;
    return bytes;
}

std::optional<std::vector<unsigned char>> AssetSource::Detail::ReadFile(std::string_view file, std::uint64_t maxBytes,
                                                                        Problem& problem, std::string& detail) const {
    const std::string where = PathOf(file);
    if (kind == Kind::Folder) {
        // A folder entry that is not a file (a folder under that name) is as good as missing.
        std::error_code error;
        // The error_code form turns a failed lookup into Missing instead of an exception.
        if (!std::filesystem::is_regular_file(where, error)) {
            problem = Problem::Missing;
            return std::nullopt;
        }
    }
    Stream stream = Open(where);
    // Whatever the cause, a failed open is reported as Missing, with `detail` left empty.
    if (!stream) {
        problem = Problem::Missing;
        return std::nullopt;
    }
    const Sint64 size = SDL_RWsize(stream.get());
    // Must come before the unsigned cast below, where -1 would turn into a huge size and be
    // reported as TooLarge.
    if (size < 0) {
        problem = Problem::Unreadable;
        detail = SdlProblem();
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(size) > maxBytes) {
        problem = Problem::TooLarge;
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    if (!ReadExactly(stream.get(), bytes.data(), bytes.size())) {
        problem = Problem::Unreadable;
        detail = SdlProblem();
        return std::nullopt;
    }
    problem = Problem::None;
    return bytes;
}

AssetSource::AssetSource(std::shared_ptr<const Detail> detail) noexcept : _detail(std::move(detail)) {}

AssetSource::AssetSource(const std::filesystem::path& folder) : AssetSource(Folder(folder)) {}

AssetSource AssetSource::Package() {
    auto detail = std::make_shared<Detail>();
    detail->kind = Kind::Package;
    return AssetSource(std::move(detail));
}

AssetSource AssetSource::Folder(std::filesystem::path folder) {
    auto detail = std::make_shared<Detail>();
    detail->kind = Kind::Folder;
    detail->path = std::move(folder);
    return AssetSource(std::move(detail));
}

AssetSource AssetSource::Archive(std::filesystem::path zipFile) {
    auto detail = std::make_shared<Detail>();
    detail->kind = Kind::Archive;
    detail->path = std::move(zipFile);
    // Done while `detail` is still non-const and unshared; later readers use the table without a
    // lock.
    detail->ReadTableOfContents();
    return AssetSource(std::move(detail));
}

std::string AssetSource::Where() const {
    if (_detail->kind == Kind::Package) return "paquet de l'application";
    return _detail->path.string();
}

const std::filesystem::path& AssetSource::FolderPath() const noexcept {
    // The method returns a reference, so the empty answer needs an object that outlives the call.
    // A folder's path stays valid while some copy of the source holds the Detail.
    static const std::filesystem::path none;
    return _detail->kind == Kind::Folder ? _detail->path : none;
}

bool AssetSource::IsArchive() const noexcept { return _detail->kind == Kind::Archive; }

std::optional<std::vector<unsigned char>> AssetSource::ReadBytes(std::string_view file, std::uint64_t maxBytes,
                                                                 Problem& problem, std::string& detail) const {
    // Clears text left by an earlier call, since Missing and TooLarge do not write to `detail`.
    detail.clear();
    if (_detail->kind == Kind::Archive) return _detail->ReadEntry(file, maxBytes, problem, detail);
    return _detail->ReadFile(file, maxBytes, problem, detail);
}

std::optional<std::string> AssetSource::ReadText(std::string_view file, std::uint64_t maxBytes, Problem& problem,
                                                 std::string& detail) const {
    std::optional<std::vector<unsigned char>> bytes = ReadBytes(file, maxBytes, problem, detail);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool AssetSource::Contains(std::string_view file) const {
    switch (_detail->kind) {
        // Answers from the table only, so an entry whose data is damaged still counts as
        // contained.
        case Kind::Archive: return _detail->archiveProblem.empty() && _detail->entries.contains(file);
        case Kind::Folder: {
            std::error_code error;
            return std::filesystem::is_regular_file(_detail->PathOf(file), error);
        }
        // The temporary stream is closed again at the end of this expression.
        case Kind::Package: return Open(_detail->PathOf(file)) != nullptr;
    }
    return false;
}

std::optional<std::vector<std::string>> AssetSource::List(std::string_view folder) const {
    switch (_detail->kind) {
        case Kind::Archive: {
            // An unreadable archive has no entries, so Under sees no folder and the answer is
            // nullopt.
            std::vector<std::string> names;
            names.reserve(_detail->entries.size());
            for (const auto& [name, entry] : _detail->entries) names.push_back(name);
            return Under(names, folder);
        }
        case Kind::Folder: {
            std::error_code error;
            const std::filesystem::path path = _detail->path / std::string(folder);
            // Separates a missing folder (nullopt) from an existing empty one (an empty list).
            if (!std::filesystem::is_directory(path, error)) return std::nullopt;
            std::vector<std::string> files;
            for (std::filesystem::directory_iterator entry(path, error), end; !error && entry != end;
                 entry.increment(error)) {
                if (entry->is_regular_file(error))
                    files.push_back(std::string(folder) + "/" + entry->path().filename().string());
            }
            // Directory iteration order is unspecified; sorting matches the order Under gives.
            std::sort(files.begin(), files.end());
            return files;
        }
        case Kind::Package: {
            Problem problem = Problem::None;
            std::string detail;
            const std::optional<std::string> index = ReadText(IndexFile, 1u << 20, problem, detail);
            if (!index) return std::nullopt;
            std::vector<std::string> names;
            std::size_t start = 0;
            // The last line needs no newline: "a\r\nb" gives "a", then "b" with `end` at 4, and
            // `start` becomes 5, which stops the loop.
            while (start < index->size()) {
                std::size_t end = index->find('\n', start);
                if (end == std::string::npos) end = index->size();
                std::string line = index->substr(start, end - start);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (!line.empty()) names.push_back(std::move(line));
                start = end + 1;
            }
            return Under(names, folder);
        }
    }
    return std::nullopt;
}

namespace {

std::mutex CurrentMutex;
std::optional<AssetSource>& Chosen() {
    static std::optional<AssetSource> chosen;
    return chosen;
}

}  // namespace

AssetSource AssetSource::Current() {
    // Held while the copy is made, so SetCurrent cannot replace the source midway. The copy keeps
    // its Detail alive after a later change.
    std::lock_guard lock(CurrentMutex);
    if (Chosen()) return *Chosen();
    // Runs on the first call that finds nothing chosen, and its result is kept for later ones. The
    // mutex is held meanwhile, so PlatformAssetSource must not call Current or SetCurrent.
    static const AssetSource found = PlatformAssetSource();
    return found;
}

void AssetSource::SetCurrent(std::optional<AssetSource> source) {
    std::lock_guard lock(CurrentMutex);
    Chosen() = std::move(source);
}

}  // namespace Engine
