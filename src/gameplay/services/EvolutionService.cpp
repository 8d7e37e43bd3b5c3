// Watching for a due evolution and staging it across frames.
#include "gameplay/services/EvolutionService.h"

#include "audio/AudioService.h"
#include "core/creature/CreatureSimulation.h"
#include "core/creature/LifeStatus.h"
#include "gameplay/CreatureController.h"
#include "gameplay/GameSave.h"
#include "gameplay/services/ILifeCycle.h"
#include "gameplay/services/ICreatureBedRest.h"
#include "gameplay/services/ICreatureBodyMotion.h"
#include "gameplay/services/IEvolutionPrompt.h"
#include "gameplay/services/IOpenView.h"
#include "gameplay/services/PromptOrder.h"

#include "engine/math/Math.h"
#include "engine/routines/Waits.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Tovrelune::Gameplay {

namespace {

using Audio::AudioService;
using Audio::SoundBank;
using Core::Creature::CreatureSimulation;
using Core::Creature::CreatureState;
using Core::Creature::EvolutionStage;

// Within this many degrees of the player, the creature already faces them.
constexpr float FacingToleranceDegrees = 1.0f;
constexpr float SlowestTurnDegreesPerSecond = 1.0f;

template <class Interface>
Interface* As(const Engine::Ref<Engine::Component>& component) {
    return dynamic_cast<Interface*>(component.Get());
}

bool IsOpen(const Engine::Ref<Engine::Component>& view) {
    const IOpenView* open = As<IOpenView>(view);
    return open != nullptr && open->IsOpen();
}

const char* Announcement(EvolutionStage next, bool appearanceChanged) {
    if (!appearanceChanged)
        return next == EvolutionStage::Adult ? "Je suis grande, maintenant\u202f!" : "J’ai grandi\u202f!";
    switch (next) {
        case EvolutionStage::Baby: return "Coucou\u202f!";
        case EvolutionStage::Child: return "Regarde, j’ai grandi\u202f!";
        case EvolutionStage::Teen: return "Je change...";
        case EvolutionStage::Adult: return "Voilà ce que je suis devenue\u202f!";
        default: return "J’ai grandi\u202f!";
    }
}

// The display name of the rule that leads to this form, or empty.
std::string FormName(const Core::Creature::EvolutionTable& rules, EvolutionStage next, const std::string& formId,
                     Core::Creature::Lineage lineage) {
    for (const Core::Creature::EvolutionRule& rule : rules.rules) {
        if (rule.stage == next && rule.lineage == lineage && rule.resultFormId == formId) return rule.DisplayName();
    }
    return {};
}

// The player's answer, shared with the prompt's callback so that a late answer after the
// ceremony stopped touches nothing that is gone.
struct PromptAnswer {
    bool given = false;
    bool changeAppearance = true;
};

// Asks the question; only the first answer counts.
std::shared_ptr<PromptAnswer> AskThePlayer(IEvolutionPrompt& question, const std::string& nickname,
                                           EvolutionStage next) {
    auto answer = std::make_shared<PromptAnswer>();
    question.Ask(nickname, next, [answer](bool change) {
        if (answer->given) return;
        answer->changeAppearance = change;
        answer->given = true;
    });
    return answer;
}

// Built outside the routine and awaited as a named local: GCC 12 releases the captures of a lambda
// written inside a co_await expression one time too many (a use after free under the sanitizer).
Engine::PredicateWait UntilAnswered(std::shared_ptr<const PromptAnswer> answer) {
    return Engine::WaitUntil([answer] { return answer->given; });
}

// The creature the ceremony started with is still the one in the controller: a life-cycle change
// (a reset, a renaissance, a new egg) in the meantime must not receive its evolution.
bool SameCreature(const CreatureState* state, EvolutionStage stage, double ageHours) {
    return state != nullptr && state->stage == stage && state->ageHours >= ageHours;
}

}  // namespace

