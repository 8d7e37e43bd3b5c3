// The bag in the assembled game: a named baby at home, the bag opened from the HUD, every item of
// the shipped catalogue given from it, and the taps on the bag that must stay on the bag.
#include "AssembledGame.h"

#include <algorithm>

#include "gameplay/care/ItemCategory.h"
#include "gameplay/staging/CreatureSpeech.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace PlaythroughTests {
namespace {

using Tovrelune::Core::Creature::CreatureState;
using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Foundations::Save::SaveData;
using Tovrelune::Core::Stats::StatId;

class BagAndRoom : public AssembledGame {
protected:
    // A named baby, awake, its tutorial seen, last played a moment ago: no prompt stands in the way.
    void StartWithBaby() {
        SaveBaby(Afternoon);
        LaunchAndWait();
        PassTitle();
        Frames(0.5);
        ASSERT_EQ(controller->State()->stage, EvolutionStage::Baby);
    }

    Engine::GameObject* Widget(std::string_view path) { return InterfaceProbe::Find(Scene(), path); }

    static const char* TabOf(Tovrelune::Gameplay::ItemCategory category) {
        switch (category) {
            case Tovrelune::Gameplay::ItemCategory::Care: return "Care";
            case Tovrelune::Gameplay::ItemCategory::Toy: return "Toys";
            case Tovrelune::Gameplay::ItemCategory::Food: break;
        }
        return "Food";
    }

    // The bag's slot now showing this name ("" when none does).
    std::string SlotShowing(std::string_view name) {
        for (std::size_t i = 0; i < bag->slots.size(); ++i) {
            const std::string slot = "FeedPanelView/Panel/Card/Slots/Slot" + std::to_string(i);
            if (Widget(slot) != nullptr && TextOf(slot + "/Name") == name) return slot;
        }
        ADD_FAILURE() << "no slot shows " << name;
        return {};
    }

    // Replaces the bag's contents with these counts.
    void Stock(std::initializer_list<std::pair<const char*, int>> counts) {
        std::vector<std::string> ids;
        std::vector<std::int32_t> amounts;
        for (const auto& [id, count] : counts) {
            ids.emplace_back(id);
            amounts.push_back(count);
        }
        inventory->Load(&ids, &amounts, false);
    }

    // Stands the creature where the ray through this screen point meets it: on the floor, at the
    // point whose height along the ray is that of the middle of its body.
    void StandCreatureUnder(glm::vec2 screen) {
        const Engine::Camera* camera = Engine::Camera::Main(Scene());
        ASSERT_NE(camera, nullptr);
        steps.creature.wander->SetEnabled(false);  // it stays where it is put
        const Engine::Ray ray = camera->ScreenPointToRay(screen);
        const float bodyHeight = 0.25f;
        ASSERT_LT(ray.direction.y, 0.0f);
        const float along = (bodyHeight - ray.origin.y) / ray.direction.y;
        glm::vec3 spot = ray.origin + ray.direction * along;
        spot.y = 0.0f;
        steps.creature.root->GetTransform().SetPosition(spot);
        Frame();
        steps.creature.touch->FitTouchArea();
        Engine::RaycastHit hit;
        ASSERT_TRUE(Engine::Physics::Raycast(Scene(), ray, hit, 30.0f, steps.creature.taps->mask));
        ASSERT_NE(hit.GetGameObject()->GetComponentInParent<Tovrelune::Gameplay::CreatureTouch>(), nullptr)
            << "the creature is right behind that point, under " << hit.GetGameObject()->Name();
    }
};

// A quick tap on "Fermer" (pressed and released within one frame, as a finger does) closes the bag
// and nothing else: the creature behind the button neither answers nor counts a caress.
TEST_F(BagAndRoom, ClosingTheBagOverTheCreatureLeavesTheRoomAlone) {
    StartWithBaby();
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "FeedButton"), TapResult::Tapped);
    ASSERT_TRUE(bag->IsOpen());
    Engine::GameObject* close = Widget("FeedPanelView/Panel/Card/Close");
    ASSERT_NE(close, nullptr);
    Frames(0.5);  // the card has grown to its place
    const glm::vec2 centre = InterfaceProbe::CenterOf(*close);
    StandCreatureUnder(centre);

    CreatureState& state = *controller->State();
    state.Set(StatId::Happiness, 30.0f);
    spoken.clear();
    Engine::Input::InjectTap(centre);
    Frame();
    EXPECT_FALSE(bag->IsOpen());
    EXPECT_TRUE(spoken.empty()) << spoken.front();
    EXPECT_FALSE(steps.creature.body->IsPunching());
    EXPECT_NEAR(state.Get(StatId::Happiness), 30.0f, 0.01f) << "no caress counted";

    // The same tap with the bag shut reaches the creature.
    Frames(1.0);
    Engine::Input::InjectTap(centre);
    Frame();
    EXPECT_EQ(spoken.size(), 1u);
    EXPECT_TRUE(steps.creature.body->IsPunching());
}

