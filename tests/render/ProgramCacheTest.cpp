// Linked programs kept between starts: a second start links none of them, and an entry that cannot
// be used (cut short, a byte changed, another program's, a format the driver does not know) is
// logged, compiled again and written anew, and the frame is drawn exactly as before.
#include "RenderFixture.h"

#include "engine/backend/sdl/GlRenderer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <unistd.h>

namespace Engine::Sdl::Testing {
namespace {

namespace fs = std::filesystem;

// Starts a renderer several times over one folder and compares what each start counted and drew.
// Each start's renderer is gone before the next begins, so the entries on disk are what links
// them. The renderer made by RenderTest is a separate one and is given no cache folder.
class ProgramCacheTest : public RenderTest {
protected:
    // When the base set-up skips or fails, `folder` stays empty and the test body does not run.
    // The process id keeps test processes running at the same time out of each other's entries.
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        folder = fs::temp_directory_path() / ("tovrelune-programmes-" + std::to_string(::getpid()));
        // Process ids are reused, so an earlier run may have left entries here that would turn the
        // first start's compilations into loads.
        fs::remove_all(folder);
    }
    // Removing an empty path removes nothing, so this also works after a skipped set-up or after a
    // test has cleared `folder`.
    void TearDown() override {
        fs::remove_all(folder);
        RenderTest::TearDown();
    }

    // A start of the renderer over the folder, and the frame it draws: a plain and a glossy sphere
    // under the sun, their soft shadows, as the room's programs draw them.
    struct Start {
        GlProgramCache::Counts counts;
        PixelImage frame;
    };
    // The renderer lives only for this call, so a second call has to find its programs on disk.
    // Scene, camera and light are fixed, which lets frames from two starts be compared pixel by
    // pixel.
    Start StartAndDraw(const std::string& name) {
        GlRenderer::Settings settings;
        settings.fontPath = TOVRELUNE_INTERFACE_FONT;
        settings.programCacheFolder = folder.string();
        std::string error;
        std::unique_ptr<GlRenderer> started = GlRenderer::Create(settings, &error);
        // An ASSERT would not compile in a function that returns a value, so a failed creation is
        // recorded here and an empty Start is returned.
        EXPECT_NE(started, nullptr) << error;
        if (started == nullptr) return {};
        // Whether the driver gives out program binaries is known only once a renderer exists, so
        // tests look at `keeps` after their first start.
        keeps = started->Programs().Keeps();
        const MeshHandle sphere = started->UploadMesh(View(MakeSphere(0.5f, 24, 48)));
        started->BeginFrame(width, height, {0.08f, 0.08f, 0.1f, 1.0f});
        started->SetCamera(
            glm::lookAt(glm::vec3(0.0f, 1.2f, 4.0f), glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f)),
            glm::perspective(glm::radians(50.0f), static_cast<float>(width) / static_cast<float>(height), 0.1f,
                             100.0f));
        SceneLighting lighting;
        lighting.lightDirection = {1.0f, -1.0f, -1.0f};
        started->SetLighting(lighting);
        started->DrawMesh(sphere, glm::translate(glm::mat4(1.0f), glm::vec3(-0.6f, 1.0f, 0.0f)), SurfaceLook{});
        SurfaceLook glossy;
        glossy.gloss = 0.8f;
        glossy.color = {0.3f, 0.6f, 1.0f, 1.0f};
        started->DrawMesh(sphere, glm::translate(glm::mat4(1.0f), glm::vec3(0.6f, 1.0f, 0.0f)), glossy);
        started->DrawBlobShadow({-0.6f, 0.0f, 0.0f}, 0.5f, 0.4f);
        started->EndFrame();
        // Taken after the whole frame and not right after creation, since the tests expect the
        // programs of the spheres and the shadow among the counts.
        Start start{started->Programs().LastCounts(), started->ReadPixels()};
        Keep(start.frame, name);
        return start;
    }

    // Directory order is unspecified; sorting gives the damage test a stable first and last entry.
    std::vector<fs::path> Entries() const {
        std::vector<fs::path> entries;
        for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path());
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    // An empty path reaches the renderer as an empty setting, which turns the cache off.
    fs::path folder;
    bool keeps = false;
};

// Counts a pixel as soon as one channel differs at all. Pictures of different size give one more
// than the first has pixels, 17 for a 4 × 4 picture, so they can never pass as equal.
int DifferingPixels(const PixelImage& a, const PixelImage& b) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
    int differ = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) differ += ChannelDistance(a.At(x, y), b.At(x, y)) > 0 ? 1 : 0;
    }
    return differ;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<char> Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Truncation matters for the shortened entries: without it the old tail could remain and the
