/*
 * Lays out a whole frame in one buffer: id 5 with a 3-byte body gives 05 00 00 00 03 00 00 00,
 * then the body.
 */
#include "src/net/FrameCutter.h"

namespace Quarn {

std::vector<uint8_t> FrameCutter::MakeFrame(int32_t id, std::span<const uint8_t> body) {
    std::vector<uint8_t> frame(kHeaderSize + body.size());
    WriteLE32(frame.data(), static_cast<uint32_t>(id));
    WriteLE32(frame.data() + 4, static_cast<uint32_t>(body.size()));
    if (!body.empty()) std::copy(body.begin(), body.end(), frame.begin() + kHeaderSize);
    return frame;
}

}  // namespace Quarn
