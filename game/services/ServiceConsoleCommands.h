#pragma once
namespace game {
/// The console's `ads` and `review` commands.
void RegisterServiceConsoleCommands();
/// The `ads` and `review` parts of the `state` answer (after the parts the boot adds).
void AddServiceStateContributors();
}  // namespace game
