// Painting the HUD's pictures from signed distances, with a pixel of soft edge.
#include "ui/HudArt.h"

#include "engine/render/Color32.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace Tovrelune::UI {

namespace {

std::tuple<int, int, int, int, int> KeyOf(glm::vec4 color, int size) {
    const Engine::Color32 c = Engine::Color32::FromColor(color);
    return {c.r, c.g, c.b, c.a, size};
}

// Coverage of a pixel by a shape whose signed distance (pixels, negative inside) is `distance`.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Signed distance from p to a box of half size `half` with corners of radius r, centred at 0.
float RoundedBoxDistance(glm::vec2 p, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

Engine::Color32 Pixel(glm::vec3 rgb, float alpha) {
    return Engine::Color32::FromColor(glm::vec4(glm::clamp(rgb, glm::vec3(0.0f), glm::vec3(1.0f)), alpha));
}

// The pixel centre of (x, y) relative to the picture's centre, y up.
glm::vec2 Centered(int x, int y, int width, int height) {
    return {static_cast<float>(x) + 0.5f - static_cast<float>(width) * 0.5f,
            static_cast<float>(height) * 0.5f - (static_cast<float>(y) + 0.5f)};
}

std::shared_ptr<Engine::Sprite> Finish(std::shared_ptr<Engine::Texture> texture, const std::string& name) {
    texture->SetName(name);
    return std::make_shared<Engine::Sprite>(std::move(texture), name);
}

}  // namespace

std::shared_ptr<Engine::Sprite> HudArt::Disc(glm::vec4 color) {
    auto& sprite = _discs[KeyOf(color, 0)];
    if (sprite) return sprite;
    constexpr int Size = 128;
    constexpr float Radius = 62.0f;
    auto texture = std::make_shared<Engine::Texture>(Size, Size, [color](Engine::Texture& picture) {
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                const glm::vec2 p = Centered(x, y, Size, Size);
                const float alpha = Coverage(glm::length(p) - Radius) * color.a;
                // Light from above: the face is a touch brighter at the top, like a soft toy button.
                const float shade = 1.0f + 0.08f * (p.y / Radius);
                picture.SetPixel(x, y, Pixel(glm::vec3(color) * shade, alpha));
            }
        }
    });
    sprite = Finish(std::move(texture), "HudDisc");
    return sprite;
}

std::shared_ptr<Engine::Sprite> HudArt::RoundedBox(glm::vec4 color, int radius) {
    radius = std::max(radius, 1);
    auto& sprite = _cards[KeyOf(color, radius)];
    if (sprite) return sprite;
    const int size = radius * 2 + 2;
    auto texture = std::make_shared<Engine::Texture>(size, size, [color, radius, size](Engine::Texture& picture) {
        const glm::vec2 half(static_cast<float>(size) * 0.5f);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float distance = RoundedBoxDistance(Centered(x, y, size, size), half, static_cast<float>(radius));
                picture.SetPixel(x, y, Pixel(glm::vec3(color), Coverage(distance) * color.a));
            }
        }
    });
    sprite = Finish(std::move(texture), "HudCard");
    const float border = static_cast<float>(radius);
    sprite->SetBorder(glm::vec4(border));
    return sprite;
}

std::shared_ptr<Engine::Sprite> HudArt::Bar() {
    std::shared_ptr<Engine::Sprite>& sprite = _bar;
    if (sprite) return sprite;
    constexpr int Width = 256;
    constexpr int Height = 32;
    auto texture = std::make_shared<Engine::Texture>(Width, Height, [](Engine::Texture& picture) {
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const float distance =
                    RoundedBoxDistance(Centered(x, y, Width, Height), glm::vec2(Width, Height) * 0.5f, Height * 0.5f);
                picture.SetPixel(x, y, Pixel(glm::vec3(1.0f), Coverage(distance)));
            }
        }
    });
    sprite = Finish(std::move(texture), "HudBar");
    return sprite;
}

std::shared_ptr<Engine::Sprite> HudArt::Coin() {
    std::shared_ptr<Engine::Sprite>& sprite = _coin;
    if (sprite) return sprite;
    constexpr int Size = 64;
    constexpr float Radius = 30.0f;
    auto texture = std::make_shared<Engine::Texture>(Size, Size, [](Engine::Texture& picture) {
        const glm::vec3 rim(0.80f, 0.55f, 0.12f);
        const glm::vec3 face(0.99f, 0.80f, 0.27f);
        const glm::vec3 ring(0.90f, 0.65f, 0.16f);
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                const glm::vec2 p = Centered(x, y, Size, Size);
                const float r = glm::length(p);
                glm::vec3 rgb = r > Radius - 4.0f ? rim : face;
                if (std::abs(r - (Radius - 10.0f)) < 1.5f) rgb = ring;
                // A soft highlight toward the top-left, where the room's window is.
                const float glow = std::max(0.0f, 1.0f - glm::length(p - glm::vec2(-9.0f, 10.0f)) / 12.0f);
                rgb += glm::vec3(0.35f) * glow * glow;
                picture.SetPixel(x, y, Pixel(rgb, Coverage(r - Radius)));
            }
        }
    });
    sprite = Finish(std::move(texture), "HudCoin");
    return sprite;
}

std::shared_ptr<Engine::Sprite> HudArt::Arrow() {
    std::shared_ptr<Engine::Sprite>& sprite = _arrow;
    if (sprite) return sprite;
    constexpr int Size = 32;
    auto texture = std::make_shared<Engine::Texture>(Size, Size, [](Engine::Texture& picture) {
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                const glm::vec2 p = Centered(x, y, Size, Size);
                // The head: a triangle with its tip at the left, x from -13 to -1, growing to ±11.
                const float headHalf = (p.x + 13.0f) * (11.0f / 12.0f);
                const float head = std::max({-(p.x + 13.0f), p.x + 1.0f, std::abs(p.y) - headHalf});
                // The shaft: a rounded stroke from the head to the right edge.
                const float shaft = RoundedBoxDistance(p - glm::vec2(5.0f, 0.0f), glm::vec2(9.0f, 4.0f), 3.5f);
                picture.SetPixel(x, y, Pixel(glm::vec3(1.0f), Coverage(std::min(head, shaft))));
            }
        }
    });
    sprite = Finish(std::move(texture), "HudArrow");
    return sprite;
}

}  // namespace Tovrelune::UI
