// Keeps the standing creature's animation alive: short or long idle gestures at random intervals
// (fewer, and only short ones, when it is weak), idle clips played slower when energy is low, and,
// while it walks or runs, the gait's pace matched to its real ground speed so the feet never slide.
// On the creature's root; the model and its animation are looked up again every frame, since the
// model is rebuilt at each evolution.
#pragma once

#include "core/stats/StatId.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace Tovrelune::Gameplay {

class CreatureConditionLook;
class CreatureController;
class CreatureVisualizer;

class CreatureIdleLife : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<CreatureVisualizer> visualizer;  // the animation component and the model's scale
    Engine::Ref<CreatureController> creature;    // the stats; without a state every stat reads 100
    // How lively the creature feels: idle animation slows with it, and a critical or gone creature
    // makes no gesture at all (gone, it does not stir). Without it the creature is always lively.
    Engine::Ref<CreatureConditionLook> condition;
    float minBreakSeconds = 8.0f;           // >= 1
    float maxBreakSeconds = 20.0f;          // >= 1
    float longBreakChance = 0.35f;          // 0..1, when the creature is well
    float lowEnergy = 30.0f;                // 0..100: below it, or below lowHealth, only short breaks
    float lowHealth = 40.0f;                // 0..100
    float tiredIntervalFactor = 1.7f;       // >= 1: breaks spaced out this much when low
    float tiredSpeed = 0.75f;               // 0.3..1: idle speed at zero energy
    float livelySpeed = 1.15f;              // 1..2: idle speed at full energy
    float clipGroundSpeed = 0.558f;         // world units/s the walk shows at scale 1; >= 0.05
    float runGroundSpeed = 0.67f;           // the same for the run; >= 0.05
    glm::vec2 walkFactorRange{0.5f, 2.0f};  // the walk's speed factor never leaves it
    glm::vec2 runFactorRange{0.5f, 3.0f};   // beyond 3x a run looks like a vibration
    float walkSmoothing = 8.0f;             // per second; >= 0.5: the factor follows the speed smoothly

    // True when energy < lowEnergy or health < lowHealth.
    bool IsLow() const;
    // A fresh interval, stretched when the creature is low: next break = now + it.
    float DrawBreakInterval() const;
    // 0 (short) when low; otherwise 1 (long) with longBreakChance, else 0.
    int DrawBreakKind() const;
    // The smoothed gait factor after a frame of `deltaSeconds` at `groundSpeed` (world units/s).
    float UpdateStrideFactor(float groundSpeed, float deltaSeconds, bool running);

    // The short gesture now, when the model stands awake (the creature was touched).
    void PlayShortBreak();

    double NextBreak() const noexcept { return _nextBreak; }
    float StrideFactor() const noexcept { return _strideFactor; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float Stat(Core::Stats::StatId id) const;
    void ScheduleBreak();

    double _nextBreak = 0.0;
    glm::vec3 _lastPosition{0.0f};
    float _strideFactor = 1.0f;
};

}  // namespace Tovrelune::Gameplay
