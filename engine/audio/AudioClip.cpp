#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/content/AssetBundle.h"
#include "engine/content/Catalog.h"
#include "engine/core/Console.h"

#include <fmt/format.h>

namespace Engine {

namespace {

// libsndfile's virtual I/O over a byte span: the file is read where it lies, never copied.
struct MemoryFile {
    const uint8_t* data;
    sf_count_t size;
    sf_count_t pos = 0;
};

sf_count_t FileLength(void* user) {
    return static_cast<MemoryFile*>(user)->size;
}

// Seeks are clamped into the file; offsets come from file headers, so they may be anything.
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto& f = *static_cast<MemoryFile*>(user);
    const sf_count_t base = whence == SEEK_CUR ? f.pos : whence == SEEK_END ? f.size : 0;
    if (offset > f.size - base)
        f.pos = f.size;
    else if (offset < -base)
        f.pos = 0;
    else
        f.pos = base + offset;
    return f.pos;
}

sf_count_t Read(void* ptr, sf_count_t count, void* user) {
    auto& f = *static_cast<MemoryFile*>(user);
    if (count <= 0) return 0;
    const sf_count_t n = std::min(count, f.size - f.pos);
    if (n > 0) std::memcpy(ptr, f.data + f.pos, static_cast<size_t>(n));
    f.pos += n;
    return n;
}

sf_count_t Write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t Tell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

// Every frame of the stream, decoded and counted.
sf_count_t CountFrames(SNDFILE* file, int channels) {
    std::vector<float> buffer(static_cast<size_t>(channels) * 4096);
    sf_count_t total = 0;
    for (;;) {
        const sf_count_t n = sf_readf_float(file, buffer.data(), 4096);
        if (n <= 0) break;
        total += n;
    }
    return total;
}

uint32_t Le32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// A RIFF WAVE file whose data chunk claims more bytes than the file holds (cut short, or a header
// that lies). The library would quietly read what is there.
bool WaveDataRunsPastTheEnd(std::span<const uint8_t> b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    size_t at = 12;
    while (b.size() - at >= 8) {
        const uint64_t size = Le32(b, at + 4);
        const size_t body = at + 8;
        if (std::memcmp(b.data() + at, "data", 4) == 0) return size > b.size() - body;
        if (size + (size & 1) > b.size() - body) return false;  // the library judges the rest
        at = body + static_cast<size_t>(size + (size & 1));
    }
    return false;
}

std::string StemOf(const std::string& address) {
    const auto slash = address.find_last_of('/');
    std::string name = address.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
    return name;
}

const bool g_CatalogLoader = [] {
    Catalog::RegisterLoader<AudioClip>(
        [](const std::string& address, std::vector<uint8_t>&& bytes, std::string& error) {
            auto clip = AudioClip::Decode(StemOf(address), bytes, error);
            if (!clip) Console::Error("audio clip '{}' cannot be decoded: {}", address, error);
            return clip;
        });
    AssetBundle::RegisterAssetType(
        "audio",
        [](const std::string& name, std::vector<uint8_t>&& bytes, std::string& error) -> std::shared_ptr<Object> {
            return AudioClip::Decode(StemOf(name), bytes, error);
        });
    return true;
}();

}  // namespace

AudioClip::AudioClip(std::string name, int64_t samples, int channels, int frequency)
    : Object(std::move(name)),
      m_Samples(samples),
      m_Channels(channels),
      m_Frequency(frequency),
      m_Length(frequency > 0 ? static_cast<float>(static_cast<double>(samples) / frequency) : 0.0f) {}

// Defined here so the class's type information lives in this file, and with it the catalog
// loader above: any program that loads an AudioClip links this file.
AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const uint8_t> bytes, std::string& error) {
    (void)g_CatalogLoader;
    if (bytes.empty()) {
        error = "the file is empty";
        return nullptr;
    }
    SF_VIRTUAL_IO io{FileLength, Seek, Read, Write, Tell};
    MemoryFile memory{bytes.data(), static_cast<sf_count_t>(bytes.size())};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!file) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    struct Closer {
        SNDFILE* f;
        ~Closer() { sf_close(f); }
    } closer{file};
    if (info.channels <= 0 || info.samplerate <= 0) {
        error = "the file has no channels or no sample rate";
        return nullptr;
    }
    if (info.samplerate > kMaxFrequency) {
        error = fmt::format("the header claims {} Hz (at most {})", info.samplerate, kMaxFrequency);
        return nullptr;
    }
    if (WaveDataRunsPastTheEnd(bytes)) {
        error = "the data chunk runs past the end of the file (cut short)";
        return nullptr;
    }
    // The whole stream is decoded once, so a file cut short or damaged inside fails here rather
    // than playing short.
    const sf_count_t declared = info.frames;
    const bool counted = declared >= 0 && declared != SF_COUNT_MAX;
    const sf_count_t frames = CountFrames(file, info.channels);
    if (sf_error(file) != SF_ERR_NO_ERROR) {
        error = fmt::format("the stream is damaged after {} frames ({})", frames, sf_strerror(file));
        return nullptr;
    }
    if (counted && frames < declared) {
        error = fmt::format("the stream is cut short ({} of {} frames)", frames, declared);
        return nullptr;
    }
    if (!counted && (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG) {
        error = "the stream is cut short (it has no end)";
        return nullptr;
    }
    if (frames == 0) {
        error = "the file holds no sound";
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), frames, info.channels, info.samplerate);
}

}  // namespace Engine
