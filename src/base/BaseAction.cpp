/*
 * Hands out process-wide serials from 1, so 0 means none.
 */
#include "src/base/BaseAction.h"

namespace Quarn::detail {

uint64_t NextDelegateSerial() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace Quarn::detail
