// Sound through OpenAL Soft, captured by its wave-file writer: tones are heard at their pitch, loops
// loop until stopped, one-shots overlap, and a missing device is silent rather than an error.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/sdl/AlAudio.h"
#include "engine/backend/sdl/AlAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/platform/BackendLog.h"
#include "OggFile.h"

namespace Engine::Sdl {
namespace {

// Each playing test starts generated tones on an audio object, waits in real time, then closes it
// so that the WAV file it wrote can be parsed. ReadWave turns that file into float samples,
// FindBursts cuts them into stretches of sound, and the assertions compare lengths, pitch and
// loudness. The capture path and the configuration behind it are set once per process and shared
// by the tests, so the fixture prepares them before a device is opened. Sample positions are
// turned into seconds with Rate, which is why the capture has to run at that same rate.
constexpr int Rate = 44100;

// Makes mono 16-bit samples starting at phase zero. The amplitude must stay within 1: 0.5 peaks
// near 16384, while anything above 1 would go past 32767 and not fit the cast.
std::vector<std::int16_t> Tone(double hertz, double seconds, double amplitude) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * Rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double value = amplitude * std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / Rate);
        samples[i] = static_cast<std::int16_t>(std::lround(value * 32767.0));
    }
    return samples;
}

// The first channel of a WAV file written by OpenAL Soft, as floats in -1..1.
struct Capture {
    int rate = 0;
    std::vector<float> samples;
};

// Walks the file chunk by chunk and succeeds at the first data chunk, keeping the first channel of
// each frame. Samples are appended, so pass a fresh Capture. On failure it returns false with the
// reason in why.
bool ReadWave(const std::string& path, Capture& capture, std::string& why) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // 44 bytes is the smallest plain header: 12 for RIFF/WAVE, 24 for the fmt chunk and 8 for the
    // data chunk's own header. A file that could not be opened reads as empty and is reported here
    // too.
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        why = "not a WAV file: " + path;
        return false;
    }
    // WAV numbers are little-endian. The bytes go through unsigned char because a plain char may
    // be signed, and 0xAC would then spread ones over the high bits.
    const auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1])
                                                                                 << 8);
    };
    // Shift binds tighter than the bitwise or, so this is the low half plus the high half moved
    // up: bytes 44 AC 00 00 give 0xAC44, which is 44100.
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    unsigned format = 0;
    unsigned channels = 0;
    unsigned bits = 0;
    std::size_t offset = 12;
    // Eight bytes are a chunk's id and size, so the walk ends when not even that much is left.
    while (offset + 8 <= bytes.size()) {
        const std::string id(bytes.data() + offset, 4);
        std::size_t size = u32(offset + 4);
        const std::size_t body = offset + 8;
        if (id == "fmt ") {
            format = u16(body);
            channels = u16(body + 2);
            capture.rate = static_cast<int>(u32(body + 4));
            bits = u16(body + 14);
            // 0xFFFE marks the extensible layout. The sub-format lies at byte 24, after 16 bytes
            // of plain fields, 2 of extension size, 2 of valid bits and 4 of speaker mask.
            if (format == 0xFFFE) {
                format = u16(body + 24);  // the sub-format GUID starts with the plain format tag
            }
        } else if (id == "data") {
            // The declared size is cut to what the file really holds, so a header promising too
            // much cannot send the loop below past the end of the buffer.
            size = std::min(size, bytes.size() - body);
            // Bytes per frame: 2 channels of 16 bits give 4. It is zero while channels and bits
            // still have their initial zeros, that is when no fmt chunk came first.
            const std::size_t frame = channels * bits / 8;
            if (frame == 0) {
                why = "no fmt chunk before data";
                return false;
            }
            // Stepping by whole frames while reading at the frame's start picks the first channel.
            // An incomplete frame at the end is dropped.
            for (std::size_t at = body; at + frame <= body + size; at += frame) {
                if (format == 1 && bits == 16) {
                    capture.samples.push_back(static_cast<float>(static_cast<std::int16_t>(u16(at))) / 32768.0f);
                } else if (format == 3 && bits == 32) {
                    float value = 0.0f;
                    std::memcpy(&value, bytes.data() + at, 4);
                    capture.samples.push_back(value);
                } else {
                    why = "unexpected sample format " + std::to_string(format) + "/" + std::to_string(bits);
                    return false;
                }
            }
            return true;
        }
        // RIFF pads chunks to an even length without counting the pad byte, so a 5-byte chunk
        // moves the walk on by 6. Without this, the next id would be read one byte off.
        offset = body + size + (size & 1);
    }
    why = "no data chunk";
    return false;
}

