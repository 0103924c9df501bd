#pragma once
namespace game {
/// The console's `ads` and `review` commands and the `ads` and `review` parts of `state`.
void RegisterServiceConsoleCommands();
}  // namespace game
