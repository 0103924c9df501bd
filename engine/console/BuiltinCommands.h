#pragma once
namespace engine {
/// Registers the engine's own console commands (step, state basics, clock, focus, quit, help).
void RegisterBuiltinConsoleCommands();
}  // namespace engine
