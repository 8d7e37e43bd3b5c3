// A scene with the game's singletons (built by its own assembly step), the audio service over a
// bank of tiny synthetic clips, and what its sources played.
#pragma once

#include "app/assembly/SingletonsStep.h"
#include "audio/AudioService.h"
#include "audio/SoundBank.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AudioTests {

// A quarter second of a square wave: long enough to overlap, short enough to end.
inline std::shared_ptr<Engine::AudioClip> Beep(std::string name) {
    std::vector<std::int16_t> samples(2000);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20) % 2 == 0 ? 8000 : -8000;
    return Engine::AudioClip::FromSamples(std::move(name), std::move(samples), 1, 8000);
}

inline std::shared_ptr<Tovrelune::Audio::SoundBank> TestBank() {
    auto bank = std::make_shared<Tovrelune::Audio::SoundBank>();
    bank->ambientMusic = Beep("music");
    bank->buttonTap.clip = Beep("tap");
    bank->creatureEat.clip = Beep("eat");
    bank->creatureEat.volume = 0.8f;
    bank->purchase.clip = bank->creatureEat.clip;  // two slots, one sound
    bank->coinGain.clip = Beep("coin");
    bank->coinGain.pitchJitter = 0.0f;
    return bank;
}

class AudioScene : public ::testing::Test {
protected:
    using AudioService = Tovrelune::Audio::AudioService;
    using SoundBank = Tovrelune::Audio::SoundBank;

    AudioScene() {
        Tovrelune::App::GameAssets assets;  // nothing but the bank: the singletons read no more
        assets.sounds = bank;
        service = Tovrelune::App::SingletonsStep::Build(scene, assets).audio;
    }

    // The one-shots the effects source played, in order.
    std::vector<Engine::AudioPlayRecord> Effects() const {
        std::vector<Engine::AudioPlayRecord> shots;
        for (const auto& record : service->effectsSource->History()) {
            if (record.oneShot) shots.push_back(record);
        }
        return shots;
    }

    Engine::Application app;
    Engine::Scene& scene = app.GetScene();
    std::shared_ptr<SoundBank> bank = TestBank();
    AudioService* service = nullptr;
};

}  // namespace AudioTests
