#include "src/core/VariableBase.h"

#include "src/core/GameEntry.h"
#include "src/resources/PoolManager.h"

namespace Quarn {

void VariableBase::Release() {
    RefernceCount = static_cast<uint8_t>(RefernceCount - 1u);
    if (RefernceCount != 0) return;
    if (auto pool = GameEntry::Pool) pool->EnqueueVarObject(shared_from_this());
}

}  // namespace Quarn
