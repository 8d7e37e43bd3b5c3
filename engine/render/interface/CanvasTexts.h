// The canvases' texts, drawn from atlases baked at their real pixel size (crisp on any screen
// density) at the places the engine's own layout gave their characters. Their runs of glyphs are
// told to the batch ahead of the frame, so that the atlases it will bake are baked side by side while
// it is drawn.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/render/interface/PlacedGlyph.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Engine {

class InterfaceBatch;

class CanvasTexts {
public:
    // How a text lies on the frame: what its glyph runs are baked and drawn at.
    struct Placement {
        glm::mat3 matrix{1.0f};
        float scale = 1.0f;         // canvas units to pixels, now
        float restingScale = 1.0f;  // and at rest (its canvas's scale)
        bool resting = true;
    };

    explicit CanvasTexts(InterfaceBatch& batch) : _batch(batch) {}

    static Placement PlacementOf(const Text& text);
    // Tells the batch the runs of a text the frame will draw, unless they were told already as they are.
    void Foresee(Text& text, const Placement& placement, float alpha);
    // Once the frame's texts are foreseen: lets go of those not drawn for long.
    void EndForesight();
    // Records the text's glyph runs into the batch; returns how many glyphs it drew.
    int Draw(Text& text, const Placement& placement, float alpha, float frameHeight);

private:
    // What a text was when its runs were last told to the batch.
    struct ToldText {
        std::string text;
        const void* font = nullptr;
        float fontSize = 0.0f;
        bool rich = false;
        float scale = 0.0f;
        float restingScale = 0.0f;
        std::uint64_t frame = 0;  // last planned
    };

    // The size of the atlas a run of glyphs laid at `size` is drawn from.
    static float AtlasSize(const Placement& placement, float size);
    // Tells the batch the text's runs of glyphs, so that the atlases the frame will bake (new
    // sizes, characters new to a size) are baked side by side while it is drawn; false when it
    // draws no glyph.
    bool ForeseeText(Text& text, const Placement& placement, float alpha);
    // Whether the text is as it was when its runs were last told to the batch: its atlases then
    // hold all it draws, and looking through its glyphs again, frame after frame, is spared.
    // Otherwise it is remembered as it is now. A text changed in a way this does not see is only
    // baked for as it is drawn, as without foresight.
    bool Told(const Text& text, const Placement& placement);

    InterfaceBatch& _batch;
    std::vector<PlacedGlyph> _run;
    std::vector<char32_t> _wanted;  // scratch for ForeseeText
    std::unordered_map<const Text*, ToldText> _told;
    std::uint64_t _frames = 0;
};

}  // namespace Engine
