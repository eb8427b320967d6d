// The partial-frame buffer of the game-server connection under arbitrary bytes and arbitrary
// receive splits. The first byte picks the body limit, the next ones the split sizes; whatever
// the splits, the frames cut must be the frames of the whole stream, each one complete.
#include "src/net/FrameCutter.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const uint32_t maxBody = (data[0] & 1) ? 0xFFFFFFFFu : (uint32_t{data[1]} << 8 | data[2]);
    const size_t splitSeed = data[3];
    data += 4;
    size -= 4;

    auto cutAll = [&](size_t step) {
        Quarn::FrameCutter cutter(maxBody);
        std::vector<std::vector<uint8_t>> frames;
        bool stopped = false;
        for (size_t at = 0; at < size && !stopped;) {
            size_t n = step == 0 ? size : std::min(size - at, 1 + (at * 31 + step) % (step * 7 + 1));
            auto status = cutter.Append(std::span<const uint8_t>(data + at, n), [&](std::span<const uint8_t> f) {
                if (f.size() < 8 || f.size() != 8 + uint64_t{Quarn::FrameCutter::ReadLE32(f.data() + 4)}) std::abort();
                frames.emplace_back(f.begin(), f.end());
            });
            stopped = status == Quarn::FrameCutter::Status::TooLarge;
            at += n;
        }
        return std::make_pair(frames, stopped);
    };
    auto whole = cutAll(0);
    auto split = cutAll(splitSeed + 1);
    if (whole.first != split.first || whole.second != split.second) std::abort();
    return 0;
}
