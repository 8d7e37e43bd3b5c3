// Animator: parameter storage, transition choice, procedural sampling and posing of the rig.
#include "engine/animation/Animator.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Turns parameter values into a pose on the nodes below the animator's object, one step at a time.
// SetController checks the controller, fills the values and enters the first state; the setters
// then change values that the transitions read. Evaluate advances the clocks, lets TryTransitions
// switch state, samples the current clip and, during a cross-fade, the outgoing one, and ApplyPose
// writes the result. Poses are offsets from the rest transforms that Rebind recorded, so Rebind
// has to run before any sampling. State pointers point into the controller, which the shared
// pointer keeps alive.
const std::string NoName;

GameObject* FindBelow(GameObject& host, std::string_view name) { return host.FindDescendant(name); }

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

// FNV-1a on 32 bits: xor a byte in, then multiply, with unsigned wrap-around. The cast to unsigned
// char keeps bytes above 127, as in accented UTF-8 names, from being sign-extended. Hashing is
// case-sensitive, and an empty name gives the starting value.
int Animator::StringToHash(std::string_view name) noexcept {
    std::uint32_t hash = 2166136261U;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619U;
    }
    return static_cast<int>(hash);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // Everything tied to the old controller is cleared before the null test, so passing null
    // leaves no state pointer behind and Evaluate returns at once.
    _values.clear();
    _warned.clear();
    _state = nullptr;
    _previous = nullptr;
    _stateTime = 0.0f;
    // Another controller may move other nodes, so the next Evaluate has to bind again.
    _bound = false;
    if (!_controller) return;
    // Later code relies on this check: states.front() needs a state, and TryTransitions uses the
    // targets it finds without testing for null. A controller that fails is dropped, as if null
    // had been passed.
    if (const std::string problem = _controller->Validate(); !problem.empty()) {
        Log::Error("[Engine] Controleur d animation invalide : " + problem);
        _controller.reset();
        return;
    }
    for (const AnimatorParameter& parameter : _controller->parameters) {
        // All types share one float. A trigger has no default and starts at 0, meaning not set.
        Value value{parameter.type, 0.0f};
        if (parameter.type == AnimatorParameterType::Float) value.number = parameter.defaultFloat;
        if (parameter.type == AnimatorParameterType::Int) value.number = static_cast<float>(parameter.defaultInt);
        if (parameter.type == AnimatorParameterType::Bool) value.number = parameter.defaultBool ? 1.0f : 0.0f;
        _values[StringToHash(parameter.name)] = value;
    }
    const AnimatorState* first = _controller->defaultState.empty() ? &_controller->states.front()
                                                                   : _controller->FindState(_controller->defaultState);
    Enter(first, 0.0f);
}

// Forwards to the const overload so that the lookup and the warning exist once. Casting const away
// is valid because this object is not const here.
Animator::Value* Animator::Find(int id, std::string_view name, AnimatorParameterType type, const char* what) {
    return const_cast<Value*>(static_cast<const Animator*>(this)->Find(id, name, type, what));
}

const Animator::Value* Animator::Find(int id, std::string_view name, AnimatorParameterType type,
                                      const char* what) const {
    const auto found = _values.find(id);
    // The type has to match as well: GetFloat on an int parameter counts as missing and returns 0.
    if (found != _values.end() && found->second.type == type) return &found->second;
    // insert reports true only the first time an id is added, so a wrong name used every frame
    // logs once. Without a controller nothing is logged.
    if (_controller && _warned.insert(id).second) {
        std::string shown = name.empty() ? "#" + std::to_string(id) : std::string(name);
        // A call by id carries no name, so the parameters are hashed again to recover it. If none
        // matches, the warning shows the id, such as #42.
        for (const AnimatorParameter& parameter : _controller->parameters) {
            if (name.empty() && StringToHash(parameter.name) == id) shown = parameter.name;
        }
        Log::Warning("[Engine] Animateur de \"" + ObjectName() + "\" : pas de parametre " + TypeName(type) + " \"" +
                     shown + "\" (" + what + ").");
    }
    return nullptr;
}

