// OpenAL Soft device, buffers, sources and the one-shot pool; a silent stand-in when no device opens.
#include "engine/backend/sdl/AlAudio.h"

#include <algorithm>
#include <cmath>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/platform/BackendLog.h"

namespace Engine::Sdl {

namespace {

void Warn(const std::string& text) { BackendLog(BackendLogLevel::Warning, "[AlAudio] " + text); }

// Has to run before any max or clamp: those compare, and every comparison with NaN is false, so
// NaN would pass through them unchanged.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// Places the source on the listener and turns distance attenuation off, so a mono sound is heard
// without panning or fading, wherever the listener is.
void ConfigureFlatSource(ALuint source) {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
}

}  // namespace

// Returns an object in every case. When no device or context can be had, _device stays null, and
// the other methods take that as silent mode: handles are still given out, but AL is not called.
std::unique_ptr<AlAudio> AlAudio::Open(const Settings& settings) {
    std::unique_ptr<AlAudio> audio(new AlAudio());
    // A null name asks OpenAL for the default device.
    ALCdevice* device = alcOpenDevice(settings.deviceName.empty() ? nullptr : settings.deviceName.c_str());
    if (device == nullptr) {
        Warn("Aucun périphérique audio" +
             (settings.deviceName.empty() ? std::string() : " « " + settings.deviceName + " »") +
             " : le jeu continue sans son.");
        return audio;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        Warn("Le périphérique audio refuse un contexte : le jeu continue sans son.");
        // The context goes before its device, since a device cannot be closed while it still has
        // contexts.
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return audio;
    }
    // Set only once the context is current, so a non-null _device means that AL calls can be made.
    audio->_device = device;
    audio->_context = context;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    audio->_deviceName = name != nullptr ? name : "";
    // At least one voice, because PlayOneShot picks an entry from these lists even when all are
    // busy. The two lists share their indexes.
    const int voices = std::max(settings.oneShotVoices, 1);
    audio->_voices.assign(static_cast<std::size_t>(voices), 0);
    audio->_voiceStartOrder.assign(static_cast<std::size_t>(voices), 0);
    alGenSources(voices, audio->_voices.data());
    for (ALuint voice : audio->_voices) {
        ConfigureFlatSource(voice);
    }
    audio->CheckErrors("préparation des voix");
    return audio;
}

// Sources go before buffers, because AL refuses to delete a buffer that a source still holds. With
// no device nothing was created in AL, so there is nothing to undo.
AlAudio::~AlAudio() {
    if (_device == nullptr) {
        return;
    }
    for (ALuint voice : _voices) {
        alSourceStop(voice);
    }
    alDeleteSources(static_cast<ALsizei>(_voices.size()), _voices.data());
    for (const auto& [id, name] : _sources) {
        alSourceStop(name);
        alDeleteSources(1, &name);
    }
    for (const auto& [id, name] : _buffers) {
        alDeleteBuffers(1, &name);
    }
    // _queueBuffers holds every streaming buffer made, including those in the spare list, so the
    // spare list must not be deleted as well.
    if (!_queueBuffers.empty()) {
        alDeleteBuffers(static_cast<ALsizei>(_queueBuffers.size()), _queueBuffers.data());
    }
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_context));
    alcCloseDevice(static_cast<ALCdevice*>(_device));
}

// alGetError returns the first error since it was last asked and clears it. The step named in the
// warning may therefore be later than the call that failed, for instance after a SetGain, which
// does not check.
void AlAudio::CheckErrors(const char* what) const {
    if (_device == nullptr) {
        return;
    }
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        const ALchar* text = alGetString(error);
        Warn(std::string("Erreur OpenAL (") + what + ") : " + (text != nullptr ? text : "?"));
    }
}

