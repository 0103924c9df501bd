/*
 * Drives the battle HUD from three sources. Awake publishes the instance for Current() and
 * subscribes to the game events; OnGameBegin then has UpdateUI lay out icons, numbers and controls
 * for the level. Update runs each frame and moves the health, mana, kill and boss bars toward live
 * values, rewriting the health and mana texts only on a change. Coins and diamonds do not follow
 * the purse directly: they count up in tweens started by OnCoinFlyEnd. The automatic choice and
 * game speed settings live in the profile, so the buttons change them there and the refresh
 * methods redraw from it.
 */
#include "game/ui/battle/GamingUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/drops/CoinManager.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/EnemyControl.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/assets/AddressPathConfig.h"
#include "game/core/config/LevelManager.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/flow/DataManager.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/fx/EffectManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/NumberExt.h"
#include "game/services/SDKManager.h"
#include "game/skills/mana/MainRecongnizerResult.h"
#include "game/skills/mana/PlayerManaCtrl.h"
#include "game/ui/battle/GamingLevelInfo.h"

namespace game {

namespace {
// A checked reference, so Current() gives null when no HUD exists; callers have to test for it.
engine::ObjectRef<GamingUI> gCurrent;

// Bars close the gap to their target in about 0.1 s, as the HUD's short bar animations do,
// without making a tween every frame.
float Approach(float shown, float target, float dt) {
    // Covers a share of the gap set by the frame time: at 0.016 s a bar at 0.5 with target 1 moves
    // to 0.58. The cap makes a frame of 0.1 s or longer land on the target instead of overshooting
    // it.
    const float k = std::min(1.0f, dt / 0.1f);
    return shown + (target - shown) * k;
}

// Null when there is no level or when it is not a LevelBase; both callers handle that.
LevelBase* Level() { return dynamic_cast<LevelBase*>(GameManager::Instance()->mLevel); }

// The address is the atlas path with the sprite name in brackets, for example ending in
// "[Game_button_on]".
void SetHudPicture(engine::ui::Image* image, const char* name) {
    if (image) image->SetSprite(AddressPathConfig::MainTexturePath + "[" + name + "]");
}

void SetActive(engine::Behaviour* b, bool active) {
    if (b) b->gameObject()->SetActive(active);
}

// The highest speed index. Without a loaded config the bean's own default member value stands in.
int32_t SpeedSteps() {
    const GameConfigBean* config = GameManager::Instance()->GameConfig();
    return config ? config->mGameTimeSpeedCount : GameConfigBean{}.mGameTimeSpeedCount;
}
}  // namespace

GamingUI* GamingUI::Current() { return gCurrent.Get(); }

void GamingUI::Awake() {
    UIBase::Awake();
    gCurrent = this;
    GameEvent::OnGameBegin.Add(this, &GamingUI::OnGameBegin);
    CoinManager::OnCoinFlyEnd.Add(this, &GamingUI::OnCoinFlyEnd);
    if (ui_InvicibaleBossNotice) ui_InvicibaleBossNotice->gameObject()->SetActive(false);
}

// Undoes the subscriptions of Awake, since the events would otherwise keep calling a destroyed
// HUD.
void GamingUI::OnDestroy() {
    GameEvent::OnGameBegin.Remove(this, &GamingUI::OnGameBegin);
    CoinManager::OnCoinFlyEnd.Remove(this, &GamingUI::OnCoinFlyEnd);
    // Another HUD may have registered itself in the meantime; only the instance that is still
    // current clears the reference.
    if (gCurrent.Get() == this) gCurrent = nullptr;
    UIBase::OnDestroy();
}

// The kill bar stays hidden until UpdateUI empties and shows it at the start of a level.
void GamingUI::OnEnable() {
    if (mKillSlider) mKillSlider->gameObject()->SetActive(false);
}

// The next count starts from whatever the counters hold at this moment, because the tweens read
// their start from those fields.
void GamingUI::OnDisable() {
    _coinTween.Kill();
    _diamondTween.Kill();
}

void GamingUI::OnOpen(UIType _type, std::any userData) { UIBase::OnOpen(_type, userData); }

// Hides the controls that UpdateUI decides on again at the next game begin, and zeroes the
// counters so that a new run counts up from nothing.
void GamingUI::OnClose() {
    UIBase::OnClose();
    SetActive(mKillSlider, false);
    if (ui_DrawArea) ui_DrawArea->gameObject()->SetActive(false);
    SetActive(ui_AutoChoose, false);
    if (ui_TimeScaleBg) ui_TimeScaleBg->SetActive(false);
    _currentCoinCount = 0;
    _currentDiaCount = 0;
}

// The counters are not reset here, so they carry over from level to level until the HUD closes.
void GamingUI::OnGameBegin() {
    if (SDKManager* sdk = DataManager::_SDKManager.Get()) sdk->LogEventLevel_Enter(GameManager::Instance()->mLevelBean().Id);
    UpdateUI();
    if (ui_DrawAreaFree) ui_DrawAreaFree->Clear();
}

void GamingUI::OnButtonClick(engine::ui::Button* item) {
    if (!item) return;
    UserInfoModel& profile = UserInfoManager::Instance()->_data;
    SDKManager* sdk = DataManager::_SDKManager.Get();
    if (item == ui_PauseBtn) {
        if (sdk) sdk->LogEventGame_BtnClick_Pause(GameManager::Instance()->mLevelBean().Id);
        UIManager::Instance()->ShowUI(UIType::GamePause);
    } else if (item == ui_Book) {
        if (sdk) sdk->LogEventGame_BtnClick_MagicBook(GameManager::Instance()->mLevelBean().Id);
        UIManager::Instance()->ShowUI(UIType::MagicHelpUI);
        GameManager::Instance()->CheckGuideAndSetEnd(2);
    } else if (item == ui_AutoChoose) {
        profile.isAutoChoose = !profile.isAutoChoose;
        RefreshAutoChoose();
    } else if (item == ui_TL) {
        if (profile.mTimeScaleIdx > 0) --profile.mTimeScaleIdx;
        RefreshTimeScale();
    } else if (item == ui_TR) {
        // Index 0 may step up whatever the config says, so the range is 0 to SpeedSteps(), and at
        // least 0 to 1. RefreshTimeScale uses the same condition for the button; change the two
        // together.
        if (profile.mTimeScaleIdx == 0 || profile.mTimeScaleIdx < SpeedSteps()) ++profile.mTimeScaleIdx;
        RefreshTimeScale();
    }
}

// One decimal and an "x": 1.5 becomes "1.5x".
std::string GamingUI::SpeedText(float timeScale) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fx", static_cast<double>(timeScale));
    return text;
}

