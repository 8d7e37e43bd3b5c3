// TrueType through stb_truetype (compiled here, private to this file) with an atlas packed by
// stb_rect_pack. The atlas starts small and doubles when it fills, repacking every known glyph.
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/ui/Font.h"

#include "engine/assets/AssetSource.h"
#include "engine/platform/Log.h"
#include "engine/ui/FontFileCache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

namespace Engine {

namespace {

// Turns font bytes into text metrics and a packed glyph atlas. Loading ends in FromBytes and
// Initialise, which read the font's measures, open the packer and pack the common characters;
// Glyph packs others on demand. Pictures are rasterised once, at RasterSize, into a coverage
// buffer, while metrics are scaled from font units to the size asked for. The texture is a late
// copy of that buffer: packing only marks it behind, and Atlas refreshes it. Growth discards the
// packed glyphs and their places, so glyph rectangles and UVs hold only for the atlas size they
// were made with.
constexpr int AtlasWidth = 1024;
constexpr int FirstAtlasHeight = 512;
// Only the height grows, by doubling: 512, 1024, 2048, 4096, so at most three growths.
constexpr int MaxAtlasHeight = 4096;
constexpr int GlyphPadding = 2;
constexpr char32_t MissingGlyph = U'?';

// Packed at load: what French texts and the interface's symbols need.
std::vector<char32_t> CommonCharacters() {
    std::vector<char32_t> list;
    for (char32_t c = 0x20; c <= 0x7E; ++c) list.push_back(c);
    // Starts at 0xA0 because Resolve drops 0x7F to 0x9F as control characters, which are never
    // drawn.
    for (char32_t c = 0xA0; c <= 0xFF; ++c) list.push_back(c);
    for (char32_t c :
         {0x152,  0x153,  0x178,  0x1D49, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
          0x2039, 0x203A, 0x202F, 0x20AC, 0x2190, 0x2191, 0x2192, 0x2193, 0x2212, 0x2605, 0x2606, 0x2665}) {
        list.push_back(static_cast<char32_t>(c));
    }
    return list;
}

// Read and written only under DefaultMutex.
std::string DefaultPathSetting;
std::mutex DefaultMutex;

}  // namespace

struct Font::Detail {
    stbtt_fontinfo info{};
    stbtt_pack_context pack{};
    bool packing = false;
    std::vector<unsigned char> coverage;
    int width = 0;
    int height = 0;
    float emScale = 0.0f;  // font units to one em
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;

