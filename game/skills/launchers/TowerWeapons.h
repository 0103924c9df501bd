#pragma once
// Puts the extra weapons and area skills on the hero tower: it sits under the tower, finds
// the tower when it wakes and registers as its PlayerWeapons, and passes on what the tower
// tells its weapons (a main shot, a finished volley, a shock wave, a new run).
#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "game/battle/hero/PlayerWeapons.h"
#include "game/core/util/BaseBehaviour.h"

namespace game {

class PlayerBase;
class PlayerArrowCtrl;
class PlayerMultiArrowCtrl;
class PlayerReboundCtrl;
class PlayerTimeBombCtrl;
class PlayerArrowShowerCtrl;
class FieldCtrl;
class CircleBallCtrl;

class TowerWeapons : public BaseBehaviour, public PlayerWeapons {
public:
    PlayerArrowCtrl* mTowerCtrl = nullptr;
    PlayerMultiArrowCtrl* mMultiArrowCtrl = nullptr;
    PlayerReboundCtrl* mReboundCtrl = nullptr;
    PlayerTimeBombCtrl* mTimeBombCtrl = nullptr;
    PlayerArrowShowerCtrl* mArrowShowerCtrl = nullptr;
    FieldCtrl* mFieldCtrl = nullptr;
    CircleBallCtrl* mCircleCtrl = nullptr;
    /// The shock-wave template, given to the tower when it has none.
    engine::GameObject* mShockWave = nullptr;

    /// One switched-on weapon as the console reports it.
    struct WeaponInfo {
        std::string name;
        float count = 0;
        float interval = 0;
    };
    /// The switched-on weapons of the running battle with their counts and intervals (seconds;
    /// for the arrow shower, attacks between showers).
    static std::vector<WeaponInfo> SwitchedOn();
    /// The weapons on the running battle's tower; none outside a battle.
    static TowerWeapons* Current();

    void OnMainShot() override;
    int32_t ArrowShowerShootCount() const override;
    void ShootArrowShower(EnemyBase* des) override;
    void BeginShockWave(engine::GameObject* wave) override;
    void OnRestartGame() override;

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(engine::Reflector<TowerWeapons>& r);

private:
    PlayerBase* _player = nullptr;
};

}  // namespace game
