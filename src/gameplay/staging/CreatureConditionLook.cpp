// The creature's feelings on its model: lids, droop, lying still, colours and little marks.
#include "gameplay/staging/CreatureConditionLook.h"

#include "gameplay/CreatureController.h"
#include "gameplay/staging/CreatureVisualizer.h"

#include "gameplay/staging/CreatureAnimation.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/Primitive.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tovrelune::Gameplay {

namespace {

using Engine::PrimitiveType;

// Turns the creature's gauges and status into a visible mood on whatever model the visualizer
// currently shows. Bind finds the body parts, remembers their colours and builds hidden marks; it
// runs on enabling, after a rebuild, and from LateUpdate when no model is held yet. LateUpdate
// then moves the shared _shown shares toward the gauges and passes them through PoseParts,
// PoseMarks and PaintColours in turn. Vigour and StrollPace read the same blended shares, so the
// pace they give changes in step with the look. Posing multiplies onto the animated pose, so it
// has to run after the animation, once a frame.
constexpr float ShadeStep = 1.0f / 32.0f;  // colours are painted again only when a share moves this much
// Show hides a part below this share, so a mark switches off instead of lingering as a speck.
constexpr float HiddenBelow = 0.02f;

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Rises from 0 at `from` to 1 at `from + width` and is flat outside that. With from 0.4 and width
// 0.25, a value of 0.5 gives 0.4 and anything from 0.65 up gives 1. The width must not be zero.
float Ramp(float value, float from, float width) { return Clamp01((value - from) / width); }

std::shared_ptr<Engine::Material> Paint(const char* name, glm::vec3 color, float smoothness) {
    auto material = std::make_shared<Engine::Material>(Engine::ShaderKind::Lit, name);
    material->SetColor(glm::vec4(color, 1.0f));
    material->SetFloat("_Smoothness", smoothness);
    return material;
}

// Weights green most and blue least, as the eye does, so two colours of equal brightness drain to
// the same grey.
float Luminance(glm::vec3 color) { return glm::dot(color, glm::vec3(0.299f, 0.587f, 0.114f)); }

// Ill: the colour drained toward a light, faintly green grey; dark parts (eyes) stay dark.
glm::vec3 Pale(glm::vec3 color) {
    // Multiplying keeps black at black. A luminance of 0.5 becomes (0.54, 0.66, 0.5); at 0.8 the
    // green would reach 1.056, which the clamp holds at 1.
    return glm::clamp(glm::vec3(Luminance(color)) * glm::vec3(1.08f, 1.32f, 1.0f), glm::vec3(0.0f), glm::vec3(1.0f));
}

// Gone: a cool grey, lighter than the colour was, as if seen through a veil.
glm::vec3 Washed(glm::vec3 color) {
    // Squeezes luminance 0..1 into 0.32..0.82 before the cool tint, so even black parts such as
    // pupils lift to a grey, unlike in Pale.
    return (glm::vec3(Luminance(color) * 0.5f + 0.32f)) * glm::vec3(0.94f, 0.96f, 1.0f);
}

// The four steps of a smudge around the body (its own space, before the body's radii).
constexpr std::array<glm::vec3, 6> SmudgeDirections{{
    {-0.45f, -0.35f, 0.82f},
    {0.5f, 0.12f, 0.85f},
    {0.12f, -0.62f, 0.78f},
    {-0.92f, 0.1f, 0.38f},
    {0.9f, -0.28f, 0.35f},
    {-0.2f, 0.45f, 0.87f},
}};

}  // namespace

