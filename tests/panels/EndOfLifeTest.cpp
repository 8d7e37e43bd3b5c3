// The end of a life and what follows it: the hatch summary before the name, the renaissance after
// a death of old age with its pedigree display, the stored-egg notice and the egg collection.
#include "PanelScene.h"

#include "gameplay/staging/EggHatching.h"
#include "ui/CollectionPanelView.h"
#include "ui/EggBlasonView.h"
#include "ui/EggCollectionView.h"
#include "ui/EggGlowOutline.h"
#include "ui/EggStoredView.h"
#include "ui/FormDiscoveryView.h"
#include "ui/GameMenuView.h"
#include "ui/HatchSummaryView.h"
#include "ui/OptionsPanelView.h"
#include "ui/RenaissanceView.h"

#include "core/creature/EggPedigree.h"
#include "core/creature/StoredEgg.h"
#include "ui/PanelSprites.h"

#include "engine/math/Math.h"
#include "engine/ui/UIVertex.h"

namespace PanelTests {
namespace {

using Tovrelune::Core::Creature::BroodOutcome;
using Tovrelune::Core::Creature::EggHonour;
using Tovrelune::Core::Creature::EggPedigree;
using Tovrelune::Core::Creature::Genetics;
using Tovrelune::Core::Creature::StoredEgg;
using Tovrelune::UI::EggBlasonView;
using Tovrelune::UI::EggGlowOutline;
using Tovrelune::UI::EggSlotView;
using Tovrelune::UI::EggStoredView;
using Tovrelune::UI::HatchSummaryView;
using Tovrelune::UI::RenaissanceView;

// ---- Hatch summary ------------------------------------------------------------------------------

TEST(HatchSummaryWording, HeadlineBodyAndHeaderFollowTheGeneration) {
    // Generation 0 and anything below it read as a first creature, 1 has its own wording, and
    // later ones are numbered.
    EXPECT_EQ(HatchSummaryView::Headline(0), "Ta première créature");
    EXPECT_EQ(HatchSummaryView::Headline(-2), "Ta première créature");
    EXPECT_EQ(HatchSummaryView::Headline(1), "Une héritière");
    EXPECT_EQ(HatchSummaryView::Headline(3), "Génération 3");
    EXPECT_EQ(HatchSummaryView::Body(0),
              "Elle ne tient de personne. Ce qu’elle a de particulier, tu le lui as donné en la couvant.");
    EXPECT_EQ(HatchSummaryView::Body(2), "Elle tient de celle qui l’a précédée, et de la façon dont tu l’as couvée.");
}

TEST(HatchSummaryTable, CountsOnlyInheritedOrBroodedTraits) {
    const Genetics neutral;
    BroodOutcome unchanged;
    unchanged.recorded = true;
    // The outcome is passed by pointer because it may be missing. A recorded one whose values
    // before and after are neutral gives no rows, and the sentence says so instead of leaving the
    // table bare.
    HatchSummaryView::Table table = HatchSummaryView::BuildTable(neutral, &unchanged);
    EXPECT_EQ(table.count, 0);
    EXPECT_EQ(table.sentence, "Rien de remarquable, cette fois.");

    // The example: wisdom 1.2 inherited, 1.3 after brooding.
    BroodOutcome wiser = unchanged;
    // The genes stay neutral here, so the row can only come from the recorded outcome. 1.2 reads
    // as 120 %, and the gain of 0.1 as +10 points, not as a share of the inherited value.
    wiser.wisdomBefore = 1.2f;
    wiser.wisdomAfter = 1.3f;
    table = HatchSummaryView::BuildTable(neutral, &wiser);
    EXPECT_EQ(table.count, 1);
    EXPECT_EQ(table.traits, "Esprit");
    EXPECT_EQ(table.inherited, "120 %");
    EXPECT_EQ(table.brooding, "+10");
    EXPECT_EQ(table.result, "130 %");
    EXPECT_EQ(table.sentence, wiser.Describe());

    // Reserves have no unit; a loss takes the minus sign.
    BroodOutcome reserves = unchanged;
    // Each column is one string with a line per trait, so line n of all four belongs to the same
    // trait. The reserves come before the size: 50 + 10 = 60 and 110 − 5 = 105.
    reserves.capacityBefore = 0.5f;
    reserves.capacityAfter = 0.6f;
    reserves.sizeBefore = 1.1f;
    reserves.sizeAfter = 1.05f;
    table = HatchSummaryView::BuildTable(neutral, &reserves);
    EXPECT_EQ(table.traits, "Réserves\nTaille");
    EXPECT_EQ(table.inherited, "50 %\n110 %");
    EXPECT_EQ(table.brooding, "+10\n−5");
    EXPECT_EQ(table.result, "60 %\n105 %");
}

TEST(HatchSummaryTable, AnInheritedTraitCountsFromThreeHundredthsAwayFromNeutral) {
    // The edge itself must count on both sides. As floats, 1.03f − 1 and 1 − 0.97f both come out
    // just under 0.03f, so a plain comparison with 0.03f would drop these two rows.
    const std::pair<float, int> cases[] = {{1.02f, 0}, {1.03f, 1}, {0.97f, 1}, {0.98f, 0}};
    for (const auto& [vigor, rows] : cases) {
        Genetics heir;
        heir.vigor = vigor;
        // Without a recorded brooding both values come from the genes: no brooding effect.
        const HatchSummaryView::Table table = HatchSummaryView::BuildTable(heir, nullptr);
        EXPECT_EQ(table.count, rows) << vigor;
        // A missing brooding shows as a dash, which keeps it apart from a number.
        if (rows == 1) {
            EXPECT_EQ(table.brooding, "—") << vigor;
        }
    }
}

// Brings an egg up to its hatching. StartEgg finishes the tutorial, and Hatch then moves the egg's
// age forward instead of letting the hours pass.
class HatchSummary : public PanelScene {
protected:
    // An egg with the nest left as it is and the title gone.
    void StartEgg() {
        LaunchAndWait();
        PassTitle();
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggChoiceView/Panel/Card/Fire"), TapResult::Tapped);
        bootstrap->SetTutorialDone(true);
        views.tutorial->Finish();
    }
    void Hatch() {
        // One hour in the egg stage is enough to hatch here, which the ASSERT confirms. It ends
        // only this helper, so a test goes on after a failure.
        controller->State()->stageHours = 1.0;
        controller->NotifyChanged();
        Frames(6.0);  // the hatching's own moment first: the shake, the break, the look around
        ASSERT_EQ(controller->State()->stage, EvolutionStage::Baby);
    }
};

TEST_F(HatchSummary, ComesBeforeTheNameAndOnlyOnceAHatchlingIsThere) {
    StartEgg();
    // The flag is set while the creature is still an egg, to show that a pending summary is not
    // enough by itself: the creature must have hatched too.
    bootstrap->SetPendingHatchSummary(true);
    controller->NotifyChanged();
    EXPECT_FALSE(views.hatchSummary->IsOpen()) << "an egg has nothing to tell yet";

    Hatch();
    ASSERT_TRUE(views.hatchSummary->IsOpen());
    EXPECT_FALSE(views.naming->IsOpen()) << "the name is asked once the summary is read";
    EXPECT_TRUE(Shows("Ta première créature"));
    EXPECT_EQ(TextOf("HatchSummaryView/Panel/Card/Dismiss/Label"), "Enchanté\u202f!");
    EXPECT_EQ(TextOf("HatchSummaryView/Panel/Card/Table/InheritedHeader"), "Départ");

    // Dismissing does three things within the tap: it closes the summary, clears the pending flag
    // and lets the naming open. The cleared flag is what keeps the next notification from showing
    // the summary again.
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "HatchSummaryView/Panel/Card/Dismiss"), TapResult::Tapped);
    EXPECT_FALSE(views.hatchSummary->IsOpen());
    EXPECT_FALSE(bootstrap->PendingHatchSummary());
    EXPECT_TRUE(views.naming->IsOpen());
    controller->NotifyChanged();
    EXPECT_FALSE(views.hatchSummary->IsOpen()) << "told once";
}