    ~Detail() {
        // Frees what stbtt_PackBegin allocated; a context that never opened must not be ended.
        if (packing) stbtt_PackEnd(&pack);
    }
};

Font::Font() : _detail(std::make_unique<Detail>()) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFile(const std::string& path, std::string& error) {
    FontFileCache::Bytes data = FontFileCache::Read(path);
    if (data == nullptr) {
        error = "cannot open font file \"" + path + "\"";
        return nullptr;
    }
    return FromBytes(std::move(data), std::filesystem::path(path).stem().string(), error);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<unsigned char> data, std::string name, std::string& error) {
    return FromBytes(std::make_shared<const std::vector<unsigned char>>(std::move(data)), std::move(name), error);
}

std::shared_ptr<Font> Font::FromBytes(std::shared_ptr<const std::vector<unsigned char>> data, std::string name,
                                      std::string& error) {
    std::shared_ptr<Font> font(new Font());
    // stbtt_fontinfo keeps a raw pointer into these bytes, so the font holds them for as long as
    // it lives.
    font->_data = std::move(data);
    font->_name = std::move(name);
    if (!font->Initialise(error)) return nullptr;
    return font;
}

bool Font::Initialise(std::string& error) {
    Detail& d = *_detail;
    // stb_truetype is given no length and reads the header straight from the pointer, so a buffer
    // too short for it has to be refused first.
    if (_data->size() < 12) {
        error = "font \"" + _name + "\" is empty or truncated";
        return false;
    }
    // Index 0 takes the first font of a collection, or the font itself in a plain file; a negative
    // offset means the format was not recognised.
    const int offset = stbtt_GetFontOffsetForIndex(_data->data(), 0);
    if (offset < 0 || !stbtt_InitFont(&d.info, _data->data(), offset)) {
        error = "\"" + _name + "\" is not a TrueType font";
        return false;
    }
    // One over the units per em, so font units times emScale times size gives a length: at 2048
    // units per em, an advance of 1024 at size 40 is 20.
    d.emScale = stbtt_ScaleForMappingEmToPixels(&d.info, 1.0f);
    stbtt_GetFontVMetrics(&d.info, &d.ascent, &d.descent, &d.lineGap);
    // The picture gets its pixels when first asked for (see Atlas): the real renderer draws most
    // texts from its own atlases, so the game may never need these two megabytes.
    _atlas = std::make_shared<Texture>(1, 1, Color32(255, 255, 255, 0));
    _atlas->SetName(_name + " atlas");
    _atlas->SetMipmaps(true);
    // Opens the packing context, which PackMissing needs.
    Repack(AtlasWidth, FirstAtlasHeight);
    std::vector<char32_t> common;
    for (const char32_t c : CommonCharacters()) {
        // Characters the font lacks are left out, since Resolve would never ask for them and they
        // would only take atlas room.
        if (HasGlyph(c)) common.push_back(c);
    }
    PackMissing(common);
    return true;
}

std::shared_ptr<Font> Font::Default() {
    static std::once_flag once;
    static std::shared_ptr<Font> font;
    // The outcome is settled once, failure included: a null font stays null, and a path given to
    // SetDefaultFontPath after the first call no longer changes this font.
    std::call_once(once, [] {
        std::string from;
        FontFileCache::Bytes bytes = DefaultFontBytes(&from);
        std::string error;
        if (bytes == nullptr) {
            Log::Error("[Engine] Police DejaVuSans.ttf introuvable : les textes ne seront pas affiches.");
        } else if (!(font = FromBytes(std::move(bytes), "DejaVuSans", error))) {
            Log::Error("[Engine] Police illisible (" + from + ") : " + error);
        }
    });
    return font;
}

void Font::SetDefaultFontPath(std::string path) {
    std::lock_guard lock(DefaultMutex);
    DefaultPathSetting = std::move(path);
}

std::shared_ptr<const std::vector<unsigned char>> Font::DefaultFontBytes(std::string* from) {
    std::string set;
    {
        // The path is copied out so that the lock is not held while files are read.
        std::lock_guard lock(DefaultMutex);
        set = DefaultPathSetting;
    }
    std::string where;
    FontFileCache::Bytes bytes;
    if (!set.empty()) {
        where = set;
        // A path that was set is the only one tried; if it cannot be read the result is null, with
        // no fallback.
        bytes = FontFileCache::Read(set);
    } else {
        const AssetSource source = AssetSource::Current();
        where = source.Where() + "/" + DefaultFontFile;
        bytes = FontFileCache::ReadAsset(source, DefaultFontFile);
#ifndef __ANDROID__
        if (bytes == nullptr) {
            where = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
            bytes = FontFileCache::Read(where);
        }
#endif
    }
    // Reports the last place tried, even when nothing was read, so the caller can name it in a
    // message.
    if (from != nullptr) *from = where;
    return bytes;
}

float Font::Ascent(float size) const noexcept { return static_cast<float>(_detail->ascent) * _detail->emScale * size; }

float Font::Descent(float size) const noexcept {
    // Font files usually give the descent as negative, below the baseline; the sign is flipped to
    // return a positive distance.
    return -static_cast<float>(_detail->descent) * _detail->emScale * size;
}

float Font::LineHeight(float size) const noexcept {
    // Subtracting the negative descent adds it: 1536 - (-512) + 0 is 2048 units, or 20 at size 20
    // with 2048 units per em.
    return static_cast<float>(_detail->ascent - _detail->descent + _detail->lineGap) * _detail->emScale * size;
}

int Font::GlyphIndex(char32_t codePoint) const {
    const auto found = _glyphIndices.find(codePoint);
    if (found != _glyphIndices.end()) return found->second;
    const int index = stbtt_FindGlyphIndex(&_detail->info, static_cast<int>(codePoint));
    // Misses are remembered too, as index 0, which HasGlyph reads as absent. This writes to the
    // font even though the method is const.
    _glyphIndices.emplace(codePoint, index);
    return index;
}

bool Font::HasGlyph(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }

// Gives the character actually drawn, or 0 for none: a tab becomes a space, a newline gives 0, and
// a character the font lacks becomes the question mark. Metrics and Glyph both go through it, so
// widths match the pictures.
char32_t Font::Resolve(char32_t codePoint) const {
    if (codePoint == U'\t') return U' ';
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) return 0;
    return HasGlyph(codePoint) ? codePoint : MissingGlyph;
}

float Font::Advance(char32_t codePoint, float size) const {
    const char32_t drawn = Resolve(codePoint);
    if (drawn == 0) return 0.0f;
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&_detail->info, GlyphIndex(drawn), &advance, &bearing);
    return static_cast<float>(advance) * _detail->emScale * size;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    const char32_t a = Resolve(left);
    const char32_t b = Resolve(right);
    if (a == 0 || b == 0) return 0.0f;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&_detail->info, GlyphIndex(a), GlyphIndex(b))) *
           _detail->emScale * size;
}

// The reference must not be kept across another call: packing a new character may grow the atlas,
// which clears _glyphs.
const FontGlyph& Font::Glyph(char32_t codePoint) {
    char32_t drawn = Resolve(codePoint);
    if (drawn == 0) drawn = U' ';
    auto found = _glyphs.find(drawn);
    if (found == _glyphs.end()) {
        PackMissing({drawn});
        found = _glyphs.find(drawn);
        // Storing an empty glyph keeps later calls from packing, and logging the failure, again
        // for this character.
        if (found == _glyphs.end()) found = _glyphs.emplace(drawn, FontGlyph{}).first;  // atlas full
    }
    return found->second;
}

