// The HUD's layout as the player sees it: every text inside its box in French whatever the
// creature's state, touch targets of a finger's size, and the room left visible between the cards.
#include "HudScene.h"

#include "ui/CareButtonView.h"
#include "ui/CoinPanelView.h"
#include "ui/HudArrangement.h"
#include "ui/HudPanel.h"
#include "ui/HudPanelButton.h"
#include "ui/LabelFit.h"
#include "ui/HudLayout.h"
#include "ui/InterfaceTextScale.h"
#include "ui/OptionsPanelView.h"

#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace HudTests;
using Tovrelune::UI::HudLayout;
using Tovrelune::UI::LabelFit;

namespace {

// Phones from 16:9 to 20:9 at several densities, a 3:4 tablet and landscape desktop windows.
const glm::ivec2 Shapes[] = {{540, 960}, {1080, 2400}, {720, 1280}, {360, 640}, {768, 1024}, {960, 540}, {1280, 720}};

// Both rectangles are {left, bottom, width, height} in pixels. They overlap only if they share
// more than half a pixel on both axes, so edges that touch or miss by rounding pass: a box from 0
// to 100 and one starting at 99.6 count as apart, since 99.6 is not below 99.5.
bool Overlap(glm::vec4 a, glm::vec4 b) {
    return a.x < b.x + b.z - 0.5f && b.x < a.x + a.z - 0.5f && a.y < b.y + b.w - 0.5f && b.y < a.y + a.w - 0.5f;
}

// Both helpers read the live scene and canvas, so they are valid only between a Launch and the
// app.reset() that ends it.
struct Layout : HudScene {
    // Every drawn text that overflows its box, or whose box leaves the screen, by object name.
    std::vector<std::string> Overflowing() const {
        std::vector<Engine::Text*> texts;
        scene->FindAll<Engine::Text>(texts);
        std::vector<std::string> faults;
        const glm::vec2 screen = Engine::Screen::Size();
        for (Engine::Text* text : texts) {
            // Text that is not drawn is skipped, so a part is checked only if the test has brought
            // it on screen first.
            if (!text->IsDrawn() || text->DisplayedText().empty()) continue;
            // The parent's name goes in front, so that a failure tells apart labels with the same
            // object name, as in "Card/Title".
            const std::string name = text->GetGameObject().Parent() != nullptr
                                         ? text->GetGameObject().Parent()->Name() + "/" + text->GetGameObject().Name()
                                         : text->GetGameObject().Name();
            if (!LabelFit::Fits(*text)) faults.push_back(name + " : \"" + text->DisplayedText() + "\"");
            // Two opposite corners are enough for an upright box. The half pixel of slack on each
            // side absorbs rounding in the canvas scale.
            const Engine::RectCorners corners = text->Rect().WorldCorners();
            if (corners.bottomLeft.x < -0.5f || corners.bottomLeft.y < -0.5f || corners.topRight.x > screen.x + 0.5f ||
                corners.topRight.y > screen.y + 0.5f) {
                faults.push_back(name + " leaves the screen");
            }
        }
        return faults;
    }
    // The size in canvas units of what a press on the object lands on.
    glm::vec2 CanvasSize(const Engine::GameObject& object) const {
        const Engine::RectCorners corners = object.GetComponent<Engine::RectTransform>()->WorldCorners();
        // World corners are in screen pixels. Dividing by the canvas scale makes sizes comparable
        // with the layout's constants on any screen: 96 pixels at a scale of 2 are 48 units.
        return (corners.topRight - corners.bottomLeft) / canvas->ScaleFactor();
    }
};

}  // namespace

