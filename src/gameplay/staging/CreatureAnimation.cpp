// The creatures' clips and state machine. Amplitudes are in model units and degrees at scale 1;
// the walk and run strides come from the ground speeds so the feet never slide on the floor.
#include "gameplay/staging/CreatureAnimation.h"

namespace Tovrelune::Gameplay::CreatureAnimation {

using Engine::AnimationChannel;
using Engine::AnimationClip;
using Engine::AnimationEnvelope;
using Engine::AnimationTrack;
using Engine::AnimationWave;
using Engine::AnimatorCondition;
using Engine::AnimatorConditionMode;
using Engine::AnimatorController;
using Engine::AnimatorParameterType;
using Engine::AnimatorTransition;

namespace {

using Channel = AnimationChannel;
using Wave = AnimationWave;

AnimationTrack Track(const char* node, Channel channel, glm::vec3 amplitude, float cycles = 1.0f, float phase = 0.0f,
                     Wave wave = Wave::Sine, glm::vec3 offset = glm::vec3(0.0f)) {
    return AnimationTrack{node, channel, offset, amplitude, cycles, phase, wave};
}

AnimationTrack Hold(const char* node, Channel channel, glm::vec3 offset) {
    return AnimationTrack{node, channel, offset, glm::vec3(0.0f), 1.0f, 0.0f, Wave::Sine};
}

std::shared_ptr<const AnimationClip> Gait(const char* name, float cycleSeconds, float groundSpeed, float footLift,
                                          float bodyBob, float armSwing, float lean, float earFlop, float tailSwing) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = cycleSeconds;
    clip->loop = true;
    const float stride = groundSpeed * cycleSeconds / 4.0f;  // z = stride × sin: back by 2 × stride in half a cycle
    clip->tracks = {
        // Feet: forward and back along z, lifted while they swing forward (when z increases).
        Track("footL", Channel::Position, {0.0f, 0.0f, stride}),
        Track("footL", Channel::Position, {0.0f, footLift, 0.0f}, 1.0f, 0.25f, Wave::HalfSine),
        Track("footR", Channel::Position, {0.0f, 0.0f, stride}, 1.0f, 0.5f),
        Track("footR", Channel::Position, {0.0f, footLift, 0.0f}, 1.0f, 0.75f, Wave::HalfSine),
        // The body rises at each step and rolls towards the foot on the ground.
        Track("body", Channel::Position, {0.0f, bodyBob, 0.0f}, 1.0f, 0.0f, Wave::Bounce),
        Track("body", Channel::Rotation, {0.0f, 0.0f, 4.0f}, 1.0f, 0.25f, Wave::Sine, {lean, 0.0f, 0.0f}),
        Track("body", Channel::Rotation, {0.0f, 3.0f, 0.0f}),
        // Arms swing against the feet of their side.
        Track("armL", Channel::Rotation, {armSwing, 0.0f, 0.0f}),
        Track("armR", Channel::Rotation, {armSwing, 0.0f, 0.0f}, 1.0f, 0.5f),
        Track("head", Channel::Rotation, {0.0f, 0.0f, 2.0f}, 1.0f, 0.25f),
        Track("earL", Channel::Rotation, {0.0f, 0.0f, earFlop}, 2.0f),
        Track("earR", Channel::Rotation, {0.0f, 0.0f, earFlop}, 2.0f, 0.5f),
        Track("tail", Channel::Rotation, {0.0f, tailSwing, 0.0f}),
    };
    return clip;
}

std::shared_ptr<const AnimationClip> Idle() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Idle";
    clip->length = 3.2f;
    clip->tracks = {
        Track("earL", Channel::Rotation, {0.0f, 0.0f, 3.0f}),
        Track("earR", Channel::Rotation, {0.0f, 0.0f, 3.0f}, 1.0f, 0.4f),
        Track("armL", Channel::Rotation, {0.0f, 0.0f, 3.0f}, 1.0f, 0.1f),
        Track("armR", Channel::Rotation, {0.0f, 0.0f, -3.0f}, 1.0f, 0.1f),
        Track("head", Channel::Rotation, {0.0f, 0.0f, 2.5f}, 1.0f, 0.6f),
        Track("tail", Channel::Rotation, {0.0f, 8.0f, 0.0f}),
        // One blink per cycle.
        Track("eyeL", Channel::Scale, {0.0f, -0.9f, 0.0f}, 1.0f, 0.0f, Wave::Pulse),
        Track("eyeR", Channel::Scale, {0.0f, -0.9f, 0.0f}, 1.0f, 0.0f, Wave::Pulse),
    };
    return clip;
}