const std::shared_ptr<Texture>& Font::Atlas() const {
    if (_atlasBehind) {
        // Call this after fetching the glyphs of a text: a Glyph call that packs something sets
        // the flag again, and the texture lacks the new picture until the next Atlas call.
        _atlasBehind = false;
        const Detail& d = *_detail;
        if (_atlas->Width() != d.width || _atlas->Height() != d.height) {
            _atlas->Resize(d.width, d.height, Color32(255, 255, 255, 0));
        }
        CopyCoverageToAtlas();
    }
    return _atlas;
}

glm::vec4 Font::AtlasUv(const FontGlyph& glyph) const noexcept {
    // Divides by the packer's size, not the texture's, which may still be 1x1 or the size before a
    // growth.
    const float w = static_cast<float>(_detail->width);
    const float h = static_cast<float>(_detail->height);
    return glm::vec4(static_cast<float>(glyph.atlasRect.x) / w, static_cast<float>(glyph.atlasRect.y) / h,
                     static_cast<float>(glyph.atlasRect.x + glyph.atlasRect.z) / w,
                     static_cast<float>(glyph.atlasRect.y + glyph.atlasRect.w) / h);
}

bool Font::PackMissing(const std::vector<char32_t>& codePoints) {
    std::vector<int> wanted;
    for (const char32_t c : codePoints) {
        // Only checks against glyphs already packed; a character listed twice in codePoints would
        // be packed twice.
        if (_glyphs.find(c) == _glyphs.end()) wanted.push_back(static_cast<int>(c));
    }
    if (wanted.empty()) return true;
    Detail& d = *_detail;
    std::vector<stbtt_packedchar> packed(wanted.size());
    stbtt_pack_range range{};
    // The macro makes the size count per em, as emScale does; a bare number would be matched to
    // ascent minus descent instead.
    range.font_size = STBTT_POINT_SIZE(RasterSize);
    range.array_of_unicode_codepoints = wanted.data();
    range.num_chars = static_cast<int>(wanted.size());
    range.chardata_for_range = packed.data();
    // Returns 0 as soon as one character does not fit.
    if (!stbtt_PackFontRanges(&d.pack, _data->data(), 0, &range, 1)) {
        if (d.height >= MaxAtlasHeight) {
            Log::Error("[Engine] Atlas de la police " + _name + " plein : caractere non affiche.");
            return false;
        }
        // Full: grow and pack everything again, the new characters included.
        std::vector<char32_t> all;
        for (const auto& [c, glyph] : _glyphs) all.push_back(c);
        for (const int c : wanted) all.push_back(static_cast<char32_t>(c));
        // Every old position is void after Repack, and with the map left filled the call below
        // would skip these characters as already packed.
        _glyphs.clear();
        Repack(d.width, d.height * 2);
        return PackMissing(all);
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        FontGlyph glyph;
        glyph.quad = glm::vec4(p.xoff, p.yoff, p.xoff2, p.yoff2);
        // Stored as x, y, width, height: x0 = 10 and x1 = 26 give a width of 16, which AtlasUv
        // adds back to find the right edge.
        glyph.atlasRect = glm::ivec4(p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0);
        // False for a space, which keeps its entry but has nothing to draw.
        glyph.hasPicture =
            p.x1 > p.x0 && p.y1 > p.y0 && !stbtt_IsGlyphEmpty(&d.info, GlyphIndex(static_cast<char32_t>(wanted[i])));
        _glyphs[static_cast<char32_t>(wanted[i])] = glyph;
    }
    _atlasBehind = true;
    return true;
}

void Font::Repack(int width, int height) {
    Detail& d = *_detail;
    if (d.packing) stbtt_PackEnd(&d.pack);
    // Changes with the atlas size, the first sizing included, so a holder of older UVs can tell
    // that they are out of date.
    if (d.width != width || d.height != height) ++_generation;
    _atlasBehind = true;
    d.width = width;
    d.height = height;
    d.coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    // Stride 0 means rows without gaps, which lets CopyCoverageToAtlas copy by plain index. The
    // padding keeps neighbouring glyphs from bleeding into each other when the texture is
    // filtered.
    d.packing = stbtt_PackBegin(&d.pack, d.coverage.data(), width, height, 0, GlyphPadding, nullptr) != 0;
    stbtt_PackSetOversampling(&d.pack, 1, 1);
}

void Font::CopyCoverageToAtlas() const {
    const Detail& d = *_detail;
    std::vector<Color32> pixels(d.coverage.size());
    // Coverage goes into alpha over plain white, so a tint multiplied in gives the text its
    // colour.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = Color32(255, 255, 255, d.coverage[i]);
    _atlas->SetPixels(std::move(pixels));
}

}  // namespace Engine
