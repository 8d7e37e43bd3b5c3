// Shows how the creature feels on the creature itself, blended from its gauges and status: heavy
// lids and a slower body when tired, a thought of its bowl when hungry, grey smudges and two flies
// when dirty, a drooping head, a tear and a little rain cloud when sad, a pale tint, a droop and a cold sweat when ill,
// barely a breath when critical; a creature gone lies on its side, eyes closed, washed out, still.
// It works on the model's parts after the animation (lids, head, ears, the skeleton's lying pose,
// colours, little marks of its own) and never moves the creature's root: the stroll, the bed and
// the ceremony keep that. The stroll, the idle life and the breathing read its pace from here.
#pragma once

#include "gameplay/staging/CreatureCondition.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <vector>

namespace Tovrelune::Gameplay {

class CreatureController;
class CreatureVisualizer;

class CreatureConditionLook : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<CreatureController> creature;
    Engine::Ref<CreatureVisualizer> visualizer;  // the model whose parts are shown feeling
    float blendPerSecond = 0.8f;                 // > 0: a share of the look changes at most this much a second

    // The look shown now (blended toward what the gauges say).
    const CreatureCondition& Shown() const noexcept { return _shown; }
    // Shows what the gauges say at once, without the blend (a fresh start, a picture).
    void Snap();

    // How lively the body is, 0..1: 1 when well, lower when ill, tired or sad, near 0 when critical,
    // 0 once gone (no breath, no sway, no gesture).
    float Vigour() const noexcept;
    // The stroll's pace as a share of its speed: 1 when well, slower when ill or tired, 0 when critical
    // or gone (it stays where it is).
    float StrollPace() const noexcept;
    // True while the creature should make no idle gesture at all (critical or gone).
    bool Still() const noexcept { return _shown.gone > 0.01f || _shown.critical > 0.5f; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Tinted {
        Engine::Ref<Engine::MeshRenderer> renderer;
        glm::vec4 base{1.0f};
        glm::vec3 glow{0.0f};  // its own light, which fades as the colour washes out
        bool hadBlock = false;
    };
    struct Part {
        Engine::Ref<Engine::GameObject> node;
        glm::vec3 position{0.0f};  // the place it rests at
        glm::vec3 scale{1.0f};     // its size fully shown
    };

    void Bind();
    Engine::GameObject& MakePart(Engine::GameObject& parent, const char* name, int mesh,
                                 const std::shared_ptr<Engine::Material>& material, glm::vec3 position,
                                 glm::vec3 scale);
    void PoseParts();
    void PoseMarks(double now);
    void PaintColours();
    static void Show(Part& part, float amount, glm::vec3 offset = glm::vec3(0.0f));

    CreatureCondition _shown;
    bool _snapped = false;
    Engine::Subscription _onRebuilt;
    Engine::Ref<Engine::GameObject> _model;
    Engine::Ref<Engine::GameObject> _skeleton, _body, _head, _eyeL, _eyeR, _earL, _earR;
    std::vector<Tinted> _tinted;
    glm::vec2 _paintedShades{0.0f};  // pale and washed-out shares last painted
    std::array<Part, 6> _smudges;
    std::array<Part, 2> _flies;
    Part _thought, _tear, _sweat, _cloud;
    std::array<Part, 3> _rain;
    float _headTop = 1.0f;  // model units above the feet
    float _headRadius = 0.3f;
    std::shared_ptr<Engine::Material> _smudgeMaterial, _flyMaterial, _wingMaterial, _cloudMaterial, _bowlMaterial,
        _foodMaterial, _dropMaterial, _rainCloudMaterial;
};

}  // namespace Tovrelune::Gameplay