std::shared_ptr<const AnimationClip> Sleep() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Sleep";
    clip->length = 4.0f;
    clip->tracks = {
        // Lying on its side, still facing the room: the whole rig turns about the feet and is
        // lifted back onto the floor.
        Hold("root", Channel::Rotation, {0.0f, 0.0f, 80.0f}),
        Hold("root", Channel::Position, {0.43f, 0.36f, 0.0f}),
        // The head tips back up on the pillow: what grows on top of it (a crest, a crown) rises
        // along the headboard instead of running through it.
        Hold("head", Channel::Rotation, {0.0f, 0.0f, -40.0f}),
        // The ear under the head lies folded back against the pillow, as a sleeper's does, instead of
        // standing out toward the headboard.
        Hold("earL", Channel::Rotation, {-70.0f, 0.0f, 0.0f}),
        // Long ribbons streaming back from the head fall along the back instead of onto the board.
        Hold("ribbon0", Channel::Rotation, {-60.0f, 0.0f, 0.0f}),
        Hold("ribbon1", Channel::Rotation, {-60.0f, 0.0f, 0.0f}),
        Hold("ribbon2", Channel::Rotation, {-60.0f, 0.0f, 0.0f}),
        Hold("eyeL", Channel::Scale, {0.0f, -0.88f, 0.0f}),
        Hold("eyeR", Channel::Scale, {0.0f, -0.88f, 0.0f}),
        Hold("armL", Channel::Rotation, {0.0f, 0.0f, 18.0f}),
        Hold("armR", Channel::Rotation, {0.0f, 0.0f, -18.0f}),
        Track("earL", Channel::Rotation, {0.0f, 0.0f, 2.0f}),
        Track("tail", Channel::Rotation, {0.0f, 4.0f, 0.0f}, 1.0f, 0.3f),
    };
    return clip;
}

std::shared_ptr<const AnimationClip> BreakShort() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "BreakShort";
    clip->length = 0.8f;
    clip->loop = false;
    clip->envelope = AnimationEnvelope::Bump;
    clip->tracks = {
        // A little hop with both arms up.
        Hold("root", Channel::Position, {0.0f, 0.07f, 0.0f}),
        Hold("armL", Channel::Rotation, {0.0f, 0.0f, -65.0f}),
        Hold("armR", Channel::Rotation, {0.0f, 0.0f, 65.0f}),
        Track("earL", Channel::Rotation, {0.0f, 0.0f, 10.0f}, 2.0f),
        Track("earR", Channel::Rotation, {0.0f, 0.0f, 10.0f}, 2.0f, 0.5f),
        Hold("head", Channel::Rotation, {-8.0f, 0.0f, 0.0f}),
    };
    return clip;
}

