// 16-bit PCM WAV files: the format the game's sound bank loads. Writes and reads back what we write.
#pragma once

#include "Signal.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Tovrelune::SoundGen {

struct WavFile {
    int sampleRate = SampleRate;
    int channels = 1;
    std::vector<std::int16_t> samples;  // interleaved when channels > 1

    // Rounds each sample to 16 bits; anything outside -1..1 is held at full scale.
    static WavFile FromSignal(const Signal& signal);

    // A canonical 44-byte RIFF header, then the samples, little-endian.
    std::vector<std::uint8_t> Encode() const;
    // Reads RIFF/WAVE bytes holding 16-bit PCM, skipping chunks it does not need.
    // Returns nothing, with `error` saying why, for anything else (or truncated data).
    static std::optional<WavFile> Decode(std::span<const std::uint8_t> bytes, std::string& error);

    // Writes beside the target first and then renames, so a failed write never leaves a half file
    // in place of a good one. False, with `error` naming the file, when it cannot be written.
    bool Save(const std::filesystem::path& path, std::string& error) const;
    static std::optional<WavFile> Load(const std::filesystem::path& path, std::string& error);

    double Seconds() const;
};

}  // namespace Tovrelune::SoundGen
