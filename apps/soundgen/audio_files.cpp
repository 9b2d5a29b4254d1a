/*
 * Turns a finished track into a file, either by writing WAV bytes directly or by passing samples
 * through libvorbis and libogg. The WAV path knows its size up front and writes the header first.
 * The Ogg path sets up an encoder, writes the headers, then alternates between feeding a chunk and
 * draining pages, and finally signals the end and drains once more. Both return false if the file
 * cannot be opened.
 */
#include "audio_files.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace soundgen {
namespace {

// Bounds how much is handed over at a time: 10000 frames go in as 4096, 4096 and 1808.
constexpr long ENCODE_CHUNK_FRAMES = 4096;

// Low byte first, as WAV requires, whatever the machine's own byte order: 0x1234 is written as 34
// 12.
void put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

void writePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

// libvorbis's encoder state, released in reverse order of set-up.
struct VorbisEncoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // True only after the whole set-up has succeeded. The destructor uses it to decide what there
    // is to release.
    bool ready = false;

    VorbisEncoder(int channels, float quality, uint32_t serial) {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, channels, SAMPLE_RATE, quality) != 0) return;
        vorbis_comment_init(&comment);
        vorbis_comment_add_tag(&comment, "ARTIST", "Tessaloo");
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        // The mask keeps the serial within 31 bits, so the conversion to int cannot turn it
        // negative.
        ogg_stream_init(&stream, static_cast<int>(serial & 0x7fffffff));
        ready = true;
    }
    ~VorbisEncoder() {
        if (ready) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
            vorbis_comment_clear(&comment);
        }
        // Cleared even when the encoder refused the settings, since info is initialized before
        // that test.
        vorbis_info_clear(&info);
    }
    // The members own library memory, and a copy would release it a second time.
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    // Must run once, before any audio. Flushing forces the header packets out even if the page is
    // not full, so audio starts on a fresh page as Ogg Vorbis requires.
    void writeHeaders(std::ofstream& out) {
        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) writePage(out, page);
    }

    // Encodes whatever the analysis buffer holds and writes the finished pages.
    void drain(std::ofstream& out) {
        // One block may yield no packet yet, and a packet may not fill a page, so each stage loops
        // until it has nothing ready. What remains stays in the encoder for the next call.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0) writePage(out, page);
            }
        }
    }
};

}  // namespace

bool writeWav(const std::filesystem::path& path, const Track& track) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto channels = static_cast<uint16_t>(track.channelCount());
    const uint32_t dataBytes = static_cast<uint32_t>(track.frameCount() * channels * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36. For 100 stereo
    // frames the data is 400 bytes and this field 436.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, SAMPLE_RATE);
    put32(out, SAMPLE_RATE * 2u * channels);
    put16(out, static_cast<uint16_t>(2 * channels));
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (size_t i = 0; i < track.frameCount(); ++i) {
        for (int c = 0; c < channels; ++c) {
            // Without the clamp a peak beyond full scale would wrap round in 16 bits and crackle.
            // Scaling by 32767 maps -1 to -32767 and 0.5 to 16384.
            const float s = std::clamp(track.channel(c)[i], -1.0f, 1.0f);
            put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767))));
        }
    }
    return static_cast<bool>(out);
}

bool writeOgg(const std::filesystem::path& path, const Track& track, float quality,
              uint32_t serial) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    VorbisEncoder encoder(track.channelCount(), quality, serial);
    if (!encoder.ready) return false;
    encoder.writeHeaders(out);
    const long frames = static_cast<long>(track.frameCount());
    for (long at = 0; at < frames; at += ENCODE_CHUNK_FRAMES) {
        const long count = std::min(ENCODE_CHUNK_FRAMES, frames - at);
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(count));
        for (int c = 0; c < track.channelCount(); ++c)
            std::copy_n(track.channel(c).begin() + at, count, buffer[c]);
        vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
        encoder.drain(out);
    }
    // A count of 0 marks the end of the input. The drain after it writes the remaining blocks and
    // closes the stream; without both the tail would be lost.
    vorbis_analysis_wrote(&encoder.dsp, 0);
    encoder.drain(out);
    return static_cast<bool>(out);
}

}  // namespace soundgen
