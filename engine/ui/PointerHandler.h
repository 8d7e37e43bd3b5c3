// What an interface control does with the pointer. The routing (InterfaceEvents) finds the
// top-most graphic under a press and gives the press to the first handler on it or above it;
// a drag past a few pixels goes to the first handler there that wants drags (a scroll frame
// takes it from the button it started on, which then gets a cancel instead of a click).
#pragma once

#include <glm/glm.hpp>

namespace Engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(glm::vec2 screen) { (void)screen; }
    virtual void OnPointerUp(glm::vec2 screen) { (void)screen; }
    // Released over the handler it was pressed on, without a drag.
    virtual void OnPointerClick(glm::vec2 screen) { (void)screen; }
    // The press went to a drag somewhere else.
    virtual void OnPointerCancel() {}

    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(glm::vec2 screen) { (void)screen; }
    virtual void OnDrag(glm::vec2 screen, glm::vec2 delta) {
        (void)screen;
        (void)delta;
    }
    virtual void OnEndDrag(glm::vec2 screen) { (void)screen; }
};

}  // namespace Engine
