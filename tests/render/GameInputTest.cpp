// The window's events reach the game the way a player makes them: a click or a touch on a care
// button clicks it (the window counts pixels from the top, the engine from the bottom), typed text
// arrives with its accents, and minimising pauses the game until the window comes back.
#include "GameSceneFixture.h"

#include "ui/CareButtonView.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InterfaceProbe.h"
#include "engine/render/Screen.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

namespace Tovrelune::RenderTests {
namespace {

class GameInput : public GameSceneTest {
protected:
    // Where a widget's centre is in the window's own units, from its top-left corner.
    glm::vec2 WindowPointOf(const std::string& path) const {
        const Engine::GameObject* widget = Engine::InterfaceProbe::Find(session->App().GetScene(), path);
        EXPECT_NE(widget, nullptr) << path;
        const glm::vec2 screen = widget != nullptr ? Engine::InterfaceProbe::CenterOf(*widget) : glm::vec2(0.0f);
        const float density = session->Runner().Window().PixelDensity();
        return glm::vec2(screen.x, static_cast<float>(Engine::Screen::Height()) - screen.y) / density;
    }
    static void Push(SDL_Event event) { SDL_PushEvent(&event); }
};

TEST_F(GameInput, AClickAndATouchOnACareButtonReachIt) {
    Open(12);
    session->Wear(Core::Creature::EvolutionStage::Baby, "", Core::Creature::Lineage::Feu);
    session->Run(2);
    const std::string path = "Hud/SafeArea/CareBar";
    Engine::GameObject* bar = Engine::InterfaceProbe::Find(session->App().GetScene(), path);
    ASSERT_NE(bar, nullptr);
    std::vector<Engine::Button*> buttons;
    bar->GetComponentsInChildren(buttons);
    // A care button acts in place; the bag's shortcut beside it would open a panel over the bar.
    std::erase_if(buttons,
                  [](Engine::Button* button) { return button->GetComponent<UI::CareButtonView>() == nullptr; });
    ASSERT_FALSE(buttons.empty());
    Engine::Button* play = buttons.front();
    int clicks = 0;
    Engine::Subscription counting = play->Clicked.Subscribe([&clicks] { ++clicks; });
    const glm::vec2 at = WindowPointOf(path + "/" + play->GetGameObject().Name());

    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.windowID = SDL_GetWindowID(session->Runner().Window().Native());
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
    Push(event);
    event.type = SDL_MOUSEBUTTONUP;
    Push(event);
    session->Run(2);
    EXPECT_EQ(clicks, 1) << "the click landed on " << play->GetGameObject().Name();

    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.fingerId = 3;
    touch.tfinger.x = at.x / static_cast<float>(session->Runner().Window().WindowSize().x);
    touch.tfinger.y = at.y / static_cast<float>(session->Runner().Window().WindowSize().y);
    Push(touch);
    touch.type = SDL_FINGERUP;
    Push(touch);
    session->Run(2);
    EXPECT_EQ(clicks, 2) << "the finger too";

    // A click above the bar, in the room, is not the button's.
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.y = static_cast<int>(at.y) - 200;
    Push(event);
    event.type = SDL_MOUSEBUTTONUP;
    Push(event);
    session->Run(2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(GameInput, TypedTextArrivesWithItsAccentsAndMinimisingPausesTheGame) {
    Open(12);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Éloïse");
    Push(text);
    std::string typed;
    session->Runner().frameDrawn = [&typed](Engine::Sdl::GlRenderer&) { typed += Engine::Input::TypedText(); };
    session->Run(1);
    EXPECT_EQ(typed, "Éloïse");

    // Xvfb has no window manager to minimise with: the window's own notice is sent instead.
    const std::filesystem::path save = session->DataFolder() / "data" / "creature.sav";
    std::filesystem::remove(save);
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.windowID = SDL_GetWindowID(session->Runner().Window().Native());
    window.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Push(window);
    const int drawn = session->Runner().FramesDrawn();
    session->Run(3);
    EXPECT_TRUE(session->App().IsPaused());
    EXPECT_EQ(session->Runner().FramesDrawn(), drawn) << "nothing is drawn while minimised";
    EXPECT_TRUE(std::filesystem::exists(save)) << "pausing saved the game";
    window.window.event = SDL_WINDOWEVENT_RESTORED;
    Push(window);
    session->Run(1);
    EXPECT_FALSE(session->App().IsPaused());
    EXPECT_EQ(session->Runner().FramesDrawn(), drawn + 1);
}

}  // namespace
}  // namespace Tovrelune::RenderTests
