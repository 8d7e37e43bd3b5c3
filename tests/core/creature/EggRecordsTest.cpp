// Egg records: brooding settings and their effect, the hatch outcome, the pedigree and stored eggs.
#include "core/creature/BroodOutcome.h"
#include "core/creature/CreatureState.h"
#include "core/creature/EggPedigree.h"
#include "core/creature/Incubation.h"
#include "core/creature/StoredEgg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tovrelune::Core::Creature;

// One step is 0.25 of warmth and the count is held within -4 to 4, so 7 becomes 4 steps, or 1.0.
// Each setter returns whether the stored value changed, not whether the request was valid.
TEST(Incubation, WarmthMovesInClampedStepsUntilConfirmed) {
    Incubation nid;
    EXPECT_TRUE(nid.SetWarmthSteps(7));
    EXPECT_EQ(nid.warmth, 1.0f);
    EXPECT_EQ(nid.WarmthSteps(), 4);
    EXPECT_FALSE(nid.SetWarmthSteps(4));  // unchanged
    EXPECT_TRUE(nid.SetWarmthSteps(-1));
    EXPECT_EQ(nid.warmth, -0.25f);
    EXPECT_TRUE(nid.SetHumidityPercent(100));

    // Confirming succeeds once and locks both settings. Later setters return false and leave
    // warmth at -0.25 and humidity at 1.0.
    EXPECT_TRUE(nid.Confirm());
    EXPECT_FALSE(nid.Confirm());
    EXPECT_FALSE(nid.SetWarmthSteps(2));
    EXPECT_FALSE(nid.SetHumidityPercent(0));
    EXPECT_EQ(nid.warmth, -0.25f);
    EXPECT_EQ(nid.humidity, 1.0f);
}

// The percentage is clamped to 0-100, rounded to the nearest ten, then mapped onto -1 to 1 with 50
// as neutral. 55 is 5.5 tens and goes to 6, giving 60 % or 0.2; 45 is 4.5 tens and goes to 4,
// giving 40 % or -0.2.
TEST(Incubation, HumidityPercentRoundsHalvesToEven) {
    const struct {
        int percent;
        float humidity;
        int shown;
    } cases[] = {{55, 0.2f, 60}, {45, -0.2f, 40}, {0, -1.0f, 0}, {150, 1.0f, 100}, {-20, -1.0f, 0}, {64, 0.2f, 60}};
    for (const auto& c : cases) {
        Incubation nid;
        // No case ends at 0.5, so SetHumidityPercent must report a change every time.
        nid.humidity = 0.5f;  // so that every case moves it
        EXPECT_TRUE(nid.SetHumidityPercent(c.percent)) << c.percent;
        EXPECT_NEAR(nid.humidity, c.humidity, 1e-6f) << c.percent;
        EXPECT_EQ(nid.HumidityPercent(), c.shown) << c.percent;
    }
    // 50 % maps to 0, the default humidity, so no change is reported.
    Incubation neutral;
    EXPECT_FALSE(neutral.SetHumidityPercent(50));
}

// Warmth is divided by 0.25 before rounding: 0.375 is 1.5 steps and gives 2, -0.625 is -2.5 and
// gives -2, 0.125 is 0.5 and gives 0. Rounding halves away from zero would give -3 and 1 for the
// last two of these.
TEST(Incubation, WarmthStepsRoundHalvesToEven) {
    const struct {
        float warmth;
        int steps;
    } cases[] = {{0.375f, 2}, {-0.625f, -2}, {0.125f, 0}, {-1.0f, -4}};
    for (const auto& c : cases) {
        Incubation nid;
        nid.warmth = c.warmth;
        EXPECT_EQ(nid.WarmthSteps(), c.steps) << c.warmth;
    }
}

TEST(Incubation, WarmAndDryBroodingShapesTheGenes) {
    Incubation nid;
    nid.warmth = 1;
    nid.humidity = -1;
    const Genetics genes;
    // ApplyTo returns new genes and leaves its argument as it was, which is why the same genes can
    // be brooded again below with another humidity.
    const Genetics after = nid.ApplyTo(&genes);
    EXPECT_FLOAT_EQ(after.vigor, 1.08f);
    EXPECT_FLOAT_EQ(after.wisdom, 0.92f);
    EXPECT_FLOAT_EQ(after.size, 1.1f);
    EXPECT_FLOAT_EQ(after.capacity, 0.44f);
    EXPECT_FLOAT_EQ(after.hue, 0.05f);

    // With warmth still at 1, going from dry to humid takes the hue shift from +0.05 to -0.05. Hue
    // is circular, so -0.05 is stored as 0.95.
    nid.humidity = 1;  // the hue turns backwards and wraps
    EXPECT_FLOAT_EQ(nid.ApplyTo(&genes).hue, 0.95f);
    // Null genes give plain defaults with no brooding effect: vigor stays 1.0 although warmth is
    // at its maximum.
    const Genetics none = nid.ApplyTo(nullptr);
    EXPECT_FLOAT_EQ(none.vigor, 1.0f);
    EXPECT_FLOAT_EQ(none.capacity, 0.5f);
}

