// Something drawn on a canvas: a colour, a texture and a list of triangles in its rectangle's
// space, rebuilt when something about it changes. The list passes through the vertex effects on
// the same object (outlines, glows) before it is drawn. Whether it takes the pointer is its
// raycastTarget; what is drawn on top is what comes later in hierarchy order.
//
// The renderer draws Vertices() with MainTexture() through Rect().LocalToScreenMatrix(), times
// InheritedAlpha() (the fade groups above it).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIVertex.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace Engine {

class Graphic : public Component {
public:
    // Adds the RectTransform the graphic needs when its object has none.
    Graphic();

    glm::vec4 Color() const noexcept { return _color; }
    void SetColor(glm::vec4 color);
    bool RaycastTarget() const noexcept { return _raycastTarget; }
    void SetRaycastTarget(bool target) noexcept { _raycastTarget = target; }

    RectTransform& Rect() const;
    // The picture drawn (white when the graphic has none of its own).
    virtual std::shared_ptr<Texture> MainTexture() const;

    // The triangles to draw (three vertices each), after the vertex effects.
    const std::vector<UIVertex>& Vertices();
    // Asks for a rebuild before the next draw (a vertex effect calls this when it changes).
    void SetVerticesDirty() noexcept { _dirty = true; }

    // The control-state colour a button or slider lays over the graphic's own colour.
    glm::vec4 Tint() const noexcept { return _tint; }
    void SetTint(glm::vec4 tint);

    // The product of the alphas of the fade groups on this object and above.
    float InheritedAlpha() const;
    // Shown: enabled on an active object.
    bool IsDrawn() const noexcept { return IsActiveAndEnabled(); }
    // Takes presses at `screen`: shown, a pointer target, not blocked by a fade group, and the
    // point inside its rectangle and, in a scroll frame's list, inside the frame's viewport.
    bool TakesPointerAt(glm::vec2 screen) const;

    void OnEnable() override { SetVerticesDirty(); }

protected:
    // Writes the graphic's own triangles (before effects).
    virtual void BuildVertices(std::vector<UIVertex>& out) = 0;
    // Something other than colour and size changed that needs a rebuild.
    virtual bool NeedsRebuild() const { return false; }
    // The vertex colour: colour × tint.
    Color32 VertexColor() const noexcept;
    // Two triangles covering `area` (x0, y0, x1, y1) with texture coordinates `uv` (u0, v0 at the
    // top-left corner, u1, v1 at the bottom-right).
    static void AddQuad(std::vector<UIVertex>& out, glm::vec4 area, glm::vec4 uv, Color32 color);

private:
    Ref<RectTransform> _rect;
    glm::vec4 _color{1.0f};
    glm::vec4 _tint{1.0f};
    bool _raycastTarget = true;
    bool _dirty = true;
    glm::vec2 _builtSize{-1.0f};
    std::vector<UIVertex> _vertices;
};

}  // namespace Engine
