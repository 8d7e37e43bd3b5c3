// The form discovery card and its queue, the album of forms, and the options panel.
#include "PanelScene.h"

#include "ui/CollectionPanelView.h"
#include "ui/EggBlasonView.h"
#include "ui/EggCollectionView.h"
#include "ui/EggGlowOutline.h"
#include "ui/EggStoredView.h"
#include "ui/FeedPanelView.h"
#include "ui/FormDiscoveryView.h"
#include "ui/GameMenuView.h"
#include "ui/HatchSummaryView.h"
#include "ui/LabelFit.h"
#include "ui/OptionsPanelView.h"
#include "ui/RenaissanceView.h"

#include "ui/InterfaceTextScale.h"
#include "ui/PanelSprites.h"

#include "engine/ui/FadeGroup.h"
#include "engine/ui/Slider.h"
#include "support/EventTestSeam.h"

namespace PanelTests {
namespace {

using Tovrelune::UI::FormDiscoveryView;
using Tovrelune::UI::InterfaceTextScale;
using Tovrelune::UI::OptionsPanelView;

// ---- Form discovery -----------------------------------------------------------------------------

TEST(DiscoveryEase, OvershootsBeforeTheEndOfThePopIn) {
    // Both ends are exact, so the card starts from nothing and lands on its true size. In between
    // the curve passes 1 and comes back, which is why a scale above 1 during the pop-in is
    // expected.
    EXPECT_FLOAT_EQ(FormDiscoveryView::EaseOutBack(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(FormDiscoveryView::EaseOutBack(1.0f), 1.0f);
    EXPECT_GT(FormDiscoveryView::EaseOutBack(0.6f), 1.0f) << "the card is at full size from there on";
}

// Drives the discovery card from outside: Discover plays the part of the collection finding a
// form, and the two readers give the scale and tint that the reveal animates.
class Discovery : public PanelScene {
protected:
    // The first adult form of each lineage, by its rule.
    void Discover(const std::string& formId) {
        // The form is added to the saved list before the event is raised by hand, so whoever hears
        // the event already finds it in the collection. With the order reversed, the progress line
        // could count one form too few.
        std::vector<std::string> forms = collection->Save();
        forms.push_back(formId);
        collection->Load(forms);
        Engine::EventTestSeam::Raise(collection->Discovered, formId);
    }
    float CardScale() { return views.discovery->card->localScale.x; }
    glm::vec4 PortraitColour() { return views.discovery->portrait->Color(); }
};

TEST_F(Discovery, WaitsBehindTheTitleTheNameAndTheTutorial) {
    LaunchAndWait();
    Discover("phenix");
    // Half a second of frames gives the waiting card ample time to open too early.
    Frames(0.5);
    EXPECT_FALSE(views.discovery->IsOpen()) << "behind the title";
    PassTitle();
    // Choosing the egg is what brings up the tutorial on the next frame, so the card goes from one
    // obstacle straight to another.
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggChoiceView/Panel/Card/Fire"), TapResult::Tapped);
    Frame();
    ASSERT_TRUE(views.tutorial->IsOpen());
    Frames(0.5);
    EXPECT_FALSE(views.discovery->IsOpen()) << "behind the tutorial";
    // The event is not raised again: the form found behind the title has been kept, and one frame
    // with nothing in the way is enough to show it.
    views.tutorial->Finish();
    Frame();
    EXPECT_TRUE(views.discovery->IsOpen());
    EXPECT_TRUE(Shows("Nouvelle forme\u202f!"));
    EXPECT_TRUE(Shows("Phénix"));
    EXPECT_EQ(TextOf("FormDiscoveryView/Panel/Card/Progress"), "1 / 10");
}

TEST_F(Discovery, WaitsWhileTheNameIsAsked) {
    StartHatched();
    // The name is asked for only after the tutorial is over, so it has to be finished first for
    // the naming panel to be the one thing in the way.
    views.tutorial->Finish();
    Frame();
    ASSERT_TRUE(views.naming->IsOpen());
    Discover("glacon");
    Frames(0.5);
    EXPECT_FALSE(views.discovery->IsOpen());
    views.naming->Confirm();
    Frame();
    EXPECT_TRUE(views.discovery->IsOpen());
}

TEST_F(Discovery, TwoAtOnceShowOneAfterTheOtherAndATapFinishesThenCloses) {
    // Named leaves nothing covering the game, so the first card can open on the very next frame.
    Named();
    Discover("phenix");
    Discover("aurore");
    Frame();
    ASSERT_TRUE(views.discovery->IsOpen());
    EXPECT_EQ(TextOf("FormDiscoveryView/Panel/Card/Name"), "Phénix");
    EXPECT_LT(CardScale(), 1.0f) << "it pops in";
    EXPECT_LT(PortraitColour().r, 0.5f) << "a dark silhouette first";
    // The handover falls between 0.7 and 1.0 seconds after the first card opened: long enough to
    // see the first form, with no tap needed to reach the second.
    Frames(0.7);
    EXPECT_EQ(TextOf("FormDiscoveryView/Panel/Card/Name"), "Phénix") << "the second waits for the first's reveal";
    Frames(0.3);
    EXPECT_EQ(TextOf("FormDiscoveryView/Panel/Card/Name"), "Aurore") << "then takes the card over";
    EXPECT_EQ(TextOf("FormDiscoveryView/Panel/Card/Progress"), "2 / 10");

    // 0.1 s into a pop-in, a tap on the veil shows the finished card; the next one closes it.
    Discover("glacon");
    // Aurore took the card less than 0.3 seconds ago. This second lets its reveal run out and
    // Glaçon's begin, but not end, which the IsAnimating check below confirms.
    Frames(1.0);
    ASSERT_EQ(TextOf("FormDiscoveryView/Panel/Card/Name"), "Glaçon");
    ASSERT_TRUE(views.discovery->IsAnimating());
    views.discovery->scrimButton->Click();
    EXPECT_FALSE(views.discovery->IsAnimating());
    // No frame runs between the click and these checks, so the click itself has to write the final
    // scale, tint and opacity.
    EXPECT_FLOAT_EQ(CardScale(), 1.0f);
    EXPECT_EQ(PortraitColour(), glm::vec4(1.0f));
    EXPECT_FLOAT_EQ(views.discovery->group->alpha, 1.0f);
    EXPECT_TRUE(views.discovery->IsOpen());
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "FormDiscoveryView/Panel/Card/Dismiss"), TapResult::Tapped);
    EXPECT_FALSE(views.discovery->IsOpen());
}

TEST_F(Discovery, TheHaloBreathesOnlyWhileTheCardIsUp) {
    Named();
    Discover("phenix");
    // The pop-in must be over first, so that only the breathing is measured.
    Frames(1.5);
    // Both start outside the range the halo can reach, so the first frame replaces them.
    float low = 2.0f;
    float high = 0.0f;
    // The 90 frames have to cover both extremes of a breath, or the limits 0.95 and 1.05 would not
    // both be met.
    for (int frame = 0; frame < 90; ++frame) {
        Frame();
        low = std::min(low, views.discovery->halo->Rect().localScale.x);
        high = std::max(high, views.discovery->halo->Rect().localScale.x);
    }
    EXPECT_NEAR(low, 0.95f, 0.01f);
    EXPECT_NEAR(high, 1.05f, 0.01f);
    views.discovery->Dismiss();
    // The halo is not put back to a set size on closing; it only has to stay where the dismissal
    // left it.
    const float closed = views.discovery->halo->Rect().localScale.x;
    Frames(0.4);
    EXPECT_FLOAT_EQ(views.discovery->halo->Rect().localScale.x, closed);
}

// ---- Album --------------------------------------------------------------------------------------

class Album : public PanelScene {
protected:
    // Slots are counted from 0: index 1 with "Name" reads the text at Slot1/Name under the
    // scrolled content.
    std::string SlotText(int index, const char* part) {
        return TextOf("CollectionPanelView/Panel/Card/Slots/Viewport/Content/Slot" + std::to_string(index) + "/" +
                      part);
    }
};

TEST_F(Album, ShowsFoundFormsByNameAndTheOthersAsSilhouettesWithAHint) {
    // One portrait, which every adult form without its own falls back to.
    auto visuals = std::make_shared<Tovrelune::Gameplay::CreatureVisualTable>();
    Tovrelune::Gameplay::CreatureVisualEntry charbonneux;
    charbonneux.stage = EvolutionStage::Adult;
    charbonneux.formId = "charbonneux";
    charbonneux.previewIcon = Tovrelune::UI::PanelSprites::Disc();
    visuals->entries.push_back(charbonneux);
    LaunchAndWait([&] { references.visuals = visuals; });
    // Only the form of slot 1 is found, which leaves slot 0 as the locked one to compare with it.
    collection->Load({"salamandre"});
    PassTitle();
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggChoiceView/Panel/Card/Fire"), TapResult::Tapped);
    views.tutorial->Finish();
    Frame();  // the menu's button comes back once nothing covers it
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "GameMenuView/Open"), TapResult::Tapped);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "GameMenuView/Menu/Panel/Card/Album"), TapResult::Tapped);
    ASSERT_TRUE(views.album->IsOpen());
    EXPECT_FALSE(views.menu->IsOpen());

    EXPECT_EQ(TextOf("CollectionPanelView/Panel/Card/Headline/Progress"), "1 / 10");
    EXPECT_EQ(SlotText(0, "Name"), "?\u202f?\u202f?");
    EXPECT_EQ(SlotText(0, "Hint"), "Elle deviendra adulte quoi qu’il arrive… mais sans éclat.");
    // This reference is used again after the discovery below, so it relies on the album repainting
    // its slots in place rather than rebuilding them.
    auto& first = *views.album->slots[0];
    // A locked form keeps its portrait enabled; the tint alone turns it into a silhouette.
    EXPECT_TRUE(first.portrait->Enabled());
    EXPECT_EQ(first.portrait->Color(), first.silhouetteTint);
    EXPECT_EQ(first.background->Color(), first.lockedBackground);
    EXPECT_EQ(SlotText(1, "Name"), "Salamandre");
    EXPECT_FALSE(IsActive("CollectionPanelView/Panel/Card/Slots/Viewport/Content/Slot1/Hint"));
    EXPECT_EQ(views.album->slots[1]->portrait->Color(), views.album->slots[1]->foundTint);
    EXPECT_EQ(views.album->slots[1]->background->Color(), views.album->slots[1]->foundBackground);

    // A discovery while the album is open shows in it at once.
    collection->Load({"salamandre", "charbonneux"});
    // The checks follow without a frame, so the open album has to repaint while the event is being
    // raised.
    Engine::EventTestSeam::Raise(collection->Discovered, "charbonneux");
    EXPECT_EQ(SlotText(0, "Name"), "Charbonneux");
    EXPECT_EQ(first.portrait->Color(), first.foundTint);
    EXPECT_EQ(TextOf("CollectionPanelView/Panel/Card/Headline/Progress"), "2 / 10");
}

