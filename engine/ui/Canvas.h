// The root of an interface: everything under it is drawn over the 3D view, in hierarchy order
// (a parent before its children, later siblings on top), with canvas units turned into screen
// pixels by its scale factor. Canvases draw in increasing sortingOrder. A canvas takes the
// whole screen; its RectTransform is kept at the screen's size in canvas units.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/CanvasScaleMode.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {

class Graphic;
class Scene;

class Canvas : public Component {
public:
    // Every canvas needs a RectTransform; one is added when missing. Its scene gets the pointer
    // routing (InterfaceEvents) if it has none.
    Canvas();

    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantScale;
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;  // 0 width .. 1 height, blended in log space
    int sortingOrder = 0;

    // Screen pixels per canvas unit (never below 0.0001).
    float ScaleFactor() const;
    // The screen's size in canvas units.
    glm::vec2 CanvasSize() const;
    // A canvas with no canvas above it.
    bool IsRootCanvas() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Every drawn graphic of every active root canvas of the scene, in draw order (the last one is
    // on top). What the renderer draws and what the pointer routing searches backwards.
    static void CollectGraphics(const Scene& scene, std::vector<Graphic*>& out);
};

}  // namespace Engine
