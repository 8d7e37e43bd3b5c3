// Cracks on the shell, the trembles of the brooding's end and the shell bursting at the hatching.
#include "gameplay/staging/EggHatching.h"

#include "core/creature/CreatureState.h"
#include "gameplay/CreatureController.h"
#include "gameplay/services/EvolutionMoment.h"
#include "gameplay/services/EvolutionService.h"
#include "gameplay/staging/CreatureBodyMotion.h"
#include "gameplay/staging/CreatureVisualizer.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "engine/time/Time.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Tovrelune::Gameplay {

namespace {

using Core::Creature::EvolutionStage;
using Core::Creature::LifeStatus;

// Update looks this node up by name under the model. While a model has none, no crack is built and
// the search is repeated the next frame.
constexpr const char* ShellNode = "body";
constexpr const char* CrackName = "eggCrack";
constexpr glm::vec3 ShellRadii{0.34f, 0.44f, 0.34f};  // the shipped eggs' shell, when its mesh says nothing
// Also added to each part's length in BuildCracks, so that the boxes of a zigzag overlap at its
// corners instead of leaving notches.
constexpr float CrackWidth = 0.016f;
constexpr float CrackDepth = 0.012f;
constexpr float CrackLift = 0.004f;  // off the shell, so the line never flickers into it
constexpr glm::vec4 CrackColor{0.30f, 0.18f, 0.14f, 1.0f};
constexpr float Gravity = 6.0f;
constexpr float FloorLift = 0.02f;
constexpr float ShrinkSeconds = 0.45f;

// The cracks, one zigzag each, on the shell's face toward the player, as (x / a, y / b) of the
// shell's ellipsoid: the first runs down the middle, the next ones branch off it.
struct Crack {
    // Room for four points; the cracks with three fill the last place with zeros, which count
    // keeps from being drawn.
    std::array<glm::vec2, 4> points;
    int count;
};
// The order matters, because BuildCracks adds cracks by index and a branch starts on a point of an
// earlier one: the fifth begins at (0.30, 0.12), where the second ends. Each point needs x * x + y
// * y below 1 to lie on the shell's front.
constexpr std::array<Crack, 6> CrackPaths{{
    {{{{0.05f, 0.30f}, {-0.08f, 0.18f}, {0.06f, 0.06f}, {-0.04f, -0.06f}}}, 4},
    {{{{0.06f, 0.06f}, {0.22f, 0.0f}, {0.30f, 0.12f}, {0.0f, 0.0f}}}, 3},
    {{{{-0.08f, 0.18f}, {-0.25f, 0.26f}, {-0.36f, 0.18f}, {0.0f, 0.0f}}}, 3},
    {{{{-0.04f, -0.06f}, {-0.18f, -0.16f}, {-0.12f, -0.30f}, {0.0f, 0.0f}}}, 3},
    {{{{0.30f, 0.12f}, {0.45f, 0.05f}, {0.55f, 0.18f}, {0.0f, 0.0f}}}, 3},
    {{{{0.05f, 0.30f}, {0.14f, 0.44f}, {0.03f, 0.58f}, {0.0f, 0.0f}}}, 3},
}};

// The point of the shell's front at (u, v), in the shell's own space.
glm::vec3 OnShell(glm::vec2 uv, glm::vec3 radii) {
    // Solves x² + y² + z² = 1 for the z toward the front; the max keeps a point outside the
    // outline from giving the root of a negative number. At (0.06, 0.06) z is about 0.996.
    const float z = std::sqrt(std::max(0.0f, 1.0f - uv.x * uv.x - uv.y * uv.y));
    return {uv.x * radii.x, uv.y * radii.y, z * radii.z};
}

// The same point brought back onto the shell, and the shell's outward normal there.
glm::vec3 ToShell(glm::vec3 point, glm::vec3 radii, glm::vec3& normal) {
    // Divided by the radii, the ellipsoid becomes a unit sphere, so the length tells how far the
    // point is from the surface: 0.9 means it must be pushed out by 1 / 0.9. The lower limit
    // avoids a division by zero at the centre.
    const glm::vec3 unit = point / radii;
    const float length = std::max(glm::length(unit), 1e-4f);
    const glm::vec3 on = point / length;
    // The gradient of the ellipsoid's equation. The plain direction from the centre would be
    // tilted wherever the radii differ.
    normal = glm::normalize(on / (radii * radii));
    return on;
}

}  // namespace

