// Stored composite values of the save-game store come back from a file on the device: any bytes
// must decode to a value or to a reason, and whatever decodes must encode and decode again to
// the same text.
//
// Input: the first byte picks the type (object, object array, string list), the rest is the text.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/store/SaveValueCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static constexpr Engine::SaveType kTypes[] = {Engine::SaveType::Object, Engine::SaveType::ObjectArray,
                                                  Engine::SaveType::StringList};
    Engine::SaveType type = kTypes[data[0] % 3];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string why;
    auto value = Engine::SaveValueCodec::Decode(type, text, why);
    if (!value) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (value->Type() != type) std::abort();
    std::string once = Engine::SaveValueCodec::Encode(*value);
    auto again = Engine::SaveValueCodec::Decode(type, once, why);
    if (!again || Engine::SaveValueCodec::Encode(*again) != once) std::abort();
    return 0;
}
