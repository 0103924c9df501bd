#include "game/ui/battle/GamingUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/drops/CoinManager.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/EnemyControl.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/config/LevelManager.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/NumberExt.h"

namespace game {

namespace {
engine::ObjectRef<GamingUI> gCurrent;

// Bars close the gap to their target in about 0.1 s, as the HUD's short bar animations do,
// without making a tween every frame.
float Approach(float shown, float target, float dt) {
    const float k = std::min(1.0f, dt / 0.1f);
    return shown + (target - shown) * k;
}

LevelBase* Level() { return dynamic_cast<LevelBase*>(GameManager::Instance()->mLevel); }
}  // namespace

GamingUI* GamingUI::Current() { return gCurrent.Get(); }

void GamingUI::Awake() {
    UIBase::Awake();
    gCurrent = this;
    GameEvent::OnGameBegin.Add(this, &GamingUI::OnGameBegin);
    CoinManager::OnCoinFlyEnd.Add(this, &GamingUI::OnCoinFlyEnd);
}

void GamingUI::OnDestroy() {
    GameEvent::OnGameBegin.Remove(this, &GamingUI::OnGameBegin);
    CoinManager::OnCoinFlyEnd.Remove(this, &GamingUI::OnCoinFlyEnd);
    if (gCurrent.Get() == this) gCurrent = nullptr;
    UIBase::OnDestroy();
}

void GamingUI::OnEnable() {
    if (mKillSlider) mKillSlider->gameObject()->SetActive(false);
}

void GamingUI::OnDisable() {
    _coinTween.Kill();
    _diamondTween.Kill();
}

void GamingUI::OnOpen(UIType _type, std::any userData) { UIBase::OnOpen(_type, userData); }

void GamingUI::OnClose() {
    UIBase::OnClose();
    if (mKillSlider) mKillSlider->gameObject()->SetActive(false);
    _currentCoinCount = 0;
    _currentDiaCount = 0;
}

void GamingUI::OnGameBegin() { UpdateUI(); }

void GamingUI::OnButtonClick(engine::ui::Button* item) {
    if (item && item == ui_PauseBtn) UIManager::Instance()->ShowUI(UIType::GamePause);
}

void GamingUI::ShowCounts() {
    if (ui_MoneyText) ui_MoneyText->SetText(NumberExt::FormatKM(_currentCoinCount, 1));
    if (ui_DiamondText) ui_DiamondText->SetText(NumberExt::FormatKM(_currentDiaCount, 1));
}

void GamingUI::UpdateUI() {
    if (mKillSlider) {
        mKillSlider->SetValueWithoutNotify(0);
        mKillSlider->gameObject()->SetActive(true);
    }
    ShowCounts();
    const LevelBean& level = GameManager::Instance()->mLevelBean();
    const auto& scenes = SceneinfoManager::Instance()->GetAllData();
    const int32_t idx = UserInfoManager::Instance()->_data.mCurrentIdx;
    if (idx < 0 || idx >= static_cast<int32_t>(scenes.size())) return;
    const SceneinfoBean& scene = scenes[static_cast<size_t>(idx)];
    if (ui_CurrentTxt) {
        ui_CurrentTxt->gameObject()->SetActive(level.BOSS_Id <= 1);
        ui_CurrentTxt->SetText(std::to_string(level.Id - scene.Star + 1));
    }
    if (ui_NextTxt) {
        const auto& levels = LevelManager::Instance()->GetAllData();
        const bool hasNext = level.Id < scene.End && level.Id < static_cast<int32_t>(levels.size());
        const bool nextIsBoss = hasNext && levels[static_cast<size_t>(level.Id)].BOSS_Id > 1;
        ui_NextTxt->gameObject()->SetActive(hasNext && !nextIsBoss);
        if (hasNext) ui_NextTxt->SetText(std::to_string(level.Id + 1 - scene.Star + 1));
    }
    if (ui_Health) ui_Health->gameObject()->SetActive(true);
    if (ui_PauseBtn) ui_PauseBtn->gameObject()->SetActive(true);
}

void GamingUI::Update() {
    LevelBase* level = Level();
    if (!level || !level->mPlayer) return;
    PlayerBase* hero = level->mPlayer;
    const float health = hero->mHealth;
    const float hp = hero->mDataModel.HP;
    const int64_t shownHealth = health < 0 ? 0 : static_cast<int64_t>(std::floor(health));
    const int64_t shownHP = static_cast<int64_t>(hp);
    if (ui_PlayerHealth && (shownHealth != _shownHealth || shownHP != _shownHP)) {
        _shownHealth = shownHealth;
        _shownHP = shownHP;
        ui_PlayerHealth->SetText(health < 0 ? std::string("0")
                                            : std::to_string(shownHealth) + " / " + std::to_string(shownHP));
    }
    if (ui_Health && hp > 0)
        ui_Health->SetValueWithoutNotify(Approach(ui_Health->value(), health / hp, engine::Time::unscaledDeltaTime()));
    if (mKillSlider && level->mEnemyCtrl && level->mEnemyCtrl->mTotalEnemyCount() > 0) {
        const float target = static_cast<float>(level->mEnemyCtrl->mCurrentKillCount) /
                             static_cast<float>(level->mEnemyCtrl->mTotalEnemyCount());
        mKillSlider->SetValueWithoutNotify(Approach(mKillSlider->value(), target, engine::Time::deltaTime()));
    }
}

void GamingUI::OnCoinFlyEnd(float time) {
    _coinTween.Kill();
    _diamondTween.Kill();
    LevelBase* level = Level();
    const float coinTarget = level ? level->mCurrentCoin : _currentCoinCount;
    const float diamondTarget = level ? static_cast<float>(level->mCurrentDiamond) : _currentDiaCount;
    engine::ObjectRef<GamingUI> self(this);
    _coinTween = engine::Tweens::To([self] { return self ? self->_currentCoinCount : 0.0f; },
                                    [self](float v) {
                                        if (GamingUI* hud = self.Get()) {
                                            hud->_currentCoinCount = v;
                                            if (hud->ui_MoneyText) hud->ui_MoneyText->SetText(NumberExt::FormatKM(v, 1));
                                        }
                                    },
                                    coinTarget, time)
                     .SetTarget(this)
                     .SetEase(engine::Ease::Linear)
                     .SetUpdate(true)
                     .OnComplete([self, coinTarget] {
                         if (GamingUI* hud = self.Get()) hud->_currentCoinCount = coinTarget;
                         GameEvent::OnFlyCoineEndCallBack.Raise();
                     });
    _diamondTween = engine::Tweens::To([self] { return self ? self->_currentDiaCount : 0.0f; },
                                       [self](float v) {
                                           if (GamingUI* hud = self.Get()) {
                                               hud->_currentDiaCount = v;
                                               if (hud->ui_DiamondText)
                                                   hud->ui_DiamondText->SetText(NumberExt::FormatKM(v, 1));
                                           }
                                       },
                                       diamondTarget, time)
                        .SetTarget(this)
                        .SetEase(engine::Ease::Linear)
                        .SetUpdate(true)
                        .OnComplete([self, diamondTarget] {
                            if (GamingUI* hud = self.Get()) hud->_currentDiaCount = diamondTarget;
                        });
}

void GamingUI::Reflect(engine::Reflector<GamingUI>& r) {
    r.Base<UIBase>()
        .Field("mKillSlider", &GamingUI::mKillSlider)
        .Field("ui_Health", &GamingUI::ui_Health)
        .Field("ui_PauseBtn", &GamingUI::ui_PauseBtn)
        .Field("ui_PlayerHealth", &GamingUI::ui_PlayerHealth)
        .Field("ui_MoneyText", &GamingUI::ui_MoneyText)
        .Field("ui_DiamondText", &GamingUI::ui_DiamondText)
        .Field("ui_CurrentTxt", &GamingUI::ui_CurrentTxt)
        .Field("ui_NextTxt", &GamingUI::ui_NextTxt);
}

}  // namespace game

SW_COMPONENT(game::GamingUI)
