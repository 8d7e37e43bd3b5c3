// One round button of the HUD's bottom bar: a care action, the sleep button, or a shortcut that
// another view hooks (the feed and shop panels' open buttons).
#pragma once

#include "gameplay/care/CareAction.h"

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace Tovrelune::UI {

struct HudButtonSlot {
    enum class Kind : std::int32_t {
        Care = 0,      // applies `action`
        Sleep = 1,     // the sleep button, named by the sleep service's offer
        Shortcut = 2,  // a plain button; whoever owns `name` hooks its click
    };

    Kind kind = Kind::Care;
    std::shared_ptr<const Gameplay::CareAction> action;  // for Care
    std::string name;   // the button's object name ("Care_<action>", "Sleep" or the shortcut's own)
    std::string label;  // the text under the button (a care button shows its action's name instead)
    std::string icon;   // a symbol of the game's font drawn on the button's face
    glm::vec4 color{0.6f, 0.64f, 0.74f, 1.0f};  // the face's colour
};

}  // namespace Tovrelune::UI
