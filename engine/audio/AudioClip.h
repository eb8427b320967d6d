#pragma once
// AudioClip: a sound asset read from an audio file (WAV, OGG Vorbis, FLAC, MP3, and whatever
// else the installed libsndfile reads). The engine is headless, so a clip keeps what the file
// says of itself (frames, channels, sample rate) and no samples.
//
//   std::string error;
//   auto clip = Engine::AudioClip::Decode("Click", bytes, error);   // null + error text on failure
//   float seconds = clip->length();
//
// The content catalog loads clips by address (LoadAssetAsync<AudioClip>); the loader is
// registered with the catalog by this class's own source file, so linking AudioClip is enough.

#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {

class AudioClip : public Object {
public:
    AudioClip(std::string name, int64_t samples, int channels, int frequency);
    ~AudioClip() override;

    // Frames per channel.
    int64_t samples() const { return m_Samples; }
    int channels() const { return m_Channels; }
    // Sample rate in Hz.
    int frequency() const { return m_Frequency; }
    // Seconds.
    float length() const { return m_Length; }

    // Reads an encoded file from memory, decoding the whole stream once. Null, with the reason,
    // when it is not a readable audio file, when its header claims no channels or a sample rate
    // over kMaxFrequency, when it is cut short (fewer frames than its header declares, a WAVE data
    // chunk running past the end, an Ogg stream without its end) or damaged inside, or when it
    // holds no frame. The catalog's loader writes each failure to the console with the address.
    static constexpr int kMaxFrequency = 768000;
    static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const uint8_t> bytes, std::string& error);

private:
    int64_t m_Samples;
    int m_Channels;
    int m_Frequency;
    float m_Length;
};

}  // namespace Engine
