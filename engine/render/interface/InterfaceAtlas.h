// The interface's small pictures and glyph atlases packed into a few large textures (pages), so that
// quads of different pictures drawn one after another share a draw. Each picture is framed by a copy
// of its edge texels, so that filtering at its edge reads what it reads from the picture on its own,
// clamped; every page also holds a white block, where plain colour quads read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "engine/render/RenderHandle.h"

namespace Engine {
class IRenderDevice;
}  // namespace Engine

namespace Engine {

class InterfaceAtlas {
public:
    struct Block {
        TextureHandle page;
        glm::ivec2 origin{0};  // the picture's top-left texel in the page
        glm::ivec2 size{0};
        glm::vec2 pageSize{1.0f};
        // The picture's texture coordinates (0..1 from its top-left) in the page.
        glm::vec2 Map(glm::vec2 uv) const { return (glm::vec2(origin) + uv * glm::vec2(size)) / pageSize; }
        // A texel corner of the picture (in texels from its top-left) in the page.
        glm::vec2 MapTexel(glm::vec2 texel) const { return (glm::vec2(origin) + texel) / pageSize; }
    };
    enum class Format { Rgba, Coverage };  // coverage: one byte a texel, kept as white of that alpha

    // The largest picture side packed; larger pictures keep a texture of their own.
    static constexpr int MostSide = 1024;

    // A page is made `firstHeight` rows tall (the first screen needs a few hundred, and a driver
    // that fills a new texture pays for every row before the first frame) and grows to the full
    // `pageSize` once a picture finds no room in it.
    explicit InterfaceAtlas(IRenderDevice& device, glm::ivec2 pageSize = {2056, 2048}, int mostPages = 1,
                            int firstHeight = 512);
    ~InterfaceAtlas();
    InterfaceAtlas(const InterfaceAtlas&) = delete;
    InterfaceAtlas& operator=(const InterfaceAtlas&) = delete;

    // Where `key` lies if it was placed at this revision; null otherwise.
    const Block* Find(const void* key, std::uint64_t revision) const;
    // Copies the picture in (width × height texels, rows from the top) under `key`: where it lay when
    // its size is unchanged, anywhere with room otherwise. Null when it is larger than MostSide, its
    // pixels do not match its size, or no page has room: it is then drawn from a texture of its own.
    const Block* Place(const void* key, std::uint64_t revision, int width, int height,
                       std::span<const std::uint8_t> pixels, Format format);
    // Forgets `key`. What it drew stays in its page until the page holds nothing else, so quads
    // recorded this frame still find it.
    void Release(const void* key);
    // How many times pages were emptied of what they held (to win back the room of released
    // pictures): whatever lay there must be placed again, and what was refused may now fit.
    int Evictions() const { return _evictions; }
    // How many times room was made, by emptying a page or growing one: what was refused may now fit.
    // A grown page keeps what it held where it was, at a new size: Find gives it.
    int RoomMade() const { return _evictions + _growths; }
    // Where plain colour reads in that page; nullopt when it is no page.
    std::optional<glm::vec2> WhiteIn(TextureHandle page) const;
    // The first page, none before anything was placed.
    TextureHandle FirstPage() const { return _pages.empty() ? TextureHandle{} : _pages.front().handle; }
    // Wins back the room of released pictures last on their shelves, empties the pages nothing is
    // placed in any more, and a page that refused a picture while most of its room was left by
    // released ones (what it still holds is forgotten). Call once a frame is drawn, when no
    // recorded quad reads the pages any more.
    void Recycle();

    std::size_t PageCount() const { return _pages.size(); }
    std::size_t PlacedCount() const { return _entries.size(); }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;  // texels from the left
    };
    struct Hole {
        glm::ivec2 at{0};
        glm::ivec2 size{0};
    };
    struct Page {
        TextureHandle handle;
        std::vector<Shelf> shelves;
        int bottom = 0;           // where the next shelf starts
        int placed = 0;           // pictures in it (the white block aside)
        std::vector<Hole> holes;  // room released pictures left inside shelves, free again
        long long held = 0;       // texels of the pictures in it
        bool dirty = false;       // something was placed since it was last emptied
        bool evict = false;       // to be emptied though it holds pictures
        glm::vec2 white{0.0f};
        int height = 0;  // rows of its texture, up to the page size's
        bool growable = true;
    };
    struct Entry {
        Block block;
        std::uint64_t revision = 0;
        std::size_t page = 0;
    };

    bool Allocate(Page& page, glm::ivec2 size, glm::ivec2& at);
    bool Grow();
    Page* NewPage();
    // Writes the picture with its frame at `at` (the frame's top-left).
    bool Write(const Page& page, glm::ivec2 at, int width, int height, std::span<const std::uint8_t> pixels,
               Format format);
    void Reset(Page& page);

    IRenderDevice& _device;
    glm::ivec2 _pageSize;
    int _mostPages;
    int _firstHeight;
    std::vector<Page> _pages;
    std::unordered_map<const void*, Entry> _entries;
    struct Freed {
        std::size_t page = 0;
        glm::ivec2 at{0};  // the framed rectangle
        glm::ivec2 size{0};
    };
    std::vector<Freed> _freed;          // released since the last Recycle, whose room it may win back
    std::vector<std::uint8_t> _framed;  // scratch: a picture with its frame
    int _evictions = 0;
    int _growths = 0;
    glm::ivec2 _refused{0};  // the largest framed picture refused since the last Recycle
};

}  // namespace Engine