// Each round builds a new HUD for one text scale and one screen, then takes the same creature
// through four situations. The edits add up: the long nickname and the six-digit purse set for the
// elder are still there in distress and behind the credits.
TEST_F(Layout, EveryTextStaysInsideItsBoxWhateverTheCreatureGoesThrough) {
    // In the designed text size and in the larger one of the options.
    for (const float textScale : {1.0f, Tovrelune::UI::InterfaceTextScale::Larger})
        for (const glm::ivec2 screen : Shapes) {
            SCOPED_TRACE(textScale);
            // The text scale and the screen size are both set before Launch, so the interface is
            // built under them from its first frame.
            Tovrelune::UI::InterfaceTextScale::SetFactor(textScale);
            Engine::Screen::SetSize(screen.x, screen.y);
            Launch(Egg());
            Frames(2);
            EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "egg on " << screen.x << "x" << screen.y;

            // Long values on purpose: a nickname with accented capitals, and an age just short of
            // six days (143.96 h is 5 days and 23.96 h), where rounding could show.
            Change([](CreatureState& s) {
                s.stage = EvolutionStage::Elder;
                s.nickname = "Marie-Éléonore de la Lune";
                s.ageHours = 143.96;
                s.asleep = true;
                s.sleepKind = 1;
                s.prestige = 100.0f;
                s.Set(StatId::Satiety, 125.0f);
            });
            wallet->Load(999999, false);
            Frames(2);
            EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "old and asleep";

            Change([](CreatureState& s) {
                s.asleep = false;
                s.stage = EvolutionStage::Teen;
                s.status = LifeStatus::Critical;
                s.Set(StatId::Health, 0.0f);
            });
            parts.coinPanel->Open();
            Frames(2);
            // Overflowing passes over hidden text, so without this check the next line could
            // succeed with the rescue controls never on screen.
            EXPECT_TRUE(IsShown("Rescue"));
            EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "in distress, coin panel open";

            parts.coinPanel->Close();
            parts.infoPanel->Open("Crédits", Tovrelune::UI::OptionsPanelView::DefaultCredits());
            Frames(2);
            EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << "credits";
            // Tears this HUD down before the next round changes the text scale and the screen
            // size.
            app.reset();
        }
    // The factor belongs to no scene and outlives the app, so it is put back for later tests. The
    // screen size needs no such step, as HudScene's constructor resets it.
    Tovrelune::UI::InterfaceTextScale::SetFactor(1.0f);
}

TEST_F(Layout, EverythingThePlayerTapsIsAtLeastAFingersSize) {
    Launch(Baby());
    // The open coin panel and the critical state bring their own buttons into play, so those are
    // measured along with the care bar's.
    parts.coinPanel->Open();
    Change([](CreatureState& s) {
        s.status = LifeStatus::Critical;
        s.Set(StatId::Health, 0.0f);
    });
    Frames(1);
    std::vector<Engine::Button*> buttons;
    scene->FindAll<Engine::Button>(buttons, true);
    // Guards against an empty pass: with no buttons found, the loop below would check nothing and
    // succeed.
    ASSERT_GE(buttons.size(), 12u);
    for (const Engine::Button* button : buttons) {
        const glm::vec2 size = CanvasSize(button->GetGameObject());
        EXPECT_GE(size.x, HudLayout::MinTouchTarget) << button->GetGameObject().Name();
        EXPECT_GE(size.y, HudLayout::MinTouchTarget) << button->GetGameObject().Name();
    }
}

TEST_F(Layout, OnEveryShapeTheCardTheButtonsAndTheRescueStayApartOnScreenAndLeaveTheRoomABand) {
    for (const glm::ivec2 shape : Shapes) {
        const std::string name = std::to_string(shape.x) + "x" + std::to_string(shape.y);
        Engine::Screen::SetSize(shape.x, shape.y);
        Launch(Baby());
        Change([](CreatureState& s) {
            s.status = LifeStatus::Critical;
            s.Set(StatId::Health, 0.0f);
        });
        Frames(2);
        // Stops the test here rather than going on, because rect() below uses what Find returns
        // without a null check.
        ASSERT_TRUE(IsShown("Rescue")) << name;
        // Landscape means strictly wider than high: 960x540 is, the 768x1024 tablet is not.
        EXPECT_EQ(parts.arrangement->Landscape(), shape.x > shape.y) << name;
        const glm::vec2 screen(shape);
        const auto rect = [&](std::string_view path) {
            const Engine::RectCorners c = Find(path)->GetComponent<Engine::RectTransform>()->WorldCorners();
            return glm::vec4(c.bottomLeft, c.topRight - c.bottomLeft);
        };
        const auto onScreen = [&](glm::vec4 r) {
            return r.x >= -0.5f && r.y >= -0.5f && r.x + r.z <= screen.x + 0.5f && r.y + r.w <= screen.y + 0.5f;
        };
        // The order matters, as the care bar is read back below as boxes[1]. The banner's strip is
        // measured whether or not it is showing.
        const std::pair<const char*, glm::vec4> boxes[] = {{"TopCard", rect("TopCard")},
                                                           {"CareBar", rect("CareBar")},
                                                           {"Rescue", rect("Rescue")},
                                                           {"Banner", rect("BannerStrip")}};
        for (std::size_t i = 0; i < std::size(boxes); ++i) {
            EXPECT_TRUE(onScreen(boxes[i].second)) << name << ": " << boxes[i].first << " leaves the screen";
            // Starting at i + 1 compares each pair once, six pairs for the four boxes, and never a
            // box with itself.
            for (std::size_t j = i + 1; j < std::size(boxes); ++j) {
                EXPECT_FALSE(Overlap(boxes[i].second, boxes[j].second))
                    << name << ": " << boxes[i].first << " over " << boxes[j].first;
            }
        }
        const glm::vec4 bar = boxes[1].second;
        for (const std::string_view button : {"FeedButton", "Care_laver", "Sleep", "Care_gronder", "ShopButton"}) {
            const glm::vec4 cell = rect(button);
            EXPECT_TRUE(cell.x >= bar.x - 0.5f && cell.y >= bar.y - 0.5f && cell.x + cell.z <= bar.x + bar.z + 0.5f &&
                        cell.y + cell.w <= bar.y + bar.w + 0.5f)
                << name << ": " << button << " leaves the bar";
            // Only the width is checked on each shape; the finger-size test above also checks
            // heights, at the default screen size.
            EXPECT_GE(CanvasSize(*Find(button)).x, HudLayout::MinTouchTarget) << name << ": " << button;
        }
        EXPECT_EQ(Overflowing(), std::vector<std::string>{}) << name;

        // The room's band: clear of every control, and a good share of the screen both ways.
        const glm::vec4 band = parts.arrangement->RoomBand();
        for (const auto& [part, r] : boxes) EXPECT_FALSE(Overlap(band, r)) << name << ": the band under " << part;
        EXPECT_GE(band.z, 0.25f * screen.x) << name;
        EXPECT_GE(band.w, 0.25f * screen.y) << name;
        // The area is a demand of its own: a quarter of each side is only a sixteenth of the
        // screen. On 360x640, 90 by 160 gives 14400 square pixels, short of the 46080 needed, so
        // the band must be larger one way at least.
        EXPECT_GE(band.z * band.w, 0.2f * screen.x * screen.y) << name;
        app.reset();
    }
}

