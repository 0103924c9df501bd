#pragma once
// The collision layers the game's trigger handlers compare against, resolved by name once,
// at first use. The game's own layers are named here too, so every run (and every test)
// has them whether or not the boot ran.
namespace game {

class LayerInfo {
public:
    static int Default();
    static int Ground();
    static int Player();
    static int Enemy();
    static int PlayerItem();
    /// The hero's projectiles: they meet only enemies and the ground, never each other or the
    /// tower's volumes, so thousands in flight cost no pairs.
    static int PlayerBullet();
    /// Names the game's layers in the engine's layer table (idempotent).
    static void DefineGameLayers();
};

}  // namespace game
