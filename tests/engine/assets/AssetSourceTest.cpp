// The asset source: the build's folder and its packed archive (as an APK holds its assets) give the
// same bytes and the same listings; the package form reads by relative path with the build's index;
// a missing, oversized or damaged file is told apart, and a broken archive says why.
#include "support/ZipWriter.h"

#include "engine/assets/AssetSource.h"
#include "engine/backend/headless/TestEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using Engine::AssetSource;
using Problem = AssetSource::Problem;

namespace {

// Reads the build's index, one path per line, leaving out blank lines. An index that cannot be
// opened gives an empty list and no error, so a caller has to check the size before relying on a
// loop over it.
std::vector<std::string> IndexOf(const std::filesystem::path& folder) {
    std::ifstream stream(folder / std::string(AssetSource::IndexFile));
    std::vector<std::string> files;
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty()) files.push_back(line);
    }
    return files;
}

// Drops the detail text for tests that only compare bytes or the kind of problem. The default
// limit is 64u << 20, or 67,108,864 bytes, and a read that fails comes back as an empty optional.
std::optional<std::vector<unsigned char>> Read(const AssetSource& source, const std::string& file, Problem& problem,
                                               std::uint64_t max = 64u << 20) {
    std::string detail;
    return source.ReadBytes(file, max, problem, detail);
}

}  // namespace

TEST(AssetSource, ThePackedArchiveHoldsExactlyTheFolderByteForByte) {
    const AssetSource folder = AssetSource::Folder(TOVRELUNE_BUILD_ASSETS);
    const AssetSource archive = AssetSource::Archive(TOVRELUNE_PACKED_ASSETS);
    ASSERT_TRUE(archive.IsArchive());
    const std::vector<std::string> files = IndexOf(TOVRELUNE_BUILD_ASSETS);
    // With an empty index the comparison loop below would pass without reading one file, so the
    // test stops here unless more than 50 are listed.
    ASSERT_GT(files.size(), 50u);
    for (const char* shipped : {"CreatureConfig.json", "fonts/DejaVuSans.ttf", "sounds/ambientMusic.ogg",
                                "sounds/buttonTap.wav", "certs/ca-bundle.pem", "models/room/room.json"}) {
        // The loop below only visits what the index lists, so a file left out of the index would
        // go unnoticed; these names are looked up one by one for that reason.
        EXPECT_NE(std::find(files.begin(), files.end(), shipped), files.end()) << shipped;
    }
    for (const std::string& file : files) {
        Problem fromFolder = Problem::None;
        Problem fromArchive = Problem::None;
        const auto a = Read(folder, file, fromFolder);
        const auto b = Read(archive, file, fromArchive);
        // Both results are dereferenced on the next line, so a failed read has to end the test
        // here. The two problems are printed as their numbers.
        ASSERT_TRUE(a && b) << file << " " << static_cast<int>(fromFolder) << " " << static_cast<int>(fromArchive);
        EXPECT_EQ(*a, *b) << file;
        EXPECT_TRUE(folder.Contains(file) && archive.Contains(file)) << file;
    }
    for (const char* listed : {"items", "actions", "sounds", "models/creatures"}) {
        const auto inFolder = folder.List(listed);
        ASSERT_TRUE(inFolder.has_value()) << listed;
        EXPECT_FALSE(inFolder->empty()) << listed;
        // Compares whole optionals, so the archive has to give the same names in the same order as
        // the folder.
        EXPECT_EQ(archive.List(listed), inFolder) << listed;
    }
    // rfind with position 0 can only match at the very start, so a result of 0 means the name
    // begins with "items/".
    EXPECT_EQ(folder.List("items")->front().rfind("items/", 0), 0u) << "named from the root";
    EXPECT_FALSE(folder.List("nowhere").has_value());
    // A folder that does not exist gives no list at all, which a caller can tell from an empty
    // list.
    EXPECT_FALSE(archive.List("nowhere").has_value());
    EXPECT_EQ(archive.Where(), TOVRELUNE_PACKED_ASSETS);
    EXPECT_EQ(folder.Where(), TOVRELUNE_BUILD_ASSETS);
}

TEST(AssetSource, ThePackageReadsByRelativePathAndListsFromTheBuildsIndex) {
    // The package form reads what SDL_RWFromFile finds by relative path: on a phone the APK's
    // assets; here, from inside the build's assets folder, the same files.
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is put back at the end. The checks in
    // between are EXPECTs, which do not return early, so a failed one still lets that last line
    // run. From here on a relative path would start inside the assets folder.
    std::filesystem::current_path(TOVRELUNE_BUILD_ASSETS);
    const AssetSource package = AssetSource::Package();
    const AssetSource folder = AssetSource::Folder(TOVRELUNE_BUILD_ASSETS);
    Problem problem = Problem::None;
    EXPECT_EQ(Read(package, "CreatureConfig.json", problem), Read(folder, "CreatureConfig.json", problem));
    EXPECT_EQ(package.List("items"), folder.List("items"));
    EXPECT_EQ(package.List("models/food"), folder.List("models/food"));
    EXPECT_FALSE(package.List("nowhere").has_value());
    EXPECT_FALSE(Read(package, "items/nothing.json", problem));
    EXPECT_EQ(problem, Problem::Missing);
    EXPECT_EQ(package.Where(), "paquet de l'application");
    EXPECT_TRUE(package.FolderPath().empty());
    std::filesystem::current_path(before);
}

