/*
 * Freezes the run on opening and rebuilds its display from live state: the hero's list of picks
 * and the sound manager's settings. Refresh is the single place that draws, called on opening and
 * after each switch press, so the screen holds no copy of those settings. Icons are cloned from a
 * template on demand and kept in _items for reuse. Leaving closes the screen first and then lets
 * GameManager continue or end the run.
 */
#include "game/ui/battle/GamePause.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/assets/AddressPathConfig.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/flow/GameManager.h"
#include "game/core/fx/SoundsManger.h"
#include "game/ui/battle/GamePauseItem.h"
#include "game/ui/SettingSwitch.h"

namespace game {

void GamePause::Awake() {
    UIBase::Awake();
    if (mDefaultItem) mDefaultItem->gameObject()->SetActive(false);
}

void GamePause::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    engine::Time::SetTimeScale(0);
    GameManager::Instance()->isPauseGame = true;
    Refresh();
}

void GamePause::Refresh() {
    // Hides all icons first, since the pool may hold more than this run has picks; those needed
    // are shown again below.
    for (GamePauseItem* item : _items) item->gameObject()->SetActive(false);
    LevelBase* level = LevelBase::Current();
    const PlayerBase* hero = level ? level->mPlayer : nullptr;
    if (hero && mDefaultItem) {
        const std::vector<SkillBean>& picks = hero->mDataModel.mAllChooseInfo();
        auto* tpl = engine::ui::RectTransform::Of(mDefaultItem->gameObject());
        // The template's own position is the top left corner of the grid.
        const engine::Vector2 origin = tpl ? tpl->anchoredPosition() : engine::Vector2{};
        for (size_t a = 0; a < picks.size(); ++a) {
            // Each pass adds at most one icon, so the pool's size equals a whenever a new one is
            // made, and _items[a] below is valid.
            if (a >= _items.size()) {
                engine::GameObject* copy =
                    engine::Instantiate(mDefaultItem->gameObject(), mDefaultItem->gameObject()->transform().parent());
                auto* item = copy ? copy->GetComponent<GamePauseItem>() : nullptr;
                // Stopping here, rather than skipping one pick, keeps the later _items[a] from
                // reading past the end.
                if (!item) break;
                // Numbered in pick order, so each icon can be told apart (and found by path).
                copy->SetName("Item" + std::to_string(a));
                _items.push_back(item);
            }
            int32_t count = 0;
            // Counts earlier picks of the same card, giving the take count from before this pick:
            // for picks A, B, A the icons get 0, 0 and 1. Cards with a fixed picture keep 0.
            if (picks[a].UI_dif)
                for (size_t b = 0; b < a; ++b)
                    if (picks[b].ID == picks[a].ID) ++count;
            GamePauseItem* item = _items[a];
            // Fills rows of six from left to right, then downwards: pick 7 lands in column 1, row
            // 1, which is 140 right of the origin and 140 below it.
            if (auto* rt = engine::ui::RectTransform::Of(item->gameObject()))
                rt->SetAnchoredPosition({origin.x + kSpacing * static_cast<float>(a % kPerRow),
                                         origin.y - kSpacing * static_cast<float>(a / kPerRow)});
            item->InitData(picks[a], count);
            // A copy of the inactive template starts inactive too, so new and reused icons both
            // need this.
            item->gameObject()->SetActive(true);
        }
    }
    SoundsManger* sound = SoundsManger::Instance();
    ShowSwitch(ui_SoundBtn, sound->EnableSound());
    ShowSwitch(ui_MusicBtn, sound->EnableMusic());
    ShowSwitch(ui_ShakeBtn, sound->EnableShake());
}

void GamePause::OnButtonClick(engine::ui::Button* item) {
    if (!item) return;
    SoundsManger* sound = SoundsManger::Instance();
    // This class doesn't undo the time scale and pause flag set in OnOpen; each exit goes on to a
    // GameManager call after closing.
    if (item == ui_Resume || item == ui_BackToGame) {
        Close();
        GameManager::Instance()->RestartGame();
    } else if (item == ui_Back) {
        Close();
        GameManager::Instance()->BackToMain();
    } else if (item == ui_SoundBtn) {
        // Flips the stored setting, then redraws from it, so the picture can't drift from the real
        // state.
        sound->EnableSound(!sound->EnableSound());
        Refresh();
    } else if (item == ui_MusicBtn) {
        sound->EnableMusic(!sound->EnableMusic());
        Refresh();
    } else if (item == ui_ShakeBtn) {
        sound->EnableShake(!sound->EnableShake());
        Refresh();
    }
}

void GamePause::Reflect(engine::Reflector<GamePause>& r) {
    r.Base<UIBase>()
        .Field("ui_Resume", &GamePause::ui_Resume)
        .Field("ui_BackToGame", &GamePause::ui_BackToGame)
        .Field("ui_Back", &GamePause::ui_Back)
        .Field("ui_SoundBtn", &GamePause::ui_SoundBtn)
        .Field("ui_MusicBtn", &GamePause::ui_MusicBtn)
        .Field("ui_ShakeBtn", &GamePause::ui_ShakeBtn)
        .Field("mDefaultItem", &GamePause::mDefaultItem);
}

}  // namespace game

SW_COMPONENT(game::GamePause)
