// A sound emitter on an object: one clip played with Play (restarting it, looping when asked) and
// any number of one-shots overlapping it and each other. Volume applies at once to everything
// the source is playing; pitch applies to what it plays next. Disabling the source stops it.
// Every play is recorded (clip, volume, pitch, time), so tests can check the sounds the game makes.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayRecord.h"
#include "engine/audio/IAudioDevice.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace Engine {

class AudioSource : public Component {
public:
    static constexpr std::size_t HistoryLimit = 256;  // the oldest records go first

    bool playOnAwake = false;  // play the clip when the source is first enabled

    const std::shared_ptr<AudioClip>& Clip() const noexcept { return _clip; }
    // Changing the clip stops what Play started.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loop() const noexcept { return _loop; }
    void SetLoop(bool loop);
    float Volume() const noexcept { return _volume; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    float Pitch() const noexcept { return _pitch; }
    // Clamped to 0.05..3.
    void SetPitch(float pitch);

    // Plays the clip from its start (what Play started before stops first). Nothing without a clip.
    void Play();
    // Plays `clip` once over whatever is playing, at the source's volume × volumeScale (0..1).
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Stops everything the source plays.
    void Stop();
    // True while the clip or any one-shot is still sounding.
    bool IsPlaying() const;

    const std::vector<AudioPlayRecord>& History() const noexcept { return _history; }
    void ClearHistory() { _history.clear(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Shot {
        AudioVoice voice;
        float scale;
    };
    void Record(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, bool oneShot);
    void ForgetEndedShots();

    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    AudioVoice _main = 0;
    std::vector<Shot> _shots;
    std::vector<AudioPlayRecord> _history;
    bool _playedOnAwake = false;
};

}  // namespace Engine
