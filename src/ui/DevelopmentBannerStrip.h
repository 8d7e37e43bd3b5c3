// Stands in for the banner advert while the development ad provider runs: a plain strip of the
// height a real banner would take, at the bottom of the screen, so the layout is tried honestly.
// A real ad network draws its own banner; the strip then stays hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace Tovrelune::UI {

class DevelopmentBannerStrip : public Engine::Component {
public:
    // Editor-set: the canvas whose scale turns pixels into canvas units; the nearest one above
    // this object when left empty. The strip's own object holds the Image and its rectangle.
    Engine::Ref<Engine::Canvas> canvas;

    // The strip's height in canvas units; 0 while hidden.
    float ShownHeight() const noexcept { return _shownHeight; }

    void Awake() override;
    void Update() override;

private:
    float _shownHeight = -1.0f;
};

}  // namespace Tovrelune::UI
