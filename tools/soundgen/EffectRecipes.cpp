// The game's sound effects, one recipe each: soft, short and friendly; only the farewell is sad.
#include "SoundRecipes.h"

#include "Adsr.h"
#include "Filters.h"
#include "Instruments.h"
#include "Mixing.h"
#include "Noise.h"
#include "Oscillators.h"
#include "Pitch.h"
#include "Reverb.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tovrelune::SoundGen {
namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// Peak levels: interface clicks sit well under the creature, the big moments on top.
constexpr double InterfacePeakDb = -10.0;
constexpr double CreaturePeakDb = -6.0;
constexpr double RewardPeakDb = -5.0;
constexpr double MomentPeakDb = -3.0;

// A small, close room: just enough air around a sound.
constexpr Room Close{0.70, 0.5, 0.10, 0.25};
// A wider room for the big moments.
constexpr Room Hall{0.82, 0.45, 0.22, 0.45};

Signal Shaped(Signal signal, const Adsr& envelope) {
    envelope.Shape(signal);
    return signal;
}

// A hummed, closed-mouth voice: round enough to be friendly, a vibrato to make it alive.
Signal Hum(const Pitch& pitch, double seconds, const Adsr& envelope) {
    const Pitch alive = Wobble(pitch, 0.12, 5.5);
    Signal voice = Tone(Wave::Triangle, alive, seconds, 2500.0);
    MixInto(voice, Tone(Wave::Sine, alive, seconds), 0.0, 0.6);
    return Shaped(LowPass(std::move(voice), 1400.0), envelope);
}

// Air moving past: band-passed noise whose centre follows `centre`, swelling in and out.
Signal Swoosh(const Pitch& centre, double seconds, std::uint32_t seed) {
    Signal air = LowPass(LowPass(WhiteNoise(seconds, seed), 4000.0), 4000.0);
    return Shaped(SweptBandPass(std::move(air), centre, 1.4), {seconds * 0.35, 0.0, 1.0, seconds * 0.6});
}

// A short pitched blip that slides, for the interface.
Signal Blip(double fromHz, double toHz, double seconds) {
    return Shaped(Tone(Wave::Sine, Glide(fromHz, toHz, seconds * 0.6), seconds), {0.004, 0.03, 0.5, seconds * 0.6});
}

// One bite: a handful of tiny crackles close together, over a soft low munch.
Signal Bite(std::uint32_t seed) {
    Noise chance(seed);
    Signal bite = Silence(0.12);
    for (int crackle = 0; crackle < 10; ++crackle) {
        // One draw per statement: the order of draws must not depend on the compiler.
        const double at = 0.07 * chance.Unit();
        const double centre = 1400.0 + 1800.0 * chance.Unit();
        const double seconds = 0.018 + 0.02 * chance.Unit();
        const double level = 0.5 + 0.5 * chance.Unit();
        MixInto(bite, NoiseBurst(seconds, centre, 1.1, seed * 31 + crackle), at, level);
    }
    MixInto(bite, Struck(Glide(170.0, 120.0, 0.05), {{1.0, 1.0, 0.09}, {2.0, 0.3, 0.05}}, 0.1), 0.0, 0.5);
    return bite;
}

// An eggshell giving way: a few dry cracks in a row.
Signal Crack(std::uint32_t seed, double size) {
    Noise chance(seed);
    Signal crack = Silence(0.08);
    for (int piece = 0; piece < 3; ++piece) {
        const double seconds = 0.01 + 0.02 * size * chance.Unit();
        const double centre = 2200.0 + 1600.0 * chance.Unit();
        const double at = 0.012 * piece + 0.006 * chance.Unit();
        const double level = 0.6 + 0.4 * chance.Unit();
        MixInto(crack, NoiseBurst(seconds, centre, 0.9, seed * 17 + piece), at, level);
    }
    const double knockHz = 520.0 + 120.0 * chance.Unit();
    MixInto(crack, WoodKnock(knockHz, 0.0, seed), 0.0, 0.35 * size);
    return crack;
}

}  // namespace

Signal ButtonTap() {
    // A small wooden block, struck lightly.
    Signal tap = LowPass(WoodKnock(1050.0, 0.0, 11), 5000.0);
    tap.resize(SampleCount(0.09));
    FinishEffect(tap, InterfacePeakDb);
    return tap;
}

