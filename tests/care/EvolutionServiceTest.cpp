// The evolution ceremony: when it may start, its stages across frames (turn, pause, question,
// change, sound, start of the body, announcement, save, settling), and what it does not do.
#include "CareScene.h"

#include "core/creature/LifeStatus.h"
#include "gameplay/services/ICreatureBedRest.h"
#include "gameplay/services/ICreatureBodyMotion.h"
#include "gameplay/services/IEvolutionPrompt.h"
#include "gameplay/services/IOpenView.h"

#include "engine/math/Math.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace CareTests;
using Tovrelune::Core::Creature::LifeStatus;

// Steps a whole scene through the evolution ceremony, with fakes in place of the parts it asks or
// waits for. SetUp connects the prompt, the views, the bed rest and the body to the service. A
// test then makes a creature due with DueFrom, steps frames, and reads the creature's state, the
// journal and the save. The prompt can answer inside Ask, so that with the pauses at zero the
// ceremony fits in one frame, or keep the callback for the test to call later.
class FakePrompt final : public Engine::Component, public Tovrelune::Gameplay::IEvolutionPrompt {
public:
    bool answerAtOnce = false;
    bool answerWith = true;
    int asked = 0;
    std::string nickname;
    EvolutionStage next = EvolutionStage::Egg;
    // Calling it does not empty it, so a test can answer the same question twice.
    std::function<void(bool)> pending;
    std::function<void()> onAsk;

    void Ask(const std::string& name, EvolutionStage stage, std::function<void(bool)> answer) override {
        ++asked;
        nickname = name;
        next = stage;
        // Runs before any answer, so a note made here comes ahead of everything the answer sets
        // off.
        if (onAsk) onAsk();
        if (answerAtOnce) {
            // The service gets its answer before its own call to Ask has returned.
            answer(answerWith);
        } else {
            pending = std::move(answer);
        }
    }
};

// One type serves the title, the egg choice and the naming prompt, since the ceremony's tests need
// nothing from them but whether they are open.
class FakeView final : public Engine::Component, public Tovrelune::Gameplay::IOpenView {
public:
    bool open = false;
    bool IsOpen() const override { return open; }
};

class FakeBedRest final : public Engine::Component, public Tovrelune::Gameplay::ICreatureBedRest {
public:
    // True from the start, so the bed holds no ceremony back unless a test says so.
    bool home = true;
    bool AtHome() const override { return home; }
};

class FakeBody final : public Engine::Component, public Tovrelune::Gameplay::ICreatureBodyMotion {
public:
    // Lets a test place the start of the body's movement among the sounds, lines and saves of the
    // journal.
    std::function<void()> onPunch;
    void Punch() override {
        if (onPunch) onPunch();
    }
};

// The scene owns the fakes through their game objects; the pointers kept here are for the tests to
// steer them and are filled in during the launch.
class EvolutionTest : public CareScene {
protected:
    void SetUp() override {
        LaunchAndWait([this] {
            Engine::Scene& scene = app->GetScene();
            prompt = &scene.CreateGameObject("EvolutionPrompt").AddComponent<FakePrompt>();
            Engine::GameObject& views = scene.CreateGameObject("Views");
            title = &views.AddComponent<FakeView>();
            eggChoice = &views.AddComponent<FakeView>();
            naming = &views.AddComponent<FakeView>();
            bedRest = &creatureObject->AddComponent<FakeBedRest>();
            body = &creatureObject->AddComponent<FakeBody>();
            evolution->prompt = *prompt;
            evolution->title = *title;
            evolution->eggChoice = *eggChoice;
            evolution->naming = *naming;
            evolution->bedRest = *bedRest;
            evolution->body = *body;
        });
        // As in every game, the egg's lineage is chosen before it may hatch.
        bootstrap->ChooseLineage(Tovrelune::Core::Creature::Lineage::Feu);
        // Drops what the launch and the lineage choice have noted, so the journal starts with the
        // test's own events.
        journal.clear();
        prompt->onAsk = [this] { Note("Asked"); };
        body->onPunch = [this] { Note("Punch"); };
        // The creature starts with its back to the player, so the ceremony has a half-turn to make.
        creatureObject->GetTransform().SetRotation(Away());
    }

