// Painting the panels' pictures: shapes with smooth edges from their signed distance. Each is
// painted the first time it is drawn, so a panel built hidden costs its pictures nothing until it shows.
#include "ui/PanelSprites.h"

#include "engine/render/Color32.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tovrelune::UI {

namespace {

// Coverage of a pixel at signed distance `d` from an edge (negative inside), over one pixel.
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Signed distance from a point to a rounded box centred on the origin, negative inside. Taking
// absolute values folds the four quadrants into one, and the box is shrunk by the radius so that
// its corners become arc centres.
float RoundedBoxDistance(float x, float y, float halfWidth, float halfHeight, float radius) {
    const float qx = std::fabs(x) - (halfWidth - radius);
    const float qy = std::fabs(y) - (halfHeight - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // The first term measures points beyond the shrunken box, the second is negative only within
    // it, and subtracting the radius moves the edge back out. With half sizes 28 and radius 24,
    // the point (-27.5, 0.5) gives 23.5 + 0 - 24 = -0.5, which Coverage turns into fully opaque.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

std::shared_ptr<Engine::Sprite> PaintCard() {
    // 56 pixels: two corners of 24 and 8 straight pixels between them.
    constexpr int size = PanelSprites::CardRadius * 2 + 8;
    auto texture = std::make_shared<Engine::Texture>(size, size, [](Engine::Texture& picture) {
        const float half = static_cast<float>(size) * 0.5f;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float d =
                    RoundedBoxDistance(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half, half,
                                       half, static_cast<float>(PanelSprites::CardRadius));
                picture.SetPixel(x, y, Engine::Color32(255, 255, 255, static_cast<std::uint8_t>(Coverage(d) * 255.0f)));
            }
        }
    });
    texture->SetName("Carte");
    auto sprite = std::make_shared<Engine::Sprite>(texture, "Carte");
    // Two pixels past the corner keep the whole curve out of the stretched part: borders of 26 on
    // both sides leave 4 of the 56 pixels to stretch.
    const float border = static_cast<float>(PanelSprites::CardRadius + 2);
    sprite->SetBorder({border, border, border, border});
    return sprite;
}

// A disc of `size` pixels; with a rim, the outer ring takes `rim` and the inside `fill`.
std::shared_ptr<Engine::Sprite> PaintDisc(const char* name, int size, Engine::Color32 fill, Engine::Color32 rim,
                                          float rimWidth) {
    // The values are captured by copy because the painting can run after this function has
    // returned.
    auto texture = std::make_shared<Engine::Texture>(size, size, [size, fill, rim, rimWidth](Engine::Texture& picture) {
        const float half = static_cast<float>(size) * 0.5f;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float r = std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
                // The edge lies one pixel inside the picture, leaving room for its soft step: at
                // size 64 alpha falls from full at radius 30.5 to nothing at 31.5.
                const float alpha = Coverage(r - (half - 1.0f));
                // 1 inside the rim, 0 on it. Without a rim width it stays 1, so the rim colour has
                // no effect.
                const float inner = rimWidth > 0.0f ? Coverage(r - (half - 1.0f - rimWidth)) : 1.0f;
                // Blends from `b` to `a` as `inner` goes from 0 to 1. On the coin at radius 25,
                // `inner` is 0.5 and red becomes 234.5, rounded to 235.
                const auto mix = [inner](std::uint8_t a, std::uint8_t b) {
                    return static_cast<std::uint8_t>(
                        std::lround(static_cast<float>(b) * (1.0f - inner) + static_cast<float>(a) * inner));
                };
                // Only the coverage sets the alpha; the alphas of `fill` and `rim` are not read.
                picture.SetPixel(x, y,
                                 Engine::Color32(mix(fill.r, rim.r), mix(fill.g, rim.g), mix(fill.b, rim.b),
                                                 static_cast<std::uint8_t>(alpha * 255.0f)));
            }
        }
    });
    texture->SetName(name);
    return std::make_shared<Engine::Sprite>(texture, name);
}

// Paints white pixels whose alpha alone draws the burst, as the sum of a round glow and rays found
// from the pixel's angle. `rays` counts long and short ones together and must be even for them to
// alternate all the way round.
std::shared_ptr<Engine::Sprite> PaintBurst(int size, int rays) {
    auto texture = std::make_shared<Engine::Texture>(size, size, [size, rays](Engine::Texture& picture) {
        const float half = static_cast<float>(size) * 0.5f;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - half;
                const float dy = static_cast<float>(y) + 0.5f - half;
                const float r = std::hypot(dx, dy) / half;  // 0 at the heart, 1 at the edge
                // The picture's corners lie beyond the unit circle; leaving them here keeps `1 -
                // r` positive below.
                if (r >= 1.0f) {
                    picture.SetPixel(x, y, Engine::Color32(255, 255, 255, 0));
                    continue;
                }
                const float angle = std::atan2(dy, dx);
                // Long and short rays in turn, narrow, each fading towards the edge.
                const float wave = std::cos(angle * static_cast<float>(rays) * 0.5f);
                // The absolute value peaks once per ray, and the sign of the wave tells long rays
                // from short ones at 0.6 strength. The tenth power narrows them: a wave of 0.9 is
                // already down to about 0.35.
                const float ray = std::pow(std::fabs(wave), 10.0f) * (1.0f - r) * (wave > 0.0f ? 1.0f : 0.6f);
                // The glow ends at r = 1 / 1.8, about 0.56. Without the max, squaring would turn
                // the negative values past it into a second, growing glow.
                const float glow = std::pow(std::max(0.0f, 1.0f - r * 1.8f), 2.0f);
                // Near the heart glow and ray together exceed 1, which would not fit the byte
                // below. Halfway out on a long ray they give 0.01 + 0.425 = 0.435, an alpha of
                // 110.
                const float alpha = std::clamp(glow + ray * 0.85f, 0.0f, 1.0f);
                picture.SetPixel(x, y, Engine::Color32(255, 255, 255, static_cast<std::uint8_t>(alpha * 255.0f)));
            }
        }
    });
    texture->SetName("Eclat");
    return std::make_shared<Engine::Sprite>(texture, "Eclat");
}

}  // namespace

const std::shared_ptr<Engine::Sprite>& PanelSprites::Burst() {
    // The static is built on the first call and shared by every later one, so the returned
    // reference stays valid between calls. Sixteen rays make eight long and eight short.
    static const std::shared_ptr<Engine::Sprite> burst = PaintBurst(256, 16);
    return burst;
}

const std::shared_ptr<Engine::Sprite>& PanelSprites::Card() {
    static const std::shared_ptr<Engine::Sprite> card = PaintCard();
    return card;
}

const std::shared_ptr<Engine::Sprite>& PanelSprites::Disc() {
    static const std::shared_ptr<Engine::Sprite> disc =
        PaintDisc("Disque", 64, Engine::Color32(255, 255, 255, 255), Engine::Color32(255, 255, 255, 255), 0.0f);
    return disc;
}

const std::shared_ptr<Engine::Sprite>& PanelSprites::Coin() {
    // At 64 pixels the fill reaches radius 25 and the rim takes the 6 pixels from there to 31.
    static const std::shared_ptr<Engine::Sprite> coin =
        PaintDisc("Piece", 64, Engine::Color32(255, 206, 84, 255), Engine::Color32(214, 150, 40, 255), 6.0f);
    return coin;
}

}  // namespace Tovrelune::UI