TEST_F(HatchSummary, TheHatchingIsSeenFromTheFirstCracksToTheLookAroundBeforeItOpens) {
    StartEgg();
    bootstrap->SetPendingHatchSummary(true);
    Tovrelune::Gameplay::EggHatching* hatching = steps.services.hatching;
    ASSERT_NE(hatching, nullptr);
    // The brooding time is taken from the evolution table, so the shares below still hold if its
    // hours change. It must be above zero, or every share would come to the same age.
    const float brooding = content.evolutionTable->MinAgeFor(EvolutionStage::Baby);
    ASSERT_GT(brooding, 0.0f);
    // Sets the egg's age to a share of the brooding time, not added to the age it had, lets 0.2
    // seconds run so the shell can follow, and returns the number of cracks.
    const auto broodTo = [&](float share) {
        controller->State()->stageHours = static_cast<double>(share * brooding);
        controller->NotifyChanged();
        Frames(0.2);
        return hatching->Cracks();
    };
    // The last fifth starts at 0.8. 0.79 lies just before it and 0.82 just after, so the two
    // checks close in on the edge from both sides.
    EXPECT_EQ(broodTo(0.79f), 0) << "a whole shell before the last fifth";
    const int early = broodTo(0.82f);
    EXPECT_GT(early, 0) << "cracked from 80 %";
    const int late = broodTo(0.97f);
    EXPECT_GT(late, early) << "the cracks spread as the end nears";
    // Even at 97 % nothing has hatched, so the cracks counted so far belong to a waiting egg and
    // not to the hatching itself.
    EXPECT_EQ(controller->State()->stage, EvolutionStage::Egg);

    // Reaching the full time starts the hatching. What follows is short-lived, so it is watched
    // frame by frame and the findings are collected to be checked after the loop.
    controller->State()->stageHours = static_cast<double>(brooding);
    controller->NotifyChanged();
    bool burst = false;
    float widestLook = 0.0f;
    bool openedDuringTheMoment = false;
    int framesAfterTheMoment = -1;
    // Runs for 600 frames at most, ten seconds, so a summary that never opens fails the test
    // instead of hanging it. The loop ends on the frame in which the summary opens.
    for (int frame = 0; frame < 60 * 10 && !views.hatchSummary->IsOpen(); ++frame) {
        Frames(1.0 / 60.0);
        const bool hatched = controller->State()->stage == EvolutionStage::Baby;
        if (hatched && evolution->IsTransforming()) {
            // The pieces fly only for a while, so having seen them in a single frame is enough.
            burst = burst || hatching->FlyingPieces() > 0;
            const float yaw = Engine::Math::EulerAngles(creatureObject->GetTransform().Rotation()).y;
            // Folds the angle so that a turn to either side counts by its size: a yaw of 340° is a
            // turn of 20°, just like a yaw of 20°.
            widestLook = std::max(widestLook, std::min(yaw, 360.0f - yaw));
        }
        // Checked after the frame has run and before the loop tests its condition, so the frame in
        // which the summary opens is still judged.
        openedDuringTheMoment = openedDuringTheMoment || (views.hatchSummary->IsOpen() && evolution->IsTransforming());
        // Stays at −1 until the transformation is over. The first frame after it is set to 0 and
        // counted at once, giving 1. The limit of 3 below therefore allows the summary to open at
        // most two frames after that one.
        if (hatched && !evolution->IsTransforming() && framesAfterTheMoment < 0) framesAfterTheMoment = 0;
        if (framesAfterTheMoment >= 0) ++framesAfterTheMoment;
    }
    EXPECT_EQ(hatching->Cracks(), 0) << "the cracks went with the shell";
    EXPECT_TRUE(burst) << "the shell burst into pieces";
    EXPECT_GT(widestLook, 20.0f) << "the hatchling looked around";
    EXPECT_FALSE(openedDuringTheMoment) << "nothing covers the hatching";
    ASSERT_TRUE(views.hatchSummary->IsOpen()) << "then the summary opens";
    EXPECT_LE(framesAfterTheMoment, 3) << "at once after the moment";
}