TEST_F(Album, TheMenuButtonHidesWhileTheTitleOrACardIsUp) {
    LaunchAndWait([] {});
    EXPECT_NE(InterfaceProbe::Tap(Scene(), "GameMenuView/Open"), TapResult::Tapped);  // the title is up
    PassTitle();
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggChoiceView/Panel/Card/Fire"), TapResult::Tapped);
    views.tutorial->Finish();
    Frame();
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "GameMenuView/Open"), TapResult::Tapped);  // nothing is up
    views.menu->Close();
    views.bag->Open();
    ASSERT_TRUE(views.bag->IsOpen());
    // The button follows what is on screen from one frame to the next, so a frame has to pass
    // after the bag opens before the tap is tried.
    Frame();
    EXPECT_NE(InterfaceProbe::Tap(Scene(), "GameMenuView/Open"), TapResult::Tapped);
    EXPECT_FALSE(views.menu->IsOpen());
}

// ---- Options ------------------------------------------------------------------------------------

class Options : public PanelScene {
protected:
    // From the HUD's menu once the title is gone.
    void OpenOptions() {
        // A failed ASSERT leaves only this helper, not the test that called it, and it compiles
        // only while the helper returns void.
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), "GameMenuView/Open"), TapResult::Tapped);
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), "GameMenuView/Menu/Panel/Card/Options"), TapResult::Tapped);
        ASSERT_TRUE(views.options->IsOpen());
        EXPECT_FALSE(views.menu->IsOpen());
    }
    std::string ResetCaption() { return TextOf("OptionsPanelView/Panel/Card/Reset/Label"); }
    glm::vec4 WakeBackground(int index) { return views.options->wakeBackgrounds[index]->Color(); }
};

