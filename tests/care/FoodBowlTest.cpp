// The bowl: which meals show a model, where it is placed, and how long it stays (game time).
#include "CareScene.h"

#include "core/creature/ScriptedRandom.h"

#include "engine/math/Math.h"
#include "engine/models/ModelTemplate.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace {

using namespace CareTests;
using Tovrelune::Gameplay::CareAction;
using Tovrelune::Gameplay::ShopItem;
using Tovrelune::Gameplay::StatEffect;

// Checks what the bowl shows when the creature eats an item or receives a care action. Food builds
// small models named after themselves, so a test can tell from the name alone which one was
// served. The fixture replaces the shipped foods with these and scripts the random source, which
// makes the draw of a food and its angle predictable. Meals go through the controller, as in the
// game, and the bowl's answer is read from its current model.
std::shared_ptr<const Engine::ModelTemplate> Food(const std::string& name) {
    std::string error;
    auto model = Engine::ModelTemplate::Parse(
        R"({"name": ")" + name + R"(", "root": {"name": ")" + name +
            R"(", "position": [1, 2, 3], "scale": 0.5, "mesh": {"kind": "sphere", "radius": 0.1}}})",
        name + ".json", error);
    EXPECT_NE(model, nullptr) << error;
    return model;
}

std::shared_ptr<const CareAction> Action(std::vector<StatEffect> effects) {
    auto action = std::make_shared<CareAction>();
    action->displayName = "Test";
    action->effects = std::move(effects);
    return action;
}

class FoodBowlTest : public CareScene {
protected:
    // Installed in the constructor, so it is in place before SetUp launches the scene. The
    // destructor removes it because the source is a member and must not be drawn from once the
    // fixture is gone.
    FoodBowlTest() { Engine::Random::SetSource(&random); }
    ~FoodBowlTest() override { Engine::Random::SetSource(nullptr); }

    void SetUp() override {
        LaunchAndWait([this] {
            socket = &app->GetScene().CreateGameObject("Socket", &bowl->GetGameObject());
            bowl->socket = *socket;
            // The test's own foods, not the shipped ones.
            bowl->foods.clear();
            bowl->worldModels.clear();
            bowl->worldModels["steak"] = steak;
            // The bowl's own clearing, with nobody coming to eat: the creature's walk to the bowl
            // and its bites are the living room's tests.
            if (steps.services.meal != nullptr) steps.services.meal->SetEnabled(false);
        });
        CreatureState& state = Hatched();
        // Low enough for several meals of 5 in a row without the creature being full.
        state.Set(StatId::Satiety, 10.0f);
        state.Set(StatId::Happiness, 30.0f);
    }

    // A food item consumed by the creature, as feeding does it.
    void Eat(ShopItem item) {
        // The controller receives a pointer to the item. A deque keeps earlier items at their
        // address when another is added, which a vector would not.
        meals.push_back(std::move(item));
        ASSERT_TRUE(controller->TryConsume(&meals.back(), 0.0f));
    }
    std::string Served() const {
        const Engine::GameObject* model = bowl->CurrentModel();
        return model != nullptr ? model->Name() : "";
    }

    TestSupport::ScriptedRandom random;
    Engine::GameObject* socket = nullptr;
    std::shared_ptr<const Engine::ModelTemplate> apple = Food("apple");
    std::shared_ptr<const Engine::ModelTemplate> pear = Food("pear");
    std::shared_ptr<const Engine::ModelTemplate> steak = Food("steak");
    std::deque<ShopItem> meals;
};

// The effect is the same for every category, so the category and the model's name alone decide
// what is shown.
ShopItem Meal(Tovrelune::Gameplay::ItemCategory category, std::string worldPrefab = "") {
    ShopItem item;
    item.id = "meal";
    item.category = category;
    item.worldPrefab = std::move(worldPrefab);
    item.effects = {{StatId::Satiety, 5.0f}};
    return item;
}

TEST_F(FoodBowlTest, AFoodWithItsOwnModelShowsItEvenWithoutFoodsAndCareItemsShowNothing) {
    using Tovrelune::Gameplay::ItemCategory;
    Eat(Meal(ItemCategory::Care, "steak"));
    Eat(Meal(ItemCategory::Toy, "steak"));
    EXPECT_EQ(Served(), "");
    Eat(Meal(ItemCategory::Food));  // no model of its own and no foods: nothing to show
    EXPECT_EQ(Served(), "");

    Eat(Meal(ItemCategory::Food, "steak"));
    EXPECT_EQ(Served(), "steak");

    bowl->foods = {apple, pear};
    // Scripts the next draw to index 1, the second of the two foods.
    random.indices = {1};
    Eat(Meal(ItemCategory::Food, "unknown-model"));  // a model the scene does not have: a random food
    EXPECT_EQ(Served(), "pear");
}

