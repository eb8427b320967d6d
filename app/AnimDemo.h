#pragma once
// The host-side reporter of the form animations on the demo road: every frame it looks at the
// animation and press-feedback components of the open forms and prints one line when one of
// them starts moving its object (position, scale, rotation or alpha) and one when it comes to
// rest. After the preload it opens the main panel, whose looping animation then runs.

namespace AnimDemo {

void Start();

}  // namespace AnimDemo