    // Where the ceremony turns the creature: towards the player, as the game sets it.
    glm::quat Facing() const { return Engine::Math::Euler(0.0f, evolution->facingYaw, 0.0f); }
    // A half-turn is the longest turn possible: 180 degrees at 260 per second take about 0.69 s.
    glm::quat Away() const { return Engine::Math::Euler(0.0f, evolution->facingYaw + 180.0f, 0.0f); }

    // The creature in `from`, old enough for the next stage, with the table's plainest form.
    CreatureState& DueFrom(EvolutionStage from) {
        // The creature is hatched first and its stage overwritten afterwards, which is how an egg
        // is obtained here too.
        CreatureState& state = Hatched(1.0f, "tison");
        state.stage = from;
        // Look and stage start out equal, so a refused change shows afterwards as an
        // appearanceStage one step behind.
        state.appearanceStage = from;
        // An egg is due after far fewer hours than the later stages, hence the two values.
        state.stageHours = from == EvolutionStage::Egg ? 0.2 : 40.0;
        return state;
    }
    // Every pause at zero and a prompt that answers during the question: the whole ceremony runs in one frame.
    void Instant(bool answer) {
        evolution->turnSeconds = 0.0f;
        evolution->anticipationSeconds = 0.0f;
        evolution->settleSeconds = 0.0f;
        prompt->answerAtOnce = true;
        prompt->answerWith = answer;
    }
    // Steps frames of `seconds` until the ceremony has ended (or a limit passes); the frames stepped.
    int StepThroughCeremony(double seconds = 1.0 / 30.0) {
        int frames = 0;
        // The first step comes before the first check, because a due ceremony starts during a step
        // and IsTransforming may still be false until then. The limit of 2000 frames, about 67 s
        // at the default step, keeps a ceremony that does not end from hanging the test.
        do {
            app->Step(seconds);
            ++frames;
        } while (evolution->IsTransforming() && frames < 2000);
        return frames;
    }
    std::string LastLine() {
        const auto& notes = Journal();
        for (auto it = notes.rbegin(); it != notes.rend(); ++it) {
            // Searching backwards finds the latest line. The prefix "Spoke " has six characters,
            // so substr(6) leaves the spoken words alone.
            if (it->rfind("Spoke ", 0) == 0) return it->substr(6);
        }
        return "";
    }
    // The journal from the change on, without the live ticks' Changed.
    std::vector<std::string> FromTheChange() {
        std::vector<std::string> notes = Journal();
        // A hatching has its own sound, so either of the two can mark the change.
        auto sound = std::find_if(notes.begin(), notes.end(), [](const std::string& note) {
            return note == "Sound eggHatch" || note == "Sound evolution";
        });
        if (sound == notes.end()) return {};
        // The change raises Changed just before its sound, so the list starts one note earlier,
        // unless the sound is the very first note and there is nothing before it.
        std::vector<std::string> after(sound == notes.begin() ? sound : sound - 1, notes.end());
        std::erase_if(after, [first = true](const std::string& note) mutable {
            const bool drop = note == "Changed" && !first;
            first = false;
            return drop;
        });
        return after;
    }

    FakePrompt* prompt = nullptr;
    FakeView* title = nullptr;
    FakeView* eggChoice = nullptr;
    FakeView* naming = nullptr;
    FakeBedRest* bedRest = nullptr;
    FakeBody* body = nullptr;
};

TEST_F(EvolutionTest, AHatchingAsksNothingChangesTheLookAndIsHeardSpokenAndSaved) {
    CreatureState& egg = DueFrom(EvolutionStage::Egg);
    egg.incubation.warmth = 1.0f;  // brooded warm: the traits move and the summary will open
    const double start = Engine::Time::GameTime();
    app->Step(1.0 / 30.0);
    ASSERT_TRUE(evolution->IsTransforming());

    // The loop gives up after 5 s of game time, so a ceremony that stalls fails the checks below
    // instead of looping without end.
    while (controller->State()->stage == EvolutionStage::Egg && Engine::Time::GameTime() - start < 5.0) {
        app->Step(1.0 / 30.0);
    }
    // A lower bound of 0.95 s, not an exact time, since the stage can only be seen to change at
    // the end of a frame.
    EXPECT_GE(Engine::Time::GameTime() - start, 0.5 + 0.45) << "the turn and the pause come first";
    EXPECT_TRUE(evolution->IsTransforming()) << "the new look is left on screen a moment";
    StepThroughCeremony();

    EXPECT_EQ(prompt->asked, 0);
    const CreatureState& baby = *controller->State();
    EXPECT_EQ(baby.stage, EvolutionStage::Baby);
    EXPECT_EQ(baby.speciesId, "flammeche");
    EXPECT_EQ(baby.appearanceStage, EvolutionStage::Baby);
    EXPECT_TRUE(baby.brood.Moved());
    // Saved comes last: the file must already hold the new stage and the line has been spoken by
    // then.
    EXPECT_EQ(FromTheChange(),
              (std::vector<std::string>{"Changed", "Sound eggHatch", "Punch", "Spoke Coucou\u202f!", "Saved"}));
    const SaveData saved = OnDisk();
    EXPECT_EQ(saved.creature->stage, EvolutionStage::Baby);
    EXPECT_TRUE(saved.pendingHatchSummary);
}