TEST_F(FoodBowlTest, WithoutAFeedActionOnlyActionsThatRaiseSatietyServeARandomFood) {
    bowl->foods = {apple, pear};
    struct Case {
        std::vector<StatEffect> effects;
        bool serves;
    };
    // In the last case the rise in satiety is the second effect, so looking at the first one would
    // not be enough.
    for (const Case& c : {Case{{{StatId::Satiety, -5.0f}}, false}, Case{{{StatId::Happiness, 10.0f}}, false},
                          Case{{{StatId::Happiness, 10.0f}, {StatId::Satiety, 5.0f}}, true}}) {
        // Clears the last case's model, and the step lets the destruction take effect, so Served
        // speaks for this case alone.
        if (Engine::GameObject* left = bowl->CurrentModel()) left->Destroy();
        app->Step(1.0 / 60.0);
        random.indices = {1};
        const auto action = Action(c.effects);
        ASSERT_TRUE(controller->TryApply(action.get()));
        EXPECT_EQ(Served(), c.serves ? "pear" : "") << c.effects.size();
    }
}

TEST_F(FoodBowlTest, AFeedActionIsTheOnlyActionThatServes) {
    const auto feeding = Action({{StatId::Satiety, 5.0f}});
    // Same effects as the feeding action, so the two differ only in which object they are.
    const auto snack = Action({{StatId::Satiety, 5.0f}});
    bowl->feedAction = feeding;
    ASSERT_TRUE(controller->TryApply(feeding.get()));
    EXPECT_EQ(Served(), "") << "no foods: an action never shows anything";

    bowl->foods = {apple};
    ASSERT_TRUE(controller->TryApply(snack.get()));
    EXPECT_EQ(Served(), "");
    ASSERT_TRUE(controller->TryApply(feeding.get()));
    EXPECT_EQ(Served(), "apple");
}

TEST_F(FoodBowlTest, TheModelSitsInTheSocketTurnedAtRandomAndScaled) {
    bowl->foods = {apple};
    random.fractions = {0.25f};  // a quarter turn
    // The temporary action lives until the end of the full statement, so the pointer stays valid
    // throughout the call.
    ASSERT_TRUE(controller->TryApply(Action({{StatId::Satiety, 5.0f}}).get()));
    Engine::GameObject* model = bowl->CurrentModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Parent(), socket);
    const Engine::Transform& transform = model->GetTransform();
    // The template's root has position 1, 2, 3 and scale 0.5. Both are overridden, not combined:
    // the scale is 1.4, not 0.7.
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(transform.LocalScale(), glm::vec3(1.4f));
    EXPECT_LT(Engine::Math::Angle(transform.LocalRotation(), Engine::Math::Euler(0.0f, 90.0f, 0.0f)), 0.01f);

    bowl->socket = nullptr;  // no socket: the bowl itself
    ASSERT_TRUE(controller->TryApply(Action({{StatId::Satiety, 5.0f}}).get()));
    EXPECT_EQ(bowl->CurrentModel()->Parent(), &bowl->GetGameObject());
}

TEST_F(FoodBowlTest, EachMealReplacesTheLastAndTheBowlEmptiesAfterTheLastMealInGameTime) {
    bowl->foods = {apple};
    ASSERT_TRUE(controller->TryApply(Action({{StatId::Satiety, 5.0f}}).get()));
    Engine::GameObject* first = bowl->CurrentModel();
    app->StepFor(2.0);
    Eat(Meal(Tovrelune::Gameplay::ItemCategory::Food, "steak"));
    app->Step(1.0 / 60.0);
    EXPECT_EQ(app->GetScene().FindGameObject("apple"), nullptr) << "the first meal is taken away";
    EXPECT_NE(first, bowl->CurrentModel());

    // About 3.32 s after the second meal but more than 5.3 s after the first, whose own delay
    // would have run out by now.
    app->StepFor(3.3);
    EXPECT_EQ(Served(), "steak") << "3.5 s after the second meal, not the first";
    Engine::Time::SetTimeScale(0.5f);  // game time slows the clearing
    // At half speed 0.3 s adds 0.15 s, which makes about 3.47 s, still short of 3.5. The next 0.2
    // s adds 0.1 s and passes it.
    app->StepFor(0.3);
    EXPECT_EQ(Served(), "steak");
    app->StepFor(0.2);
    // The scale is global, so it is put back for whatever runs next.
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Served(), "");
    // The bowl lets go of the model first; the object has left the scene after one more frame.
    app->Step(1.0 / 60.0);
    EXPECT_EQ(app->GetScene().FindGameObject("steak"), nullptr);
}

TEST_F(FoodBowlTest, ADisabledBowlServesNothingAndClearsWhatItLeftWhenEnabledAgain) {
    bowl->foods = {apple};
    ASSERT_TRUE(controller->TryApply(Action({{StatId::Satiety, 5.0f}}).get()));
    bowl->SetEnabled(false);
    ASSERT_TRUE(controller->TryApply(Action({{StatId::Satiety, 5.0f}}).get()));
    // Longer than the 3.5 s delay, yet the apple stays, because a disabled bowl does not clear
    // itself.
    app->StepFor(5.0);
    EXPECT_EQ(Served(), "apple");

    bowl->SetEnabled(true);
    // Covers the whole delay, so the check holds whether or not the time spent disabled counts.
    app->StepFor(3.6);
    EXPECT_EQ(Served(), "");
}

}  // namespace
