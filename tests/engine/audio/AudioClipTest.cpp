// WAV clips: the game's synthesised sounds load with the right length, and bad files are refused
// with a reason.
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Engine::AudioClip;

// Writes the lowest byte first, as WAV files need: 22050 is 0x5622 and becomes 22 56 00 00.
void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void PutU16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
// Copies exactly four characters without the terminator, so a shorter tag has to be filled with
// spaces, as in "fmt ".
void PutTag(std::vector<unsigned char>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

// The defaults describe one second of 16-bit mono PCM. Tests override fields with designated
// initialisers, which must follow the declaration order, so reordering the fields would break
// them.
struct WavLayout {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint32_t frames = 22050;
    bool extraChunk = false;
};

// Builds everything after the RIFF size field first, because that size counts the "WAVE" tag and
// all the chunks.
std::vector<unsigned char> MakeWav(const WavLayout& layout) {
    std::vector<unsigned char> body;
    PutTag(body, "WAVE");
    // The chunk declares 3 bytes but takes up 4. A reader that does not skip the padding byte
    // would look for the next tag one byte too early.
    if (layout.extraChunk) {
        PutTag(body, "LIST");
        PutU32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});  // odd size, padded
    }
    PutTag(body, "fmt ");
    PutU32(body, 16);
    PutU16(body, layout.format);
    PutU16(body, layout.channels);
    PutU32(body, layout.rate);
    // Bytes per second: 22050 * 1 * 16 / 8 = 44100 with the defaults.
    PutU32(body, layout.rate * layout.channels * layout.bits / 8);
    PutU16(body, static_cast<std::uint16_t>(layout.channels * layout.bits / 8));
    PutU16(body, layout.bits);
    PutTag(body, "data");
    const std::uint32_t dataSize = layout.frames * layout.channels * layout.bits / 8;
    PutU32(body, dataSize);
    // Sample i holds i * 37, cut to 16 bits. Data goes out two bytes at a time, so dataSize has to
    // be even to match the size just written; the 8-bit case gives 22050, which is.
    for (std::uint32_t i = 0; i < dataSize / 2; ++i) PutU16(body, static_cast<std::uint16_t>(i * 37));
    std::vector<unsigned char> file;
    PutTag(file, "RIFF");
    PutU32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

TEST(AudioClip, SixteenBitWavesLoadWithTheirDuration) {
    std::string error;
    const auto mono = AudioClip::FromWavBytes(MakeWav({.frames = 11025, .extraChunk = true}), "tap", error);
    ASSERT_NE(mono, nullptr) << error;
    EXPECT_EQ(mono->Channels(), 1);
    // 11025 frames at 22050 per second make half a second.
    EXPECT_DOUBLE_EQ(mono->DurationSeconds(), 0.5);
    // Sample 1 is 1 * 37, which only comes out right if the data starts at the correct byte, past
    // the extra chunk, and is read low byte first.
    EXPECT_EQ(mono->Samples()[1], 37);

    const auto stereo =
        AudioClip::FromWavBytes(MakeWav({.channels = 2, .rate = 44100, .frames = 66150}), "music", error);
    ASSERT_NE(stereo, nullptr) << error;
    // Frames, not samples: 66150 frames hold 132300 samples in stereo, and 66150 / 44100 gives the
    // 1.5 seconds below.
    EXPECT_EQ(stereo->FrameCount(), 66150u);
    EXPECT_DOUBLE_EQ(stereo->DurationSeconds(), 1.5);
}

TEST(AudioClip, FilesItCannotPlayAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* reason;
    };
    std::vector<unsigned char> noData = MakeWav({});
    // Keeps 36 bytes, so the file ends just before the "data" tag while its RIFF size still gives
    // the full length.
    noData.resize(12 + 8 + 16);  // RIFF header and the format chunk only
    const Case cases[] = {
        {"not a wave", {'h', 'e', 'l', 'l', 'o'}, "not a RIFF/WAVE"},
        {"8-bit", MakeWav({.bits = 8}), "8-bit"},
        {"compressed", MakeWav({.format = 3}), "not PCM"},
        {"six channels", MakeWav({.channels = 6}), "channels"},
        {"no data", noData, "no data chunk"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::FromWavBytes(c.bytes, "bad", error), nullptr) << c.what;
        // The reason may stand anywhere in the message, so the wording around it can change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    EXPECT_EQ(AudioClip::LoadWav("/nonexistent/sound.wav", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/sound.wav"), std::string::npos);
    // Three samples cannot be split into two-channel frames. FromSamples takes no error string, so
    // it throws instead.
    EXPECT_THROW(AudioClip::FromSamples("x", {1, 2, 3}, 2, 44100), std::invalid_argument);

    // The music's format: a damaged or missing Ogg file is refused with its reason, never played as noise.
    EXPECT_EQ(AudioClip::FromOggBytes({'O', 'g', 'g', 'S', 0, 2, 0, 0}, "bad", error), nullptr);
    EXPECT_NE(error.find("not an Ogg Vorbis stream"), std::string::npos) << error;
    EXPECT_EQ(AudioClip::FromOggBytes(MakeWav({}), "wave", error), nullptr) << "a WAV is not Ogg";
    EXPECT_EQ(AudioClip::StreamOggBytes({'O', 'g', 'g', 'S', 0, 2, 0, 0}, "bad", error), nullptr);
    EXPECT_NE(error.find("not an Ogg Vorbis stream"), std::string::npos) << error;
    EXPECT_EQ(AudioClip::LoadFile("/nonexistent/music.ogg", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/music.ogg"), std::string::npos) << error;
}

}  // namespace
