// Audio sources: what they play, for how long, and what they tell the device the backend owns.
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace Engine;

// Drives one AudioSource through stepped time and checks what sounds, what its history records and
// what reaches the device. Most tests run with no device installed and rely on IsPlaying and the
// history alone, so the length of a sound comes from its clip, its pitch and the application's
// clock. One test installs SpyDevice, which files each voice with its latest settings under the
// number it returned. The fixture supplies the source, the application and two silent clips.
std::shared_ptr<AudioClip> Tone(const char* name, double seconds) {
    return AudioClip::FromSamples(name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 8000)), 1, 8000);
}

// Stands in for the OpenAL backend and remembers what it was told.
class SpyDevice final : public IAudioDevice {
public:
    AudioVoice Play(const std::shared_ptr<AudioClip>& clip, const AudioVoiceSettings& settings) override {
        // Numbers start at 1 and rise with each Play, so the tests can name a voice by the order
        // in which it was started.
        voices[++last] = {clip, settings, true};
        return last;
    }
    void Stop(AudioVoice voice) override { voices[voice].playing = false; }
    bool IsPlaying(AudioVoice voice) const override {
        const auto found = voices.find(voice);
        return found != voices.end() && found->second.playing;
    }
    void SetVolume(AudioVoice voice, float volume) override { voices[voice].settings.volume = volume; }
    void SetLoop(AudioVoice voice, bool loop) override { voices[voice].settings.loop = loop; }

    struct Voice {
        std::shared_ptr<AudioClip> clip;
        AudioVoiceSettings settings;
        bool playing;
    };
    std::map<AudioVoice, Voice> voices;
    AudioVoice last = 0;
};

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        source = &app.GetScene().CreateGameObject("Effects").AddComponent<AudioSource>();
        // Starts the application without stepping it, so the first play is recorded at time 0.0.
        app.Start();
    }
    // The installed device is shared by all tests while the spy is a local of one test body, so
    // the pointer must be cleared before the fixture's application goes and the next test begins.
    void TearDown() override { AudioDevice::Install(nullptr); }

    Application app;
    AudioSource* source = nullptr;
    const std::shared_ptr<AudioClip> tap = Tone("tap", 0.2);
    const std::shared_ptr<AudioClip> chime = Tone("chime", 1.0);
};

TEST_F(AudioSourceTest, OneShotsOverlapAndEndWhenTheirClipWouldAtTheirPitch) {
    source->SetVolume(0.8f);
    source->SetPitch(2.0f);
    source->PlayOneShot(chime, 0.5f);  // one second at pitch 2: half a second
    app.StepFor(0.1);
    source->SetPitch(1.0f);  // only for what plays next
    source->PlayOneShot(tap);
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_EQ(source->History().size(), 2u);
    const AudioPlayRecord& first = source->History()[0];
    EXPECT_EQ(first.clip, chime);
    EXPECT_FLOAT_EQ(first.volume, 0.4f);
    EXPECT_FLOAT_EQ(first.pitch, 2.0f);
    EXPECT_TRUE(first.oneShot);
    EXPECT_DOUBLE_EQ(first.time, 0.0);
    EXPECT_NEAR(source->History()[1].time, 0.1, 1e-9);
    EXPECT_FLOAT_EQ(source->History()[1].pitch, 1.0f);

    app.StepFor(0.25);  // the tap is over (0.2 s), the chime still sounds (until 0.5 s)
    EXPECT_TRUE(source->IsPlaying());
    app.StepFor(0.2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipLoopsWhenAskedAndStopSilencesEverything) {
    source->SetClip(tap);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(chime);
    // Long enough for the one-second chime and a single 0.2 s tap to end, so only the loop can
    // still be sounding.
    app.StepFor(2.0);
    EXPECT_TRUE(source->IsPlaying());  // the loop goes on
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(false);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->GetGameObject().SetActive(false);  // disabling stops it
    EXPECT_FALSE(source->IsPlaying());
    source->GetGameObject().SetActive(true);

    // Without a clip, Play does nothing and records nothing.
    source->ClearHistory();
    source->SetClip(nullptr);
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(source->History().empty());
}

TEST_F(AudioSourceTest, TheDeviceGetsVolumeAtOncePitchForWhatComesNextAndOneVoicePerShot) {
    SpyDevice spy;
    AudioDevice::Install(&spy);
    source->SetClip(chime);
    source->SetLoop(true);
    source->SetVolume(0.35f);
    source->Play();
    source->PlayOneShot(tap, 0.5f);
    source->PlayOneShot(tap, 0.5f);
    // Voice 1 is the looping chime, voices 2 and 3 are the two taps.
    ASSERT_EQ(spy.voices.size(), 3u);
    EXPECT_TRUE(spy.voices[1].settings.loop);
    // 0.35 * 0.5; after the volume rises to 1.0 below, the same share gives 0.5.
    EXPECT_FLOAT_EQ(spy.voices[2].settings.volume, 0.175f);

    source->SetVolume(1.0f);  // the music follows the player's volume at once, one-shots keep their share
    EXPECT_FLOAT_EQ(spy.voices[1].settings.volume, 1.0f);
    EXPECT_FLOAT_EQ(spy.voices[3].settings.volume, 0.5f);
    source->SetPitch(1.06f);
    source->PlayOneShot(tap);
    EXPECT_FLOAT_EQ(spy.voices[4].settings.pitch, 1.06f);
    // Voice 1 began before SetPitch and keeps the pitch it started with.
    EXPECT_FLOAT_EQ(spy.voices[1].settings.pitch, 1.0f);
    source->Play();  // restarting the clip stops its previous voice only
    EXPECT_FALSE(spy.voices[1].playing);
    EXPECT_TRUE(spy.voices[3].playing);
    source->Stop();
    for (const auto& [id, voice] : spy.voices) EXPECT_FALSE(voice.playing) << id;
}

TEST_F(AudioSourceTest, TheHistoryKeepsTheMostRecentPlays) {
    for (std::size_t i = 0; i < AudioSource::HistoryLimit + 10; ++i) source->PlayOneShot(i % 2 == 0 ? tap : chime);
    EXPECT_EQ(source->History().size(), AudioSource::HistoryLimit);
    // The last index is HistoryLimit + 9, which is odd, and so a chime, only while the limit is
    // even.
    EXPECT_EQ(source->History().back().clip, chime);
}

}  // namespace
