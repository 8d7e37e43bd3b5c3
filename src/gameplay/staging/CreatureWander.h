// Between care actions the creature strolls around its room: it rests for a random while, picks a
// spot of the floor that keeps its whole body on screen between the top card and the button bar,
// turns toward it while walking there at a steady pace and, on arrival, faces the player again. It
// stays still while an egg, gone, asleep, during an evolution ceremony and while the bed rest has
// the creature. It moves its own object (the creature's root) and tells the model it is walking.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <vector>

namespace Tovrelune::Gameplay {

class CreatureBedRest;
class CreatureConditionLook;
class CreatureController;
class CreatureVisualizer;
class EvolutionService;

class CreatureWander : public Engine::Component {
public:
    // Editor-set. Every reference is optional.
    Engine::Ref<CreatureController> creature;
    Engine::Ref<CreatureVisualizer> visualizer;  // the model's animation ("Moving")
    Engine::Ref<CreatureBedRest> bedRest;        // away from home: the wandering is suspended
    Engine::Ref<EvolutionService> evolution;     // while it transforms, the creature stays put
    // How it feels: an ill or tired creature strolls slower, a critical or gone one not at all.
    // Without it every stroll goes at walkSpeed.
    Engine::Ref<CreatureConditionLook> condition;
    glm::vec2 areaCenter{0.0f, 0.55f};               // world x, z of the area destinations are drawn from
    glm::vec2 areaSize{1.6f, 1.1f};                  // its full width (x) and depth (z); the camera trims it
    Engine::Ref<Engine::Camera> view;                // the on-screen test's camera; empty: the main camera
    Engine::Ref<Engine::RectTransform> topGuard;     // the top card: never climb behind it
    Engine::Ref<Engine::RectTransform> bottomGuard;  // the button bar: never walk down behind it
    // Controls the body is never drawn under, wherever they stand (the card, the buttons' bar or
    // column, the menu button): on a landscape screen they stand beside the room, not above and
    // below it. A control that is not shown does not count.
    std::vector<Engine::Ref<Engine::RectTransform>> keepClearOf;
    float sideMargin = 0.03f;              // 0..0.2 of the screen width kept free at each side
    float bodyHalfWidth = 0.38f;           // world units, arms included; >= 0.05, never scaled
    float bodyHalfDepth = 0.18f;           // >= 0.05
    float bodyHeight = 1.15f;              // above the feet; >= 0.1
    glm::vec2 fallbackBand{0.26f, 0.72f};  // screen heights (low, high) when the guards give none
    float walkSpeed = 0.42f;               // world units per second; >= 0.05
    float turnDegreesPerSecond = 220.0f;   // >= 30
    float minRestSeconds = 12.0f;          // >= 1
    float maxRestSeconds = 35.0f;          // >= 1
    float minStepDistance = 0.3f;          // nearer destinations are drawn again; >= 0.05
    float restingYaw = 180.0f;             // degrees about the vertical axis: facing the player

    // The usable vertical band (low, high), as fractions of a screen `screenHeight` pixels high,
    // left by a button bar whose top corners stand at `bottomTop` pixels and a top card whose
    // bottom corners stand at `topBottom` pixels (null: that guard is not wired). A band with
    // high <= low, or a screen of no height, gives `fallback`.
    static glm::vec2 UsableBand(glm::vec2 fallback, float screenHeight, const glm::vec2* bottomTop,
                                const glm::vec2* topBottom);

    // The band the guards leave now, on the real screen.
    glm::vec2 Band() const;
    // Whether the whole body standing at `foot` shows between the side margins and inside the band
    // (whose low edge drops to the floor limit when that is lower). Always true without a camera.
    bool IsFullyVisible(glm::vec3 foot) const;
    // The lowest screen height the body reached where the creature started; 0 without a camera.
    float FloorLimit() const noexcept { return _floorLimit; }

    bool IsWalking() const noexcept { return _walking; }
    glm::vec3 Target() const noexcept { return _target; }
    // Game time at which the next walk may begin.
    double NextDeparture() const noexcept { return _nextDeparture; }
    // Whether the creature may stroll now: hatched, not gone, awake and not transforming.
    bool MayWalk() const;

    // Draws a destination now (up to 12 candidates); true when a walk began, else a new rest is
    // scheduled.
    bool Depart();

    // An errand: another part of the room (the bowl, the ball) sends the creature to a spot to do
    // something there. The wandering stays the root's one mover: it walks (or runs) the creature
    // there, turns it toward `faceToward` and keeps it standing there until the errand is ended.
    // An errand is dropped (its phase reads None) as soon as the creature may no longer walk or the
    // bed rest takes it; whoever sent it sees that and lets its own business go.
    enum class ErrandPhase : int { None = 0, Going = 1, There = 2 };
    // A ticket (above 0) naming the errand, or 0 when the creature may not walk now or is already on
    // another errand.
    int BeginErrand(glm::vec3 spot, glm::vec3 faceToward, bool run);
    // Where errand `ticket` stands; None once it is over, dropped or replaced.
    ErrandPhase Errand(int ticket) const noexcept {
        return ticket != 0 && ticket == _errand ? _errandPhase : ErrandPhase::None;
    }
    bool OnErrand() const noexcept { return _errandPhase != ErrandPhase::None; }
    // Sends the standing creature on to another spot of the same errand (a ball rolled away).
    bool RedirectErrand(int ticket, glm::vec3 spot, glm::vec3 faceToward, bool run);
    // Turns the creature, standing at its errand's spot, toward another point.
    void FaceErrandToward(int ticket, glm::vec3 point);
    // Gives the creature back to its strolls; a full rest comes first. Nothing for another ticket.
    void EndErrand(int ticket);
    float runSpeed = 0.9f;  // world units per second on an errand run; >= walkSpeed

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    Engine::Camera* ViewCamera() const;
    void MeasureFloorLimit();
    void Walk(float deltaSeconds);
    void Stop();
    void ScheduleDeparture();
    void SetMoving(bool moving);
    void SetRunning(bool running);
    // Walks (or runs) to an errand's spot, to face the given point once there.
    void SetOffOnErrand(glm::vec3 spot, glm::vec3 faceToward, bool run);
    void ErrandStep(float deltaSeconds);
    void DropErrand();

    glm::vec3 _target{0.0f};
    bool _walking = false;
    double _nextDeparture = 0.0;
    float _floorLimit = 0.0f;
    glm::vec3 _startFoot{0.0f};
    glm::ivec2 _measuredScreen{-1, -1};  // the screen the floor limit was measured on
    int _errand = 0;                     // the current errand's ticket; 0: none
    int _lastTicket = 0;
    ErrandPhase _errandPhase = ErrandPhase::None;
    glm::vec3 _errandFace{0.0f};
    bool _errandRun = false;
};

}  // namespace Tovrelune::Gameplay
