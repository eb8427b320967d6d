#pragma once
// A gold counter for the scripts. Adding wraps around at the 32-bit limits, as it always has.

#include <cstdint>

namespace Quarn::Extension {

class GameDB {
public:
    void Init() { _gold = 10000; }
    int32_t GetGold() const { return _gold; }
    int32_t AddGold(int32_t v) {
        _gold = static_cast<int32_t>(static_cast<uint32_t>(_gold) + static_cast<uint32_t>(v));
        return _gold;
    }
    bool CostGold(int32_t v) {
        if (_gold < v) return false;
        _gold = static_cast<int32_t>(static_cast<uint32_t>(_gold) - static_cast<uint32_t>(v));
        return true;
    }

private:
    int32_t _gold = 0;
};

}  // namespace Quarn::Extension
