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
    /// Their words, and those of a stroke a screen cut short once the battle had stopped.
    static constexpr const char* kNoMatchText = "No match";
    static constexpr const char* kNoManaText = "Not enough mana";
    static constexpr const char* kDroppedText = "Spell dropped";

    /// Switches the HUD's drawing area on once the first drawing lesson is done, fills the
    /// pool and restarts regeneration.
    void ResetUserMana() override;
    /// The player may draw: the first drawing lesson is done (the lesson itself shows the area).
    static bool DrawingUnlocked();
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
    /// Where a spell notice is placed: one place per kind, under the HUD's top band.
    enum class NoticeKind { NoMatch = 0, NoMana = 1 };
    static void ShowNotice(NoticeKind kind, const char* text, const char* sprite);

    PlayerBase* _player = nullptr;
    engine::Tween _heal;
    float _lastGetter = 0;
};

}  // namespace game
