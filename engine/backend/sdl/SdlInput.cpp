// Turns SDL's touch, mouse and keyboard events into the game's single pointer and typed text.
#include "engine/backend/sdl/SdlInput.h"

#include <SDL.h>

namespace Engine::Sdl {

// Folds a stream of SDL events into one pointer, a wheel total, typed text and a few key flags
// that are read by polling. HandleEvent sorts each event and hands accepted contacts to Press and
// Release, where _contact records which device holds the pointer until it lets go. BeginFrame has
// to run before a frame's events, since it clears the per-frame results but keeps what outlasts a
// frame: the held contact, the positions and the text input state.
void SdlInput::BeginFrame() {
    _pointerPressed = false;
    _pointerReleased = false;
    _scrollDelta = 0.0f;
    _typedText.clear();
    _backspaces = 0;
    _submitPressed = false;
    _backPressed = false;
}

// The edge flag stays up until BeginFrame, so a press and release within one frame leave both
// edges set while _pointerDown is already false.
void SdlInput::Press(Contact contact, glm::vec2 position) {
    _contact = contact;
    _pointerDown = true;
    _pointerPressed = true;
    _pointerIsTouch = contact == Contact::Finger;
    _pointerPosition = position;
    _pressPosition = position;
}

// Frees the pointer for either device. _pressPosition and _pointerIsTouch keep describing the
// finished press.
void SdlInput::Release(glm::vec2 position) {
    _contact = Contact::None;
    _pointerDown = false;
    _pointerReleased = true;
    _pointerPosition = position;
}

void SdlInput::HandleEvent(const SDL_Event& event, glm::vec2 windowToPixels, glm::vec2 drawableSize) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            // Mouse events that SDL synthesises from a finger would count the touch twice.
            const Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
            if (which == SDL_TOUCH_MOUSEID) {
                return;
            }
            const glm::vec2 position = event.type == SDL_MOUSEMOTION
                                           ? glm::vec2(event.motion.x, event.motion.y) * windowToPixels
                                           : glm::vec2(event.button.x, event.button.y) * windowToPixels;
            if (event.type == SDL_MOUSEMOTION) {
                // While a finger holds the pointer, a moving mouse must not drag it away.
                if (_contact != Contact::Finger) {
                    _pointerPosition = position;
                }
            } else if (event.button.button == SDL_BUTTON_LEFT) {
                // A button pressed during a touch is ignored, and so is its later release, because
                // _contact is not Mouse then.
                if (event.type == SDL_MOUSEBUTTONDOWN && _contact == Contact::None) {
                    Press(Contact::Mouse, position);
                } else if (event.type == SDL_MOUSEBUTTONUP && _contact == Contact::Mouse) {
                    Release(position);
                }
            }
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Touch coordinates run from 0 to 1: (0.5, 0.25) on a 1600 × 1200 drawable gives pixel
            // (800, 300).
            const glm::vec2 position = glm::vec2(event.tfinger.x, event.tfinger.y) * drawableSize;
            const long long finger = static_cast<long long>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                // Only the first finger down steers the pointer; others wait until it lifts.
                if (_contact == Contact::None) {
                    // Kept so that other fingers' moves and lifts are ignored. A second finger
                    // already resting does not take over when this one lifts; that takes a new
                    // finger down.
                    _fingerId = finger;
                    Press(Contact::Finger, position);
                }
            } else if (_contact == Contact::Finger && finger == _fingerId) {
                if (event.type == SDL_FINGERUP) {
                    Release(position);
                } else {
                    _pointerPosition = position;
                }
            }
            return;
        }
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                const float turns = event.wheel.preciseY;
                // A flipped wheel reports the opposite sign, so it is negated. Several turns in
                // one frame add up.
                _scrollDelta += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -turns : turns;
            }
            return;
        case SDL_TEXTINPUT:
            if (_textInputActive) {
                _typedText += event.text.text;
            }
            return;
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    if (_textInputActive) {
                        // Key repeats count too, so a held key can erase several characters.
                        ++_backspaces;
                    }
                    break;
                case SDLK_RETURN:
                // Unlike Backspace, this is noted even when text input is off.
                case SDLK_KP_ENTER: _submitPressed = true; break;
                case SDLK_ESCAPE:
                case SDLK_AC_BACK: _backPressed = true; break;
                default: break;
            }
            return;
        default: return;
    }
}

void SdlInput::StartTextInput() {
    if (!_textInputActive) {
        SDL_StartTextInput();
        _textInputActive = true;
    }
}

// Clearing the flag also drops text events still queued when input stops.
void SdlInput::StopTextInput() {
    if (_textInputActive) {
        SDL_StopTextInput();
        _textInputActive = false;
    }
}

}  // namespace Engine::Sdl
