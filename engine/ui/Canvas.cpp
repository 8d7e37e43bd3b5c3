// Canvases: scale, size and the draw order of their graphics.
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceEvents.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

void Collect(const GameObject& object, std::vector<Graphic*>& out) {
    if (!object.ActiveInHierarchy() || object.IsPendingDestroy()) return;
    std::vector<Graphic*> graphics;
    object.GetComponents<Graphic>(graphics);
    for (Graphic* graphic : graphics) {
        if (graphic->IsActiveAndEnabled()) out.push_back(graphic);
    }
    for (const GameObject* child : object.Children()) Collect(*child, out);
}

}  // namespace

Canvas::Canvas() { GetOrAddComponent<RectTransform>(); }

void Canvas::Awake() {
    Scene& scene = GetScene();
    if (scene.FindFirst<InterfaceEvents>(true) == nullptr) {
        scene.CreateGameObject("InterfaceEvents").AddComponent<InterfaceEvents>();
    }
}

float Canvas::ScaleFactor() const {
    float scale = scaleFactor;
    if (scaleMode == CanvasScaleMode::ScaleWithScreen && referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) {
        const float logWidth = std::log2(static_cast<float>(Screen::Width()) / referenceResolution.x);
        const float logHeight = std::log2(static_cast<float>(Screen::Height()) / referenceResolution.y);
        const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        scale = std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    return std::max(scale, 0.0001f);
}

glm::vec2 Canvas::CanvasSize() const { return Screen::Size() / ScaleFactor(); }

bool Canvas::IsRootCanvas() const {
    const GameObject* parent = GetGameObject().Parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

void Canvas::CollectGraphics(const Scene& scene, std::vector<Graphic*>& out) {
    out.clear();
    std::vector<Canvas*> canvases;
    scene.FindAll<Canvas>(canvases);
    std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* canvas : canvases) Collect(canvas->GetGameObject(), out);
}

}  // namespace Engine
