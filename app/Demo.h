#pragma once
namespace app {
/// Builds the demo scene shown until the game's own boot takes over.
void BuildDemoScene();
}  // namespace app
