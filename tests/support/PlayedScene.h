// A scene test played through the game's interface: frames, the title passed as a player passes
// it, texts read off the screen, and every line the creature says.
#pragma once

#include "support/AssembledScene.h"

#include "engine/ui/InterfaceProbe.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

class PlayedScene : public AssembledScene {
protected:
    // Once the scene is built: hears the creature's lines, then steps until the game has started
    // up (the title screen is then still up).
    void StartUp() {
        spoken.clear();
        onSpoke = controller->Spoke.Subscribe([this](const std::string& line) { spoken.push_back(line); });
        StepUntilReady();
    }

    // Waits out the title's minimum time and taps play.
    void PassTitle() {
        Frames(0.7);
        ASSERT_EQ(Engine::InterfaceProbe::Tap(Scene(), "TitleScreenView/Veil/Play"), Engine::TapResult::Tapped);
        Frame();
    }

    void Frame(double seconds = 1.0 / 60.0) { app->Step(seconds); }
    void Frames(double seconds, double step = 1.0 / 60.0) { app->StepFor(seconds, step); }
    Engine::Scene& Scene() { return app->GetScene(); }
    bool Shows(std::string_view text) { return Engine::InterfaceProbe::IsTextVisible(Scene(), text); }
    std::string TextOf(std::string_view path) {
        const auto* label = Engine::InterfaceProbe::FindWidget<Engine::Text>(Scene(), path, true);
        return label != nullptr ? label->GetText() : std::string("<missing " + std::string(path) + ">");
    }
    std::shared_ptr<const Tovrelune::Gameplay::ShopItem> Item(std::string_view id) const { return content.Item(id); }

    std::vector<std::string> spoken;
    Engine::Subscription onSpoke;
};

}  // namespace TestSupport