// samples counts single values, not frames: 5 values in stereo are refused, while 6 make three
// frames. The checks also run without a device, so a bad sound is reported in silent mode too.
SoundBufferHandle AlAudio::CreateBuffer(std::span<const std::int16_t> samples, int channels, int sampleRate,
                                        std::string* error) {
    std::string reason;
    // Must stay the first check: the remainder taken below divides by channels, which is known by
    // then to be 1 or 2.
    if (channels != 1 && channels != 2) {
        reason = "son : 1 ou 2 canaux attendus, " + std::to_string(channels) + " reçus";
    } else if (sampleRate < 1000 || sampleRate > 192000) {
        reason = "son : fréquence d'échantillonnage hors de 1000..192000 Hz : " + std::to_string(sampleRate);
    } else if (samples.empty() || samples.size() % static_cast<std::size_t>(channels) != 0) {
        reason = "son : " + std::to_string(samples.size()) + " échantillons ne font pas des trames de " +
                 std::to_string(channels) + " canaux";
    } else if (samples.size_bytes() > static_cast<std::size_t>(INT32_MAX)) {
        reason = "son trop long";
    }
    if (!reason.empty()) {
        Warn(reason);
        if (error != nullptr) {
            *error = reason;
        }
        return {};
    }
    ALuint name = 0;
    if (_device != nullptr) {
        alGenBuffers(1, &name);
        alBufferData(name, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size_bytes()), sampleRate);
        CheckErrors("tampon");
    }
    // Buffers and sources draw from the same counter. _sourceBuffers uses 0 for "no buffer", so 0
    // must not be given out as a buffer's id.
    const std::uint32_t id = _nextId++;
    _buffers.emplace(id, name);
    return SoundBufferHandle{id};
}

void AlAudio::ReleaseBuffer(SoundBufferHandle buffer) {
    const auto found = _buffers.find(buffer.id);
    if (found == _buffers.end()) {
        return;
    }
    if (_device != nullptr) {
        // AL refuses to delete a buffer still attached to a source.
        for (auto& [sourceId, bufferId] : _sourceBuffers) {
            if (bufferId == buffer.id) {
                // Every key of _sourceBuffers is also in _sources, since CreateSource and
                // ReleaseSource change both, so at() finds it.
                const ALuint source = _sources.at(sourceId);
                alSourceStop(source);
                alSourcei(source, AL_BUFFER, 0);
                // With 0 recorded, Play does nothing for this source until SetBuffer gives it
                // another buffer.
                bufferId = 0;
            }
        }
        for (ALuint voice : _voices) {
            ALint attached = 0;
            // Voices are not in _sourceBuffers, so AL itself is asked. A voice that has finished
            // still holds its last buffer and must let go of it too.
            alGetSourcei(voice, AL_BUFFER, &attached);
            if (static_cast<ALuint>(attached) == found->second) {
                alSourceStop(voice);
                alSourcei(voice, AL_BUFFER, 0);
            }
        }
        alDeleteBuffers(1, &found->second);
        CheckErrors("libération d'un tampon");
    }
    _buffers.erase(found);
}

// Gives 0 for an unknown handle and also for a buffer made in silent mode. PlayOneShot takes 0 as
// nothing to play.
std::uint32_t AlAudio::BufferName(SoundBufferHandle buffer) const {
    const auto found = _buffers.find(buffer.id);
    return found == _buffers.end() ? 0 : found->second;
}

// Gives 0 for an unknown or released handle, and the methods below then leave AL alone.
std::uint32_t AlAudio::SourceName(SoundSourceHandle source) const {
    const auto found = _sources.find(source.id);
    return found == _sources.end() ? 0 : found->second;
}

// The 0 entry in _sourceBuffers marks a source with no buffer yet. In silent mode the source is
// recorded under the AL name 0.
SoundSourceHandle AlAudio::CreateSource() {
    ALuint name = 0;
    if (_device != nullptr) {
        alGenSources(1, &name);
        ConfigureFlatSource(name);
        CheckErrors("source");
    }
    const std::uint32_t id = _nextId++;
    _sources.emplace(id, name);
    _sourceBuffers.emplace(id, 0);
    return SoundSourceHandle{id};
}

void AlAudio::ReleaseSource(SoundSourceHandle source) {
    const auto found = _sources.find(source.id);
    if (found == _sources.end()) {
        return;
    }
    if (_device != nullptr) {
        alSourceStop(found->second);
        alDeleteSources(1, &found->second);
    }
    _sources.erase(found);
    _sourceBuffers.erase(source.id);
}

void AlAudio::SetBuffer(SoundSourceHandle source, SoundBufferHandle buffer) {
    // Returns before the map is touched, since indexing _sourceBuffers with an unknown id would
    // add an entry that has no source.
    if (!_sources.contains(source.id)) {
        return;
    }
    // An unknown buffer is not an error: it detaches whatever the source held.
    const bool known = _buffers.contains(buffer.id);
    _sourceBuffers[source.id] = known ? buffer.id : 0;
    const ALuint name = SourceName(source);
    if (_device != nullptr && name != 0) {
        // AL rejects a change of buffer while the source is playing or paused.
        alSourceStop(name);
        alSourcei(name, AL_BUFFER, static_cast<ALint>(known ? BufferName(buffer) : 0));
        CheckErrors("choix du tampon");
    }
}

