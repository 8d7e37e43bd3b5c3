// Keeps a HUD label inside its box whatever it says, long French words and names included: when
// the text or the box changes and the text does not fit at its designed size, the label is laid
// out in a larger box and scaled down to the designed one, so that rich-text runs of any size (the
// status's second line) shrink together; never below a smallest scale.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace Tovrelune::UI {

class HudLabelFit : public Engine::Component {
public:
    // Editor-set. The label on this object when left empty. The box the text must stay in is its
    // rectangle as laid out when the component wakes, following its parent since.
    Engine::Ref<Engine::Text> label;
    float smallestScale = 0.55f;  // never smaller, even when the text still does not fit

    // Whether the text fits the rectangle it is laid out in: its lines (unwrapped when the label
    // does not wrap) within the width, the whole block within the height.
    static bool Fits(const Engine::Text& text);

    // The box on screen, in canvas units, the label was designed for.
    glm::vec2 Box() const noexcept { return _box; }

    // Fits the label now, whatever was measured before.
    void FitNow();

    void Awake() override;
    // After every frame's changes: refits when the text, the screen or the parent's rectangle
    // changed. Laying a rectangle out walks its parents, so the box itself is not measured each frame.
    void LateUpdate() override;

private:
    // What decides the box, all cheap to read: the screen and the parent's own placement.
    struct Surroundings {
        glm::vec2 screen{-1.0f};
        glm::vec4 parentAnchors{-1.0f};
        glm::vec2 parentSizeDelta{-1.0f};
        friend bool operator==(const Surroundings&, const Surroundings&) = default;
    };
    Surroundings Current(const Engine::RectTransform& rect) const;

    std::string _fittedText;
    Surroundings _fittedIn;
    std::uint64_t _fittedScale = 0;
    glm::vec2 _designedDelta{0.0f};
    glm::vec2 _box{-1.0f};
};

}  // namespace Tovrelune::UI
