// Building the creature's model from its table entry: placement, size, animation, materials and tint.
#include "gameplay/staging/CreatureVisualizer.h"

#include "gameplay/staging/CreatureAnimation.h"
#include "engine/platform/Log.h"
#include "engine/render/ColorUtility.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tovrelune::Gameplay {

using Core::Creature::EvolutionStage;
using Core::Creature::Genetics;

namespace {

// The record a creature starts with: size 1, hue 0. Shown when there is no creature state.
const Genetics& NeutralGenetics() {
    // A function-local static lives until the program ends, so CreatureGenetics can return a
    // reference to it.
    static const Genetics neutral{};
    return neutral;
}

// Compared with a strict greater-than: a gene at or below it leaves hue and saturation untouched.
constexpr float HueThreshold = 0.0001f;
constexpr float HueTurnPerGene = 0.12f;  // of a whole turn, for a hue gene of 1
constexpr float SaturationGain = 0.1f;
// A difference of 0.00001 in a single channel already reaches it.
constexpr float WhiteTolerance = 1e-10f;  // squared distance of the four channels

// Hue is a fraction of a whole turn here, so a gene of 0.5 adds 0.06. Brightness and alpha pass
// through unchanged.
glm::vec4 TurnHue(glm::vec4 color, float hueGene) {
    const glm::vec3 hsv = Engine::ColorUtility::RgbToHsv(glm::vec3(color));
    const float turned = hsv.x + hueGene * HueTurnPerGene;
    // Subtracting the floor wraps the hue round the wheel: 0.95 + 0.12 = 1.07 becomes 0.07.
    const float hue = std::clamp(turned - std::floor(turned), 0.0f, 1.0f);
    // The gain is added, not multiplied, so even a grey part of saturation 0 takes on some colour;
    // 0.95 stops at 1.
    const float saturation = std::min(hsv.y + SaturationGain, 1.0f);
    return glm::vec4(Engine::ColorUtility::HsvToRgb({hue, saturation, hsv.z}, true), color.a);
}

// Where every drawn point of the model lies in the sleep pose, in the model's own space (model
// units at scale 1), slice by slice of its height. The animator is put in that pose for the measure
// and back to the state it starts in afterwards, so nothing on screen shows it; an empty profile
// without a sleep state.
SleepingProfile MeasureSleepingProfile(Engine::GameObject& instance, Engine::Animator* animator,
                                       const std::vector<Engine::MeshRenderer*>& renderers) {
    SleepingProfile profile;
    if (animator == nullptr || !animator->Play(CreatureAnimation::SleepState)) return profile;
    const std::string startState = animator->Controller()->defaultState;
    animator->Evaluate(0.0f);
    const glm::mat4 toModel = instance.GetTransform().WorldToLocalMatrix();
    std::vector<glm::mat4> toModelSpace;
    toModelSpace.reserve(renderers.size());
    for (const Engine::MeshRenderer* renderer : renderers) {
        toModelSpace.push_back(toModel * renderer->GetTransform().LocalToWorldMatrix());
    }
    // Two passes: the height first, then each point into its slice of it.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            if (!renderers[i]->IsDrawn()) continue;
            for (const glm::vec3& vertex : renderers[i]->mesh->Positions()) {
                const glm::vec3 at = glm::vec3(toModelSpace[i] * glm::vec4(vertex, 1.0f));
                if (pass == 0) {
                    profile.bounds = profile.empty ? Engine::Bounds(at, glm::vec3(0.0f)) : profile.bounds;
                    profile.bounds.Encapsulate(at);
                    profile.empty = false;
                } else {
                    glm::vec2& slice = profile.slices[profile.SliceOf(at.y)];
                    slice = slice.x > slice.y ? glm::vec2(at.x)
                                              : glm::vec2(std::min(slice.x, at.x), std::max(slice.y, at.x));
                }
            }
        }
        if (profile.empty) break;
    }
    if (startState.empty() || !animator->Play(startState)) animator->Play(CreatureAnimation::IdleState);
    animator->Evaluate(0.0f);
    return profile;
}

}  // namespace

const Genetics& CreatureVisualizer::CreatureGenetics() const {
    const CreatureController* controller = creature.Get();
    const Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    return state != nullptr ? state->genetics : NeutralGenetics();
}

// Reads the true stage, while Refresh picks the model by appearanceStage, so an Elder still
// wearing an Adult look is dulled too.
bool CreatureVisualizer::IsElder() const {
    const CreatureController* controller = creature.Get();
    const Core::Creature::CreatureState* state = controller != nullptr ? controller->State() : nullptr;
    return state != nullptr && state->stage == EvolutionStage::Elder;
}

