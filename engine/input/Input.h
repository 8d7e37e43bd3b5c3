// Touch and mouse, unified into one pointer: the primary finger (the first one down while none
// was) or the left mouse button; other fingers and buttons are ignored, and while one kind holds
// the pointer the other is ignored too. Positions are screen pixels from the bottom-left, y up.
//
// The backend (or a test) injects events at any time; they become the next frame's at its input
// step (before Start and Update), so what a frame reads stays the same all frame.
// Also the text typed this frame (UTF-8, from the platform's text input, accents included) and
// the editing keys.
#pragma once

#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/PointerEventKind.h"
#include "engine/input/PointerPress.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Input {
public:
    Input() = delete;

    // The new press of this frame, if the pointer went down (the first one when it went down twice).
    // Whether it landed on the interface is judged as the press came in, before the interface
    // reacted to it: a tap whose release closes a panel still belongs to that panel.
    static std::optional<PointerPress> Press();
    static bool PointerDownThisFrame();
    static bool PointerUpThisFrame();
    // Held now (after this frame's events).
    static bool PointerHeld();
    // The last known pointer position.
    static glm::vec2 PointerPosition();
    // This frame's pointer events in the order they happened.
    static const std::vector<PointerEvent>& PointerEvents();

    // Whether the pointer (this frame's press, else the pointer's position) is over an interface
    // element that takes the pointer. False when no interface has registered its test.
    static bool IsPointerOverInterface();
    // The interface registers the test it answers with (null removes it).
    static void SetInterfaceHitTest(std::function<bool(glm::vec2)> test);

    static const std::string& TypedText();
    static bool KeyDownThisFrame(Key key);

    // Whether a text field wants the keyboard (the backend starts or stops text input on it).
    static bool TextInputWanted() noexcept;
    static void SetTextInputWanted(bool wanted) noexcept;

    // Injection, from the backend or a test, on the main thread.
    static void InjectTouch(PointerEventKind kind, int fingerId, glm::vec2 position);
    static void InjectMouse(PointerEventKind kind, glm::vec2 position);
    static void InjectText(std::string_view utf8);
    static void InjectKey(Key key);
    // A whole tap (down and up at one place) for the next frame.
    static void InjectTap(glm::vec2 position);

    // Forgets every event and state (tests start clean with it).
    static void Reset();
};

}  // namespace Engine
