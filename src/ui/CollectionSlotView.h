// One form of the album: its portrait and name once found, a dark silhouette, "? ? ?" and a hint
// before.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace Tovrelune::UI {

class CollectionSlotView : public Engine::Component {
public:
    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Engine::Image> portrait;
    Engine::Ref<Engine::Text> nameLabel;
    Engine::Ref<Engine::Text> hintLabel;
    Engine::Ref<Engine::Image> background;
    glm::vec4 foundTint{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 silhouetteTint{0.1f, 0.12f, 0.2f, 0.9f};
    glm::vec4 foundBackground{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 lockedBackground{0.48f, 0.54f, 0.62f, 0.85f};

    void Show(const std::string& title, const std::string& hint, std::shared_ptr<Engine::Sprite> icon, bool unlocked);
    void Hide();
};

}  // namespace Tovrelune::UI