// The same hatching without the flag: the naming opens straight away and does not wait for a
// summary.
TEST_F(HatchSummary, StaysClosedWhenNothingIsPending) {
    StartEgg();
    Hatch();
    EXPECT_FALSE(views.hatchSummary->IsOpen());
    EXPECT_TRUE(views.naming->IsOpen());
}

// ---- Pedigree display and its glow --------------------------------------------------------------

// Two triangles covering a quad 100 units wide and 100 high, from y = 0 to y = 100.
std::vector<Engine::UIVertex> Quad(std::uint8_t alpha = 255) {
    // The texture coordinates are tied to the position, so a moved vertex that keeps its uv shows
    // that only the position was shifted. The red-brown colour matches neither end of the test
    // gradient, so it cannot pass for a gradient colour.
    const auto at = [alpha](float x, float y) {
        Engine::UIVertex vertex;
        vertex.position = {x, y, 0.0f};
        vertex.uv = {x / 100.0f, y / 100.0f};
        vertex.color = {200, 10, 10, alpha};
        return vertex;
    };
    // The order matters to the tests below, which pick vertices by index: 0 is the lower left
    // corner and 1 the upper left one.
    return {at(0, 0), at(0, 100), at(100, 100), at(100, 100), at(100, 0), at(0, 0)};
}

// Drives the glow's mesh step directly, without drawing it. The device is declared before the
// application, so it is built first and destroyed last. The glow pointer owns nothing. Pure red
// above and pure blue below make the gradient's ends easy to tell apart.
class GlowOutline : public ::testing::Test {
protected:
    GlowOutline() {
        Engine::GameObject& object = app.GetScene().CreateGameObject("Glow");
        object.AddComponent<Engine::Image>();
        glow = &object.AddComponent<EggGlowOutline>();
        glow->topColor = {1.0f, 0.0f, 0.0f, 1.0f};
        glow->bottomColor = {0.0f, 0.0f, 1.0f, 1.0f};
        app.Step(1.0 / 60.0);
    }
    Engine::Headless::TestEnvironment device;
    Engine::Application app;
    EggGlowOutline* glow = nullptr;
};