// Every item the shop sells, bought there with coins and given from the bag: each is taken with
// its line and its effect on the gauges, its unit leaves the bag the next start reads, and only
// food raises the creature's relief.
TEST_F(BagAndRoom, EveryItemTheShopSellsCanBeGivenFromTheBag) {
    StartWithBaby();
    wallet->Load(200, false);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "ShopButton"), TapResult::Tapped);
    const auto& items = content.catalog->items;
    ASSERT_EQ(items.size(), 10u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string row = "ShopPanelView/Panel/Card/Slots/Viewport/Content/Slot" + std::to_string(i);
        ASSERT_TRUE(ScrollIntoView("ShopPanelView/Panel/Card/Slots", row)) << row;
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), row), TapResult::Tapped);
    }
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "ShopPanelView/Panel/Card/Close"), TapResult::Tapped);

    for (const auto& item : items) {
        SCOPED_TRACE(item->id);
        CreatureState& state = *controller->State();
        // Low enough for every effect to find room, high enough to pay every cost.
        for (const StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy}) {
            state.Set(id, state.FullFor(id) * 0.4f);
        }
        state.Set(StatId::Health, 40.0f);
        state.Set(StatId::Wisdom, 0.0f);
        state.SetRelief(0.0f);
        const auto before = state.statValues;
        const std::int32_t count = inventory->Count(item.get());
        ASSERT_GE(count, 1);

        ASSERT_EQ(InterfaceProbe::Tap(Scene(), "FeedButton"), TapResult::Tapped);
        ASSERT_TRUE(bag->IsOpen());
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), std::string("FeedPanelView/Panel/Card/Tabs/") + TabOf(item->category)),
                  TapResult::Tapped);
        spoken.clear();
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), SlotShowing(item->DisplayName())), TapResult::Tapped);

        EXPECT_FALSE(bag->IsOpen()) << "taken: the bag closes";
        EXPECT_EQ(inventory->Count(item.get()), count - 1);
        EXPECT_EQ(spoken, std::vector<std::string>{item->eatenLine});
        for (const auto& effect : item->effects) {
            const float now = state.Get(effect.stat);
            const float then = before[static_cast<std::size_t>(effect.stat)];
            if (effect.amount > 0.0f) {
                EXPECT_GT(now, then) << "raises gauge " << static_cast<int>(effect.stat);
            } else if (effect.amount < 0.0f) {
                EXPECT_LT(now, then) << "costs gauge " << static_cast<int>(effect.stat);
            }
        }
        if (item->category == Tovrelune::Gameplay::ItemCategory::Food) {
            EXPECT_FLOAT_EQ(state.relief, content.config->reliefPerMeal);
        } else {
            EXPECT_FLOAT_EQ(state.relief, 0.0f);
        }
        EndFrame();
        const SaveData saved = OnDisk();  // given at once, saved at the end of that frame
        const auto at = std::find(saved.inventoryIds.begin(), saved.inventoryIds.end(), item->Id());
        const std::int32_t savedCount =
            at == saved.inventoryIds.end()
                ? 0
                : saved.inventoryCounts[static_cast<std::size_t>(at - saved.inventoryIds.begin())];
        EXPECT_EQ(savedCount, count - 1);
        Frames(0.7);  // past the creature's tap cooldown and the bag's fade
    }
}

// A full gauge refuses what would fill it, in the creature's words, before any unit is taken.
TEST_F(BagAndRoom, AFullGaugeRefusesTheItemAndKeepsItsUnit) {
    StartWithBaby();
    Stock({{"croquettes", 3}, {"peluche", 1}});
    CreatureState& state = *controller->State();
    state.Set(StatId::Satiety, state.MaxFor(StatId::Satiety));
    state.Set(StatId::Happiness, state.MaxFor(StatId::Happiness));
    std::vector<Tovrelune::Gameplay::CareRefusal> refused;
    Engine::Subscription onRefused = controller->ItemRefused.Subscribe(
        [&refused](const Tovrelune::Gameplay::ShopItem&, Tovrelune::Gameplay::CareRefusal reason) {
            refused.push_back(reason);
        });
    spoken.clear();

    using Tovrelune::Gameplay::CreatureSpeech;
    using Tovrelune::Gameplay::ItemCategory;
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "FeedButton"), TapResult::Tapped);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), SlotShowing("Croquettes")), TapResult::Tapped);
    EXPECT_TRUE(Shows(CreatureSpeech::ItemRefusalLine(ItemCategory::Food, Tovrelune::Gameplay::CareRefusal::Full)));
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "FeedPanelView/Panel/Card/Tabs/Toys"), TapResult::Tapped);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), SlotShowing("Peluche doudou")), TapResult::Tapped);
    EXPECT_TRUE(Shows(CreatureSpeech::ItemRefusalLine(ItemCategory::Toy, Tovrelune::Gameplay::CareRefusal::Full)));

    EXPECT_TRUE(bag->IsOpen());
    EXPECT_EQ(refused, (std::vector{Tovrelune::Gameplay::CareRefusal::Full, Tovrelune::Gameplay::CareRefusal::Full}));
    EXPECT_TRUE(spoken.empty()) << "no eaten line";
    EXPECT_EQ(inventory->Count(Item("croquettes").get()), 3);
    EXPECT_EQ(inventory->Count(Item("peluche").get()), 1);
}

}  // namespace
}  // namespace PlaythroughTests
