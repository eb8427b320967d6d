#pragma once
// CacheDataManager: a data holder for the scripts; Clear and Dispose do nothing.

namespace Quarn {

class CacheDataManager {
public:
    void Clear() {}
    void Dispose() {}
};

}  // namespace Quarn
