// The animation controller every creature model shares, built in code: one rig, one set of
// parameters, procedural clips for idle, walk, run, sleep and two break gestures.
//
// Parameters: "Moving" (bool), "Running" (bool), "Asleep" (bool), "Break" (trigger), "BreakKind"
// (int: 0 short, 1 long). States: "Idle" (the default), "Walk" (Moving), "Run" (Moving and
// Running), "Sleep" (Asleep, over everything else), "BreakShort" / "BreakLong" (Break while idle,
// by BreakKind; back to Idle when the gesture ends, or at once when the creature moves or sleeps).
// Breathing is not in the clips: the game squashes the model itself.
//
// Rig nodes moved by the clips (a model without one of them simply does not move it): "root"
// (the skeleton's root, under the animated top node), "body", "head", "eyeL", "eyeR", "armL",
// "armR", "earL", "earR", "footL", "footR", "tail". Models face +Z and stand on y = 0.
#pragma once

#include "engine/animation/AnimatorController.h"

#include <memory>

namespace Tovrelune::Gameplay::CreatureAnimation {

// Ground speed the feet show at scale 1, in units per second: during the half of a cycle a foot
// is on the ground it slides back by its whole stride, 4 × stride amplitude / cycle length.
inline constexpr float WalkGroundSpeed = 0.558f;
inline constexpr float RunGroundSpeed = 0.67f;
inline constexpr float WalkCycleSeconds = 0.8f;
inline constexpr float RunCycleSeconds = 0.5f;

inline constexpr const char* Moving = "Moving";
inline constexpr const char* Running = "Running";
inline constexpr const char* Asleep = "Asleep";
inline constexpr const char* Break = "Break";
inline constexpr const char* BreakKind = "BreakKind";

inline constexpr const char* IdleState = "Idle";
inline constexpr const char* WalkState = "Walk";
inline constexpr const char* RunState = "Run";
inline constexpr const char* SleepState = "Sleep";
inline constexpr const char* BreakShortState = "BreakShort";
inline constexpr const char* BreakLongState = "BreakLong";

// The shared controller, built once.
const std::shared_ptr<const Engine::AnimatorController>& Controller();

}  // namespace Tovrelune::Gameplay::CreatureAnimation
