#pragma once
// PVEMapDataManager: a data holder for the scripts (the host never creates it); Clear and
// Dispose do nothing.

namespace Quarn {

class PVEMapDataManager {
public:
    void Clear() {}
    void Dispose() {}
};

}  // namespace Quarn