// damage would be undone.
void Write(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(ProgramCacheTest, ASecondStartTakesEveryProgramFromTheCacheAndDrawsTheSameFrame) {
    const Start first = StartAndDraw("program-cache-first");
    if (!keeps) GTEST_SKIP() << "this driver gives out no program binary";
    EXPECT_GE(first.counts.compiled, 5) << "the interface's, the lit spheres', the shadow's";
    EXPECT_EQ(first.counts.loaded, 0);
    EXPECT_EQ(first.counts.stored, first.counts.compiled);
    EXPECT_EQ(static_cast<int>(Entries().size()), first.counts.compiled);

    const Start second = StartAndDraw("program-cache-second");
    EXPECT_EQ(second.counts.compiled, 0);
    EXPECT_EQ(second.counts.loaded, first.counts.compiled);
    EXPECT_EQ(second.counts.refused, 0);
    EXPECT_EQ(DifferingPixels(first.frame, second.frame), 0);
}

// Each kind of damage takes two starts: the first must refuse and replace every entry, the second
// must load them all. The second also leaves good entries for the next kind.
TEST_F(ProgramCacheTest, AnEntryThatCannotBeUsedIsCompiledAgainAndWrittenAnew) {
    const Start clean = StartAndDraw("program-cache-clean");
    if (!keeps) GTEST_SKIP() << "this driver gives out no program binary";
    const int programs = clean.counts.compiled;
    // With a single entry, its foreign neighbour would be itself, and swapping would damage
    // nothing.
    ASSERT_GE(programs, 2);
    // `apply` is a plain function pointer, so the lambdas may not capture; whatever they need
    // comes in through `other`.
    struct Damage {
        const char* name;
        void (*apply)(std::vector<char>& entry, const std::vector<char>& other);
    };
    const Damage damages[] = {
        {"cut short", [](std::vector<char>& entry, const std::vector<char>&) { entry.resize(entry.size() / 2); }},
        {"empty", [](std::vector<char>& entry, const std::vector<char>&) { entry.clear(); }},
        {"a byte of the binary changed",
         [](std::vector<char>& entry, const std::vector<char>&) { entry[entry.size() - 9] ^= 0x5a; }},
        {"another program's entry", [](std::vector<char>& entry, const std::vector<char>& other) { entry = other; }},
        // The header checks out, the checksum too (it covers the binary): the driver is the one to refuse.
        {"a format the driver does not know",
         [](std::vector<char>& entry, const std::vector<char>&) {
             // The 32-bit length at byte 24 belongs to a variable part that starts at byte 28, and
             // the format follows it: a length of 40 puts the format at byte 68.
             std::uint32_t driverLength = 0;
             std::memcpy(&driverLength, entry.data() + 24, sizeof(driverLength));
             const std::uint32_t unknown = 0x7eadbeef;
             std::memcpy(entry.data() + 28 + driverLength, &unknown, sizeof(unknown));
         }},
        {"not an entry at all", [](std::vector<char>& entry, const std::vector<char>&) { entry.assign(300, 'x'); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        const std::vector<fs::path> entries = Entries();
        ASSERT_EQ(static_cast<int>(entries.size()), programs);
        // Each entry's foreign neighbour: the last one's for all but the last, the first one's for it.
        const std::vector<char> last = Read(entries.back());
        // Both neighbours are read before anything is written. Read later, the first file would
        // already hold the last one's bytes, and the last would get its own content back.
        const std::vector<char> first = Read(entries.front());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            std::vector<char> entry = Read(entries[i]);
            // Of three entries, the first two are handed the last one's bytes and the third the
            // first one's.
            damage.apply(entry, i + 1 < entries.size() ? last : first);
            Write(entries[i], entry);
        }
        const Start damaged = StartAndDraw("program-cache-damaged");
        EXPECT_EQ(damaged.counts.refused, programs);
        EXPECT_EQ(damaged.counts.compiled, programs);
        EXPECT_EQ(damaged.counts.stored, programs);
        EXPECT_EQ(DifferingPixels(clean.frame, damaged.frame), 0) << "drawn as before";
        const Start mended = StartAndDraw("program-cache-mended");
        EXPECT_EQ(mended.counts.loaded, programs) << "the entries were written anew";
        EXPECT_EQ(mended.counts.refused, 0);
    }
}

// The folder is cleared after SetUp but before the start, so the renderer receives an empty
// setting and must still draw with programs it compiles itself.
TEST_F(ProgramCacheTest, WithoutAFolderEveryStartCompilesAndNothingIsWritten) {
    folder.clear();
    const Start first = StartAndDraw("program-cache-none");
    EXPECT_FALSE(keeps);
    EXPECT_GE(first.counts.compiled, 5);
    EXPECT_EQ(first.counts.loaded + first.counts.stored + first.counts.refused, 0);
}

}  // namespace
}  // namespace Engine::Sdl::Testing