// A stretch of sound between silences.
struct Burst {
    // The range is half open: end is one past the last loud sample, so end minus begin is the
    // length in samples.
    std::size_t begin = 0;
    std::size_t end = 0;
    float peak = 0.0f;
    float rms = 0.0f;
    double hertz = 0.0;  // from the zero crossings
};

// Works in two passes: the first finds the limits of each burst from its loud samples, the second
// measures peak, rms and pitch between those limits. Silence before, between and after bursts
// counts towards none of them.
std::vector<Burst> FindBursts(const Capture& capture) {
    std::vector<Burst> bursts;
    const std::size_t gap = static_cast<std::size_t>(capture.rate / 20);  // 50 ms of silence separates bursts
    std::size_t lastLoud = 0;
    bool open = false;
    for (std::size_t i = 0; i < capture.samples.size(); ++i) {
        // A tone also drops below this level around each zero crossing, so a quiet sample is just
        // skipped. A burst is closed only by a quiet run longer than gap, 2205 samples at 44100
        // Hz.
        if (std::abs(capture.samples[i]) < 0.01f) {
            continue;
        }
        // The open flag forces the first burst. lastLoud starts at 0, so sound beginning within
        // the first 50 ms would otherwise open none, and back() would be called on an empty
        // vector.
        if (!open || i - lastLoud > gap) {
            bursts.push_back({i, i + 1});
            open = true;
        }
        bursts.back().end = i + 1;
        lastLoud = i;
    }
    for (Burst& burst : bursts) {
        double energy = 0.0;
        int crossings = 0;
        for (std::size_t i = burst.begin; i < burst.end; ++i) {
            const float s = capture.samples[i];
            burst.peak = std::max(burst.peak, std::abs(s));
            energy += static_cast<double>(s) * s;
            if (i > burst.begin && (capture.samples[i - 1] < 0.0f) != (s < 0.0f)) {
                ++crossings;
            }
        }
        const double seconds = static_cast<double>(burst.end - burst.begin) / capture.rate;
        burst.rms = static_cast<float>(std::sqrt(energy / static_cast<double>(burst.end - burst.begin)));
        // A sine crosses zero twice a period: 264 crossings in 0.3 s are 132 periods, hence 440
        // Hz.
        burst.hertz = crossings / 2.0 / seconds;
    }
    return bursts;
}

class AudioTest : public ::testing::Test {
protected:
    // OpenAL Soft reads its configuration once per process: the first test decides where it writes.
    static const std::string& CapturePath() {
        // The static initialiser runs on the first call only, and later calls return the same
        // path, whichever test is running.
        static const std::string path = [] {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            const std::string base = std::string(TOVRELUNE_RENDER_ARTEFACTS) + "/audio-" + info->name();
            // The stream is flushed and closed when the lambda returns, which is before a test
            // body opens the device and has the configuration read.
            std::ofstream config(base + ".conf");
            // Signed 16-bit output is one of the two sample formats ReadWave accepts, and the
            // fixed frequency keeps the mixer at the rate the tests calculate with.
            config << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=" << Rate
                   << "\n[wave]\nfile=" << base << ".wav\n";
            setenv("ALSOFT_CONF", (base + ".conf").c_str(), 1);
            return base + ".wav";
        }();
        return path;
    }