// Without a ceremony the cracks and trembles still work, but nothing triggers the burst.
void EggHatching::OnEnable() {
    if (EvolutionService* ceremony = evolution.Get()) {
        _onTransformed =
            ceremony->Transformed.Subscribe([this](const EvolutionMoment& moment) { OnTransformed(moment); });
    }
    // If this time passes before the first crack shows, the first tremble comes together with that
    // crack.
    _nextTremble = Engine::Time::GameTime() + calmTrembleSeconds;
}

// The callback holds a bare this, so the subscription must end here. Cracks and pieces are left as
// they are.
void EggHatching::OnDisable() { _onTransformed.Reset(); }

// The pieces are created in the scene without a parent and the cracks under the model's shell, so
// both have to be destroyed explicitly.
void EggHatching::OnDestroy() {
    ClearCracks();
    for (Piece& piece : _pieces) {
        if (Engine::GameObject* object = piece.object.Get()) object->Destroy();
    }
    _pieces.clear();
}

float EggHatching::Progress() const {
    const CreatureController* controller = creature.Get();
    const Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    if (state == nullptr || state->stage != EvolutionStage::Egg || table == nullptr) return 0.0f;
    const float brooding = table->MinAgeFor(EvolutionStage::Baby);
    // An egg with no brooding time counts as finished, which also avoids dividing by zero.
    if (brooding <= 0.0f) return 1.0f;
    return std::clamp(static_cast<float>(state->stageHours / brooding), 0.0f, 1.0f);
}

// The first crack comes at crackFrom itself and the other five spread evenly up to the end. With
// 0.8, progress 0.9 gives share 0.5, then 1 + int(2.501) = 3 cracks; progress 1 gives all 6. The
// 0.001 keeps rounding from losing a crack exactly on a step, and the 0.99 limit keeps the divisor
// above zero.
int EggHatching::CracksFor(float progress) const {
    const float from = std::clamp(crackFrom, 0.0f, 0.99f);
    if (progress < from) return 0;
    const float share = (progress - from) / (1.0f - from);
    return std::clamp(1 + static_cast<int>(share * static_cast<float>(CrackPaths.size() - 1) + 0.001f), 1,
                      static_cast<int>(CrackPaths.size()));
}

void EggHatching::Update() {
    const float delta = Engine::Time::DeltaTime();
    // Done before anything about the egg, since the pieces fly when the creature has already
    // stopped being one.
    if (!_pieces.empty()) MovePieces(delta);

    const CreatureController* controller = creature.Get();
    const Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    const bool brooding = state != nullptr && state->stage == EvolutionStage::Egg && state->status == LifeStatus::Alive;
    const float progress = brooding ? Progress() : 0.0f;
    const int wanted = CracksFor(progress);
    const CreatureVisualizer* visuals = visualizer.Get();
    Engine::GameObject* model = visuals != nullptr ? visuals->CurrentModel() : nullptr;
    if (model != _model.Get()) {
        // A new model: the old one took its cracks with it.
        _crackParts.clear();
        // With the count back at zero, the comparison below puts all the wanted cracks on the new
        // shell in this same frame.
        _built = 0;
        _model = model != nullptr ? Engine::Ref<Engine::GameObject>(*model) : Engine::Ref<Engine::GameObject>();
    }
    // Cracks can only be added after the last one built, so a smaller number means starting over:
    // from 4 to 2, all are cleared and the first two built again.
    if (wanted != _built) {
        if (wanted < _built) ClearCracks();
        Engine::GameObject* shell = model != nullptr ? model->FindDescendant(ShellNode) : nullptr;
        if (shell != nullptr && wanted > _built) BuildCracks(*shell, wanted);
    }
    if (wanted == 0) return;
    // The nearer the end, the more often it trembles.
    const double now = Engine::Time::GameTime();
    if (now < _nextTremble) return;
    if (CreatureBodyMotion* motion = body.Get()) motion->Tickle();
    // With the default times, progress 0.9 gives urgency 0.5 and a pause of 7 + (1.6 - 7) * 0.5 =
    // 4.3 seconds. The 0.01 guards against a crackFrom of 1.
    const float urgency = std::clamp((progress - crackFrom) / std::max(1.0f - crackFrom, 0.01f), 0.0f, 1.0f);
    _nextTremble = now + calmTrembleSeconds + (eagerTrembleSeconds - calmTrembleSeconds) * urgency;
}

