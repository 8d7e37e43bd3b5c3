// RIFF/WAVE encoding and decoding, byte by byte so the host's byte order never matters.
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace Tovrelune::SoundGen {
namespace {

// Turns float signals into 16-bit WAV bytes and files, and reads such files back. On the way out,
// FromSignal makes the samples, Encode lays out the header and data, and Save writes them through
// a temporary file. On the way in, Load reads the whole file and Decode walks its chunks, with the
// format needed before the data. Failures in Save, Load and Decode come back through the return
// value and an error text.
constexpr int BitsPerSample = 16;
constexpr std::uint16_t PcmFormat = 1;

// Low byte first; bits above the lowest 16 are dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

// The getters and HasTag do no bounds check, so the caller must first make sure the bytes they
// read exist.
std::uint32_t Get16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8;
}
std::uint32_t Get32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return Get16(bytes, at) | Get16(bytes, at + 2) << 16;
}
bool HasTag(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
    return std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

}  // namespace

WavFile WavFile::FromSignal(const Signal& signal) {
    WavFile file;
    file.samples.reserve(signal.size());
    for (float sample : signal) {
        // Scaling by 32767 keeps both ends symmetric: -1.0 becomes -32767, and -32768 is never
        // produced. 0.5 scales to 16383.5, which lround takes to 16384.
        const double scaled = std::clamp(static_cast<double>(sample), -1.0, 1.0) * 32767.0;
        file.samples.push_back(static_cast<std::int16_t>(std::lround(scaled)));
    }
    return file;
}

std::vector<std::uint8_t> WavFile::Encode() const {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    const auto blockAlign = static_cast<std::uint32_t>(channels * BitsPerSample / 8);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. One mono
    // second at 44100 Hz has 88200 data bytes, so 88236 goes here.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, PcmFormat);
    Put16(out, static_cast<std::uint32_t>(channels));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, 88200 for mono at 44100 Hz.
    Put32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, BitsPerSample);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t sample : samples) Put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

// error is written only on failure. The RIFF size field is not checked; the real length of bytes
// sets the limits.
std::optional<WavFile> WavFile::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || !HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    std::optional<WavFile> file;
    bool formatSeen = false;
    std::size_t at = 12;
    // Each turn needs a full 8-byte chunk header; fewer leftover bytes end the walk.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = Get32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within bytes, so this subtraction cannot wrap, as adding
        // size to body could where size_t is 32 bits.
        if (size > bytes.size() - body) {
            error = "chunk \"" +
                    std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                bytes.begin() + static_cast<std::ptrdiff_t>(at + 4)) +
                    "\" runs past the end of the file (truncated?)";
            return std::nullopt;
        }
        if (HasTag(bytes, at, "fmt ")) {
            // The fields read below end at byte 16 of the body. Longer format chunks pass, and
            // their extra bytes are skipped.
            if (size < 16) {
                error = "format chunk too short";
                return std::nullopt;
            }
            const std::uint32_t format = Get16(bytes, body);
            const std::uint32_t bits = Get16(bytes, body + 14);
            if (format != PcmFormat || bits != BitsPerSample) {
                error = "not 16-bit PCM (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)";
                return std::nullopt;
            }
            file.emplace();
            file->channels = static_cast<int>(Get16(bytes, body + 2));
            file->sampleRate = static_cast<int>(Get32(bytes, body + 4));
            // A rate too large for int turns negative in the cast and is refused here too. At
            // least one channel also keeps the frame check's divisor above zero.
            if (file->channels < 1 || file->sampleRate < 1) {
                error = "no channels or no sample rate";
                return std::nullopt;
            }
            formatSeen = true;
        } else if (HasTag(bytes, at, "data")) {
            // file is empty until a format chunk fills it, so reading its channels below depends
            // on this check.
            if (!formatSeen) {
                error = "sample data before the format chunk";
                return std::nullopt;
            }
            // A frame is 2 bytes per channel, so stereo data must be a multiple of 4.
            if (size % (2u * static_cast<std::uint32_t>(file->channels)) != 0) {
                error = "sample data does not hold whole frames";
                return std::nullopt;
            }
            file->samples.resize(size / 2);
            for (std::size_t i = 0; i < file->samples.size(); ++i) {
                file->samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(Get16(bytes, body + 2 * i)));
            }
            // The first data chunk ends the walk; whatever follows it is not looked at.
            return file;
        }
        // A 5-byte chunk takes up 6, so the next header starts one byte later.
        at = body + size + (size & 1);  // chunks are padded to even lengths
    }
    error = formatSeen ? "no sample data" : "no format chunk";
    return std::nullopt;
}

bool WavFile::Save(const std::filesystem::path& path, std::string& error) const {
    const std::vector<std::uint8_t> bytes = Encode();
    std::filesystem::path partial = path;
    // Staying in the target's folder lets the rename swap the name without moving data between
    // file systems.
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();  // flushes, so a full disk shows up here
        // Also catches a failed open, because writing to an unopened stream sets its error state.
        if (out.fail()) {
            error = "cannot write " + partial.string();
            // The error_code overload keeps a failed cleanup from throwing or hiding the first
            // error.
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code renameError;
    std::filesystem::rename(partial, path, renameError);
    if (renameError) {
        error = "cannot replace " + path.string() + ": " + renameError.message();
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return false;
    }
    return true;
}

std::optional<WavFile> WavFile::Load(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto file = Decode(bytes, error);
    // Decode knows no file name, so the path is put in front of its message here.
    if (!file) error = path.string() + ": " + error;
    return file;
}

// samples counts every channel's values, so 88200 of them in stereo at 44100 Hz last 1 second.
double WavFile::Seconds() const { return static_cast<double>(samples.size()) / channels / sampleRate; }

}  // namespace Tovrelune::SoundGen
