// The pictures the panels are drawn with, painted by code: a rounded card drawn sliced at any
// size, a disc and a coin. White pictures take the colour of the image that shows them.
#pragma once

#include "engine/render/Sprite.h"

#include <memory>

namespace Tovrelune::UI {

class PanelSprites {
public:
    PanelSprites() = delete;

    // Corner radius of the card picture, in pixels (its sliced border): drawn at a border scale of
    // 1 the corners are that many canvas units round.
    static constexpr int CardRadius = 24;

    // A white rounded rectangle with sliced borders.
    static const std::shared_ptr<Engine::Sprite>& Card();
    // A white disc.
    static const std::shared_ptr<Engine::Sprite>& Disc();
    // A gold coin with a rim.
    static const std::shared_ptr<Engine::Sprite>& Coin();
    // A white burst of light: soft rays around a glowing heart, fading to nothing at its edge.
    static const std::shared_ptr<Engine::Sprite>& Burst();
};

}  // namespace Tovrelune::UI
