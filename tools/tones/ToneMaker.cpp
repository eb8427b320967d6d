// tonemaker: writes a sine tone as an audio file, for demo content.
//
//   tonemaker OUT.ogg SECONDS HERTZ [CHANNELS]
//
// The format follows the extension of OUT (wav, ogg, flac, mp3); the sample rate is 44100 Hz.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/text/NumberParse.h"
#include "tools/tones/ToneWriter.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: tonemaker OUT.(wav|ogg|flac|mp3) SECONDS HERTZ [CHANNELS]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    Tone tone;
    std::string ext = out.extension().string();
    const auto format = ToneFormatFromName(ext.empty() ? ext : ext.substr(1));
    int32_t channels = 1;
    if (!format || !Engine::Text::TryParseDouble(argv[2], tone.seconds) ||
        !Engine::Text::TryParseDouble(argv[3], tone.hertz) ||
        (argc == 5 && !Engine::Text::TryParseInt32(argv[4], channels)) || tone.seconds <= 0 || tone.seconds > 60 ||
        channels < 1 || channels > 2) {
        std::fprintf(stderr, "tonemaker: bad arguments (a known extension, 0 < SECONDS <= 60, 1 or 2 channels)\n");
        return 2;
    }
    tone.format = *format;
    tone.channels = channels;
    std::string error;
    const auto bytes = WriteTone(tone, error);
    if (bytes.empty()) {
        std::fprintf(stderr, "tonemaker: %s: %s\n", out.c_str(), error.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(out.parent_path(), ec);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::fprintf(stderr, "tonemaker: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
