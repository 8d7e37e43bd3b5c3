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

// The enabled canvases of every scene: drawn every frame, so they are not searched for.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Where an object sits in its scene's hierarchy, as sibling indices from its root down.
void HierarchyPath(const GameObject& object, std::vector<std::size_t>& path) {
    path.clear();
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) path.push_back(o->SiblingIndex());
    std::reverse(path.begin(), path.end());
}

// Appends the drawn graphics of the object and its subtree, without a scratch list of its own.
void Collect(const GameObject& object, std::vector<Graphic*>& out) {
    if (!object.ActiveInHierarchy() || object.IsPendingDestroy()) return;
    const std::size_t first = out.size();
    object.GetComponents<Graphic>(out);
    out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                             [](const Graphic* graphic) { return !graphic->IsActiveAndEnabled(); }),
              out.end());
    for (const GameObject* child : object.Children()) Collect(*child, out);
}

}  // namespace

Canvas::Canvas() { GetOrAddComponent<RectTransform>()._ownCanvas = this; }

void Canvas::OnEnable() { EnabledCanvases().push_back(this); }

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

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
    if (scaleMode == CanvasScaleMode::FitScreen && referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) {
        const glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
        const float shortRatio = std::min(screen.x, screen.y) / std::min(referenceResolution.x, referenceResolution.y);
        const float longRatio = std::max(screen.x, screen.y) / std::max(referenceResolution.x, referenceResolution.y);
        scale = std::min(shortRatio, longRatio);
    }
    return std::max(scale, 0.0001f);
}

glm::vec2 Canvas::CanvasSize() const { return Screen::Size() / ScaleFactor(); }

bool Canvas::IsRootCanvas() const {
    const GameObject* parent = GetGameObject().Parent();
    if (parent == nullptr) return true;
    for (const GameObject* o = parent; o != nullptr; o = o->Parent()) {
        const RectTransform* rect = o->GetComponent<RectTransform>();
        if (rect != nullptr && rect->_ownCanvas) return false;
        if (rect == nullptr && o->GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

void Canvas::CollectGraphics(const Scene& scene, std::vector<Graphic*>& out) {
    out.clear();
    // Called every frame by the renderer and on every press: the scratch lists keep their room.
    static thread_local std::vector<Canvas*> canvases;
    static thread_local std::vector<std::size_t> pathA;
    static thread_local std::vector<std::size_t> pathB;
    canvases.clear();
    for (Canvas* canvas : EnabledCanvases()) {
        if (&canvas->GetScene() == &scene && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
            canvases.push_back(canvas);
    }
    // By sorting order, then in hierarchy order.
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        HierarchyPath(a->GetGameObject(), pathA);
        HierarchyPath(b->GetGameObject(), pathB);
        return pathA < pathB;
    });
    for (const Canvas* canvas : canvases) Collect(canvas->GetGameObject(), out);
}

}  // namespace Engine
