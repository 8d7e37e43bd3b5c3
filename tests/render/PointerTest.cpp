// Touch and mouse presses unified into one pointer, in frame pixels, on any pixel density.
#include <cctype>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlInput.h"

namespace Engine::Sdl {
namespace {

// A double-density phone: 540 × 960 window units, 1080 × 1920 frame pixels.
constexpr glm::vec2 Density{2.0f, 2.0f};
constexpr glm::vec2 Drawable{1080.0f, 1920.0f};

// Positions are in window units, so the expected results are doubled by Density. The default
// `which` of 0 stands for an ordinary mouse; passing SDL_TOUCH_MOUSEID marks the event as one SDL
// made up from a touch. For motion the `button` argument has no effect.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union, so the member filled in must be the one that belongs to the type;
    // button fields written for a motion event would be read back as something else.
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.which = which;
    } else {
        event.button.x = x;
        event.button.y = y;
        event.button.button = button;
        event.button.which = which;
    }
    return event;
}

// One touch is followed by its id, so the down, motion and up events of the same finger must be
// built with the same id.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// What one frame of events must leave behind. `pressed` and `released` tell what happened during
// the frame and may both be true, while `down` is the state at its end. Cases fill the fields by
// position, so two swapped flags among the four would still compile.
struct PointerCase {
    const char* what;
    std::vector<SDL_Event> events;
    bool pressed;
    bool released;
    bool down;
    bool touch;
    glm::vec2 position;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PointerCase; without it a failing case would be shown as raw bytes.
void PrintTo(const PointerCase& c, std::ostream* out) { *out << c.what; }

class PointerCases : public ::testing::TestWithParam<PointerCase> {};

// Every case gets a new SdlInput, so no held button or finger carries over from another case.
// BeginFrame comes before the events because the pressed and released flags are counted per frame.
TEST_P(PointerCases, OneFrameOfEvents) {
    const PointerCase& c = GetParam();
    SdlInput input;
    input.BeginFrame();
    for (const SDL_Event& event : c.events) {
        input.HandleEvent(event, Density, Drawable);
    }
    EXPECT_EQ(input.PointerPressed(), c.pressed);
    EXPECT_EQ(input.PointerReleased(), c.released);
    EXPECT_EQ(input.PointerDown(), c.down);
    EXPECT_EQ(input.PointerIsTouch(), c.touch);
    // Exact float comparison works here because the finger shares that reach the pointer (0.25,
    // 0.5, 0.75) have exact binary forms: 0.75 of 1920 is exactly 1440.
    EXPECT_EQ(input.PointerPosition(), c.position);
}

// The flags in each row read pressed, released, down, touch. A position of {0, 0} means that the
// events were ignored altogether and the pointer never left its starting place.
INSTANTIATE_TEST_SUITE_P(
    SdlInput, PointerCases,
    ::testing::Values(PointerCase{"left button, window units doubled",
                                  {Mouse(SDL_MOUSEBUTTONDOWN, 100, 200)},
                                  true,
                                  false,
                                  true,
                                  false,
                                  {200, 400}},
                      PointerCase{"right button is no press",
                                  {Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT)},
                                  false,
                                  false,
                                  false,
                                  false,
                                  {0, 0}},
                      PointerCase{"finger, normalised over the frame",
                                  {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f)},
                                  true,
                                  false,
                                  true,
                                  true,
                                  {270, 960}},
                      PointerCase{"mouse copy of a finger is ignored",
                                  {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
                                  false,
                                  false,
                                  false,
                                  false,
                                  {0, 0}},
                      PointerCase{"second finger neither presses nor moves",
                                  {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f),
                                   Finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), Finger(SDL_FINGERUP, 2, 0.2f, 0.2f)},
                                  true,
                                  false,
                                  true,
                                  true,
                                  {540, 960}},
                      PointerCase{"first finger lifts: released where it left",
                                  {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 1, 0.5f, 0.75f),
                                   Finger(SDL_FINGERUP, 1, 0.5f, 0.75f)},
                                  true,
                                  true,
                                  false,
                                  true,
                                  {540, 1440}},
                      PointerCase{"mouse while a finger holds the pointer",
                                  {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Mouse(SDL_MOUSEBUTTONDOWN, 1, 1),
                                   Mouse(SDL_MOUSEMOTION, 2, 2)},
                                  true,
                                  false,
                                  true,
                                  true,
                                  {540, 960}},
                      PointerCase{"hover moves the pointer without a press",
                                  {Mouse(SDL_MOUSEMOTION, 30, 40)},
                                  false,
                                  false,
                                  false,
                                  false,
                                  {60, 80}}),
    [](const ::testing::TestParamInfo<PointerCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a case name, so "left button,
        // window units doubled" becomes left_button__window_units_doubled. Names must also be
        // unique, so two descriptions may not differ in punctuation alone.
        std::string name;
        for (const char* c = info.param.what; *c != '\0'; ++c) {
            // The cast matters because std::isalnum is undefined for negative values, which a
            // plain char can hold.
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

// With no motion event between them, the release itself moves the pointer: it ends at (160, 180),
// while the press position stays at (100, 120), both doubled from window units.
TEST(SdlInput, QuickTapInOneFrameKeepsWhereItBegan) {
    SdlInput input;
    input.BeginFrame();
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 50, 60), Density, Drawable);
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 80, 90), Density, Drawable);
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_FALSE(input.PointerDown());
    EXPECT_EQ(input.PressPosition(), glm::vec2(100, 120));
    EXPECT_EQ(input.PointerPosition(), glm::vec2(160, 180));

    // A new frame without events must clear both flags, or one tap would be acted on twice.
    input.BeginFrame();
    EXPECT_FALSE(input.PointerPressed());
    EXPECT_FALSE(input.PointerReleased());
}

}  // namespace
}  // namespace Engine::Sdl