TEST_F(Layout, EachGaugeReadsWithoutColourByItsNameAndNumber) {
    Launch(Baby());
    // The numbers are those Baby() sets, and name and value are matched as one text with two
    // spaces between them.
    for (const char* gauge : {"Satiété  80", "Hygiène  80", "Bonheur  60", "Énergie  80", "Santé  80", "Sagesse  30"}) {
        EXPECT_TRUE(Shows(gauge)) << gauge;
    }
    // A narrow no-break space stands before the percent sign, as French typography has it; an
    // ordinary space would not match.
    EXPECT_TRUE(Shows("Prestige  0\u202f%"));
    // Ten is the purse that Launch loads.
    EXPECT_EQ(Read("CoinCount"), "10");
}

TEST_F(Layout, ThePanelsOpenAsCardsOverADimmedRoomAndTheInfoPanelStartsClosed) {
    Launch(Baby());
    EXPECT_FALSE(parts.infoPanel->IsOpen());
    parts.infoPanel->Open("Crédits", "Fait avec soin.");
    EXPECT_TRUE(Shows("Crédits"));
    EXPECT_TRUE(Shows("Fait avec soin."));
    // The care button is still there, but the open panel takes the press. The same tap goes
    // through at the end, once the panel is closed.
    EXPECT_EQ(Tap("Care_laver"), Engine::TapResult::Covered);
    // Opened again without closing, so the new texts must replace those already showing.
    parts.infoPanel->Open("Crédits", "");
    EXPECT_EQ(Read("InfoPanel/Card/Body"), "") << "an empty body clears the old one";
    EXPECT_EQ(Tap("InfoPanel/Card/Close"), Engine::TapResult::Tapped);
    EXPECT_FALSE(parts.infoPanel->IsOpen());
    EXPECT_EQ(Tap("Care_laver"), Engine::TapResult::Tapped);
}

TEST_F(Layout, APanelButtonOpensTheInfoPanelWithItsPresetTexts) {
    Launch(Baby());
    Engine::GameObject& holder = scene->CreateGameObject("Soon", &parts.panelLayer->GetGameObject());
    // Kept inactive while its components are added, so the object comes alive only once it is
    // complete.
    holder.SetActive(false);
    auto& rect = holder.AddComponent<Engine::RectTransform>();
    rect.sizeDelta = {160.0f, 80.0f};
    holder.AddComponent<Engine::Image>();
    holder.AddComponent<Engine::Button>();
    holder.AddComponent<Tovrelune::UI::HudPanelButton>();
    holder.SetActive(true);
    EXPECT_EQ(Tap("Soon"), Engine::TapResult::Tapped);
    EXPECT_TRUE(parts.infoPanel->IsOpen());
    // Nothing was set on the HudPanelButton, so both texts are the component's own defaults.
    EXPECT_EQ(Read("InfoPanel/Card/Title"), "Boutique");
    EXPECT_EQ(Read("InfoPanel/Card/Body"), "Bientôt disponible.");
}
