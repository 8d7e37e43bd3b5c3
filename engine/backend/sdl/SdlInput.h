// Touch, mouse and keyboard as the game sees them: one pointer (the first finger or the left button)
// in frame pixels, and the text typed into a focused input field. Fed by SdlWindow::PumpEvents.
#pragma once

#include <string>

#include <glm/vec2.hpp>

typedef union SDL_Event SDL_Event;

namespace Engine::Sdl {

class SdlInput {
public:
    // Forgets what happened during the previous frame (presses, releases, typed text). PumpEvents calls it.
    void BeginFrame();
    // Reads one event. windowToPixels converts window coordinates (mouse) into frame pixels;
    // drawableSize converts normalised touch coordinates.
    void HandleEvent(const SDL_Event& event, glm::vec2 windowToPixels, glm::vec2 drawableSize);

    // The pointer: held down, pressed or released since the last BeginFrame, where (pixels from the
    // top-left corner of the frame), where the latest press began, and whether it is a finger.
    bool PointerDown() const { return _pointerDown; }
    bool PointerPressed() const { return _pointerPressed; }
    bool PointerReleased() const { return _pointerReleased; }
    glm::vec2 PointerPosition() const { return _pointerPosition; }
    glm::vec2 PressPosition() const { return _pressPosition; }
    bool PointerIsTouch() const { return _pointerIsTouch; }
    // Wheel turns this frame, positive away from the player (scrolls content up).
    float ScrollDelta() const { return _scrollDelta; }

    // Text entry for a focused input field: SDL delivers composed UTF-8 (accents, dead keys, IME).
    void StartTextInput();
    void StopTextInput();
    bool TextInputActive() const { return _textInputActive; }
    const std::string& TypedText() const { return _typedText; }  // this frame, UTF-8
    int Backspaces() const { return _backspaces; }               // this frame, while text input is on
    bool SubmitPressed() const { return _submitPressed; }        // Return or keypad Enter
    bool BackPressed() const { return _backPressed; }            // Escape, or the phone's back button

private:
    enum class Contact { None, Mouse, Finger };

    void Press(Contact contact, glm::vec2 position);
    void Release(glm::vec2 position);

    Contact _contact = Contact::None;
    long long _fingerId = 0;
    bool _pointerDown = false;
    bool _pointerPressed = false;
    bool _pointerReleased = false;
    bool _pointerIsTouch = false;
    glm::vec2 _pointerPosition{0.0f, 0.0f};
    glm::vec2 _pressPosition{0.0f, 0.0f};
    float _scrollDelta = 0.0f;

    bool _textInputActive = false;
    std::string _typedText;
    int _backspaces = 0;
    bool _submitPressed = false;
    bool _backPressed = false;
};

}  // namespace Engine::Sdl