void CreatureConditionLook::OnEnable() {
    // One pointer stands for all eight materials: they are made together on the first enabling and
    // shared by the marks of every later model.
    if (!_smudgeMaterial) {
        _smudgeMaterial = Paint("Condition_Smudge", {0.42f, 0.4f, 0.38f}, 0.05f);
        _flyMaterial = Paint("Condition_Fly", {0.12f, 0.12f, 0.14f}, 0.5f);
        _wingMaterial = Paint("Condition_Wing", {0.92f, 0.95f, 1.0f}, 0.6f);
        _cloudMaterial = Paint("Condition_Thought", {0.98f, 0.97f, 0.95f}, 0.25f);
        _bowlMaterial = Paint("Condition_Bowl", {0.36f, 0.55f, 0.85f}, 0.4f);
        _foodMaterial = Paint("Condition_Food", {0.95f, 0.62f, 0.28f}, 0.2f);
        _dropMaterial = Paint("Condition_Drop", {0.55f, 0.8f, 1.0f}, 0.9f);
        _rainCloudMaterial = Paint("Condition_RainCloud", {0.62f, 0.66f, 0.74f}, 0.1f);
    }
    if (CreatureVisualizer* visuals = visualizer.Get())
        _onRebuilt = visuals->VisualRebuilt.Subscribe([this] { Bind(); });
    // The model may have been built before the subscription, so it is looked up at once. When it
    // is the model already held, Bind returns early and the marks are not made twice.
    Bind();
}

// The subscription's callback captures `this`, so it is dropped here. The held model and its
// remembered colours stay for the next enabling.
void CreatureConditionLook::OnDisable() { _onRebuilt.Reset(); }

float CreatureConditionLook::Vigour() const noexcept {
    // Takes the worst of the three instead of their sum, so several mild troubles don't add up to
    // stillness: sick 0.5 with tired 1 gives max(0.225, 0.35), a vigour of 0.65.
    float vigour = 1.0f - std::max({0.45f * _shown.sick, 0.35f * _shown.tired, 0.2f * _shown.sad});
    // Critical only lowers the ceiling: at 1 the result is at most 0.25, however well the other
    // shares are.
    vigour = std::min(vigour, 1.0f - 0.75f * _shown.critical);
    return Clamp01(vigour * (1.0f - _shown.gone));
}

float CreatureConditionLook::StrollPace() const noexcept {
    // The same limits as Still(), so the creature stops walking exactly when it stops making
    // gestures. Change both together.
    if (_shown.gone > 0.01f || _shown.critical > 0.5f) return 0.0f;
    // Here the troubles do add up, down to a floor of 0.35: sick, tired and sad all at 1 would
    // leave 0.1. The floor keeps a walking creature from crawling; a full stop comes only from the
    // line above.
    return std::clamp(1.0f - 0.45f * _shown.sick - 0.3f * _shown.tired - 0.15f * _shown.sad, 0.35f, 1.0f);
}

// Position and scale are in the parent's space, so a part follows and scales with its parent.
// `mesh` is a PrimitiveType passed as an int and cast back here.
Engine::GameObject& CreatureConditionLook::MakePart(Engine::GameObject& parent, const char* name, int mesh,
                                                    const std::shared_ptr<Engine::Material>& material,
                                                    glm::vec3 position, glm::vec3 scale) {
    Engine::GameObject& part = GetScene().CreateGameObject(name, &parent);
    // Takes the parent's layer, so a mark is treated like the creature it belongs to wherever
    // layers are filtered.
    part.SetLayer(parent.Layer());
    part.GetTransform().SetLocalPosition(position);
    part.GetTransform().SetLocalScale(scale);
    auto& renderer = part.AddComponent<Engine::MeshRenderer>();
    renderer.mesh = Engine::PrimitiveMesh(static_cast<PrimitiveType>(mesh));
    renderer.sharedMaterial = material;
    renderer.castShadows = false;
    return part;
}