TEST_F(EvolutionTest, DecliningTheNewLookAtAdultStillMakesAnAdultThatSaysSo) {
    CreatureState& teen = DueFrom(EvolutionStage::Teen);
    teen.nickname = "Braise";
    // Only the pause is removed; the turn keeps its real length, so the check of the angle below
    // means something.
    evolution->anticipationSeconds = 0.0f;
    // At most 60 frames, 2 s in all, well over the 0.69 s of the half-turn.
    for (int frame = 0; frame < 60 && prompt->asked == 0; ++frame) app->Step(1.0 / 30.0);
    ASSERT_EQ(prompt->asked, 1);
    EXPECT_EQ(prompt->nickname, "Braise");
    EXPECT_EQ(prompt->next, EvolutionStage::Adult);
    EXPECT_LT(Engine::Math::Angle(creatureObject->GetTransform().Rotation(), Facing()), 1e-3f);

    app->StepFor(3.0);  // the player thinks it over; the ceremony waits and starts no other
    EXPECT_EQ(prompt->asked, 1);
    EXPECT_EQ(controller->State()->stage, EvolutionStage::Teen);
    EXPECT_TRUE(evolution->IsTransforming());

    prompt->pending(false);
    // Had this yes counted, appearanceStage below would be Adult instead of Teen.
    prompt->pending(true);  // a second answer is ignored
    StepThroughCeremony();
    const CreatureState& adult = *controller->State();
    EXPECT_EQ(adult.stage, EvolutionStage::Adult);
    // A refusal keeps the look and nothing else: the stage and the species move on to Adult and
    // charbonneux, while both appearance fields stay at Teen and tison.
    EXPECT_EQ(adult.speciesId, "charbonneux");
    EXPECT_EQ(adult.appearanceStage, EvolutionStage::Teen);
    EXPECT_EQ(adult.appearanceFormId, "tison");
    EXPECT_EQ(LastLine(), "Je suis grande, maintenant\u202f!");
    EXPECT_EQ(OnDisk().creature->stage, EvolutionStage::Adult);
}

TEST_F(EvolutionTest, TheAnnouncementSaysWhatChanged) {
    struct Case {
        EvolutionStage from;
        bool changed;
        const char* line;
    };
    Instant(true);
    // The cases share one scene and run in turn; DueFrom puts the creature back to the wanted
    // stage before each. A refusal at Teen is left to the test above.
    for (const Case c :
         {Case{EvolutionStage::Baby, true, "Regarde, j’ai grandi\u202f!"},
          Case{EvolutionStage::Baby, false, "J’ai grandi\u202f!"}, Case{EvolutionStage::Child, true, "Je change..."},
          Case{EvolutionStage::Child, false, "J’ai grandi\u202f!"},
          Case{EvolutionStage::Teen, true, "Voilà ce que je suis devenue\u202f!"}}) {
        DueFrom(c.from);
        prompt->answerWith = c.changed;
        app->Step(0.1);  // also past the sound's anti-repeat guard
        // The stages follow one another in the enum, so one more is the next stage.
        EXPECT_EQ(static_cast<int>(controller->State()->stage), static_cast<int>(c.from) + 1);
        EXPECT_EQ(LastLine(), c.line) << ToString(c.from) << (c.changed ? " changed" : " kept");
    }
}

