/*
 * Renders a sine tone and encodes it with libsndfile straight into a byte vector, with no file on
 * disk. WriteTone checks the format, opens an encoder on a set of callbacks and feeds it blocks of
 * float samples. The callbacks share one Buffer, passed as the user pointer, whose position moves
 * as libsndfile seeks and writes. The bytes are handed out only after sf_close succeeds.
 */
#include "tools/tones/ToneWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

namespace {

struct Buffer {
    std::vector<uint8_t> bytes;
    sf_count_t pos = 0;
};

sf_count_t Length(void* user) {
    return static_cast<sf_count_t>(static_cast<Buffer*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto& b = *static_cast<Buffer*>(user);
    const sf_count_t base = whence == SEEK_CUR ? b.pos : whence == SEEK_END ? Length(user) : 0;
    b.pos = std::max<sf_count_t>(0, base + offset);
    return b.pos;
}

sf_count_t Read(void* ptr, sf_count_t count, void* user) {
    auto& b = *static_cast<Buffer*>(user);
    // With 100 bytes and pos 120 the difference is -20, which clamps to 0, so reading past the end
    // returns 0 and leaves pos alone.
    const sf_count_t n = std::clamp<sf_count_t>(Length(user) - b.pos, 0, count);
    if (n > 0) std::memcpy(ptr, b.bytes.data() + b.pos, static_cast<size_t>(n));
    b.pos += n;
    return n;
}

sf_count_t Write(const void* ptr, sf_count_t count, void* user) {
    auto& b = *static_cast<Buffer*>(user);
    const auto end = static_cast<size_t>(b.pos + count);
    // Grows only when the write passes the end: 4 bytes at pos 4 of 100 overwrite in place, as
    // when a header is patched. A gap left by seeking past the end is zero-filled.
    if (end > b.bytes.size()) b.bytes.resize(end);
    std::memcpy(b.bytes.data() + b.pos, ptr, static_cast<size_t>(count));
    b.pos += count;
    return count;
}

sf_count_t Tell(void* user) {
    return static_cast<Buffer*>(user)->pos;
}

int FormatCode(ToneFormat format) {
    switch (format) {
        case ToneFormat::Wav:
            return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        case ToneFormat::Ogg:
            return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        case ToneFormat::Flac:
            return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        case ToneFormat::Mp3:
            return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    }
    return 0;
}

}  // namespace

std::vector<uint8_t> WriteTone(const Tone& tone, std::string& error) {
    SF_INFO info{};
    info.samplerate = tone.sampleRate;
    info.channels = tone.channels;
    info.format = FormatCode(tone.format);
    if (!sf_format_check(&info)) {
        error = "libsndfile cannot write this format, rate and channel count";
        return {};
    }
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    // Must outlive the open file, since the callbacks write through its address until sf_close
    // returns.
    Buffer buffer;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &buffer);
    if (!file) {
        error = sf_strerror(nullptr);
        return {};
    }
    // Half a second at 44100 Hz gives 22050 frames: 21 blocks of 1024, then one of 546.
    const auto frames = static_cast<sf_count_t>(std::llround(tone.seconds * tone.sampleRate));
    std::vector<float> block(static_cast<size_t>(tone.channels) * 1024);
    for (sf_count_t done = 0; done < frames;) {
        const sf_count_t n = std::min<sf_count_t>(1024, frames - done);
        for (sf_count_t i = 0; i < n; ++i) {
            // Time comes from the absolute frame index, so the phase runs on unbroken across
            // blocks.
            const double t = static_cast<double>(done + i) / tone.sampleRate;
            const auto v = static_cast<float>(tone.amplitude * std::sin(2 * std::numbers::pi * tone.hertz * t));
            for (int c = 0; c < tone.channels; ++c) block[static_cast<size_t>(i * tone.channels + c)] = v;
        }
        if (sf_writef_float(file, block.data(), n) != n) {
            error = sf_strerror(file);
            sf_close(file);
            return {};
        }
        done += n;
    }
    // Closing flushes what the encoder still holds, so the buffer must not be taken before this.
    if (sf_close(file) != 0) {
        error = "libsndfile could not finish the file";
        return {};
    }
    // A member of a local is not moved implicitly; without std::move the bytes would be copied.
    return std::move(buffer.bytes);
}

std::optional<ToneFormat> ToneFormatFromName(std::string_view name) {
    if (name == "wav") return ToneFormat::Wav;
    if (name == "ogg") return ToneFormat::Ogg;
    if (name == "flac") return ToneFormat::Flac;
    if (name == "mp3") return ToneFormat::Mp3;
    return std::nullopt;
}