    // Running before each test body, this also sets the variable for the tests that open AlAudio
    // without going through Record.
    void SetUp() override { CapturePath(); }

    // Plays what play() starts, waits, closes the device and reads the file back.
    template <typename Play>
    std::vector<Burst> Record(double seconds, Play play, Capture* kept = nullptr) {
        {
            // The block destroys the audio object before the file is read, so the capture is
            // complete by then. Recordings share one path, and each must replace the last: the
            // pitch test records twice and expects one burst each time.
            std::unique_ptr<AlAudio> audio = AlAudio::Open({});
            EXPECT_TRUE(audio->Available()) << "the wave writer is a device";
            play(*audio);
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        }
        Capture capture;
        std::string why;
        EXPECT_TRUE(ReadWave(CapturePath(), capture, why)) << why;
        EXPECT_EQ(capture.rate, Rate);
        std::vector<Burst> bursts = FindBursts(capture);
        // The capture can be moved out here because FindBursts has already taken what it needs
        // from it.
        if (kept != nullptr) {
            *kept = std::move(capture);
        }
        return bursts;
    }
};

TEST_F(AudioTest, ToneIsHeardAtItsPitch) {
    const struct {
        float pitch;
        double hertz;
    } cases[] = {{1.0f, 440.0}, {1.5f, 660.0}};
    // Pitch is a playback speed, so at 1.5 the 440 Hz tone comes out at 660 Hz and its 0.3 s
    // shrink to 0.2 s. The 0.55 s wait covers both cases.
    const std::vector<std::int16_t> tone = Tone(440.0, 0.3, 0.5);
    for (const auto& c : cases) {
        const std::vector<Burst> bursts = Record(0.55, [&](AlAudio& audio) {
            const SoundBufferHandle buffer = audio.CreateBuffer(tone, 1, Rate);
            const SoundSourceHandle source = audio.CreateSource();
            audio.SetBuffer(source, buffer);
            audio.SetPitch(source, c.pitch);
            audio.Play(source);
            EXPECT_TRUE(audio.IsPlaying(source));
        });
        ASSERT_EQ(bursts.size(), 1u) << "pitch " << c.pitch;
        EXPECT_GT(bursts[0].rms, 0.1f) << "not silence";
        EXPECT_NEAR(bursts[0].hertz, c.hertz, c.hertz * 0.02) << "pitch " << c.pitch;
        EXPECT_NEAR(static_cast<double>(bursts[0].end - bursts[0].begin) / Rate, 0.3 / c.pitch, 0.03);
    }
}

TEST_F(AudioTest, LoopKeepsPlayingUntilStopped) {
    // 0.1 s holds 44 whole periods of 440 Hz, so the end of the clip joins its beginning in phase.
    const std::vector<std::int16_t> tone = Tone(440.0, 0.1, 0.5);
    // The 0.3 s wait after the stop is what gives the upper bound its meaning: a loop that ignored
    // Stop would sound for about 0.75 s, beyond the 0.6 s allowed.
    const std::vector<Burst> bursts = Record(0.3, [&](AlAudio& audio) {
        const SoundBufferHandle buffer = audio.CreateBuffer(tone, 1, Rate);
        const SoundSourceHandle source = audio.CreateSource();
        audio.SetBuffer(source, buffer);
        audio.SetLooping(source, true);
        audio.Play(source);
        std::this_thread::sleep_for(std::chrono::milliseconds(450));
        EXPECT_TRUE(audio.IsPlaying(source));
        audio.Stop(source);
        EXPECT_FALSE(audio.IsPlaying(source));
    });
    ASSERT_EQ(bursts.size(), 1u);
    const double seconds = static_cast<double>(bursts[0].end - bursts[0].begin) / Rate;
    EXPECT_GT(seconds, 0.35) << "a 0.1 s clip went round several times";
    EXPECT_LT(seconds, 0.6) << "and stopped when asked";
}

