// Shelf packing of the interface's pictures into shared pages.
#include "engine/render/interface/InterfaceAtlas.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/platform/BackendLog.h"
#include "engine/render/IRenderDevice.h"

namespace Engine {

namespace {

constexpr int Frame = 1;      // texels of copied edge around each picture
constexpr int WhiteSide = 4;  // the plain colour block

}  // namespace

InterfaceAtlas::InterfaceAtlas(IRenderDevice& device, glm::ivec2 pageSize, int mostPages, int firstHeight)
    // A phone's driver may take no texture wider than 2048.
    : _device(device),
      _pageSize(glm::min(pageSize, glm::ivec2(device.MaxTextureSize()))),
      _mostPages(mostPages),
      _firstHeight(std::clamp(firstHeight, 1, _pageSize.y)) {}

InterfaceAtlas::~InterfaceAtlas() {
    for (const Page& page : _pages) {
        _device.ReleaseTexture(page.handle);
    }
}

const InterfaceAtlas::Block* InterfaceAtlas::Find(const void* key, std::uint64_t revision) const {
    const auto found = _entries.find(key);
    return found != _entries.end() && found->second.revision == revision ? &found->second.block : nullptr;
}

bool InterfaceAtlas::Allocate(Page& page, glm::ivec2 size, glm::ivec2& at) {
    if (size.x > _pageSize.x || size.y > page.height) {
        return false;
    }
    // The smallest hole it fits in; what is left of the hole on its right stays a hole.
    auto best = page.holes.end();
    for (auto hole = page.holes.begin(); hole != page.holes.end(); ++hole) {
        if (hole->size.x >= size.x && hole->size.y >= size.y &&
            (best == page.holes.end() || hole->size.x * hole->size.y < best->size.x * best->size.y)) {
            best = hole;
        }
    }
    if (best != page.holes.end()) {
        at = best->at;
        best->at.x += size.x;
        best->size.x -= size.x;
        if (best->size.x <= 0) {
            page.holes.erase(best);
        }
        return true;
    }
    // The lowest shelf it fits on without wasting more than a third of the shelf's height, else the
    // last shelf grown a little, else a new shelf, else any shelf it fits on.
    Shelf* chosen = nullptr;
    for (Shelf& shelf : page.shelves) {
        if (shelf.height >= size.y && shelf.height * 2 <= size.y * 3 && _pageSize.x - shelf.used >= size.x &&
            (chosen == nullptr || shelf.height < chosen->height)) {
            chosen = &shelf;
        }
    }
    if (chosen == nullptr && !page.shelves.empty()) {
        // The last shelf grows to take a picture a little taller than those on it (a glyph atlas
        // baked again with a character more).
        Shelf& last = page.shelves.back();
        if (size.y > last.height && size.y * 3 <= last.height * 4 && last.y + size.y <= page.height &&
            _pageSize.x - last.used >= size.x) {
            last.height = size.y;
            page.bottom = last.y + size.y;
            chosen = &last;
        }
    }
    if (chosen == nullptr && page.bottom + size.y <= page.height) {
        page.shelves.push_back(Shelf{page.bottom, size.y, 0});
        page.bottom += size.y;
        chosen = &page.shelves.back();
    }
    if (chosen == nullptr) {
        for (Shelf& shelf : page.shelves) {
            if (shelf.height >= size.y && _pageSize.x - shelf.used >= size.x) {
                chosen = &shelf;
                break;
            }
        }
    }
    if (chosen == nullptr) {
        return false;
    }
    at = {chosen->used, chosen->y};
    chosen->used += size.x;
    return true;
}

bool InterfaceAtlas::Write(const Page& page, glm::ivec2 at, int width, int height, std::span<const std::uint8_t> pixels,
                           Format format) {
    const int framedWidth = width + 2 * Frame;
    const int framedHeight = height + 2 * Frame;
    _framed.resize(static_cast<std::size_t>(framedWidth) * static_cast<std::size_t>(framedHeight) * 4);
    for (int y = 0; y < framedHeight; ++y) {
        const int sourceY = std::clamp(y - Frame, 0, height - 1);
        for (int x = 0; x < framedWidth; ++x) {
            const int sourceX = std::clamp(x - Frame, 0, width - 1);
            const std::size_t source =
                static_cast<std::size_t>(sourceY) * static_cast<std::size_t>(width) + static_cast<std::size_t>(sourceX);
            std::uint8_t* target = &_framed[(static_cast<std::size_t>(y) * static_cast<std::size_t>(framedWidth) +
                                             static_cast<std::size_t>(x)) *
                                            4];
            if (format == Format::Coverage) {
                target[0] = target[1] = target[2] = 255;
                target[3] = pixels[source];
            } else {
                std::copy_n(&pixels[source * 4], 4, target);
            }
        }
    }
    std::string error;
    if (!_device.UpdateTextureRegion(page.handle, at.x, at.y, framedWidth, framedHeight, _framed, &error)) {
        BackendLog(BackendLogLevel::Warning, "[GlRenderer] Image de l'interface non regroupée : " + error);
        return false;
    }
    return true;
}

void InterfaceAtlas::Reset(Page& page) {
    page.shelves.clear();
    page.bottom = 0;
    page.placed = 0;
    page.holes.clear();
    page.held = 0;
    page.dirty = false;
    page.evict = false;
    glm::ivec2 at{0};
    const std::vector<std::uint8_t> white(static_cast<std::size_t>(WhiteSide * WhiteSide) * 4, 255);
    if (Allocate(page, glm::ivec2(WhiteSide + 2 * Frame), at) &&
        Write(page, at, WhiteSide, WhiteSide, white, Format::Rgba)) {
        page.white = (glm::vec2(at + Frame) + WhiteSide * 0.5f) / glm::vec2(_pageSize.x, page.height);
    }
}

InterfaceAtlas::Page* InterfaceAtlas::NewPage() {
    if (static_cast<int>(_pages.size()) >= _mostPages) {
        return nullptr;
    }
    std::string error;
    // Left unfilled: only what is placed is ever read (each picture with its frame of edge texels).
    Page page;
    page.height = _firstHeight;
    page.handle = _device.AllocateTexture(_pageSize.x, page.height, TextureSettings{true, false, false}, &error);
    if (!page.handle) {
        BackendLog(BackendLogLevel::Warning, "[GlRenderer] Page d'images de l'interface impossible : " + error);
        _mostPages = static_cast<int>(_pages.size());  // not asked again
        return nullptr;
    }
    Reset(page);
    _pages.push_back(std::move(page));
    return &_pages.back();
}

const InterfaceAtlas::Block* InterfaceAtlas::Place(const void* key, std::uint64_t revision, int width, int height,
                                                   std::span<const std::uint8_t> pixels, Format format) {
    const std::size_t bytesPerTexel = format == Format::Coverage ? 1 : 4;
    if (width <= 0 || height <= 0 || width > MostSide || height > MostSide ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytesPerTexel) {
        Release(key);
        return nullptr;
    }
    const auto found = _entries.find(key);
    if (found != _entries.end() && found->second.block.size == glm::ivec2(width, height)) {
        Entry& entry = found->second;
        const glm::ivec2 at = entry.block.origin - Frame;
        if (Write(_pages[entry.page], at, width, height, pixels, format)) {
            entry.revision = revision;
            return &entry.block;
        }
    }
    Release(key);
    const glm::ivec2 framed(width + 2 * Frame, height + 2 * Frame);
    glm::ivec2 at{0};
    std::size_t index = 0;
    for (; index < _pages.size(); ++index) {
        if (Allocate(_pages[index], framed, at)) {
            break;
        }
    }
    if (index == _pages.size() && (NewPage() == nullptr || !Allocate(_pages.back(), framed, at))) {
        _refused = glm::max(_refused, framed);  // Recycle sees whether room must be won back
        return nullptr;
    }
    Page& page = _pages[index];
    if (!Write(page, at, width, height, pixels, format)) {
        return nullptr;
    }
    const long long area = static_cast<long long>(framed.x) * framed.y;
    ++page.placed;
    page.held += area;
    page.dirty = true;
    Entry entry;
    entry.block = Block{page.handle, at + Frame, {width, height}, glm::vec2(_pageSize.x, page.height)};
    entry.revision = revision;
    entry.page = index;
    return &(_entries[key] = entry).block;
}

void InterfaceAtlas::Release(const void* key) {
    const auto found = _entries.find(key);
    if (found == _entries.end()) {
        return;
    }
    Page& page = _pages[found->second.page];
    const glm::ivec2 framed = found->second.block.size + 2 * Frame;
    --page.placed;
    page.held -= static_cast<long long>(framed.x) * framed.y;
    _freed.push_back(Freed{found->second.page, found->second.block.origin - Frame, framed});
    _entries.erase(found);
}

std::optional<glm::vec2> InterfaceAtlas::WhiteIn(TextureHandle handle) const {
    for (const Page& page : _pages) {
        if (page.handle && page.handle == handle) {
            return page.white;
        }
    }
    return std::nullopt;
}

// The first page below its full height is made full height, keeping its texels; the blocks in it
// follow it to its new size.
bool InterfaceAtlas::Grow() {
    for (std::size_t index = 0; index < _pages.size(); ++index) {
        Page& page = _pages[index];
        if (page.height >= _pageSize.y || !page.growable) {
            continue;
        }
        std::string error;
        if (!_device.GrowTexture(page.handle, _pageSize.y, &error)) {
            BackendLog(BackendLogLevel::Warning, "[GlRenderer] Page d'images de l'interface non agrandie : " + error);
            page.growable = false;
            continue;
        }
        const float kept = static_cast<float>(page.height) / static_cast<float>(_pageSize.y);
        page.height = _pageSize.y;
        page.white.y *= kept;
        for (auto& [key, entry] : _entries) {
            if (entry.page == index) {
                entry.block.pageSize = glm::vec2(_pageSize.x, page.height);
            }
        }
        ++_growths;
        return true;
    }
    return false;
}

void InterfaceAtlas::Recycle() {
    // The rightmost first, so that a row of released pictures at a shelf's end all come back; a
    // shelf left empty at the bottom of its page gives back its height too.
    std::sort(_freed.begin(), _freed.end(), [](const Freed& a, const Freed& b) { return a.at.x > b.at.x; });
    for (const Freed& freed : _freed) {
        Page& page = _pages[freed.page];
        for (Shelf& shelf : page.shelves) {
            if (shelf.y == freed.at.y && shelf.used == freed.at.x + freed.size.x) {
                shelf.used = freed.at.x;
                // Holes it now meets at the shelf's end come back with it.
                for (auto hole = page.holes.begin(); hole != page.holes.end();) {
                    if (hole->at.y == shelf.y && hole->at.x + hole->size.x == shelf.used) {
                        shelf.used = hole->at.x;
                        hole = page.holes.erase(hole);
                    } else {
                        ++hole;
                    }
                }
                break;
            }
            if (shelf.y == freed.at.y) {
                page.holes.push_back(Hole{freed.at, {freed.size.x, shelf.height}});
                break;
            }
        }
        while (!page.shelves.empty() && page.shelves.back().used == 0 && page.shelves.size() > 1) {
            page.bottom = page.shelves.back().y;
            page.shelves.pop_back();
        }
    }
    _freed.clear();
    // A picture refused: a page not yet at its full height grows; else, if it would still find no
    // room, the page with the most room left by released pictures, if that is most of its shelves,
    // is emptied.
    if (_refused != glm::ivec2(0) && Grow()) {
        _refused = glm::ivec2(0);
    }
    if (_refused != glm::ivec2(0)) {
        bool fits = static_cast<int>(_pages.size()) < _mostPages;
        for (const Page& page : _pages) {
            Page trial = page;
            glm::ivec2 at{0};
            fits = fits || Allocate(trial, _refused, at);
        }
        Page* roomiest = nullptr;
        const auto spare = [this](const Page& page) {
            return static_cast<long long>(page.bottom) * _pageSize.x - page.held;
        };
        for (Page& page : _pages) {
            if (!fits && page.held * 2 < static_cast<long long>(page.bottom) * _pageSize.x &&
                (roomiest == nullptr || spare(page) > spare(*roomiest))) {
                roomiest = &page;
            }
        }
        if (roomiest != nullptr) {
            roomiest->evict = true;
        }
        _refused = glm::ivec2(0);
    }
    for (std::size_t index = 0; index < _pages.size(); ++index) {
        Page& page = _pages[index];
        if (page.evict && page.placed > 0) {
            std::erase_if(_entries, [index](const auto& entry) { return entry.second.page == index; });
            ++_evictions;
            Reset(page);
        } else if (page.placed == 0 && page.dirty) {
            Reset(page);
        }
    }
}

}  // namespace Engine
