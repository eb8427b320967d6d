#pragma once
// The host-side driver of the script demo road: the scripts run the login form and the preload,
// the driver stands in for the player. Once the login form (10) is open and shown it presses the
// form's start button once, a finger down, the click and the finger up (the form's chunk raises
// PreloadBegin on the click); it prints every
// preload progress event (1101: the stage, then done/total) and, on PreloadComplete (1206), the
// text the preload writes. Once the scripts have filled the main form's list (104, "RowList") it
// prints how many rows the list holds and how many its view shows, and where the scripts' scroll
// step took it when the list comes to rest.

namespace ScriptDemo {

void Start();

}  // namespace ScriptDemo
