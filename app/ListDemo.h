#pragma once
// The host-side driver of the bag form's list: once the preload is complete it opens the bag form
// (103), whose chunk fills its recycled grid of items; then it scrolls the grid to its end and
// back, 420 units a frame, and prints the range of cells holding objects each frame.

namespace ListDemo {

void Start();

}  // namespace ListDemo
