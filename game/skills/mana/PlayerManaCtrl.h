#pragma once
// The hero's mana pool, on the hero tower. It refills by MSP x Mana per second of running game
// time up to the cap Mana (both from the battle stat block) and pays for drawn spells: a
// recognised shape the pool can pay is cast, anything else shows a picture notice. During the
// two drawing lessons of the tutorial any stroke casts the lesson's spell for free.
#include <cstdint>

#include "engine/assets/Reflect.h"
#include "engine/tween/Tweens.h"
#include "game/battle/hero/PlayerMana.h"
#include "game/core/fx/EffctType.h"
#include "game/core/util/BaseBehaviour.h"

namespace game {

class PlayerBase;
struct GestureResult;

class PlayerManaCtrl : public BaseBehaviour, public PlayerMana {
public:
    float mCurrentMana = 0;

    /// The guide screen's current lesson (-1: none); the guide sets it while it shows a step.
    static inline int32_t sCurrentGuideId = -1;
    /// Picture notices shown for a stroke that is no spell and for one the pool cannot pay.
    static constexpr const char* kNoMatchSprite = "[img_lan1]";
    static constexpr const char* kNoManaSprite = "[img_lan2]";

    /// Switches the HUD's drawing area on, fills the pool and restarts regeneration.
    void ResetUserMana() override;
    float CurrentMana() const override { return mCurrentMana; }
    /// The cap (the Mana stat) and the share of it regained per second (MSP).
    int32_t ManaCap() const;
    float ManaRate() const;

    /// A finished drawing.
    void CheckUserMana(const GestureResult& result);
    /// Casts a spell effect (from the effect manager's pool, under the game manager's object).
    void PlayEffect(EffctType effect);

    /// The pool of the hero in play, or null.
    static PlayerManaCtrl* Current();

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(engine::Reflector<PlayerManaCtrl>& r);

private:
    void BeginHeal();
    void Heal(float t);
    static void ShowNotice(const char* sprite);

    PlayerBase* _player = nullptr;
    engine::Tween _heal;
    float _lastGetter = 0;
};

}  // namespace game
