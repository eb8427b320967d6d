#pragma once
// The host-side battle scene: a character whose layers sort around its avatar (the avatar's
// order changes once), a critical-hit damage number as particle digits, a camera shake, and the
// battle camera's bloom, whose passes of one frame it prints from the render log.

namespace BattleDemo {

void Start();

}  // namespace BattleDemo