Signal PanelOpen() {
    // A soft upward swoosh that settles on a little rising blip.
    Signal open = Swoosh(Glide(500.0, 2000.0, 0.2), 0.22, 21);
    MixInto(open, Blip(660.0, 990.0, 0.12), 0.08, 0.35);
    open = WithRoom(std::move(open), Close);
    FinishEffect(open, InterfacePeakDb);
    return open;
}

Signal PanelClose() {
    // The same gesture downwards: the panel tucks itself away.
    Signal close = Swoosh(Glide(1800.0, 450.0, 0.2), 0.2, 22);
    MixInto(close, Blip(880.0, 587.0, 0.11), 0.03, 0.35);
    close = WithRoom(std::move(close), Close);
    FinishEffect(close, InterfacePeakDb);
    return close;
}

Signal Refusal() {
    // A hummed "nuh-uh", low and gentle: an explanation, not a buzzer.
    Signal refusal = Hum(Glide(NoteHz("E4"), Transpose(NoteHz("E4"), -0.4), 0.16), 0.17, {0.015, 0.05, 0.75, 0.06});
    MixInto(refusal, Hum(Glide(NoteHz("C4"), Transpose(NoteHz("C4"), -0.7), 0.26), 0.28, {0.02, 0.06, 0.7, 0.14}), 0.2);
    refusal = WithRoom(std::move(refusal), Close);
    FinishEffect(refusal, InterfacePeakDb + 2.0);
    return refusal;
}

Signal CreatureTap() {
    // A round little "boop" that bends up, like a surprised squeak through a cushion.
    const Pitch pitch = Glide(520.0, 780.0, 0.06);
    Signal boop = Shaped(Tone(Wave::Sine, pitch, 0.16), {0.004, 0.04, 0.6, 0.1});
    MixInto(boop,
            Shaped(Tone(
                       Wave::Sine, [&](double t) { return 2.0 * pitch(t); }, 0.1),
                   {0.004, 0.02, 0.3, 0.06}),
            0.0, 0.15);
    boop = WithRoom(std::move(boop), Close);
    FinishEffect(boop, CreaturePeakDb);
    return boop;
}

Signal CreatureCaress() {
    // A contented "mmm" that rises, over a faint purr.
    Signal caress =
        Hum(Path({{NoteHz("A4"), 0.25}, {NoteHz("D5"), 0.3}, {NoteHz("C5"), 0.0}}), 0.75, {0.08, 0.1, 0.8, 0.35});
    Signal purr = LowPass(LowPass(WhiteNoise(0.7, 61), 320.0), 320.0);
    purr = Modulated(std::move(purr), [](double t) { return 0.5 + 0.5 * std::sin(TwoPi * 24.0 * t); });
    MixInto(caress, Shaped(std::move(purr), {0.1, 0.1, 0.8, 0.3}), 0.02, 1.6);
    caress = WithRoom(std::move(caress), Close);
    FinishEffect(caress, CreaturePeakDb - 2.0);  // a held sound: lower, so it is no louder than a tap
    return caress;
}

Signal CreatureEat() {
    // Three crunchy bites, each a little softer than the one before.
    Signal eat = Silence(0.1);
    MixInto(eat, Bite(71), 0.0, 1.0);
    MixInto(eat, Bite(72), 0.17, 0.8);
    MixInto(eat, Bite(73), 0.33, 0.65);
    eat = WithRoom(std::move(eat), Close);
    FinishEffect(eat, CreaturePeakDb + 3.0);  // crackles are spiky: a higher peak for the same loudness
    return eat;
}

Signal CreatureSleep() {
    // A yawn: the voice rises as the mouth opens, then sinks and closes; a little breath goes with it.
    const double seconds = 1.2;
    const Pitch pitch = Path({{NoteHz("E4"), 0.28}, {NoteHz("G4"), 0.37}, {NoteHz("C4"), 0.45}, {NoteHz("A3"), 0.0}});
    const Pitch mouth = Path({{700.0, 0.32}, {1700.0, 0.33}, {450.0, 0.55}, {400.0, 0.0}});
    Signal yawn = SweptLowPass(Tone(Wave::SoftSaw, Wobble(pitch, 0.1, 5.0), seconds, 4000.0), mouth, 1.2);
    yawn = Shaped(std::move(yawn), {0.18, 0.3, 0.75, 0.55});
    Signal breath = SweptBandPass(LowPass(WhiteNoise(seconds, 81), 4000.0), mouth, 0.8);
    MixInto(yawn, Shaped(std::move(breath), {0.25, 0.3, 0.6, 0.6}), 0.0, 0.12);
    yawn = WithRoom(std::move(yawn), Close);
    FinishEffect(yawn, CreaturePeakDb - 1.0);
    return yawn;
}

