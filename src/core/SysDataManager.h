#pragma once
// SysDataManager: the system data holder of the data manager. Holds the current channel
// configuration (an empty record at construction; others may replace it) and derives the server
// time that signs HTTP requests.

#include "src/core/ChannelConfigEntity.h"

#include <cstdint>
#include <memory>

namespace Quarn {

class SysDataManager {
public:
    std::shared_ptr<ChannelConfigEntity> CurrChannelConfig = std::make_shared<ChannelConfigEntity>();

    // The recorded server time plus the whole seconds of the last frame's unscaled duration
    // (truncated toward zero); only the second term without a channel record.
    int64_t CurrServerTime() const;

    void Clear() {}
    void Dispose() {}
};

}  // namespace Quarn