TEST_F(Options, ResetNeedsASecondPressWithoutClosingInBetween) {
    Named();
    // Read before the purse is set to 500, so that the reset can be told from a game that merely
    // kept its coins.
    const int starting = wallet->Coins();
    wallet->Load(500, false);
    OpenOptions();
    EXPECT_EQ(ResetCaption(), "Recommencer une partie");
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "OptionsPanelView/Panel/Card/Reset"), TapResult::Tapped);
    EXPECT_EQ(ResetCaption(), "Confirmer\u202f? Tout sera perdu");
    // Closing has to forget the armed state; otherwise a press made long after reopening would
    // wipe the game without a warning.
    views.options->Close();
    OpenOptions();
    EXPECT_EQ(ResetCaption(), "Recommencer une partie") << "closing disarms";
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "OptionsPanelView/Panel/Card/Reset"), TapResult::Tapped);
    EXPECT_TRUE(views.options->IsOpen()) << "one press after reopening only arms again";
    EXPECT_EQ(controller->State()->nickname, "Plume");

    // The press above armed the button again. The confirming one counts only after
    // ConfirmDelaySeconds, and the extra 0.1 keeps the test clear of the exact limit.
    Frames(OptionsPanelView::ConfirmDelaySeconds + 0.1);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "OptionsPanelView/Panel/Card/Reset"), TapResult::Tapped);
    EXPECT_FALSE(views.options->IsOpen());
    EXPECT_TRUE(bootstrap->IsNewGame());
    EXPECT_EQ(controller->State()->stage, EvolutionStage::Egg);
    EXPECT_EQ(wallet->Coins(), starting) << "a new game's coins";
}