void CreatureConditionLook::Bind() {
    const CreatureVisualizer* visuals = visualizer.Get();
    Engine::GameObject* model = visuals != nullptr ? visuals->CurrentModel() : nullptr;
    // Returning for the same model also protects the remembered colours: reading them again from a
    // tinted model would take the tint for the base. A null model goes on, so that the old
    // references are cleared.
    if (model == _model.Get() && model != nullptr) return;
    _model = model;
    _tinted.clear();
    // Zero means untinted, which is how a new model arrives. An ill creature's next PaintColours
    // then sees a difference and paints it again.
    _paintedShades = glm::vec2(0.0f);
    // Cleared before the checks below, because a model without a face gets no marks and Show does
    // nothing for an empty node.
    for (Part* part : {&_thought, &_tear, &_sweat, &_cloud}) part->node.Reset();
    for (Part& part : _rain) part.node.Reset();
    for (Part& part : _smudges) part.node.Reset();
    for (Part& part : _flies) part.node.Reset();
    // Resets the reference when the name is missing or there is no model, so no part of the
    // previous model goes on being posed.
    const auto find = [model](const char* name, Engine::Ref<Engine::GameObject>& into) {
        Engine::GameObject* found = model != nullptr ? model->FindInHierarchy(name) : nullptr;
        if (found != nullptr) {
            into = *found;
        } else {
            into.Reset();
        }
    };
    find(CreatureVisualizer::SkeletonRootName, _skeleton);
    find("body", _body);
    find("head", _head);
    find("eyeL", _eyeL);
    find("eyeR", _eyeR);
    find("earL", _earL);
    find("earR", _earR);
    if (model == nullptr) return;

    std::vector<Engine::MeshRenderer*> renderers;
    // Gathered before any mark is created, which is what keeps the marks out of _tinted and out of
    // the box measured below.
    model->GetComponentsInChildren(renderers, true);
    Engine::Bounds box;
    bool any = false;
    for (Engine::MeshRenderer* renderer : renderers) {
        // Remembers colour, glow and whether a property block was set while the renderer is still
        // untouched. PaintColours mixes from these and goes back to them.
        _tinted.push_back(
            {*renderer, renderer->EffectiveColor(), renderer->EffectiveEmission(), renderer->HasPropertyBlock()});
        if (!renderer->mesh) continue;
        const Engine::Bounds world = renderer->WorldBounds();
        const Engine::Transform& top = model->GetTransform();
        // Brought into the model's own space, where the marks are placed, so the measures don't
        // depend on where the creature stands or how large it is shown.
        Engine::Bounds local =
            Engine::Bounds::FromMinMax(top.InverseTransformPoint(world.Min()), top.InverseTransformPoint(world.Max()));
        if (!any) {
            // The first box is taken whole; growing a default box instead would pull its own
            // position into the result.
            box = local;
            any = true;
        } else {
            box.Encapsulate(local);
        }
    }
    // Marks only for a creature with a face: an egg feels nothing.
    if (!any || !_head || !_body || !_eyeL || !_eyeR) return;
    // The top of the whole model, with ears or anything else that stands highest, so that the
    // marks over the head clear it.
    _headTop = box.Max().y;
    // Half the width of the whole model, not of the head part. The minimum of 0.2 keeps the flies'
    // orbit and the clouds apart on a very narrow model.
    _headRadius = std::max(box.extents.x, 0.2f);

    // Smudges sit on the body's surface, flat against it.
    Engine::GameObject& body = *_body;
    const Engine::MeshRenderer* bodyMesh = body.GetComponent<Engine::MeshRenderer>();
    // The body is treated as an ellipsoid with these half-sizes; without a mesh it counts as a
    // ball of radius 0.3.
    const glm::vec3 radii =
        bodyMesh != nullptr && bodyMesh->mesh ? bodyMesh->mesh->LocalBounds().extents : glm::vec3(0.3f);
    const float size = 0.3f * std::min(radii.x, radii.y);
    for (std::size_t i = 0; i < _smudges.size(); ++i) {
        const glm::vec3 direction = glm::normalize(SmudgeDirections[i]);
        // A unit direction times the radii lies on the ellipsoid; 0.98 sinks the smudge slightly
        // so that it doesn't float.
        const glm::vec3 at = direction * radii * 0.98f;
        // On an ellipsoid the outward normal is the direction divided by the radii, not the
        // direction itself. Using the direction would tilt the smudges on a long or flat body.
        const glm::vec3 normal = glm::normalize(direction / radii);
        // The widths cycle through 0.8, 0.9 and 1.0 of `size` so the smudges don't all look alike.
        // The thin 0.22 is on z, the axis turned along the normal below.
        const glm::vec3 scale = glm::vec3(size * (0.8f + 0.1f * static_cast<float>(i % 3)), size * 0.7f, size * 0.22f);
        Engine::GameObject& smudge =
            MakePart(body, "smudge", static_cast<int>(PrimitiveType::Sphere), _smudgeMaterial, at, scale);
        smudge.GetTransform().SetLocalRotation(Engine::Math::LookRotation(normal));
        smudge.SetActive(false);
        _smudges[i] = {smudge, at, scale};
    }
    // Two flies buzzing about its head.
    for (Part& fly : _flies) {
        // The flies hang from the model and not from the head, so a drooping head doesn't drag
        // their orbit along.
        Engine::GameObject& made = MakePart(*model, "fly", static_cast<int>(PrimitiveType::Sphere), _flyMaterial,
                                            glm::vec3(0.0f), glm::vec3(0.06f, 0.055f, 0.07f));
        // The wings are children of the fly, so their sizes are shares of its own: 0.9 across is
        // 0.054 in model units.
        MakePart(made, "wingL", static_cast<int>(PrimitiveType::Sphere), _wingMaterial, {-0.45f, 0.55f, 0.0f},
                 {0.9f, 0.35f, 0.6f});
        MakePart(made, "wingR", static_cast<int>(PrimitiveType::Sphere), _wingMaterial, {0.45f, 0.55f, 0.0f},
                 {0.9f, 0.35f, 0.6f});
        made.SetActive(false);
        // The resting place is zero because PoseMarks passes the whole orbit position as the
        // offset.
        fly = {made, glm::vec3(0.0f), glm::vec3(0.06f, 0.055f, 0.07f)};
    }
    // A thought of its bowl, above and beside the head: a cloud, two little puffs, the bowl and a meal.
    {
        // On the +x side, while the rain cloud takes -x, so a creature both hungry and sad shows
        // the two side by side.
        const glm::vec3 at{_headRadius * 0.95f, _headTop + 0.06f, 0.08f};
        Engine::GameObject& thought = GetScene().CreateGameObject("hungerThought", model);
        thought.SetLayer(model->Layer());
        thought.GetTransform().SetLocalPosition(at);
        const auto sphere = static_cast<int>(PrimitiveType::Sphere);
        MakePart(thought, "cloud", sphere, _cloudMaterial, {0.0f, 0.0f, 0.0f}, {0.4f, 0.3f, 0.12f});
        MakePart(thought, "cloudPuff", sphere, _cloudMaterial, {0.1f, 0.07f, 0.0f}, {0.2f, 0.18f, 0.1f});
        MakePart(thought, "cloudPuff", sphere, _cloudMaterial, {-0.11f, 0.06f, 0.0f}, {0.18f, 0.16f, 0.1f});
        MakePart(thought, "puff", sphere, _cloudMaterial, {-0.16f, -0.16f, 0.0f}, {0.07f, 0.065f, 0.05f});
        MakePart(thought, "puff", sphere, _cloudMaterial, {-0.22f, -0.24f, 0.0f}, {0.04f, 0.038f, 0.03f});
        Engine::GameObject& bowl = MakePart(thought, "bowl", static_cast<int>(PrimitiveType::Cylinder), _bowlMaterial,
                                            {0.0f, -0.04f, 0.07f}, {0.2f, 0.035f, 0.08f});
        bowl.GetTransform().SetLocalRotation(Engine::Math::Euler(18.0f, 0.0f, 0.0f));
        MakePart(thought, "meal", sphere, _foodMaterial, {0.0f, 0.0f, 0.075f}, {0.16f, 0.1f, 0.06f});
        thought.SetActive(false);
        // Show sets the scale of the group's root, so cloud, puffs, bowl and meal grow and hide as
        // one; its full size is therefore 1.
        _thought = {thought, at, glm::vec3(1.0f)};
    }
    // A small grey cloud over the head, on the side the thought is not, and its rain.
    {
        const glm::vec3 at{-_headRadius * 0.55f, _headTop + 0.1f, 0.05f};
        Engine::GameObject& cloud = GetScene().CreateGameObject("sadCloud", model);
        cloud.SetLayer(model->Layer());
        cloud.GetTransform().SetLocalPosition(at);
        const auto sphere = static_cast<int>(PrimitiveType::Sphere);
        MakePart(cloud, "cloud", sphere, _rainCloudMaterial, {0.0f, 0.0f, 0.0f}, {0.3f, 0.15f, 0.14f});
        MakePart(cloud, "cloudPuff", sphere, _rainCloudMaterial, {0.06f, 0.05f, 0.0f}, {0.17f, 0.15f, 0.12f});
        MakePart(cloud, "cloudPuff", sphere, _rainCloudMaterial, {-0.07f, 0.04f, 0.0f}, {0.14f, 0.12f, 0.11f});
        cloud.SetActive(false);
        _cloud = {cloud, at, glm::vec3(1.0f)};
        for (std::size_t i = 0; i < _rain.size(); ++i) {
            // The drops start 0.08 under the cloud at x offsets -0.08, 0 and 0.08. They are
            // children of the model, not of the cloud, so its bobbing and scaling don't alter
            // their fall.
            const glm::vec3 drop = at + glm::vec3(-0.08f + 0.08f * static_cast<float>(i), -0.08f, 0.0f);
            Engine::GameObject& made = MakePart(*model, "rain", sphere, _dropMaterial, drop, {0.022f, 0.045f, 0.022f});
            made.SetActive(false);
            _rain[i] = {made, drop, {0.022f, 0.045f, 0.022f}};
        }
    }
    // A tear under the left eye and a cold sweat by the right temple, on the head so they follow it.
    {
        // The eye's local position is used directly as a place on the head, which holds only while
        // the eyes are direct children of the head.
        const glm::vec3 eye = _eyeL->GetTransform().LocalPosition();
        const glm::vec3 at = eye + glm::vec3(-0.02f, -0.075f, 0.02f);
        Engine::GameObject& tear = MakePart(*_head, "tear", static_cast<int>(PrimitiveType::Sphere), _dropMaterial, at,
                                            {0.04f, 0.055f, 0.03f});
        tear.SetActive(false);
        _tear = {tear, at, {0.04f, 0.055f, 0.03f}};
        const glm::vec3 other = _eyeR->GetTransform().LocalPosition();
        const glm::vec3 temple = other + glm::vec3(0.1f, 0.13f, -0.04f);
        Engine::GameObject& sweat = MakePart(*_head, "sweat", static_cast<int>(PrimitiveType::Sphere), _dropMaterial,
                                             temple, {0.045f, 0.065f, 0.035f});
        sweat.SetActive(false);
        _sweat = {sweat, temple, {0.045f, 0.065f, 0.035f}};
    }
    // The marks' own renderers keep their colours: only the creature's are tinted.
}