TEST(Incubation, LabelsAndSignedDegrees) {
    // Values of 0.4 on either side still count as temperate, while 0.5 on either side gets its own
    // label.
    const struct {
        float humidity;
        const char* label;
    } labels[] = {{-0.5f, "Sec"}, {-0.4f, "Tempéré"}, {0.4f, "Tempéré"}, {0.5f, "Humide"}};
    for (const auto& c : labels) {
        Incubation nid;
        nid.humidity = c.humidity;
        EXPECT_EQ(nid.HumidityLabel(), c.label) << c.humidity;
    }
    // A step is worth 12.5 degrees. The text uses a decimal comma, drops the decimals from whole
    // numbers, writes U+2212 instead of a hyphen for minus, and gives zero no sign.
    const struct {
        int steps;
        const char* text;
    } degrees[] = {{1, "+12,5 °C"}, {-2, "\u221225 °C"}, {4, "+50 °C"}, {0, "0 °C"}, {-3, "\u221237,5 °C"}};
    for (const auto& c : degrees) EXPECT_EQ(Incubation::SignedDegrees(c.steps), c.text) << c.steps;
}

TEST(BroodOutcome, DescribesTheBroodingInOneSentence) {
    // Small settings are treated as no change: warmth 0.25 and humidity -0.4 give the neutral
    // sentence, while 0.5 and 0.6 are mentioned. When both count, warmth comes first and humidity
    // follows after "et".
    const struct {
        float warmth, humidity;
        const char* sentence;
    } cases[] = {
        {0, 0, "Tu n’as rien changé à son nid."},
        {0.25f, -0.4f, "Tu n’as rien changé à son nid."},
        {0.5f, 0, "Tu l’as couvée au chaud."},
        {-1, 0, "Tu l’as couvée au frais."},
        {0, 0.6f, "Tu l’as couvée dans l’humidité."},
        {1, -0.6f, "Tu l’as couvée au chaud et au sec."},
        {-0.5f, 1, "Tu l’as couvée au frais et dans l’humidité."},
    };
    for (const auto& c : cases) {
        BroodOutcome outcome;
        outcome.warmth = c.warmth;
        outcome.humidity = c.humidity;
        EXPECT_EQ(outcome.Describe(), c.sentence) << c.warmth << " " << c.humidity;
    }
}

TEST(BroodOutcome, MovedOnlyOnceRecordedAndChanged) {
    BroodOutcome outcome;
    // A trait differs from its default here, but without a capture the outcome has no valid
    // "before" to compare with.
    outcome.vigorAfter = 1.5f;
    EXPECT_FALSE(outcome.Moved());  // nothing recorded yet

    Incubation nid;
    nid.warmth = 0.75f;
    Genetics genes;
    outcome = BroodOutcome{};
    // Capturing the same genes before and after marks the outcome as recorded without a move.
    // Brooding warmth of 0.75 is stored but does not count as movement; only a difference in
    // traits does.
    outcome.CaptureBefore(&nid, &genes);
    outcome.CaptureAfter(&genes);
    EXPECT_TRUE(outcome.recorded);
    EXPECT_EQ(outcome.warmth, 0.75f);
    EXPECT_FALSE(outcome.Moved());

    genes.size = 1.1f;
    // A second CaptureAfter replaces the "after" values and keeps the "before" ones, so size 1.0
    // is now compared with 1.1.
    outcome.CaptureAfter(&genes);
    EXPECT_TRUE(outcome.Moved());

    // With null genes both captures do nothing. Even the warmth of 0.75 is not copied from the
    // nest.
    BroodOutcome untouched;
    untouched.CaptureBefore(&nid, nullptr);
    untouched.CaptureAfter(nullptr);
    EXPECT_FALSE(untouched.recorded);
    EXPECT_EQ(untouched.warmth, 0.0f);
}

// Three independent honours: a second argument of at least 70 gives Learned, a care score of at
// least 60 gives Cherished, and no critical hours together with no rescues gives Unfailing. 70 and
// 60 themselves qualify.
TEST(EggPedigree, HonoursComeFromTheMotherAtLayingTime) {
    CreatureState mother;
    mother.careScore = 60;
    mother.genetics.generation = 2;
    EggPedigree pedigree = EggPedigree::From(&mother, 70);
    EXPECT_EQ(pedigree.honours, EggHonour::Learned | EggHonour::Cherished | EggHonour::Unfailing);
    EXPECT_EQ(pedigree.generation, 2);

    // Just under both thresholds, and half an hour in critical state is enough to lose Unfailing.
    mother.careScore = 59.9f;
    mother.hoursInCriticalState = 0.5f;
    EXPECT_EQ(EggPedigree::From(&mother, 69.9f).honours, EggHonour::None);
    mother.hoursInCriticalState = 0;
    // A single rescue also costs Unfailing, even with critical hours back at 0.
    mother.rescuesUsed = 1;
    EXPECT_EQ(EggPedigree::From(&mother, 80).honours, EggHonour::Learned);

    // No mother means no honours, however high the second argument is.
    pedigree = EggPedigree::From(nullptr, 100);
    EXPECT_EQ(pedigree.honours, EggHonour::None);
    EXPECT_EQ(pedigree.generation, 0);
}

