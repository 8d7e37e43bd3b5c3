// A panel's portrait placement kept, and its landscape one applied while the screen is wide.
#include "ui/LandscapeDock.h"

#include "ui/HudArrangement.h"

#include "engine/core/GameObject.h"

namespace Tovrelune::UI {

// The portrait placement is read from the rectangle as it stands now, so this must run before the
// first Apply overwrites it.
void LandscapeDock::Awake() {
    if (!canvas) canvas = GetGameObject().GetComponentInParent<Engine::Canvas>(true);
    if (const Engine::RectTransform* rect = GetComponent<Engine::RectTransform>()) {
        _anchorMin = rect->anchorMin;
        _anchorMax = rect->anchorMax;
        _pivot = rect->pivot;
        _position = rect->anchoredPosition;
    }
}

void LandscapeDock::Update() {
    const Engine::Canvas* scaler = canvas.Get();
    if (scaler == nullptr) return;
    const glm::vec2 size = scaler->CanvasSize();
    const bool landscape = size.x >= HudArrangement::LandscapeAspect * size.y;
    // `_docked` starts false, so `_applied` is what lets the first pass through on a portrait
    // screen. After that the placement is written only when the shape flips.
    if (_applied && landscape == _docked) return;
    Apply(landscape);
}

void LandscapeDock::Apply(bool landscape) {
    Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    if (rect == nullptr) return;
    // Set only once a rectangle is found, so Update tries again next frame without one.
    _applied = true;
    _docked = landscape;
    // Both anchors and the pivot share one point: with (0, 1) and (12, -268), the panel's top-left
    // corner sits 12 units right of and 268 below its parent's.
    rect->anchorMin = landscape ? landscapeAnchor : _anchorMin;
    rect->anchorMax = landscape ? landscapeAnchor : _anchorMax;
    rect->pivot = landscape ? landscapeAnchor : _pivot;
    rect->anchoredPosition = landscape ? landscapeOffset : _position;
}

}  // namespace Tovrelune::UI
