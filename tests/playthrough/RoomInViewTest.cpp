// On every window shape the game holds, the room stays in view as the game assembles it: no control
// over the bed, none over the creature wherever it may stroll, eat or stand at home, and the menu
// button whole on screen, clear of the banner and the other controls, answering a tap.
#include "AssembledGame.h"

#include "core/creature/CreatureState.h"
#include "gameplay/staging/CreatureWander.h"
#include "gameplay/staging/RoomLayout.h"
#include "ui/GameMenuView.h"
#include "ui/IncubationPanelView.h"
#include "ui/TutorialView.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace PlaythroughTests {
namespace {

using Tovrelune::Core::Creature::EvolutionStage;

// Phones from 16:9 to 20:9 at several densities, the smallest supported phone, a 3:4 tablet and
// landscape desktop windows: the shapes of the contact sheet.
const glm::ivec2 Shapes[] = {{540, 960}, {1080, 2400}, {720, 1280}, {360, 640}, {768, 1024}, {960, 540}, {1280, 720}};

// Screen rectangles as (x, y, width, height), pixels from the bottom-left corner.
bool Overlap(glm::vec4 a, glm::vec4 b) {
    return a.x < b.x + b.z - 0.5f && b.x < a.x + a.z - 0.5f && a.y < b.y + b.w - 0.5f && b.y < a.y + a.w - 0.5f;
}

glm::vec4 RectOf(const Engine::GameObject& object) {
    const Engine::RectCorners c = object.GetComponent<Engine::RectTransform>()->WorldCorners();
    const glm::vec2 low = glm::min(c.bottomLeft, c.topRight);
    const glm::vec2 high = glm::max(c.bottomLeft, c.topRight);
    return {low, high - low};
}

class RoomInView : public AssembledGame {
protected:
    // A named baby past every start-up prompt.
    void StartHatched() {
        SaveBaby(Afternoon);
        LaunchAndWait();
        PassTitle();
        Frames(0.5);
        ASSERT_EQ(controller->State()->stage, EvolutionStage::Baby);
    }

    // Where the camera draws a box of the world.
    glm::vec4 OnScreen(glm::vec3 low, glm::vec3 high) const {
        const Engine::Camera& camera = *steps.camera.camera;
        glm::vec2 a(1e9f), b(-1e9f);
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner{(i & 1) != 0 ? high.x : low.x, (i & 2) != 0 ? high.y : low.y,
                                   (i & 4) != 0 ? high.z : low.z};
            const glm::vec2 screen(camera.WorldToScreenPoint(corner));
            a = glm::min(a, screen);
            b = glm::max(b, screen);
        }
        return {a, b - a};
    }
    // The creature's body standing at `foot`, as the stroll measures it.
    glm::vec4 Body(glm::vec3 foot) const {
        const Tovrelune::Gameplay::CreatureWander& w = *steps.creature.wander;
        return OnScreen(foot - glm::vec3(w.bodyHalfWidth, 0.0f, w.bodyHalfDepth),
                        foot + glm::vec3(w.bodyHalfWidth, w.bodyHeight, w.bodyHalfDepth));
    }
    // The bed's model, every part of it.
    glm::vec4 Bed() const {
        const Engine::GameObject* bed = &steps.room.bedSlot->GetGameObject();
        while (bed->Parent() != nullptr && bed->Parent() != steps.room.room) bed = bed->Parent();
        std::vector<Engine::MeshRenderer*> parts;
        bed->GetComponentsInChildren(parts);
        glm::vec3 low(1e9f), high(-1e9f);
        for (const Engine::MeshRenderer* part : parts) {
            const Engine::Bounds bounds = part->WorldBounds();
            low = glm::min(low, bounds.Min());
            high = glm::max(high, bounds.Max());
        }
        return OnScreen(low, high);
    }
};

