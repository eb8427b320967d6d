#pragma once
// The device the host tries: the screen, main display, orientation and safe area of its options,
// and the line that says what the UI adapted to.

#include "app/HostOptions.h"

#include <string>

namespace Host {

// Sets the engine's screen from the options before any scene opens: the screen and the main
// display are the same size, landscape when wider than tall.
void ApplyScreen(const Options& options);

// "screen WxH, safe area x,y,w,h; UI root WxH, scale ratios width W height H min M max M", the
// root and ratios as the entry component measured them at its start.
std::string DescribeScreen();

}  // namespace Host