TEST_F(GlowOutline, CopiesTheShapeOutwardInEachDirectionWithAVerticalGradient) {
    // Four copies put the shifts on the axes. The thickness is left as the component has it, so
    // the shifts of 12 below also pin down its default, as does the missing shape for outlineOnly.
    glow->steps = 4;
    std::vector<Engine::UIVertex> mesh = Quad();
    glow->ModifyMesh(mesh);
    ASSERT_EQ(mesh.size(), 4u * 6u) << "the shape itself is dropped: outline only";
    const glm::vec2 shifts[4] = {{12, 0}, {0, 12}, {-12, 0}, {0, -12}};  // 0°, 90°, 180°, 270°
    for (int copy = 0; copy < 4; ++copy) {
        // Each copy takes six vertices, and its first one started at (0, 0), so its position is
        // the shift itself. Copy 2, for example, starts at index 12 and must lie at (−12, 0).
        const Engine::UIVertex& first = mesh[static_cast<std::size_t>(copy) * 6];
        EXPECT_NEAR(first.position.x, shifts[copy].x, 1e-4f) << copy;
        EXPECT_NEAR(first.position.y, shifts[copy].y, 1e-4f) << copy;
        EXPECT_EQ(first.uv, glm::vec2(0.0f)) << "texture coordinates stay";
    }
    // Shifted up, its upper corners lie beyond the top: pure top colour. Shifted down, the lower ones
    // lie below the bottom: pure bottom colour.
    const Engine::UIVertex& upTop = mesh[6 + 1];
    EXPECT_EQ(upTop.color, (Engine::Color32{255, 0, 0, 255}));
    const Engine::UIVertex& downBottom = mesh[18 + 0];
    EXPECT_EQ(downBottom.color, (Engine::Color32{0, 0, 255, 255}));
}

TEST_F(GlowOutline, LeavesTheGraphicAloneWithoutThicknessOrIntensityAndKeepsItOnTopWhenAsked) {
    const std::vector<Engine::UIVertex> original = Quad(128);
    // With either value at zero there is no outline to draw. The mesh must then come back whole,
    // although outline only is still set, or the graphic would vanish along with its glow.
    for (const auto& [thickness, intensity] : {std::pair{0.0f, 1.0f}, std::pair{12.0f, 0.0f}}) {
        glow->thickness = thickness;
        glow->intensity = intensity;
        std::vector<Engine::UIVertex> mesh = original;
        glow->ModifyMesh(mesh);
        EXPECT_EQ(mesh, original) << thickness << " " << intensity;
    }
    glow->thickness = 12.0f;
    glow->intensity = 0.5f;
    glow->outlineOnly = false;
    std::vector<Engine::UIVertex> mesh = original;
    glow->ModifyMesh(mesh);
    // Eight outline copies, the default number of steps, and the shape itself. Triangles are drawn
    // in the order of the mesh, so the shape has to come last to stay on top.
    ASSERT_EQ(mesh.size(), 9u * 6u);
    EXPECT_TRUE(std::equal(original.begin(), original.end(), mesh.end() - 6)) << "the shape last, over its outline";
    // The vertex alpha of 128 times the intensity of 0.5 gives 64; the gradient colour is opaque
    // and takes nothing away.
    EXPECT_EQ(mesh.front().color.a, 64) << "alpha × the vertex's own × intensity";
}

// Reaches the pedigree display through the renaissance panel that holds it, so these tests work on
// the one the game builds.
class Blason : public PanelScene {
protected:
    EggBlasonView& Display() { return *views.renaissance->blason; }
    Engine::Image& Silhouette() { return *Display().glowIcon; }
};

TEST_F(Blason, AnOrdinaryEggShowsItsNameAndQuietLifeWithoutGlow) {
    LaunchAndWait();
    EggBlasonView& blason = Display();
    // Two different sprites stand for the two silhouettes, so the sprite checks below can tell
    // which lineage was chosen.
    blason.glowFire = Tovrelune::UI::PanelSprites::Disc();
    blason.glowIce = Tovrelune::UI::PanelSprites::Card();
    // A null pedigree is allowed and reads as an ordinary egg. The glow and its silhouette must
    // both be off, since either could be left on without the other.
    blason.Show(nullptr, nullptr, Lineage::Feu);
    EXPECT_EQ(blason.rarityLabel->GetText(), "Ordinaire");
    EXPECT_EQ(blason.honoursLabel->GetText(), "Une vie tranquille, sans titre.");
    EXPECT_FALSE(blason.glow->Enabled());
    EXPECT_FALSE(Silhouette().Enabled());

    // Two honours at generation 4 make a rare egg. The honours take a line each, and the lineage
    // seal adds a third with the generation.
    EggPedigree rare{EggHonour::Learned | EggHonour::Unfailing, 4};
    blason.Show(&rare, nullptr, Lineage::Glace);
    EXPECT_EQ(blason.rarityLabel->GetText(), "Rare");
    EXPECT_EQ(blason.honoursLabel->GetText(), "· Savante\n· Jamais négligée\n· Sceau de lignée · 4ᵉ génération");
    EXPECT_TRUE(blason.glow->Enabled());
    EXPECT_TRUE(Silhouette().Enabled());
    EXPECT_EQ(Silhouette().GetSprite(), Tovrelune::UI::PanelSprites::Card()) << "the frost egg's silhouette";
    EXPECT_FLOAT_EQ(blason.glow->thickness, 14.0f) << "8 + 12 × 0.5";
    EXPECT_EQ(blason.glow->topColor, glm::vec4(0.7f, 0.97f, 1.0f, 1.0f));

    // Only the lineage differs from the call before, so the silhouette is seen to follow it and
    // not the rank.
    blason.Show(&rare, nullptr, Lineage::Feu);
    EXPECT_EQ(Silhouette().GetSprite(), Tovrelune::UI::PanelSprites::Disc()) << "the ember egg's silhouette";
}