Signal CreatureWake() {
    // Two quick rising chirps, the second a bit higher: awake and pleased about it.
    const auto chirp = [](double fromHz, double toHz, double seconds) {
        const Pitch pitch = Glide(fromHz, toHz, seconds * 0.7);
        Signal chirp = Tone(Wave::Sine, pitch, seconds);
        MixInto(chirp,
                Tone(
                    Wave::Sine, [&](double t) { return 2.0 * pitch(t); }, seconds),
                0.0, 0.12);
        return Shaped(std::move(chirp), {0.006, 0.03, 0.7, seconds * 0.45});
    };
    Signal wake = chirp(620.0, 1240.0, 0.13);
    MixInto(wake, chirp(740.0, 1480.0, 0.2), 0.15, 0.9);
    wake = WithRoom(std::move(wake), Close);
    FinishEffect(wake, CreaturePeakDb);
    return wake;
}

Signal EggTickle() {
    // A giggly wobble that climbs: the egg squirms under the finger.
    const double seconds = 0.5;
    const double giggleHz = 11.0;
    Signal tickle = Tone(Wave::Triangle, Wobble(Glide(520.0, 720.0, 0.45), 1.5, giggleHz), seconds, 3000.0);
    tickle =
        Modulated(std::move(tickle), [giggleHz](double t) { return 0.65 + 0.35 * std::sin(TwoPi * giggleHz * t); });
    tickle = Shaped(LowPass(std::move(tickle), 2600.0), {0.01, 0.05, 0.8, 0.14});
    tickle = WithRoom(std::move(tickle), Close);
    FinishEffect(tickle, CreaturePeakDb - 1.0);
    return tickle;
}

Signal EggHatch() {
    // Three small cracks, a bigger one with a soft pop as the shell opens, then a little sparkle.
    Signal hatch = Silence(0.1);
    MixInto(hatch, Crack(91, 0.6), 0.0, 0.55);
    MixInto(hatch, Crack(92, 0.7), 0.17, 0.7);
    MixInto(hatch, Crack(93, 0.8), 0.3, 0.8);
    MixInto(hatch, Crack(94, 1.0), 0.48, 1.0);
    MixInto(hatch, Struck(Glide(260.0, 130.0, 0.08), {{1.0, 1.0, 0.14}, {2.0, 0.2, 0.06}}, 0.16), 0.49, 0.7);
    MixInto(hatch, Sparkle(0.5, 6, 95), 0.54, 0.4);
    hatch = WithRoom(std::move(hatch), Hall);
    FinishEffect(hatch, MomentPeakDb);
    return hatch;
}

Signal Evolution() {
    // A warm chord that swells and rises a fourth while its filter opens, shimmering more and more,
    // and blooms into a bright chord at the moment of change.
    const double swell = 1.65;
    const double seconds = 2.0;
    Signal evolution = Silence(seconds);
    for (const char* note : {"G3", "D4", "G4", "B4"}) {
        for (double detune : {-0.07, 0.07}) {  // two voices a hair apart: a pad, not an organ
            const Pitch rising = Glide(Transpose(NoteHz(note), detune), Transpose(NoteHz(note), 5.0 + detune), swell);
            MixInto(evolution, Tone(Wave::SoftSaw, rising, seconds, 5000.0), 0.0, 0.12);
        }
    }
    evolution = SweptLowPass(std::move(evolution), Glide(350.0, 3200.0, swell), 1.1);
    evolution = Shaped(std::move(evolution), {swell, 0.25, 0.55, 0.3});
    Signal shimmer = Sparkle(swell, 12, 101);
    shimmer = Modulated(std::move(shimmer), [swell](double t) { return t / swell; });
    MixInto(evolution, shimmer, 0.15, 0.5);
    for (const char* note : {"C5", "E5", "G5", "C6"})
        MixInto(evolution, Chime(NoteHz(note), seconds - swell), swell, 0.22);
    evolution = WithRoom(std::move(evolution), Hall);
    FinishEffect(evolution, MomentPeakDb);
    return evolution;
}

