#pragma once
// The host-side demo of the game-server connection, until the scripts drive it: connects the
// socket manager to the demo game server on a loopback port, logs the message ids exchanged
// (Welcome -> LoginRequest -> LoginResponse, then one echoed frame) and disconnects at exit.

#include <cstdint>

namespace NetDemo {

void Start(uint16_t port);
void Stop();

}  // namespace NetDemo