// Adds the cracks from _built up to count and leaves those already on the shell untouched.
void EggHatching::BuildCracks(Engine::GameObject& shell, int count) {
    if (!_crackMaterial) {
        _crackMaterial = std::make_shared<Engine::Material>(Engine::ShaderKind::Lit, CrackName);
        _crackMaterial->SetColor(CrackColor);
    }
    glm::vec3 radii = ShellRadii;
    if (const auto* skin = shell.GetComponent<Engine::MeshRenderer>()) {
        if (skin->mesh) {
            const glm::vec3 extents = skin->mesh->LocalBounds().extents;
            // A flat or empty mesh keeps the default radii, as ToShell divides by them.
            if (extents.x > 0.01f && extents.y > 0.01f && extents.z > 0.01f) radii = extents;
        }
        // Kept for Burst, which has no shell to read the colour from.
        _shellColor = skin->EffectiveColor();
    }
    for (int index = _built; index < count && index < static_cast<int>(CrackPaths.size()); ++index) {
        const Crack& crack = CrackPaths[static_cast<std::size_t>(index)];
        // One box per pair of neighbouring points, so a crack of four points takes three boxes.
        for (int point = 0; point + 1 < crack.count; ++point) {
            const glm::vec3 from = OnShell(crack.points[static_cast<std::size_t>(point)], radii);
            const glm::vec3 to = OnShell(crack.points[static_cast<std::size_t>(point) + 1], radii);
            glm::vec3 normal;
            // The straight line between two points of the shell runs beneath its curve, so the
            // middle is brought back out to the surface.
            const glm::vec3 middle = ToShell((from + to) * 0.5f, radii, normal);
            const glm::vec3 along = glm::normalize(to - from);
            // Taking away the part of the normal that lies along the segment makes the two
            // perpendicular. With side as their cross product, the three axes form a proper
            // right-handed rotation, which quat_cast needs.
            const glm::vec3 out = glm::normalize(normal - along * glm::dot(normal, along));
            const glm::vec3 side = glm::cross(out, along);
            Engine::GameObject& part = GetScene().CreateGameObject(CrackName, &shell);
            Engine::Transform& transform = part.GetTransform();
            transform.SetLocalPosition(middle + out * CrackLift);
            transform.SetLocalRotation(glm::quat_cast(glm::mat3(along, side, out)));
            // The scale follows the rotation's axes: x along the segment, y across it, z out of
            // the shell.
            transform.SetLocalScale({glm::distance(from, to) + CrackWidth, CrackWidth, CrackDepth});
            auto& renderer = part.AddComponent<Engine::MeshRenderer>();
            renderer.mesh = Engine::PrimitiveMesh(Engine::PrimitiveType::Box);
            renderer.sharedMaterial = _crackMaterial;
            renderer.castShadows = false;
            _crackParts.emplace_back(part);
        }
    }
    _built = std::min(count, static_cast<int>(CrackPaths.size()));
}

// The list and _built are reset together; a count left above zero would make BuildCracks skip the
// first cracks.
void EggHatching::ClearCracks() {
    for (const auto& part : _crackParts) {
        if (Engine::GameObject* object = part.Get()) object->Destroy();
    }
    _crackParts.clear();
    _built = 0;
}

// Other transformations arrive here too and are ignored. The cracks go at once rather than at the
// next Update.
void EggHatching::OnTransformed(const EvolutionMoment& moment) {
    if (!moment.hatching) return;
    ClearCracks();
    Burst();
}

