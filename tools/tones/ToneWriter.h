#pragma once
// Writes short sine tones as encoded audio files in memory, with libsndfile. The demo content's
// clips are made with it at build time, and tests make their clips with it.
//
//   Tone tone;
//   tone.format = ToneFormat::Ogg;
//   tone.seconds = 2;
//   std::string error;
//   std::vector<uint8_t> bytes = WriteTone(tone, error);   // empty + error text on failure

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ToneFormat { Wav, Ogg, Flac, Mp3 };

struct Tone {
    ToneFormat format = ToneFormat::Wav;
    double seconds = 1;
    double hertz = 440;
    int sampleRate = 44100;
    int channels = 1;
    double amplitude = 0.3;
};

std::vector<uint8_t> WriteTone(const Tone& tone, std::string& error);

// "wav", "ogg", "flac", "mp3" (the file extension).
std::optional<ToneFormat> ToneFormatFromName(std::string_view name);
