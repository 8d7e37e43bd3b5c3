// The HUD's pictures, drawn by code: round button faces, rounded cards, gauge tracks, the coin and
// the trend arrow. Each is made once per set, on first use, and shared by every widget of the HUD
// that set builds (the HUD's builder keeps one; nothing outlives the scene that shows it); its
// pixels are painted the first time it is drawn (on the main thread), so a HUD built but not shown
// yet costs its pictures nothing.
#pragma once

#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <tuple>

#include <glm/glm.hpp>

namespace Tovrelune::UI {

class HudArt {
public:
    // A round button face of that colour, lighter at the top, darker at the bottom (128 px).
    std::shared_ptr<Engine::Sprite> Disc(glm::vec4 color);
    // A rounded card of that colour for a sliced image: its corners of `radius` pixels stay round at
    // any size (scale them with the image's border scale).
    std::shared_ptr<Engine::Sprite> RoundedBox(glm::vec4 color, int radius);
    // A white pill, 256 × 32 px, for gauge tracks and fills (tinted by the image's colour).
    std::shared_ptr<Engine::Sprite> Bar();
    // A gold coin, 64 px.
    std::shared_ptr<Engine::Sprite> Coin();
    // A white arrow pointing left, 32 px: the gauges turn it up or down.
    std::shared_ptr<Engine::Sprite> Arrow();

private:
    using Key = std::tuple<int, int, int, int, int>;  // colour in 1/255 steps, then a size

    std::map<Key, std::shared_ptr<Engine::Sprite>> _discs;
    std::map<Key, std::shared_ptr<Engine::Sprite>> _cards;
    std::shared_ptr<Engine::Sprite> _bar;
    std::shared_ptr<Engine::Sprite> _coin;
    std::shared_ptr<Engine::Sprite> _arrow;
};

}  // namespace Tovrelune::UI