TEST_F(AudioTest, GainZeroIsSilent) {
    // At 0.8 the tone is far above the 0.01 threshold of FindBursts, so an empty result can be put
    // down to the gain.
    const std::vector<std::int16_t> tone = Tone(440.0, 0.2, 0.8);
    const std::vector<Burst> bursts = Record(0.35, [&](AlAudio& audio) {
        const SoundSourceHandle source = audio.CreateSource();
        audio.SetBuffer(source, audio.CreateBuffer(tone, 1, Rate));
        audio.SetGain(source, 0.0f);
        audio.Play(source);
    });
    EXPECT_TRUE(bursts.empty());
}

TEST_F(AudioTest, OneShotsOverlapInsteadOfCuttingEachOtherOff) {
    const std::vector<std::int16_t> tone = Tone(440.0, 0.2, 0.9);
    const std::vector<Burst> bursts = Record(0.35, [&](AlAudio& audio) {
        const SoundBufferHandle buffer = audio.CreateBuffer(tone, 1, Rate);
        // A single voice serves as the reference. The 0.2 s tone is over well before the 400 ms
        // are, leaving far more than the 50 ms of silence that separates two bursts.
        audio.PlayOneShot(buffer, 0.25f);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        // Each voice peaks at no more than 0.9 * 0.25 = 0.225, so three sum to 0.675 at most and
        // clipping cannot flatten the ratio measured below.
        for (int i = 0; i < 3; ++i) {
            audio.PlayOneShot(buffer, 0.25f);
        }
        EXPECT_EQ(audio.PlayingOneShots(), 3);
    });
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_NEAR(bursts[1].peak / bursts[0].peak, 3.0f, 0.35f) << "three voices add up";
}

TEST_F(AudioTest, BusyPoolGivesWayToTheNewestOneShot) {
    const std::vector<std::int16_t> tone = Tone(440.0, 0.5, 0.5);
    Record(0.05, [&](AlAudio& audio) {
        const SoundBufferHandle buffer = audio.CreateBuffer(tone, 1, Rate);
        // The shots last 0.5 s and are started back to back, so none has ended by the time they
        // are counted, and the 8 comes from the pool's limit.
        for (int i = 0; i < 12; ++i) {
            audio.PlayOneShot(buffer);
        }
        EXPECT_EQ(audio.PlayingOneShots(), 8) << "the pool's eight voices, no more";
    });
}

// The game's sound path end to end: the engine's AudioSources (the music's loop, the effects'
// overlapping one-shots with their pitch and volume) through the OpenAL device into the file.
TEST_F(AudioTest, TheEnginesSourcesPlayThroughOpenAlTheMusicLoopsAndEffectsOverlapAtTheirPitch) {
    const auto clip = [](double hertz, double seconds) {
        return AudioClip::FromSamples("tone", Tone(hertz, seconds, 0.5), 1, Rate);
    };
    const std::shared_ptr<AudioClip> music = clip(440.0, 0.1);
    const std::shared_ptr<AudioClip> chime = clip(440.0, 0.3);
    const std::vector<Burst> bursts = Record(0.3, [&](AlAudio& audio) {
        AlAudioDevice device(audio);
        // The engine's sources play through the installed device. It is a local of this lambda, so
        // it is uninstalled again before it goes out of scope.
        AudioDevice::Install(&device);
        {
            // The inner block ends the application, with its scene and sources, while the device
            // is still installed.
            Application application;
            GameObject& speaker = application.GetScene().CreateGameObject("Speaker");
            AudioSource& musicSource = speaker.AddComponent<AudioSource>();
            AudioSource& effects = speaker.AddComponent<AudioSource>();
            application.Step(1.0 / 60.0);
            musicSource.SetClip(music);
            musicSource.SetLoop(true);
            musicSource.SetVolume(0.5f);
            musicSource.Play();
            std::this_thread::sleep_for(std::chrono::milliseconds(450));
            EXPECT_TRUE(musicSource.IsPlaying()) << "a 0.1 s clip still going round";
            musicSource.Stop();
            // This pause splits the music and the effects into two bursts.
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            effects.SetPitch(1.5f);
            effects.PlayOneShot(chime, 0.5f);
            effects.PlayOneShot(chime, 0.5f);
            EXPECT_EQ(device.PlayingVoices(), 2);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_FALSE(effects.IsPlaying()) << "both ended, a third shorter at pitch 1.5";
        }
        AudioDevice::Install(nullptr);
    });
    ASSERT_EQ(bursts.size(), 2u);
    const double loopSeconds = static_cast<double>(bursts[0].end - bursts[0].begin) / Rate;
    EXPECT_GT(loopSeconds, 0.38) << "the music looped";
    EXPECT_LT(loopSeconds, 0.6) << "and stopped when asked";
    EXPECT_NEAR(bursts[0].hertz, 440.0, 9.0);
    EXPECT_NEAR(bursts[1].hertz, 660.0, 13.0) << "the effects' pitch";
    EXPECT_NEAR(static_cast<double>(bursts[1].end - bursts[1].begin) / Rate, 0.2, 0.03);
    // The music peaks at 0.5 * 0.5 = 0.25, and two one-shots at the same volume reach 0.5
    // together, hence the ratio of 2.
    EXPECT_NEAR(bursts[1].peak / bursts[0].peak, 2.0f, 0.25f) << "two one-shots at the music's volume add up";
}

