// The creature's answer to a touch. A tap: an egg trembles, a sleeper mumbles "Zzz...", an awake
// creature jumps, plays a short gesture and answers with a line of its mood. A slow stroke is the
// caress: it purrs among little hearts and, at most once a minute, gains a tiny bit of happiness.
// It also keeps the touchable capsule fitted around the current model, measuring it again after
// every rebuild. On the creature's root.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/physics/CapsuleCollider.h"

#include <limits>
#include <string>
#include <vector>

namespace Tovrelune::Gameplay {

class CareReactionView;
class CreatureBodyMotion;
class CreatureController;
class CreatureIdleLife;
class CreatureVisualizer;

class CreatureTouch : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<CreatureController> creature;
    Engine::Ref<CreatureVisualizer> visualizer;      // announces the model's rebuilds
    Engine::Ref<CreatureIdleLife> idleLife;          // plays the short gesture
    Engine::Ref<CreatureBodyMotion> bodyMotion;      // the punch and the egg's tickle
    Engine::Ref<CareReactionView> reactions;         // the purr and the hearts of a stroke
    Engine::Ref<Engine::CapsuleCollider> touchArea;  // on this object; fitted to the model
    float cooldownSeconds = 0.6f;                    // >= 0: between two reactions, so taps make no trampoline
    float minRadius = 0.22f;                         // >= 0.05: a tightly measured egg would be missed by a finger
    float padding = 0.06f;                           // >= 0: around the model
    std::vector<std::string> happyLines{"Hé\u202f!", "Hi hi\u202f!", "Ça chatouille\u202f!", "Encore\u202f!",
                                        "Oui\u202f?"};
    std::vector<std::string> sadLines{"Bof...", "Mouais.", "J’ai pas le moral."};
    std::vector<std::string> sickLines{"Aïe...", "Je me sens pas bien.", "..."};
    std::vector<std::string> mischiefLines{"C’est pas moi\u202f!", "Quoi\u202f?", "J’ai rien fait."};
    float lowHappiness = 35.0f;           // 0..100: below it the answers are glum
    float lowHealth = 40.0f;              // 0..100: below it the answers are ill
    float caressHappiness = 1.0f;         // >= 0: points out of 100 per counted caress, before capacity
    float caressCooldownSeconds = 60.0f;  // >= 0: between two caresses that count
    float strokeCooldownSeconds = 1.2f;   // >= 0: between two purrs, however long the stroke goes on

    // Reacts to a tap. True when the creature takes the tap (even when the cooldown swallows it);
    // false when there is no living creature to react, so the tap may go to what lies behind.
    bool Poke();
    // A slow stroke over the creature: it purrs (hearts, the purr's sound) and the caress counts
    // when caressCooldownSeconds have passed since the last one that did (happiness, the caress's
    // sound instead of the purr's). True when the creature takes it, even when the purr's cooldown
    // swallows it; false when there is no awake, hatched creature to stroke.
    bool Stroke();
    // The list this mood answers from: ill first, then a pending mischief, then glum, else happy.
    const std::vector<std::string>& LinesForMood() const;
    // A uniformly random line of LinesForMood, or an empty text.
    std::string PickLine() const;
    // Fits the capsule around the active renderers under this object (nothing without any).
    void FitTouchArea();

    void OnEnable() override;
    void OnDisable() override;

private:
    // True when the caress counted (its cooldown had passed).
    bool Caress();

    double _lastReaction = -std::numeric_limits<double>::infinity();
    double _lastCaress = -std::numeric_limits<double>::infinity();
    double _lastStroke = -std::numeric_limits<double>::infinity();
    Engine::Subscription _onRebuilt;
};

}  // namespace Tovrelune::Gameplay
