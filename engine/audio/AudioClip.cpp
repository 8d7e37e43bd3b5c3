// WAV reading: walks the RIFF chunks, accepts plain and extensible PCM headers, and refuses
// anything it could only play wrongly (other sample sizes, compressed data, missing chunks).
// Ogg Vorbis goes to stb_vorbis (its implementation is in the stb library).
#include "engine/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace Engine {

namespace {

// Turns WAV and Ogg Vorbis bytes into clips with one or two channels and a non-zero sample rate,
// which the constructor and DurationSeconds divide by without checking. LoadFile sends WAV to
// LoadWav and passes Ogg bytes to FromFileBytes, which picks the format by extension. WAV ends in
// FromWavBytes; Ogg is first opened by StreamOggBytes to learn its length, then decoded whole by
// FromOggBytes if it is short. Bad input gives null with `error` set, except in FromSamples, which
// throws.
std::uint32_t ReadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t ReadU16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

}  // namespace

// The frame count reads the member `_samples`, not the moved-from parameter; this works because
// `_samples` is declared before `_frames`. Six stereo samples make 3 frames. Callers must have
// checked `channels`, as zero would divide by zero.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : _name(std::move(name)),
      _samples(std::move(samples)),
      _frames(_samples.size() / static_cast<std::size_t>(channels)),
      _channels(channels),
      _sampleRate(sampleRate) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples, int channels,
                                                  int sampleRate) {
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("AudioClip '" + name + "': " + std::to_string(channels) +
                                    " channels (1 or 2 expected)");
    }
    if (sampleRate <= 0) throw std::invalid_argument("AudioClip '" + name + "': sample rate must be positive");
    // Five samples in stereo would leave a left sample without its right. The channel check above
    // keeps the divisor from being zero.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("AudioClip '" + name + "': sample count is not whole frames");
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

// Works for streamed clips too, because their frame count is taken from the Ogg stream: 22050
// frames at 44100 Hz last 0.5 s.
double AudioClip::DurationSeconds() const noexcept {
    return static_cast<double>(FrameCount()) / static_cast<double>(_sampleRate);
}

namespace {

bool ReadBytes(const std::string& path, std::vector<unsigned char>& bytes, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open \"" + path + "\"";
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromOggBytes(const std::vector<unsigned char>& bytes, std::string name,
                                                   std::string& error) {
    // stb_vorbis takes the length as an int, so a larger size would not survive the cast.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "Ogg stream too large";
        return nullptr;
    }
    int channels = 0;
    int sampleRate = 0;
    short* decoded = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &sampleRate, &decoded);
    if (frames < 0 || decoded == nullptr) {
        error = "not an Ogg Vorbis stream";
        return nullptr;
    }
    // `frames` counts samples per channel: 1000 stereo frames are 2000 shorts. The max keeps a
    // negative channel count from becoming a huge unsigned length.
    std::vector<std::int16_t> samples(
        decoded, decoded + static_cast<std::size_t>(frames) * static_cast<std::size_t>(std::max(channels, 0)));
    // stb_vorbis hands over a malloc'ed buffer; it is released before the checks below so that
    // their early returns need no cleanup.
    std::free(decoded);
    if (channels != 1 && channels != 2) {
        error = "Ogg Vorbis with " + std::to_string(channels) + " channels (1 or 2 expected)";
        return nullptr;
    }
    if (sampleRate <= 0 || samples.empty()) {
        error = "Ogg Vorbis stream without sound";
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

// Opens the stream only to check its header and measure it, decoding no samples for the clip, then
// keeps the compressed bytes.
std::shared_ptr<AudioClip> AudioClip::StreamOggBytes(std::vector<unsigned char> bytes, std::string name,
                                                     std::string& error) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "Ogg stream too large";
        return nullptr;
    }
    int failure = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &failure, nullptr);
    if (vorbis == nullptr) {
        error = "not an Ogg Vorbis stream";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    // The length is in samples per channel, which is what a frame is here. It must be read before
    // the close, whereas `info` is a copy and stays usable after it.
    const unsigned int frames = stb_vorbis_stream_length_in_samples(vorbis);
    stb_vorbis_close(vorbis);
    if (info.channels != 1 && info.channels != 2) {
        error = "Ogg Vorbis with " + std::to_string(info.channels) + " channels (1 or 2 expected)";
        return nullptr;
    }
    if (info.sample_rate == 0 || frames == 0) {
        error = "Ogg Vorbis stream without sound";
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(name), {}, info.channels, static_cast<int>(info.sample_rate)));
    // Moved only now because the decoder was reading from this buffer until it was closed.
    // Non-empty bytes here are what make Streamed() true.
    clip->_encoded = std::move(bytes);
    // The constructor computed 0 frames from the empty sample list.
    clip->_frames = frames;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, std::string& error) {
    if (std::filesystem::path(path).extension() != ".ogg") return LoadWav(path, error);
    std::vector<unsigned char> bytes;
    if (!ReadBytes(path, bytes, error)) return nullptr;
    auto clip = FromFileBytes(std::move(bytes), path, error);
    // The byte parsers do not put the path in their messages, so it is added here; an error from
    // ReadBytes already has it.
    if (!clip) error = "\"" + path + "\": " + error;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFileBytes(std::vector<unsigned char> bytes, const std::string& fileName,
                                                    std::string& error) {
    const std::string name = std::filesystem::path(fileName).stem().string();
    if (std::filesystem::path(fileName).extension() != ".ogg") return FromWavBytes(bytes, name, error);
    // Passes a copy of `bytes`, since the originals may be needed for the full decode on the next
    // line.
    auto clip = StreamOggBytes(bytes, name, error);
    // A clip of exactly StreamAfterSeconds is still decoded whole. The streamed clip is then
    // dropped, and if decoding fails the result is null.
    if (clip && clip->DurationSeconds() <= StreamAfterSeconds) clip = FromOggBytes(bytes, name, error);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open \"" + path + "\"";
        return nullptr;
    }
    // The extra parentheses stop this from being parsed as a function declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto clip = FromWavBytes(bytes, std::filesystem::path(path).stem().string(), error);
    if (!clip) error = "\"" + path + "\": " + error;
    return clip;
}

