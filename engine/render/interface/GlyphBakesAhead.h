// The glyph atlases a frame is about to need, baked side by side on worker threads while the frame
// goes on drawing: each bake is a size and the exact characters it holds, and the draw takes the
// one matching what it would bake itself (waiting for it if a worker is at it). CPU only: the
// atlases are handed over as pixels, and placing them is the caller's.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/interface/GlyphAtlas.h"

namespace Engine {

class FontFace;

class GlyphBakesAhead {
public:
    // What a size's atlas will hold as the frame's runs are drawn: the caller's bookkeeping for the
    // frame, dropped with the bakes.
    struct Holding {
        int key = 0;
        bool display = false;
        std::vector<char32_t> extra;
    };
    enum class Taken {
        None,   // no such bake was foreseen, or none has begun
        Baked,  // here is its atlas (or its error)
        Left,   // foreseen, but a worker could not finish it: the caller bakes it
    };

    GlyphBakesAhead() = default;
    ~GlyphBakesAhead() { Stop(); }
    GlyphBakesAhead(const GlyphBakesAhead&) = delete;
    GlyphBakesAhead& operator=(const GlyphBakesAhead&) = delete;

    std::vector<Holding>& Holdings() { return _holdings; }
    void Add(int pixelSize, std::vector<char32_t> characters);
    // Starts at most `mostWorkers` workers on the bakes (none for a lone bake: the draw does it,
    // and costs no thread) and returns at once. Once started, later calls do nothing until Stop.
    void Start(const FontFace& font, std::size_t mostWorkers);
    // Whether Start would begin workers now: not yet started, and more than a lone bake foreseen.
    bool WouldStart() const { return _workers.empty() && _bakes.size() >= 2; }
    // The bake of `pixelSize` with exactly `characters`, waited for if a worker is at it.
    Taken Take(int pixelSize, std::span<const char32_t> characters, std::unique_ptr<GlyphAtlas>& atlas,
               std::string& error);
    // Waiting bakes are left, the workers finish what they began, and all is forgotten.
    void Stop();

private:
    enum class Stage { Waiting, Baking, Baked, Left };  // Left: for the draw to bake, or taken
    struct Bake {
        int key = 0;
        std::vector<char32_t> characters;
        std::unique_ptr<GlyphAtlas> atlas;
        std::string error;
        Stage stage = Stage::Waiting;
    };
    // Bakes waiting atlases, first foreseen first, until none is left.
    void Work(const FontFace& font);

    std::vector<Holding> _holdings;  // the main thread's
    std::mutex _mutex;
    std::condition_variable _baked;
    std::deque<Bake> _bakes;  // a deque: a worker's bake stays where it is while others are added
    std::vector<std::jthread> _workers;
};

}  // namespace Engine
