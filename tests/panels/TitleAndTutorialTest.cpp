// The title veil and the start-up order behind it; the tutorial deck and its persisted flag.
#include "PanelScene.h"

#include "ui/OptionsPanelView.h"

#include <regex>
#include <vector>

namespace PanelTests {
namespace {

// Follows a start of the game from the title veil to the tutorial deck: what the Play button waits
// for, which prompt comes next on a new or a saved game, and what survives a restart. Taps go
// through the interface probe, so a button must be reachable as well as wired. Some tests quit and
// launch again on the same data folder, which brings back the tutorial flag and a creature still
// unnamed. The last tests check the cards' wording without a scene.
class TitleScreen : public PanelScene {
protected:
    // The title's clock starts again, as when its object is enabled.
    void ShowTitleAgain() {
        views.title->SetEnabled(false);
        views.title->SetEnabled(true);
    }
};

TEST_F(TitleScreen, PlayWaitsForItsMinimumTime) {
    LaunchAndWait();
    // The launch has already run frames on the title's clock; restarting it makes the 0.3 s below
    // count from zero.
    ShowTitleAgain();
    Frames(0.3);
    // The probe reports that the button took the tap, yet the title turns it down, so IsOpen has
    // to be checked as well.
    EXPECT_EQ(InterfaceProbe::Tap(Scene(), "TitleScreenView/Veil/Play"), TapResult::Tapped);
    EXPECT_TRUE(views.title->IsOpen());

    // 0.3 and 0.32 s make 0.62 s, so the minimum time has to lie between 0.3 and 0.62 s.
    Frames(0.32);
    EXPECT_EQ(InterfaceProbe::Tap(Scene(), "TitleScreenView/Veil/Play"), TapResult::Tapped);
    EXPECT_FALSE(views.title->IsOpen());
    EXPECT_TRUE(views.title->IsDismissed());
}

TEST_F(TitleScreen, PlayWaitsForTheUpdateCheckWhileItsLabelSaysSo) {
    bool checking = true;
    // The hook has to be set before the panels are built, hence the configure step. It reads the
    // variable by reference, so changing it later ends the check.
    LaunchAndWait([&] { references.updateChecking = [&checking] { return checking; }; });
    Frames(1.0);
    EXPECT_TRUE(Shows("Recherche d’une mise à jour…"));
    EXPECT_EQ(InterfaceProbe::Tap(Scene(), "TitleScreenView/Veil/Play"), TapResult::Tapped);
    EXPECT_TRUE(views.title->IsOpen());

    checking = false;
    Frame();
    EXPECT_FALSE(Shows("Recherche d’une mise à jour…"));
    EXPECT_EQ(InterfaceProbe::Tap(Scene(), "TitleScreenView/Veil/Play"), TapResult::Tapped);
    EXPECT_FALSE(views.title->IsOpen());
}

TEST_F(TitleScreen, WithoutAnUpdateCheckTheLabelNeverShows) {
    LaunchAndWait();
    Frames(0.7);
    EXPECT_FALSE(IsActive("TitleScreenView/Veil/Checking"));
    PassTitle();
    EXPECT_FALSE(views.title->IsOpen());
}

TEST_F(TitleScreen, NewGameAsksForTheEggBeforeAnythingElse) {
    LaunchAndWait();
    EXPECT_TRUE(bootstrap->IsNewGame());
    Frames(0.7);
    EXPECT_FALSE(views.eggChoice->IsOpen()) << "the choice waits behind the title";

    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "TitleScreenView/Veil/Play"), TapResult::Tapped);
    EXPECT_TRUE(views.eggChoice->IsOpen());
    EXPECT_FALSE(views.tutorial->IsPending()) << "the tutorial waits for the choice";
    Frame();
    EXPECT_FALSE(views.tutorial->IsOpen());

    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggChoiceView/Panel/Card/Ice"), TapResult::Tapped);
    EXPECT_FALSE(views.eggChoice->IsOpen());
    EXPECT_FALSE(views.naming->IsOpen()) << "an egg has no name to give yet";
    Frame();
    EXPECT_TRUE(views.tutorial->IsOpen());
    EXPECT_EQ(TextOf("TutorialView/Panel/Card/Progress"), "1 / 4");
    EXPECT_EQ(TextOf("TutorialView/Panel/Card/Title"), "Ton œuf");
}

TEST_F(TitleScreen, SavedGameGoesStraightToTheNameThenTheTutorial) {
    StartHatched();
    views.tutorial->Finish();  // the tutorial of the first start is not the question here
    OnDisk();
    app->Quit();
    {
        // A later start of the same game, its tutorial not done yet.
        SaveData data = OnDisk();
        // Finishing the deck above marked it as done. The flag is cleared on disk after Quit, so
        // the closing game cannot write over it.
        data.tutorialDone = false;
        SaveSystem().Save(data);
    }
    LaunchAndWait();
    EXPECT_FALSE(bootstrap->IsNewGame());
    EXPECT_FALSE(views.naming->IsOpen()) << "the name is never asked behind the title";

    PassTitle();
    EXPECT_FALSE(views.eggChoice->IsOpen());
    EXPECT_TRUE(views.naming->IsOpen());
    // Gives a waiting tutorial half a second in which to open; the naming prompt must hold it back
    // all that time.
    Frames(0.5);
    EXPECT_FALSE(views.tutorial->IsOpen()) << "two stacked panels cannot be read";

    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "NamingPrompt/Panel/Card/Confirm"), TapResult::Tapped);
    EXPECT_FALSE(views.tutorial->IsOpen());
    Frame();
    EXPECT_TRUE(views.tutorial->IsOpen());
    EXPECT_EQ(TextOf("TutorialView/Panel/Card/Progress"), "1 / 4");
}

