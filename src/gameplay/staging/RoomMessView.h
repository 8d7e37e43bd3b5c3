// The traces the creature's misbehaviour leaves on the floor: a small puddle after a little
// accident, until a care action that raises hygiene; and one of the bowl's foods knocked over while
// a mischief is pending. The puddle is only shown, never stored; the knocked-over food follows the
// stored mischief, so it is back after a reload.
#pragma once

#include "core/creature/SimulationReport.h"
#include "gameplay/care/CareAction.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "engine/models/ModelTemplate.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace Tovrelune::Gameplay {

class CreatureController;

class RoomMessView : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<CreatureController> creature;
    Engine::Ref<Engine::Transform> area;  // the mess shows up around it; empty: around this object
    float spreadRadius = 0.55f;           // >= 0: the disc of possible spots, world units
    // What a mischief knocks over (the bowl's foods); an empty entry shows nothing that time.
    std::vector<std::shared_ptr<const Engine::ModelTemplate>> mischiefProps;
    float propScale = 1.4f;                            // >= 0.01
    std::shared_ptr<Engine::Material> puddleMaterial;  // empty: one is made at run time
    glm::vec4 puddleColor{0.85f, 0.75f, 0.25f, 1.0f};  // of the run-time material
    float puddleRadius = 0.16f;                        // >= 0.01, world units

    // The traces now shown, or null.
    Engine::GameObject* Puddle() const { return _puddle.Get(); }
    Engine::GameObject* MischiefObject() const { return _mischief.Get(); }

    // Each only when there is none yet.
    void ShowPuddle();
    void ShowMischief();
    void RemovePuddle();
    void RemoveMischief();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    glm::vec3 RandomSpot() const;
    void OnTicked(const Core::Creature::SimulationReport& report);
    void OnChanged();
    void OnActionApplied(const CareAction& action);

    Engine::Ref<Engine::GameObject> _puddle;
    Engine::Ref<Engine::GameObject> _mischief;
    std::shared_ptr<Engine::Material> _runtimePuddleMaterial;
    Engine::Subscription _onTicked;
    Engine::Subscription _onChanged;
    Engine::Subscription _onActionApplied;
};

}  // namespace Tovrelune::Gameplay
