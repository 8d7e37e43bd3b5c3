// The placeholder banner follows the development provider's banner height every frame.
#include "ui/DevelopmentBannerStrip.h"

#include "base/Numbers.h"
#include "monetization/ads/AdManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Tovrelune::UI {

// Keeps a strip at the bottom of the screen as high as the development provider's banner. Update()
// reads the height in pixels, converts it to canvas units and compares it with _shownHeight; the
// rectangle and the visibility are touched only when it has changed. Without a manager, or with
// another provider, the height is 0 and the strip is hidden.
void DevelopmentBannerStrip::Awake() {
    if (!canvas) canvas = GetGameObject().GetComponentInParent<Engine::Canvas>(true);
}

void DevelopmentBannerStrip::Update() {
    const Monetization::Ads::AdManager* ads = Monetization::Ads::AdManager::Instance();
    const bool development = ads != nullptr && ads->Provider() != nullptr && ads->Provider()->IsDevelopment();
    const float pixels = development ? ads->BannerHeightPixels() : 0.0f;
    const Engine::Canvas* scaler = canvas.Get();
    // A missing canvas or a scale of zero counts as 1, which keeps the division below defined. For
    // example, 150 pixels at a scale of 2.5 give 60 units.
    const float scale = scaler != nullptr && scaler->ScaleFactor() > 0.0f ? scaler->ScaleFactor() : 1.0f;
    const float height = pixels > 0.0f ? pixels / scale : 0.0f;
    // _shownHeight starts at -1, so the first frame gets past this test even at height 0 and hides
    // the strip.
    if (Base::WithinFloatTolerance(height, _shownHeight)) return;
    _shownHeight = height;
    if (Engine::RectTransform* rect = GetComponent<Engine::RectTransform>()) {
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, 0.0f};
        rect->pivot = {0.5f, 0.0f};
        rect->anchoredPosition = {0.0f, 0.0f};
        // The anchors span the full width, so a width delta of 0 matches the parent's; both sit at
        // the bottom, so the second value is the height itself.
        rect->sizeDelta = {0.0f, height};
    }
    // The strip and its caption show only while there is a banner to stand in for.
    for (Engine::GameObject* child : GetGameObject().Children()) child->SetActive(height > 0.0f);
    std::vector<Engine::Graphic*> graphics;
    GetGameObject().GetComponents<Engine::Graphic>(graphics);
    for (Engine::Graphic* graphic : graphics) graphic->SetEnabled(height > 0.0f);
}

}  // namespace Tovrelune::UI
