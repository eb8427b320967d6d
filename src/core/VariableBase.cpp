/*
 * Counts a box down; with no pool manager the last Release just leaves the count at 0.
 */
#include "src/core/VariableBase.h"

#include "src/core/ClassObjectPool.h"
#include "src/core/FrameworkSlots.h"

namespace Quarn {

void VariableBase::Release() {
    RefernceCount = static_cast<uint8_t>(RefernceCount - 1u);
    if (RefernceCount != 0) return;
    if (auto pool = Framework.ClassObjects) pool->Enqueue(shared_from_this());
}

}  // namespace Quarn