TEST_F(EvolutionTest, ADueEvolutionWaitsUntilTheCreatureCanBeSeen) {
    struct Blocker {
        const char* what;
        std::function<void(bool)> set;
    };
    // Each setter both raises its obstacle and takes it away again, so the obstacles are tried one
    // at a time on the same scene.
    const std::vector<Blocker> blockers{
        {"asleep",
         [this](bool on) {
             CreatureState& state = *controller->State();
             // Low energy and five hours left to sleep go with the flag, so the sleep outlasts the
             // second stepped below.
             state.Set(StatId::Energy, 30.0f);
             state.asleep = on;
             state.sleepHoursRemaining = on ? 5.0f : 0.0f;
             state.sleepEnergyRate = on ? 1.0f : 0.0f;
         }},
        {"critical",
         [this](bool on) {
             CreatureState& state = *controller->State();
             state.Set(StatId::Health, on ? 0.0f : 100.0f);
             state.Set(StatId::Satiety, on ? 0.0f : 100.0f);  // a need in distress keeps health at 0
             state.status = on ? LifeStatus::Critical : LifeStatus::Alive;
         }},
        {"title screen", [this](bool on) { title->open = on; }},
        {"egg choice", [this](bool on) { eggChoice->open = on; }},
        {"naming prompt", [this](bool on) { naming->open = on; }},
        {"walking to bed or back", [this](bool on) { bedRest->home = !on; }},
    };
    Instant(true);
    for (const Blocker& blocker : blockers) {
        DueFrom(EvolutionStage::Baby);
        blocker.set(true);
        // With every pause at zero an unblocked ceremony would be over in the first of these
        // frames, so a creature still at Baby after a second has really been held back.
        app->StepFor(1.0);
        EXPECT_EQ(controller->State()->stage, EvolutionStage::Baby) << blocker.what;
        EXPECT_FALSE(evolution->IsTransforming()) << blocker.what;
        blocker.set(false);
        // One frame is enough once the obstacle is gone: the evolution was put off, not lost.
        app->Step(0.1);
        EXPECT_EQ(controller->State()->stage, EvolutionStage::Child) << blocker.what;
    }
}

TEST_F(EvolutionTest, WithoutPausesAFacingCreatureGrowsInTheFrameItIsDue) {
    Instant(true);
    // Half a degree off, so the exact match checked below can only come from the snap.
    creatureObject->GetTransform().SetRotation(Engine::Math::Euler(0.0f, evolution->facingYaw - 0.5f, 0.0f));
    evolution->turnSeconds = 10.0f;  // within 1 degree: snapped, no turning frames
    DueFrom(EvolutionStage::Baby);
    app->Step(0.1);
    EXPECT_EQ(controller->State()->stage, EvolutionStage::Child);
    EXPECT_FALSE(evolution->IsTransforming()) << "falls as soon as the save is done";
    EXPECT_EQ(creatureObject->GetTransform().Rotation(), Facing());
    EXPECT_EQ(FromTheChange(), (std::vector<std::string>{"Changed", "Sound evolution", "Punch",
                                                         "Spoke Regarde, j’ai grandi\u202f!", "Saved"}));
    const auto& notes = Journal();
    // If the question were missing, the first search would return the end of the list and the
    // comparison would fail, so this checks the question's presence as well as its place.
    EXPECT_LT(std::find(notes.begin(), notes.end(), "Asked"), std::find(notes.begin(), notes.end(), "Sound evolution"));
}

TEST_F(EvolutionTest, TheTurnGoesAtItsSpeedWithoutOvershootAndTheQuestionFollowsAtOnce) {
    Instant(true);
    evolution->turnSeconds = 10.0f;
    DueFrom(EvolutionStage::Baby);
    const glm::quat facing = Facing();
    std::vector<float> angles;
    for (int frame = 0; frame < 20 && prompt->asked == 0; ++frame) {
        // Measured before each step, so the first entry is the full half-turn and the last is the
        // angle at the start of the frame that asks.
        angles.push_back(Engine::Math::Angle(creatureObject->GetTransform().Rotation(), facing));
        app->Step(0.1);
    }
    ASSERT_EQ(prompt->asked, 1);
    // 180 degrees at 260 per second in tenths of a second: 26 degrees a frame, seven frames.
    ASSERT_EQ(angles.size(), 8u);
    for (std::size_t i = 1; i < angles.size(); ++i) {
        // The angles run 180, 154, 128, 102, 76, 50, 24, 0. The seventh step has 24 degrees left
        // and turns just those, which is the min; the eighth asks the question.
        EXPECT_NEAR(angles[i - 1] - angles[i], std::min(26.0f, angles[i - 1]), 0.05f) << i;
    }
    EXPECT_EQ(creatureObject->GetTransform().Rotation(), facing);

    // A deadline shorter than the turn snaps the creature round when it passes.
    creatureObject->GetTransform().SetRotation(Away());
    evolution->turnSeconds = 0.25f;
    // Both loops watch this counter, so it has to return to zero before the second ceremony.
    prompt->asked = 0;
    app->Step(0.1);
    DueFrom(EvolutionStage::Child);
    int frames = 0;
    while (prompt->asked == 0 && frames < 20) {
        app->Step(0.1);
        ++frames;
    }
    // The limit of 0.25 s falls within the third frame of a tenth of a second, and the question
    // comes in the fourth, against the eighth for the full turn.
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(creatureObject->GetTransform().Rotation(), facing);
}

