// The audio service: music at the first frame, effects with their anti-repeat guard, pitch spread
// and volumes, one service per scene, and silence when audio is absent.
#include "AudioScene.h"

#include "core/creature/ScriptedRandom.h"

#include "engine/platform/Random.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace {

using AudioTests::AudioScene;
using Tovrelune::Audio::AudioService;
using Tovrelune::Audio::SoundBank;

TEST_F(AudioScene, MakesItsTwoSourcesAndLoopsTheMusicFromTheFirstFrame) {
    // The service is set up when the scene first steps, so its sources are not looked at before
    // this frame.
    app.Step(1.0 / 60.0);
    ASSERT_TRUE(service->musicSource);
    ASSERT_TRUE(service->effectsSource);
    EXPECT_NE(service->musicSource.Get(), service->effectsSource.Get());
    EXPECT_TRUE(service->musicSource->Loop());
    EXPECT_FALSE(service->effectsSource->Loop());

    const auto& music = service->musicSource->History();
    // The history gains an entry for each play, so a single entry shows that the music was started
    // once and not restarted.
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].clip, bank->ambientMusic);
    EXPECT_TRUE(music[0].loop);
    EXPECT_FALSE(music[0].oneShot);
    EXPECT_FLOAT_EQ(music[0].volume, 0.35f);
    EXPECT_TRUE(service->musicSource->IsPlaying());

    service->StopAmbient();
    EXPECT_FALSE(service->musicSource->IsPlaying());
}

TEST_F(AudioScene, KeepsTheSourcesTheSceneGaveIt) {
    Engine::GameObject& speakers = scene.CreateGameObject("Speakers");
    auto& music = speakers.AddComponent<Engine::AudioSource>();
    // The source has to be handed over before the first step, when the service makes whatever is
    // still missing.
    service->musicSource = music;
    app.Step(1.0 / 60.0);
    EXPECT_EQ(service->musicSource.Get(), &music);
    EXPECT_EQ(music.History().size(), 1u);
    std::vector<Engine::AudioSource*> own;
    // Only the sources on the service's own object are collected. The one on Speakers is not among
    // them, so a count of 2 would mean the given source had been ignored.
    service->GetGameObject().GetComponents(own);
    EXPECT_EQ(own.size(), 1u) << "only the missing effects source is made";
}

TEST_F(AudioScene, TheSameSoundWithinTheCooldownPlaysOnceOnUnscaledTime) {
    struct Case {
        double apart;
        std::size_t plays;
    };
    app.Step(1.0);
    Engine::Time::SetTimeScale(0.0f);  // a paused game: the guard must still see time pass
    // The two gaps bracket the cooldown: 0.03 s is still inside it and gives one play, 0.06 s is
    // past it and gives two.
    for (const Case c : {Case{0.03, 1}, Case{0.06, 2}}) {
        service->effectsSource->ClearHistory();
        AudioService::Cue(AudioService::Of(&SoundBank::buttonTap));
        app.Step(c.apart);
        AudioService::Cue(AudioService::Of(&SoundBank::buttonTap));
        EXPECT_EQ(Effects().size(), c.plays) << c.apart << " s apart";
        // Leaves the second cue well behind, so the next case does not begin inside its cooldown.
        app.Step(1.0);
    }
    // The time scale is global, so it is put back for the tests that follow.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(AudioScene, TwoSlotsSharingAClipAreOneSoundButDifferentSoundsOverlap) {
    app.Step(1.0);
    // No frame runs between these calls, so no cooldown can expire. Whether a sound plays depends
    // on its clip alone, not on the slot it comes from.
    service->Play(&bank->creatureEat);
    service->Play(&bank->purchase);  // same clip: skipped
    service->Play(&bank->coinGain);  // another clip: plays over the first
    const auto shots = Effects();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip, bank->creatureEat.clip);
    EXPECT_EQ(shots[1].clip, bank->coinGain.clip);
    EXPECT_TRUE(service->effectsSource->IsPlaying());

    // The guard remembers only the last effect: the first sound again plays at once.
    service->Play(&bank->creatureEat);
    EXPECT_EQ(Effects().size(), 3u);
}