// The button appears only once the profile has the feature unlocked; its picture shows whether the
// choice is on.
void GamingUI::RefreshAutoChoose() {
    if (!ui_AutoChoose) return;
    const UserInfoModel& profile = UserInfoManager::Instance()->_data;
    ui_AutoChoose->gameObject()->SetActive(profile.isUnlockAutoChoose);
    SetHudPicture(ui_AutoChoose->gameObject()->GetComponent<engine::ui::Image>(),
               profile.isAutoChoose ? "Game_button_on" : "Game_button_off");
}

// Redraws from the profile after each step, disabling the arrow that has no further step to take.
void GamingUI::RefreshTimeScale() {
    const UserInfoModel& profile = UserInfoManager::Instance()->_data;
    if (ui_TimeScaleBg) ui_TimeScaleBg->SetActive(profile.isUnlockAddSpeed);
    if (ui_TL) ui_TL->SetInteractable(profile.mTimeScaleIdx != 0);
    if (ui_TR) ui_TR->SetInteractable(profile.mTimeScaleIdx == 0 || profile.mTimeScaleIdx < SpeedSteps());
    if (ui_ScaleText) ui_ScaleText->SetText(SpeedText(profile.TimeScale()));
}

void GamingUI::ShowInvicibaleBossNotice(bool isShow) {
    if (!ui_InvicibaleBossNotice) return;
    // The object has to be active before its animator can play. Hiding a notice that is already
    // off does nothing, because the check below fails.
    if (isShow) ui_InvicibaleBossNotice->gameObject()->SetActive(true);
    // Hiding plays the way out; the clip itself switches the notice off at its end.
    if (ui_InvicibaleBossNotice->gameObject()->activeInHierarchy())
        ui_InvicibaleBossNotice->Play(isShow ? "BossNotice" : "BossNoticeDispear", 0, 0);
}

// Writes the counters as they stand, without a tween; the purse itself is not consulted.
void GamingUI::ShowCounts() {
    if (ui_MoneyText) ui_MoneyText->SetText(NumberExt::FormatKM(_currentCoinCount, 1));
    if (ui_DiamondText) ui_DiamondText->SetText(NumberExt::FormatKM(_currentDiaCount, 1));
}

