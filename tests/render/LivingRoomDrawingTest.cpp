// The living creature in the real scene, drawn: a stroll across the room, the run to bed at night
// with the camera turning toward it, a tap's answer, a puddle, a knocked-over food and a meal in
// the bowl. Each frame is kept under artefacts/ and all of them side by side on one contact sheet
// (living_sheet.png), as a player would see them one after the other.
#include "GameSceneFixture.h"

#include "gameplay/services/FeedService.h"
#include "gameplay/services/FoodBowl.h"
#include "gameplay/services/InventoryService.h"
#include "gameplay/services/SleepService.h"
#include "gameplay/staging/CreatureBedRest.h"
#include "gameplay/staging/CreatureWander.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/time/Clock.h"
#include "support/EventTestSeam.h"

#include <algorithm>
#include <vector>

namespace Tovrelune::RenderTests {
namespace {

using Core::Creature::EvolutionStage;
using Core::Creature::Lineage;

// Frames at half size, four to a row, on a dark ground.
Engine::PixelImage ContactSheet(const std::vector<Engine::PixelImage>& frames) {
    constexpr int Columns = 4;
    constexpr int Gap = 6;
    const int cellWidth = frames.front().width / 2;
    const int cellHeight = frames.front().height / 2;
    const int rows = (static_cast<int>(frames.size()) + Columns - 1) / Columns;
    Engine::PixelImage sheet;
    sheet.width = Columns * cellWidth + (Columns + 1) * Gap;
    sheet.height = rows * cellHeight + (rows + 1) * Gap;
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width * sheet.height * 4), 40);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int left = Gap + static_cast<int>(i % Columns) * (cellWidth + Gap);
        const int top = Gap + static_cast<int>(i / Columns) * (cellHeight + Gap);
        for (int y = 0; y < cellHeight; ++y) {
            for (int x = 0; x < cellWidth; ++x) {
                glm::vec4 sum{0.0f};
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) sum += glm::vec4(frames[i].At(2 * x + dx, 2 * y + dy));
                }
                const std::size_t at = static_cast<std::size_t>(((top + y) * sheet.width + left + x) * 4);
                for (int c = 0; c < 4; ++c)
                    sheet.rgba[at + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(sum[c] / 4.0f);
            }
        }
    }
    return sheet;
}

class LivingRoomDrawing : public GameSceneTest {
protected:
    App::GameSceneObjects Objects() const { return session->Objects(); }
    Core::Creature::CreatureState& State() const { return *session->Objects().controller->State(); }
    template <class T>
    T* Find() {
        return session->App().GetScene().FindFirst<T>();
    }
    glm::vec3 CreatureAt() const { return Objects().creature->GetTransform().Position(); }

    std::vector<Engine::PixelImage> frames;
};