TEST_F(Blason, TheGlowBreathesAroundItsRanksMean) {
    // The display lives on the renaissance panel, open while the creature is gone of old age.
    CreatureState& state = Named();
    state.status = LifeStatus::Gone;
    state.diedOfOldAge = true;
    controller->NotifyChanged();
    ASSERT_TRUE(views.renaissance->IsOpen());
    EggBlasonView& blason = Display();
    blason.glowFire = Tovrelune::UI::PanelSprites::Disc();
    // Shown after the panel has opened, because the panel fills the display with the creature's
    // own pedigree and would otherwise replace this one.
    EggPedigree legendary{EggHonour::Learned | EggHonour::Cherished | EggHonour::Unfailing, 5};
    blason.Show(&legendary, nullptr, Lineage::Feu);
    // Each starts at the far end of the range, so the first frame already pulls both to a real
    // value.
    float low = 1.0f;
    float high = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        Frame();
        low = std::min(low, blason.glow->intensity);
        high = std::max(high, blason.glow->intensity);
    }
    // Mean 0.72 ± 35 % at 1.4 beats per second: within 1.5 s it passes close to both ends.
    EXPECT_NEAR(low, 0.72f * 0.65f, 0.03f);
    // The lower end is 0.72 × 0.65 = 0.468 and the upper 0.72 × 1.35 = 0.972, still under the cap
    // of 1. The 0.03 of leeway is needed because the frames need not fall exactly on the extremes.
    EXPECT_NEAR(high, std::min(0.72f * 1.35f, 1.0f), 0.03f);
    // Only the intensity breathes; after the loop the thickness is still the full 8 + 12 = 20.
    EXPECT_FLOAT_EQ(blason.glow->thickness, 20.0f);
}

// ---- Renaissance, stored-egg notice and egg collection ------------------------------------------

TEST(RenaissanceWording, AgeAndLegacy) {
    // Hours are rounded, so 1.6 gives 2 and 0.4 gives 0, and both 0 and 1 take the singular. 47.6
    // still reads in hours although it rounds to 48. In days, a half is not rounded up: 60 hours
    // are 2.5 days and read as 2.
    const std::pair<double, const char*> ages[] = {{30.4, "30 heures"}, {1.0, "1 heure"},    {0.4, "0 heure"},
                                                   {1.6, "2 heures"},   {47.6, "48 heures"}, {100.0, "4 jours"},
                                                   {60.0, "2 jours"}};
    for (const auto& [hours, text] : ages) EXPECT_EQ(RenaissanceView::AgeText(hours), text) << hours;
    // Generation 0 has no line behind it, so the second sentence is left out entirely. From 1 on
    // it is added, with the plural starting at 2.
    EXPECT_EQ(RenaissanceView::LegacyText(0), "Tu peux le couver tout de suite, ou le garder pour plus tard.");
    EXPECT_EQ(RenaissanceView::LegacyText(1),
              "Tu peux le couver tout de suite, ou le garder pour plus tard.\nLignée de 1 génération.");
    EXPECT_EQ(RenaissanceView::LegacyText(2),
              "Tu peux le couver tout de suite, ou le garder pour plus tard.\nLignée de 2 générations.");
}

TEST(StoredEggWording, TheRankReadsInLowerCaseAccentsIncluded) {
    // In UTF-8 the É takes two bytes, so lowering the text byte by byte as ASCII would leave it a
    // capital in the middle of the sentence.
    EXPECT_EQ(EggStoredView::BodyText("Épique"),
              "Ton œuf épique a rejoint ta collection.\n\nAvec quoi veux-tu repartir\u202f?");
    EXPECT_EQ(EggStoredView::BodyText("Peu commun"),
              "Ton œuf peu commun a rejoint ta collection.\n\nAvec quoi veux-tu repartir\u202f?");
    EXPECT_EQ(EggSlotView::Honours(EggPedigree{}), "Sans titre");
    // A single honour stands alone here, without the bullet used in the larger display, and
    // generation 1 adds no seal.
    EXPECT_EQ(EggSlotView::Honours(EggPedigree{EggHonour::Cherished, 1}), "Choyée");
}