// Setters and getters by name and by id reach the same value; by name, a warning shows the name.
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Find(StringToHash(name), name, AnimatorParameterType::Float, "SetFloat")) v->number = value;
}
void Animator::SetFloat(int id, float value) {
    if (Value* v = Find(id, {}, AnimatorParameterType::Float, "SetFloat")) v->number = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = Find(StringToHash(name), name, AnimatorParameterType::Float, "GetFloat");
    return v != nullptr ? v->number : 0.0f;
}
float Animator::GetFloat(int id) const {
    const Value* v = Find(id, {}, AnimatorParameterType::Float, "GetFloat");
    return v != nullptr ? v->number : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    // Integers are kept as floats so that conditions compare one kind of number; GetInteger casts
    // back, so 3 is stored as 3.0 and read as 3.
    if (Value* v = Find(StringToHash(name), name, AnimatorParameterType::Int, "SetInteger"))
        v->number = static_cast<float>(value);
}
void Animator::SetInteger(int id, int value) {
    if (Value* v = Find(id, {}, AnimatorParameterType::Int, "SetInteger")) v->number = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = Find(StringToHash(name), name, AnimatorParameterType::Int, "GetInteger");
    return v != nullptr ? static_cast<int>(v->number) : 0;
}
int Animator::GetInteger(int id) const {
    const Value* v = Find(id, {}, AnimatorParameterType::Int, "GetInteger");
    return v != nullptr ? static_cast<int>(v->number) : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Find(StringToHash(name), name, AnimatorParameterType::Bool, "SetBool"))
        v->number = value ? 1.0f : 0.0f;
}
void Animator::SetBool(int id, bool value) {
    if (Value* v = Find(id, {}, AnimatorParameterType::Bool, "SetBool")) v->number = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = Find(StringToHash(name), name, AnimatorParameterType::Bool, "GetBool");
    return v != nullptr && v->number != 0.0f;
}
bool Animator::GetBool(int id) const {
    const Value* v = Find(id, {}, AnimatorParameterType::Bool, "GetBool");
    return v != nullptr && v->number != 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    // Setting a trigger again before a transition takes it changes nothing: it is a flag, not a
    // count.
    if (Value* v = Find(StringToHash(name), name, AnimatorParameterType::Trigger, "SetTrigger")) v->number = 1.0f;
}
void Animator::SetTrigger(int id) {
    if (Value* v = Find(id, {}, AnimatorParameterType::Trigger, "SetTrigger")) v->number = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Find(StringToHash(name), name, AnimatorParameterType::Trigger, "ResetTrigger")) v->number = 0.0f;
}
void Animator::ResetTrigger(int id) {
    if (Value* v = Find(id, {}, AnimatorParameterType::Trigger, "ResetTrigger")) v->number = 0.0f;
}

// Tests the name only, whatever the type, and logs nothing, so it suits optional parameters.
bool Animator::HasParameter(std::string_view name) const { return _values.contains(StringToHash(name)); }

// Returns a reference, so the case without a state needs a string that outlives the call, which is
// what NoName provides.
const std::string& Animator::CurrentStateName() const noexcept { return _state != nullptr ? _state->name : NoName; }

const std::string& Animator::CurrentClipName() const noexcept {
    return _state != nullptr && _state->clip ? _state->clip->name : NoName;
}

// Not wrapped for looping clips: 5 seconds into a 2-second loop gives 2.5. A state without a clip,
// or with a length of 0, stays at 0, so an exit time above 0 is not reached there.
float Animator::CurrentStateNormalizedTime() const noexcept {
    if (_state == nullptr || !_state->clip || _state->clip->length <= 0.0f) return 0.0f;
    return _stateTime / _state->clip->length;
}

void Animator::OnEnable() {
    Application* application = GetScene().GetApplication();
    if (application == nullptr) return;
    // The callback captures this, so the subscription must not outlive the component; OnDisable
    // resets it. The state and its time are left alone, so enabling again resumes where play
    // stopped.
    _frameHook = application->Phase(FramePhase::Animation).Subscribe([this] { Evaluate(Time::DeltaTime()); });
}

