/*
 * Drives the developer panel: it changes the profile's money, cards and upgrades, and the running
 * level's camera. Show pauses the game and copies the camera's values into the fields, and Hidden
 * fades the panel out, closes it and resumes the game if the panel was what paused it. Typed
 * camera values go through the sliders, whose change handlers pass them to the level, so both
 * kinds of input share one path. Camera actions do nothing without a current level.
 */
#include "game/ui/battle/DebugUI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/Reflect.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/config/developManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/ui/meta/MainTabBarItem.h"
#include "game/ui/meta/MainUI.h"
#include "game/ui/meta/MainUpgrade.h"
#include "game/ui/meta/MenuTuning.h"

namespace game {

namespace {

// The whole text as a number of type T, or nothing: "12x", " 12", "" and out-of-range
// numbers are not numbers here.
template <class T>
bool Parse(const engine::ui::InputField* field, T& out) {
    if (!field) return false;
    const std::string& s = field->text();
    if (s.empty()) return false;
    if (!engine::numbers::Parse(s, out)) return false;
    // Infinity and NaN are refused too, so a typed value that gets through is a number the sliders
    // can work with.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

std::string SliderNumber(float v) {
    // Camera values read best without trailing zeros: 65, 40.5.
    std::string s = std::to_string(std::round(v * 100.0f) / 100.0f);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // std::to_string writes six decimals, so 65 comes as "65.000000" and is left as "65." once the
    // zeros go. The zeros of 100 survive because the loop stops at the point.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

LevelBase* Battle() { return LevelBase::Current(); }

}  // namespace

void DebugUI::Reflect(engine::Reflector<DebugUI>& r) {
    r.Base<UIBase>()
        .Field("ui_MoneyText", &DebugUI::ui_MoneyText)
        .Field("ui_AddMoneyBtn", &DebugUI::ui_AddMoneyBtn)
        .Field("ui_DiamondText", &DebugUI::ui_DiamondText)
        .Field("ui_AddDiamondBtn", &DebugUI::ui_AddDiamondBtn)
        .Field("ui_Bg", &DebugUI::ui_Bg)
        .Field("ui_CardId", &DebugUI::ui_CardId)
        .Field("ui_CardCount", &DebugUI::ui_CardCount)
        .Field("ui_AddCardBtn", &DebugUI::ui_AddCardBtn)
        .Field("ui_AllUpGradeMax", &DebugUI::ui_AllUpGradeMax)
        .Field("ui_AutoChoose", &DebugUI::ui_AutoChoose)
        .Field("ui_AutoChooseGetAll", &DebugUI::ui_AutoChooseGetAll)
        .Field("ui_Slider", &DebugUI::ui_Slider)
        .Field("ui_Slider1", &DebugUI::ui_Slider1)
        .Field("ui_Begin", &DebugUI::ui_Begin)
        .Field("ui_End", &DebugUI::ui_End)
        .Field("ui_Begin1", &DebugUI::ui_Begin1)
        .Field("ui_End1", &DebugUI::ui_End1)
        .Field("ui_RotateTime", &DebugUI::ui_RotateTime)
        .Field("ui_Rotate", &DebugUI::ui_Rotate)
        .Field("ui_EndRotate", &DebugUI::ui_EndRotate)
        .Field("ui_CBack", &DebugUI::ui_CBack)
        .Field("ui_SetFov", &DebugUI::ui_SetFov)
        .Field("ui_FovValue", &DebugUI::ui_FovValue)
        .Field("ui_SetFov1", &DebugUI::ui_SetFov1)
        .Field("ui_FovValue1", &DebugUI::ui_FovValue1)
        .Field("ui_Close", &DebugUI::ui_Close);
}

void DebugUI::Awake() {
    UIBase::Awake();
    if (ui_Slider) ui_Slider->onValueChanged.Add(this, &DebugUI::OnSliderChange);
    if (ui_Slider1) ui_Slider1->onValueChanged.Add(this, &DebugUI::OnSlider1Change);
    if (ui_Bg) ui_Bg->gameObject()->SetActive(false);
}

// Takes back the slider handlers added in Awake and stops a running fade, whose steps would
// otherwise go on after the panel is gone.
void DebugUI::OnDestroy() {
    if (ui_Slider) ui_Slider->onValueChanged.Remove(this, &DebugUI::OnSliderChange);
    if (ui_Slider1) ui_Slider1->onValueChanged.Remove(this, &DebugUI::OnSlider1Change);
    _fade.Kill();
    UIBase::OnDestroy();
}

void DebugUI::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    if (ui_Slider) {
        if (ui_Begin) ui_Begin->SetText(SliderNumber(ui_Slider->minValue()));
        if (ui_End) ui_End->SetText(SliderNumber(ui_Slider->maxValue()));
    }
    if (ui_Slider1) {
        if (ui_Begin1) ui_Begin1->SetText(SliderNumber(ui_Slider1->minValue()));
        if (ui_End1) ui_End1->SetText(SliderNumber(ui_Slider1->maxValue()));
    }
    Show();
}

void DebugUI::Show() {
    // A second call while shown must stop here: it would read the panel's own pause into
    // _wasPaused, and Hidden would then leave the game paused.
    if (_isOnShow) return;
    // Read before PauseGame, which would hide whether the game was already paused.
    _wasPaused = GameManager::Instance()->isPauseGame;
    GameManager::Instance()->PauseGame();
    _isOnShow = true;
    // A fade-out may still be running when the panel is shown again; it would pull the opacity
    // down against the new fade-in.
    _fade.Kill();
    if (ui_Bg) {
        ui_Bg->gameObject()->SetActive(true);
        ui_Bg->SetAlpha(0);
        _fade = engine::ui::DoFade(ui_Bg, 1.0f, kFadeSeconds).SetUpdate(true);
    }
    ShowSwitches();
    if (LevelBase* level = Battle(); level && level->mCamera) {
        const float fov = level->mCamera->fieldOfView;
        // The values are set without notifying, so that showing the camera's present state does
        // not send it back to the level through the change handlers.
        if (ui_FovValue) ui_FovValue->SetTextWithoutNotify(SliderNumber(fov));
        if (ui_Slider) ui_Slider->SetValueWithoutNotify(fov);
        const float pitch = level->mCamera->transform()->localEulerAngles().x;
        if (ui_FovValue1) ui_FovValue1->SetTextWithoutNotify(SliderNumber(pitch));
        if (ui_Slider1) ui_Slider1->SetValueWithoutNotify(pitch);
    }
}

void DebugUI::Hidden() {
    // Resumes only what Show paused: a panel opened over a paused game leaves it paused. The
    // _isOnShow test keeps a second call during the fade from resuming again.
    if (_isOnShow && !_wasPaused) GameManager::Instance()->RestartGame();
    _fade.Kill();
    _isOnShow = false;
    // With no background there is nothing to fade, so the panel closes at once.
    if (!ui_Bg) {
        Close();
        return;
    }
    // The fade can outlive the panel, so the callback holds an ObjectRef and looks the panel up
    // when it runs, not a raw pointer.
    engine::ObjectRef<DebugUI> self(this);
    // Closed once faded, so the open screens list it only while it can be seen.
    _fade = engine::ui::DoFade(ui_Bg, 0.0f, kFadeSeconds).SetUpdate(true).OnComplete([self] {
        DebugUI* me = self.Get();
        // Shown again in the meantime: the panel must stay open.
        if (!me || me->_isOnShow) return;
        if (me->ui_Bg) me->ui_Bg->gameObject()->SetActive(false);
        me->Close();
    });
}

// Writes the button labels from the profile's flags, so it has to be called after each change to
// them, as both switch branches of OnButtonClick do.
void DebugUI::ShowSwitches() {
    const UserInfoModel& profile = UserInfoManager::Instance()->_data;
    auto label = [](engine::ui::Button* b, const char* what, bool on) {
        if (!b) return;
        if (auto* t = b->gameObject()->GetComponentInChildren<engine::ui::Text>(true))
            t->SetText(std::string(what) + (on ? ": ON" : ": OFF"));
    };
    label(ui_AutoChoose, "Auto choose", profile.isAutoChoose);
    label(ui_AutoChooseGetAll, "Auto take all", profile.isAutoChooseGetAll);
}

void DebugUI::OnSliderChange(float value) {
    if (ui_FovValue) ui_FovValue->SetTextWithoutNotify(SliderNumber(value));
    LevelBase* level = Battle();
    // A value equal to the present field of view is not sent, so the level is only asked for real
    // changes.
    if (level && level->mCamera && value != level->mCamera->fieldOfView) level->SetDistance(value);
}

void DebugUI::OnSlider1Change(float value) {
    if (ui_FovValue1) ui_FovValue1->SetTextWithoutNotify(SliderNumber(value));
    if (LevelBase* level = Battle()) level->SetRotation(value);
}

void DebugUI::OnButtonClick(engine::ui::Button* item) {
    if (!item) return;
    UserInfoManager* user = UserInfoManager::Instance();
    if (item == ui_AddMoneyBtn) {
        int64_t money = 0;
        if (Parse(ui_MoneyText, money)) user->AddMoney(money);
    } else if (item == ui_AddDiamondBtn) {
        int32_t diamonds = 0;
        if (Parse(ui_DiamondText, diamonds)) user->AddDiamond(diamonds);
    } else if (item == ui_AddCardBtn) {
        int32_t hero = 0, count = 0;
        // Heroes are typed from 1 but stored from 0: "3" becomes index 2. The range is checked
        // before the subtraction, so 0 or a number past the last hero adds nothing, and neither
        // does a count that fails to parse.
        if (Parse(ui_CardId, hero) && Parse(ui_CardCount, count) && hero >= 1 &&
            hero <= static_cast<int32_t>(user->_data.mHeroInfo.size()))
            user->AddCard(hero - 1, count);
    } else if (item == ui_CBack) {
        if (LevelBase* level = Battle()) level->ChangeToNormal();
    } else if (item == ui_Rotate) {
        int32_t angle = 8;
        // An empty or unreadable field means 8; the value is set again so that nothing depends on
        // what a failed Parse left in it.
        if (!Parse(ui_RotateTime, angle)) angle = 8;
        if (LevelBase* level = Battle()) level->BeginRotate(static_cast<float>(angle));
    } else if (item == ui_EndRotate) {
        if (LevelBase* level = Battle()) level->EndRotate();
    } else if (item == ui_SetFov) {
        float fov = 0;
        // SetValue does notify, so the camera is moved by OnSliderChange and not here. The slider,
        // the text field and the level thus stay in step.
        if (Battle() && Parse(ui_FovValue, fov) && ui_Slider) ui_Slider->SetValue(fov);
    } else if (item == ui_SetFov1) {
        float pitch = 0;
        if (Parse(ui_FovValue1, pitch) && ui_Slider1) ui_Slider1->SetValue(pitch);
    } else if (item == ui_AutoChoose) {
        // Flips the flag directly in the profile data; the label is then redrawn from that same
        // flag.
        user->_data.isAutoChoose = !user->_data.isAutoChoose;
        ShowSwitches();
    } else if (item == ui_AutoChooseGetAll) {
        user->_data.isAutoChooseGetAll = !user->_data.isAutoChooseGetAll;
        ShowSwitches();
    } else if (item == ui_AllUpGradeMax) {
        LevelUpAll();
    } else if (item == ui_Close) {
        Hidden();
    }
}

// Sets every base stat to the last row of the develop table. A level is a row index, so 50 rows
// give level 49. Levels and values are stored separately in the profile and must be written
// together, or the shown level would not match the stat in use.
void DebugUI::LevelUpAll() {
    const auto& rows = developManager::Instance()->GetAllData();
    // An empty table has no last row: back() would be undefined and the level would come out as
    // -1.
    if (rows.empty()) return;
    const int32_t last = static_cast<int32_t>(rows.size()) - 1;
    const developBean& top = rows.back();
    PlayerDamageBaseModle& base = UserInfoManager::Instance()->_data.mBaseModel;
    base.HPLevel = base.HRLevel = base.ATKLevel = base.ASPLevel = base.ARALevel = last;
    base.BonusLevel = base.CRILevel = base.CRFLevel = last;
    base.HP = top.HP;
    base.HR = top.HR;
    base.ATK = top.ATK;
    base.ASP = top.ASP;
    base.ARA = top.ARA;
    base.Bonus = top.Bonus;
    base.CRI = top.CRI;
    base.CRF = top.CRF;
    // Every stage open, as paying for each would leave it (and never past the last stage, however
    // often the button is pressed).
    UserInfoModel& data = UserInfoManager::Instance()->_data;
    const auto stages = static_cast<int32_t>(MenuTuning::Get().mUpgradeUnlockMoney.size());
    // With 5 unlock prices the count becomes 6; a count that is already higher is kept.
    data.UnlockUpgradeCount = std::max(data.UnlockUpgradeCount, stages + 1);
    // The menu under the panel shows it at once, as after a purchase: the levels, no covers, the
    // reset offer, and the upgrade tab's dot gone.
    if (MainUI* menu = MainUI::Current()) {
        if (menu->ui_UpgradeView) menu->ui_UpgradeView->UpdateUI();
        // Each tab decides about its dot anew, from the profile as it now stands.
        for (MainTabBarItem* tab : menu->mBtns)
            if (tab) tab->CheckIsCanShowDot();
    }
}

}  // namespace game

SW_COMPONENT(game::DebugUI)
