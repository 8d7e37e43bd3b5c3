// A picture on the interface: a sprite (or plain colour) drawn over its rectangle, whole, sliced
// (borders kept, middle stretched: rounded cards of any size) or filled (a gauge: only the part
// up to fillAmount is drawn, from the left or from the right).
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/FillMethod.h"
#include "engine/ui/FillOrigin.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageType.h"

#include <memory>

namespace Engine {

class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& GetSprite() const noexcept { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // The whole texture as the sprite (null clears it).
    void SetTexture(std::shared_ptr<Texture> texture);

    ImageType Type() const noexcept { return _type; }
    void SetType(ImageType type);
    FillMethod Method() const noexcept { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    FillOrigin Origin() const noexcept { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin);
    // 0..1 (clamped): the drawn part of a filled image.
    float FillAmount() const noexcept { return _fillAmount; }
    void SetFillAmount(float amount);
    // Keeps the sprite's proportions inside the rectangle (simple and filled images).
    bool PreserveAspect() const noexcept { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);
    // Canvas units per sprite pixel for the borders of a sliced image.
    float BorderScale() const noexcept { return _borderScale; }
    void SetBorderScale(float scale);

    std::shared_ptr<Texture> MainTexture() const override;

protected:
    void BuildVertices(std::vector<UIVertex>& out) override;

private:
    // The area actually drawn for a simple or filled image (the aspect kept when asked).
    glm::vec4 DrawnArea() const;

    std::shared_ptr<Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::Left;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
    float _borderScale = 1.0f;
};

}  // namespace Engine
