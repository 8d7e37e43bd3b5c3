// Music and effects of the scene's audio service.
#include "audio/AudioService.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Tovrelune::Audio {

// Plays the looping music on one audio source and the short effects on another. Awake claims the
// single instance before anything else, so a refused service adds no sources, and it must run
// before Start, which begins the music. Cue is the static way in and ends in Play on the living
// service. All effects share one source, so Play sets its pitch anew for each of them.
void AudioService::Awake() {
    if (!ClaimInstance(*this, Engine::KeepAcrossLoads::No)) return;
    Engine::GameObject& object = GetGameObject();
    if (!musicSource) {
        Engine::AudioSource& music = object.AddComponent<Engine::AudioSource>();
        music.playOnAwake = false;
        music.SetLoop(true);
        musicSource = music;
    }
    if (!effectsSource) {
        Engine::AudioSource& effects = object.AddComponent<Engine::AudioSource>();
        effects.playOnAwake = false;
        effects.SetLoop(false);
        effectsSource = effects;
    }
}

void AudioService::Start() {
    if (Instance() == this) PlayAmbient();
}

void AudioService::PlayAmbient() {
    Engine::AudioSource* music = musicSource.Get();
    if (bank == nullptr || bank->ambientMusic == nullptr || music == nullptr) return;
    music->SetClip(bank->ambientMusic);
    music->SetLoop(true);
    // Player's setting times the bank's level: 0.5 × 0.35 gives 0.175.
    music->SetVolume(musicVolume * bank->ambientVolume);
    music->Play();
}

void AudioService::StopAmbient() {
    if (Engine::AudioSource* music = musicSource.Get()) music->Stop();
}

void AudioService::SetMusicVolume(float value) {
    musicVolume = std::clamp(value, 0.0f, 1.0f);
    Engine::AudioSource* music = musicSource.Get();
    if (music != nullptr && bank != nullptr) music->SetVolume(musicVolume * bank->ambientVolume);
}

// No source to update: Play reads the value at each effect, so a change counts from the next one.
void AudioService::SetEffectsVolume(float value) { effectsVolume = std::clamp(value, 0.0f, 1.0f); }

void AudioService::Play(const Entry* entry) {
    Engine::AudioSource* effects = effectsSource.Get();
    if (entry == nullptr || entry->IsEmpty() || effects == nullptr) return;

    const double now = Engine::Time::UnscaledTime();
    // Repeated presses must not build a wall of sound; unscaled time so a paused game still counts.
    if (entry->clip == _lastClip && now - _lastPlayed < sameSoundCooldown) return;
    // Recorded only for sounds that pass the guard, so refused presses do not prolong the wait: at
    // 0.05 s, presses at 0, 0.03 and 0.06 s play the first and third.
    _lastClip = entry->clip;
    _lastPlayed = now;

    const float jitter = entry->pitchJitter;
    // Zero jitter still sets 1, clearing the pitch left by the previous effect; 0.06 gives 0.94 to
    // 1.06.
    effects->SetPitch(jitter <= 0.0f ? 1.0f : 1.0f + Engine::Random::Range(-jitter, jitter));
    effects->PlayOneShot(entry->clip, effectsVolume * entry->volume);
}

void AudioService::Cue(const Entry* entry) {
    if (AudioService* service = Instance()) service->Play(entry);
}

}  // namespace Tovrelune::Audio
