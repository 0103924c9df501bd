#pragma once
// One volley of the hero's main shots: a pooled component that fires its shot count at one
// target, mDelay seconds apart, then counts the volley and goes back to its pool.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/ObjectRef.h"
#include "game/core/util/BaseBehaviour.h"

namespace game {

class EnemyBase;
class PlayerBase;

class PlayerShootCheck : public BaseBehaviour {
public:
    /// Seconds between the shots of a volley.
    float mDelay = 0.05f;
    /// Pool key; the hero model sets it to "BulletSootCheck_{mId}".
    std::string mKey = "BulletSootCheck";
    /// Shots per volley, by hero level (index level - 1).
    std::vector<int32_t> mCircleBallCount = std::vector<int32_t>(15, 1);

    /// Shows itself and fires the volley at `des` (none: the shots fly straight).
    void BeginCheck(EnemyBase* des);

    /// Shots of this component's volley (fixed when it was created).
    int32_t ShotCount() const { return _shootCount; }
    /// The tower that fires; found from the level when created, set by tests.
    PlayerBase* mPlayerBase = nullptr;

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(engine::Reflector<PlayerShootCheck>& r);

private:
    engine::Routine Volley();
    /// Back to the pool, hidden (after the last shot, or at once when the run ends).
    void Recircle();
    void OnLevleFailed();

    engine::ObjectRef<EnemyBase> _des;
    int32_t _shootCount = 1;
    float _wait = 0.05f;
};

}  // namespace game
