#pragma once
// The host-side driver of the touch demo: once the launch scene runs, it lays a demo form over
// the UI root with a ring of three cards and a map in a mask, then plays the player's fingers
// through the input layer on the frame clock: a swipe to the left over the cards (the driver
// stands in for the scripts and makes the next card enter), a drag of the map and a zoom. It
// prints the selected card, then the map's offset and zoom, and takes the form away again.

namespace TouchDemo {

void Start();

}  // namespace TouchDemo
