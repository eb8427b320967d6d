// Audio files from content: any bytes either give a clip with channels and a sample rate, or a
// failure with a reason.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Console.h"

// libvorbis keeps a block of its stream set-up when libsndfile gives up on some malformed Ogg
// streams; the leak is the library's (the stack ends in vorbis_info_init), not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libvorbis.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Console::SetEcho(false), true);
    (void)quiet;
    std::string error;
    auto clip = Engine::AudioClip::Decode("fuzz", std::span<const uint8_t>(data, size), error);
    if (clip ? clip->channels() <= 0 || clip->frequency() <= 0 || clip->samples() < 0 : error.empty()) std::abort();
    return 0;
}
