// The rescue: offered only to a hatched creature in distress (or just gone) with rescues left,
// granted unless the player interrupts the video, and on disk before its caller hears of it.
#include "EconomyScene.h"

#include "core/creature/LifeStatus.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Tovrelune::Gameplay;
using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::LifeStatus;
using Tovrelune::Core::Stats::StatId;

namespace {

// Drives the rescue service inside a launched game and checks the answer each request gets, the
// creature's state and the save. Request appends answers to outcomes as they arrive, so an empty
// vector means the request is still waiting, and the order shows which request was answered first.
// A test launches before it calls InDistress, because that helper edits the state of the running
// controller. With UseFakeNetwork a shown video stays open until FinishVideo; without it the
// development ad completes inside the request itself.
struct Rescue : EconomyTests::EconomyScene {
    std::vector<RescueOutcome> outcomes;

    // A hatched baby at zero health, its needs low: the state a rescue is for.
    CreatureState& InDistress(LifeStatus status = LifeStatus::Critical) {
        CreatureState& state = Hatched();
        state.status = status;
        state.Set(StatId::Health, 0.0f);
        state.hoursInCriticalState = 12.0f;
        state.Set(StatId::Satiety, 2.0f);
        // The fields above are written straight into the state, so listeners hear of the new
        // distress only through this call.
        controller->NotifyChanged();
        return state;
    }
    void Request() {
        // The answer may come inside this call or long after it, once the video ends, so the
        // callback captures the fixture and no local variable.
        rescue->RequestRescue([this](RescueOutcome outcome) { outcomes.push_back(outcome); });
    }
};

}  // namespace

// Every case starts from a creature that could be rescued and changes only what should rule it
// out, so a refusal points at that one condition.
TEST_F(Rescue, NoRescueIsOfferedToAHealthyCreatureAnEggOrOneWithoutRescuesLeft) {
    LaunchAndWait();
    UseFakeNetwork();
    struct Case {
        const char* what;
        // The lambdas below capture nothing, which lets them convert to this plain function
        // pointer.
        void (*shape)(CreatureState&);
    };
    // Two rescues used is the whole allowance: the next test reads 2 remaining before its first
    // rescue and 1 after it.
    const Case cases[] = {
        {"healthy",
         [](CreatureState& s) {
             s.status = LifeStatus::Alive;
             s.Set(StatId::Health, 100.0f);
         }},
        {"egg", [](CreatureState& s) { s.stage = EvolutionStage::Egg; }},
        {"no rescues left", [](CreatureState& s) { s.rescuesUsed = 2; }},
        {"gone of old age",
         [](CreatureState& s) {
             s.stage = EvolutionStage::Elder;
             s.status = LifeStatus::Gone;
             s.diedOfOldAge = true;
             // InDistress never writes rescuesUsed, so the 2 of the case before could carry over.
             // At 0 the allowance is full and the refusal can only come from old age, since a
             // creature that is merely Gone is rescued in a later test.
             s.rescuesUsed = 0;
         }},
    };
    for (const Case& c : cases) {
        // Distress is set up again for each case, then spoiled by that case's own change.
        c.shape(InDistress());
        outcomes.clear();
        EXPECT_FALSE(rescue->IsAvailable()) << c.what;
        Request();
        // A refusal is answered at once, inside the request, with exactly one outcome.
        EXPECT_EQ(outcomes, std::vector{RescueOutcome::NotAvailable}) << c.what;
    }
    EXPECT_EQ(network->rewardedShown, 0) << "no video was asked for";
}

// The development ad completes at once, so the callback has already run when RequestRescue returns
// and the outcome can be checked on the next line.
TEST_F(Rescue, AWatchedVideoRescuesTheCreatureAndTheSaveIsAskedBeforeTheAnswer) {
    LaunchAndWait();
    InDistress();
    ASSERT_TRUE(rescue->IsAvailable());
    EXPECT_EQ(rescue->RemainingRescues(), 2);
    // Starts false, so the check below also fails if the callback never runs.
    bool askedAtAnswer = false;
    rescue->RequestRescue([&](RescueOutcome outcome) {
        outcomes.push_back(outcome);
        // Sampled inside the callback: reading it after the call could not tell a save asked
        // before the answer from one asked just after it.
        askedAtAnswer = gameSave->Requested();
    });

    EXPECT_EQ(outcomes, std::vector{RescueOutcome::Granted});
    EXPECT_TRUE(askedAtAnswer);
    app->Step(1.0 / 60.0);  // written at the end of the frame
    const std::optional<SaveData> diskAtAnswer = OnDisk();
    // Both levels are checked first, because the lines below dereference the save and then its
    // creature.
    ASSERT_TRUE(diskAtAnswer && diskAtAnswer->creature);
    EXPECT_EQ(diskAtAnswer->creature->status, LifeStatus::Alive);
    EXPECT_EQ(diskAtAnswer->creature->rescuesUsed, 1);
    // Health was 0 before the rescue, so this value can only come from the configured amount.
    EXPECT_FLOAT_EQ(diskAtAnswer->creature->Get(StatId::Health), content.config->rescueHealthRestored);
    EXPECT_EQ(rescue->RemainingRescues(), 1);
    EXPECT_FALSE(rescue->IsAvailable()) << "a rescued creature needs no rescue";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Rescue] Creature sauvee. Sauvetages restants : 1"))
        << log.Dump();
    EXPECT_TRUE(log.Contains("[Ads] (dev) rewarded -> Completed"));
}