TEST_F(AudioScene, PitchWandersWithinTheEntrysJitterBothEndsIncluded) {
    TestSupport::ScriptedRandom random;
    Engine::Random::SetSource(&random);
    app.Step(1.0);

    // The fractions 0 and 1 push the pitch to its two ends. TestBank leaves the jitter of these
    // two entries at its default of 0.06, which gives 1 - 0.06 = 0.94 and 1 + 0.06 = 1.06.
    random.fractions = {0.0f, 1.0f};
    service->Play(&bank->buttonTap);
    app.Step(0.1);
    service->Play(&bank->creatureEat);
    app.Step(0.1);
    const int drawsBefore = random.rangeCalls;
    service->Play(&bank->coinGain);  // jitter 0: pitch 1, no draw
    // The scripted source is a local, so it is taken out before the ASSERT below can return early
    // and leave a dangling pointer behind.
    Engine::Random::SetSource(nullptr);

    const auto shots = Effects();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_FLOAT_EQ(shots[0].pitch, 0.94f);
    EXPECT_FLOAT_EQ(shots[1].pitch, 1.06f);
    EXPECT_FLOAT_EQ(shots[2].pitch, 1.0f);
    EXPECT_EQ(random.rangeCalls, drawsBefore);
}

TEST_F(AudioScene, VolumesAreClampedAndTheMusicFollowsAtOnce) {
    app.Step(1.0);
    service->SetMusicVolume(2.0f);
    EXPECT_FLOAT_EQ(service->musicVolume, 1.0f);
    // The source plays at 0.35 times the music volume. A request of 2.0 is first held at 1.0,
    // giving 0.35, and 0.5 gives 0.175.
    EXPECT_FLOAT_EQ(service->musicSource->Volume(), 0.35f);
    service->SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(service->musicSource->Volume(), 0.175f);

    service->SetEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(service->effectsVolume, 0.0f);
    service->SetEffectsVolume(0.5f);
    service->Play(&bank->creatureEat);  // entry volume 0.8
    ASSERT_EQ(Effects().size(), 1u);
    // The entry's volume times the effects volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(Effects()[0].volume, 0.4f);
}

TEST_F(AudioScene, ASecondServiceDestroysItselfAndCuesGoToTheFirst) {
    app.Step(1.0 / 60.0);
    Engine::GameObject& other = scene.CreateGameObject("Audio 2");
    auto& second = other.AddComponent<AudioService>();
    second.bank = bank;
    app.Step(1.0 / 60.0);
    EXPECT_EQ(AudioService::Instance(), service);
    // The whole object goes, not just the component, so the reference to the second service must
    // not be used after this frame.
    EXPECT_EQ(scene.FindGameObject("Audio 2"), nullptr);

    AudioService::Cue(AudioService::Of(&SoundBank::buttonTap));
    EXPECT_EQ(Effects().size(), 1u);
}

TEST_F(AudioScene, NothingPlaysWithoutAServiceABankAClipOrASource) {
    // Before the scene runs there is no instance: cues are silently dropped.
    EXPECT_EQ(AudioService::Instance(), nullptr);
    // Of() finds the slot through the running service, so without one it returns null, and Cue has
    // to accept that.
    EXPECT_EQ(AudioService::Of(&SoundBank::buttonTap), nullptr);
    AudioService::Cue(AudioService::Of(&SoundBank::buttonTap));
    AudioService::Cue(nullptr);

    app.Step(1.0);
    service->Play(&bank->farewell);  // an empty slot
    service->Play(nullptr);
    EXPECT_TRUE(Effects().empty());

    service->bank = nullptr;
    EXPECT_EQ(AudioService::Of(&SoundBank::buttonTap), nullptr);
    service->PlayAmbient();
    service->SetMusicVolume(0.2f);
    // The one entry is the music from the first step. Without a bank, neither PlayAmbient nor a
    // volume change starts another.
    EXPECT_EQ(service->musicSource->History().size(), 1u);

    // Kept as a raw pointer so the history can be read after Destroy. No frame runs between the
    // two.
    Engine::AudioSource* effects = service->effectsSource.Get();
    effects->Destroy();
    service->Play(&bank->buttonTap);
    EXPECT_TRUE(effects->History().empty());

    service->GetGameObject().Destroy();
    app.Step(0.1);
    // The instance must be null again once its object is gone, or later cues would reach a dead
    // service.
    EXPECT_EQ(AudioService::Instance(), nullptr);
}

}  // namespace
