// The creature's speech bubble: one short-lived line above its head that rises and fades. It says
// whatever the controller says, the refusals of care actions and food, a cheeky line when the
// creature disobeys (saying why: it is not wise enough yet) or starts a mischief, and "Oups..." after a little
// accident. A new line replaces the one on screen at once.
#pragma once

#include "core/creature/SimulationReport.h"
#include "gameplay/care/CareAction.h"
#include "gameplay/care/CareRefusal.h"
#include "gameplay/care/ShopItem.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace Tovrelune::Gameplay {

class CreatureController;

class CreatureSpeech : public Engine::Component {
public:
    static constexpr std::array<std::string_view, 5> DisobedienceLines{
        "Non\u202f! Je ne suis pas encore assez sage pour obéir.", "Pas envie\u202f! Apprends-moi d’abord à t’écouter.",
        "Même pas\u202f! J’obéirai mieux quand tu m’auras appris des choses.",
        "Hihi, tu peux courir\u202f! Je suis encore trop têtue.", "Je n’écoute pas encore très bien..."};
    static constexpr std::array<std::string_view, 3> MischiefLines{"C’était pas moi\u202f!", "Hihi...",
                                                                   "Oups, ça a glissé\u202f!"};
    static constexpr std::string_view ReliefLine = "Oups...";

    // Editor-set.
    Engine::Ref<CreatureController> creature;
    // A point above the creature's head; the visible parts under its parent place the bubble.
    Engine::Ref<Engine::Transform> anchor;
    // The one label, on the overlay canvas, anchored at the canvas's bottom-left corner.
    Engine::Ref<Engine::Text> label;
    // Optional: the bubble behind the label (on the label's object, added before the label so that
    // it draws first); it shows, hides and fades with the label.
    Engine::Ref<Engine::Image> bubble;
    float duration = 1.8f;               // >= 0.2: game seconds a line stays
    float riseDistance = 90.0f;          // canvas units risen over a line's life
    Engine::Ref<Engine::Canvas> canvas;  // the nearest canvas above this component when left empty
    // Each line resizes the label around its text: this margin on every side, and wrapping past
    // this width (canvas units).
    glm::vec2 bubblePadding{18.0f, 10.0f};
    float maxBubbleWidth = 360.0f;

    // The line the food refusal table gives for `reason`; empty when the creature says nothing.
    static std::string_view FoodRefusalLine(CareRefusal reason);
    // What the creature says when it refuses an item of this category from the bag: food by the
    // table above, a care product or a toy in words of their own.
    static std::string_view ItemRefusalLine(ItemCategory category, CareRefusal reason);

    // Shows `text` now, from the top of the creature's visible body, replacing any line on screen.
    void Say(std::string_view text);
    // Seconds the current line has been shown; -1 while nothing is.
    float Elapsed() const noexcept { return _elapsed; }
    // Where the current line started, in world space.
    glm::vec3 Origin() const noexcept { return _origin; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Hide();
    void ShowDrawing(bool drawn);
    void ApplyOpacity(float opacity);
    void FitBubble();
    glm::vec3 FindOrigin() const;
    Engine::Canvas* OverlayCanvas() const;

    float _elapsed = -1.0f;
    glm::vec3 _origin{0.0f};
    Engine::Subscription _onActionRefused;
    Engine::Subscription _onItemRefused;
    Engine::Subscription _onTicked;
    Engine::Subscription _onSpoke;
};

}  // namespace Tovrelune::Gameplay
