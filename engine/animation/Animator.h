// Plays an animator controller on a model: keeps the parameter values, picks the state from the
// transitions and poses the named nodes below its object every frame. The animation step runs
// after Update and the routines and before LateUpdate, so a LateUpdate may still override what
// the clips did (the creature's breathing scales and turns the model's top node). The animator
// never moves its own object: root motion stays off, travel belongs to the game.
//
// Time is game time (slowed by the time scale) times Speed(). Parameters are found by name, or by
// the id StringToHash gives, so a component can look a name up once. Using a name the controller
// does not have logs one warning per name and changes nothing.
#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Animator : public Component {
public:
    static int StringToHash(std::string_view name) noexcept;

    const std::shared_ptr<const AnimatorController>& Controller() const noexcept { return _controller; }
    // Starts the controller from its default state with default parameter values; null stops animating.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    bool HasController() const noexcept { return _controller != nullptr; }

    float Speed() const noexcept { return _speed; }
    void SetSpeed(float speed) noexcept { _speed = speed; }
    // Always false in effect: clips never move the animator's own object.
    bool ApplyRootMotion() const noexcept { return _applyRootMotion; }
    void SetApplyRootMotion(bool apply) noexcept { _applyRootMotion = apply; }

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    // A trigger stays set until a transition that tests it is taken, or until reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool HasParameter(std::string_view name) const;

    // The state playing (the one being faded to during a cross-fade), and its clip.
    const std::string& CurrentStateName() const noexcept;
    const std::string& CurrentClipName() const noexcept;
    // Seconds of clip time played in the current state, and that over the clip's length.
    float CurrentStateTime() const noexcept { return _stateTime; }
    float CurrentStateNormalizedTime() const noexcept;
    bool IsInTransition() const noexcept { return _previous != nullptr; }

    // Starts the state named at once, without a cross-fade: for a model that should already be in
    // that state when it is first seen. False (and nothing changes) without such a state.
    bool Play(std::string_view stateName);

    // One animation step of `deltaSeconds` of game time (the frame does this by itself).
    void Evaluate(float deltaSeconds);
    // Finds the animated nodes again and takes their current local transforms as the rest pose.
    void Rebind();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        Ref<GameObject> node;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restScale{1.0f};
    };
    struct Pose {
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f};
        glm::vec3 scale{0.0f};
    };
    struct Value {
        AnimatorParameterType type;
        float number = 0.0f;  // floats, ints and bools (0 / 1) alike
    };

    // The value of that id and type, or null after one warning naming `name` (or the id).
    Value* Find(int id, std::string_view name, AnimatorParameterType type, const char* what);
    const Value* Find(int id, std::string_view name, AnimatorParameterType type, const char* what) const;
    bool Holds(const AnimatorCondition& condition) const;
    void Enter(const AnimatorState* state, float fadeSeconds);
    bool TryTransitions();
    void Sample(const AnimatorState* state, float time, std::vector<Pose>& pose);
    void ApplyPose();

    std::shared_ptr<const AnimatorController> _controller;
    float _speed = 1.0f;
    bool _applyRootMotion = false;
    std::unordered_map<int, Value> _values;
    mutable std::set<int> _warned;
    const AnimatorState* _state = nullptr;
    float _stateTime = 0.0f;
    const AnimatorState* _previous = nullptr;  // the state faded from
    float _previousTime = 0.0f;
    float _fadeElapsed = 0.0f;
    float _fadeDuration = 0.0f;
    std::vector<Binding> _bindings;
    std::unordered_map<std::string, std::size_t> _bindingIndex;
    bool _bound = false;
    std::vector<Pose> _pose;
    std::vector<Pose> _fromPose;
    Subscription _frameHook;
};

}  // namespace Engine