// Only sets the shares; the model itself changes on the next LateUpdate. With _snapped set, later
// changes are blended from here.
void CreatureConditionLook::Snap() {
    const CreatureController* controller = creature.Get();
    _shown = CreatureCondition::Of(controller != nullptr ? controller->State() : nullptr);
    _snapped = true;
}

// `amount` decides both visibility and size. Scale and position are set from the stored rest
// values, not from the node's current ones, so calling it every frame doesn't add up.
void CreatureConditionLook::Show(Part& part, float amount, glm::vec3 offset) {
    Engine::GameObject* node = part.node.Get();
    if (node == nullptr) return;
    const bool shown = amount >= HiddenBelow;
    if (node->ActiveSelf() != shown) node->SetActive(shown);
    if (!shown) return;
    node->GetTransform().SetLocalScale(part.scale * amount);
    node->GetTransform().SetLocalPosition(part.position + offset);
}

void CreatureConditionLook::PoseParts() {
    // The parts are posed over what the animation gave them this frame; without an animation that
    // poses them again every frame, the changes would pile up.
    const CreatureVisualizer* visuals = visualizer.Get();
    const Engine::Animator* animator = visuals != nullptr ? visuals->CurrentAnimator() : nullptr;
    if (animator == nullptr || !animator->HasController()) return;
    const CreatureCondition& c = _shown;
    // The open share of the eye. Tired 1 with sick 1 leaves 0.2; gone 1 alone leaves 0.05, raised
    // to 0.06 so that a thin line remains instead of a flat eye.
    const float lid = std::clamp(
        1.0f - 0.5f * c.tired - 0.3f * c.sick - 0.45f * c.critical - 0.15f * c.sad - 0.95f * c.gone, 0.06f, 1.0f);
    for (Engine::GameObject* eye : {_eyeL.Get(), _eyeR.Get()}) {
        if (eye == nullptr || lid >= 0.999f) continue;
        glm::vec3 scale = eye->GetTransform().LocalScale();
        // Multiplies the animated height, so a blink in the animation still shows under heavy
        // lids.
        scale.y *= lid;
        eye->GetTransform().SetLocalScale(scale);
    }
    // Degrees of forward nod. Tired, sad and sick at 1 add up to 36, and the cap of 24 below keeps
    // the head from folding into the body.
    const float droop = 8.0f * c.tired + 14.0f * c.sad + 14.0f * c.sick + 10.0f * c.critical + 6.0f * c.gone;
    if (Engine::GameObject* head = _head.Get(); head != nullptr && droop > 0.01f) {
        Engine::Transform& transform = head->GetTransform();
        transform.SetLocalRotation(transform.LocalRotation() * Engine::Math::Euler(std::min(droop, 24.0f), 0.0f, 0.0f));
    }
    // The strongest cause alone sets the angle, at most 30 degrees; sick 1 alone gives 21. The
    // ears turn by opposite signs so that both fall outward or inward alike.
    const float earDroop = 30.0f * std::max({c.sad, 0.7f * c.sick, 0.8f * c.critical, 0.4f * c.tired});
    if (earDroop > 0.01f) {
        if (Engine::GameObject* ear = _earL.Get()) {
            ear->GetTransform().SetLocalRotation(ear->GetTransform().LocalRotation() *
                                                 Engine::Math::Euler(0.0f, 0.0f, earDroop));
        }
        if (Engine::GameObject* ear = _earR.Get()) {
            ear->GetTransform().SetLocalRotation(ear->GetTransform().LocalRotation() *
                                                 Engine::Math::Euler(0.0f, 0.0f, -earDroop));
        }
    }
    const float slump = 7.0f * c.Weariness();
    if (Engine::GameObject* body = _body.Get(); body != nullptr && slump > 0.01f) {
        body->GetTransform().SetLocalRotation(body->GetTransform().LocalRotation() *
                                              Engine::Math::Euler(slump, 0.0f, 0.0f));
    }
    // Gone: on its side on the floor, as it sleeps but never stirring. A creature that went in its
    // sleep already lies so.
    const bool lying = animator->GetBool(CreatureAnimation::Asleep);
    // Skipped while the sleep animation lies it down, or the two turns would be added together.
    if (Engine::GameObject* skeleton = _skeleton.Get(); skeleton != nullptr && c.gone > 0.001f && !lying) {
        Engine::Transform& transform = skeleton->GetTransform();
        // Turn and shift both grow with the share, so the creature sinks over gradually: at gone
        // 0.5 it is tilted 40 degrees and moved half the way.
        transform.SetLocalRotation(transform.LocalRotation() * Engine::Math::Euler(0.0f, 0.0f, 80.0f * c.gone));
        transform.SetLocalPosition(transform.LocalPosition() + glm::vec3(0.43f, 0.36f, 0.0f) * c.gone);
    }
}

