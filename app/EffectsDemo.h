#pragma once
// The host-side driver of the widget effects on the demo's main form (104): once the preload is
// complete it opens the form and prints what its effects made: the title's gradient and outline
// (its vertices, the colours at its top and bottom, the outline's shader parameters), a tap on the
// hyperlink text's link (the address the URL opener recorded: nothing is launched), and the
// frame-rate overlay's label.

namespace EffectsDemo {

void Start();

}  // namespace EffectsDemo