TEST_F(TitleScreen, OptionsButtonOpensTheOptionsEvenBeforePlay) {
    StandInView* options = nullptr;
    LaunchAndWait([&] {
        options = &StandIn("Options");
        references.options = *options;
    });
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "TitleScreenView/Veil/Options"), TapResult::Tapped);
    EXPECT_EQ(options->opened, 1);
    EXPECT_TRUE(views.title->IsOpen());
}

TEST_F(TitleScreen, WithoutAStandInTheOptionsButtonOpensTheGamesOwnOptionsOverTheTitle) {
    LaunchAndWait();
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "TitleScreenView/Veil/Options"), TapResult::Tapped);
    EXPECT_TRUE(views.options->IsOpen());
    EXPECT_TRUE(views.title->IsOpen());
    // This tap also shows that the options lie above the title, since a covered button would not
    // answer Tapped.
    EXPECT_EQ(InterfaceProbe::Tap(Scene(), "OptionsPanelView/Panel/Card/Close"), TapResult::Tapped);
    EXPECT_FALSE(views.options->IsOpen());
}

TEST_F(TitleScreen, IsDismissedForGood) {
    LaunchAndWait();
    PassTitle();
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggChoiceView/Panel/Card/Fire"), TapResult::Tapped);
    // Before Play, enabling the title again restarts its clock, as ShowTitleAgain relies on. Once
    // dismissed it must stay gone, even when its object is switched off and on.
    views.title->GetGameObject().SetActive(false);
    views.title->GetGameObject().SetActive(true);
    Frames(1.0);
    EXPECT_FALSE(views.title->IsOpen()) << "a veil that can no longer be dismissed would lock the game";
}

class Tutorial : public PanelScene {
protected:
    // Leaves the first card open on a new game. The frame after the choice is what lets the deck
    // appear.
    void ToTheTutorial() {
        LaunchAndWait();
        PassTitle();
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggChoiceView/Panel/Card/Fire"), TapResult::Tapped);
        Frame();
        ASSERT_TRUE(views.tutorial->IsOpen());
    }
};

TEST_F(Tutorial, LastCardHasNoSkipAndItsButtonFinishesForGood) {
    ToTheTutorial();
    EXPECT_EQ(TextOf("TutorialView/Panel/Card/Next/Label"), "Suivant");
    EXPECT_TRUE(IsActive("TutorialView/Panel/Card/Skip"));
    // Three taps: the first leads to "2 / 4" and the third to "4 / 4", the last card.
    for (int card = 2; card <= 4; ++card) {
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), "TutorialView/Panel/Card/Next"), TapResult::Tapped);
        EXPECT_EQ(TextOf("TutorialView/Panel/Card/Progress"), std::to_string(card) + " / 4");
    }
    EXPECT_EQ(TextOf("TutorialView/Panel/Card/Title"), "Les pièces");
    EXPECT_EQ(TextOf("TutorialView/Panel/Card/Next/Label"), "C’est parti\u202f!");
    EXPECT_EQ(InterfaceProbe::Tap(Scene(), "TutorialView/Panel/Card/Skip"), TapResult::Hidden);

    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "TutorialView/Panel/Card/Next"), TapResult::Tapped);
    EXPECT_FALSE(views.tutorial->IsOpen());
    // The end of the frame comes before the read, so that the flag has reached the disk.
    EndFrame();
    EXPECT_TRUE(OnDisk().tutorialDone);

    app->Quit();
    LaunchAndWait();
    PassTitle();
    Frames(0.5);
    EXPECT_FALSE(views.tutorial->IsOpen()) << "a finished tutorial does not come back by itself";

    // A replay goes ahead despite the saved flag and starts from the first card; with the screen
    // free it opens within the call.
    views.tutorial->Replay();
    EXPECT_TRUE(views.tutorial->IsOpen());
    EXPECT_EQ(TextOf("TutorialView/Panel/Card/Progress"), "1 / 4");
}

