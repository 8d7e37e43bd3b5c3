// Keeps a label inside its box: when its text or its box changes, the font shrinks (down to a
// floor) until the wrapped text fits, and grows back to its own size when there is room again.
// French runs longer than one expects; a text cut by its box reads as a bug.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Tovrelune::UI {

// On the label's object.
class TextFit : public Engine::Component {
public:
    float maxFontSize = 24.0f;  // the size the label is designed at (times the interface's text scale)
    float minFontSize = 14.0f;  // never smaller: past it the text may overflow rather than vanish
    // Labels that take this label's size and must fit at it too: columns of a table whose lines
    // line up only at one size.
    std::vector<Engine::Ref<Engine::Text>> sameSize;

    // Fits now; true when the text fits its box at the chosen size.
    bool Fit();
    // Whether the text, laid out at its current size, stays inside its box.
    static bool Fits(Engine::Text& label);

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

    Engine::Ref<Engine::Text> _label;
    std::string _fittedText;
    Placement _fittedIn;
    std::uint64_t _fittedScale = 0;
};

}  // namespace Tovrelune::UI
