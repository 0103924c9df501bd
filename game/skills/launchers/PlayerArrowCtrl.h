#pragma once
// The ring volley: every TCD seconds of running battle, whole(TNU) x 8 arrows fly out from the
// tower's shooting point at even angles around the full circle.
#include <string>

#include "engine/assets/Reflect.h"
#include "game/core/util/BaseBehaviour.h"
#include "game/core/util/BufferPoolDelegate.h"

namespace game {

class TowerBullet;

class PlayerArrowCtrl : public BaseBehaviour, public BufferPoolDelegate {
public:
    TowerBullet* mArrow = nullptr;
    std::string mArrowKey = "SkillArrw";

    /// Fires one volley now (the timer calls it; so may tests).
    void Shoot();
    float Cd() const { return _cd; }

    void GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) override;
    void Awake() override;
    void Update() override;
    static void Reflect(engine::Reflector<PlayerArrowCtrl>& r);

private:
    void Prepare(TowerBullet* arrow);

    float _cd = 0;
    float _normalAngle = 0;
    float _arrowCount = 0;
    int32_t _currentIdx = 0;
};

}  // namespace game
