// The stroll: the band the top card and the button bar leave on screens of two shapes, destinations
// that keep the whole body in it (and never below where the creature started), the turn and the
// steady pace, the snap to face the player on arrival, and when the creature must stand still.
#include "LivingCreatureFixture.h"

#include "gameplay/staging/CreatureWander.h"

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gmock/gmock.h>

#include <array>

namespace StagingTests {
namespace {

using Tovrelune::Gameplay::CreatureWander;

// A guard's edge divided by the screen height replaces one side of the fallback band, and a null
// guard leaves its side alone. The bar gives 200 / 1000 = 0.2 and the card 690 / 1000 = 0.69. With
// the low card the band would run from 0.2 up to 0.15, so the whole fallback returns; a height of
// 0 does the same.
TEST(CreatureWanderBand, TheGuardsGiveTheBandUnlessTheyLeaveNone) {
    const glm::vec2 fallback{0.26f, 0.72f};
    const glm::vec2 barTop{180.0f, 200.0f};      // the higher corner counts
    const glm::vec2 cardBottom{700.0f, 690.0f};  // the lower corner counts
    const glm::vec2 cardTooLow{150.0f, 150.0f};
    struct Case {
        const char* what;
        float height;
        const glm::vec2* bottom;
        const glm::vec2* top;
        glm::vec2 band;
    };
    const std::array<Case, 6> cases{{
        {"no guard", 1000.0f, nullptr, nullptr, fallback},
        {"both guards", 1000.0f, &barTop, &cardBottom, {0.2f, 0.69f}},
        {"bar only", 1000.0f, &barTop, nullptr, {0.2f, 0.72f}},
        {"card only", 1000.0f, nullptr, &cardBottom, {0.26f, 0.69f}},
        {"overlapping guards", 1000.0f, &barTop, &cardTooLow, fallback},
        {"no screen", 0.0f, &barTop, &cardBottom, fallback},
    }};
    for (const Case& c : cases) {
        // The bottom guard comes before the top one, in the order of the band itself: x is its
        // lower side and y its upper side.
        const glm::vec2 band = CreatureWander::UsableBand(fallback, c.height, c.bottom, c.top);
        EXPECT_NEAR(band.x, c.band.x, 1e-6f) << c.what;
        EXPECT_NEAR(band.y, c.band.y, 1e-6f) << c.what;
    }
}

// The room's framing: a camera back and above the floor, a top card and a button bar of fixed
// pixel heights on an unscaled overlay, so their share of the screen changes with its shape.
class WanderOnScreen : public LivingCreature {
protected:
    static constexpr float CardPixels = 260.0f;
    static constexpr float BarPixels = 210.0f;

    // Must run before the first step, because the creature's floor limit is taken at Start from
    // this camera. On 540 by 960 the free band runs from 210 / 960 = 0.219 to 700 / 960 = 0.729.
    void Frame(int width, int height) {
        Engine::Screen::SetSize(width, height);
        Engine::GameObject& view = app.GetScene().CreateGameObject("Camera");
        camera = &view.AddComponent<Engine::Camera>();
        view.GetTransform().SetPosition({0.0f, 1.2f, 5.3f});
        // The half turn points the camera from z = 5.3 back towards the origin, tilted 9 degrees
        // down, so a larger z means nearer to the camera and lower on the screen.
        view.GetTransform().SetRotation(Engine::Math::Euler(9.0f, 180.0f, 0.0f));
        camera->fieldOfView = 66.0f;
        Engine::GameObject& overlay = app.GetScene().CreateGameObject("Overlay");
        overlay.AddComponent<Engine::Canvas>().scaleFactor = 1.0f;
        card = Guard(overlay, "Card", 1.0f, CardPixels);
        bar = Guard(overlay, "Bar", 0.0f, BarPixels);

        wander = &root.AddComponent<CreatureWander>();
        wander->creature = controller;
        wander->visualizer = *visualizer;
        wander->view = *camera;
        wander->topGuard = *card;
        wander->bottomGuard = *bar;
        wander->restingYaw = 0.0f;
    }
    // The screen size is global, so it is put back for the tests that run afterwards in the same
    // process.
    ~WanderOnScreen() override { Engine::Screen::SetSize(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight); }

