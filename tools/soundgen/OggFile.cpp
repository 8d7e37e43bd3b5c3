// Vorbis encoding with libvorbisenc, page by page into memory.
#include "OggFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace Tovrelune::SoundGen {

namespace {

// Turns a mono signal into a complete Ogg Vorbis stream in memory and, through Save, into a file.
// Samples go to the encoder in chunks; the blocks it makes become packets, and the packets are
// gathered into pages whose bytes Append adds to the result. The headers must go in before any
// audio, and the end must be signalled before the last drain and flush.
constexpr int StreamSerial = 20261225;
constexpr long ChunkFrames = 4096;

void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<std::uint8_t> OggFile::Encode(const Signal& signal, float quality, std::string& error) {
    vorbis_info info;
    vorbis_info_init(&info);
    // Only info exists at this point, so it is all that needs clearing on refusal.
    if (vorbis_encode_init_vbr(&info, 1, SampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        error = "the Vorbis encoder refuses quality " + std::to_string(quality);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "tovrelune_soundgen");
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, StreamSerial);

    std::vector<std::uint8_t> out;
    ogg_packet identification, comments, codebooks;
    // A Vorbis stream must begin with these three packets in this order, as a decoder cannot start
    // without them.
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);  // the audio starts on a fresh page

    // One write may complete no block or several, so this runs until the encoder has none left.
    // Pageout yields a page only once enough data has gathered; the remainder waits for a later
    // call or the final flush.
    const auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
            }
        }
    };
    // The last chunk may be short: 10000 samples go in as 4096, 4096 and 1808.
    for (std::size_t at = 0; at < signal.size(); at += ChunkFrames) {
        const long frames = static_cast<long>(std::min<std::size_t>(ChunkFrames, signal.size() - at));
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(frames));
        for (long i = 0; i < frames; ++i)
            buffer[0][i] = std::clamp(signal[at + static_cast<std::size_t>(i)], -1.0f, 1.0f);
        vorbis_analysis_wrote(&dsp, static_cast<int>(frames));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);  // the end of the stream: its last page carries the exact length
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    // Torn down in reverse order of setup, because the block relies on dsp and dsp on info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

bool OggFile::Save(const Signal& signal, float quality, const std::filesystem::path& path, std::string& error) {
    const std::vector<std::uint8_t> bytes = Encode(signal, quality, error);
    if (bytes.empty()) return false;
    // Appending keeps the full name, so a.ogg becomes a.ogg.tmp in the same folder, and the rename
    // stays within one directory.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    // With an error code, rename reports failure here instead of throwing.
    std::error_code renamed;
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        error = "cannot replace " + path.string() + ": " + renamed.message();
        return false;
    }
    return true;
}

}  // namespace Tovrelune::SoundGen
