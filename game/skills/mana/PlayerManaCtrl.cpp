#include "game/skills/mana/PlayerManaCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/assets/AddressPathConfig.h"
#include "game/core/config/GameConfigBean.h"
#include "game/core/flow/DataManager.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/fx/EffectManager.h"
#include "game/core/profile/UserInfoManager.h"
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

bool PlayerManaCtrl::DrawingUnlocked() {
    return UserInfoManager::Instance()->_data.mGuideStep.contains(1);
}

void PlayerManaCtrl::ResetUserMana() {
    if (MainRecongnizerResult* surface = MainRecongnizerResult::Latest())
        if (surface->mArea && DrawingUnlocked()) surface->mArea->SetActive(true);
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
    if (!gm) return;
    if (gm->currentGameType() != GameType::Gameing) {
        // A stroke a screen cut short after the level ended is not cast, but the player is told
        // where it went; a stroke finished outside the battle is ignored.
        if (result.cutShort) ShowNotice(NoticeKind::NoMatch, kDroppedText, kNoMatchSprite);
        return;
    }
    if (gm->mIsOnGuide && (sCurrentGuideId == 1 || sCurrentGuideId == 3)) {
        const EffctType lesson = sCurrentGuideId == 1 ? EffctType::mana01 : EffctType::Mana02;
        GameEvent::CloseGuide.Raise();
        PlayEffect(lesson);
        return;
    }
    const SpellPattern* pattern = result.recognition.pattern();
    if (!pattern) {
        ShowNotice(NoticeKind::NoMatch, kNoMatchText, kNoMatchSprite);
        return;
    }
    if (mCurrentMana >= static_cast<float>(pattern->mManaCoast)) {
        mCurrentMana -= static_cast<float>(pattern->mManaCoast);
        if (SDKManager* sdk = DataManager::_SDKManager.Get()) sdk->LogEventGame_Draw_CastSkill(pattern->mId);
        PlayEffect(pattern->mEffectType);
        return;
    }
    ShowNotice(NoticeKind::NoMana, kNoManaText, kNoManaSprite);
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

namespace {
// Canvas units from the drawing area's top edge down to each kind's notice; far enough apart
// that two notices rising at once never overlap, and clear of the tower in the middle.
constexpr float kNoticeDepth[] = {180.0f, 330.0f};
// Real seconds each kind's last notice was shown at (a kind still showing is not shown again).
double gNoticeShownAt[] = {-1e9, -1e9};

// The local position under the toast screen (canvas units from the screen's centre) of a
// notice `depth` units under the top of the drawing area; the screen's centre without one.
engine::Vector3 NoticePlace(float depth) {
    MainRecongnizerResult* surface = MainRecongnizerResult::Latest();
    auto* area = surface && surface->mArea ? engine::ui::RectTransform::Of(surface->mArea) : nullptr;
    if (!area) return {0, 0, 0};
    area->ForceUpdate();
    const engine::ui::RectTransform* root = area;
    while (const engine::ui::RectTransform* up = root->parentRect()) root = up;
    const engine::UiRect screen = root->screenRect();
    const engine::UiRect rect = area->screenRect();
    const float scale = area->pixelScale().y > 0 ? area->pixelScale().y : 1.0f;
    const float top = (rect.y + rect.height - (screen.y + screen.height * 0.5f)) / scale;
    return {0, top - depth, 0};
}
}  // namespace

void PlayerManaCtrl::ShowNotice(NoticeKind kind, const char* text, const char* sprite) {
    const auto k = static_cast<size_t>(kind);
    const GameConfigBean* config = GameManager::HasInstance() ? GameManager::Instance()->GameConfig() : nullptr;
    const double showTime = config ? config->ToastShowTime : GameConfigBean{}.ToastShowTime;
    const double now = engine::Time::unscaledTimeAsDouble();
    if (now - gNoticeShownAt[k] < showTime) return;
    gNoticeShownAt[k] = now;
    const engine::Sprite* picture = engine::SpriteAtlas::FindByAddress(AddressPathConfig::MainTexturePath + sprite);
    UIManager::Instance()->ShowNotice(text, NoticePlace(kNoticeDepth[k]), picture);
}

}  // namespace game
