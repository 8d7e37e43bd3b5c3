// Graphics: cached triangles rebuilt when dirty or resized, then passed through the effects.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/DefaultResources.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollFrame.h"
#include "engine/ui/VertexEffect.h"

namespace Engine {

Graphic::Graphic() : _rect(GetOrAddComponent<RectTransform>()) {}

void Graphic::SetColor(glm::vec4 color) {
    // Setting the same colour every frame costs no rebuild.
    if (color == _color) return;
    _color = color;
    _dirty = true;
}

void Graphic::SetTint(glm::vec4 tint) {
    if (tint == _tint) return;
    _tint = tint;
    _dirty = true;
}

RectTransform& Graphic::Rect() const {
    if (RectTransform* rect = _rect.Get()) return *rect;
    // Its rectangle was removed: the graphic gets a new one rather than drawing nowhere.
    auto& self = const_cast<Graphic&>(*this);
    self._rect = self.GetOrAddComponent<RectTransform>();
    return *self._rect;
}

std::shared_ptr<Texture> Graphic::MainTexture() const { return DefaultResources::WhiteTexture(); }

// Multiplied per channel, so a white tint leaves the colour as it is. The fade groups' alpha is
// not included.
Color32 Graphic::VertexColor() const noexcept { return Color32::FromColor(_color * _tint); }

const std::vector<UIVertex>& Graphic::Vertices() {
    const glm::vec2 size = Rect().Size();
    // The size is compared here because the rectangle does not tell the graphic when it changes;
    // _builtSize starts negative so that it matches no ordinary size.
    if (_dirty || size != _builtSize || NeedsRebuild()) {
        _vertices.clear();
        BuildVertices(_vertices);
        std::vector<VertexEffect*> effects;
        GetGameObject().GetComponents<VertexEffect>(effects);
        // Each effect receives the list as the previous one left it, so their order on the object
        // matters.
        for (VertexEffect* effect : effects) {
            if (effect->IsActiveAndEnabled()) effect->ModifyMesh(_vertices);
        }
        _builtSize = size;
        _dirty = false;
    }
    return _vertices;
}

// Asked for apart from the vertices, so fading a group rebuilds no triangles.
float Graphic::InheritedAlpha() const { return FadeGroup::AlphaFor(GetGameObject()); }

bool Graphic::TakesPointerAt(glm::vec2 screen) const {
    if (!IsDrawn() || !_raycastTarget) return false;
    if (!FadeGroup::AllowsPointer(GetGameObject())) return false;
    if (!Rect().ContainsScreenPoint(screen)) return false;
    // A row scrolled out of a list is not drawn there (the frame clips it), so it must not take the
    // press either: a tap on the card's heading would otherwise buy what is hidden under it.
    const ScrollFrame* frame = GetGameObject().GetComponentInParent<ScrollFrame>();
    if (frame == nullptr || frame == GetGameObject().GetComponent<ScrollFrame>() || !frame->IsActiveAndEnabled())
        return true;
    const RectTransform* view = frame->viewport ? frame->viewport.Get() : frame->GetComponent<RectTransform>();
    return view == nullptr || view->ContainsScreenPoint(screen);
}

void Graphic::AddQuad(std::vector<UIVertex>& out, glm::vec4 area, glm::vec4 uv, Color32 color) {
    const UIVertex bottomLeft{{area.x, area.y, 0.0f}, {uv.x, uv.w}, color};
    const UIVertex topLeft{{area.x, area.w, 0.0f}, {uv.x, uv.y}, color};
    const UIVertex topRight{{area.z, area.w, 0.0f}, {uv.z, uv.y}, color};
    const UIVertex bottomRight{{area.z, area.y, 0.0f}, {uv.z, uv.w}, color};
    out.insert(out.end(), {bottomLeft, topLeft, topRight, topRight, bottomRight, bottomLeft});
}

}  // namespace Engine