// Rarity rises with the number of honours, from none to three. Generation matters once all three
// are held: generation 2 stays Epique and 3 becomes Legendaire, while generation 9 without honours
// remains Commun.
TEST(EggPedigree, RarityFollowsHonoursAndAnOldLine) {
    using Colour = EggPedigree::Colour;
    const struct {
        EggHonour honours;
        int generation;
        EggRarity rarity;
        const char* name;
        Colour tint, bottom, top;
    } cases[] = {
        {EggHonour::None, 9, EggRarity::Commun, "Ordinaire", {0.75f, 0.75f, 0.75f, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {EggHonour::Cherished,
         0,
         EggRarity::PeuCommun,
         "Peu commun",
         {0.45f, 0.85f, 0.55f, 1},
         {0.3f, 0.85f, 0.45f, 1},
         {0.8f, 1, 0.85f, 1}},
        {EggHonour::Learned | EggHonour::Unfailing,
         5,
         EggRarity::Rare,
         "Rare",
         {0.35f, 0.65f, 1, 1},
         {0.15f, 0.55f, 1, 1},
         {0.7f, 0.97f, 1, 1}},
        {EggHonour::Learned | EggHonour::Cherished | EggHonour::Unfailing,
         2,
         EggRarity::Epique,
         "Épique",
         {0.72f, 0.45f, 0.95f, 1},
         {0.66f, 0.25f, 1, 1},
         {1, 0.8f, 1, 1}},
        {EggHonour::Learned | EggHonour::Cherished | EggHonour::Unfailing,
         3,
         EggRarity::Legendaire,
         "Légendaire",
         {1, 0.78f, 0.25f, 1},
         {1, 0.62f, 0.1f, 1},
         {1, 1, 0.8f, 1}},
    };
    for (const auto& c : cases) {
        // Aggregate initialisation depends on the field order, honours first and generation
        // second.
        const EggPedigree pedigree{c.honours, c.generation};
        EXPECT_EQ(pedigree.Rarity(), c.rarity) << c.name;
        EXPECT_EQ(pedigree.RarityName(), c.name);
        EXPECT_EQ(pedigree.RarityTint(), c.tint) << c.name;
        EXPECT_EQ(pedigree.GlowBottom(), c.bottom) << c.name;
        EXPECT_EQ(pedigree.GlowTop(), c.top) << c.name;
    }
}

// The lineage seal appears from generation 3 and comes after the honours. It does not need all of
// them: one honour at generation 4 is enough.
TEST(EggPedigree, DescribeListsHonoursThenTheLineageSeal) {
    const EggPedigree all{EggHonour::Learned | EggHonour::Cherished | EggHonour::Unfailing, 2};
    EXPECT_EQ(all.Describe(), (std::vector<std::string>{"Savante", "Choyée", "Jamais négligée"}));
    const EggPedigree sealed{EggHonour::Learned | EggHonour::Cherished | EggHonour::Unfailing, 3};
    EXPECT_EQ(sealed.Describe().back(), "Sceau de lignée · 3ᵉ génération");
    const EggPedigree plain{EggHonour::Unfailing, 4};
    EXPECT_EQ(plain.Describe(), (std::vector<std::string>{"Jamais négligée", "Sceau de lignée · 4ᵉ génération"}));
    // Count covers honours only, so it is 1 here although Describe returns two entries.
    EXPECT_EQ(plain.Count(), 1);
}

TEST(StoredEgg, KeepsTheMothersLineageAndTheLayingDate) {
    CreatureState mother;
    mother.lineage = Lineage::Glace;
    Genetics inherited;
    // Unlike the pedigree's 4, so the egg's genes can be seen to come from the inherited record.
    inherited.generation = 5;
    const EggPedigree blason{EggHonour::Cherished, 4};
    // The text keeps seven decimals, in units of 100 ns: 123456 µs plus 700 ns is 0.1234567 s.
    // Losing the nanoseconds would change the last digit.
    const UtcTime laid{std::chrono::sys_days{std::chrono::year{2026} / 12 / 22} + std::chrono::hours{23} +
                       std::chrono::minutes{20} + std::chrono::seconds{1} + std::chrono::microseconds{123456} +
                       std::chrono::nanoseconds{700}};

    const StoredEgg egg = StoredEgg::From(&mother, &inherited, &blason, laid);
    EXPECT_EQ(egg.lineage, Lineage::Glace);
    EXPECT_EQ(egg.genetics.generation, 5);
    EXPECT_EQ(egg.pedigree.honours, EggHonour::Cherished);
    EXPECT_EQ(egg.laidUtc, "2026-12-22T23:20:01.1234567Z");

    // Each missing record falls back to its default: lineage Feu, capacity 0.5 and no honours.
    const StoredEgg orphan = StoredEgg::From(nullptr, nullptr, nullptr, laid);
    EXPECT_EQ(orphan.lineage, Lineage::Feu);
    EXPECT_EQ(orphan.genetics.capacity, 0.5f);
    EXPECT_EQ(orphan.pedigree.honours, EggHonour::None);
}
