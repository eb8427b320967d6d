#include "src/resources/PoolManager.h"

namespace Quarn {

void PoolManager::Dispose() {
    ClassObjectPool.Dispose();
}

}  // namespace Quarn