// Two taps in quick succession are one gesture, not a decision: the confirming press counts only
// once the armed button has been seen for a moment, and it looks unlike the first one.
TEST_F(Options, ADoubleTapOnResetKeepsTheGame) {
    Named();
    wallet->Load(500, false);
    OpenOptions();
    const glm::vec4 plainFace = views.options->resetBackground->Color();
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "OptionsPanelView/Panel/Card/Reset"), TapResult::Tapped);
    // This has to stay shorter than ConfirmDelaySeconds, or the second press would be a real
    // confirmation.
    Frames(0.12);
    // The result is left unchecked because a greyed button may refuse the tap; what matters is
    // that the game survives it.
    InterfaceProbe::Tap(Scene(), "OptionsPanelView/Panel/Card/Reset");
    // Calling the method directly goes round the greyed button, so the pause has to be enforced in
    // ResetGame too.
    views.options->ResetGame();  // however the second press comes
    Frame();
    EXPECT_TRUE(views.options->IsOpen());
    EXPECT_EQ(controller->State()->nickname, "Plume") << "the game is kept";
    EXPECT_EQ(wallet->Coins(), 500);
    // An early press is ignored altogether: it does not reset, and it does not disarm either.
    EXPECT_EQ(ResetCaption(), OptionsPanelView::ConfirmCaption);
    EXPECT_FALSE(views.options->resetButton->IsInteractable()) << "greyed while the pause runs";

    // After the pause the button wakes with its confirming face, and a press resets.
    Frames(OptionsPanelView::ConfirmDelaySeconds + 0.1);
    EXPECT_TRUE(views.options->resetButton->IsInteractable());
    EXPECT_EQ(views.options->resetBackground->Color(), views.options->confirmTint);
    // Guards the check above: if both faces had the same tint, the button could not look different
    // once armed.
    EXPECT_NE(views.options->confirmTint, plainFace);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "OptionsPanelView/Panel/Card/Reset"), TapResult::Tapped);
    EXPECT_FALSE(views.options->IsOpen());
    EXPECT_TRUE(bootstrap->IsNewGame());

    // The next time the panel opens, the button has its first face again.
    views.options->Open();
    EXPECT_EQ(views.options->resetBackground->Color(), plainFace);
    EXPECT_EQ(ResetCaption(), "Recommencer une partie");
    EXPECT_TRUE(views.options->resetButton->Interactable());
}