void Animator::OnDisable() { _frameHook.Reset(); }

bool Animator::Play(std::string_view stateName) {
    const AnimatorState* state = _controller != nullptr ? _controller->FindState(stateName) : nullptr;
    if (state == nullptr) return false;
    // Also restarts a state that is already playing, and ends any cross-fade under way.
    Enter(state, 0.0f);
    return true;
}

// Only two states are ever blended. If a fade from A to B is running when C is entered with a
// fade, B becomes the outgoing state at its present time and A is dropped. With no fade, or no
// current state, the new state takes over at once.
void Animator::Enter(const AnimatorState* state, float fadeSeconds) {
    if (fadeSeconds > 0.0f && _state != nullptr) {
        _previous = _state;
        _previousTime = _stateTime;
        _fadeElapsed = 0.0f;
        _fadeDuration = fadeSeconds;
    } else {
        _previous = nullptr;
    }
    _state = state;
    _stateTime = 0.0f;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    const auto found = _values.find(StringToHash(condition.parameter));
    if (found == _values.end()) return false;
    const float value = found->second.number;
    switch (condition.mode) {
        case AnimatorConditionMode::If: return value != 0.0f;
        case AnimatorConditionMode::IfNot: return value == 0.0f;
        // Both sides are rounded to the nearest integer, so the float storage cannot break an
        // equality: 2.9999 equals 3.
        case AnimatorConditionMode::Equals: return std::lround(value) == std::lround(condition.threshold);
        case AnimatorConditionMode::NotEqual: return std::lround(value) != std::lround(condition.threshold);
        case AnimatorConditionMode::Greater: return value > condition.threshold;
        case AnimatorConditionMode::Less: return value < condition.threshold;
    }
    return false;
}

bool Animator::TryTransitions() {
    // Transitions from any state come first, then the current state's own, each in list order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& transition : _controller->transitions) {
            const bool fromAny = transition.from.empty();
            // The first pass keeps only transitions with an empty source, the second only those
            // leaving the current state.
            if (pass == 0 ? !fromAny : (fromAny || transition.from != _state->name)) continue;
            const AnimatorState* target = _controller->FindState(transition.to);
            // Without this, a transition from any state whose bool stays true would enter its own
            // target again at each step and hold the clip at its start.
            if (fromAny && target == _state && !transition.canTransitionToSelf) continue;
            if (transition.hasExitTime && CurrentStateNormalizedTime() < transition.exitTime) continue;
            // all_of is true for an empty list, so a transition without conditions is taken as
            // soon as its exit time, if it has one, is reached.
            if (!std::all_of(transition.conditions.begin(), transition.conditions.end(),
                             [this](const AnimatorCondition& c) { return Holds(c); })) {
                continue;
            }
            // Triggers are cleared only once all the conditions have held, so a transition that
            // fails on another condition leaves its trigger waiting.
            for (const AnimatorCondition& condition : transition.conditions) {
                auto found = _values.find(StringToHash(condition.parameter));
                if (found != _values.end() && found->second.type == AnimatorParameterType::Trigger)
                    found->second.number = 0.0f;
            }
            Enter(target, transition.duration);
            // At most one transition per step; the new state's own transitions wait for the next
            // one.
            return true;
        }
    }
    return false;
}

void Animator::Rebind() {
    _bindings.clear();
    _bindingIndex.clear();
    // Set even without a controller, and before the search, so that missing nodes are not looked
    // for again at each step.
    _bound = true;
    if (!_controller) return;
    for (const std::string& name : _controller->AnimatedNodes()) {
        GameObject* node = FindBelow(GetGameObject(), name);
        if (node == nullptr) continue;  // a part this model does not have
        const Transform& transform = node->GetTransform();
        // The size before push_back is the index the new binding will have, which Sample uses to
        // reach the matching pose.
        _bindingIndex[name] = _bindings.size();
        _bindings.push_back(Binding{Ref<GameObject>(node), transform.LocalPosition(), transform.LocalRotation(),
                                    transform.LocalScale()});
    }
    // Room for both poses now: the first cross-fade (a creature's first idle gesture) must not
    // reach for the heap in the middle of play.
    _pose.reserve(_bindings.size());
    _fromPose.reserve(_bindings.size());
}

