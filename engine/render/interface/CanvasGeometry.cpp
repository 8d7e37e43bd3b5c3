// Where the scroll frame a graphic sits in clips it on the frame.
#include "engine/render/interface/CanvasGeometry.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollFrame.h"

namespace Engine {

// No value means the graphic is not clipped. Only the one ScrollFrame found is asked: if it is
// inactive, no outer one is tried.
std::optional<PixelRect> ClipFor(const Graphic& graphic, float frameHeight) {
    const ScrollFrame* frame = graphic.GetGameObject().GetComponentInParent<ScrollFrame>();
    if (frame == nullptr || !frame->IsActiveAndEnabled()) {
        return std::nullopt;
    }
    const RectTransform* view = frame->viewport ? frame->viewport.Get() : frame->GetComponent<RectTransform>();
    if (view == nullptr) {
        return std::nullopt;
    }
    const RectCorners corners = view->WorldCorners();
    // Taking the extremes of all four corners keeps the size from going negative for a mirrored
    // view; a turned one gives its bounding box.
    const glm::vec2 low =
        glm::min(glm::min(corners.bottomLeft, corners.topRight), glm::min(corners.topLeft, corners.bottomRight));
    const glm::vec2 high =
        glm::max(glm::max(corners.bottomLeft, corners.topRight), glm::max(corners.topLeft, corners.bottomRight));
    // Flips y to count from the top: with a frame height of 600, a top edge at 500 becomes 100.
    return PixelRect{low.x, frameHeight - high.y, high.x - low.x, high.y - low.y};
}

}  // namespace Engine