TEST_F(Options, TheWakeHourInForceIsHighlightedAndAChoiceIsSaved) {
    Named();
    OpenOptions();
    // Nothing chosen: the balance's hour is the one in force.
    const int balance = static_cast<int>(sleep->WakeHour());
    // Choices, buttons and backgrounds share one index, so choice i is painted on background i and
    // sits at Wake followed by i.
    const auto& choices = settings->WakeHourChoices();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        EXPECT_EQ(WakeBackground(static_cast<int>(i)),
                  choices[i] == balance ? views.options->selectedTint : views.options->plainTint)
            << choices[i];
    }
    EXPECT_EQ(TextOf("OptionsPanelView/Panel/Card/Wake/Wake2/Label"), "8 h");

    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "OptionsPanelView/Panel/Card/Wake/Wake2"), TapResult::Tapped);
    EXPECT_EQ(settings->WakeHour(), 8);
    // The choice reaches the disk when the frame ends, so the file is read only after that.
    EndFrame();
    EXPECT_EQ(OnDisk().wakeHour, 8);
    EXPECT_EQ(WakeBackground(2), views.options->selectedTint);
    EXPECT_EQ(WakeBackground(0), views.options->plainTint);

    int changes = 0;
    // Subscribed after the first choice, so that only the repeated one could be counted.
    Engine::Subscription counting = settings->Changed.Subscribe([&] { ++changes; });
    // Moving the clock on by an hour stamps the next save with a time the earlier one cannot have.
    // That is how a save is recognised when no setting differs.
    device.SetDeviceUtcNow(Afternoon + 1h);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "OptionsPanelView/Panel/Card/Wake/Wake2"), TapResult::Tapped);
    EXPECT_EQ(changes, 0) << "the hour already in force changes nothing";
    EndFrame();
    EXPECT_GE(OnDisk().LastSeenUtc(), Afternoon + 1h) << "but is saved";
    // The upper bound rules out a save made by some later timer instead of this frame.
    EXPECT_LT(OnDisk().LastSeenUtc(), Afternoon + 1h + 1s) << "at the end of the frame";
}

TEST_F(Options, WithoutWakeHourChoicesThePanelOffersNoHour) {
    // The list is emptied inside the launch callback, before the panel makes its buttons; hence no
    // wake button exists below, rather than hidden ones.
    LaunchAndWait([&] { settings->wakeHourChoices.clear(); });
    Frames(0.7);
    // Opened from the title this time, so the panel has to work before a creature or the menu
    // button is available.
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "TitleScreenView/Veil/Options"), TapResult::Tapped);
    ASSERT_TRUE(views.options->IsOpen());
    EXPECT_TRUE(views.options->wakeButtons.empty());
    EXPECT_FALSE(IsActive("OptionsPanelView/Panel/Card/Wake/Wake0"));
    EXPECT_FALSE(IsActive("OptionsPanelView/Panel/Card/WakeCaption")) << "no heading over nothing to choose";
    EXPECT_EQ(InterfaceProbe::Tap(Scene(), "OptionsPanelView/Panel/Card/Others/Tutorial"), TapResult::Tapped)
        << "the rest of the panel works";
}