std::shared_ptr<const AnimationClip> BreakLong() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "BreakLong";
    clip->length = 2.2f;
    clip->loop = false;
    clip->envelope = AnimationEnvelope::Bump;
    clip->tracks = {
        // Waves at the player and wiggles with joy.
        Track("armR", Channel::Rotation, {0.0f, 0.0f, 25.0f}, 4.0f, 0.0f, Wave::Sine, {0.0f, 0.0f, 85.0f}),
        Track("body", Channel::Rotation, {0.0f, 0.0f, 6.0f}, 2.0f),
        Track("root", Channel::Position, {0.0f, 0.03f, 0.0f}, 4.0f, 0.0f, Wave::Bounce),
        Track("earL", Channel::Rotation, {0.0f, 0.0f, 12.0f}, 4.0f),
        Track("earR", Channel::Rotation, {0.0f, 0.0f, 12.0f}, 4.0f, 0.5f),
        Track("tail", Channel::Rotation, {0.0f, 25.0f, 0.0f}, 4.0f),
        Track("head", Channel::Rotation, {0.0f, 0.0f, 6.0f}, 2.0f, 0.25f),
    };
    return clip;
}

AnimatorCondition If(const char* parameter) { return {parameter, AnimatorConditionMode::If, 0.0f}; }
AnimatorCondition IfNot(const char* parameter) { return {parameter, AnimatorConditionMode::IfNot, 0.0f}; }
AnimatorCondition Equals(const char* parameter, int value) {
    return {parameter, AnimatorConditionMode::Equals, static_cast<float>(value)};
}

AnimatorTransition Transition(const char* from, const char* to, std::vector<AnimatorCondition> conditions,
                              float duration) {
    AnimatorTransition transition;
    transition.from = from;
    transition.to = to;
    transition.conditions = std::move(conditions);
    transition.duration = duration;
    return transition;
}

AnimatorTransition AtEnd(const char* from, const char* to, float duration) {
    AnimatorTransition transition = Transition(from, to, {}, duration);
    transition.hasExitTime = true;
    transition.exitTime = 1.0f;
    return transition;
}

std::shared_ptr<const AnimatorController> Build() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Creature";
    controller->parameters = {
        {Moving, AnimatorParameterType::Bool},   {Running, AnimatorParameterType::Bool},
        {Asleep, AnimatorParameterType::Bool},   {Break, AnimatorParameterType::Trigger},
        {BreakKind, AnimatorParameterType::Int},
    };
    controller->states = {
        {IdleState, Idle(), 1.0f},
        {WalkState, Gait("Walk", WalkCycleSeconds, WalkGroundSpeed, 0.035f, 0.018f, 18.0f, 0.0f, 5.0f, 12.0f), 1.0f},
        {RunState, Gait("Run", RunCycleSeconds, RunGroundSpeed, 0.07f, 0.035f, 34.0f, 10.0f, 10.0f, 22.0f), 1.0f},
        {SleepState, Sleep(), 1.0f},
        {BreakShortState, BreakShort(), 1.0f},
        {BreakLongState, BreakLong(), 1.0f},
    };
    controller->defaultState = IdleState;
    controller->transitions = {
        // From any state: sleep first, then the gaits.
        Transition("", SleepState, {If(Asleep)}, 0.6f),
        Transition("", RunState, {If(Moving), If(Running), IfNot(Asleep)}, 0.15f),
        Transition("", WalkState, {If(Moving), IfNot(Running), IfNot(Asleep)}, 0.15f),
        Transition(SleepState, IdleState, {IfNot(Asleep)}, 0.5f),
        Transition(WalkState, IdleState, {IfNot(Moving)}, 0.2f),
        Transition(RunState, IdleState, {IfNot(Moving)}, 0.2f),
        Transition(IdleState, BreakShortState, {If(Break), Equals(BreakKind, 0)}, 0.1f),
        Transition(IdleState, BreakLongState, {If(Break), Equals(BreakKind, 1)}, 0.1f),
        AtEnd(BreakShortState, IdleState, 0.2f),
        AtEnd(BreakLongState, IdleState, 0.2f),
    };
    return controller;
}

}  // namespace

const std::shared_ptr<const AnimatorController>& Controller() {
    static const std::shared_ptr<const AnimatorController> controller = Build();
    return controller;
}

}  // namespace Tovrelune::Gameplay::CreatureAnimation