// Lays out the HUD for the level that is starting. The bars are set without notification, so their
// change listeners do not take the reset for user input.
void GamingUI::UpdateUI() {
    if (mKillSlider) {
        mKillSlider->SetValueWithoutNotify(0);
        mKillSlider->gameObject()->SetActive(true);
    }
    ShowCounts();
    const LevelBean& level = GameManager::Instance()->mLevelBean();
    const UserInfoModel& profile = UserInfoManager::Instance()->_data;
    const auto& scenes = SceneinfoManager::Instance()->GetAllData();
    const int32_t idx = profile.mCurrentIdx;
    // With an index outside the scene table the icons and numbers of the current and next level
    // keep their previous content; the rest is still refreshed.
    if (idx >= 0 && idx < static_cast<int32_t>(scenes.size())) {
        const SceneinfoBean& scene = scenes[static_cast<size_t>(idx)];
        const bool boss = level.BOSS_Id > 1;
        SetHudPicture(ui_CurrentIcon, boss ? "Game_icon_boss" : "Game_img_guan");
        if (ui_CurrentTxt) {
            ui_CurrentTxt->gameObject()->SetActive(!boss);
            // The position within the scene, counted from 1: level 12 in a scene with Star 11
            // shows 2.
            ui_CurrentTxt->SetText(std::to_string(level.Id - scene.Star + 1));
        }
        const auto& levels = LevelManager::Instance()->GetAllData();
        // Ids count from 1 and the table from 0, so levels[level.Id] is the level after the
        // current one. The size check keeps that index in range, and the scene's End keeps it in
        // the scene.
        const bool hasNext = level.Id < scene.End && level.Id < static_cast<int32_t>(levels.size());
        const bool nextIsBoss = hasNext && levels[static_cast<size_t>(level.Id)].BOSS_Id > 1;
        // The scene's last level has no successor and gets its own picture; a boss level shows an
        // icon without a number.
        SetHudPicture(ui_NextIcon, !hasNext ? "Game_img_wiin" : nextIsBoss ? "Game_icon_boss" : "Game_img_guan");
        if (ui_NextTxt) {
            ui_NextTxt->gameObject()->SetActive(hasNext && !nextIsBoss);
            if (hasNext) ui_NextTxt->SetText(std::to_string(level.Id + 1 - scene.Star + 1));
        }
    }
    if (ui_BossHealth) {
        // A boss enters at full health, so the bar starts full and Update brings it down.
        ui_BossHealth->SetValueWithoutNotify(1);
        ui_BossHealth->gameObject()->SetActive(level.BOSS_Id > 0);
    }
    SetActive(ui_Health, true);
    SetActive(ui_PauseBtn, true);
    // Drawing opens with its first lesson; that lesson shows the area itself.
    if (ui_DrawArea) ui_DrawArea->gameObject()->SetActive(PlayerManaCtrl::DrawingUnlocked());
    RefreshAutoChoose();
    RefreshTimeScale();
    if (ui_LevelInfo) ui_LevelInfo->RefreshUI();
}

// Call it each frame: one call covers only part of the way to the target.
void GamingUI::ShowBar(engine::ui::Slider* bar, float target, float dt) {
    if (bar) bar->SetValueWithoutNotify(Approach(bar->value(), target, dt));
}

// Health below zero reads as zero: -3 of 100 gives "0 / 100".
std::string GamingUI::HealthText(int64_t health, int64_t hp) {
    return std::to_string(std::max<int64_t>(0, health)) + " / " + std::to_string(hp);
}

// Ends a stroke in progress when another screen has come up over the HUD, so that it does not go
// on beneath it.
void GamingUI::EndCoveredStroke() {
    if (!ui_DrawAreaFree || !ui_DrawAreaFree->strokeUnderWay()) return;
    UIBase* top = nullptr;
    // Walks from the newest entry back to the first whose screen still exists. If none is left,
    // top stays null and the stroke continues.
    for (auto it = UIQueues.rbegin(); it != UIQueues.rend() && !top; ++it) top = it->Get();
    // The drawing lessons lift the drawing area above their own screen: a stroke goes on there.
    if (!top || top == this || top->mType == UIType::GuideUI) return;
    ui_DrawAreaFree->EndStroke();
}

