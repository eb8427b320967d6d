#include "src/core/SysDataManager.h"

#include "engine/core/Time.h"

#include <cmath>
#include <limits>

namespace Quarn {

int64_t SysDataManager::CurrServerTime() const {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
    const float frame = Engine::Time::unscaledDeltaTime();
    // Whole seconds of the frame, held to the 64-bit range (2^63 is the first float past it).
    int64_t seconds = 0;
    if (std::isfinite(frame)) {
        if (frame >= 0x1p63f)
            seconds = kMax;
        else if (frame <= -0x1p63f)
            seconds = kMin;
        else
            seconds = static_cast<int64_t>(frame);
    }
    const int64_t base = CurrChannelConfig ? CurrChannelConfig->ServerTime : 0;
    int64_t sum = 0;
    if (__builtin_add_overflow(base, seconds, &sum)) return seconds > 0 ? kMax : kMin;
    return sum;
}

}  // namespace Quarn
