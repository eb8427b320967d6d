// tonemaker: writes a sine tone as an audio file, for demo content.
//
//   tonemaker OUT.ogg SECONDS HERTZ [CHANNELS]
//
// The format follows the extension of OUT (wav, ogg, flac, mp3); the sample rate is 44100 Hz.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/cli/CommandLine.h"
#include "tools/tones/ToneWriter.h"

// Turns the command line into a Tone, has WriteTone encode it in memory, and saves the bytes. The
// file is opened only after encoding succeeded, so a failed encode does not truncate an existing
// one. A length of zero ends the run with 2, a failed encode or write with 1.
int main(int argc, char** argv) {
    std::filesystem::path out;
    Tone tone;
    int32_t channels = 1;
    CLI::App app("Writes a sine tone as an audio file (44100 Hz), for demo content.", "tonemaker");
    app.add_option("out", out, "the file to write; its extension names the format (wav, ogg, flac, mp3)")
        ->required()
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                const std::string ext = std::filesystem::path(text).extension().string();
                // The extension includes its dot, which substr(1) drops. The empty case is tested
                // first because substr(1) throws on an empty string.
                if (ext.empty() || !ToneFormatFromName(ext.substr(1))) return "wants a .wav, .ogg, .flac or .mp3 file";
                return {};
            },
            "OUT.(wav|ogg|flac|mp3)"));
    app.add_option("seconds", tone.seconds, "the length, more than 0 and at most 60")
        ->required()
        ->check(Cli::NonNegativeNumber() & CLI::Range(0.0, 60.0));
    app.add_option("hertz", tone.hertz, "the tone's frequency")->required()->check(Cli::NonNegativeNumber());
    app.add_option("channels", channels, "1 or 2 (default 1)")->transform(Cli::Integer(1, 2));
    if (int rc = Cli::Parse(app, argc, argv)) return rc < 0 ? 0 : rc;
    // The range check above includes 0, so zero is turned away here.
    if (tone.seconds <= 0) {
        std::fprintf(stderr, "tonemaker: SECONDS must be more than 0\n");
        return 2;
    }
    const std::string ext = out.extension().string();
    // The validator has already accepted this extension, so the optional holds a value.
    tone.format = *ToneFormatFromName(ext.substr(1));
    tone.channels = channels;
    std::string error;
    const auto bytes = WriteTone(tone, error);
    // An empty result is how WriteTone reports failure, with the reason in error.
    if (bytes.empty()) {
        std::fprintf(stderr, "tonemaker: %s: %s\n", out.c_str(), error.c_str());
        return 1;
    }
    std::error_code ec;
    // The error code keeps an empty parent path from throwing; a folder that could not be made
    // shows up when the file is written.
    std::filesystem::create_directories(out.parent_path(), ec);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::fprintf(stderr, "tonemaker: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
