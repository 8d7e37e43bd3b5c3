// Answers to a care: the body's motion, little shapes in the room, a sound.
#include "gameplay/staging/CareReactionView.h"

#include "audio/AudioService.h"
#include "gameplay/CreatureController.h"
#include "gameplay/care/CareAction.h"
#include "gameplay/care/ShopItem.h"
#include "gameplay/staging/CreatureBodyMotion.h"
#include "gameplay/staging/CreatureIdleLife.h"
#include "gameplay/staging/CreatureVisualizer.h"

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/platform/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <numbers>

namespace Tovrelune::Gameplay {

namespace {

using Engine::PrimitiveType;
using Audio::AudioService;
using Audio::SoundBank;

// Upper bound on the pool, held by both places that call Make: Start stops at it, and Take
// recycles a particle once it is reached. Start also reserves this much, so growing the pool from
// 31 to 48 does not move particles that callers hold by pointer.
constexpr std::size_t MostParticles = 48;
constexpr float Pi = std::numbers::pi_v<float>;

// A glow of zero leaves the material's emission colour untouched, so dust, puffs and confetti are
// lit by the room alone while bubbles, stars and hearts also shine a little by themselves.
std::shared_ptr<Engine::Material> Paint(const char* name, glm::vec3 color, float smoothness,
                                        glm::vec3 glow = glm::vec3(0.0f)) {
    auto material = std::make_shared<Engine::Material>(Engine::ShaderKind::Lit, name);
    material->SetColor(glm::vec4(color, 1.0f));
    material->SetFloat("_Smoothness", smoothness);
    if (glow != glm::vec3(0.0f)) material->SetColor("_EmissionColor", glm::vec4(glow, 1.0f));
    return material;
}

float Between(float low, float high) { return Engine::Random::Range(low, high); }

}  // namespace

// The match is exact and case-sensitive on the asset's name, so renaming a care asset without
// changing this table silently turns its answer into None, which Play ignores. Item, Sleep and
// Caress are not reachable from here: the first two come from OnConsumed and OnChanged.
CareReactionView::Reaction CareReactionView::For(const CareAction& action) {
    const std::string_view name = action.name;
    if (name == "laver") return Reaction::Wash;
    if (name == "ranger") return Reaction::Tidy;
    if (name == "apprendre") return Reaction::Learn;
    if (name == "gronder") return Reaction::Scold;
    if (name == "jouer") return Reaction::Play;
    return Reaction::None;
}

void CareReactionView::OnEnable() {
    // The materials are built on the first enable only and kept through later disables, with the
    // bubble standing for the whole set: a material added to this block is made under the same
    // test.
    if (!_bubble) {
        _bubble = Paint("Reaction_Bubble", {0.84f, 0.93f, 1.0f}, 0.95f, {0.12f, 0.16f, 0.2f});
        _sparkle = Paint("Reaction_Sparkle", {1.0f, 0.9f, 0.45f}, 0.6f, {0.55f, 0.45f, 0.15f});
        _dust = Paint("Reaction_Dust", {0.93f, 0.87f, 0.76f}, 0.05f);
        _star = Paint("Reaction_Star", {1.0f, 0.84f, 0.3f}, 0.6f, {0.6f, 0.45f, 0.1f});
        _heart = Paint("Reaction_Heart", {1.0f, 0.45f, 0.6f}, 0.5f, {0.25f, 0.05f, 0.1f});
        _z = Paint("Reaction_Z", {0.78f, 0.84f, 1.0f}, 0.3f, {0.18f, 0.2f, 0.3f});
        _bang = Paint("Reaction_Bang", {0.92f, 0.3f, 0.28f}, 0.4f, {0.2f, 0.04f, 0.03f});
        _shadowPuff = Paint("Reaction_Puff", {0.55f, 0.56f, 0.6f}, 0.05f);
        _confetti = {Paint("Reaction_Confetti1", {1.0f, 0.5f, 0.45f}, 0.4f),
                     Paint("Reaction_Confetti2", {0.45f, 0.75f, 1.0f}, 0.4f),
                     Paint("Reaction_Confetti3", {1.0f, 0.85f, 0.35f}, 0.4f),
                     Paint("Reaction_Confetti4", {0.5f, 0.88f, 0.55f}, 0.4f)};
    }
    // Must be cleared before the OnChanged call that ends this method. That call then only records
    // whether the creature sleeps, so enabling the view beside a sleeping creature plays no Z.
    _knowsSleep = false;
    if (CreatureController* controller = creature.Get()) {
        _onApplied = controller->ActionApplied.Subscribe([this](const CareAction& action) { OnApplied(action); });
        _onConsumed = controller->ItemConsumed.Subscribe([this](const ShopItem& item) { OnConsumed(item); });
        _onChanged = controller->Changed.Subscribe([this] { OnChanged(); });
    }
    OnChanged();
}

// Dropping the subscriptions first stops new answers, since their handlers capture this object.
// The particles go back to the pool as free and hidden, but their nodes stay in the scene for the
// next enable.
void CareReactionView::OnDisable() {
    _onApplied.Reset();
    _onConsumed.Reset();
    _onChanged.Reset();
    for (Particle& particle : _particles) {
        particle.started = -1.0;
        if (Engine::GameObject* node = particle.node.Get()) node->SetActive(false);
    }
    _running = false;
}

void CareReactionView::OnApplied(const CareAction& action) { Play(For(action)); }

void CareReactionView::OnConsumed(const ShopItem& item) {
    // A meal is answered at the bowl; anything else used from the bag sparkles.
    if (item.category != ItemCategory::Food) Play(Reaction::Item);
}

void CareReactionView::OnChanged() {
    const CreatureController* controller = creature.Get();
    const Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    // An egg or a creature that is gone does not count as asleep, even with the flag set. A
    // missing state gives false too.
    const bool asleep = state != nullptr && state->asleep && state->stage != Core::Creature::EvolutionStage::Egg &&
                        state->status != Core::Creature::LifeStatus::Gone;
    // Falling asleep while the player looks on, not a creature found asleep at the start.
    if (_knowsSleep && asleep && !_wasAsleep) Play(Reaction::Sleep);
    _wasAsleep = asleep;
    // Losing the state forgets what was known, so the next state to appear is taken as a first
    // sight: a creature that arrives already asleep gets no Z.
    _knowsSleep = state != nullptr;
}

// Counts particles still waiting for their delayed start as well as the visible ones, because a
// delay moves the start time forward and leaves it non-negative.
std::size_t CareReactionView::LiveParticles() const noexcept {
    std::size_t live = 0;
    for (const Particle& particle : _particles) live += particle.started >= 0.0 ? 1 : 0;
    return live;
}

// All four outputs are written on both paths. With a body mesh they follow its world box, so they
// stay right when the creature lies down; without one they are fixed heights above the feet. At
// scale 1 the fallback gives a middle at 0.45, a top at 0.95 and a width of 0.35. The width is a
// half-width, measured from the middle to one side.
void CareReactionView::Measure(glm::vec3& feet, glm::vec3& middle, glm::vec3& top, float& width) const {
    const CreatureVisualizer* visuals = visualizer.Get();
    const Engine::GameObject* model = visuals != nullptr ? visuals->CurrentModel() : nullptr;
    const float scale = visuals != nullptr ? visuals->CurrentScale() : 1.0f;
    feet = model != nullptr ? model->GetTransform().Position() : GetTransform().Position();
    // The body's own part, when the model has one, says where the body is even lying in bed.
    const Engine::GameObject* body = model != nullptr ? model->FindInHierarchy("body") : nullptr;
    const Engine::MeshRenderer* mesh = body != nullptr ? body->GetComponent<Engine::MeshRenderer>() : nullptr;
    if (mesh != nullptr && mesh->mesh) {
        const Engine::Bounds box = mesh->WorldBounds();
        middle = box.center;
        top = box.center + glm::vec3(0.0f, box.extents.y + 0.08f * scale, 0.0f);
        // The floor of 0.15 keeps particles spread out around a very thin body, since the answers
        // multiply their sideways scatter by this width.
        width = std::max(box.extents.x, 0.15f);
        return;
    }
    middle = feet + glm::vec3(0.0f, 0.45f * scale, 0.0f);
    top = feet + glm::vec3(0.0f, 0.95f * scale, 0.0f);
    width = 0.35f * scale;
}

// Prefers a free particle of the shape, then a new one while the pool has room, and only then
// takes the one that started earliest, cutting its flight short. Shapes are not interchangeable
// because the child parts are built for one shape. The result is null when the pool is full and
// holds no usable particle of that shape.
CareReactionView::Particle* CareReactionView::Take(Shape shape) {
    Particle* oldest = nullptr;
    for (Particle& particle : _particles) {
        if (particle.shape != shape || !particle.node) continue;
        if (particle.started < 0.0) return &particle;
        if (oldest == nullptr || particle.started < oldest->started) oldest = &particle;
    }
    if (_particles.size() >= MostParticles) return oldest;
    return &Make(shape);
}

CareReactionView::Particle& CareReactionView::Make(Shape shape) {
    Engine::Scene& scene = GetScene();
    Engine::GameObject& node = scene.CreateGameObject("reaction");
    // Parts get no material here: the same sphere serves as bubble, dust, puff or confetti, so
    // Spawn paints the parts at each use. They are children of one node, which lets Update move,
    // scale and turn the whole shape at once.
    const auto part = [&](PrimitiveType type, glm::vec3 at, glm::vec3 scale, float roll) {
        Engine::GameObject& child = scene.CreateGameObject("part", &node);
        child.GetTransform().SetLocalPosition(at);
        child.GetTransform().SetLocalScale(scale);
        child.GetTransform().SetLocalRotation(Engine::Math::Euler(0.0f, 0.0f, roll));
        auto& renderer = child.AddComponent<Engine::MeshRenderer>();
        renderer.mesh = Engine::PrimitiveMesh(type);
        renderer.castShadows = false;
    };
    switch (shape) {
        case Shape::Sphere: part(PrimitiveType::Sphere, glm::vec3(0.0f), glm::vec3(1.0f), 0.0f); break;
        case Shape::Heart:
            part(PrimitiveType::Sphere, {-0.25f, 0.12f, 0.0f}, glm::vec3(0.56f, 0.56f, 0.4f), 0.0f);
            part(PrimitiveType::Sphere, {0.25f, 0.12f, 0.0f}, glm::vec3(0.56f, 0.56f, 0.4f), 0.0f);
            part(PrimitiveType::Cone, {0.0f, -0.2f, 0.0f}, glm::vec3(0.96f, 0.62f, 0.4f), 180.0f);
            break;
        case Shape::Z:
            part(PrimitiveType::Box, {0.0f, 0.38f, 0.0f}, glm::vec3(0.8f, 0.16f, 0.12f), 0.0f);
            // The camera looks down -z, so the room's +x is the screen's left: the bar leans that way.
            part(PrimitiveType::Box, {0.0f, 0.0f, 0.0f}, glm::vec3(1.02f, 0.16f, 0.12f), -43.0f);
            part(PrimitiveType::Box, {0.0f, -0.38f, 0.0f}, glm::vec3(0.8f, 0.16f, 0.12f), 0.0f);
            break;
        case Shape::Bang:
            part(PrimitiveType::Capsule, {0.0f, 0.2f, 0.0f}, glm::vec3(0.3f, 0.34f, 0.3f), 0.0f);
            part(PrimitiveType::Sphere, {0.0f, -0.42f, 0.0f}, glm::vec3(0.3f), 0.0f);
            break;
        case Shape::Star:
            part(PrimitiveType::Cone, {0.0f, 0.25f, 0.0f}, glm::vec3(0.26f, 0.5f, 0.26f), 0.0f);
            part(PrimitiveType::Cone, {0.0f, -0.25f, 0.0f}, glm::vec3(0.26f, 0.5f, 0.26f), 180.0f);
            part(PrimitiveType::Cone, {0.25f, 0.0f, 0.0f}, glm::vec3(0.2f, 0.4f, 0.2f), -90.0f);
            part(PrimitiveType::Cone, {-0.25f, 0.0f, 0.0f}, glm::vec3(0.2f, 0.4f, 0.2f), 90.0f);
            break;
    }
    node.SetActive(false);
    Particle made;
    made.node = node;
    made.shape = shape;
    _particles.push_back(made);
    return _particles.back();
}

void CareReactionView::Start() {
    // The pool the largest answers fill at once is made before play, so a care's own frame builds
    // no object (the cheer of a game alone takes fourteen).
    _particles.reserve(MostParticles);
    // This makes 16 + 8 + 3 + 3 + 1 = 31 particles, leaving room for 17 more when answers overlap.
    // A new or larger answer should have its count raised here, or its first use will build
    // objects in the middle of play.
    for (const auto& [shape, count] : {std::pair{Shape::Sphere, 16}, std::pair{Shape::Star, 8},
                                       std::pair{Shape::Heart, 3}, std::pair{Shape::Z, 3}, std::pair{Shape::Bang, 1}}) {
        for (int i = 0; i < count && _particles.size() < MostParticles; ++i) Make(shape);
    }
}

CareReactionView::Particle* CareReactionView::Spawn(Shape shape, const std::shared_ptr<Engine::Material>& material,
                                                    glm::vec3 at, glm::vec3 velocity, float size, float life) {
    Particle* particle = Take(shape);
    if (particle == nullptr) return nullptr;
    // Starting from a default particle wipes the last use's orbit, gravity, wobble and follow
    // settings, so a star that circled a head does not circle again as a sparkle. Only the node
    // and shape carry over. Callers set the extras on the returned pointer right after this call.
    Particle fresh;
    fresh.node = particle->node;
    fresh.shape = shape;
    fresh.started = Engine::Time::GameTime();
    fresh.origin = at;
    fresh.velocity = velocity;
    fresh.size = size;
    fresh.life = life;
    *particle = fresh;
    Engine::GameObject& node = *particle->node;
    _spawnedParts.clear();
    node.GetComponentsInChildren(_spawnedParts, true);
    for (Engine::MeshRenderer* renderer : _spawnedParts) renderer->sharedMaterial = material;
    node.GetTransform().SetPosition(at);
    // A recycled node may still be visible from its previous flight. Zero scale hides it until
    // Update sizes it, and the rotation is reset because stars and Zs end their flight at some
    // swing angle.
    node.GetTransform().SetLocalScale(glm::vec3(0.0f));
    node.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _running = true;
    return particle;
}

void CareReactionView::Play(Reaction reaction) {
    if (reaction == Reaction::None) return;
    const CreatureController* controller = creature.Get();
    const Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    // An egg or an absent creature gives no answer at all, and the last answer played keeps its
    // former value.
    if (state == nullptr || state->stage == Core::Creature::EvolutionStage::Egg) return;
    _last = reaction;
    glm::vec3 feet, middle, top;
    float width = 0.3f;
    Measure(feet, middle, top, width);
    CreatureBodyMotion* body = bodyMotion.Get();
    const glm::vec3 front{0.0f, 0.0f, 0.12f};  // the camera looks down -z: a little in front of the body

    switch (reaction) {
        case Reaction::Wash:
            if (body != nullptr) body->Tickle();  // shakes the water off
            for (int i = 0; i < 12; ++i) {
                const glm::vec3 at =
                    middle + front + glm::vec3(Between(-1.1f, 1.1f) * width, Between(-0.6f, 0.5f) * width, 0.0f);
                if (Particle* bubble =
                        Spawn(Shape::Sphere, _bubble, at, {Between(-0.08f, 0.08f), Between(0.18f, 0.32f), 0.0f},
                              Between(0.08f, 0.14f), Between(1.2f, 1.8f))) {
                    bubble->wobble = Between(0.02f, 0.05f);
                    // A start time in the future is how answers stagger their particles: Update
                    // sees a negative age and keeps the node hidden until its moment comes.
                    bubble->started += Between(0.0f, 0.35f);
                }
            }
            AudioService::Cue(AudioService::Of(&SoundBank::careWash));
            break;
        case Reaction::Tidy:
            if (CreatureIdleLife* idle = idleLife.Get()) idle->PlayShortBreak();  // a proud little hop
            for (int i = 0; i < 7; ++i) {
                // Spreads seven puffs over an arc from 18 to 162 degrees: i = 0 gives 18, i = 3
                // gives 90 and i = 6 gives 162. The sine is positive all along, so the dust fans
                // out on the camera's side of the feet, flattened to 0.35 in depth.
                const float angle = Pi * (0.1f + 0.8f * static_cast<float>(i) / 6.0f);
                const glm::vec3 out{std::cos(angle), 0.0f, 0.35f * std::sin(angle)};
                Spawn(Shape::Sphere, _dust, feet + out * width + glm::vec3(0.0f, 0.04f, 0.0f),
                      out * 0.35f + glm::vec3(0.0f, 0.12f, 0.0f), Between(0.07f, 0.11f), 0.7f);
            }
            for (int i = 0; i < 5; ++i) {
                const glm::vec3 at = top + front + glm::vec3(Between(-1.2f, 1.2f) * width, Between(-0.3f, 0.1f), 0.0f);
                if (Particle* sparkle =
                        Spawn(Shape::Star, _sparkle, at, {0.0f, Between(0.1f, 0.25f), 0.0f}, 0.12f, 0.9f)) {
                    sparkle->started += 0.08 * i;
                }
            }
            AudioService::Cue(AudioService::Of(&SoundBank::careTidy));
            break;
        case Reaction::Learn:
            if (body != nullptr) body->Punch();  // a nod: understood
            for (int i = 0; i < 5; ++i) {
                if (Particle* star =
                        Spawn(Shape::Star, _star, top + glm::vec3(0.0f, 0.06f, 0.0f), glm::vec3(0.0f), 0.14f, 1.7f)) {
                    // A radius above zero switches Update from flight to orbit, which is why these
                    // stars are spawned with no velocity. They sit 72 degrees apart and turn 3.2 ×
                    // 1.7 = 5.44 radians in their life, a little short of a full circle.
                    star->orbitRadius = width * 0.85f;
                    star->orbitSpeed = 3.2f;
                    star->orbitPhase = 2.0f * Pi * static_cast<float>(i) / 5.0f;
                }
            }
            AudioService::Cue(AudioService::Of(&SoundBank::careLearn));
            break;
        case Reaction::Scold:
            if (body != nullptr) body->Cower();
            Spawn(Shape::Bang, _bang, top + glm::vec3(width * 0.7f, 0.12f, 0.05f), {0.0f, 0.05f, 0.0f}, 0.3f, 1.3f);
            for (int i = 0; i < 3; ++i) {
                // Alternates sides while moving outward: the three puffs sit at -0.4, +0.8 and
                // -1.2 widths from the head, and each drifts further to its own side.
                const float side = i == 1 ? 1.0f : -1.0f;
                if (Particle* puff = Spawn(Shape::Sphere, _shadowPuff,
                                           top + glm::vec3(side * width * (0.4f + 0.4f * i), -0.05f, 0.05f),
                                           {side * 0.12f, 0.18f, 0.0f}, 0.08f, 0.8f)) {
                    puff->started += 0.12 * i;
                }
            }
            AudioService::Cue(AudioService::Of(&SoundBank::careScold));
            break;
        case Reaction::Play:
            // A little cheer; the game with the ball is the creature's own to play. The creature
            // runs off to its ball at once, so the cheer rides along with it.
            for (int i = 0; i < 14; ++i) {
                if (Particle* bit =
                        Spawn(Shape::Sphere, _confetti[static_cast<std::size_t>(i) % _confetti.size()], top + front,
                              {Between(-0.6f, 0.6f), Between(0.8f, 1.25f), Between(-0.1f, 0.2f)}, Between(0.03f, 0.05f),
                              Between(0.9f, 1.2f))) {
                    // With upward speeds of 0.8 to 1.25, this pull puts the peak 0.44 to 0.69
                    // seconds after the burst, at 0.18 to 0.43 units up. The shortest life is 0.9
                    // seconds, so each piece is seen falling before it fades.
                    bit->gravity = 1.8f;
                    bit->follows = true;
                    // Kept relative to the top of the head because Update rebuilds the origin from
                    // it each frame. Without the offset the burst would lose its small step toward
                    // the camera.
                    bit->offset = bit->origin - top;
                }
            }
            break;
        case Reaction::Item:
            if (body != nullptr) body->Punch();
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 at =
                    middle + front + glm::vec3(Between(-1.2f, 1.2f) * width, Between(-0.6f, 0.8f) * width, 0.0f);
                if (Particle* sparkle = Spawn(Shape::Star, _sparkle, at, {0.0f, Between(0.12f, 0.3f), 0.0f},
                                              Between(0.07f, 0.1f), 1.0f)) {
                    sparkle->started += 0.06 * i;
                }
            }
            AudioService::Cue(AudioService::Of(&SoundBank::careLearn));
            break;
        case Reaction::Sleep:
            // The yawn is the sleep's own sound; three Z drift up as it drops off.
            for (int i = 0; i < 3; ++i) {
                if (Particle* z = Spawn(Shape::Z, _z, top + glm::vec3(width * 0.4f, 0.0f, 0.08f), {0.07f, 0.16f, 0.0f},
                                        0.16f + 0.04f * static_cast<float>(i), 2.0f)) {
                    // The Zs start at 0, 0.55 and 1.1 seconds and last two seconds each, so the
                    // last is gone after 3.1 seconds. Sizes grow with them: 0.16, 0.20, 0.24.
                    z->started += 0.55 * i;
                    z->wobble = 0.03f;
                    z->follows = true;
                    z->offset = z->origin - top;
                }
            }
            break;
        case Reaction::Caress:
            if (body != nullptr) body->Purr(1.6f);
            for (int i = 0; i < 3; ++i) {
                if (Particle* heart =
                        Spawn(Shape::Heart, _heart, top + front + glm::vec3(Between(-0.8f, 0.8f) * width, 0.0f, 0.0f),
                              {0.0f, 0.22f, 0.0f}, 0.12f, 1.4f)) {
                    heart->started += 0.3 * i;
                    heart->wobble = 0.035f;
                }
            }
            break;  // the touch plays the purr or the caress's sound
        case Reaction::None: break;
    }
}