Signal Discovery() {
    // A small fanfare, "ta-ta-ta-taaa" up a major chord on a soft horn, crowned with sparkles.
    const auto horn = [](const char* note, double seconds) {
        Signal horn = Tone(Wave::SoftSaw, Wobble(Steady(NoteHz(note)), 0.08, 5.0), seconds, 4500.0);
        return Shaped(LowPass(std::move(horn), 1800.0), {0.025, 0.08, 0.7, std::min(0.25, seconds * 0.5)});
    };
    Signal discovery = Silence(0.1);
    MixInto(discovery, horn("G4", 0.13), 0.0, 0.6);
    MixInto(discovery, horn("C5", 0.13), 0.14, 0.6);
    MixInto(discovery, horn("E5", 0.13), 0.28, 0.6);
    MixInto(discovery, horn("G5", 1.0), 0.42, 0.7);
    for (const char* note : {"C4", "E4", "G4"}) MixInto(discovery, horn(note, 1.0), 0.42, 0.3);
    for (const char* note : {"G5", "C6", "E6", "G6"}) MixInto(discovery, Chime(NoteHz(note), 0.6), 0.42, 0.12);
    MixInto(discovery, Sparkle(1.3, 10, 111), 0.5, 0.3);
    discovery = WithRoom(std::move(discovery), Hall);
    FinishEffect(discovery, MomentPeakDb);
    return discovery;
}

Signal Farewell() {
    // A soft flute walks down to the home note over a quiet minor chord: sad, but tender.
    const auto flute = [](const char* note, double seconds) {
        const Pitch breathing = Wobble(Steady(NoteHz(note)), 0.12, 4.5);
        Signal flute = Tone(Wave::Triangle, breathing, seconds, 2500.0);
        MixInto(flute, Tone(Wave::Sine, breathing, seconds), 0.0, 0.7);
        return Shaped(LowPass(std::move(flute), 1800.0), {0.06, 0.1, 0.8, std::min(0.35, seconds * 0.45)});
    };
    const auto chord = [](std::initializer_list<const char*> notes, double seconds) {
        Signal chord = Silence(seconds);
        for (const char* note : notes)
            MixInto(chord, Tone(Wave::Triangle, Steady(NoteHz(note)), seconds, 1500.0), 0.0, 0.1);
        return Shaped(std::move(chord), {0.25, 0.1, 0.9, 0.35});
    };
    Signal farewell = Silence(0.1);
    MixInto(farewell, flute("E5", 0.32), 0.0, 0.5);
    MixInto(farewell, flute("D5", 0.32), 0.28, 0.5);
    MixInto(farewell, flute("C5", 0.32), 0.56, 0.5);
    MixInto(farewell, flute("B4", 0.4), 0.84, 0.5);
    MixInto(farewell, flute("A4", 0.62), 1.2, 0.5);
    MixInto(farewell, chord({"A3", "C4", "E4"}, 0.66), 0.0);
    MixInto(farewell, chord({"F3", "A3", "C4"}, 0.45), 0.56);
    MixInto(farewell, chord({"E3", "G#3", "B3"}, 0.45), 0.88);
    MixInto(farewell, chord({"A3", "C4", "E4"}, 0.65), 1.18);
    farewell = WithRoom(std::move(farewell), Hall);
    FinishEffect(farewell, MomentPeakDb - 4.0);  // held and sad: it should not be loud
    return farewell;
}

Signal DecorTap() {
    // A knuckle on hollow wood: lower and boxier than the interface tap.
    Signal knock = LowPass(WoodKnock(340.0, 0.8, 121), 4000.0);
    knock = WithRoom(std::move(knock), Close);
    FinishEffect(knock, CreaturePeakDb + 2.0);  // one short knock needs a higher peak to be heard
    return knock;
}

Signal CoinGain() {
    // Two quick bell notes, each two partials that fade fast: bright but never shrill.
    const auto bell = [](double hz) { return Struck(Steady(hz), {{1.0, 1.0, 0.4}, {2.76, 0.25, 0.12}}, 0.4, 0.002); };
    Signal coin = bell(NoteHz("B5"));
    MixInto(coin, bell(NoteHz("E6")), 0.075, 0.9);
    coin = WithRoom(std::move(coin), Close);
    FinishEffect(coin, RewardPeakDb);
    return coin;
}