// The music is decoded while it plays: a clip longer than the device's queue keeps sounding past the
// queue's length and round its loop point without a silent seam, stops when asked, and a clip that
// does not loop ends by itself.
TEST_F(AudioTest, AStreamedClipPlaysOnAcrossItsQueueAndItsLoopUntilStopped) {
    // 550 whole periods, so the loop joins in phase and any dip at the seam is the player's.
    Tovrelune::SoundGen::Signal tone(55125);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / Rate));
    }
    std::string error;
    std::vector<std::uint8_t> encoded = Tovrelune::SoundGen::OggFile::Encode(tone, 0.5f, error);
    ASSERT_FALSE(encoded.empty()) << error;
    const std::shared_ptr<AudioClip> music =
        AudioClip::StreamOggBytes(std::vector<unsigned char>(encoded.begin(), encoded.end()), "music", error);
    ASSERT_NE(music, nullptr) << error;
    ASSERT_TRUE(music->Streamed());
    EXPECT_TRUE(music->Samples().empty());
    EXPECT_NEAR(music->DurationSeconds(), 1.25, 0.01);
    // The clip has to outlast the queue, or it would fit in at once and playing past the queue's
    // length would go untested.
    ASSERT_GT(music->DurationSeconds(), AlAudioDevice::StreamBuffers * AlAudioDevice::StreamBufferSeconds);

    // No application is running here, so the test itself updates the device about sixty times a
    // second, as a frame loop would.
    const auto pump = [](AlAudioDevice& device, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            device.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    };
    Capture capture;
    const std::vector<Burst> bursts = Record(
        0.2,
        [&](AlAudio& audio) {
            AlAudioDevice device(audio);
            const AudioVoice looping = device.Play(music, AudioVoiceSettings{0.8f, 1.0f, true});
            // A failed assertion returns from this lambda only; Record still closes the device and
            // reads the file.
            ASSERT_NE(looping, 0u);
            // 3 s at 1.25 s a round pass the loop point twice, at 1.25 s and 2.5 s.
            pump(device, 3.0);
            EXPECT_TRUE(device.IsPlaying(looping)) << "twice round a 1.25 s clip";
            device.Stop(looping);
            EXPECT_FALSE(device.IsPlaying(looping));
            pump(device, 0.3);
            const AudioVoice once = device.Play(music, AudioVoiceSettings{0.8f, 1.0f, false});
            // The wait exceeds the clip's 1.25 s by 0.35 s, so the voice has time to end without
            // being stopped.
            pump(device, 1.6);
            EXPECT_FALSE(device.IsPlaying(once)) << "a stream that does not loop ends with its clip";
            EXPECT_EQ(device.PlayingVoices(), 0);
        },
        &capture);
    ASSERT_EQ(bursts.size(), 2u);
    const Burst& loop = bursts[0];
    EXPECT_NEAR(static_cast<double>(loop.end - loop.begin) / Rate, 3.0, 0.15) << "on until stopped, no 50 ms gap";
    EXPECT_NEAR(loop.hertz, 440.0, 9.0);
    EXPECT_NEAR(static_cast<double>(bursts[1].end - bursts[1].begin) / Rate, 1.25, 0.05);
    // Every 10 ms of the loop, seams included, carries the tone's energy.
    const std::size_t window = Rate / 100;
    float quietest = 1.0f;
    // The first 10 ms and at least the last 10 ms are left out, so the edges of the sound do not
    // count as dips.
    for (std::size_t at = loop.begin + window; at + 2 * window <= loop.end; at += window) {
        double energy = 0.0;
        for (std::size_t i = at; i < at + window; ++i) {
            energy += static_cast<double>(capture.samples[i]) * capture.samples[i];
        }
        quietest = std::min(quietest, static_cast<float>(std::sqrt(energy / static_cast<double>(window))));
    }
    // If a share x of a window is silent, its rms falls to sqrt(1 - x) of the normal. The limit of
    // 0.7 is therefore crossed once about 51% is missing, roughly 5 ms.
    EXPECT_GT(quietest, 0.7f * loop.rms) << "a dip in the sound, at a buffer's or the loop's seam";
}