TEST_F(EvolutionTest, ACreatureReplacedDuringTheQuestionDoesNotReceiveTheEvolution) {
    DueFrom(EvolutionStage::Teen);
    evolution->turnSeconds = 0.0f;
    evolution->anticipationSeconds = 0.0f;
    app->Step(0.1);
    app->Step(0.1);
    ASSERT_EQ(prompt->asked, 1);
    bootstrap->ResetGame();  // the options panel, while the question is up
    // This yes was meant for the creature that the reset has replaced. The new egg must not grow
    // from it, and the ceremony must still end.
    prompt->pending(true);
    StepThroughCeremony();
    EXPECT_EQ(controller->State()->stage, EvolutionStage::Egg);
    EXPECT_FALSE(evolution->IsTransforming());
}

TEST_F(EvolutionTest, ACreatureThatDiesWhileTheQuestionIsOpenDoesNotGrow) {
    DueFrom(EvolutionStage::Teen);
    evolution->turnSeconds = 0.0f;
    evolution->anticipationSeconds = 0.0f;
    app->Step(0.1);
    app->Step(0.1);
    ASSERT_EQ(prompt->asked, 1);
    // Unlike a reset, this leaves the same creature in place, so recognising the creature is not
    // enough: its status has to be looked at again once the answer arrives.
    controller->State()->status = LifeStatus::Gone;  // neglected while the question waited
    prompt->pending(true);
    StepThroughCeremony();
    EXPECT_EQ(controller->State()->stage, EvolutionStage::Teen);
    EXPECT_FALSE(evolution->IsTransforming());
}

TEST_F(EvolutionTest, StoppingTheServiceMidCeremonyLetsTheCreatureWanderAgain) {
    DueFrom(EvolutionStage::Baby);
    app->Step(0.1);
    ASSERT_TRUE(evolution->IsTransforming());
    evolution->SetEnabled(false);
    // Checked with no step in between: the flag must fall as the service is disabled, not at some
    // later frame.
    EXPECT_FALSE(evolution->IsTransforming());
    // The creature is still due, so these two seconds also show that a disabled service starts no
    // new ceremony.
    app->StepFor(2.0);
    EXPECT_EQ(controller->State()->stage, EvolutionStage::Baby);
}

TEST_F(EvolutionTest, MissingPartsSkipTheirStepsAndWithoutATableNothingStarts) {
    evolution->table = nullptr;
    DueFrom(EvolutionStage::Baby);
    app->StepFor(1.0);
    EXPECT_EQ(controller->State()->stage, EvolutionStage::Baby);

    // The table comes back before the other parts are removed, so from here on a growth is
    // possible and only the optional steps are missing.
    evolution->table = content.evolutionTable;
    evolution->prompt = nullptr;
    evolution->body = nullptr;
    evolution->save = nullptr;
    evolution->lifeCycle = nullptr;
    SaveSystem().DeleteAll();  // the lineage choice's own save: only the ceremony's would show now
    evolution->turnSeconds = 0.0f;
    evolution->anticipationSeconds = 0.0f;
    evolution->settleSeconds = 0.0f;
    app->Step(0.1);
    const CreatureState& child = *controller->State();
    EXPECT_EQ(child.stage, EvolutionStage::Child);
    EXPECT_EQ(child.appearanceStage, EvolutionStage::Child) << "no prompt: the look changes unasked";
    EXPECT_EQ(LastLine(), "Regarde, j’ai grandi\u202f!");
    EXPECT_FALSE(SaveExists());
}

}  // namespace
