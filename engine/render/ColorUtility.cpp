// Hex colour text and HSV conversions.
#include "engine/render/ColorUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine::ColorUtility {

namespace {

// The digit's value 0..15, or -1 for another character, which ParseHtmlColor turns into nullopt.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<glm::vec4> ParseHtmlColor(std::string_view text) {
    // Checked before any character is read, so text[0] and the pairs below stay within the text.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Three pairs for 7 characters, four for 9; with three, alpha keeps its preset 1.
    const std::size_t count = (text.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const int high = HexDigit(text[1 + i * 2]);
        const int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
}

std::string ToHtmlRgba(glm::vec4 color) {
    // Room for '#', eight digits and the terminator; the clamp in byte holds each channel to two
    // digits.
    char buffer[10];
    auto byte = [](float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); };
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                  byte(color.a));
    return buffer;
}

glm::vec3 RgbToHsv(glm::vec3 rgb) {
    const float high = std::max({rgb.r, rgb.g, rgb.b});
    const float low = std::min({rgb.r, rgb.g, rgb.b});
    const float delta = high - low;
    float hue = 0.0f;
    // A grey has no hue: it stays 0, and the division by delta is avoided.
    if (delta > 0.0f) {
        if (high == rgb.r) {
            hue = (rgb.g - rgb.b) / delta;
        } else if (high == rgb.g) {
            hue = 2.0f + (rgb.b - rgb.r) / delta;
        } else {
            // Hue is counted in sixths of the circle from the strongest channel: red 0, green 2,
            // blue 4. For (0, 0.5, 1) this gives 4 - 0.5 = 3.5, then 3.5 / 6 = 0.583.
            hue = 4.0f + (rgb.r - rgb.g) / delta;
        }
        hue /= 6.0f;
        // Negative when red leads and blue exceeds green: (1, 0, 0.5) gives -0.083, which becomes
        // 0.917.
        if (hue < 0.0f) hue += 1.0f;
    }
    const float saturation = high > 0.0f ? delta / high : 0.0f;
    return glm::vec3(hue, saturation, high);
}

glm::vec3 HsvToRgb(glm::vec3 hsv, bool hdr) {
    // Hue wraps around, so 1.25 and -0.75 both mean 0.25.
    const float hue = hsv.x - std::floor(hsv.x);
    const float saturation = std::clamp(hsv.y, 0.0f, 1.0f);
    const float value = hdr ? hsv.z : std::clamp(hsv.z, 0.0f, 1.0f);
    const float sector = hue * 6.0f;
    // A tiny negative hue can round up to exactly 1 above, giving sector 6; the remainder brings
    // it back to red.
    const int index = static_cast<int>(std::floor(sector)) % 6;
    const float fraction = sector - std::floor(sector);
    // p is the weakest channel, q falls and t rises across the sector. Hue 0.25 at full saturation
    // and value is sector 1.5: index 1, q = 0.5, result (0.5, 1, 0).
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * fraction);
    const float t = value * (1.0f - saturation * (1.0f - fraction));
    glm::vec3 rgb;
    switch (index) {
        case 0: rgb = {value, t, p}; break;
        case 1: rgb = {q, value, p}; break;
        case 2: rgb = {p, value, t}; break;
        case 3: rgb = {p, q, value}; break;
        case 4: rgb = {t, p, value}; break;
        default: rgb = {value, p, q}; break;
    }
    return hdr ? rgb : glm::clamp(rgb, glm::vec3(0.0f), glm::vec3(1.0f));
}

float SquaredDistance(glm::vec4 a, glm::vec4 b) {
    const glm::vec4 d = a - b;
    return glm::dot(d, d);
}

}  // namespace Engine::ColorUtility
