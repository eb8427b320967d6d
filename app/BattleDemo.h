#pragma once
// The host-side driver of the battle form (105): once the preload is complete it opens the form,
// whose chunk sorts the character's layers around its avatar (and moves the avatar once), shows
// a critical hit as particle digits, turns the battle camera and its bloom on, shakes the camera
// and runs the tween effects, printing each one's start and end. The driver prints the bloom's
// passes of one frame from the render log that frame's own render step wrote.

namespace BattleDemo {

void Start();

}  // namespace BattleDemo
