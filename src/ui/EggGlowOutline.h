// A soft outline drawn by rewriting a graphic's triangles: copies of the graphic pushed outward in
// several directions and coloured with a vertical gradient. On a white silhouette the gradient
// shows unchanged (the pixel is texture × colour).
#pragma once

#include "engine/ui/UIVertex.h"
#include "engine/ui/VertexEffect.h"

#include <glm/glm.hpp>

#include <vector>

namespace Tovrelune::UI {

class EggGlowOutline : public Engine::VertexEffect {
public:
    float thickness = 12.0f;  // UI units, >= 0
    glm::vec4 topColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 bottomColor{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;   // 0..1: what the pulse makes breathe
    int steps = 8;            // 4..16 directions
    bool outlineOnly = true;  // drop the graphic's own drawing

    void SetColors(glm::vec4 top, glm::vec4 bottom);
    void SetThickness(float value);
    void SetIntensity(float value);
    void Refresh() { MarkDirty(); }

    void ModifyMesh(std::vector<Engine::UIVertex>& vertices) override;

private:
    // One scratch list for every outline: rebuilds run one at a time on the main thread.
    static std::vector<Engine::UIVertex>& Buffer();
};

}  // namespace Tovrelune::UI
