// The canvases' texts turned into interface-batch glyph runs.
#include "engine/render/interface/CanvasTexts.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/render/interface/CanvasGeometry.h"
#include "engine/render/interface/InterfaceBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

// The matrix's linear part in frame pixels (y down), without its uniform scale: how a run of text turns.
glm::mat2 PixelTurn(const glm::mat3& matrix, float scale) {
    const glm::mat2 linear{glm::vec2(matrix[0]), glm::vec2(matrix[1])};
    // Flipping on both sides only changes the sign of the two off-diagonal terms. A quarter turn
    // at scale 2, with columns (0, 2) and (-2, 0), comes out as (0, -1) and (1, 0).
    const glm::mat2 flip(1.0f, 0.0f, 0.0f, -1.0f);
    // The floor keeps a matrix collapsed to scale 0 from dividing by zero.
    return flip * linear * flip / std::max(scale, 1e-6f);
}

}  // namespace

CanvasTexts::Placement CanvasTexts::PlacementOf(const Text& text) {
    Placement placement;
    const RectTransform& rect = text.Rect();
    placement.matrix = rect.LocalToScreenMatrix();
    // The length of the transformed x axis, so a turned text has the same scale as an upright one;
    // a stretch along y alone does not count.
    placement.scale = glm::length(glm::vec2(placement.matrix[0]));
    const Canvas* canvas = rect.GetCanvas();
    // Without a canvas both scales are equal, so the text counts as resting.
    placement.restingScale = canvas != nullptr ? canvas->ScaleFactor() : placement.scale;
    // A label scaled for a moment (a panel easing in) borrows the atlas of its resting size.
    placement.resting = std::abs(placement.scale - placement.restingScale) <= 0.01f * placement.restingScale;
    return placement;
}

// Foresee and Draw both take their sizes from here, so what is baked ahead is what is drawn. A 16
// unit run at resting scale 1.5 uses the 24 pixel atlas, and still does while its panel eases
// through 0.9, instead of asking for a new atlas at each step.
float CanvasTexts::AtlasSize(const Placement& placement, float size) {
    if (placement.resting) {
        return std::round(size * placement.scale);
    }
    const float resting = std::round(size * placement.restingScale);
    return resting > 0.0f ? resting : size * placement.scale;  // as the batch takes an atlas size of 0
}

void CanvasTexts::Foresee(Text& text, const Placement& placement, float alpha) {
    if (!Told(text, placement) && !ForeseeText(text, placement, alpha)) {
        _told.erase(&text);  // nothing seen yet: looked at again as it fades in
    }
}

void CanvasTexts::EndForesight() {
    constexpr std::uint64_t Forgotten = 600;  // frames after which a text not drawn is let go
    // The sweep runs every 600th frame, so an entry outlives its last use by 601 to 1200 frames:
    // one stamped 599 goes at 1200, one stamped 600 at 1800. Keys are compared as addresses and
    // not followed, so the entry of a destroyed text can wait here.
    if (++_frames % Forgotten == 0) {
        std::erase_if(_told, [this](const auto& entry) { return entry.second.frame + Forgotten < _frames; });
    }
}

bool CanvasTexts::Told(const Text& text, const Placement& placement) {
    // A text met for the first time gets a blank entry, whose scale of 0 matches no text shown at
    // a positive scale.
    ToldText& told = _told[&text];
    // Stamped before the comparison, so that an unchanged text is kept from the sweep too.
    told.frame = _frames;
    if (told.text == text.GetText() && told.font == text.GetFont().get() && told.fontSize == text.FontSize() &&
        told.rich == text.RichText() && told.scale == placement.scale && told.restingScale == placement.restingScale) {
        return true;
    }
    told.text = text.GetText();
    told.font = text.GetFont().get();
    told.fontSize = text.FontSize();
    told.rich = text.RichText();
    told.scale = placement.scale;
    told.restingScale = placement.restingScale;
    return false;
}

// Splits runs and skips characters by the same tests as Draw; a change to one must be made in the
// other, or atlases are baked for the wrong sizes or characters.
bool CanvasTexts::ForeseeText(Text& text, const Placement& placement, float alpha) {
    const TextLayoutResult& layout = text.Layout();
    if (layout.glyphs.empty()) {
        return false;
    }
    // Each run's characters, as Draw hands them to the batch.
    float runSize = layout.glyphs.front().size;
    bool told = false;
    _wanted.clear();
    const auto flush = [&] {
        if (!_wanted.empty()) {
            _batch.Foresee(AtlasSize(placement, runSize), _wanted);
            _wanted.clear();
            told = true;
        }
    };
    for (const LaidGlyph& glyph : layout.glyphs) {
        if (glyph.size != runSize) {
            // Must come before runSize changes, since flush reads the finished run's size from it.
            // Sizes 16, 16, 24, 16 make three runs.
            flush();
            runSize = glyph.size;
        }
        if (glyph.codePoint == U' ' || glyph.codePoint == 0 || glyph.color.a * alpha < Invisible) {
            continue;
        }
        _wanted.push_back(glyph.codePoint);
    }
    flush();
    return told;
}

int CanvasTexts::Draw(Text& text, const Placement& placement, float alpha, float frameHeight) {
    const TextLayoutResult& layout = text.Layout();
    if (layout.glyphs.empty()) {
        return 0;
    }
    int drawn = 0;
    const glm::mat3& matrix = placement.matrix;
    const float scale = placement.scale;
    // An upright text gets the exact identity, free of the small residue AxisAligned tolerates.
    const glm::mat2 turn = AxisAligned(matrix) ? glm::mat2(1.0f) : PixelTurn(matrix, scale);
    const auto flush = [&](float size) {
        if (_run.empty()) return;
        // At rest the run is drawn at its atlas's own rounded size. Otherwise it is drawn at its
        // true size from the resting atlas: size 16 at scale 1, resting at 2, is drawn 16 pixels
        // high from the 32 pixel atlas.
        if (placement.resting) {
            _batch.DrawGlyphs(_run, AtlasSize(placement, size), 0.0f, turn);
        } else {
            _batch.DrawGlyphs(_run, size * scale, AtlasSize(placement, size), turn);
        }
        drawn += static_cast<int>(_run.size());
        _run.clear();
    };
    float runSize = layout.glyphs.front().size;
    _run.clear();
    for (const LaidGlyph& glyph : layout.glyphs) {
        if (glyph.size != runSize) {
            flush(runSize);
            runSize = glyph.size;
        }
        if (glyph.codePoint == U' ' || glyph.codePoint == 0) {
            continue;
        }
        glm::vec4 color = glyph.color;
        color.a *= alpha;
        if (color.a < Invisible) {
            continue;
        }
        const glm::vec2 pen = ToScreen(matrix, glyph.pen);
        _run.push_back(PlacedGlyph{glyph.codePoint, {pen.x, frameHeight - pen.y}, color});
    }
    // The last run has no change of size after it to flush it.
    flush(runSize);
    return drawn;
}

}  // namespace Engine