// Negative gains become 0, and so do NaN and infinity, so a bad value mutes the source. No upper
// limit is set here.
void AlAudio::SetGain(SoundSourceHandle source, float gain) {
    const ALuint name = SourceName(source);
    if (_device != nullptr && name != 0) {
        alSourcef(name, AL_GAIN, std::max(Finite(gain, 0.0f), 0.0f));
    }
}

// AL requires a pitch above 0, hence the floor: 0 becomes 0.01. NaN and infinity fall back to 1,
// the normal speed.
void AlAudio::SetPitch(SoundSourceHandle source, float pitch) {
    const ALuint name = SourceName(source);
    if (_device != nullptr && name != 0) {
        alSourcef(name, AL_PITCH, std::clamp(Finite(pitch, 1.0f), 0.01f, 16.0f));
    }
}

void AlAudio::SetLooping(SoundSourceHandle source, bool looping) {
    const ALuint name = SourceName(source);
    if (_device != nullptr && name != 0) {
        alSourcei(name, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    }
}

// For a buffer chosen with SetBuffer; one fed through Queue is started by PlayQueue.
void AlAudio::Play(SoundSourceHandle source) {
    const ALuint name = SourceName(source);
    if (_device != nullptr && name != 0 && _sourceBuffers[source.id] != 0) {
        // Stopping first makes a paused sound start again from its beginning, where alSourcePlay
        // alone would resume it.
        alSourceStop(name);
        alSourcePlay(name);
        CheckErrors("lecture");
    }
}

void AlAudio::Stop(SoundSourceHandle source) {
    const ALuint name = SourceName(source);
    if (_device != nullptr && name != 0) {
        alSourceStop(name);
    }
}

bool AlAudio::IsPlaying(SoundSourceHandle source) const {
    const ALuint name = SourceName(source);
    if (_device == nullptr || name == 0) {
        return false;
    }
    // The initial value is the answer if AL rejects the query and writes nothing.
    ALint state = AL_STOPPED;
    alGetSourcei(name, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void AlAudio::Pause(SoundSourceHandle source) {
    if (IsPlaying(source)) {
        alSourcePause(SourceName(source));
    }
}

// The check matters because alSourcePlay would start a stopped source, or restart a playing one,
// from the beginning.
void AlAudio::Resume(SoundSourceHandle source) {
    if (IsPaused(source)) {
        alSourcePlay(SourceName(source));
    }
}

bool AlAudio::IsPaused(SoundSourceHandle source) const {
    const ALuint name = SourceName(source);
    if (_device == nullptr || name == 0) {
        return false;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(name, AL_SOURCE_STATE, &state);
    return state == AL_PAUSED;
}

// Applies the same limits as CreateBuffer, but answers false without a warning. The source must
// not hold a buffer from SetBuffer, because AL does not queue onto one, and all chunks waiting
// together should share one format. alBufferData copies the samples, so the caller may reuse them
// at once.
bool AlAudio::Queue(SoundSourceHandle source, std::span<const std::int16_t> samples, int channels, int sampleRate) {
    if ((channels != 1 && channels != 2) || sampleRate < 1000 || sampleRate > 192000 || samples.empty() ||
        samples.size() % static_cast<std::size_t>(channels) != 0 ||
        samples.size_bytes() > static_cast<std::size_t>(INT32_MAX)) {
        return false;
    }
    const ALuint name = SourceName(source);
    if (_device == nullptr || name == 0) {
        return false;
    }
    ALuint buffer = 0;
    // Buffers that Unqueue took back are refilled before new ones are made, so a steady stream
    // soon stops allocating. A spare buffer is attached to no source, which AL requires before its
    // data may change.
    if (!_spareQueueBuffers.empty()) {
        buffer = _spareQueueBuffers.back();
        _spareQueueBuffers.pop_back();
    } else {
        alGenBuffers(1, &buffer);
        _queueBuffers.push_back(buffer);
    }
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), sampleRate);
    alSourceQueueBuffers(name, 1, &buffer);
    CheckErrors("file de tampons");
    return true;
}

// Takes back the chunks already played, oldest first, and returns their number so that the caller
// knows how many more to queue.
int AlAudio::Unqueue(SoundSourceHandle source) {
    const ALuint name = SourceName(source);
    if (_device == nullptr || name == 0) {
        return 0;
    }
    ALint processed = 0;
    alGetSourcei(name, AL_BUFFERS_PROCESSED, &processed);
    // Bounded by the count read above, since AL refuses to unqueue a buffer that has not been
    // played.
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(name, 1, &buffer);
        _spareQueueBuffers.push_back(buffer);
    }
    return processed;
}

// Counts the chunks waiting or playing and also those played but not yet taken back by Unqueue.
int AlAudio::QueuedBuffers(SoundSourceHandle source) const {
    const ALuint name = SourceName(source);
    if (_device == nullptr || name == 0) {
        return 0;
    }
    ALint queued = 0;
    alGetSourcei(name, AL_BUFFERS_QUEUED, &queued);
    return queued;
}

// Leaves the source without a buffer and not looping, so that either SetBuffer or Queue can be
// used on it next.
void AlAudio::ClearQueue(SoundSourceHandle source) {
    const ALuint name = SourceName(source);
    if (_device == nullptr || name == 0) {
        return;
    }
    alSourceStop(name);  // every queued buffer now counts as heard
    Unqueue(source);
    // Also detaches a buffer set through SetBuffer, which Unqueue does not handle.
    alSourcei(name, AL_BUFFER, 0);
    alSourcei(name, AL_LOOPING, AL_FALSE);
    _sourceBuffers[source.id] = 0;
    CheckErrors("vidage de la file");
}

// Does not stop the source first, so a paused queue continues where it was. A stopped or playing
// one starts from the head of its queue, so after it runs dry, call Unqueue first or the chunks
// already heard play again.
void AlAudio::PlayQueue(SoundSourceHandle source) {
    const ALuint name = SourceName(source);
    if (_device != nullptr && name != 0 && QueuedBuffers(source) > 0) {
        alSourcePlay(name);
        CheckErrors("lecture de la file");
    }
}

// Takes the first voice that is not playing, or cuts off the one started longest ago when all are
// busy. The caller gets no handle, so a sound started here cannot be adjusted later.
void AlAudio::PlayOneShot(SoundBufferHandle buffer, float gain, float pitch) {
    const ALuint bufferName = BufferName(buffer);
    if (_device == nullptr || bufferName == 0) {
        return;
    }
    std::size_t chosen = 0;
    bool found = false;
    for (std::size_t i = 0; i < _voices.size() && !found; ++i) {
        ALint state = AL_STOPPED;
        alGetSourcei(_voices[i], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            chosen = i;
            found = true;
        }
    }
    if (!found) {
        // The smallest start number is the oldest: with 4, 2 and 3 the second voice is taken, and
        // it then receives 5.
        chosen = static_cast<std::size_t>(std::min_element(_voiceStartOrder.begin(), _voiceStartOrder.end()) -
                                          _voiceStartOrder.begin());
    }
    const ALuint voice = _voices[chosen];
    // The stop must precede the buffer change, which AL rejects on a playing source.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(bufferName));
    // Gain and pitch are set on every start because a voice keeps the values of its previous
    // sound.
    alSourcef(voice, AL_GAIN, std::max(Finite(gain, 0.0f), 0.0f));
    alSourcef(voice, AL_PITCH, std::clamp(Finite(pitch, 1.0f), 0.01f, 16.0f));
    alSourcei(voice, AL_LOOPING, AL_FALSE);
    alSourcePlay(voice);
    _voiceStartOrder[chosen] = ++_startCounter;
    CheckErrors("effet sonore");
}

// Asks AL for each voice's state, so voices that finish by themselves drop out of the count
// without any bookkeeping.
int AlAudio::PlayingOneShots() const {
    if (_device == nullptr) {
        return 0;
    }
    int playing = 0;
    for (ALuint voice : _voices) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice, AL_SOURCE_STATE, &state);
        playing += state == AL_PLAYING ? 1 : 0;
    }
    return playing;
}

// The listener's gain scales every source and voice. Here NaN and infinity fall back to 1, full
// volume, and not to silence as in SetGain.
void AlAudio::SetMasterGain(float gain) {
    if (_device != nullptr) {
        alListenerf(AL_GAIN, std::max(Finite(gain, 1.0f), 0.0f));
    }
}

}  // namespace Engine::Sdl
