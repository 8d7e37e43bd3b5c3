// Ogg Vorbis files: how the music ships, a tenth of its size as 16-bit PCM. Encoded with a fixed
// stream serial, so the same sound gives the same bytes on every run.
#pragma once

#include "Signal.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Tovrelune::SoundGen {

class OggFile {
public:
    OggFile() = delete;

    // Mono Vorbis at the game's sample rate; `quality` from -0.1 (smallest) to 1 (best). Empty,
    // with `error` set, when the encoder refuses the settings.
    static std::vector<std::uint8_t> Encode(const Signal& signal, float quality, std::string& error);
    // Encodes and writes beside the target first, then renames (a failed write leaves the old file).
    static bool Save(const Signal& signal, float quality, const std::filesystem::path& path, std::string& error);
};

}  // namespace Tovrelune::SoundGen
