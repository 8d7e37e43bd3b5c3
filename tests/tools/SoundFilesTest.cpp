// Every sound of the bank, as shipped: present, readable, audible, unclipped, click-free, and the music loops cleanly.
#include "SoundRecipes.h"
#include "WavFile.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace Tovrelune::SoundGen;

namespace {

struct Slot {
    const char* name;
    double minSeconds;
    double maxSeconds;
    bool loops;
};

// The game's sound bank, slot by slot, with how long each sound may run.
constexpr Slot Slots[] = {
    {"ambientMusic", 170.0, 190.0, true}, {"buttonTap", 0.05, 1.5, false},   {"panelOpen", 0.05, 1.5, false},
    {"panelClose", 0.05, 1.5, false},     {"refusal", 0.05, 1.5, false},     {"creatureTap", 0.05, 1.5, false},
    {"creatureCaress", 0.05, 1.5, false}, {"creatureEat", 0.05, 1.5, false}, {"creatureSleep", 0.05, 1.5, false},
    {"creatureWake", 0.05, 1.5, false},   {"eggTickle", 0.05, 1.5, false},   {"eggHatch", 0.05, 1.5, false},
    {"evolution", 1.0, 2.5, false},       {"discovery", 1.0, 2.5, false},    {"farewell", 1.5, 2.5, false},
    {"decorTap", 0.05, 1.5, false},       {"coinGain", 0.05, 1.5, false},    {"purchase", 0.05, 1.5, false},
    {"careWash", 0.05, 1.5, false},       {"careTidy", 0.05, 1.5, false},    {"careLearn", 0.05, 1.5, false},
    {"careScold", 0.05, 1.5, false},      {"creaturePurr", 0.5, 2.5, false},
};

constexpr double FullScale = 32767.0;
constexpr double AudibleRms = 0.01;     // -40 dBFS
constexpr double LoudestPeak = 0.8913;  // -1 dBFS
constexpr double NearZero = 0.002;      // -54 dBFS: no click when a sound starts or stops
// The music begins inside the room's faint echo of its own last bar (that is what makes the seam
// vanish); at the music's volume that first step is still far below hearing.
constexpr double LoopNearZero = 0.005;  // -46 dBFS
constexpr double LargestDcOffset = 0.001;

void PrintTo(const Slot& slot, std::ostream* out) { *out << slot.name; }

double Level(std::int16_t sample) { return sample / FullScale; }

class ShippedSound : public testing::TestWithParam<Slot> {};

}  // namespace

TEST(SoundBank, HasExactlyOneRecipePerSlot) {
    ASSERT_EQ(SoundRecipes().size(), std::size(Slots));
    for (const Slot& slot : Slots) {
        const SoundRecipe* recipe = FindSoundRecipe(slot.name);
        ASSERT_NE(recipe, nullptr) << slot.name;
        EXPECT_EQ(recipe->loops, slot.loops) << slot.name;
    }
    EXPECT_EQ(FindSoundRecipe("noSuchSound"), nullptr);
}

TEST_P(ShippedSound, IsAReadableAudibleCleanMonoFile) {
    const Slot slot = GetParam();
    const SoundRecipe* recipe = FindSoundRecipe(slot.name);
    ASSERT_NE(recipe, nullptr);

    // What the recipe makes survives the WAV writer and reader unchanged...
    const WavFile written = WavFile::FromSignal(recipe->render());
    const std::vector<std::uint8_t> bytes = written.Encode();
    std::string error;
    const std::optional<WavFile> read = WavFile::Decode(bytes, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->sampleRate, 44100);
    EXPECT_EQ(read->channels, 1);
    EXPECT_EQ(read->samples, written.samples);

    // ...and is exactly what the build put in the assets folder (same recipe, same seeds, same
    // bytes). The music ships as Ogg Vorbis: its file decodes to the render within the codec's
    // loss, sample for sample and at its full length, so the loop keeps its seam.
    std::vector<std::int16_t> s = read->samples;
    if (slot.loops) {
        const std::filesystem::path file = std::string(TOVRELUNE_SOUNDS_DIR) + "/" + slot.name + ".ogg";
        std::ifstream in(file, std::ios::binary);
        const std::vector<unsigned char> ogg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(ogg.empty()) << file;
        EXPECT_LT(ogg.size(), bytes.size() / 8) << "compressed to less than an eighth of its PCM";
        int channels = 0, rate = 0;
        short* decoded = nullptr;
        const int frames =
            stb_vorbis_decode_memory(ogg.data(), static_cast<int>(ogg.size()), &channels, &rate, &decoded);
        ASSERT_GT(frames, 0);
        EXPECT_EQ(channels, 1);
        EXPECT_EQ(rate, 44100);
        s.assign(decoded, decoded + frames);
        std::free(decoded);
        ASSERT_EQ(s.size(), read->samples.size()) << "the decoded music has the render's exact length";
        double error2 = 0.0, signal2 = 0.0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double d = Level(s[i]) - Level(read->samples[i]);
            error2 += d * d;
            signal2 += Level(read->samples[i]) * Level(read->samples[i]);
        }
        EXPECT_LT(10.0 * std::log10(error2 / signal2), -20.0) << "the codec's loss stays far under the music";
    } else {
        const std::optional<WavFile> built =
            WavFile::Load(std::string(TOVRELUNE_SOUNDS_DIR) + "/" + slot.name + ".wav", error);
        ASSERT_TRUE(built) << error;
        EXPECT_EQ(built->Encode(), bytes) << slot.name << ".wav in the build differs from a fresh render";
    }

    ASSERT_FALSE(s.empty());
    EXPECT_GE(read->Seconds(), slot.minSeconds);
    EXPECT_LE(read->Seconds(), slot.maxSeconds);

    double sum = 0.0, squares = 0.0, peak = 0.0;
    for (std::int16_t sample : s) {
        sum += Level(sample);
        squares += Level(sample) * Level(sample);
        peak = std::max(peak, std::fabs(Level(sample)));
    }
    EXPECT_GT(std::sqrt(squares / s.size()), AudibleRms) << "too quiet to hear";
    EXPECT_LT(peak, LoudestPeak) << "closer than 1 dB to clipping";
    EXPECT_LT(std::fabs(sum / s.size()), LargestDcOffset) << "DC offset";
    const double nearZero = slot.loops ? LoopNearZero : NearZero;
    EXPECT_LE(std::fabs(Level(s.front())), nearZero) << "starts with a click";
    EXPECT_LE(std::fabs(Level(s.back())), nearZero) << "ends with a click";

    if (slot.loops) {
        // Across the seam the wave moves no more than it does just before and just after it.
        double localStep = 0.0;
        for (std::size_t i = 0; i < 64; ++i) {
            localStep = std::max(localStep, std::fabs(Level(s[i + 1]) - Level(s[i])));
            localStep = std::max(localStep, std::fabs(Level(s[s.size() - 1 - i]) - Level(s[s.size() - 2 - i])));
        }
        const double seamStep = std::fabs(Level(s.front()) - Level(s.back()));
        EXPECT_LE(seamStep, 2.0 * localStep + 2.0 / FullScale) << "the loop jumps where it repeats";
    }
}

INSTANTIATE_TEST_SUITE_P(SoundBank, ShippedSound, testing::ValuesIn(Slots),
                         [](const testing::TestParamInfo<Slot>& info) { return std::string(info.param.name); });