void GamingUI::Update() {
    // Comes before the early return, because a stroke has to end even when there is no level or
    // hero.
    EndCoveredStroke();
    LevelBase* level = Level();
    if (!level || !level->mPlayer) return;
    PlayerBase* hero = level->mPlayer;
    const float health = hero->mHealth;
    const float hp = hero->mDataModel.HP;
    // Rounded down, so 99.7 reads as 99 and a hero with 0.4 left reads as 0.
    const int64_t shownHealth = health < 0 ? 0 : static_cast<int64_t>(std::floor(health));
    const int64_t shownHP = static_cast<int64_t>(hp);
    // Compares whole numbers, so the string is not rebuilt on frames where the visible text would
    // be the same.
    if (ui_PlayerHealth && (shownHealth != _shownHealth || shownHP != _shownHP)) {
        _shownHealth = shownHealth;
        _shownHP = shownHP;
        ui_PlayerHealth->SetText(HealthText(shownHealth, shownHP));
    }
    // Health, mana and boss bars run on real time and reach their targets even while game time is
    // stopped or sped up.
    const float real = engine::Time::unscaledDeltaTime();
    if (hp > 0) ShowBar(ui_Health, health / hp, real);
    if (mKillSlider && level->mEnemyCtrl && level->mEnemyCtrl->mTotalEnemyCount() > 0) {
        const float target = static_cast<float>(level->mEnemyCtrl->mCurrentKillCount) /
                             static_cast<float>(level->mEnemyCtrl->mTotalEnemyCount());
        // The kill bar follows game time instead and stands still while that is stopped. With 3 of
        // 12 enemies killed its target is 0.25.
        ShowBar(mKillSlider, target, engine::Time::deltaTime());
    }
    if (const PlayerManaCtrl* mana = PlayerManaCtrl::Current()) {
        const int32_t cap = mana->ManaCap();
        // A cap of zero would divide by zero; the bar then keeps its value while the text is still
        // written.
        if (cap > 0) ShowBar(ui_Magic, mana->mCurrentMana / static_cast<float>(cap), real);
        const int64_t shownMana = static_cast<int64_t>(std::floor(std::max(0.0f, mana->mCurrentMana)));
        if (ui_MagicText && (shownMana != _shownMana || cap != _shownManaCap)) {
            _shownMana = shownMana;
            _shownManaCap = cap;
            ui_MagicText->SetText(std::to_string(shownMana) + " / " + std::to_string(cap));
        }
    }
    if (GameManager::Instance()->mLevelBean().BOSS_Id > 0) {
        const EnemyBase* boss = level->mCurrentBoss;
        // Without an active boss the bar holds its last value. The maximum is tested because it is
        // the divisor.
        if (boss && boss->gameObject()->activeInHierarchy() && boss->mMaxHealth() > 0)
            ShowBar(ui_BossHealth, std::max(0.0f, boss->mHealth) / boss->mMaxHealth(), real);
    }
}

// Counts both numbers up to the purse over the given time. Old tweens are killed first, or two of
// them would write the same counter. Without a level the targets are the current counts, so
// nothing moves but the completion still runs.
void GamingUI::OnCoinFlyEnd(float time) {
    _coinTween.Kill();
    _diamondTween.Kill();
    LevelBase* level = Level();
    const float coinTarget = level ? level->mCurrentCoin : _currentCoinCount;
    const float diamondTarget = level ? static_cast<float>(level->mCurrentDiamond) : _currentDiaCount;
    engine::ObjectRef<GamingUI> self(this);
    // The tween's functions check the HUD on each call, since it may be destroyed while they are
    // still held.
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
                         // Raised even if the HUD is gone, so listeners waiting for the end of the
                         // count are not left hanging. The diamond tween raises nothing, which
                         // keeps it to one event for the pair.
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
                            // Sets the exact target, leaving no rounding from the last tween step
                            // in the counter.
                            if (GamingUI* hud = self.Get()) hud->_currentDiaCount = diamondTarget;
                        });
}

// Binds the widgets by name. The counters, tweens and last shown values are run-time state and are
// not listed.
void GamingUI::Reflect(engine::Reflector<GamingUI>& r) {
    r.Base<UIBase>()
        .Field("mKillSlider", &GamingUI::mKillSlider)
        .Field("ui_Health", &GamingUI::ui_Health)
        .Field("ui_PauseBtn", &GamingUI::ui_PauseBtn)
        .Field("ui_Book", &GamingUI::ui_Book)
        .Field("ui_CurrentIcon", &GamingUI::ui_CurrentIcon)
        .Field("ui_NextIcon", &GamingUI::ui_NextIcon)
        .Field("ui_CurrentTxt", &GamingUI::ui_CurrentTxt)
        .Field("ui_NextTxt", &GamingUI::ui_NextTxt)
        .Field("ui_BossHealth", &GamingUI::ui_BossHealth)
        .Field("ui_Magic", &GamingUI::ui_Magic)
        .Field("ui_MoneyText", &GamingUI::ui_MoneyText)
        .Field("ui_DiamondText", &GamingUI::ui_DiamondText)
        .Field("ui_PlayerHealth", &GamingUI::ui_PlayerHealth)
        .Field("ui_MagicText", &GamingUI::ui_MagicText)
        .Field("ui_DrawArea", &GamingUI::ui_DrawArea)
        .Field("ui_AutoChoose", &GamingUI::ui_AutoChoose)
        .Field("ui_TimeScaleBg", &GamingUI::ui_TimeScaleBg)
        .Field("ui_TL", &GamingUI::ui_TL)
        .Field("ui_TR", &GamingUI::ui_TR)
        .Field("ui_ScaleText", &GamingUI::ui_ScaleText)
        .Field("ui_LevelInfo", &GamingUI::ui_LevelInfo)
        .Field("ui_InvicibaleBossNotice", &GamingUI::ui_InvicibaleBossNotice)
        .Field("ui_DrawAreaFree", &GamingUI::ui_DrawAreaFree);
}

}  // namespace game

SW_COMPONENT(game::GamingUI)
