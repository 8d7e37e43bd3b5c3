// Keeps exactly one model of the creature in the room: rebuilds it whenever the creature's
// appearance (stage, form, lineage) changes, sizes it by the table and the inherited size, colours
// it by the inherited hue, dulls it a little for an Elder, and hands it the shared animation.
#pragma once

#include "gameplay/CreatureController.h"
#include "gameplay/staging/CreatureVisualEntry.h"
#include "gameplay/staging/CreatureVisualTable.h"
#include "gameplay/staging/SleepingProfile.h"

#include "core/creature/EvolutionStage.h"
#include "core/creature/Genetics.h"
#include "core/creature/Lineage.h"

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>

namespace Tovrelune::Gameplay {

class CreatureVisualizer : public Engine::Component {
public:
    // The name of the skeleton's root node in every model; its parent plays the animations.
    static constexpr const char* SkeletonRootName = "root";

    // Editor-set.
    Engine::Ref<CreatureController> creature;
    std::shared_ptr<const CreatureVisualTable> table;
    Engine::Ref<Engine::GameObject> anchor;  // where the model goes; null: this component's object
    // What dulls an Elder: it ages, it does not fade out.
    glm::vec4 elderTint{0.78f, 0.76f, 0.72f, 1.0f};

    // Raised at the end of every build, once the new model, scale and animator are in place.
    Engine::Event<> VisualRebuilt{_visualRebuilt};

    // The model's animation component (null without a controller in the table, or before the first
    // build), the scale last applied (1 before the first build) and the model's top object. They
    // change only inside a build.
    Engine::Animator* CurrentAnimator() const noexcept { return _animator.Get(); }
    float CurrentScale() const noexcept { return _scale; }
    Engine::GameObject* CurrentModel() const noexcept { return _model.Get(); }
    // Where the model's drawn parts reach when it lies in the sleep pose (measured once per build):
    // what the bed must hold. Empty before the first build or without a sleep state.
    const SleepingProfile& Sleeping() const noexcept { return _sleeping; }

    // Shows the appearance the creature now wears, unless it already is on screen. Without a
    // creature, a table or a state it does nothing; without an appearance it warns
    // "[Visualizer] Aucune apparence pour <Stage>/<form>." and keeps the model shown.
    void Refresh();

    // Replaces the model by the entry's (which must have a prefab; nothing happens otherwise):
    // sized, animated, re-materialed and tinted as the table and the creature say, then raises
    // VisualRebuilt.
    void Build(const CreatureVisualEntry& entry);

    // The entry's tint turned by the creature's hue gene (up to 0.12 of a turn, and 0.1 more
    // saturation for any hue above 0.0001) and multiplied by elderTint when the creature truly is an
    // Elder. White stays white for a young creature of hue 0.
    glm::vec4 TintFor(const CreatureVisualEntry& entry) const;
    // The colour a part of the model is drawn in: its own colour given the same treatment, so a
    // white part takes exactly TintFor(entry) while eyes, bellies and flames keep their contrast.
    glm::vec4 ShadeFor(glm::vec4 partColor, const CreatureVisualEntry& entry) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const Core::Creature::Genetics& CreatureGenetics() const;
    bool IsElder() const;

    Engine::Subscription _onChanged;
    Engine::Ref<Engine::GameObject> _model;
    Engine::Ref<Engine::Animator> _animator;
    float _scale = 1.0f;
    SleepingProfile _sleeping;
    std::optional<Core::Creature::EvolutionStage> _shownStage;
    std::optional<std::string> _shownFormId;
    std::optional<Core::Creature::Lineage> _shownLineage;

    Engine::Signal<> _visualRebuilt;
};

}  // namespace Tovrelune::Gameplay
