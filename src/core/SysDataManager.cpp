#include "src/core/SysDataManager.h"

#include "engine/core/Time.h"

#include <cmath>

namespace Quarn {

int64_t SysDataManager::CurrServerTime() const {
    float frame = Engine::Time::unscaledDeltaTime();
    int64_t seconds = std::isfinite(frame) ? static_cast<int64_t>(frame) : 0;
    return (CurrChannelConfig ? CurrChannelConfig->ServerTime : 0) + seconds;
}

}  // namespace Quarn