// The order matters: the hue turn adds saturation to the already tinted colour, and the Elder's
// dulling then scales the result. Swapping the steps gives other colours.
glm::vec4 CreatureVisualizer::ShadeFor(glm::vec4 partColor, const CreatureVisualEntry& entry) const {
    glm::vec4 color = partColor * entry.tint;
    const float hueGene = CreatureGenetics().hue;
    if (hueGene > HueThreshold) color = TurnHue(color, hueGene);
    if (IsElder()) color *= elderTint;
    return color;
}

glm::vec4 CreatureVisualizer::TintFor(const CreatureVisualEntry& entry) const {
    return ShadeFor(Engine::ColorUtility::White, entry);
}

// Subscribing does not replay earlier changes, so the Refresh at the end catches up with whatever
// happened while this was disabled. The callback captures this, which is why OnDisable must drop
// the subscription.
void CreatureVisualizer::OnEnable() {
    if (CreatureController* controller = creature.Get()) {
        _onChanged = controller->Changed.Subscribe([this] { Refresh(); });
    }
    Refresh();
}

void CreatureVisualizer::OnDisable() { _onChanged.Reset(); }

void CreatureVisualizer::OnDestroy() {
    // The model is this component's alone, wherever its anchor is.
    if (Engine::GameObject* model = _model.Get()) model->Destroy();
    _model.Reset();
    _animator.Reset();
}

// Only the appearance's stage, form and lineage count as a change. A new size, hue gene or true
// stage alone waits for the next build.
void CreatureVisualizer::Refresh() {
    const CreatureController* controller = creature.Get();
    if (controller == nullptr || !table) return;
    const Core::Creature::CreatureState* state = controller->State();
    if (state == nullptr) return;

    const EvolutionStage stage = state->appearanceStage;
    const std::string& formId = state->appearanceFormId;
    const Core::Creature::Lineage lineage = state->lineage;
    // The shown values are empty optionals at first and equal no real value, so the first call
    // goes through.
    if (_shownStage == stage && _shownFormId == formId && _shownLineage == lineage && _model) return;
    // Stored before the lookup: a failed lookup is not repeated for the same look once a model exists.
    _shownStage = stage;
    _shownFormId = formId;
    _shownLineage = lineage;

    const CreatureVisualEntry* entry = table->Resolve(stage, formId, lineage);
    // An entry whose model could not be loaded has a null prefab and is treated like a missing
    // entry.
    if (entry != nullptr && entry->prefab) {
        Build(*entry);
        return;
    }
    Engine::Log::Warning("[Visualizer] Aucune apparence pour " + Core::Creature::ToString(stage) + "/" + formId + ".");
}

void CreatureVisualizer::Build(const CreatureVisualEntry& entry) {
    if (!entry.prefab) return;
    if (Engine::GameObject* previous = _model.Get()) previous->Destroy();
    _model.Reset();

    Engine::GameObject& parent = anchor ? *anchor : GetGameObject();
    const float scale = entry.scale * CreatureGenetics().size;
    Engine::GameObject& instance = entry.prefab->Instantiate(GetScene(), &parent);
    Engine::Transform& transform = instance.GetTransform();
    transform.SetLocalPosition(glm::vec3(0.0f));
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(glm::vec3(scale));

    _animator.Reset();
    _model = instance;
    _scale = scale;

    if (table && table->controller) {
        // The skeleton's parent plays the clips; a model without a skeleton is animated from its top.
        Engine::GameObject* skeleton = instance.FindInHierarchy(SkeletonRootName);
        Engine::GameObject* host = skeleton != nullptr && skeleton != &instance ? skeleton->Parent() : &instance;
        Engine::Animator& animator = host->GetOrAddComponent<Engine::Animator>();
        animator.SetController(table->controller);
        animator.SetApplyRootMotion(false);
        _animator = animator;
    }

    std::vector<Engine::MeshRenderer*> renderers;
    instance.GetComponentsInChildren(renderers, true);
    if (entry.materialOverride) {
        for (Engine::MeshRenderer* renderer : renderers) renderer->sharedMaterial = entry.materialOverride;
    }
    if (Engine::ColorUtility::SquaredDistance(TintFor(entry), Engine::ColorUtility::White) >= WhiteTolerance) {
        for (Engine::MeshRenderer* renderer : renderers) {
            const glm::vec4 own =
                renderer->sharedMaterial ? renderer->sharedMaterial->Color() : Engine::ColorUtility::White;
            renderer->SetPropertyBlock(Engine::MaterialPropertyBlock::Tint(ShadeFor(own, entry)));
        }
    }

    _sleeping = MeasureSleepingProfile(instance, _animator.Get(), renderers);

    _visualRebuilt.Raise();
}

}  // namespace Tovrelune::Gameplay
