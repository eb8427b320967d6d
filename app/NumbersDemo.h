#pragma once
// The host-side driver of the number widgets on the demo's main form (104): once the form is open
// it puts a rolling number and a boss health bar of three bars on it, counts the gold up from 0 to
// 12,580 and deals the boss a bar and a half of damage; at the end of the run it prints what the
// rolling number and the bar's count show.

namespace NumbersDemo {

void Start();

}  // namespace NumbersDemo