// Leads a named elder to its death. Elder returns the live state, so a test can still change it
// before calling Die.
class Renaissance : public PanelScene {
protected:
    // A named adult at the end of its days, in a line of `generation`.
    CreatureState& Elder(int generation = 0) {
        CreatureState& state = Named("Plume");
        state.stage = EvolutionStage::Elder;
        state.genetics.generation = generation;
        state.ageHours = 150.0;
        controller->NotifyChanged();
        return state;
    }
    // Status and cause are both written before the one notification, so no panel sees the death
    // without knowing whether it was of old age.
    void Die(bool ofOldAge) {
        CreatureState& state = *controller->State();
        state.status = LifeStatus::Gone;
        state.diedOfOldAge = ofOldAge;
        controller->NotifyChanged();
    }
};

TEST_F(Renaissance, OnlyADeathOfOldAgeOpensIt) {
    Elder();
    // The first death leaves the panel closed; then only the cause is changed. The same creature
    // now opens it, so the cause alone decides.
    Die(false);
    EXPECT_FALSE(views.renaissance->IsOpen()) << "a creature lost to neglect does not reach it";

    controller->State()->diedOfOldAge = true;
    controller->NotifyChanged();
    ASSERT_TRUE(views.renaissance->IsOpen());
    EXPECT_TRUE(Shows("Une longue vie"));
    // The age of 150 hours is 6.25 days and reads as 6.
    EXPECT_EQ(TextOf("RenaissanceView/Panel/Card/Body"),
              "Plume s’est éteinte paisiblement après 6 jours.\n\nElle laisse un œuf.");
    EXPECT_EQ(TextOf("RenaissanceView/Panel/Card/Accept/Label"), "Couver cet œuf");
    EXPECT_EQ(TextOf("RenaissanceView/Panel/Card/Store/Label"), "Le garder pour plus tard");
}

TEST_F(Renaissance, BroodingAtOnceStartsTheNextGenerationWithASummaryDue) {
    Elder(1);
    Die(true);
    // The panel counts the line of the creature that died, 1, while the egg brooded from it
    // belongs to the next generation, 2.
    EXPECT_TRUE(Shows("Lignée de 1 génération."));
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "RenaissanceView/Panel/Card/Accept"), TapResult::Tapped);
    EXPECT_FALSE(views.renaissance->IsOpen());
    EXPECT_EQ(controller->State()->stage, EvolutionStage::Egg);
    EXPECT_EQ(controller->State()->genetics.generation, 2);
    // This flag is what makes the summary open once the new egg has hatched.
    EXPECT_TRUE(bootstrap->PendingHatchSummary());
    EXPECT_FALSE(views.eggChoice->IsOpen()) << "the lineage is the mother's";
}

TEST_F(Renaissance, StoringTheEggTellsItsRankAndLeadsToTheCollection) {
    CreatureState& state = Elder();
    // The values are set after Elder has notified and before Die does, so the panel works out the
    // rank from them when it opens.
    state.careScore = 0.0f;
    state.Set(StatId::Wisdom, 100.0f);  // wise, never neglected: two honours, a rare egg
    state.hoursInCriticalState = 0.0f;
    state.rescuesUsed = 0;
    Die(true);
    ASSERT_TRUE(views.renaissance->IsOpen());
    EXPECT_EQ(TextOf("RenaissanceView/Panel/Card/Blason/Rarity"), "Rare") << "what the stored egg will carry";

    // Storing the egg puts it in the collection and opens the notice. The player still has no new
    // egg at this point, which is why the lineage choice has to hold back.
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "RenaissanceView/Panel/Card/Store"), TapResult::Tapped);
    ASSERT_TRUE(views.eggStored->IsOpen());
    EXPECT_FALSE(views.eggChoice->IsOpen()) << "the lineage choice waits for the notice";
    EXPECT_TRUE(Shows("Œuf mis de côté"));
    EXPECT_EQ(TextOf("EggStoredView/Panel/Card/Body"),
              "Ton œuf rare a rejoint ta collection.\n\nAvec quoi veux-tu repartir\u202f?");
    EXPECT_TRUE(IsActive("EggStoredView/Panel/Card/Basic"));
    EXPECT_TRUE(IsActive("EggStoredView/Panel/Card/FromCollection"));
    ASSERT_EQ(bootstrap->StoredEggs().size(), 1u);

    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggStoredView/Panel/Card/FromCollection"), TapResult::Tapped);
    ASSERT_TRUE(views.eggCollection->IsOpen());
    // The lineage choice opens by itself during a frame, so one has to run before its being closed
    // means anything.
    Frame();
    EXPECT_FALSE(views.eggChoice->IsOpen()) << "nor while the collection is open";
    EXPECT_EQ(TextOf("EggCollectionView/Panel/Card/Headline"), "Tes œufs  ·  1");
    EXPECT_EQ(TextOf("EggCollectionView/Panel/Card/Scroll/Viewport/Content/EggSlot_0/Rarity"), "Rare  ·  Braise");
    // Picking takes the egg out of the collection and makes it the creature. The rank is followed
    // all the way: announced on the panel, shown in the slot and carried by the new creature's
    // pedigree.
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggCollectionView/Panel/Card/Scroll/Viewport/Content/EggSlot_0/Pick"),
              TapResult::Tapped);
    EXPECT_FALSE(views.eggCollection->IsOpen());
    EXPECT_TRUE(bootstrap->StoredEggs().empty());
    EXPECT_EQ(controller->State()->pedigree.Rarity(), Tovrelune::Core::Creature::EggRarity::Rare);
    Frame();
    EXPECT_FALSE(views.eggChoice->IsOpen()) << "a stored egg brings its own lineage";
}

