#pragma once
// Message ids of the host's own schema: the id field of a game-server frame and the key of the
// socket bus.

#include <cstdint>

class ProtoIdDefine {
public:
    static constexpr uint16_t Proto_Item = 1;
    static constexpr uint16_t Proto_Welcome = 2;
    static constexpr uint16_t Proto_LoginRequest = 3;
    static constexpr uint16_t Proto_LoginResponse = 4;
};
