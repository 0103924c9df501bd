#pragma once
namespace app {
/// The headless demo: boots into the main menu, presses Play and plays real levels through the
/// real screens for `seconds` of real (virtual-clock) time, taking the first card offered,
/// reviving once and collecting the result, and prints each level's progress on standard
/// error. Ends with one JSON line of totals on standard output; returns the exit status.
int RunDemo(double seconds);
}  // namespace app