TEST_F(Renaissance, StartingAgainFromABasicEggLetsTheLineageChoiceOpen) {
    Elder();
    Die(true);
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "RenaissanceView/Panel/Card/Store"), TapResult::Tapped);
    // The other way out of the notice. With no collection opened and no stored egg picked, nothing
    // holds the lineage choice back, and it opens on the next frame.
    ASSERT_EQ(InterfaceProbe::Tap(Scene(), "EggStoredView/Panel/Card/Basic"), TapResult::Tapped);
    Frame();
    EXPECT_TRUE(views.eggChoice->IsOpen());
}

class EggCollection : public PanelScene {
protected:
    // A save whose creature is in `stage` with `count` eggs put aside, the title passed.
    void StartWithEggs(int count, EvolutionStage stage, bool wholeGame = false) {
        SaveData data;
        CreatureState state = CreatureState::NewFromEgg(*content.config, "placeholder", Lineage::Feu, nullptr, nullptr);
        state.stage = stage;
        // A hatched creature gets a name here because an unnamed one would be asked for it, and
        // the naming panel would be in the way. An egg has none yet.
        state.nickname = stage == EvolutionStage::Egg ? "" : "Plume";
        data.creature = state;
        data.tutorialDone = true;
        for (int i = 0; i < count; ++i) {
            StoredEgg egg;
            // Each egg can be recognised by its index: even ones are ice and odd ones fire, the
            // first has no honour, and the generation equals the index. Egg 3 is thus a fire egg
            // with one honour, of generation 3.
            egg.lineage = i % 2 == 0 ? Lineage::Glace : Lineage::Feu;
            egg.pedigree = {i == 0 ? EggHonour::None : EggHonour::Cherished, i};
            data.storedEggs.push_back(egg);
        }
        data.SetLastSeenUtc(Afternoon);
        SaveSystem().Save(data);
        if (wholeGame) {
            AssembleGame();  // with the audio and the interface's tap sounds
            StartUp();
        } else {
            LaunchAndWait();
        }
        PassTitle();
    }
    // How many times the interface's tap sound was played since the scene started.
    int Taps() const {
        const auto& tap = assets.sounds->buttonTap.clip;
        int count = 0;
        for (const auto& record : steps.singletons.audio->effectsSource->History()) count += record.clip == tap;
        return count;
    }
    // Slots are found by name, so those made while the list fills must follow the same numbering
    // from 0 as those laid out with the panel.
    std::string Slot(int index, const char* part) {
        return "EggCollectionView/Panel/Card/Scroll/Viewport/Content/EggSlot_" + std::to_string(index) + "/" + part;
    }
};

TEST_F(EggCollection, MakesASlotPerEggBeyondThoseLaidOut) {
    StartWithEggs(5, EvolutionStage::Egg);
    views.eggCollection->Open();
    ASSERT_EQ(views.eggCollection->slots.size(), 5u);
    // The panel brings slots 0 and 1 with it; 2 to 4 are made when the list is filled for five
    // eggs.
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(views.eggCollection->slots[i]->GetGameObject().Name(), "EggSlot_" + std::to_string(i));
    EXPECT_EQ(TextOf(Slot(0, "Honours")), "Sans titre");
    EXPECT_EQ(TextOf(Slot(0, "Rarity")), "Ordinaire  ·  Givre");
    EXPECT_EQ(TextOf(Slot(3, "Rarity")), "Peu commun  ·  Braise");
    EXPECT_FALSE(IsActive("EggCollectionView/Panel/Card/Scroll/Empty"));
    auto* scroll = InterfaceProbe::FindWidget<Engine::ScrollFrame>(Scene(), "EggCollectionView/Panel/Card/Scroll");
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->ScrollRange(), 0.0f) << "five eggs do not fit: the list scrolls";
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "opened at the top";

    // Picking the fourth broods it: the list closes and loses that egg.
    ASSERT_TRUE(views.eggCollection->slots[3]->pickButton->IsInteractable());
    // Clicks the button itself instead of tapping in the scene. The generation 3 found afterwards
    // proves that it was egg 3 that was taken and not a neighbour.
    views.eggCollection->slots[3]->pickButton->Click();
    EXPECT_FALSE(views.eggCollection->IsOpen());
    EXPECT_EQ(bootstrap->StoredEggs().size(), 4u);
    EXPECT_EQ(controller->State()->pedigree.generation, 3);
}

