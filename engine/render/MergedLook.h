// What one draw of merged parts cannot vary from part to part (its parts' colours and places it can):
// the picture, the sheen, the glow, the sides drawn, and whether the surface is faceted (lit at its
// vertices). Parts of one look may share a draw.
#pragma once

#include <glm/vec3.hpp>

#include "engine/render/SurfaceLook.h"

namespace Engine {

struct MergedLook {
    TextureHandle texture;
    float gloss = 0.0f;
    float emission = 0.0f;
    glm::vec3 glow{0.0f};
    bool twoSided = false;
    bool faceted = false;

    static MergedLook Of(const SurfaceLook& look, bool faceted) {
        return {look.texture, look.gloss, look.emission, look.glow, look.twoSided, faceted};
    }
    // The merged draw's own look: white, its parts bring their colours.
    SurfaceLook Surface() const {
        SurfaceLook look;
        look.texture = texture;
        look.gloss = gloss;
        look.emission = emission;
        look.glow = glow;
        look.twoSided = twoSided;
        return look;
    }
    friend bool operator==(const MergedLook&, const MergedLook&) = default;
};

}  // namespace Engine