TEST_F(RoomInView, OnEveryShapeNoControlCoversTheBedOrTheCreatureAndTheMenuButtonIsWholeAndAnswers) {
    namespace Layout = Tovrelune::Gameplay::RoomLayout;
    for (const glm::ivec2 shape : Shapes) {
        const std::string name = std::to_string(shape.x) + "x" + std::to_string(shape.y);
        Engine::Screen::SetSize(shape.x, shape.y);
        StartHatched();
        if (HasFatalFailure()) return;
        Engine::GameObject* menuButton = Engine::InterfaceProbe::Find(Scene(), "GameMenuView/Open");
        ASSERT_NE(menuButton, nullptr) << name;
        const std::vector<std::pair<std::string, glm::vec4>> controls = {
            {"the card", RectOf(steps.interface.hud.topCard->GetGameObject())},
            {"the buttons", RectOf(steps.interface.hud.careBar->GetGameObject())},
            {"the menu button", RectOf(*menuButton)},
            {"the banner", RectOf(*Engine::InterfaceProbe::Find(Scene(), "BannerStrip"))},
        };

        // The menu button: whole on screen, over no other control, and it opens the menu.
        const glm::vec4 menu = controls[2].second;
        const glm::vec2 screen(shape);
        EXPECT_TRUE(menu.x >= -0.5f && menu.y >= -0.5f && menu.x + menu.z <= screen.x + 0.5f &&
                    menu.y + menu.w <= screen.y + 0.5f)
            << name << ": the menu button leaves the screen";
        for (const auto& [what, rect] : controls) {
            if (what != "the menu button") {
                EXPECT_FALSE(Overlap(menu, rect)) << name << ": the menu button over " << what;
            }
        }

        // The bed and the spots the creature always reaches: clear of every control.
        for (const auto& [what, rect] : controls) {
            EXPECT_FALSE(Overlap(Bed(), rect)) << name << ": " << what << " over the bed";
            EXPECT_FALSE(Overlap(Body(Layout::CreatureHome), rect))
                << name << ": " << what << " over the creature at home";
            EXPECT_FALSE(Overlap(Body(Layout::BowlEatingSpot), rect))
                << name << ": " << what << " over the creature at its bowl";
        }
        // Wherever the stroll may take it, across the whole floor.
        int reachable = 0;
        for (float x = Layout::StrollMin.x; x <= Layout::StrollMax.x + 1e-3f; x += 0.1f) {
            for (float z = Layout::StrollMin.y; z <= Layout::StrollMax.y + 1e-3f; z += 0.1f) {
                const glm::vec3 foot{x, Layout::CreatureHome.y, z};
                if (!steps.creature.wander->IsFullyVisible(foot)) continue;
                ++reachable;
                for (const auto& [what, rect] : controls) {
                    EXPECT_FALSE(Overlap(Body(foot), rect))
                        << name << ": " << what << " over the creature at " << x << ", " << z;
                }
            }
        }
        EXPECT_GE(reachable, 12) << name << ": room left to stroll";

        ASSERT_EQ(Engine::InterfaceProbe::Tap(Scene(), "GameMenuView/Open"), Engine::TapResult::Tapped) << name;
        Frame();
        EXPECT_TRUE(steps.panels.views.menu->IsOpen()) << name << ": the menu opens";
    }
}

TEST_F(RoomInView, WhileTheNestIsSetTheMenuButtonKeepsOffItsBarAndOffTheBed) {
    for (const glm::ivec2 shape : Shapes) {
        const std::string name = std::to_string(shape.x) + "x" + std::to_string(shape.y);
        Engine::Screen::SetSize(shape.x, shape.y);
        // A new game on every shape: the last shape's egg is not found again.
        std::error_code ignored;
        std::filesystem::remove_all(SaveSystem().Folder(), ignored);
        LaunchAndWait();
        PassTitle();
        Frames(1.0);
        ASSERT_EQ(Engine::InterfaceProbe::Tap(Scene(), "EggChoiceView/Panel/Card/Fire"), Engine::TapResult::Tapped)
            << name;
        tutorial->Finish();  // the deck's cards come first for a new player
        Frames(1.0);
        Engine::GameObject* bar = steps.panels.views.nest != nullptr ? steps.panels.views.nest->panel.Get() : nullptr;
        ASSERT_TRUE(bar != nullptr && bar->ActiveInHierarchy()) << name << ": the nest is being set";
        Engine::GameObject* button = Engine::InterfaceProbe::Find(Scene(), "GameMenuView/Open", true);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->ActiveInHierarchy()) << name << ": the menu is at hand while the nest is set";
        const glm::vec4 menu = RectOf(*button);
        const glm::vec2 screen(shape);
        EXPECT_TRUE(menu.x >= -0.5f && menu.y >= -0.5f && menu.x + menu.z <= screen.x + 0.5f &&
                    menu.y + menu.w <= screen.y + 0.5f)
            << name << ": the menu button leaves the screen";
        EXPECT_FALSE(Overlap(menu, RectOf(*bar))) << name << ": the menu button over the nest's bar";
        EXPECT_FALSE(Overlap(menu, RectOf(steps.interface.hud.topCard->GetGameObject()))) << name;
        EXPECT_FALSE(Overlap(menu, Bed())) << name << ": the menu button over the bed";
        EXPECT_FALSE(Overlap(menu, Body(Tovrelune::Gameplay::RoomLayout::CreatureHome))) << name << ": over the egg";
    }
}

}  // namespace
}  // namespace PlaythroughTests