TEST_F(LivingRoomDrawing, TheCreatureStrollsSleepsAnswersMessesAndEatsOnScreen) {
    Open(12);
    if (HasFatalFailure() || IsSkipped()) return;
    session->Wear(EvolutionStage::Child, "tison", Lineage::Feu);
    session->Run(30);
    auto* wander = Find<Gameplay::CreatureWander>();
    auto* bed = Find<Gameplay::CreatureBedRest>();
    ASSERT_TRUE(wander && bed);

    // A walk across the room: from the right of the open floor to its left.
    Objects().creature->GetTransform().SetPosition({0.2f, 0.0f, 0.3f});
    const glm::vec2 area = wander->areaCenter;
    wander->areaCenter = {-0.95f, 0.2f};
    wander->areaSize = {0.05f, 0.05f};
    ASSERT_TRUE(wander->Depart()) << "a spot on the left stays in view";
    wander->areaCenter = area;
    wander->areaSize = {1.3f, 1.3f};
    const glm::vec3 start = CreatureAt();
    session->Run(20);
    frames.push_back(Shot("living_walk_start"));
    session->Run(60);
    frames.push_back(Shot("living_walk_middle"));
    for (int frame = 0; frame < 600 && wander->IsWalking(); ++frame) session->Run(1);
    session->Run(10);
    frames.push_back(Shot("living_walk_arrived"));
    EXPECT_LT(CreatureAt().x, start.x - 0.6f) << "it crossed the room";

    // Night falls: it runs to bed and lies down, the camera turning toward the bed.
    const glm::vec3 cameraDay = Objects().camera->GetTransform().Position();
    Engine::Clock::SetDeviceUtcNow(March10(22));
    auto* sleep = Find<Gameplay::SleepService>();
    ASSERT_NE(sleep, nullptr);
    State().Set(Core::Stats::StatId::Energy, State().FullFor(Core::Stats::StatId::Energy) * 0.4f);
    sleep->ConfirmNight(false);  // the sleep button at night, its prompt answered
    for (int frame = 0; frame < 120 && bed->AtHome(); ++frame) session->Run(1);
    ASSERT_FALSE(bed->AtHome());
    session->Run(35);
    frames.push_back(Shot("living_bed_running"));
    EXPECT_GT(bed->Travel(), 0.2f);
    for (int frame = 0; frame < 300 && bed->CurrentPhase() != Gameplay::CreatureBedRest::Phase::InBed; ++frame)
        session->Run(1);
    EXPECT_EQ(bed->CurrentPhase(), Gameplay::CreatureBedRest::Phase::InBed);
    session->Run(60);
    frames.push_back(Shot("living_bed_lying"));
    EXPECT_GT(glm::distance(Objects().camera->GetTransform().Position(), cameraDay), 0.5f) << "the camera followed";

    // Morning: it gets up and comes back to its spot.
    Engine::Clock::SetDeviceUtcNow(March10(9));
    State().asleep = false;
    State().sleepHoursRemaining = 0.0f;
    for (int frame = 0; frame < 300 && !bed->AtHome(); ++frame) session->Run(1);
    ASSERT_TRUE(bed->AtHome());
    session->Run(30);

    // A tap on the creature: it swells, gestures and answers.
    const glm::vec3 chest = CreatureAt() + glm::vec3(0.0f, 0.45f, 0.0f);
    const glm::vec3 screen = Objects().camera->WorldToScreenPoint(chest);
    Engine::Input::InjectTap({screen.x, screen.y});
    session->Run(8);
    frames.push_back(Shot("living_tap"));

    // A little accident, then a mischief: a puddle and a knocked-over food by the bowl.
    Core::Creature::SimulationReport accident;
    accident.ReliefHappened = true;
    Engine::EventTestSeam::Raise(Objects().controller->Ticked, accident);
    session->Run(40);
    frames.push_back(Shot("living_puddle"));
    Engine::GameObject* puddle = session->App().GetScene().FindGameObject("Mess_Puddle");
    ASSERT_NE(puddle, nullptr);
    State().mischiefHoursRemaining = 2.0f;
    State().mischiefKind = 1;
    Objects().controller->NotifyChanged();
    session->Run(40);
    frames.push_back(Shot("living_mischief"));
    ASSERT_NE(session->App().GetScene().FindGameObject("Mess_Mischief"), nullptr);

    // A meal: an apple from the bag, in the bowl.
    auto* feed = Find<Gameplay::FeedService>();
    auto* bowl = Find<Gameplay::FoodBowl>();
    auto* inventory = Find<Gameplay::InventoryService>();
    ASSERT_TRUE(feed && bowl && inventory);
    State().Set(Core::Stats::StatId::Satiety, 5.0f);
    const Gameplay::ShopItem* apple = inventory->Catalog()->Find("pomme");
    ASSERT_NE(apple, nullptr);
    inventory->Add(apple, 1);
    ASSERT_TRUE(feed->TryFeed(apple));
    session->Run(20);
    frames.push_back(Shot("living_meal"));
    ASSERT_NE(bowl->CurrentModel(), nullptr);
    const glm::ivec2 mealPixel = PixelOf(bowl->GetTransform().Position() + glm::vec3(0.0f, 0.1f, 0.0f));
    const glm::vec3 meal = MeanAround(frames.back(), mealPixel, 2);
    EXPECT_GT(meal.r, meal.g + 0.15f) << "the red apple shows in the bowl";

    const glm::ivec2 puddlePixel = PixelOf(puddle->GetTransform().Position());
    if (!UnderInterface(puddlePixel)) {
        const glm::vec3 wet = MeanAround(frames[6], puddlePixel, 2);
        EXPECT_GT(wet.r, wet.b + 0.15f) << "a yellow puddle on the floor";
    }

    Keep(ContactSheet(frames), "living_sheet");
}

}  // namespace
}  // namespace Tovrelune::RenderTests
