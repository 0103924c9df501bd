#pragma once
// A shielded enemy: its shield goes up for mInvincibleTime seconds every mInvincibleBetween
// seconds of game time; shielded it takes no damage, and a mana spell breaks the shield.
#include "game/battle/enemies/EnemyBase.h"

namespace game {

class EnemyInvincible : public EnemyBase {
public:
    float mInvincibleTime = 2;
    float mInvincibleBetween = 1;
    engine::GameObject* mShieldShowEffect = nullptr;

    /// Where the "shield up" notice goes (the battle HUD sets it; none in bare tests).
    static inline void (*ShowInvicibaleBossNotice)(bool show) = nullptr;

    bool isShielded() const { return _isInvincible; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void AttackDamage(float damage, bool isKill, int mEffectType, bool isCR) override;

    static void Reflect(engine::Reflector<EnemyInvincible>& r);

private:
    void BeginShield();
    void EndShield();
    static void Notice(bool show);

    bool _isInvincible = false;
    double _mark = 0;
};

}  // namespace game
