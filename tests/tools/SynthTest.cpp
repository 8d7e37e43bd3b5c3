// The synth's building blocks where a fault would spoil every sound: envelopes, noise, notes, filters, loops, WAV.
#include "Adsr.h"
#include "Filters.h"
#include "Mixing.h"
#include "Noise.h"
#include "Oscillators.h"
#include "Pitch.h"
#include "WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

using namespace Tovrelune::SoundGen;

// Shape works in place on a signal of ones, so what is read back afterwards is the envelope
// itself.
TEST(Adsr, NeverStartsFasterThanTwoMillisecondsAndEndsAtZero) {
    Signal held(SampleCount(0.2), 1.0f);
    Adsr{0.0, 0.0, 1.0, 0.0}.Shape(held);
    EXPECT_EQ(held.front(), 0.0f);
    // Halfway up a 2 ms ramp the level is about 0.5. An attack taken literally as 0 ms would
    // already read 1.0 here.
    EXPECT_LE(held[SampleCount(0.001)], 0.55f) << "a 0 ms attack still rises over 2 ms";
    EXPECT_NEAR(held[SampleCount(0.1)], 1.0f, 1e-6f);
    // The release was given as 0 s as well, yet the last sample must still come down to zero.
    EXPECT_NEAR(held.back(), 0.0f, 1e-6f);
}

// The stages ask for 0.1 + 0.1 + 0.1 = 0.3 s and the note lasts 0.05 s, so the envelope has to fit
// itself into the time it has. The peak check rules out reaching zero at both ends by staying near
// silence.
TEST(Adsr, ANoteShorterThanItsStagesStillRisesAndFallsToZero) {
    Signal blip(SampleCount(0.05), 1.0f);
    Adsr{0.1, 0.1, 0.5, 0.1}.Shape(blip);
    EXPECT_EQ(blip.front(), 0.0f);
    EXPECT_NEAR(blip.back(), 0.0f, 1e-6f);
    EXPECT_GT(Peak(blip), 0.5);
}

TEST(Noise, AFixedSeedGivesTheSameNoiseEveryTime) {
    EXPECT_EQ(WhiteNoise(0.1, 42), WhiteNoise(0.1, 42));
    // Without this line a generator that ignored its seed would pass.
    EXPECT_NE(WhiteNoise(0.1, 42), WhiteNoise(0.1, 43));
    const Signal noise = WhiteNoise(1.0, 7);
    EXPECT_LE(Peak(noise), 1.0);
    EXPECT_NEAR(Rms(noise), 1.0 / std::sqrt(3.0), 0.01);  // uniform in -1..1
}

TEST(Pitch, NoteNamesAreEqualTemperedFromA440) {
    // Each pitch is 440 × 2^(n/12), with n the semitones from A4: C4 is nine below, 440 ×
    // 2^(-9/12) = 261.626. The table covers naturals, a flat, sharps and several octaves.
    const struct {
        const char* name;
        double hz;
    } cases[] = {{"A4", 440.0},    {"C5", 523.251},  {"C4", 261.626}, {"F#4", 369.994},
                 {"Bb3", 233.082}, {"G#3", 207.652}, {"C6", 1046.502}};
    for (const auto& c : cases) EXPECT_NEAR(NoteHz(c.name), c.hz, 0.001) << c.name;
    // In order: nothing, a letter past G, no octave, an accidental without an octave, a lowercase
    // letter, a two-digit octave, an unknown accidental. Each must throw rather than give some
    // pitch.
    for (const char* bad : {"", "H4", "C", "C#", "c4", "C44", "Cx4"})
        EXPECT_THROW(NoteHz(bad), std::invalid_argument) << bad;
}

TEST(Filters, LowPassKeepsTheLowsAndTamesTheHighs) {
    const Signal low = Tone(Wave::Sine, Steady(200.0), 0.5);
    const Signal high = Tone(Wave::Sine, Steady(10000.0), 0.5, 20000.0);
    EXPECT_NEAR(Rms(LowPass(low, 1000.0)), Rms(low), 0.02);
    // 10 kHz is a decade above the cutoff: a first-order slope loses only about 20 dB there and
    // would fail, a second-order one loses about 40 dB.
    EXPECT_LT(Rms(LowPass(high, 1000.0)), Rms(high) * 0.02);  // more than 34 dB down
    // A sine's RMS does not depend on its frequency, so the 200 Hz tone serves as the reference
    // for the 1000 Hz one.
    EXPECT_NEAR(Rms(BandPass(Tone(Wave::Sine, Steady(1000.0), 0.5), 1000.0, 2.0)), Rms(low),
                0.02);  // unity at the centre
}