TEST_F(Tutorial, ReplayedFromTheTitleItWaitsItsTurnBehindTheTitleAndTheName) {
    StartHatched();
    views.tutorial->Finish();
    app->Quit();
    LaunchAndWait();  // the same game, its tutorial done, its creature still unnamed
    Frames(0.7);
    // The replay is asked for while the title is up. The options close at once, but the request
    // stays queued: first behind the title, then behind the name this baby still needs.
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "TitleScreenView/Veil/Options"), TapResult::Tapped);
    ASSERT_TRUE(views.options->IsOpen());
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "OptionsPanelView/Panel/Card/Others/Tutorial"), TapResult::Tapped);
    EXPECT_FALSE(views.options->IsOpen());
    Frames(0.5);
    EXPECT_TRUE(views.title->IsOpen());
    EXPECT_FALSE(views.tutorial->IsOpen()) << "never under the title veil";

    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "TitleScreenView/Veil/Play"), TapResult::Tapped);
    Frames(0.5);
    EXPECT_TRUE(views.naming->IsOpen());
    EXPECT_FALSE(views.tutorial->IsOpen()) << "nor under the naming prompt";

    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "NamingPrompt/Panel/Card/Confirm"), TapResult::Tapped);
    Frame();
    EXPECT_TRUE(views.tutorial->IsOpen()) << "its turn has come";
    EXPECT_EQ(TextOf("TutorialView/Panel/Card/Progress"), "1 / 4");
    EXPECT_EQ(InterfaceProbe::Tap(Scene(), "TutorialView/Panel/Card/Next"), TapResult::Tapped)
        << "and it can be tapped";
}

TEST_F(Tutorial, SkipFinishesAtOnceAndIsRemembered) {
    ToTheTutorial();
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "TutorialView/Panel/Card/Skip"), TapResult::Tapped);
    EXPECT_FALSE(views.tutorial->IsOpen());
    EXPECT_TRUE(bootstrap->TutorialDone());
    EndFrame();
    EXPECT_TRUE(OnDisk().tutorialDone);
}

TEST_F(Tutorial, LetsADiscoveryCardAlreadyOnScreenGoFirst) {
    StandInView* discovery = nullptr;
    LaunchAndWait([&] {
        discovery = &StandIn("Discovery");
        discovery->open = true;
        references.discovery = *discovery;
    });
    PassTitle();
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggChoiceView/Panel/Card/Fire"), TapResult::Tapped);
    Frames(0.5);
    EXPECT_TRUE(views.tutorial->IsPending());
    EXPECT_FALSE(views.tutorial->IsOpen());

    discovery->open = false;
    Frame();
    EXPECT_TRUE(views.tutorial->IsOpen());
}

TEST_F(Tutorial, AnEmptyDeckNeverShows) {
    LaunchAndWait([&] {});
    // Both ways in are tried with no cards, the automatic start and the replay. Neither may leave
    // a request waiting.
    views.tutorial->cards.clear();
    views.tutorial->BeginIfNeeded();
    views.tutorial->Replay();
    Frame();
    EXPECT_FALSE(views.tutorial->IsPending());
    EXPECT_FALSE(views.tutorial->IsOpen());
}

}  // namespace
}  // namespace PanelTests

TEST(TutorialCards, TheButtonsCardCountsAndNamesTheButtonsGiven) {
    using Tovrelune::UI::TutorialView;
    // Eight names give "huit" in the title. The body groups Laver, Jouer, Dormir and Ranger in one
    // sentence and gives the other four wording of their own.
    const TutorialView::Card all = TutorialView::ButtonsCard(
        {"Nourrir", "Laver", "Jouer", "Dormir", "Apprendre", "Ranger", "Gronder", "Boutique"});
    EXPECT_EQ(all.title, "Les huit boutons");
    EXPECT_EQ(all.body,
              "Nourrir ouvre ton sac. Laver, Jouer, Dormir et Ranger vont de soi. Apprendre rend ta créature plus "
              "sage, Gronder "
              "ne sert qu’après une bêtise. La Boutique vend de quoi manger.");
    // A name the card has no sentence for still counts: "Ailleurs" makes the title say three, yet
    // the body leaves it out. With Laver alone the grouped sentence turns singular.
    const TutorialView::Card few = TutorialView::ButtonsCard({"Laver", "Gronder", "Ailleurs"});
    EXPECT_EQ(few.title, "Les trois boutons");
    EXPECT_EQ(few.body, "Laver va de soi. Gronder ne sert qu’après une bêtise.");
}

namespace {

// The deck is read before the creature has a name: it never calls it "elle" (nor "la").
TEST(TutorialCards, NeverCallTheCreatureElleBeforeItHasAName) {
    std::vector<Tovrelune::UI::TutorialView::Card> deck = Tovrelune::UI::TutorialView::DefaultCards();
    deck.push_back(Tovrelune::UI::TutorialView::HatchedFirstCard());
    deck.push_back(Tovrelune::UI::TutorialView::ButtonsCard({"Nourrir", "Apprendre", "Gronder"}));
    // The groups on both sides ask for a non-letter or the edge of the text, so "elle" inside
    // "belle" does not count, while "Elle" opening a body does. "la" is caught only before "rend",
    // since as an article it is allowed.
    const std::regex pronoun(R"((^|[^A-Za-zÀ-ÿ])([Ee]lle|la rend|l’a|d’elle)([^A-Za-zÀ-ÿ]|$))");
    for (const auto& card : deck)
        EXPECT_FALSE(std::regex_search(card.body, pronoun)) << card.title << ": " << card.body;
}

}  // namespace