TEST_F(EggCollection, BroodingFromTheListTapsLikeEveryButtonEvenOnASlotMadeLater) {
    StartWithEggs(4, EvolutionStage::Egg, true);
    views.eggCollection->Open();
    Frame();
    ASSERT_EQ(views.eggCollection->slots.size(), 4u);
    // A pick hooked a second time without dropping the first would answer twice. The count of
    // exactly one more tap below would catch both a doubled sound and a missing one.
    views.eggCollection->Refresh();   // shown again: the slots hook their pick anew
    // The first pick leaves three eggs, so index 2 still exists in the second round. The creature
    // is an egg again after each pick, so the list keeps allowing another.
    for (const int index : {0, 2}) {  // one slot laid out with the panel, one made for the list
        SCOPED_TRACE(index);
        // A pick closes the list, so the second round has to open it again.
        if (!views.eggCollection->IsOpen()) views.eggCollection->Open();
        Frames(0.2);  // the audio plays one sound once within a few hundredths of a second
        const int before = Taps();
        ASSERT_EQ(InterfaceProbe::Tap(Scene(), Slot(index, "Pick")), TapResult::Tapped);
        Frame();
        EXPECT_EQ(Taps(), before + 1) << "\"Couver\" is heard like every button";
    }
}

TEST_F(EggCollection, AHatchedCreatureCannotBroodFromItAndTheListSaysWhy) {
    StartWithEggs(2, EvolutionStage::Child);
    // The name is changed before the list opens, so the note has to use the creature's current
    // name and not the one from the save.
    controller->State()->nickname = "Pixou";
    views.eggCollection->Open();
    for (const auto& slot : views.eggCollection->slots) EXPECT_FALSE(slot->pickButton->Interactable());
    EXPECT_TRUE(IsActive("EggCollectionView/Panel/Card/Note"));
    EXPECT_EQ(TextOf("EggCollectionView/Panel/Card/Note"), Tovrelune::UI::EggCollectionView::WaitingText("Pixou"));
    EXPECT_NE(Tovrelune::UI::EggCollectionView::WaitingText("Pixou").find("tant que Pixou est là"), std::string::npos);
    // The result of the tap is left aside on purpose: whatever it reports, the list must stay open
    // and both eggs must remain.
    InterfaceProbe::Tap(Scene(), Slot(0, "Pick"));
    EXPECT_TRUE(views.eggCollection->IsOpen());
    EXPECT_EQ(bootstrap->StoredEggs().size(), 2u);
}

TEST_F(EggCollection, AStoredEggSaysWhoseItWasAndTheFormHerMotherReached) {
    using Tovrelune::Core::Creature::StoredEgg;
    // Builds an egg from just the three fields the origin text depends on, so each case below
    // differs only in what is known about the mother.
    const auto egg = [](Lineage lineage, std::string name, std::string form) {
        StoredEgg made;
        made.lineage = lineage;
        made.motherName = std::move(name);
        made.motherForm = std::move(form);
        return made;
    };
    const auto* forms = content.evolutionTable.get();
    // The egg stores the form's id, and the evolution table supplies the name to show,
    // \"Charbonneux\" for \"charbonneux\". The id in the second case adds no form, leaving only
    // the mother's name. With a form but no name the sentence is built around the mother, and with
    // neither the text is empty.
    EXPECT_EQ(EggSlotView::Origin(egg(Lineage::Feu, "Braise", "charbonneux"), forms),
              "Œuf de Braise, devenue Charbonneux");
    EXPECT_EQ(EggSlotView::Origin(egg(Lineage::Glace, "Givre", "placeholder"), forms), "Œuf de Givre");
    EXPECT_EQ(EggSlotView::Origin(egg(Lineage::Glace, "", "aurore"), forms), "Sa mère était devenue Aurore");
    EXPECT_EQ(EggSlotView::Origin(egg(Lineage::Feu, "", ""), forms), "") << "an egg stored by an earlier version";
}

TEST_F(EggCollection, AnEmptyCollectionSaysHowItFills) {
    StartWithEggs(0, EvolutionStage::Child);
    views.eggCollection->Open();
    // Without eggs the headline drops its count instead of showing a zero. The slots laid out with
    // the panel exist even now, so the first one has to be hidden for the explanation to stand
    // alone.
    EXPECT_EQ(TextOf("EggCollectionView/Panel/Card/Headline"), "Tes œufs");
    EXPECT_TRUE(IsActive("EggCollectionView/Panel/Card/Scroll/Empty"));
    EXPECT_FALSE(IsActive("EggCollectionView/Panel/Card/Scroll/Viewport/Content/EggSlot_0"));
}

}  // namespace
}  // namespace PanelTests
