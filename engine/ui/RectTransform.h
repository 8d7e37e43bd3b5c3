// Where an interface element sits: a rectangle placed inside its parent's rectangle by anchors,
// a pivot, a position and a size, in canvas units (the canvas's scale factor turns them into
// screen pixels). It lives beside the element's Transform and is read by the graphics, the
// pointer routing and the renderer.
//   anchorMin / anchorMax: where the rectangle's corners hang in the parent, as fractions of its
//       size (equal anchors: a fixed-size element; apart: it stretches with the parent)
//   pivot: the point of the rectangle that anchoredPosition places, as fractions of its size
//   anchoredPosition: the pivot's offset from the anchors' reference point
//   sizeDelta: the size added to the span between the anchors (the size itself when they meet)
//   localScale, rotation (degrees, counter-clockwise on screen): about the pivot
// Screen positions are pixels from the screen's bottom-left corner, y up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectCorners.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>

namespace Engine {

class Canvas;

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 localScale{1.0f};
    float rotation = 0.0f;

    // The rectangle in its own space (x, y of the bottom-left corner relative to the pivot, width, height).
    glm::vec4 Rect() const;
    glm::vec2 Size() const;
    // Sets sizeDelta so the rectangle has this size with the current anchors.
    void SetSize(glm::vec2 size);

    // Distances of the bottom-left / top-right corners from their anchors.
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);
    // Anchors and offsets in one go: stretch over the whole parent with these margins.
    void Stretch(glm::vec2 offsetMin = glm::vec2(0.0f), glm::vec2 offsetMax = glm::vec2(0.0f));

    // The rectangle of the parent object, or null when the parent has none (or for a root canvas).
    RectTransform* ParentRect() const;
    // The canvas this element is drawn on (on this object or above it), or null.
    Canvas* GetCanvas() const;

    // From this rectangle's own space to screen pixels (a 2D affine matrix).
    glm::mat3 LocalToScreenMatrix() const;
    RectCorners WorldCorners() const;
    // In Unity's order: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // The pivot in screen pixels; setting it moves anchoredPosition.
    glm::vec2 Position() const;
    void SetPosition(glm::vec2 screen);
    // A screen point in this rectangle's own space; false when the rectangle is flattened to nothing.
    bool ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

private:
    friend class Canvas;

    // The rectangle and matrix last worked out, with everything they were worked out from. The
    // fields above are set directly, so a read compares them (and the parent's stamp) instead of
    // relying on being told of a change; only a mismatch redoes the arithmetic, and it hands out
    // a fresh stamp so the children see it.
    struct Layout {
        glm::mat3 matrix{1.0f};
        glm::vec4 rect{0.0f};
        std::uint64_t stamp = 0;  // 0: never worked out
        bool root = false;
        const RectTransform* parent = nullptr;
        std::uint64_t parentStamp = 0;
        glm::vec2 screen{0.0f};
        float scale = 0.0f;
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, anchoredPosition{0.0f}, sizeDelta{0.0f};
        glm::vec2 localScale{0.0f};
        float rotation = 0.0f;
    };
    const Layout& Resolve() const;
    bool SameInputs(const Layout& layout) const;

    // The parent's rectangle in its own space, and its local-to-screen matrix.
    void ParentFrame(glm::vec4& parentRect, glm::mat3& parentMatrix) const;
    bool IsRootCanvas(const Canvas*& canvas) const;

    // Layout is asked for many times a frame: the canvas on this object (set by the canvas
    // itself) and the parent's rectangle are remembered rather than searched each time.
    Ref<Canvas> _ownCanvas;
    mutable const GameObject* _cachedParent = nullptr;
    mutable Ref<RectTransform> _cachedParentRect;
    mutable Layout _layout;
};

}  // namespace Engine