TEST(Mixing, WhatRunsPastTheEndOfALoopComesBackAtItsStart) {
    Signal loop = Silence(0.1);
    const Signal note(SampleCount(0.05), 1.0f);
    // The 50 ms note starts 20 ms before the end of a 100 ms loop: 20 ms fit, and the other 30 ms
    // land at the start.
    MixIntoLoop(loop, note, loop.size() - SampleCount(0.02), 0.5);
    EXPECT_EQ(loop.size(), SampleCount(0.1));
    EXPECT_EQ(loop.back(), 0.5f);
    EXPECT_EQ(loop.front(), 0.5f);
    // The wrapped part ends exactly here; the next sample is still the silence the loop began
    // with.
    EXPECT_EQ(loop[SampleCount(0.03) - 1], 0.5f);
    EXPECT_EQ(loop[SampleCount(0.03)], 0.0f);
}

TEST(Mixing, FinishedEffectsSitAtTheirPeakAndRefuseToClip) {
    // Tripled so that the finishing step has to bring the level down; -6 dB is a peak of about
    // 0.501.
    Signal sound = Scaled(Tone(Wave::Triangle, Steady(440.0), 0.3), 3.0);
    FinishEffect(sound, -6.0);
    EXPECT_NEAR(Peak(sound), DecibelsToGain(-6.0), 1e-4);
    EXPECT_EQ(sound.front(), 0.0f);
    EXPECT_EQ(sound.back(), 0.0f);
    EXPECT_THROW(FinishEffect(sound, 0.0), std::invalid_argument);
}

TEST(WavFile, SamplesRoundAndHoldAtFullScale) {
    const WavFile file =
        WavFile::FromSignal({0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f, 0.75f / 32767.0f, 0.25f / 32767.0f});
    EXPECT_EQ(file.samples, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767, -32767, 1, 0}));
}

TEST(WavFile, ReadsItsOwnFilesAndSkipsChunksItDoesNotNeed) {
    WavFile original;
    // -32768 is a value FromSignal does not give for -1.0 or below, but a file may hold it, so it
    // must survive the round trip.
    original.samples = {0, 1, -1, 32767, -32768, 1234};
    std::vector<std::uint8_t> bytes = original.Encode();
    // 44 bytes of header, then six samples of two bytes.
    ASSERT_EQ(bytes.size(), 44u + 12u);
    // A tool may add a metadata chunk (odd-sized, so padded) between the format and the samples.
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the data chunk begins: 12 bytes of RIFF header and 24 of format chunk
    // come first. Stepping over the new chunk by 3 bytes instead of the padded 4 would miss the
    // next chunk's name.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    std::string error;
    const auto read = WavFile::Decode(bytes, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->samples, original.samples);
    EXPECT_EQ(read->sampleRate, 44100);
    EXPECT_EQ(read->channels, 1);
}

TEST(WavFile, RejectsWhatIsNotSixteenBitPcmWithAReason) {
    const std::vector<std::uint8_t> good = [] {
        WavFile file;
        file.samples = {1, 2, 3, 4};
        return file.Encode();
    }();
    // Copies the good file and changes one byte, so each case has a single cause. The offsets used
    // are 0 for the RIFF mark, 20 for the format tag, 34 for the bits per sample and 40 for the
    // data size.
    const auto with = [&good](std::size_t at, std::uint8_t value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"not RIFF", with(0, 'X'), "not a RIFF/WAVE file"},
        {"truncated samples", std::vector<std::uint8_t>(good.begin(), good.end() - 3), "runs past the end"},
        {"8-bit", with(34, 8), "not 16-bit PCM"},
        {"floating point", with(20, 3), "not 16-bit PCM"},
        {"no samples", std::vector<std::uint8_t>(good.begin(), good.begin() + 36), "no sample data"},
        {"half a frame",
         [&] {
             // The size field and the real length both become 7, so the chunk is complete and only
             // the frame check can object: 7 bytes are three and a half samples.
             auto b = with(40, 7);
             b.resize(44 + 7);
             return b;
         }(),
         "whole frames"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WavFile::Decode(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(WavFile, AFailedSaveNamesTheFileAndLeavesNothingBehind) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "soundgen_save_test";
    // Clears what an interrupted earlier run may have left, since the first save relies on the
    // folder being absent.
    std::filesystem::remove_all(folder);
    WavFile file;
    file.samples = {1, 2, 3};
    std::string error;
    EXPECT_FALSE(file.Save(folder / "missing" / "tap.wav", error));
    EXPECT_NE(error.find("tap.wav"), std::string::npos) << error;

    std::filesystem::create_directories(folder);
    ASSERT_TRUE(file.Save(folder / "tap.wav", error)) << error;
    // Shorter than the first save, so samples left over from the old file would show in the
    // comparison below.
    file.samples = {4, 5};
    ASSERT_TRUE(file.Save(folder / "tap.wav", error)) << error;  // replaces the old file
    const auto read = WavFile::Load(folder / "tap.wav", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->samples, (std::vector<std::int16_t>{4, 5}));
    EXPECT_FALSE(std::filesystem::exists(folder / "tap.wav.partial"));
    EXPECT_FALSE(WavFile::Load(folder / "absent.wav", error));
    EXPECT_NE(error.find("absent.wav"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}
