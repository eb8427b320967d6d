#pragma once
// The host-side audio demo, standing in for the scripts until the script host runs them: loads
// the content's audio scene beside the launch scene, then plays a music clip, presses the start
// button's sound twice and cross-fades to a second music, printing what would be heard.

// Does nothing when the content has no audio scene.
void StartAudioDemo();
