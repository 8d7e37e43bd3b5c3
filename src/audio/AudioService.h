// The game's one audio player: a looping music on its own source and short effects on another,
// with a guard against the same sound piling up and a little random pitch. Gameplay code never
// holds it: it cues a bank entry through the static Cue and Of, which stay silent without audio.
#pragma once

#include "audio/SoundBank.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Tovrelune::Audio {

// One per scene: a second service destroys its whole object at creation and the first one stays.
class AudioService final : public Engine::Component, public Engine::Singleton<AudioService> {
public:
    using Entry = SoundBank::Entry;

    // Editor-set.
    std::shared_ptr<const SoundBank> bank;
    // Made on the service's object at creation when missing: the music loops, the effects do not.
    Engine::Ref<Engine::AudioSource> musicSource;
    Engine::Ref<Engine::AudioSource> effectsSource;
    // Player's settings, 0..1 (set them through SetMusicVolume and SetEffectsVolume).
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    // Seconds of unscaled time within which the same clip is not played twice; >= 0.
    float sameSoundCooldown = 0.05f;

    const SoundBank* Bank() const noexcept { return bank.get(); }

    // Puts the bank's music on the music source, looping, at musicVolume × ambientVolume, from its
    // start. Nothing without a bank, a music clip or a music source.
    void PlayAmbient();
    void StopAmbient();

    // Clamp to 0..1 and store; the music's volume follows at once.
    void SetMusicVolume(float value);
    void SetEffectsVolume(float value);

    // One effect over whatever is playing, at effectsVolume × the entry's volume and a pitch within
    // ± its pitchJitter. Nothing for a missing or empty entry, without an effects source, or when
    // the same clip played less than sameSoundCooldown ago (entries sharing a clip are one sound).
    void Play(const Entry* entry);

    // Instance()->Play(entry) when a service lives; otherwise nothing.
    static void Cue(const Entry* entry);
    // The entry that `pick` (a member pointer such as &SoundBank::creatureEat, or a function of the
    // bank returning one of its entries) chooses in the living service's bank; null without a service
    // or a bank. Callers write AudioService::Cue(AudioService::Of(&SoundBank::creatureEat)).
    template <class Pick>
    static const Entry* Of(Pick&& pick);

    void Awake() override;
    void Start() override;

private:
    std::shared_ptr<Engine::AudioClip> _lastClip;  // the last clip played as an effect
    double _lastPlayed = 0.0;                      // unscaled time of that play
};

template <class Pick>
const SoundBank::Entry* AudioService::Of(Pick&& pick) {
    static_assert(std::is_same_v<std::invoke_result_t<Pick, const SoundBank&>, const Entry&>,
                  "the pick must return one of the bank's own entries");
    const AudioService* service = Instance();
    if (service == nullptr || service->bank == nullptr) return nullptr;
    return &std::invoke(std::forward<Pick>(pick), *service->bank);
}

}  // namespace Tovrelune::Audio