TEST_F(AudioTest, BadClipsAreRefusedWithAReason) {
    std::unique_ptr<AlAudio> audio = AlAudio::Open({});
    const std::vector<std::int16_t> three = {1, 2, 3};
    const struct {
        const char* what;
        std::vector<std::int16_t> samples;
        int channels;
        int rate;
    } cases[] = {{"three channels", {1, 2, 3}, 3, Rate},
                 {"no rate", {1, 2}, 1, 0},
                 {"half a stereo frame", three, 2, Rate},
                 {"nothing", {}, 1, Rate}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(audio->CreateBuffer(c.samples, c.channels, c.rate, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST_F(AudioTest, MissingDeviceRunsSilentlyWithOneWarning) {
    std::vector<std::string> warnings;
    // The sink holds a reference to the local warnings. It is replaced before the first ASSERT
    // that could leave the test early, so it never outlives them.
    SetBackendLogSink([&](BackendLogLevel level, std::string_view line) {
        if (level == BackendLogLevel::Warning) {
            // The line arrives as a view, so its text is copied to last beyond the call.
            warnings.emplace_back(line);
        }
    });
    {
        // The block destroys the audio object while the sink is still in place, so a warning given
        // on closing would be counted as well.
        AlAudio::Settings settings;
        settings.deviceName = "Aucune carte son";
        std::unique_ptr<AlAudio> audio = AlAudio::Open(settings);
        EXPECT_FALSE(audio->Available());
        const std::vector<std::int16_t> tone = Tone(440.0, 0.1, 0.5);
        const SoundBufferHandle buffer = audio->CreateBuffer(tone, 1, Rate);
        EXPECT_TRUE(buffer) << "callers keep their handles";
        const SoundSourceHandle source = audio->CreateSource();
        audio->SetBuffer(source, buffer);
        audio->SetGain(source, 0.5f);
        audio->SetPitch(source, 1.2f);
        audio->Play(source);
        audio->PlayOneShot(buffer);
        EXPECT_FALSE(audio->IsPlaying(source));
        EXPECT_EQ(audio->PlayingOneShots(), 0);
        audio->ReleaseBuffer(buffer);
        audio->ReleaseSource(source);
    }
    SetBackendLogSink({});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("sans son"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace Engine::Sdl
