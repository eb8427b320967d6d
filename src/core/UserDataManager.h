#pragma once
// UserDataManager: a data holder for the scripts; Clear and Dispose do nothing.

namespace Quarn {

class UserDataManager {
public:
    void Clear() {}
    void Dispose() {}
};

}  // namespace Quarn