// Walks the chunks, noting the format and where the data lies, and judges them only after the
// loop, so their order does not matter and unknown chunks are skipped. If a kind of chunk appears
// twice, the later one counts.
std::shared_ptr<AudioClip> AudioClip::FromWavBytes(const std::vector<unsigned char>& bytes, std::string name,
                                                   std::string& error) {
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    bool haveFormat = false;
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t offset = 12;
    // Requiring a whole 8-byte chunk header also keeps `size - body` from going below zero.
    while (offset + 8 <= size) {
        const unsigned char* chunk = bytes.data() + offset;
        const std::size_t chunkSize = ReadU32(chunk + 4);
        const std::size_t body = offset + 8;
        const std::size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end with the bit depth at body bytes 14 and 15, hence the
            // minimum of 16.
            if (chunkSize < 16 || chunkSize > available) {
                error = "format chunk is truncated";
                return nullptr;
            }
            format = ReadU16(chunk + 8);
            channels = ReadU16(chunk + 10);
            rate = ReadU32(chunk + 12);
            bits = ReadU16(chunk + 22);
            if (format == FormatExtensible) {
                // The sub-format's first two bytes give the real format code.
                if (chunkSize < 26) {
                    error = "extensible format chunk is truncated";
                    return nullptr;
                }
                // Bytes 24 and 25 of the body, hence the minimum of 26 above. The code found here
                // then faces the same PCM test as a plain header.
                format = ReadU16(chunk + 8 + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            // A writer that stopped early leaves a size past the end: keep what is there.
            dataSize = std::min(chunkSize, available);
        }
        // Chunks are padded to an even length, and the padding is not counted in their size: a
        // 5-byte body at 20 puts the next chunk at 26.
        offset = body + chunkSize + (chunkSize & 1U);
        // Where size_t is 32 bits the sum can wrap, and going on from an earlier offset could loop
        // forever.
        if (offset < body) break;  // size overflow
    }
    if (!haveFormat) {
        error = "no format chunk";
        return nullptr;
    }
    if (format != FormatPcm) {
        error = "format " + std::to_string(format) + " is not PCM";
        return nullptr;
    }
    if (bits != 16) {
        error = std::to_string(bits) + "-bit samples (16-bit expected)";
        return nullptr;
    }
    if (channels != 1 && channels != 2) {
        error = std::to_string(channels) + " channels (mono or stereo expected)";
        return nullptr;
    }
    if (rate == 0) {
        error = "sample rate 0";
        return nullptr;
    }
    if (data == nullptr) {
        error = "no data chunk";
        return nullptr;
    }
    // Division drops an incomplete last frame: 10 bytes of stereo give 2 frames of 4 bytes, and
    // the last 2 bytes are ignored.
    const std::size_t frameBytes = 2U * channels;
    const std::size_t frames = dataSize / frameBytes;
    std::vector<std::int16_t> samples(frames * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Assembled from bytes so that alignment and host byte order do not matter; the cast
        // restores the sign, 0xFFFF becoming -1.
        samples[i] = static_cast<std::int16_t>(ReadU16(data + i * 2));
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, static_cast<int>(rate)));
}

}  // namespace Engine