void EggHatching::Burst() {
    if (!_shellMaterial) _shellMaterial = std::make_shared<Engine::Material>(Engine::ShaderKind::Lit, "eggShell");
    _shellMaterial->SetColor(_shellColor);
    const CreatureVisualizer* visuals = visualizer.Get();
    const float scale = visuals != nullptr ? std::max(visuals->CurrentScale(), 0.3f) : 1.0f;
    const glm::vec3 foot = GetTransform().Position();
    const int count = std::max(0, shellPieces);
    for (int index = 0; index < count; ++index) {
        // Each piece gets its own sector of the circle and strays within 0.6 of it. With 9 pieces
        // the sectors are 40 degrees wide, so neighbours stay at least 16 degrees apart.
        const float heading = 2.0f * std::numbers::pi_v<float> *
                              (static_cast<float>(index) + Engine::Random::Range(0.0f, 0.6f)) /
                              static_cast<float>(std::max(count, 1));
        const glm::vec3 out{std::cos(heading), 0.0f, std::sin(heading)};
        Engine::GameObject& object = Engine::CreatePrimitive(GetScene(), Engine::PrimitiveType::Sphere);
        object.SetName("eggShellPiece");
        // MovePieces alone moves the pieces, so they need no collider.
        if (Engine::Collider* collider = object.GetComponent<Engine::Collider>()) collider->Destroy();
        if (auto* renderer = object.GetComponent<Engine::MeshRenderer>()) {
            renderer->sharedMaterial = _shellMaterial;
            renderer->castShadows = false;
        }
        Piece piece;
        piece.object = object;
        piece.size = Engine::Random::Range(0.10f, 0.16f) * scale;
        // Against Gravity, an upward speed of 1.4 to 2.1 lifts a piece about 0.16 to 0.37 units
        // above its start.
        piece.velocity =
            out * Engine::Random::Range(0.6f, 1.1f) + glm::vec3(0.0f, Engine::Random::Range(1.4f, 2.1f), 0.0f);
        piece.spin = {Engine::Random::Range(-400.0f, 400.0f), Engine::Random::Range(-300.0f, 300.0f), 0.0f};
        Engine::Transform& transform = object.GetTransform();
        transform.SetPosition(foot + out * (0.18f * scale) +
                              glm::vec3(0.0f, Engine::Random::Range(0.3f, 0.6f) * scale, 0.0f));
        // MovePieces repeats these proportions when shrinking; change both together, or the piece
        // jumps in shape.
        transform.SetLocalScale({piece.size, piece.size * 0.4f, piece.size * 0.8f});
        _pieces.push_back(piece);
    }
}

void EggHatching::MovePieces(float deltaSeconds) {
    const float floor = GetTransform().Position().y + FloorLift;
    for (Piece& piece : _pieces) {
        Engine::GameObject* object = piece.object.Get();
        if (object == nullptr) {
            // Past its time, so the sweep at the end drops it.
            piece.age = pieceSeconds + 1.0f;
            continue;
        }
        piece.age += deltaSeconds;
        Engine::Transform& transform = object->GetTransform();
        glm::vec3 position = transform.Position();
        // A landed piece has no speed and rests exactly at floor height, so it is skipped from
        // then on. The speed test lets a piece that starts at or below the floor still rise.
        if (position.y > floor || piece.velocity.y > 0.0f) {
            piece.velocity.y -= Gravity * deltaSeconds;
            position += piece.velocity * deltaSeconds;
            transform.SetRotation(Engine::Math::Euler(piece.spin * deltaSeconds) * transform.Rotation());
            if (position.y <= floor) {
                position.y = floor;
                piece.velocity = glm::vec3(0.0f);
            }
            transform.SetPosition(position);
        }
        const float left = pieceSeconds - piece.age;
        if (left < ShrinkSeconds) {
            // Falls from 1 to 0 over the last ShrinkSeconds: with pieceSeconds at 1.6, shrinking
            // starts at age 1.15 and is half done at 1.375.
            const float share = std::max(left / ShrinkSeconds, 0.0f);
            transform.SetLocalScale(glm::vec3(piece.size, piece.size * 0.4f, piece.size * 0.8f) * share);
        }
        if (piece.age >= pieceSeconds) object->Destroy();
    }
    // Removal waits until the loop is over, as erasing inside it would invalidate the iteration.
    // The age test matches the one that destroys the object, so no live object is forgotten.
    std::erase_if(_pieces, [this](const Piece& piece) { return piece.age >= pieceSeconds || !piece.object; });
}

}  // namespace Tovrelune::Gameplay
