#pragma once
// The extra weapons and area skills the tower carries (ring volley, side arrows, rebound ball,
// time bombs, arrow showers, damage field, orbiting balls, mana, shock wave). They are built
// with the skills and register themselves on the tower; the tower only tells them when it
// shoots, counts a volley, starts a shock wave or begins a new run. None registered: the
// tower fights with its main shot alone.
#include <cstdint>

namespace engine {
class GameObject;
}

namespace game {

class EnemyBase;

class PlayerWeapons {
public:
    virtual ~PlayerWeapons() = default;
    /// After every main shot (the side arrows).
    virtual void OnMainShot() {}
    /// Volleys between two arrow showers; 0 or less: never.
    virtual int32_t ArrowShowerShootCount() const { return 0; }
    /// Drops an arrow shower on `des`.
    virtual void ShootArrowShower(EnemyBase* des) { (void)des; }
    /// Starts a copy of the shock-wave template made under the tower.
    virtual void BeginShockWave(engine::GameObject* wave) { (void)wave; }
    /// Mana back to its start.
    virtual void ResetUserMana() {}
    /// A new run on the loaded scene: the field, the orbiting balls and the bomb launcher
    /// start over.
    virtual void OnRestartGame() {}
};

}  // namespace game
