// On every window shape the game holds, every text a player reads is drawn at a legible size: what
// the renderer draws, each glyph's size in canvas units times the screen pixels per unit of the
// text's own placement (its canvas's scale and any scaling of the panels above it). A panel too
// large for its window scrolls or lays out otherwise; it never shrinks its text past the minimum.
#include "AssembledGame.h"

#include "core/creature/CreatureState.h"
#include "gameplay/services/CollectionService.h"
#include "gameplay/services/InventoryService.h"

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace PlaythroughTests {
namespace {

using Tovrelune::Core::Creature::EvolutionStage;

// The smallest text drawn, in screen pixels (the font's size at which it is set), on any shape: on
// the smallest window the game holds (360 × 640) the least a player reads without strain.
constexpr float SmallestLegible = 10.0f;

// The shapes of the contact sheet: phones from 16:9 to 20:9 at several densities, the smallest
// supported phone, a 3:4 tablet and landscape windows.
const glm::ivec2 Shapes[] = {{540, 960}, {1080, 2400}, {720, 1280}, {360, 640}, {768, 1024}, {960, 540}, {1280, 720}};

struct DrawnText {
    std::string path;
    std::string text;
    float pixels = 0.0f;
};

std::string PathOf(const Engine::GameObject& object) {
    std::string path = object.Name();
    for (const Engine::GameObject* up = object.Parent(); up != nullptr; up = up->Parent())
        path = up->Name() + "/" + path;
    return path;
}

// Whether a text has something to read: a letter or a digit, French accented letters included. The
// title's stars and the buttons' pictograms are drawn as glyphs but are not read.
bool HasWords(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return std::isalnum(byte) != 0 || byte == 0xC3 || byte == 0xC5;  // é, à, ç, œ... lead bytes
    });
}

class LegibleText : public AssembledGame {
protected:
    // Every text the frame draws with something visible in it, at the size its smallest glyph is drawn.
    std::vector<DrawnText> Drawn() {
        std::vector<Engine::Graphic*> graphics;
        Engine::Canvas::CollectGraphics(Scene(), graphics);
        std::vector<DrawnText> drawn;
        const glm::vec2 screen(Engine::Screen::Width(), Engine::Screen::Height());
        for (Engine::Graphic* graphic : graphics) {
            auto* text = dynamic_cast<Engine::Text*>(graphic);
            if (text == nullptr || text->Color().a * text->InheritedAlpha() < 0.05f || !HasWords(text->GetText()))
                continue;
            const Engine::RectTransform* rect = text->GetGameObject().GetComponent<Engine::RectTransform>();
            if (rect == nullptr) continue;
            const Engine::RectCorners corners = rect->WorldCorners();
            const glm::vec2 low = glm::min(corners.bottomLeft, corners.topRight);
            const glm::vec2 high = glm::max(corners.bottomLeft, corners.topRight);
            if (high.x <= 0.0f || high.y <= 0.0f || low.x >= screen.x || low.y >= screen.y) continue;  // off screen
            const float scale = glm::length(glm::vec2(rect->LocalToScreenMatrix()[0]));
            float smallest = 1e9f;
            for (const Engine::LaidGlyph& glyph : text->Layout().glyphs) {
                if (glyph.codePoint == U' ' || glyph.codePoint == 0 || glyph.color.a < 0.05f) continue;
                smallest = std::min(smallest, glyph.size * scale);
            }
            if (smallest < 1e8f) drawn.push_back({PathOf(text->GetGameObject()), text->GetText(), smallest});
        }
        return drawn;
    }

    // A named child past every start-up prompt, on the shape of the screen now set.
    void StartChild(std::chrono::system_clock::time_point lastSeen = Afternoon) {
        SaveBaby(lastSeen);
        LaunchAndWait();
        PassTitle();
        Frames(0.5);
    }
    void Tap(const std::string& path) {
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), path), TapResult::Tapped) << path;
        Frames(1.0);
    }
};

// How a screen is reached: from a named child past every prompt, from a fresh install at the
// title, from a fresh install past the title, or from the same child back three hours later.
enum class From { Child, Title, NewGame, Return };

struct ScreenCase {
    const char* name;
    std::function<void()> reach;
    From from = From::Child;
};

TEST_F(LegibleText, OnEveryShapeNoScreenDrawsTextBelowTheMinimum) {
    const std::vector<ScreenCase> screens = {
        {"play", [] {}},
        {"shop", [this] { Tap("ShopButton"); }},
        {"bag",
         [this] {
             if (inventory != nullptr && inventory->Catalog() != nullptr) {
                 for (const auto& item : inventory->Catalog()->items) inventory->Add(item.get(), 1);
             }
             Tap("FeedButton");
         }},
        {"hud-menu", [this] { Tap("GameMenuView/Open"); }},
        {"options",
         [this] {
             Tap("GameMenuView/Open");
             Tap("GameMenuView/Menu/Panel/Card/Options");
         }},
        {"album",
         [this] {
             if (collection != nullptr) collection->Load({"charbonneux", "fanal", "aurore"});
             Tap("GameMenuView/Open");
             Tap("GameMenuView/Menu/Panel/Card/Album");
         }},
        {"credits",
         [this] {
             Tap("GameMenuView/Open");
             Tap("GameMenuView/Menu/Panel/Card/Options");
             Tap("OptionsPanelView/Panel/Card/Others/Credits");
         }},
        {"recap", [this] { EXPECT_TRUE(Shows("Pendant ton absence")) << "the absence recap is up"; }, From::Return},
        {"title", [] {}, From::Title},
        {"eggs", [] {}, From::NewGame},
        {"nest",
         [this] {
             Tap("EggChoiceView/Panel/Card/Fire");
             tutorial->Finish();
         },
         From::NewGame},
    };
    std::ostringstream report;
    for (const ScreenCase& screen : screens) {
        for (const glm::ivec2 shape : Shapes) {
            const std::string name =
                std::string(screen.name) + " at " + std::to_string(shape.x) + "x" + std::to_string(shape.y);
            Engine::Screen::SetSize(shape.x, shape.y);
            if (screen.from == From::Child || screen.from == From::Return) {
                StartChild(screen.from == From::Return ? Afternoon - 3h : Afternoon);
            } else {
                // A fresh install on every shape: the last shape's egg is not found again.
                std::error_code ignored;
                std::filesystem::remove_all(SaveSystem().Folder(), ignored);
                LaunchAndWait();
                if (screen.from == From::NewGame && !HasFatalFailure()) PassTitle();
            }
            if (HasFatalFailure()) return;
            screen.reach();
            if (HasFatalFailure()) return;
            Frames(1.0);
            const std::vector<DrawnText> drawn = Drawn();
            ASSERT_FALSE(drawn.empty()) << name;
            const auto least = std::min_element(
                drawn.begin(), drawn.end(), [](const DrawnText& a, const DrawnText& b) { return a.pixels < b.pixels; });
            report << name << ": smallest " << least->pixels << " px (" << least->path << " \"" << least->text
                   << "\")\n";
            if (std::getenv("LEGIBLE_ALL") != nullptr) {
                for (const DrawnText& text : drawn) {
                    if (text.pixels < SmallestLegible) report << "    " << text.pixels << " " << text.path << "\n";
                }
            }
            for (const DrawnText& text : drawn) {
                EXPECT_GE(text.pixels + 0.01f, SmallestLegible)
                    << name << ": " << text.path << " \"" << text.text << "\"";
            }
        }
    }
    std::cout << report.str();
}

}  // namespace
}  // namespace PlaythroughTests
