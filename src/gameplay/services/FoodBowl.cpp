// Serving and clearing the bowl.
#include "gameplay/services/FoodBowl.h"

#include "core/stats/StatId.h"
#include "gameplay/CreatureController.h"
#include "gameplay/care/ItemCategory.h"

#include "engine/math/Math.h"
#include "engine/platform/Random.h"
#include "engine/routines/Waits.h"

#include <algorithm>

namespace Tovrelune::Gameplay {

namespace {

// Turns the controller's two events, an item eaten and a care action applied, into one food model
// at a time. Both handlers end in Serve, which replaces the former model and starts a routine that
// clears it after a delay. The model, the routine handle and the held flag are shared state:
// HoldMeal stops the routine, ReleaseMeal starts a fresh full delay, and FinishMeal removes the
// model at once.
constexpr float MinimumVisibleSeconds = 0.1f;
constexpr float MinimumFoodScale = 0.01f;

}  // namespace

void FoodBowl::OnEnable() {
    if (CreatureController* controller = creature.Get()) {
        _onItemConsumed = controller->ItemConsumed.Subscribe([this](const ShopItem& item) { OnItemConsumed(item); });
        _onActionApplied =
            controller->ActionApplied.Subscribe([this](const CareAction& action) { OnActionApplied(action); });
    }
    // Disabling stopped the clearing; a meal left in the bowl must not stay there for good.
    _held = false;
    if (_current) _clearing = StartRoutine(ClearAfter(std::max(MinimumVisibleSeconds, visibleSeconds)));
}

void FoodBowl::OnDisable() {
    _onItemConsumed.Reset();
    _onActionApplied.Reset();
}

void FoodBowl::OnDestroy() {
    // The socket may lie outside the bowl: its food goes with the bowl.
    Clear();
}

void FoodBowl::OnItemConsumed(const ShopItem& item) {
    if (item.category != ItemCategory::Food) return;
    if (!item.worldPrefab.empty()) {
        // A name missing from worldModels, or mapped to null, falls through to a random food.
        if (const auto model = worldModels.find(item.worldPrefab); model != worldModels.end() && model->second) {
            Serve(*model->second);
            return;
        }
    }
    ServeRandomFood();
}

void FoodBowl::OnActionApplied(const CareAction& action) {
    if (foods.empty()) return;
    if (feedAction != nullptr) {
        // Compared by address: another CareAction with equal fields does not serve.
        if (&action != feedAction.get()) return;
    } else {
        const bool feeds = std::any_of(action.effects.begin(), action.effects.end(), [](const StatEffect& effect) {
            // The amount must be positive, so an action that lowers Satiety serves nothing.
            return effect.stat == Core::Stats::StatId::Satiety && effect.amount > 0.0f;
        });
        if (!feeds) return;
    }
    ServeRandomFood();
}

void FoodBowl::ServeRandomFood() {
    if (foods.empty()) return;
    const auto& model = foods[static_cast<std::size_t>(Engine::Random::Index(static_cast<int>(foods.size())))];
    // Drawing a null entry serves nothing and leaves the former model in place.
    if (model) Serve(*model);
}

void FoodBowl::Serve(const Engine::ModelTemplate& model) {
    Clear();
    Engine::GameObject* parent = socket ? socket.Get() : &GetGameObject();
    Engine::GameObject& served = model.Instantiate(GetScene(), parent);
    Engine::Transform& transform = served.GetTransform();
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalRotation(Engine::Math::Euler(0.0f, Engine::Random::Range(0.0f, 360.0f), 0.0f));
    transform.SetLocalScale(glm::vec3(ServedScale()));
    _current = served;
    // The former delay must not reach the new model: with 3.5 seconds, a meal served 2 seconds
    // after another would vanish after 1.5.
    StopRoutine(_clearing);
    _held = false;
    _clearing = StartRoutine(ClearAfter(std::max(MinimumVisibleSeconds, visibleSeconds)));
    // Raised last, so a listener may call HoldMeal at once; raised any earlier, its hold would be
    // undone by the reset of _held and the new routine.
    _served.Raise(served);
}

float FoodBowl::ServedScale() const { return std::max(MinimumFoodScale, foodScale); }

void FoodBowl::HoldMeal() {
    if (!_current) return;
    StopRoutine(_clearing);
    _held = true;
}

void FoodBowl::ReleaseMeal() {
    // A release without a hold must not start a second delay beside the running one.
    if (!_held) return;
    _held = false;
    // While disabled only the flag falls; OnEnable starts the delay.
    if (_current && IsActiveAndEnabled()) {
        _clearing = StartRoutine(ClearAfter(std::max(MinimumVisibleSeconds, visibleSeconds)));
    }
}

void FoodBowl::FinishMeal() {
    StopRoutine(_clearing);
    _held = false;
    Clear();
}

void FoodBowl::Clear() {
    if (Engine::GameObject* model = _current.Get()) model->Destroy();
    _current = nullptr;
}

Engine::Routine FoodBowl::ClearAfter(float seconds) {
    co_await Engine::WaitSeconds(seconds);
    Clear();
}

}  // namespace Tovrelune::Gameplay
