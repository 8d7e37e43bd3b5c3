// The hatching, seen: from the last fifth of the brooding the egg's shell shows cracks that spread
// as the end nears, and the egg trembles more and more often; at the hatching the shell bursts into
// pieces that fly off and fall to the floor around the hatchling. The cracks are parts added under
// the egg model's shell, so they turn and tremble with it and go with it when the model is rebuilt.
// The hatchling's look around before the summary opens is the evolution ceremony's, which owns the
// creature's root while it stages a hatching.
#pragma once

#include "core/creature/EvolutionTable.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace Tovrelune::Gameplay {

class CreatureBodyMotion;
class CreatureController;
class CreatureVisualizer;
class EvolutionService;
struct EvolutionMoment;

class EggHatching : public Engine::Component {
public:
    // Editor-set. Without a controller, a visualizer or a table nothing shows.
    Engine::Ref<CreatureController> creature;
    Engine::Ref<CreatureVisualizer> visualizer;
    Engine::Ref<CreatureBodyMotion> body;                         // the trembles
    Engine::Ref<EvolutionService> evolution;                      // the moment of the hatching
    std::shared_ptr<const Core::Creature::EvolutionTable> table;  // how long an egg broods
    float crackFrom = 0.8f;            // share of the brooding from which the shell cracks (0..1)
    float calmTrembleSeconds = 7.0f;   // between two trembles when the cracks begin
    float eagerTrembleSeconds = 1.6f;  // between two trembles at the very end
    int shellPieces = 9;               // pieces the shell bursts into at the hatching
    float pieceSeconds = 1.6f;         // how long a piece stays, falling then shrinking away

    // The brooding's share done, 0..1 (0 when not an egg).
    float Progress() const;
    // Crack parts now on the shell.
    int Cracks() const noexcept { return _built; }
    // Shell pieces now flying or lying.
    int FlyingPieces() const noexcept { return static_cast<int>(_pieces.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Piece {
        Engine::Ref<Engine::GameObject> object;
        glm::vec3 velocity{0.0f};
        glm::vec3 spin{0.0f};
        float age = 0.0f;
        float size = 0.1f;
    };

    int CracksFor(float progress) const;
    void BuildCracks(Engine::GameObject& shell, int count);
    void ClearCracks();
    void OnTransformed(const EvolutionMoment& moment);
    void Burst();
    void MovePieces(float deltaSeconds);

    std::shared_ptr<Engine::Material> _crackMaterial;
    std::shared_ptr<Engine::Material> _shellMaterial;
    Engine::Ref<Engine::GameObject> _model;  // the model the cracks were put on
    std::vector<Engine::Ref<Engine::GameObject>> _crackParts;
    int _built = 0;
    double _nextTremble = 0.0;
    glm::vec4 _shellColor{0.98f, 0.93f, 0.84f, 1.0f};
    std::vector<Piece> _pieces;
    Engine::Subscription _onTransformed;
};

}  // namespace Tovrelune::Gameplay
