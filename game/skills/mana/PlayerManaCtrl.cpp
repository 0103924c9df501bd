/*
 * Runs the hero's mana pool and spends it on drawn spells. ResetUserMana fills the pool and starts
 * an endless tween that refills it through Heal. The verdict on a finished stroke arrives in
 * CheckUserMana, which plays an effect or shows a notice. Cap and rate are read from the hero's
 * stats at each use, so a changed stat counts at once.
 */
#include "game/skills/mana/PlayerManaCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/assets/AddressPathConfig.h"
#include "game/core/flow/DataManager.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/fx/EffectManager.h"
#include "game/core/ui/UIManager.h"
#include "game/services/SDKManager.h"
#include "game/skills/mana/GestureResult.h"
#include "game/skills/mana/MainRecongnizerResult.h"
#include "game/skills/mana/PlayerManaSkillItem.h"

namespace game {

SW_COMPONENT(game::PlayerManaCtrl)

void PlayerManaCtrl::Reflect(engine::Reflector<PlayerManaCtrl>& r) {
    r.Field("mCurrentMana", &PlayerManaCtrl::mCurrentMana);
}

void PlayerManaCtrl::Awake() {
    _player = gameObject()->GetComponentInParent<PlayerBase>();
    if (_player) _player->mManaCtrl = this;
    GameEvent::OnUserDrawEnd.Add(this, &PlayerManaCtrl::CheckUserMana);
}

void PlayerManaCtrl::OnDestroy() {
    GameEvent::OnUserDrawEnd.Remove(this, &PlayerManaCtrl::CheckUserMana);
    // The tween's callbacks hold a bare `this`, so it must be stopped before the object goes.
    _heal.Kill();
    if (_player && _player->mManaCtrl == this) _player->mManaCtrl = nullptr;
}

PlayerManaCtrl* PlayerManaCtrl::Current() {
    LevelBase* level = LevelBase::Current();
    PlayerBase* hero = level ? level->mPlayer : nullptr;
    return hero ? dynamic_cast<PlayerManaCtrl*>(hero->mManaCtrl) : nullptr;
}

int32_t PlayerManaCtrl::ManaCap() const { return _player ? _player->mDataModel.Mana : 0; }
float PlayerManaCtrl::ManaRate() const { return _player ? _player->mDataModel.MSP : 0.0f; }

void PlayerManaCtrl::ResetUserMana() {
    // Latest and not Active, because the surface may still be hidden here and Active would pass
    // over it.
    if (MainRecongnizerResult* surface = MainRecongnizerResult::Latest())
        if (surface->mArea) surface->mArea->SetActive(true);
    mCurrentMana = static_cast<float>(ManaCap());
    BeginHeal();
}

void PlayerManaCtrl::BeginHeal() {
    _lastGetter = 0;
    // The old tween is stopped first, or two would fill the pool together. _lastGetter is back at
    // 0 because the new one starts from t = 0.
    _heal.Kill();
    // t runs 0 -> 1 each second of game time, forever; each step adds its share of the rate.
    _heal = engine::Tweens::Virtual(0.0f, 1.0f, 1.0f, [this](float t) { Heal(t); })
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart)
                .OnStepComplete([this] { _lastGetter = 0; })
                .SetTarget(this);
}

void PlayerManaCtrl::Heal(float t) {
    GameManager* gm = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    // Only an advance of t within the current one-second loop adds mana, and only while a battle
    // runs unpaused.
    if (gm && gm->currentGameType() == GameType::Gameing && !gm->isPauseGame && t > _lastGetter &&
        LevelBase::Current() && _player) {
        const float cap = static_cast<float>(ManaCap());
        if (mCurrentMana >= cap) {
            // Held at the cap; the step's start is kept, as the pool did not grow.
            mCurrentMana = cap;
            return;
        }
        // MSP is the share of the cap regained per second. With MSP 0.1, a cap of 50 and t going
        // from 0.2 to 0.6, this adds 0.1 x 50 x 0.4 = 2. The sum may end just above the cap; a
        // later step sets it back.
        mCurrentMana += ManaRate() * cap * (t - _lastGetter);
    }
    // Reached even when the conditions above fail, so time spent paused or outside the battle is
    // passed over and not paid out afterwards.
    _lastGetter = t;
}

void PlayerManaCtrl::CheckUserMana(const GestureResult& result) {
    GameManager* gm = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    if (!gm || gm->currentGameType() != GameType::Gameing) return;
    // In these two guide steps any finished stroke counts, whatever the recogniser made of it, and
    // no mana is taken.
    if (gm->mIsOnGuide && (sCurrentGuideId == 1 || sCurrentGuideId == 3)) {
        const EffctType lesson = sCurrentGuideId == 1 ? EffctType::mana01 : EffctType::Mana02;
        GameEvent::CloseGuide.Raise();
        PlayEffect(lesson);
        return;
    }
    const SpellPattern* pattern = result.recognition.pattern();
    if (!pattern) {
        ShowNotice(kNoMatchSprite);
        return;
    }
    // A pool equal to the cost is enough: 20 mana and a cost of 20 leave 0. The cost comes off
    // before the effect is requested.
    if (mCurrentMana >= static_cast<float>(pattern->mManaCoast)) {
        mCurrentMana -= static_cast<float>(pattern->mManaCoast);
        // The report is optional; without an SDKManager the spell is cast all the same.
        if (SDKManager* sdk = DataManager::_SDKManager.Get()) sdk->LogEventGame_Draw_CastSkill(pattern->mId);
        PlayEffect(pattern->mEffectType);
        return;
    }
    ShowNotice(kNoManaSprite);
}

void PlayerManaCtrl::PlayEffect(EffctType effect) {
    engine::Transform* parent = GameManager::HasInstance() ? &GameManager::Instance()->gameObject()->transform() : nullptr;
    EffectManager::instance()->GetEffectByName(
        effect,
        [](engine::GameObject* go) {
            if (!go) return;
            go->SetActive(true);
            // An effect with a PlayerManaSkillItem runs its own course through Play; one without
            // it is handed to EffectManager to be played as a plain effect.
            if (auto* item = go->GetComponent<PlayerManaSkillItem>())
                item->Play();
            else
                EffectManager::instance()->PlayEff(go);
        },
        parent, 0);
}

void PlayerManaCtrl::ShowNotice(const char* sprite) {
    // The notice text is empty, so the picture alone tells the player whether the shape was
    // unknown or the mana too low.
    const engine::Sprite* picture = engine::SpriteAtlas::FindByAddress(AddressPathConfig::MainTexturePath + sprite);
    UIManager::Instance()->ShowNotice("", picture);
}

}  // namespace game