bool EvolutionService::ReadyToBeSeen() const {
    const CreatureState& state = *creature->State();
    if (state.asleep || state.status != Core::Creature::LifeStatus::Alive) return false;
    // The lineage is chosen before an egg hatches, and the name asked before growing up is offered.
    if (IsOpen(title) || IsOpen(eggChoice) || IsOpen(naming)) return false;
    // Nor behind the question of which egg to start again with, open or not yet asked.
    if (const ILifeCycle* game = As<ILifeCycle>(lifeCycle);
        game != nullptr && game->EggChoiceOpen() && state.stage == Core::Creature::EvolutionStage::Egg) {
        return false;
    }
    if (const ICreatureBedRest* bed = As<ICreatureBedRest>(bedRest); bed != nullptr && !bed->AtHome()) return false;
    return true;
}

void EvolutionService::JoinOrder() {
    PromptOrder* current = order.Get();
    if (current == _joined.Get()) return;
    if (_joined) _joined->Leave(PromptTurn::Ceremony);
    _joined = order;
    if (current != nullptr) current->Join(PromptTurn::Ceremony, [this] { return _transforming; });
}

bool EvolutionService::TryStart() {
    if (_transforming) return false;
    const CreatureController* controller = creature.Get();
    if (controller == nullptr || controller->State() == nullptr || table == nullptr) return false;
    EvolutionStage next = EvolutionStage::Egg;
    std::string formId;
    if (!CreatureSimulation::IsEvolutionDue(controller->State(), table.get(), next, formId)) return false;
    if (!ReadyToBeSeen()) return false;
    StartRoutine(Ceremony(next, std::move(formId)));
    return _transforming;
}

void EvolutionService::Update() {
    JoinOrder();
    if (_transforming) return;
    const CreatureController* controller = creature.Get();
    if (controller == nullptr || controller->State() == nullptr || table == nullptr) return;
    EvolutionStage next = EvolutionStage::Egg;
    std::string formId;
    if (!CreatureSimulation::IsEvolutionDue(controller->State(), table.get(), next, formId)) return;
    if (!ReadyToBeSeen()) return;
    if (PromptOrder* turns = order.Get()) {
        // Never over a prompt: the player sees the whole moment once the screen is theirs.
        turns->Request(PromptTurn::Ceremony, [this] { return TryStart(); });
        return;
    }
    StartRoutine(Ceremony(next, std::move(formId)));
}

void EvolutionService::OnDisable() {
    _transforming = false;
    if (_joined) _joined->Leave(PromptTurn::Ceremony);
    _joined = nullptr;
}

