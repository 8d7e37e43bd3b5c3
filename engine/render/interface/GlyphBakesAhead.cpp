// Bakes a frame's new glyph atlases on worker threads.
#include "engine/render/interface/GlyphBakesAhead.h"

#include <algorithm>
#include <new>
#include <system_error>

namespace Engine {

void GlyphBakesAhead::Add(int pixelSize, std::vector<char32_t> characters) {
    const std::lock_guard<std::mutex> lock(_mutex);
    Bake& added = _bakes.emplace_back();
    added.key = pixelSize;
    added.characters = std::move(characters);
}

void GlyphBakesAhead::Work(const FontFace& font) {
    for (;;) {
        Bake* bake = nullptr;
        {
            const std::lock_guard<std::mutex> lock(_mutex);
            const auto waiting =
                std::find_if(_bakes.begin(), _bakes.end(), [](const Bake& b) { return b.stage == Stage::Waiting; });
            if (waiting == _bakes.end()) {
                return;
            }
            bake = &*waiting;
            bake->stage = Stage::Baking;
        }
        // stb_truetype only reads the font and writes the atlas it is given.
        Stage done = Stage::Baked;
        try {
            bake->atlas = GlyphAtlas::Bake(font, bake->key, bake->characters, &bake->error);
        } catch (const std::bad_alloc&) {
            bake->atlas.reset();
            done = Stage::Left;  // the draw bakes it and meets the shortage as it would have
        }
        {
            const std::lock_guard<std::mutex> lock(_mutex);
            bake->stage = done;
        }
        _baked.notify_all();
    }
}

void GlyphBakesAhead::Start(const FontFace& font, std::size_t mostWorkers) {
    if (!_workers.empty()) {
        return;
    }
    const std::size_t count = _bakes.size();
    if (count < 2 || mostWorkers == 0) {
        _bakes.clear();  // a lone bake costs no thread: the draw does it
        _holdings.clear();
        return;
    }
    const std::size_t workers = std::min(count, mostWorkers);
    _workers.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i) {
        try {
            _workers.emplace_back([this, &font] { Work(font); });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the draw bakes what none of them takes
        }
    }
}

GlyphBakesAhead::Taken GlyphBakesAhead::Take(int pixelSize, std::span<const char32_t> characters,
                                             std::unique_ptr<GlyphAtlas>& atlas, std::string& error) {
    std::unique_lock<std::mutex> lock(_mutex);
    const auto found = std::find_if(_bakes.begin(), _bakes.end(), [&](const Bake& bake) {
        return bake.key == pixelSize && bake.stage != Stage::Left &&
               std::equal(bake.characters.begin(), bake.characters.end(), characters.begin(), characters.end());
    });
    if (found == _bakes.end()) {
        return Taken::None;
    }
    _baked.wait(lock, [&found] { return found->stage != Stage::Baking; });
    const bool baked = found->stage == Stage::Baked;
    if (baked) {
        atlas = std::move(found->atlas);
        error = std::move(found->error);
    }
    found->stage = Stage::Left;  // taken, or for the caller to bake
    found->atlas.reset();
    return baked ? Taken::Baked : Taken::Left;
}

void GlyphBakesAhead::Stop() {
    if (_workers.empty() && _bakes.empty() && _holdings.empty()) {
        return;  // nothing foreseen this frame
    }
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        for (Bake& bake : _bakes) {
            if (bake.stage == Stage::Waiting) {
                bake.stage = Stage::Left;
            }
        }
    }
    _workers.clear();
    _bakes.clear();
    _holdings.clear();
}

}  // namespace Engine
