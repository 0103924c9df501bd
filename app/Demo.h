#pragma once
namespace app {
/// Loads the first battlefield (Scenes/Scene1.lvscene) with a title and a coin counter drawn
/// over it; shown until the game's own boot takes over.
void BuildDemoScene();
}  // namespace app