TEST(AssetSource, AMissingLargeOrDamagedFileIsToldApartInEveryForm) {
    Engine::Headless::TestEnvironment device;
    const std::filesystem::path folder = std::filesystem::path(device.Folder()) / "assets";
    std::filesystem::create_directories(folder / "items");
    // Each temporary stream closes at the end of its own statement, so the contents are on disk
    // before AddFolder is called.
    std::ofstream(folder / "a.json") << "{\"a\": 1}";
    std::ofstream(folder / "items/pomme.json") << "{}";
    // 4096 bytes against the limit of 1024 passed below, which should give TooLarge.
    std::ofstream(folder / "big.bin") << std::string(4096, 'b');
    std::filesystem::create_directories(folder / "folder.json");  // a folder where a file is expected
    TestSupport::ZipWriter zip;
    // The last argument names items/pomme.json, the entry whose checksum is expected to fail at
    // the end of this test. Inside the loop it is only listed, never read, so both forms can still
    // agree.
    zip.AddFolder(folder, {}, {"items/pomme.json"});
    const std::filesystem::path packed = std::filesystem::path(device.Folder()) / "assets.zip";
    zip.Write(packed);

    // Both forms go through the same expectations; the text from Where() in each message tells
    // which one failed.
    for (const AssetSource& source : {AssetSource::Folder(folder), AssetSource::Archive(packed)}) {
        const std::string form = source.Where();
        Problem problem = Problem::None;
        std::string detail;
        EXPECT_EQ(source.ReadText("a.json", 1024, problem, detail), "{\"a\": 1}") << form;
        EXPECT_EQ(problem, Problem::None);
        EXPECT_FALSE(source.ReadText("gone.json", 1024, problem, detail)) << form;
        EXPECT_EQ(problem, Problem::Missing) << form;
        EXPECT_FALSE(source.ReadText("folder.json", 1024, problem, detail)) << form;
        // A folder standing under the file's name counts as Missing, like a name that does not
        // exist, and not as Unreadable.
        EXPECT_EQ(problem, Problem::Missing) << form;
        EXPECT_FALSE(source.ReadText("big.bin", 1024, problem, detail)) << form;
        EXPECT_EQ(problem, Problem::TooLarge) << form;
        EXPECT_FALSE(source.Contains("gone.json")) << form;
        EXPECT_EQ(source.List("items"), std::vector<std::string>{"items/pomme.json"}) << form;
    }
    // Only the archive records a checksum: its damaged entry is refused, saying so.
    Problem problem = Problem::None;
    std::string detail;
    // The same entry was listed without trouble above: the damage only shows when its bytes are
    // read.
    EXPECT_FALSE(AssetSource::Archive(packed).ReadText("items/pomme.json", 1024, problem, detail));
    EXPECT_EQ(problem, Problem::Unreadable);
    EXPECT_EQ(detail, "entree d'archive abimee (somme de controle)");
}

TEST(AssetSource, ABrokenArchiveMakesEveryFileUnreadableAndSaysWhy) {
    Engine::Headless::TestEnvironment device;
    const std::filesystem::path folder = std::filesystem::path(device.Folder()) / "archives";
    std::filesystem::create_directories(folder);
    TestSupport::ZipWriter zip;
    zip.Add("assets/a.json", "{\"a\": 1}");
    const std::string whole = zip.Bytes();
    // Each row gives the file's bytes and the start of the expected reason. Cutting 30 bytes from
    // the end removes the zip end record, which takes 22 bytes when it has no comment. Cutting 40
    // bytes from the front keeps that record, but the position it gives for the directory is now
    // 40 bytes too far.
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"absent.zip", {}, "archive illisible"},
        {"empty.zip", std::string(), "archive trop courte"},
        {"text.zip", std::string(200, 'x'), "fin d'archive zip introuvable"},
        {"cut.zip", whole.substr(0, whole.size() - 30), "fin d'archive zip introuvable"},
        {"shifted.zip", whole.substr(40), "sommaire d'archive hors de l'archive"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path = folder / c.name;
        // absent.zip and empty.zip carry the same empty bytes; they differ only in that the first
        // is never written. The name is wrapped in a std::string because comparing two const char*
        // would compare addresses.
        if (std::string(c.name) != "absent.zip") std::ofstream(path, std::ios::binary) << c.bytes;
        // Opening a broken archive still returns a source; the failure is reported by the read
        // that follows.
        const AssetSource archive = AssetSource::Archive(path);
        Problem problem = Problem::None;
        std::string detail;
        EXPECT_FALSE(archive.ReadText("a.json", 1024, problem, detail)) << c.name;
        EXPECT_EQ(problem, Problem::Unreadable) << c.name;
        // Only the start of the detail is compared, so more text may follow the reason.
        EXPECT_EQ(detail.rfind(c.why, 0), 0u) << c.name << ": " << detail;
        EXPECT_FALSE(archive.Contains("a.json")) << c.name;
        // Even the root gives no list, so a broken archive cannot be taken for an empty one.
        EXPECT_FALSE(archive.List("").has_value()) << c.name;
    }
}

TEST(AssetSource, TheCurrentSourceIsTheBuildsFolderUntilOneIsSet) {
    // Both sides are made canonical so that two spellings of one path compare equal. This check
    // has to come before SetCurrent, as it is about the default.
    EXPECT_EQ(std::filesystem::weakly_canonical(AssetSource::Current().FolderPath()),
              std::filesystem::weakly_canonical(TOVRELUNE_BUILD_ASSETS));
    AssetSource::SetCurrent(AssetSource::Archive(TOVRELUNE_PACKED_ASSETS));
    EXPECT_TRUE(AssetSource::Current().IsArchive());
    EXPECT_TRUE(AssetSource::Current().Contains("CreatureConfig.json"));
    // The current source is shared, so passing nullopt both checks the return to the default and
    // keeps the archive from staying in place for tests that run later in this process.
    AssetSource::SetCurrent(std::nullopt);
    EXPECT_FALSE(AssetSource::Current().IsArchive());
}
