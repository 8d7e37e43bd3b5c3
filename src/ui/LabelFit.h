// Keeps a label inside its box whatever it says, long French words and names included: when its
// text, its box or the screen changes and the text does not fit, the label is made smaller step
// by step until it does, never below a floor (past it the text may overflow rather than vanish),
// and goes back to its designed size when there is room again. It is made smaller in one of two
// ways: scaled as a whole, laid out in a larger box and scaled down to the designed one, so that
// rich-text runs of any size shrink together (the HUD's labels); or set in a smaller font (plain
// texts that wrap, the panels'). Either way it starts from the interface's text scale (larger with
// the larger-text option) rather than from the designed size alone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Tovrelune::UI {

class LabelFit : public Engine::Component {
public:
    enum class Shrink { Scale = 0, FontSize = 1 };

    // Editor-set. The label on this object when left empty.
    Engine::Ref<Engine::Text> label;
    Shrink shrink = Shrink::Scale;
    float smallestScale = 0.55f;  // Scale: never smaller (0.1..1)
    float maxFontSize = 24.0f;    // FontSize: the size the label is designed at
    float minFontSize = 14.0f;    // FontSize: never smaller
    // FontSize: labels that take this label's size and must fit at it too (columns of a table,
    // whose lines line up only at one size).
    std::vector<Engine::Ref<Engine::Text>> sameSize;

    // Whether the text, laid out in its rectangle at its current size, stays inside it: its widest
    // line within the width, the whole block within the height.
    static bool Fits(Engine::Text& text);

    // Fits the label now, whatever was measured before; whether it fits.
    bool FitNow();

    void Awake() override;
    // After every frame's changes: refits when the text, the screen or the placement of the label
    // or of its parent changed. Measuring the box walks every parent, so it is not done each frame.
    void LateUpdate() override;

private:
    // What decides the box, all cheap to read.
    struct Placement {
        glm::vec2 screen{-1.0f};
        glm::vec4 anchors{-1.0f};
        glm::vec2 sizeDelta{-1.0f};
        glm::vec4 parentAnchors{-1.0f};
        glm::vec2 parentSizeDelta{-1.0f};
        friend bool operator==(const Placement&, const Placement&) = default;
    };
    static Placement PlacementOf(const Engine::RectTransform& rect);
    void ScaleToFit(Engine::Text& text);
    void ShrinkFontToFit(Engine::Text& text) const;

    std::string _fittedText;
    Placement _fittedIn;
    bool _fitted = false;
    std::uint64_t _fittedScale = 0;  // the interface text scale's generation fitted for
    glm::vec2 _designedDelta{0.0f};  // Scale: the rectangle's own size as designed
};

}  // namespace Tovrelune::UI
