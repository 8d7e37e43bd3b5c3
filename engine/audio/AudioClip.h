// A sound in memory: 16-bit PCM samples, mono or stereo, read from the game's synthesised WAV files
// or decoded from Ogg Vorbis. A long Ogg file (the music, longer than StreamAfterSeconds) is kept
// compressed instead: Streamed() is true, Samples() is empty, and the device decodes it bit by bit
// while it plays (a few minutes of music are ~16 MB as PCM, ~0.5 MB as Vorbis). Clips are shared
// (std::shared_ptr) by every source that plays them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    // Reads a RIFF/WAVE file of 16-bit PCM, 1 or 2 channels, any rate. Null with `error` set
    // (naming the file and what is wrong) for anything else.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string& error);
    // The same from bytes already in memory; `name` is used in errors and as the clip's name.
    static std::shared_ptr<AudioClip> FromWavBytes(const std::vector<unsigned char>& bytes, std::string name,
                                                   std::string& error);
    // An Ogg Vorbis stream of 1 or 2 channels, decoded whole. Null with `error` set otherwise.
    static std::shared_ptr<AudioClip> FromOggBytes(const std::vector<unsigned char>& bytes, std::string name,
                                                   std::string& error);
    // An Ogg Vorbis stream of 1 or 2 channels kept compressed, to be decoded while it plays. Null with
    // `error` set when the bytes are not such a stream.
    static std::shared_ptr<AudioClip> StreamOggBytes(std::vector<unsigned char> bytes, std::string name,
                                                     std::string& error);
    // A ".ogg" file as Ogg Vorbis (streamed when longer than StreamAfterSeconds), anything else as WAV.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path, std::string& error);
    // The same from the bytes of a file named `fileName` (its extension decides, its stem names the clip).
    static std::shared_ptr<AudioClip> FromFileBytes(std::vector<unsigned char> bytes, const std::string& fileName,
                                                    std::string& error);
    // A clip from samples (interleaved when stereo). Throws std::invalid_argument for a channel
    // count other than 1 or 2, a rate of 0, or a sample count that is not whole frames.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples, int channels,
                                                  int sampleRate);

    static constexpr double StreamAfterSeconds = 10.0;

    const std::string& Name() const noexcept { return _name; }
    int Channels() const noexcept { return _channels; }
    int SampleRate() const noexcept { return _sampleRate; }
    // Interleaved samples; empty for a streamed clip.
    const std::vector<std::int16_t>& Samples() const noexcept { return _samples; }
    bool Streamed() const noexcept { return !_encoded.empty(); }
    // The Ogg Vorbis bytes of a streamed clip; empty otherwise.
    const std::vector<unsigned char>& Encoded() const noexcept { return _encoded; }
    // Frames: one sample per channel.
    std::size_t FrameCount() const noexcept { return _frames; }
    // Length at pitch 1, in seconds.
    double DurationSeconds() const noexcept;

private:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);

    std::string _name;
    std::vector<std::int16_t> _samples;
    std::vector<unsigned char> _encoded;
    std::size_t _frames = 0;
    int _channels;
    int _sampleRate;
};

}  // namespace Engine
