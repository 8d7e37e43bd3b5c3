// Keeps an area of the interface clear of the banner advert: its bottom edge is raised by the
// banner's height (turned into canvas units) plus a small margin, and follows the banner every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace Tovrelune::UI {

class AdSafeArea : public Engine::Component {
public:
    // Editor-set. The canvas whose scale turns pixels into canvas units; the nearest one above
    // this object when left empty.
    Engine::Ref<Engine::Canvas> canvas;
    float extraPadding = 12.0f;  // >= 0, canvas units between the banner and the interface

    // The bottom offset applied last, in canvas units; -1 before the first frame.
    float AppliedInset() const noexcept { return _appliedInset; }

    void Awake() override;
    void Update() override;

private:
    float _appliedInset = -1.0f;
};

}  // namespace Tovrelune::UI