    // Anchors and pivot share the same edge, so the strip grows inwards from it: 0 gives a bar
    // from the bottom up, 1 a card from the top down. The anchors span the full width, so a width
    // delta of 0 means as wide as the screen.
    static Engine::RectTransform* Guard(Engine::GameObject& overlay, const char* name, float edge, float pixels) {
        Engine::GameObject& object = overlay.GetScene().CreateGameObject(name, &overlay);
        Engine::RectTransform& rect = object.GetOrAddComponent<Engine::RectTransform>();
        rect.anchorMin = {0.0f, edge};
        rect.anchorMax = {1.0f, edge};
        rect.pivot = {0.5f, edge};
        rect.anchoredPosition = {0.0f, 0.0f};
        rect.sizeDelta = {0.0f, pixels};
        return &rect;
    }

    // Every corner of the body at `foot` lies on screen between the bar's top and the card's bottom
    // (in pixels), or no lower than `floorPixels` when that is lower than the bar.
    ::testing::AssertionResult BodyBetweenGuards(glm::vec3 foot, float floorPixels) const {
        // Screen y grows upwards, so the smaller value is the more lenient one: a creature that
        // started behind the bar may go as low as it started.
        const float low = std::min(bar->WorldCorners().topLeft.y, floorPixels);
        const float high = card->WorldCorners().bottomLeft.y;
        const float width = static_cast<float>(Engine::Screen::Width());
        for (int i = 0; i < 8; ++i) {
            // The three bits of i pick the side in x, the feet or the head in y, and the depth in
            // z. For example i = 5 is the right side at the feet with z + 0.18. The box is 0.76
            // wide, 1.15 high and 0.36 deep.
            const glm::vec3 corner{foot.x + ((i & 1) ? 0.38f : -0.38f), foot.y + ((i & 2) ? 1.15f : 0.0f),
                                   foot.z + ((i & 4) ? 0.18f : -0.18f)};
            const glm::vec3 pixel = camera->WorldToScreenPoint(corner);
            // The sides keep a margin of 3 % of the width, 16.2 to 523.8 pixels on a screen 540
            // wide. The 0.01 pixel of slack absorbs rounding.
            if (pixel.y < low - 0.01f || pixel.y > high + 0.01f || pixel.x < 0.03f * width - 0.01f ||
                pixel.x > 0.97f * width + 0.01f) {
                return ::testing::AssertionFailure() << "corner " << i << " at (" << pixel.x << ", " << pixel.y
                                                     << ") outside x 3..97 %, y " << low << ".." << high;
            }
        }
        return ::testing::AssertionSuccess();
    }

