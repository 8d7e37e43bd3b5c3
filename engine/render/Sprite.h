// A picture for the interface: a rectangle of a texture, with optional borders that stay unstretched
// when the picture is drawn sliced (rounded cards and buttons of any size from one small picture).
#pragma once

#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace Engine {

class Sprite {
public:
    // The whole texture. Throws std::invalid_argument for a null texture.
    explicit Sprite(std::shared_ptr<Texture> texture, std::string name = {});
    // `rect` in texture pixels: x, y from the top-left corner, then width and height; clamped to the texture.
    Sprite(std::shared_ptr<Texture> texture, glm::vec4 rect, std::string name = {});

    const std::string& Name() const noexcept { return _name; }
    const std::shared_ptr<Texture>& GetTexture() const noexcept { return _texture; }
    glm::vec4 Rect() const noexcept { return _rect; }
    // Width and height in pixels.
    glm::vec2 Size() const noexcept { return {_rect.z, _rect.w}; }
    // Width / height; 1 for an empty rectangle.
    float AspectRatio() const noexcept;

    // Unstretched borders in pixels: left, bottom, right, top.
    glm::vec4 Border() const noexcept { return _border; }
    void SetBorder(glm::vec4 border) noexcept { _border = glm::max(border, glm::vec4(0.0f)); }
    bool HasBorder() const noexcept;

    // Texture coordinates of the rectangle: u0, v0 (top-left), u1, v1 (bottom-right).
    glm::vec4 Uv() const noexcept;

private:
    std::shared_ptr<Texture> _texture;
    glm::vec4 _rect;
    glm::vec4 _border{0.0f};
    std::string _name;
};

}  // namespace Engine
