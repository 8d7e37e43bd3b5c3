// The banner inset: the ad manager's banner height in canvas units, written only when it changes.
#include "ui/AdSafeArea.h"

#include "base/Numbers.h"
#include "monetization/ads/AdManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Tovrelune::UI {

// Polls the banner's height each frame and lifts the bottom edge of this object's rectangle to
// match.
void AdSafeArea::Awake() {
    if (!canvas) canvas = GetGameObject().GetComponentInParent<Engine::Canvas>(true);
}

void AdSafeArea::Update() {
    const Monetization::Ads::AdManager* ads = Monetization::Ads::AdManager::Instance();
    const float banner = ads != nullptr ? ads->BannerHeightPixels() : 0.0f;
    const Engine::Canvas* scaler = canvas.Get();
    const float scale = scaler != nullptr && scaler->ScaleFactor() > 0.0f ? scaler->ScaleFactor() : 1.0f;
    // A 150-pixel banner at scale 3 with padding 12 gives 150 / 3 + 12 = 62 units. Without a
    // banner the padding is dropped too, and the inset is 0.
    const float inset = banner > 0.0f ? banner / scale + std::max(extraPadding, 0.0f) : 0.0f;
    if (Base::WithinFloatTolerance(inset, _appliedInset)) return;
    _appliedInset = inset;
    if (Engine::RectTransform* rect = GetComponent<Engine::RectTransform>()) {
        // Only the bottom moves; the left offset is written back as it was.
        rect->SetOffsetMin({rect->OffsetMin().x, inset});
    }
}

}  // namespace Tovrelune::UI
