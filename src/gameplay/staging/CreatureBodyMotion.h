// Procedural motion over the model's animation, after every other update of the frame: breathing
// (a squash and stretch whose pace follows energy), a slow left-right sway, a one-off punch (a quick
// swell: the creature is touched or evolves) and a tickle (a fading tremble: the egg is touched). It
// alone scales and turns the model under the creature's root; the root keeps the heading the
// wandering, the bed rest or the ceremony gave it. The model is looked up again every frame.
#pragma once

#include "gameplay/services/ICreatureBodyMotion.h"

#include "core/stats/StatId.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <limits>

namespace Tovrelune::Gameplay {

class CreatureConditionLook;
class CreatureController;
class CreatureVisualizer;

class CreatureBodyMotion : public Engine::Component, public ICreatureBodyMotion {
public:
    // Editor-set.
    Engine::Ref<CreatureVisualizer> visualizer;  // the current model and its scale
    Engine::Ref<CreatureController> creature;    // energy; without a state it reads 100
    // How lively the creature feels: an ill one breathes shallower and slower and sways less, a
    // gone one not at all. Without it the body is always lively.
    Engine::Ref<CreatureConditionLook> condition;
    float breathAmount = 0.018f;      // 0..0.06 of the scale; past 0.03 it inflates
    float livelyBreathPeriod = 2.8f;  // seconds per breath at full energy; >= 0.5
    float tiredBreathPeriod = 4.6f;   // at zero energy; >= 0.5
    float swayDegrees = 1.8f;         // 0..8
    float swayPeriod = 6.4f;          // seconds; >= 0.5
    float punchSeconds = 0.35f;       // >= 0.05
    float punchAmount = 0.12f;        // 0..0.5 of the scale at the punch's peak
    float tickleSeconds = 1.4f;       // >= 0
    float tickleDegrees = 7.0f;
    float tickleFrequency = 11.0f;  // back-and-forth movements per second; >= 0.1
    float cowerSeconds = 0.8f;      // >= 0.05: a scolded creature shrinks into itself this long
    float cowerAmount = 0.1f;       // 0..0.3 of the scale at its lowest
    float purrDegrees = 2.2f;       // the gentle rocking of a purr
    float purrFrequency = 2.6f;     // rocks a second

    // A quick swell of the body, starting now (again from its beginning if one is running).
    void Punch() override;
    // A fading tremble, starting now.
    void Tickle() override;
    // Shrinks down and back up, starting now (a scolding).
    void Cower();
    // A gentle rocking for `seconds`, from now (content, purring under a stroke).
    void Purr(float seconds);
    // True while a punch started by Punch is under way.
    bool IsPunching() const;
    // An extra heading of the model about its root, in degrees, held until changed (0: none): for a
    // turn of the body that leaves the root's heading alone, such as a spin at a big moment.
    void SetTurn(float degrees) noexcept { _turnDegrees = degrees; }
    float Turn() const noexcept { return _turnDegrees; }

    // What the frame gives the model: the stretch `a` (height 1 + a, width 1 - 0.6 a, times the
    // scale) and the yaw in degrees, at game time `now`.
    float Stretch(double now) const;
    float Yaw(double now) const;

    void Awake() override;
    void LateUpdate() override;

private:
    float EnergyShare() const;
    float Vigour() const;

    double _punchStart = -std::numeric_limits<double>::infinity();
    double _tickleStart = -std::numeric_limits<double>::infinity();
    double _cowerStart = -std::numeric_limits<double>::infinity();
    double _purrStart = -std::numeric_limits<double>::infinity();
    double _purrEnd = -std::numeric_limits<double>::infinity();
    double _phase = 0.0;
    float _turnDegrees = 0.0f;
};

}  // namespace Tovrelune::Gameplay