// Each position is computed from the particle's age, not added up frame by frame, so the paths do
// not depend on the frame rate.
void CareReactionView::Update() {
    if (!_running) return;
    const double now = Engine::Time::GameTime();
    bool any = false;
    bool measured = false;
    glm::vec3 feet{0.0f}, middle{0.0f}, top{0.0f};
    float width = 0.0f;
    for (Particle& particle : _particles) {
        Engine::GameObject* node = particle.node.Get();
        if (particle.started < 0.0 || node == nullptr) continue;
        if (particle.follows) {
            // The body is measured at most once a frame, and only if some live particle follows
            // it. This runs before the age test, so a Z still waiting its turn will start from
            // where the head is by then.
            if (!measured) Measure(feet, middle, top, width);
            measured = true;
            particle.origin = top + particle.offset;
        }
        const float t = static_cast<float>(now - particle.started);
        if (t >= particle.life) {
            particle.started = -1.0;
            if (node->ActiveSelf()) node->SetActive(false);
            continue;
        }
        // Set before the waiting test on purpose: a particle that has yet to appear must keep the
        // updates running, or a delayed one would never be shown.
        any = true;
        if (t < 0.0f) {
            if (node->ActiveSelf()) node->SetActive(false);  // its turn has not come
            continue;
        }
        if (!node->ActiveSelf()) node->SetActive(true);
        glm::vec3 at;
        if (particle.orbitRadius > 0.0f) {
            const float angle = particle.orbitPhase + particle.orbitSpeed * t;
            // The circle is squashed to 0.45 in depth and pushed 0.1 toward the camera, with a
            // slight bob of three waves per turn. Velocity, gravity and wobble play no part on
            // this path.
            at = particle.origin + glm::vec3(particle.orbitRadius * std::cos(angle), 0.03f * std::sin(3.0f * angle),
                                             0.45f * particle.orbitRadius * std::sin(angle) + 0.1f);
        } else {
            at = particle.origin + particle.velocity * t - glm::vec3(0.0f, 0.5f * particle.gravity * t * t, 0.0f);
            // The phase depends on where the particle started, so neighbouring bubbles sway out of
            // step instead of sliding sideways together.
            at.x += particle.wobble * std::sin(5.0f * t + particle.origin.x * 20.0f);
        }
        // Grows over the first 15% of the life and shrinks over the last 30%, so nothing pops in
        // or out. For a Z of size 0.16 living 2 seconds, growth ends at 0.3 and shrinking starts
        // at 1.4; at 1.7 the fade is 0.3 / 0.6 = 0.5 and the size 0.08.
        const float grow = std::min(1.0f, t / (0.15f * particle.life));
        const float fade = std::min(1.0f, (particle.life - t) / (0.3f * particle.life));
        node->GetTransform().SetPosition(at);
        node->GetTransform().SetLocalScale(glm::vec3(particle.size * grow * fade));
        if (particle.shape == Shape::Z || particle.shape == Shape::Star) {
            // The swing starts from zero at age zero, matching the upright rotation Spawn set, so
            // the shape does not jump on its first visible frame.
            node->GetTransform().SetRotation(Engine::Math::Euler(0.0f, 0.0f, 12.0f * std::sin(2.0f * t)));
        }
    }
    // Once no particle is live or waiting, later updates return at once until Spawn raises the
    // flag again.
    _running = any;
}

}  // namespace Tovrelune::Gameplay
