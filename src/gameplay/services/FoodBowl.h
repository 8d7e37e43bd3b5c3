// Makes a meal visible: whenever the creature eats a food item, or receives a care action that
// feeds it, a food model is shown in the bowl and cleared a few seconds of game time later.
#pragma once

#include "gameplay/care/CareAction.h"
#include "gameplay/care/ShopItem.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/models/ModelTemplate.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tovrelune::Gameplay {

class CreatureController;

class FoodBowl : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<CreatureController> creature;  // whose meals it follows
    // When set, only this care action serves food; when empty, any action raising Satiety does.
    std::shared_ptr<const CareAction> feedAction;
    Engine::Ref<Engine::GameObject> socket;  // where the food is placed; empty: the bowl itself
    // Drawn at random for every meal without a model of its own.
    std::vector<std::shared_ptr<const Engine::ModelTemplate>> foods;
    // The models an item may name as its world model (ShopItem::worldPrefab), by that name.
    std::map<std::string, std::shared_ptr<const Engine::ModelTemplate>, std::less<>> worldModels;
    float visibleSeconds = 3.5f;  // game seconds a served model stays; at least 0.1
    float foodScale = 1.4f;       // uniform local scale of the served model; at least 0.01

    // The model now in the bowl, or null.
    Engine::GameObject* CurrentModel() const { return _current.Get(); }
    // The scale a served model is given (foodScale, kept within its bound).
    float ServedScale() const;

    // Raised with the model just placed in the bowl: the creature may come and eat it.
    Engine::Event<Engine::GameObject&> Served{_served};
    // A creature on its way to eat keeps the meal in the bowl: the clearing delay stops until the
    // meal is eaten (FinishMeal) or let go (ReleaseMeal, which starts the delay again).
    void HoldMeal();
    void ReleaseMeal();
    void FinishMeal();
    bool IsHeld() const noexcept { return _held; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnItemConsumed(const ShopItem& item);
    void OnActionApplied(const CareAction& action);
    void ServeRandomFood();
    // Replaces the bowl's model and restarts the clearing delay.
    void Serve(const Engine::ModelTemplate& model);
    void Clear();
    Engine::Routine ClearAfter(float seconds);

    Engine::Ref<Engine::GameObject> _current;
    Engine::RoutineHandle _clearing;
    bool _held = false;
    Engine::Subscription _onItemConsumed;
    Engine::Subscription _onActionApplied;

    Engine::Signal<Engine::GameObject&> _served;
};

}  // namespace Tovrelune::Gameplay
