// Paints a model template into a small picture for the panels: a soft-lit, slightly turned view of
// the whole model on a transparent background, drawn on the CPU so the portraits exist without a
// renderer (headless, in tests, before the window opens).
#pragma once

#include "engine/models/ModelTemplate.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace Tovrelune::Gameplay {

struct PortraitOptions {
    int size = 128;                                      // square picture, in pixels (16..512)
    int supersample = 3;                                 // samples per pixel along each axis, for smooth edges (1..4)
    float yawDegrees = -22.0f;                           // the model turned a little, so tails and wings show
    float pitchDegrees = 8.0f;                           // seen a little from above
    float margin = 0.06f;                                // empty border, as a fraction of the size
    glm::vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};              // multiplies every part's colour
    std::shared_ptr<Engine::Material> materialOverride;  // replaces every part's material when set
};

class PortraitPainter {
public:
    PortraitPainter() = delete;

    // The model as seen from the front (then turned by the options), fitted into the picture;
    // pixels outside the model are fully transparent. Hidden nodes are left out. A model without
    // any mesh gives a transparent picture.
    static std::shared_ptr<Engine::Texture> Paint(const Engine::ModelTemplate& model,
                                                  const PortraitOptions& options = {});
    // The same picture as a sprite named after the model.
    static std::shared_ptr<Engine::Sprite> PaintSprite(const Engine::ModelTemplate& model,
                                                       const PortraitOptions& options = {});
};

}  // namespace Tovrelune::Gameplay