// Motion is worked out from `now` alone, with nothing kept between frames, so it doesn't depend on
// the frame rate.
void CreatureConditionLook::PoseMarks(double now) {
    const CreatureCondition& c = _shown;
    // Stays 1 up to asleep 0.3 and reaches 0 at 0.6; gone takes it to 0 by 0.3. It gates the
    // thought, tear, cloud, rain and sweat, while smudges and flies stay through sleep.
    const float awake = (1.0f - Ramp(c.asleep, 0.3f, 0.3f)) * (1.0f - Ramp(c.gone, 0.0f, 0.3f));
    for (std::size_t i = 0; i < _smudges.size(); ++i) {
        // The smudges come in one after another. At dirty 0.5 the first two are full, the third is
        // at 0.8, the fourth at 0.15 and the last two are hidden.
        Show(_smudges[i], Ramp(c.dirty, 0.08f + 0.13f * static_cast<float>(i), 0.2f));
    }
    const float flies = Ramp(c.dirty, 0.45f, 0.2f) * (1.0f - Ramp(c.gone, 0.0f, 0.3f));
    for (std::size_t i = 0; i < _flies.size(); ++i) {
        // The second fly starts half a turn away and circles faster, 2.4 against 1.9 radians a
        // second, so the pair drifts in and out of step.
        const double turn = now * (1.9 + 0.5 * static_cast<double>(i)) + std::numbers::pi * static_cast<double>(i);
        const float radius = _headRadius * 1.12f;
        const glm::vec3 at{radius * static_cast<float>(std::cos(turn)),
                           _headTop * 0.78f + 0.06f * static_cast<float>(std::sin(now * 4.7 + i)),
                           0.05f + 0.6f * radius * static_cast<float>(std::sin(turn))};
        Show(_flies[i], flies, at);
    }
    const float bob = 0.02f * static_cast<float>(std::sin(now * 1.7));
    Show(_thought, Ramp(c.hungry, 0.3f, 0.3f) * awake, {0.0f, bob, 0.0f});

    const float tearPhase = static_cast<float>(std::fmod(now, 2.6) / 2.6);
    // Swells at the start of the slide and shrinks at its end, but stays between 0.6 and 1, so a
    // sad creature keeps a tear in view throughout.
    const float tearLife = 0.6f + 0.4f * std::min(Ramp(tearPhase, 0.0f, 0.12f), 1.0f - Ramp(tearPhase, 0.8f, 0.2f));
    Show(_tear, Ramp(c.sad, 0.4f, 0.25f) * awake * tearLife, {0.0f, -0.09f * tearPhase, 0.0f});
    // Its little grey cloud, raining on it.
    Show(_cloud, Ramp(c.sad, 0.4f, 0.25f) * awake, {0.0f, 0.015f * static_cast<float>(std::sin(now * 1.3)), 0.0f});
    for (std::size_t i = 0; i < _rain.size(); ++i) {
        // A fall takes about 1.1 seconds. The phases are 0, 0.5 and 1, and 1 wraps to 0, so the
        // outer drops fall together and the middle one half a fall later.
        const float fall = static_cast<float>(std::fmod(now * 0.9 + 0.5 * static_cast<double>(i), 1.0));
        Show(_rain[i], Ramp(c.sad, 0.4f, 0.25f) * awake * (1.0f - Ramp(fall, 0.75f, 0.25f)),
             {0.0f, -0.22f * fall, 0.0f});
    }
    const float sweatPhase = static_cast<float>(std::fmod(now + 1.1, 3.2) / 3.2);
    // Unlike the tear, it shrinks to nothing at both ends of its 3.2 seconds, so its jump back to
    // the temple isn't seen.
    const float sweatLife = std::min(Ramp(sweatPhase, 0.0f, 0.15f), 1.0f - Ramp(sweatPhase, 0.85f, 0.15f));
    Show(_sweat, Ramp(std::max(c.sick, c.critical), 0.4f, 0.25f) * awake * sweatLife,
         {0.0f, -0.06f * sweatPhase, 0.0f});
}

