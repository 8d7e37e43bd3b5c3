// Interface pictures cut from textures.
#include "engine/render/Sprite.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

// Holds a rectangle clamped inside a texture and converts it to texture coordinates. Both
// constructors end in the one taking a rectangle, which does the null check and the clamping; this
// one tests the texture before reading its size, so that a null reaches that check.
Sprite::Sprite(std::shared_ptr<Texture> texture, std::string name)
    : Sprite(texture,
             texture
                 ? glm::vec4(0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()))
                 : glm::vec4(0.0f),
             std::move(name)) {}

Sprite::Sprite(std::shared_ptr<Texture> texture, glm::vec4 rect, std::string name)
    : _texture(std::move(texture)), _name(std::move(name)) {
    if (!_texture) throw std::invalid_argument("Sprite needs a texture");
    const float width = static_cast<float>(_texture->Width());
    const float height = static_cast<float>(_texture->Height());
    const float x = std::clamp(rect.x, 0.0f, width);
    const float y = std::clamp(rect.y, 0.0f, height);
    // The size is cut to what remains past the corner: in a texture 64 wide, x = 50 with width 30
    // keeps 14.
    _rect = glm::vec4(x, y, std::clamp(rect.z, 0.0f, width - x), std::clamp(rect.w, 0.0f, height - y));
}

float Sprite::AspectRatio() const noexcept { return _rect.w > 0.0f && _rect.z > 0.0f ? _rect.z / _rect.w : 1.0f; }

bool Sprite::HasBorder() const noexcept {
    return _border.x > 0.0f || _border.y > 0.0f || _border.z > 0.0f || _border.w > 0.0f;
}

// In a texture 64 wide, x = 16 with width 32 gives u from 0.25 to 0.75.
glm::vec4 Sprite::Uv() const noexcept {
    const float width = static_cast<float>(_texture->Width());
    const float height = static_cast<float>(_texture->Height());
    return glm::vec4(_rect.x / width, _rect.y / height, (_rect.x + _rect.z) / width, (_rect.y + _rect.w) / height);
}

}  // namespace Engine
