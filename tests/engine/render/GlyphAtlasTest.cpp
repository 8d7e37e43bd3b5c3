// The interface font and its atlas: every character the game's French texts need is really baked.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/render/interface/FontFace.h"
#include "engine/render/interface/GlyphAtlas.h"
#include "engine/ui/FontFileCache.h"
#include "engine/ui/Utf8.h"

namespace Engine::Sdl {
namespace {

// Bakes atlases from the real interface font at several pixel sizes and checks the glyph boxes,
// the coverage bytes and the fallback glyph. The fixture loads a new face before each of its
// tests, and each bake reads that face. The remaining tests cover the null results and reasons
// given for bad input, the sharing of a font file's bytes through FontFileCache, and the decoding
// of malformed UTF-8, which needs no font at all.
class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        face = FontFace::Load(TOVRELUNE_INTERFACE_FONT, &error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies dereference
        // face without checking it.
        ASSERT_NE(face, nullptr) << error;
    }
    std::unique_ptr<FontFace> face;
};

TEST_F(GlyphAtlasTest, BakesEveryFrenchCharacterWithItsOwnShape) {
    std::string error;
    const auto atlas = GlyphAtlas::Bake(*face, 24, GlyphAtlas::InterfaceCharacters(), &error);
    ASSERT_NE(atlas, nullptr) << error;
    // Decoded to code points first, so that é, two bytes in UTF-8, is looked up as one character.
    const std::u32string needed =
        Engine::Utf8::Decode("éèêàâôîïùçÇœŒ·•—«»−°ᵉ") + Engine::Utf8::Decode("AZaz09!?.,;:'\"()-+%/");
    for (char32_t c : needed) {
        const GlyphAtlas::Glyph* glyph = atlas->Find(c);
        ASSERT_NE(glyph, nullptr) << "U+" << std::hex << static_cast<unsigned>(c);
        // An empty box has equal edges and fails here. The list holds no space for that reason: a
        // space moves the pen but has no ink.
        EXPECT_GT(glyph->atlasMax.x, glyph->atlasMin.x) << "U+" << std::hex << static_cast<unsigned>(c) << " has ink";
        EXPECT_GT(glyph->advance, 0.0f);
    }
    // é is not e: the accent makes its box taller.
    const auto height = [&](char32_t c) { return atlas->Find(c)->atlasMax.y - atlas->Find(c)->atlasMin.y; };
    EXPECT_GT(height(U'é'), height(U'e'));
    // The cedilla makes the box taller from below, as the accent does from above.
    EXPECT_GT(height(U'Ç'), height(U'C'));
}

TEST_F(GlyphAtlasTest, HoldsOnlyTheRowsItsGlyphsUseAndABlankOneUnder) {
    for (int pixelSize : {12, 40, 68}) {
        const auto atlas = GlyphAtlas::Bake(*face, pixelSize, GlyphAtlas::InterfaceCharacters());
        ASSERT_NE(atlas, nullptr);
        // One byte per pixel, with no padding between rows. The search for the last row below
        // relies on this when it steps back Width() bytes from the end.
        ASSERT_EQ(atlas->Coverage().size(),
                  static_cast<std::size_t>(atlas->Width()) * static_cast<std::size_t>(atlas->Height()));
        int lowest = 0;
        for (char32_t c : GlyphAtlas::InterfaceCharacters()) {
            // A character without a glyph is passed over, since only the glyphs really baked
            // decide the height.
            if (const GlyphAtlas::Glyph* glyph = atlas->Find(c)) {
                EXPECT_LE(glyph->atlasMax.x, atlas->Width());
                lowest = std::max(lowest, glyph->atlasMax.y);
            }
        }
        // atlasMax.y is one past a glyph's last row. If the lowest glyph ends at 100, its ink
        // stops at row 99, row 100 is the blank one and the height is 101.
        EXPECT_EQ(atlas->Height(), lowest + 1) << pixelSize << " px";
        const auto last = atlas->Coverage().end() - atlas->Width();
        EXPECT_TRUE(std::all_of(last, atlas->Coverage().end(), [](std::uint8_t v) { return v == 0; }))
            << pixelSize << " px";
    }
}

TEST_F(GlyphAtlasTest, UnknownCharactersFallBackToTheReplacementMark) {
    const auto atlas = GlyphAtlas::Bake(*face, 18, GlyphAtlas::InterfaceCharacters());
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Find(U'\u4E2D'), nullptr);
    // Compared by address: the fallback is the atlas's own U+FFFD glyph, not an equal copy.
    EXPECT_EQ(atlas->FindOrFallback(U'\u4E2D'), atlas->Find(U'\uFFFD'));
}

TEST_F(GlyphAtlasTest, RefusesSizesAndFontsItCannotUse) {
    std::string error;
    // Three pixels is too small a size to bake. The caller gets null and a reason, not an empty
    // atlas.
    EXPECT_EQ(GlyphAtlas::Bake(*face, 3, GlyphAtlas::InterfaceCharacters(), &error), nullptr);
    EXPECT_FALSE(error.empty());
    // Cleared before each call, or the reason left by the previous failure would satisfy the next
    // check.
    error.clear();
    EXPECT_EQ(FontFace::Load("/no/such/font.ttf", &error), nullptr);
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
    error.clear();
    // These bytes are present but are plain text, so the refusal comes from parsing them and not
    // from reading a file.
    EXPECT_EQ(FontFace::FromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!', '!'}, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(GlyphAtlasTest, EveryHolderOfAFontFileSharesOneCopyUntilTheLastLetsGo) {
    const FontFileCache::Bytes held = FontFileCache::Read(TOVRELUNE_INTERFACE_FONT);
    ASSERT_NE(held, nullptr);
    // The same address, not just equal contents: the face loaded in SetUp and this read hold one
    // buffer.
    EXPECT_EQ(face->Bytes(), held->data());
    const std::filesystem::path path(TOVRELUNE_INTERFACE_FONT);
    // The added "." spells the same file another way, so the cache has to recognise the file and
    // not the string it was asked for.
    EXPECT_EQ(FontFileCache::Read((path.parent_path() / "." / path.filename()).string()), held);
    EXPECT_EQ(FontFileCache::Read("/no/such/font.ttf"), nullptr);

    // Nothing is pinned: once no one holds a file, a new read sees what is on disk now.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("tovrelune-font-cache-test-" + std::to_string(::getpid()) + ".bin");
    // The stream is a temporary, destroyed at the end of the statement. That flushes and closes
    // the file before the next Read opens it.
    const auto write = [&](const char* text) { std::ofstream(scratch, std::ios::binary | std::ios::trunc) << text; };
    write("first");
    FontFileCache::Bytes first = FontFileCache::Read(scratch.string());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first->begin(), first->end()), "first");
    // Drops the only holder before the file changes, which is the condition for the next read to
    // see the new contents.
    first.reset();
    write("second");
    const FontFileCache::Bytes second = FontFileCache::Read(scratch.string());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::string(second->begin(), second->end()), "second");
    std::filesystem::remove(scratch);
}

TEST(Utf8, MalformedBytesReadAsReplacementOneByOne) {
    // Each bad byte gives its own U+FFFD, so C0 AF gives two and ED A0 80 three. Good neighbours
    // survive, like the b after FF.
    const struct {
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"Fée", U"Fée"},
        {"\xC3", U"\uFFFD"},                      // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xE1\xB5\x89", U"ᵉ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::Utf8::Decode(c.bytes), c.expected);
    }
}

}  // namespace
}  // namespace Engine::Sdl
