// Rectangle layout: anchors in the parent's rectangle, then pivot, position, turn and scale, up
// to the root canvas, whose rectangle is the screen in canvas units.
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace Engine {

namespace {

// Works out where each interface rectangle lies on the screen, on demand rather than in a layout
// pass. Reads of size, corners or position go through Resolve, which first resolves the parent, up
// to the root canvas or the screen, and reuses its stored result while its inputs and the parent's
// stamp are unchanged. The setters only rewrite the public fields in the parent's units; the next
// read notices the difference. Each rectangle's own space has its pivot at the origin, and its
// matrix leads from there straight to screen pixels.
constexpr float Pi = 3.14159265358979323846f;

glm::mat3 Translation(glm::vec2 t) {
    glm::mat3 m(1.0f);
    // glm matrices are indexed by column, so m[2] is the translation column, not a row.
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

glm::mat3 Rotation(float degrees) {
    const float r = degrees * Pi / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    glm::mat3 m(1.0f);
    // The columns are where the x and y axes end up: at 90 degrees, (1, 0) goes to (0, 1), a
    // counter-clockwise turn with y up.
    m[0] = glm::vec3(c, s, 0.0f);
    m[1] = glm::vec3(-s, c, 0.0f);
    return m;
}

glm::mat3 Scaling(glm::vec2 s) {
    glm::mat3 m(1.0f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    return m;
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

// Stamps are unique across every rectangle, so a parent destroyed and another made at the same
// address can never pass for the one a child was laid out against.
std::uint64_t NextStamp() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

// `canvas` is filled in even when the answer is false, as for a canvas nested in another, so
// callers must go by the return value.
bool RectTransform::IsRootCanvas(const Canvas*& canvas) const {
    canvas = _ownCanvas.Get();
    return canvas != nullptr && canvas->IsRootCanvas();
}

RectTransform* RectTransform::ParentRect() const {
    const Canvas* canvas = nullptr;
    if (IsRootCanvas(canvas)) return nullptr;
    GameObject* parent = GetGameObject().Parent();
    if (parent == nullptr) return nullptr;
    // The remembered rectangle holds only for the same parent object, so moving the element under
    // another parent brings a new search. A parent without a rectangle is searched again on each
    // call.
    if (parent == _cachedParent) {
        if (RectTransform* cached = _cachedParentRect.Get()) return cached;
    }
    RectTransform* found = parent->GetComponent<RectTransform>();
    _cachedParent = parent;
    _cachedParentRect = found;
    return found;
}

Canvas* RectTransform::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(true); }

void RectTransform::ParentFrame(glm::vec4& parentRect, glm::mat3& parentMatrix) const {
    if (const RectTransform* parent = ParentRect()) {
        const Layout& frame = parent->Resolve();
        parentRect = frame.rect;
        parentMatrix = frame.matrix;
        return;
    }
    // Outside any canvas the screen itself, one unit per pixel.
    const glm::vec2 screen = Screen::Size();
    parentRect = glm::vec4(0.0f, 0.0f, screen.x, screen.y);
    parentMatrix = glm::mat3(1.0f);
}

bool RectTransform::SameInputs(const Layout& layout) const {
    // Exact comparison on purpose: the layout holds copies of these fields, so any difference,
    // however small, means a field was written since.
    return layout.anchorMin == anchorMin && layout.anchorMax == anchorMax && layout.pivot == pivot &&
           layout.anchoredPosition == anchoredPosition && layout.sizeDelta == sizeDelta &&
           layout.localScale == localScale && layout.rotation == rotation;
}

const RectTransform::Layout& RectTransform::Resolve() const {
    Layout& layout = _layout;
    const glm::vec2 screen = Screen::Size();
    const Canvas* canvas = nullptr;
    if (IsRootCanvas(canvas)) {
        const float scale = canvas->ScaleFactor();
        // A root canvas depends on the screen size and scale factor alone; its own anchors,
        // position and size are ignored. The root flag forces a redo when a rectangle that used to
        // be an ordinary child becomes a root.
        if (layout.stamp != 0 && layout.root && layout.screen == screen && layout.scale == scale) return layout;
        const glm::vec2 size = screen / scale;
        layout.root = true;
        layout.parent = nullptr;
        layout.parentStamp = 0;
        layout.screen = screen;
        layout.scale = scale;
        // The origin sits in the middle of the screen. At 1920x1080 with a scale of 2, the size is
        // 960x540 and the rectangle starts at (-480, -270); the matrix doubles that and adds (960,
        // 540), which puts the corner at pixel (0, 0).
        layout.rect = glm::vec4(-size * 0.5f, size);
        layout.matrix = Translation(screen * 0.5f) * Scaling(glm::vec2(scale));
        layout.stamp = NextStamp();
        return layout;
    }

    const RectTransform* parent = ParentRect();
    glm::vec4 parentRect(0.0f, 0.0f, screen.x, screen.y);  // outside any canvas: the screen, one unit per pixel
    glm::mat3 parentMatrix(1.0f);
    std::uint64_t parentStamp = 0;
    if (parent != nullptr) {
        // The parent is resolved before the check below, so its stamp is up to date. If anything
        // above changed, the parent has a new stamp, and this rectangle is worked out again too.
        const Layout& frame = parent->Resolve();
        parentRect = frame.rect;
        parentMatrix = frame.matrix;
        parentStamp = frame.stamp;
    }
    if (layout.stamp != 0 && !layout.root && layout.parent == parent && layout.parentStamp == parentStamp &&
        layout.screen == screen && SameInputs(layout)) {
        return layout;
    }

    const glm::vec2 parentOrigin(parentRect.x, parentRect.y);
    const glm::vec2 parentSize(parentRect.z, parentRect.w);
    const glm::vec2 low = parentOrigin + anchorMin * parentSize;
    const glm::vec2 high = parentOrigin + anchorMax * parentSize;
    // The reference point lies between the anchors at the pivot's fraction. In a parent 960 wide
    // starting at -480, with anchors 0 and 1 across and a pivot of 0.5, it is at x 0, and a
    // sizeDelta of -20 gives a width of 940.
    const glm::vec2 reference = low + (high - low) * pivot;
    const glm::vec2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
    layout.root = false;
    layout.parent = parent;
    layout.parentStamp = parentStamp;
    layout.screen = screen;
    layout.scale = 0.0f;
    layout.anchorMin = anchorMin;
    layout.anchorMax = anchorMax;
    layout.pivot = pivot;
    layout.anchoredPosition = anchoredPosition;
    layout.sizeDelta = sizeDelta;
    layout.localScale = localScale;
    layout.rotation = rotation;
    // Starting at -pivot * size puts the pivot at local (0, 0), which is why the turn and scale
    // below act about it.
    layout.rect = glm::vec4(-pivot * size, size);
    // Read from right to left: scale, turn, move to the anchored place, then the parent's own
    // matrix. Swapping scale and turn would skew rectangles with uneven scales.
    layout.matrix = parentMatrix * Translation(reference + anchoredPosition) * Rotation(rotation) * Scaling(localScale);
    layout.stamp = NextStamp();
    return layout;
}

glm::vec4 RectTransform::Rect() const { return Resolve().rect; }

glm::vec2 RectTransform::Size() const {
    const glm::vec4 rect = Rect();
    return glm::vec2(rect.z, rect.w);
}

void RectTransform::SetSize(glm::vec2 size) {
    const Canvas* canvas = nullptr;
    if (IsRootCanvas(canvas)) return;  // a canvas is the screen's size
    glm::vec4 parentRect;
    glm::mat3 parentMatrix;
    ParentFrame(parentRect, parentMatrix);
    // Reverses the size sum in Resolve: with anchors 0 and 1 in a parent 960 wide, asking for 900
    // stores -60.
    sizeDelta = size - (anchorMax - anchorMin) * glm::vec2(parentRect.z, parentRect.w);
}

glm::vec2 RectTransform::OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
glm::vec2 RectTransform::OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }

// Moves the bottom-left corner and leaves the top-right where it is, by sharing the change between
// size and position. With pivot 0.5, size 100 and position 0, going from -50 to -30 gives size 80
// and position 10, and the other offset stays 50.
void RectTransform::SetOffsetMin(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMin();
    sizeDelta -= change;
    anchoredPosition += change * (glm::vec2(1.0f) - pivot);
}

// The mirror case: the size grows by the change, and the pivot moves by its own fraction of it, so
// OffsetMin stays as it was.
void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

void RectTransform::Stretch(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    // Each setter keeps the other's offset, so the order of the two does not matter. Offsets point
    // right and up: a margin of 10 on the right needs offsetMax.x = -10.
    SetOffsetMin(offsetMin);
    SetOffsetMax(offsetMax);
}

glm::mat3 RectTransform::LocalToScreenMatrix() const { return Resolve().matrix; }

RectCorners RectTransform::WorldCorners() const {
    const Layout& layout = Resolve();
    const glm::vec4 r = layout.rect;
    const glm::mat3& m = layout.matrix;
    // Corners are named in the rectangle's own space. After a half turn, bottomLeft is the one at
    // the upper right of the screen.
    return RectCorners{Apply(m, {r.x, r.y}), Apply(m, {r.x, r.y + r.w}), Apply(m, {r.x + r.z, r.y + r.w}),
                       Apply(m, {r.x + r.z, r.y})};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const RectCorners c = WorldCorners();
    return {glm::vec3(c.bottomLeft, 0.0f), glm::vec3(c.topLeft, 0.0f), glm::vec3(c.topRight, 0.0f),
            glm::vec3(c.bottomRight, 0.0f)};
}

glm::vec2 RectTransform::Position() const { return Apply(LocalToScreenMatrix(), glm::vec2(0.0f)); }

void RectTransform::SetPosition(glm::vec2 screen) {
    const Canvas* canvas = nullptr;
    if (IsRootCanvas(canvas)) return;
    glm::vec4 parentRect;
    glm::mat3 parentMatrix;
    ParentFrame(parentRect, parentMatrix);
    // Move by the difference, carried back into the parent's space.
    const glm::vec2 inParent = Apply(glm::inverse(parentMatrix), screen);
    const glm::vec2 current = Apply(glm::inverse(parentMatrix), Position());
    // anchoredPosition is in the parent's units, so the pixel distance has to be converted: under
    // a parent scaled by 2, moving 30 pixels right adds 15.
    anchoredPosition += inParent - current;
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const {
    const glm::mat3 m = LocalToScreenMatrix();
    // A zero scale on either axis, here or above, makes the determinant zero, and the matrix has
    // no inverse. `local` is then left untouched.
    if (std::fabs(glm::determinant(m)) < 1e-12f) return false;
    local = Apply(glm::inverse(m), screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    glm::vec2 local;
    if (!ScreenPointToLocal(screen, local)) return false;
    const glm::vec4 r = Rect();
    // Tested in the rectangle's own space, so turned and scaled rectangles need no special case.
    // The edges count as inside, and a rectangle with a negative width or height contains no
    // point.
    return local.x >= r.x && local.x <= r.x + r.z && local.y >= r.y && local.y <= r.y + r.w;
}

}  // namespace Engine