// Gone does not end the offer by itself; only a death of old age does, as the first test shows.
TEST_F(Rescue, ACreatureAlreadyGoneComesBackToLife) {
    LaunchAndWait();
    InDistress(LifeStatus::Gone);
    Request();
    EXPECT_EQ(outcomes, std::vector{RescueOutcome::Granted});
    EXPECT_EQ(controller->State()->status, LifeStatus::Alive);
}

TEST_F(Rescue, WhileTheVideoPlaysTheOfferIsWithdrawnAndASecondRequestIsRefused) {
    LaunchAndWait();
    UseFakeNetwork();
    InDistress();
    std::vector<bool> availableAtChange;
    // Records what a listener would read at the moment of each change, not the state after the
    // whole call. The subscription is kept in a variable so that it lasts for the test.
    auto watching = rescue->Changed.Subscribe([&] { availableAtChange.push_back(rescue->IsAvailable()); });

    Request();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(rescue->IsPending());
    // The start of the video raises one change, and the offer is already withdrawn when it is
    // raised.
    EXPECT_EQ(availableAtChange, std::vector{false});
    Request();
    // The second request is answered first, while the one that owns the video still waits.
    EXPECT_EQ(outcomes, std::vector{RescueOutcome::NotAvailable});
    EXPECT_EQ(network->rewardedShown, 1);

    network->FinishVideo(RewardedOutcome::Completed);
    EXPECT_EQ(outcomes, (std::vector{RescueOutcome::NotAvailable, RescueOutcome::Granted}));
    EXPECT_FALSE(rescue->IsPending());
    EXPECT_EQ(controller->State()->status, LifeStatus::Alive);
    // The controller's own change is relayed, then the request's end.
    EXPECT_EQ(availableAtChange, (std::vector{false, false, false}));
}

TEST_F(Rescue, AnInterruptedVideoChangesNothingAndALaterRequestMayTryAgain) {
    LaunchAndWait();
    UseFakeNetwork();
    // A copy, not a reference, so it keeps the values from before the request while the live state
    // may move on.
    const CreatureState before = InDistress();
    Request();
    network->FinishVideo(RewardedOutcome::Skipped);
    EXPECT_EQ(outcomes, std::vector{RescueOutcome::Declined});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Rescue] Video interrompue, sauvetage non accorde."));
    EXPECT_EQ(controller->State()->status, LifeStatus::Critical);
    EXPECT_EQ(controller->State()->rescuesUsed, before.rescuesUsed);
    EXPECT_FLOAT_EQ(controller->State()->Get(StatId::Health), 0.0f);
    EXPECT_FALSE(SaveExists());

    // The interrupted video must also have cleared the pending request, or the offer would stay
    // withdrawn.
    ASSERT_TRUE(rescue->IsAvailable());
    Request();
    network->FinishVideo(RewardedOutcome::Completed);
    EXPECT_EQ(outcomes.back(), RescueOutcome::Granted);
}

// A video that cannot be shown counts in the player's favour, while one the player interrupts does
// not.
TEST_F(Rescue, WhenNoVideoIsReadyTheRescueIsGrantedAnyway) {
    LaunchAndWait();
    network->rewardedReady = false;
    UseFakeNetwork();
    InDistress();
    Request();
    EXPECT_EQ(outcomes, std::vector{RescueOutcome::Granted});
    // Proves that the grant did not come from a video that was shown after all.
    EXPECT_EQ(network->rewardedShown, 0);
    app->Step(1.0 / 60.0);
    // The free grant still uses up one rescue, just as a watched video does.
    EXPECT_EQ(OnDisk().creature->rescuesUsed, 1);
}

TEST_F(Rescue, WithoutAnAdManagerTheRescueIsGrantedWithoutVideoAndWarned) {
    // The argument false launches the game without an ad manager.
    LaunchAndWait(false);
    InDistress();
    Request();
    EXPECT_EQ(outcomes, std::vector{RescueOutcome::Granted});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[Rescue] Aucun AdManager, sauvetage accorde sans video."));
    app->Step(1.0 / 60.0);
    EXPECT_EQ(OnDisk().creature->status, LifeStatus::Alive);
}

// The need for a rescue is checked again when the video ends, not only when it is asked for. A
// completed video therefore answers NotAvailable if the creature has changed in between.
TEST_F(Rescue, ACreatureThatStoppedNeedingRescueDuringTheVideoIsNotRescued) {
    LaunchAndWait();
    UseFakeNetwork();
    InDistress();
    Request();
    // The creature was replaced meanwhile (a new game, for instance).
    controller->Initialize(std::nullopt);
    network->FinishVideo(RewardedOutcome::Completed);
    EXPECT_EQ(outcomes, std::vector{RescueOutcome::NotAvailable});
    // The new creature must not be charged for a rescue that was asked for the old one.
    EXPECT_EQ(controller->State()->rescuesUsed, 0);
}

TEST_F(Rescue, WithoutAControllerNothingIsOffered) {
    LaunchAndWait();
    // Only the service's own pointer is cleared; the controller stays in the scene.
    rescue->creature = nullptr;
    EXPECT_FALSE(rescue->IsAvailable());
    // Without a creature to read, the count falls back to 0 and not to the full allowance.
    EXPECT_EQ(rescue->RemainingRescues(), 0);
    Request();
    EXPECT_EQ(outcomes, std::vector{RescueOutcome::NotAvailable});
}
