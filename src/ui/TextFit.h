// Keeps a label inside its box: when its text or its box changes, the font shrinks (down to a
// floor) until the wrapped text fits, and grows back to its own size when there is room again.
// French runs longer than one expects; a text cut by its box reads as a bug.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <string>

namespace Tovrelune::UI {

// On the label's object.
class TextFit : public Engine::Component {
public:
    float maxFontSize = 24.0f;  // the size the label is designed at
    float minFontSize = 14.0f;  // never smaller: past it the text may overflow rather than vanish

    // Fits now; true when the text fits its box at the chosen size.
    bool Fit();
    // Whether the text, laid out at its current size, stays inside its box.
    static bool Fits(Engine::Text& label);

    void LateUpdate() override;

private:
    Engine::Ref<Engine::Text> _label;
    std::string _fittedText;
    glm::vec2 _fittedSize{-1.0f};
};

}  // namespace Tovrelune::UI