void Animator::Sample(const AnimatorState* state, float time, std::vector<Pose>& pose) {
    // Zero offsets mean the rest pose, so a node this state does not move goes back to rest
    // instead of keeping the last state's position. A state without a clip is therefore the plain
    // rest pose.
    pose.assign(_bindings.size(), Pose{});
    if (state == nullptr || !state->clip) return;
    const AnimationClip& clip = *state->clip;
    const float local = clip.LocalTime(time);
    const float envelope = clip.EnvelopeAt(local);
    for (const AnimationTrack& track : clip.tracks) {
        const auto found = _bindingIndex.find(track.node);
        if (found == _bindingIndex.end()) continue;
        // The envelope scales the offset, not the transform, so an envelope of 0 leaves the node
        // at rest.
        const glm::vec3 value = track.Sample(local, clip.length) * envelope;
        Pose& p = pose[found->second];
        switch (track.channel) {
            case AnimationChannel::Position: p.position += value; break;
            case AnimationChannel::Rotation: p.rotation += value; break;
            case AnimationChannel::Scale: p.scale += value; break;
        }
    }
}

void Animator::Evaluate(float deltaSeconds) {
    if (!_controller || _state == nullptr) return;
    if (!_bound) Rebind();
    // A negative delta counts as zero. The step includes the animator's speed but not a state's,
    // so at speed 2 a fade of 0.3 lasts 0.15 seconds of game time.
    const float step = std::max(deltaSeconds, 0.0f) * _speed;
    _stateTime += step * _state->speed;
    if (_previous != nullptr) {
        // The outgoing clip keeps playing while it fades, so the movement does not freeze.
        _previousTime += step * _previous->speed;
        _fadeElapsed += step;
        if (_fadeElapsed >= _fadeDuration) _previous = nullptr;
    }
    // Runs after the clocks advance and before sampling, so a state just entered is posed in the
    // same step at time 0. With a fade its weight is then 0, and the pose shown is still the
    // outgoing one.
    TryTransitions();

    Sample(_state, _stateTime, _pose);
    if (_previous != nullptr && _fadeDuration > 0.0f) {
        Sample(_previous, _previousTime, _fromPose);
        // With 0.05 elapsed of 0.2 the weight is 0.25, so a rotation offset going from 10 to 30
        // degrees stands at 15.
        const float weight = std::clamp(_fadeElapsed / _fadeDuration, 0.0f, 1.0f);
        for (std::size_t i = 0; i < _pose.size(); ++i) {
            _pose[i].position = _fromPose[i].position + (_pose[i].position - _fromPose[i].position) * weight;
            _pose[i].rotation = _fromPose[i].rotation + (_pose[i].rotation - _fromPose[i].rotation) * weight;
            _pose[i].scale = _fromPose[i].scale + (_pose[i].scale - _fromPose[i].scale) * weight;
        }
    }
    ApplyPose();
}

void Animator::ApplyPose() {
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        GameObject* node = _bindings[i].node.Get();
        // The node may be gone since it was bound; the others are still posed.
        if (node == nullptr) continue;
        const Binding& rest = _bindings[i];
        const Pose& pose = _pose[i];
        Transform& transform = node->GetTransform();
        // Written from the recorded rest values, not added to the current transform, so offsets do
        // not pile up from step to step.
        transform.SetLocalPosition(rest.restPosition + pose.position);
        // The offset is on the right of the rest rotation, so it turns about the node's own rested
        // axes. Swapping the factors would turn it about the parent's.
        transform.SetLocalRotation(rest.restRotation * Math::Euler(pose.rotation));
        // Relative to rest: an offset of 0.1 on a rest scale of 2 gives 2.2.
        transform.SetLocalScale(rest.restScale * (glm::vec3(1.0f) + pose.scale));
    }
}

}  // namespace Engine
