// Image triangles: one quad, nine quads for slicing, or a quad cut at the fill amount.
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

// Stores how a picture should look and turns it into triangles on demand. The setters only record
// state and mark the vertices dirty; the base class later calls BuildVertices with an empty list
// when it needs them. A sliced image whose sprite has borders becomes up to nine quads. Anything
// else becomes one quad over DrawnArea, cut down first when the type is filled.
void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetTexture(std::shared_ptr<Texture> texture) {
    // Each non-null call wraps the texture in a new Sprite, so setting the same texture again
    // still passes the equality test in SetSprite and causes a rebuild.
    SetSprite(texture ? std::make_shared<Sprite>(std::move(texture)) : nullptr);
}

void Image::SetType(ImageType type) {
    _type = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    _fillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillOrigin(FillOrigin origin) {
    _fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so going from 1.0 to 1.3 counts as no change and rebuilds
    // nothing.
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    if (clamped == _fillAmount) return;
    _fillAmount = clamped;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    _preserveAspect = preserve;
    SetVerticesDirty();
}

void Image::SetBorderScale(float scale) {
    _borderScale = std::max(scale, 0.0f);
    SetVerticesDirty();
}

std::shared_ptr<Texture> Image::MainTexture() const { return _sprite ? _sprite->GetTexture() : Graphic::MainTexture(); }

glm::vec4 Image::DrawnArea() const {
    const glm::vec4 rect = Rect().Rect();
    glm::vec4 area(rect.x, rect.y, rect.x + rect.z, rect.y + rect.w);
    if (!_preserveAspect || !_sprite || rect.z <= 0.0f || rect.w <= 0.0f) return area;
    // Fit the sprite inside, keeping the pivot's place.
    const float spriteAspect = _sprite->AspectRatio();
    // Both ratios are width over height. A square sprite in a 200 x 100 rectangle compares 1 with
    // 2, so the height is kept and the width becomes 100; with pivot.x at 0.5 the area starts 50
    // units in.
    const float rectAspect = rect.z / rect.w;
    const glm::vec2 pivot = Rect().pivot;
    if (spriteAspect > rectAspect) {
        const float height = rect.z / spriteAspect;
        area.y = rect.y + (rect.w - height) * pivot.y;
        area.w = area.y + height;
    } else {
        const float width = rect.w * spriteAspect;
        area.x = rect.x + (rect.z - width) * pivot.x;
        area.z = area.x + width;
    }
    return area;
}

void Image::BuildVertices(std::vector<UIVertex>& out) {
    const Color32 color = VertexColor();
    const glm::vec4 uv = _sprite ? _sprite->Uv() : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);

    if (_type == ImageType::Sliced && _sprite && _sprite->HasBorder()) {
        const glm::vec4 rect = Rect().Rect();
        const glm::vec4 border = _sprite->Border();  // left, bottom, right, top in pixels
        const glm::vec2 texture(static_cast<float>(_sprite->GetTexture()->Width()),
                                static_cast<float>(_sprite->GetTexture()->Height()));
        // Borders shrink together when the rectangle is smaller than both of them.
        glm::vec4 b = border * _borderScale;
        // With borders of 20 and 20 in a width of 30, the factor is 30 / 40 = 0.75: each border
        // becomes 15 and the middle column has no width.
        const float shrinkX = b.x + b.z > rect.z && b.x + b.z > 0.0f ? rect.z / (b.x + b.z) : 1.0f;
        const float shrinkY = b.y + b.w > rect.w && b.y + b.w > 0.0f ? rect.w / (b.y + b.w) : 1.0f;
        b *= glm::vec4(shrinkX, shrinkY, shrinkX, shrinkY);
        const float xs[4] = {rect.x, rect.x + b.x, rect.x + rect.z - b.z, rect.x + rect.z};
        const float ys[4] = {rect.y, rect.y + b.y, rect.y + rect.w - b.w, rect.y + rect.w};
        // Texture coordinates use the unscaled border: 16 pixels of a 64-pixel texture span 0.25
        // of u whatever the border scale, which changes only the drawn size.
        const float us[4] = {uv.x, uv.x + border.x / texture.x, uv.z - border.z / texture.x, uv.z};
        // v runs downwards: the bottom row of the rectangle is the sprite's bottom (v1).
        const float vs[4] = {uv.w, uv.w - border.y / texture.y, uv.y + border.w / texture.y, uv.y};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Skips cells without area, such as the middle when the borders have shrunk to
                // meet.
                if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
                AddQuad(out, {xs[column], ys[row], xs[column + 1], ys[row + 1]},
                        {us[column], vs[row + 1], us[column + 1], vs[row]}, color);
            }
        }
        return;
    }

    glm::vec4 area = DrawnArea();
    glm::vec4 drawnUv = uv;
    if (_type == ImageType::Filled) {
        if (_fillAmount <= 0.0f) return;
        const float width = area.z - area.x;
        const float uWidth = uv.z - uv.x;
        if (_fillOrigin == FillOrigin::Left) {
            area.z = area.x + width * _fillAmount;
            // Position and texture are cut by the same fraction, so the picture is uncovered
            // rather than squeezed: at 0.25, a 200-unit area shows its first 50 units with the
            // first quarter of the u range.
            drawnUv.z = uv.x + uWidth * _fillAmount;
        } else {
            area.x = area.z - width * _fillAmount;
            drawnUv.x = uv.z - uWidth * _fillAmount;
        }
    }
    AddQuad(out, area, drawnUv, color);
}

}  // namespace Engine