TEST_F(Options, VolumesAndLargerTextAreKeptWhenThePanelCloses) {
    Named();
    OpenOptions();
    EXPECT_EQ(TextOf("OptionsPanelView/Panel/Card/Music/Caption"), "Musique\u00a0: 100 %");
    ASSERT_TRUE(InterfaceProbe::DragSlider(Scene(), "OptionsPanelView/Panel/Card/Music", 0.3f));
    // Zero is a real setting, not a missing one: it has to come back from the save as silence, not
    // as the default volume.
    ASSERT_TRUE(InterfaceProbe::DragSlider(Scene(), "OptionsPanelView/Panel/Card/Effects", 0.0f));
    EXPECT_FLOAT_EQ(settings->MusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(settings->EffectsVolume(), 0.0f);
    EXPECT_EQ(TextOf("OptionsPanelView/Panel/Card/Music/Caption"), "Musique\u00a0: 30 %");
    EXPECT_EQ(TextOf("OptionsPanelView/Panel/Card/Effects/Caption"), "Effets sonores\u00a0: 0 %");

    EXPECT_EQ(TextOf("OptionsPanelView/Panel/Card/LargerText/Label"), "Texte agrandi\u00a0: non");
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "OptionsPanelView/Panel/Card/LargerText"), TapResult::Tapped);
    EXPECT_EQ(TextOf("OptionsPanelView/Panel/Card/LargerText/Label"), "Texte agrandi\u00a0: oui");
    // The factor is static, shared by the whole program rather than held by the panel, which is
    // why the end of this test checks that it is given back.
    EXPECT_FLOAT_EQ(InterfaceTextScale::Factor(), InterfaceTextScale::Larger);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "OptionsPanelView/Panel/Card/Close"), TapResult::Tapped);
    EndFrame();
    const SaveData saved = OnDisk();
    EXPECT_FLOAT_EQ(saved.musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(saved.effectsVolume, 0.0f);
    EXPECT_TRUE(saved.largerText);

    // A new game keeps how loud and how large the game is.
    OpenOptions();
    // The first call only arms the reset and the second, after the pause, carries it out.
    views.options->ResetGame();
    Frames(OptionsPanelView::ConfirmDelaySeconds + 0.1);
    views.options->ResetGame();
    EXPECT_TRUE(OnDisk().largerText);
    EXPECT_FLOAT_EQ(OnDisk().musicVolume, 0.3f);
    // Destroying the application has to return the static factor to 1, or the next test would
    // start with enlarged text. Nothing from the scene may be used after this.
    app.reset();
    EXPECT_FLOAT_EQ(InterfaceTextScale::Factor(), 1.0f) << "the scale goes with the game that set it";
}

TEST_F(Options, ReplaysTheTutorialFromItsFirstCard) {
    Named();
    OpenOptions();
    // The replay closes the options itself, so the tutorial does not open underneath them.
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "OptionsPanelView/Panel/Card/Others/Tutorial"), TapResult::Tapped);
    EXPECT_FALSE(views.options->IsOpen());
    EXPECT_TRUE(views.tutorial->IsOpen());
    EXPECT_EQ(views.tutorial->CardIndex(), 0);
    // Replayed for a creature long hatched, the first card no longer speaks of its egg.
    EXPECT_EQ(TextOf("TutorialView/Panel/Card/Title"), "Ta créature");
    EXPECT_FALSE(Shows("Il éclora tout seul"));
}

}  // namespace
}  // namespace PanelTests

namespace PanelTests {
namespace {

TEST_F(Options, TheCreditsGrowWithTheLargerText) {
    Named();
    // Index 0 holds the plain size and index 1 the larger one.
    float drawn[2] = {0.0f, 0.0f};
    for (const bool larger : {false, true}) {
        settings->SetLargerText(larger);
        // Closing the credits leaves the options open, so the second pass must not go through the
        // menu button again, which is hidden while a panel is up.
        if (!views.options->IsOpen()) OpenOptions();  // the credits show over it
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), "OptionsPanelView/Panel/Card/Others/Credits"), TapResult::Tapped);
        // The frame lets the credits settle at the current text size before they are measured.
        Frame();
        auto* body = InterfaceProbe::FindWidget<Engine::Text>(Scene(), "InfoPanelView/InfoPanel/Card/Body");
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(Tovrelune::UI::LabelFit::Fits(*body)) << larger;
        // The size on screen is the font size times the label's scale, so the product is compared
        // whichever of the two was enlarged.
        drawn[larger ? 1 : 0] = body->FontSize() * body->Rect().localScale.x;
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), "InfoPanelView/InfoPanel/Card/Close"), TapResult::Tapped);
        Frame();
    }
    EXPECT_FLOAT_EQ(drawn[0], 19.0f);
    // Fitting alone could be met by shrinking the text back to 19; checking the drawn size as well
    // shows that the larger text really had room.
    EXPECT_NEAR(drawn[1], 19.0f * Tovrelune::UI::InterfaceTextScale::Larger, 0.01f) << "drawn larger, not fitted back";
}

}  // namespace
}  // namespace PanelTests