void CreatureConditionLook::PaintColours() {
    // Rounded to whole steps: sick 1 alone asks for 0.7, which is 22.4 steps, and paints 22, or
    // 0.6875.
    const float pale = std::round(std::min(0.8f, 0.7f * _shown.sick + 0.3f * _shown.critical) / ShadeStep) * ShadeStep;
    const float washed = std::round(0.85f * _shown.gone / ShadeStep) * ShadeStep;
    // Multiples of 1/32 are exact in a float, so comparing with == is reliable here.
    if (pale == _paintedShades.x && washed == _paintedShades.y) return;
    _paintedShades = {pale, washed};
    for (const Tinted& tinted : _tinted) {
        Engine::MeshRenderer* renderer = tinted.renderer.Get();
        if (renderer == nullptr) continue;
        if (pale <= 0.0f && washed <= 0.0f) {
            // Back to well: a renderer that came with a block gets its own tint again, while the
            // others lose the block and show their material.
            if (tinted.hadBlock) {
                renderer->SetPropertyBlock(Engine::MaterialPropertyBlock::Tint(tinted.base));
            } else {
                renderer->ClearPropertyBlock();
            }
            continue;
        }
        // Both looks are mixed from the remembered base, not from the colour on screen, so
        // repainting at each step doesn't build up. The wash goes on last and covers the pallor.
        glm::vec3 color = glm::mix(glm::vec3(tinted.base), Pale(glm::vec3(tinted.base)), pale);
        color = glm::mix(color, Washed(glm::vec3(tinted.base)), washed);
        Engine::MaterialPropertyBlock block = Engine::MaterialPropertyBlock::Tint(glm::vec4(color, tinted.base.a));
        // A flame or an ember of a creature that is gone dies down with the rest of its colour.
        if (tinted.glow != glm::vec3(0.0f))
            block.SetColor("_EmissionColor", glm::vec4(tinted.glow * (1.0f - washed), 1.0f));
        renderer->SetPropertyBlock(block);
    }
}

void CreatureConditionLook::LateUpdate() {
    if (_model.Get() == nullptr) {
        // The model was rebuilt while this was disabled, or not built yet.
        const CreatureVisualizer* visuals = visualizer.Get();
        if (visuals == nullptr || visuals->CurrentModel() == nullptr) return;
        Bind();
    }
    const CreatureController* controller = creature.Get();
    const CreatureCondition target = CreatureCondition::Of(controller != nullptr ? controller->State() : nullptr);
    const float deltaSeconds = Engine::Time::DeltaTime();
    // The first look is taken at once; blending from the default shares would show an ill creature
    // as well for a moment.
    if (!_snapped) {
        _shown = target;
        _snapped = true;
    } else if (!_shown.Near(target, 0.0f)) {
        // At 0.8 a second a share crosses from 0 to 1 in 1.25 seconds. The minimum of 0.01 keeps a
        // zero or negative setting from freezing the look.
        _shown.MoveToward(target, std::max(blendPerSecond, 0.01f) * deltaSeconds);
    }
    PoseParts();
    PoseMarks(Engine::Time::GameTime());
    PaintColours();
}

}  // namespace Tovrelune::Gameplay
