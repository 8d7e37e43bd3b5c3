// Every sound of the game, slot by slot: the looping music and the short effects, each with its
// clip, its relative volume and how much its pitch may wander. Loaded from assets/SoundBank.json.
#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>

namespace Tovrelune::Audio {

// Editor-authored asset; a slot left without a clip stays silent.
struct SoundBank {
    struct Entry {
        std::shared_ptr<Engine::AudioClip> clip;  // empty: the slot is silent
        float volume = 1.0f;                      // 0..1, tames a clip that is too loud
        float pitchJitter = 0.06f;                // 0..0.5, random pitch spread so a repeated sound does not tire

        bool IsEmpty() const noexcept { return clip == nullptr; }
    };

    // Ambiance
    std::shared_ptr<Engine::AudioClip> ambientMusic;  // looped; must bear hours of listening
    float ambientVolume = 0.35f;                      // 0..1

    // Interface
    Entry buttonTap;  // any button; wired to every button by the binder
    Entry panelOpen;
    Entry panelClose;
    Entry refusal;  // a care refused: gentle, an explanation rather than a punishment

    // The creature
    Entry creatureTap;
    Entry creatureCaress;
    Entry creatureEat;
    Entry creatureSleep;
    Entry creatureWake;

    // The egg
    Entry eggTickle;
    Entry eggHatch;

    // The great moments
    Entry evolution;  // at the very moment the model changes
    Entry discovery;  // an adult form enters the collection
    Entry farewell;   // the only sad sound of the game

    // The room and the economy
    Entry decorTap;
    Entry coinGain;  // once per earning, whatever the amount
    Entry purchase;

    // The creature's answer to a care that worked (eating and sleeping have theirs above)
    Entry careWash;
    Entry careTidy;
    Entry careLearn;
    Entry careScold;
    Entry creaturePurr;  // stroked slowly
};

}  // namespace Tovrelune::Audio