    Engine::Camera* camera = nullptr;
    Engine::RectTransform* card = nullptr;
    Engine::RectTransform* bar = nullptr;
    CreatureWander* wander = nullptr;
};

struct Shape {
    int width;
    int height;
};

class WanderOnEveryShape : public WanderOnScreen, public ::testing::WithParamInterface<Shape> {};

TEST_P(WanderOnEveryShape, EveryDestinationKeepsTheWholeBodyBetweenTheCardAndTheBar) {
    const Shape shape = GetParam();
    Frame(shape.width, shape.height);
    Awake();
    Step(1.0 / 60.0);  // Start: the floor limit where the creature stands

    const float height = static_cast<float>(shape.height);
    const glm::vec2 band = wander->Band();
    EXPECT_NEAR(band.x, BarPixels / height, 1e-4f);
    EXPECT_NEAR(band.y, (height - CardPixels) / height, 1e-4f);
    // The floor limit is a share of the screen height, like the band, which is why it is
    // multiplied by the height before it is compared with pixels.
    EXPECT_LE(wander->FloorLimit(), 1.0f);

    int walks = 0;
    glm::vec2 reachMin{1e9f}, reachMax{-1e9f};
    for (int draw = 0; draw < 300; ++draw) {
        // A draw may find no destination, and that is not a failure in itself. No frame runs
        // inside the loop, so the creature stays put and each draw starts from the same place.
        if (!wander->Depart()) continue;
        ++walks;
        const glm::vec3 target = wander->Target();
        ASSERT_TRUE(BodyBetweenGuards(target, wander->FloorLimit() * height)) << "draw " << draw;
        EXPECT_GE(glm::distance(target, root.GetTransform().Position()), wander->minStepDistance);
        EXPECT_FLOAT_EQ(target.y, root.GetTransform().Position().y);
        reachMin = glm::min(reachMin, glm::vec2(target.x, target.z));
        reachMax = glm::max(reachMax, glm::vec2(target.x, target.z));
    }
    // This keeps the checks in the loop from passing on nothing: more than 100 of the 300 draws
    // must have produced a destination.
    EXPECT_GT(walks, 100) << "the band leaves room to stroll";
    EXPECT_GT(reachMax.x - reachMin.x, 0.5f) << "it strolls across the room";
}

// The guards keep their pixel heights, so these shapes give quite different bands: about 0.22 to
// 0.73 at 960 high, 0.09 to 0.89 at 2340 and 0.13 to 0.84 at 1600.
INSTANTIATE_TEST_SUITE_P(Portrait, WanderOnEveryShape,
                         ::testing::Values(Shape{540, 960}, Shape{1080, 2340}, Shape{1200, 1600}));

TEST_F(WanderOnScreen, AStartBelowTheBarStaysReachableThroughTheFloorLimit) {
    Frame(540, 960);
    // The creature is moved before the first step because the floor limit is measured at Start,
    // from the place where it then stands.
    root.GetTransform().SetPosition({0.0f, 0.0f, 3.4f});  // near the camera: low on the screen
    Awake();
    Step(1.0 / 60.0);
    const float barShare = BarPixels / 960.0f;
    // This is the premise of the test. If the feet were above the bar's 210 / 960 = 0.219, the
    // next two checks would say nothing about the floor limit.
    ASSERT_LT(wander->FloorLimit(), barShare) << "the feet start behind the bar";
    EXPECT_TRUE(wander->IsFullyVisible({0.0f, 0.0f, 3.4f}));
    EXPECT_FALSE(wander->IsFullyVisible({0.0f, 0.0f, 3.8f})) << "nearer still is lower still";
}

TEST_F(WanderOnScreen, WhenNoCandidateShowsTheCreatureRestsAgain) {
    Frame(540, 960);
    // With no rotation the camera faces away from the origin, so the places near the creature are
    // behind it and no candidate can be fully visible.
    camera->GetTransform().SetRotation(Engine::Math::Euler(0.0f, 0.0f, 0.0f));  // looking away from the room
    Awake();
    Step(1.0 / 60.0);
    // Game time advances in Step, not in Depart, so the new rest is measured from this very moment
    // and must fall between the two rest limits.
    const double now = Engine::Time::GameTime();
    EXPECT_FALSE(wander->Depart());
    EXPECT_FALSE(wander->IsWalking());
    EXPECT_GE(wander->NextDeparture(), now + wander->minRestSeconds);
    EXPECT_LE(wander->NextDeparture(), now + wander->maxRestSeconds);
}

// Without a camera nothing limits the stroll but the step's length.
class WanderWithoutCamera : public LivingCreature {
protected:
    WanderWithoutCamera() {
        wander = &root.AddComponent<CreatureWander>();
        wander->creature = controller;
        wander->visualizer = *visualizer;
        wander->restingYaw = 0.0f;
    }
    // Reads the parameter back from the animator, so the tests check what the animation is told
    // and not just what the wander reports about itself.
    bool Moving() const { return Animator().GetBool(Tovrelune::Gameplay::CreatureAnimation::Moving); }

