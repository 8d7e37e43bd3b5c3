// Walking to the bowl and eating what is in it, a bite at a time.
#include "gameplay/staging/CreatureMeal.h"

#include "audio/AudioService.h"
#include "gameplay/services/FoodBowl.h"
#include "gameplay/staging/CreatureBodyMotion.h"
#include "gameplay/staging/CreatureIdleLife.h"
#include "gameplay/staging/CreatureWander.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Tovrelune::Gameplay {

namespace {

constexpr float ShortestBite = 0.2f;
// What is left of the food after the last bite but one: a crumb, still seen.
constexpr float SmallestShare = 0.2f;

}  // namespace

void CreatureMeal::OnEnable() {
    if (FoodBowl* served = bowl.Get()) {
        _onServed = served->Served.Subscribe([this](Engine::GameObject& food) { OnServed(food); });
    }
}

void CreatureMeal::OnDisable() {
    _onServed.Reset();
    LetGo();
}

void CreatureMeal::OnServed(Engine::GameObject& food) {
    CreatureWander* walker = wander.Get();
    FoodBowl* served = bowl.Get();
    if (walker == nullptr || served == nullptr || !walker->MayWalk()) {
        // Nobody comes: the bowl clears itself after its usual while.
        LetGo();
        return;
    }
    _food = food;
    _bitesTaken = 0;
    served->HoldMeal();
    if (_phase == Phase::Eating) {
        // A second helping while eating: the creature simply goes on with the new one.
        _nextBite = Engine::Time::GameTime() + std::max(ShortestBite, biteSeconds);
        return;
    }
    if (_phase == Phase::Going && walker->Errand(_ticket) != CreatureWander::ErrandPhase::None) return;
    _phase = Phase::Waiting;
    _waitUntil = Engine::Time::GameTime() + std::max(0.0f, waitSeconds);
}

void CreatureMeal::Update() {
    if (_phase == Phase::Idle) return;
    CreatureWander* walker = wander.Get();
    FoodBowl* served = bowl.Get();
    if (walker == nullptr || served == nullptr || !served->IsActiveAndEnabled() || !_food ||
        served->CurrentModel() != _food.Get()) {
        // The meal went some other way (cleared, replaced unseen, the bowl put away or gone).
        LetGo();
        return;
    }
    const glm::vec3 food = _food->GetTransform().Position();
    switch (_phase) {
        case Phase::Waiting:
            _ticket = walker->BeginErrand(eatingSpot, food, false);
            if (_ticket != 0) {
                _phase = Phase::Going;
            } else if (Engine::Time::GameTime() >= _waitUntil || !walker->MayWalk()) {
                LetGo();
            }
            return;
        case Phase::Going:
            switch (walker->Errand(_ticket)) {
                case CreatureWander::ErrandPhase::None:
                    LetGo();  // fell asleep on the way, or the bed took it
                    return;
                case CreatureWander::ErrandPhase::Going: return;
                case CreatureWander::ErrandPhase::There:
                    _phase = Phase::Eating;
                    // A beat to look at the food before the first bite.
                    _nextBite = Engine::Time::GameTime() + std::max(ShortestBite, biteSeconds) * 0.5;
                    return;
            }
            return;
        case Phase::Eating:
            if (walker->Errand(_ticket) == CreatureWander::ErrandPhase::None) {
                LetGo();
                return;
            }
            if (Engine::Time::GameTime() >= _nextBite) Bite();
            return;
        case Phase::Idle: return;
    }
}

void CreatureMeal::Bite() {
    const int total = std::max(1, bites);
    ++_bitesTaken;
    if (CreatureIdleLife* idle = idleLife.Get()) idle->PlayShortBreak();
    if (CreatureBodyMotion* motion = body.Get()) motion->Punch();
    Audio::AudioService::Cue(Audio::AudioService::Of(&Audio::SoundBank::creatureEat));
    if (_bitesTaken >= total) {
        Finish();
        return;
    }
    // The food shrinks bite after bite, down to a crumb before the last one.
    const float left = 1.0f - (1.0f - SmallestShare) * static_cast<float>(_bitesTaken) /
                                  static_cast<float>(total - 1 > 0 ? total - 1 : 1);
    if (FoodBowl* served = bowl.Get(); served != nullptr && _food) {
        _food->GetTransform().SetLocalScale(glm::vec3(served->ServedScale() * std::max(SmallestShare, left)));
    }
    _nextBite = Engine::Time::GameTime() + std::max(ShortestBite, biteSeconds);
}

void CreatureMeal::Finish() {
    if (FoodBowl* served = bowl.Get()) served->FinishMeal();
    if (CreatureWander* walker = wander.Get()) walker->EndErrand(_ticket);
    _ticket = 0;
    _food = nullptr;
    _phase = Phase::Idle;
}

void CreatureMeal::LetGo() {
    if (FoodBowl* served = bowl.Get()) served->ReleaseMeal();
    if (CreatureWander* walker = wander.Get()) walker->EndErrand(_ticket);
    _ticket = 0;
    _food = nullptr;
    _phase = Phase::Idle;
}

}  // namespace Tovrelune::Gameplay
