// The window, its life cycle and the unified pointer: what the game receives from SDL.
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace Engine::Sdl::Testing {
namespace {

using WindowTest = RenderTest;

TEST_F(WindowTest, OpensPortraitWithAnOpenGlEs3Context) {
    EXPECT_EQ(window->WindowSize(), glm::ivec2(540, 960));
    // Xvfb is an ordinary-density screen: one frame pixel per window unit.
    EXPECT_EQ(window->DrawableSize(), window->WindowSize());
    EXPECT_FLOAT_EQ(window->PixelDensity(), 1.0f);
    // rfind from position 0 can match only at the start, so this asks whether the description
    // begins with the text.
    EXPECT_EQ(renderer->Description().rfind("OpenGL ES 3", 0), 0u) << renderer->Description();
}

TEST_F(WindowTest, ResizingIsReported) {
    window->SetSize(600, 800);
    bool resized = false;
    // The display server answers a resize in its own time, so the events are pumped for up to a
    // second, 100 times 10 ms, stopping at the first pump that reports the change.
    for (int attempt = 0; attempt < 100 && !resized; ++attempt) {
        SDL_Delay(10);
        window->PumpEvents(input);
        resized = window->Resized();
    }
    EXPECT_TRUE(resized);
    EXPECT_EQ(window->WindowSize(), glm::ivec2(600, 800));
    EXPECT_EQ(window->DrawableSize(), glm::ivec2(600, 800));
}

// Every field but the type and the window event stays zero, the window id included.
SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

SDL_Event PlainEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

TEST_F(WindowTest, MinimisingPausesRestoringResumesClosingQuits) {
    // The steps are one sequence: each starts from the state the step before left. pauseChanged
    // speaks of the latest pump alone, so a second minimise stays paused but reports no change.
    // Closing comes last because the steps before it expect no quit.
    struct Step {
        const char* what;
        SDL_Event event;
        bool paused;
        bool pauseChanged;
        bool quit;
    };
    const Step steps[] = {
        {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true, true, false},
        {"minimised again", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true, false, false},
        {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), false, true, false},
        {"sent to the background", PlainEvent(SDL_APP_WILLENTERBACKGROUND), true, true, false},
        {"back in the foreground", PlainEvent(SDL_APP_DIDENTERFOREGROUND), false, true, false},
        {"closed", WindowEvent(SDL_WINDOWEVENT_CLOSE), false, false, true},
    };
    for (const Step& step : steps) {
        // SDL_PushEvent takes a pointer it may write through, and the steps are const, so a copy
        // is pushed.
        SDL_Event event = step.event;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        window->PumpEvents(input);
        EXPECT_EQ(window->Paused(), step.paused) << step.what;
        EXPECT_EQ(window->PauseChanged(), step.pauseChanged) << step.what;
        EXPECT_EQ(window->QuitRequested(), step.quit) << step.what;
    }
}

TEST_F(WindowTest, QuitEventRequestsQuit) {
    SDL_Event event = PlainEvent(SDL_QUIT);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    window->PumpEvents(input);
    EXPECT_TRUE(window->QuitRequested());
}

TEST_F(WindowTest, PointerPressArrivesThroughThePumpInFramePixels) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.x = 120;
    press.button.y = 700;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    window->PumpEvents(input);
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_TRUE(input.PointerDown());
    // The position arrives as sent, with y still counted from the top; window units and frame
    // pixels agree here because the density is 1.
    EXPECT_EQ(input.PressPosition(), glm::vec2(120.0f, 700.0f));

    // The next frame keeps the button held but the press is no longer new.
    window->PumpEvents(input);
    EXPECT_FALSE(input.PointerPressed());
    EXPECT_TRUE(input.PointerDown());
}

TEST_F(WindowTest, TypedTextReachesAFocusedFieldOnly) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "Fée", sizeof(typed.text.text));

    ASSERT_EQ(SDL_PushEvent(&typed), 1);
    window->PumpEvents(input);
    EXPECT_EQ(input.TypedText(), "") << "no field has the focus";

    // Text typed before the focus is dropped, not kept for later: the result below holds "Fée"
    // once.
    input.StartTextInput();
    ASSERT_EQ(SDL_PushEvent(&typed), 1);
    // SDL copied the event into its queue, so the same variable can carry the second text without
    // changing the first.
    SDL_strlcpy(typed.text.text, " déçue", sizeof(typed.text.text));
    ASSERT_EQ(SDL_PushEvent(&typed), 1);
    SDL_Event backspace{};
    backspace.type = SDL_KEYDOWN;
    backspace.key.keysym.sym = SDLK_BACKSPACE;
    ASSERT_EQ(SDL_PushEvent(&backspace), 1);
    window->PumpEvents(input);
    EXPECT_EQ(input.TypedText(), "Fée déçue");
    // The backspace is counted apart and not applied: the text above keeps its last letter, and
    // the field has to remove it.
    EXPECT_EQ(input.Backspaces(), 1);

    window->PumpEvents(input);
    EXPECT_EQ(input.TypedText(), "") << "each frame gets only its own text";
    input.StopTextInput();
}

}  // namespace
}  // namespace Engine::Sdl::Testing