    CreatureWander* wander = nullptr;
};

TEST_F(WanderWithoutCamera, TurnsWhileWalkingAtASteadyPaceAndFacesThePlayerOnArrival) {
    Awake();
    Step(1.0 / 60.0);
    EXPECT_EQ(wander->FloorLimit(), 0.0f);
    ASSERT_TRUE(wander->Depart());
    EXPECT_TRUE(Moving());
    const glm::vec3 target = wander->Target();
    constexpr float Frame = 1.0f / 60.0f;
    glm::quat previousRotation = root.GetTransform().Rotation();
    glm::vec3 previous = root.GetTransform().Position();
    int frames = 0;
    // The cap of 1000 frames, about 16.7 seconds, ends the loop if the creature does not arrive;
    // the check after it then fails instead of the test hanging.
    while (wander->IsWalking() && frames < 1000) {
        Step(Frame);
        ++frames;
        const glm::vec3 now = root.GetTransform().Position();
        EXPECT_LE(glm::distance(now, previous), wander->walkSpeed * Frame + 1e-5f);
        // The arrival frame is left out because the snap to the resting yaw may turn the creature
        // further than one frame's share of the turning speed.
        if (wander->IsWalking()) {
            EXPECT_LE(Engine::Math::Angle(previousRotation, root.GetTransform().Rotation()),
                      wander->turnDegreesPerSecond * Frame + 0.01f);
            // It looks where it goes once the turn is done.
            const glm::vec3 ahead{target.x - now.x, 0.0f, target.z - now.z};
            // The first 60 frames, one second, are left for the turn. Very close to the target the
            // direction swings with tiny offsets, so the last 0.05 is skipped as well.
            if (frames > 60 && glm::length(ahead) > 0.05f) {
                EXPECT_LT(Engine::Math::Angle(root.GetTransform().Forward(), ahead), 1.0f) << "frame " << frames;
            }
        }
        previous = now;
        previousRotation = root.GetTransform().Rotation();
    }
    ASSERT_FALSE(wander->IsWalking());
    EXPECT_LE(glm::distance(root.GetTransform().Position(), target), 0.01f);
    // The walk starts at the origin, so distance over speed gives the time it should take. The
    // tolerance of 0.05 s is three frames, and a walk that waited for the turn or eased in and out
    // would overrun it.
    EXPECT_NEAR(frames * Frame, glm::distance(glm::vec3(0.0f), target) / wander->walkSpeed, 0.05f) << "a steady pace";
    EXPECT_LT(Engine::Math::Angle(root.GetTransform().Rotation(), Engine::Math::Euler(0.0f, 0.0f, 0.0f)), 1e-3f)
        << "snapped to face the player";
    EXPECT_FALSE(Moving());
    // The rest is counted from the arrival, not from the departure, with a little slack for
    // rounding.
    EXPECT_GE(wander->NextDeparture(), Engine::Time::GameTime() + wander->minRestSeconds - 1e-6);
}

TEST_F(WanderWithoutCamera, StandsStillAsAnEggAsleepOrGoneAndSetsOffOnWaking) {
    auto& state = Awake();
    controller.SetEnabled(false);  // the live simulation's sleep rules stay out of this
    Step(1.0 / 60.0);
    ASSERT_TRUE(wander->Depart());
    Step(0.1);
    // Sleep is set halfway through a walk. The position is read before the next step, so the
    // equality below proves that not even one more frame of movement slips through.
    state.asleep = true;
    const glm::vec3 where = root.GetTransform().Position();
    Step(1.0 / 60.0);
    EXPECT_FALSE(wander->IsWalking()) << "it stops where it is";
    EXPECT_EQ(root.GetTransform().Position(), where);
    EXPECT_FALSE(Moving());
    // Forty seconds go by in steps of one second, so the departure time passes during sleep. It
    // stays due instead of being drawn again, which is why one frame after waking is enough.
    for (int i = 0; i < 40; ++i) Step(1.0);  // the rest is long over while it sleeps
    EXPECT_FALSE(wander->IsWalking());
    state.asleep = false;
    Step(1.0 / 60.0);
    EXPECT_TRUE(wander->IsWalking()) << "the overdue departure fires at once";

    // Each pair breaks a single condition: a living egg, then a Baby that is gone. The creature is
    // awake by now, so sleep cannot be the reason for the refusal.
    for (const auto& [stage, status] : {std::pair{EvolutionStage::Egg, Tovrelune::Core::Creature::LifeStatus::Alive},
                                        std::pair{EvolutionStage::Baby, Tovrelune::Core::Creature::LifeStatus::Gone}}) {
        state.stage = stage;
        state.status = status;
        EXPECT_FALSE(wander->MayWalk());
    }
}

}  // namespace
}  // namespace StagingTests