Signal Purchase() {
    // A quick major arpeggio on marimba, doubled by a soft chime an octave up, the top note ringing.
    Signal purchase = Silence(0.1);
    const char* notes[] = {"C5", "E5", "G5", "C6"};
    for (int i = 0; i < 4; ++i) {
        const double ring = i == 3 ? 0.55 : 0.3;
        MixInto(purchase, Marimba(NoteHz(notes[i]), ring), 0.07 * i, 0.7);
        MixInto(purchase, Chime(2.0 * NoteHz(notes[i]), ring * 0.8), 0.07 * i, 0.12);
    }
    MixInto(purchase, Sparkle(0.5, 3, 131), 0.25, 0.2);
    purchase = WithRoom(std::move(purchase), Close);
    FinishEffect(purchase, RewardPeakDb);
    return purchase;
}

Signal CareWash() {
    // Soap bubbles: a handful of soft round pops that rise in pitch, over a little splash of water.
    Signal wash = Silence(0.9);
    const double pops[][2] = {{0.0, 620.0}, {0.09, 760.0}, {0.2, 680.0}, {0.29, 900.0}, {0.41, 820.0}, {0.52, 1040.0}};
    for (const auto& pop : pops) {
        MixInto(wash, Blip(pop[1], pop[1] * 1.6, 0.07), pop[0], 0.55);
    }
    Signal splash = LowPass(BandPass(WhiteNoise(0.5, 141), 1800.0, 0.9), 3500.0);
    MixInto(wash, Shaped(std::move(splash), {0.02, 0.1, 0.3, 0.3}), 0.0, 0.35);
    wash = WithRoom(std::move(wash), Close);
    FinishEffect(wash, CreaturePeakDb);
    return wash;
}

Signal CareTidy() {
    // A broom's quick swish, then two light wooden knocks as things find their place.
    Signal tidy = Swoosh(Path({{900.0, 0.25}, {2400.0, 0.0}}), 0.3, 151);
    MixInto(tidy, LowPass(WoodKnock(520.0, 0.5, 152), 4000.0), 0.3, 0.7);
    MixInto(tidy, LowPass(WoodKnock(660.0, 0.5, 153), 4000.0), 0.42, 0.6);
    tidy = WithRoom(std::move(tidy), Close);
    FinishEffect(tidy, CreaturePeakDb);
    return tidy;
}

Signal CareLearn() {
    // The idea that dawns: three rising music-box notes and a little sparkle.
    Signal learn = Silence(0.1);
    const char* notes[] = {"G5", "B5", "D6"};
    for (int i = 0; i < 3; ++i) MixInto(learn, MusicBox(NoteHz(notes[i]), i == 2 ? 0.6 : 0.3), 0.11 * i, 0.7);
    MixInto(learn, Sparkle(0.45, 4, 161), 0.3, 0.18);
    learn = WithRoom(std::move(learn), Close);
    FinishEffect(learn, RewardPeakDb);
    return learn;
}

Signal CareScold() {
    // A small sulky "hmm-mm", falling: told off, not hurt.
    Signal scold =
        Hum(Path({{NoteHz("E4"), 0.16}, {NoteHz("E4"), 0.04}, {NoteHz("B3"), 0.0}}), 0.5, {0.03, 0.08, 0.7, 0.2});
    MixInto(scold, Hum(Steady(NoteHz("A3")), 0.32, {0.03, 0.06, 0.6, 0.18}), 0.3, 0.8);
    scold = WithRoom(std::move(scold), Close);
    FinishEffect(scold, CreaturePeakDb - 1.0);
    return scold;
}

Signal CreaturePurr() {
    // A content purr: a low rumble that swells and breathes twice, under a soft closed-mouth hum.
    const double seconds = 1.4;
    Signal purr = LowPass(LowPass(WhiteNoise(seconds, 171), 260.0), 260.0);
    purr = Modulated(std::move(purr), [](double t) {
        return (0.55 + 0.45 * std::sin(TwoPi * 26.0 * t)) * (0.6 + 0.4 * std::sin(TwoPi * 1.4 * t - 1.2));
    });
    purr = Shaped(std::move(purr), {0.15, 0.1, 0.9, 0.4});
    MixInto(purr, Hum(Path({{NoteHz("C4"), 0.6}, {NoteHz("D4"), 0.0}}), 1.0, {0.2, 0.1, 0.6, 0.4}), 0.1, 0.25);
    purr = WithRoom(std::move(purr), Close);
    FinishEffect(purr, CreaturePeakDb - 2.0);  // a held sound: no louder than a tap
    return purr;
}

}  // namespace Tovrelune::SoundGen
