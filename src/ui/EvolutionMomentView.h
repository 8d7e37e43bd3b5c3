// The big moment of a hatching or an evolution: a burst of light opens on the creature as it
// changes, and the new form's name comes up over the room for a few seconds. Nothing else takes
// the screen meanwhile: the name is asked, or the next prompt comes, once the new look was seen.
#pragma once

#include "gameplay/services/EvolutionMoment.h"
#include "gameplay/services/EvolutionService.h"
#include "gameplay/services/IOpenView.h"
#include "gameplay/services/PromptOrder.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

#include <glm/glm.hpp>

namespace Tovrelune::UI {

class EvolutionMomentView : public Engine::Component, public Gameplay::IOpenView {
public:
    // Editor-set; each may be missing and is then skipped.
    Engine::Ref<Gameplay::EvolutionService> ceremony;  // raises the moment
    Engine::Ref<Engine::GameObject> panel;             // everything below; shown for the moment
    Engine::Ref<Engine::Image> burst;                  // anchored at the canvas's lower left corner
    Engine::Ref<Engine::Transform> anchor;             // the creature's root: the burst opens on it
    glm::vec3 anchorOffset{0.0f, 0.45f, 0.0f};         // from the root to the creature's middle
    Engine::Ref<Engine::FadeGroup> card;               // the name's card
    Engine::Ref<Engine::Text> headlineLabel;
    Engine::Ref<Engine::Text> nameLabel;
    Engine::Ref<Gameplay::PromptOrder> order;  // nothing else comes while the moment lasts
    float burstSeconds = 1.1f;                 // game seconds the burst grows and fades
    float nameSeconds = 2.8f;                  // game seconds the name stays up, fades included; >= burstSeconds
    float burstSize = 460.0f;                  // canvas units across the burst at its widest

    bool IsOpen() const override;
    // Stages one moment (the ceremony's Transformed event does it).
    void Show(const Gameplay::EvolutionMoment& moment);
    float Elapsed() const noexcept { return _elapsed; }

    // "Éclosion !", "Évolution !" or, when the former look stays, "Elle a grandi !".
    static std::string Headline(const Gameplay::EvolutionMoment& moment);
    // The new form's name; the stage's name when the look stays or the form has no name.
    static std::string Name(const Gameplay::EvolutionMoment& moment);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PlaceBurst(float progress);
    void Hide();

    float _elapsed = -1.0f;  // game seconds since the moment began; negative while none runs
    Engine::Subscription _onTransformed;
};

}  // namespace Tovrelune::UI