Engine::Routine EvolutionService::Ceremony(EvolutionStage next, std::string formId) {
    _transforming = true;
    const EvolutionStage from = creature->State()->stage;
    const double ageAtStart = creature->State()->ageHours;

    co_await TurnToPlayer();
    if (anticipationSeconds > 0.0f) co_await Engine::WaitSeconds(anticipationSeconds);

    CreatureController* controller = creature.Get();
    if (controller == nullptr || !SameCreature(controller->State(), from, ageAtStart)) {
        _transforming = false;
        co_return;
    }
    const bool hatching = controller->State()->stage == EvolutionStage::Egg;
    bool changeAppearance = true;
    if (hatching && hatchShakeSeconds > 0.0f) {
        // The last shake of the egg, the hardest, just before it breaks open.
        if (ICreatureBodyMotion* motion = As<ICreatureBodyMotion>(body)) motion->Tickle();
        co_await Engine::WaitSeconds(hatchShakeSeconds);
        controller = creature.Get();
        if (controller == nullptr || !SameCreature(controller->State(), from, ageAtStart)) {
            _transforming = false;
            co_return;
        }
    }

    IEvolutionPrompt* question = hatching ? nullptr : As<IEvolutionPrompt>(prompt);
    if (question != nullptr) {
        const std::shared_ptr<PromptAnswer> answer = AskThePlayer(*question, controller->State()->nickname, next);
        if (!answer->given) {
            Engine::PredicateWait untilAnswered = UntilAnswered(answer);
            co_await untilAnswered;
        }
        changeAppearance = answer->changeAppearance;

        controller = creature.Get();
        // Nor a creature that died while the question was open: its end comes first.
        if (controller == nullptr || !SameCreature(controller->State(), from, ageAtStart) ||
            controller->State()->status == Core::Creature::LifeStatus::Gone) {
            _transforming = false;
            co_return;
        }
    }

    CreatureState& state = *controller->State();
    CreatureSimulation::ApplyEvolution(&state, controller->Lookup(), next, formId, changeAppearance);
    if (ILifeCycle* game = As<ILifeCycle>(lifeCycle); hatching && game != nullptr && state.brood.Moved()) {
        game->AwaitHatchSummary();
    }
    controller->NotifyChanged();
    AudioService::Cue(AudioService::Of(hatching ? &SoundBank::eggHatch : &SoundBank::evolution));
    if (ICreatureBodyMotion* motion = As<ICreatureBodyMotion>(body)) motion->Punch();
    _transformed.Raise(EvolutionMoment{next, formId, table ? FormName(*table, next, formId, state.lineage) : "",
                                       hatching, changeAppearance});
    controller->Say(Announcement(next, changeAppearance));
    if (GameSave* keeper = save.Get()) keeper->Request();

    if (hatching && lookAroundSeconds > 0.0f) co_await LookAround();
    if (settleSeconds > 0.0f) co_await Engine::WaitSeconds(settleSeconds);
    _transforming = false;
}

Engine::Routine EvolutionService::LookAround() {
    // Out to one side, across to the other, back to the player: a fifth, two fifths, a fifth of the
    // time turning, the rest looking.
    Engine::Transform& transform = GetTransform();
    const float total = std::max(0.0f, lookAroundSeconds);
    struct Beat {
        float yaw;
        float share;
    };
    const Beat beats[] = {{lookAroundDegrees, 0.18f},
                          {lookAroundDegrees, 0.14f},
                          {-lookAroundDegrees, 0.3f},
                          {-lookAroundDegrees, 0.14f},
                          {0.0f, 0.24f}};
    float heading = 0.0f;
    for (const Beat& beat : beats) {
        const float from = heading;
        const double start = Engine::Time::GameTime();
        const double length = std::max(0.0, static_cast<double>(beat.share * total));
        while (Engine::Time::GameTime() - start < length) {
            const float t = static_cast<float>((Engine::Time::GameTime() - start) / length);
            const float eased = t * t * (3.0f - 2.0f * t);
            heading = from + (beat.yaw - from) * eased;
            transform.SetRotation(Engine::Math::Euler(0.0f, facingYaw + heading, 0.0f));
            co_await Engine::NextFrame();
        }
        heading = beat.yaw;
    }
    transform.SetRotation(Engine::Math::Euler(0.0f, facingYaw, 0.0f));
}

Engine::Routine EvolutionService::TurnToPlayer() {
    Engine::Transform& transform = GetTransform();
    const glm::quat facing = Engine::Math::Euler(0.0f, facingYaw, 0.0f);
    const double deadline = Engine::Time::GameTime() + std::max(0.0f, turnSeconds);
    while (Engine::Time::GameTime() < deadline &&
           Engine::Math::Angle(transform.Rotation(), facing) > FacingToleranceDegrees) {
        const float step = std::max(SlowestTurnDegreesPerSecond, turnDegreesPerSecond) * Engine::Time::DeltaTime();
        transform.SetRotation(Engine::Math::RotateTowards(transform.Rotation(), facing, step));
        co_await Engine::NextFrame();
    }
    transform.SetRotation(facing);
}

}  // namespace Tovrelune::Gameplay
