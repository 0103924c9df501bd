/*
 * Rolls a chest, credits its cards and plays the opening in two stages. OnOpen reads the row and
 * calls PrepareDataInfo, which rolls, credits and starts the box animation. Update waits for that
 * animation and offers ui_Open; a press starts the flip, and Update then turns the faces and shows
 * the result. From there the player closes the screen or, for rows of type 7, pays for another
 * round through PrepareDataInfo. _watch says which animation is awaited, and _roll and _coinCount
 * carry the winnings between the steps.
 */
#include "game/ui/meta/BoxUI.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/config/CardsBean.h"
#include "game/core/config/ChestManager.h"
#include "game/core/config/shopBean.h"
#include "game/core/fx/SoundsManger.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/PlatformLog.h"
#include "game/core/util/StringFormat.h"
#include "game/ui/meta/BoxUIItem.h"
#include "game/ui/meta/GuidePrompt.h"
#include "game/ui/meta/HeroRows.h"
#include "game/ui/meta/MainUI.h"
#include "game/ui/meta/MenuTuning.h"
#include "game/ui/meta/MetaAnalytics.h"
#include "game/ui/meta/RewardFlight.h"
#include "game/ui/Show.h"

namespace game {

namespace {
struct ChestLook {
    const char* lv1;
    const char* lv2;
    const char* event;
};
// Chest 3 and any id without a case share the default pictures, so an unexpected id still yields a
// complete look.
ChestLook LookOf(int32_t chestId) {
    switch (chestId) {
        case 1: return {"Box_img_lv1", "Box_img_lv2", "LogEventShop_GetReward_AD_Chest"};
        case 2: return {"Box_img_huang1", "Box_img_huang2", "LogEventShop_GetReward_GemChest_150"};
        default: return {"Box_img_zi1", "Box_img_zi2", chestId == 3 ? "LogEventShop_GetReward_GemChest_1200" : ""};
    }
}
}  // namespace

void BoxUI::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    UserInfoManager::Instance()->OnDailyAddProgress(QuestType::openChests);
    _shopBean = nullptr;
    _isOnGuide = false;
    _onClose = nullptr;
    // Expects the row, then the guide flag, then an optional callback. A list shorter than two
    // entries is not read at all, which leaves the row null and closes the screen below.
    if (const auto* args = std::any_cast<std::vector<std::any>>(&userData); args && args->size() >= 2) {
        if (const auto* row = std::any_cast<const shopBean*>(&(*args)[0])) _shopBean = *row;
        if (const auto* flag = std::any_cast<bool>(&(*args)[1])) _isOnGuide = *flag;
        if (args->size() >= 3)
            if (const auto* cb = std::any_cast<std::function<void()>>(&(*args)[2])) _onClose = *cb;
    }
    if (!_shopBean) {
        PlatformLog::LogError("BoxUI: opened without a store row; closing");
        UIManager::Instance()->CloseUI(mType);
        return;
    }
    const ChestLook look = LookOf(_shopBean->chest_id);
    if (ui_lv1) ui_lv1->SetSprite(MenuTuning::Sprite(look.lv1));
    if (ui_lv2) ui_lv2->SetSprite(MenuTuning::Sprite(look.lv2));
    PrepareDataInfo();
}

// Runs one whole round and needs _shopBean to be set. It is used for the first chest and again for
// each one bought from the result view, so it must reset everything the previous round left on
// screen. Returns false when no chest of that kind is found and the screen is closing.
bool BoxUI::PrepareDataInfo() {
    if (_shopBean->type == 7 && ui_DiamondText)
        ui_DiamondText->SetText(StringFormat::Format("{0}", static_cast<int32_t>(_shopBean->price_dollar)));
    Show(ui_UseDiamond, false);
    _data = ChestManager::Instance()->GetRandomChestInfoWithType(_shopBean->chest_id);
    if (!_data) {
        PlatformLog::LogError(StringFormat::Format("BoxUI: the Chest table has no chest of kind {0}; nothing opened",
                                                   _shopBean->chest_id));
        _watch = Watch::None;
        UIManager::Instance()->CloseUI(mType);
        return false;
    }
    _roll = ChestRoll::Roll(*_data, _isOnGuide);

    // Credited before anything is shown: leaving the screen at any point keeps them.
    HeroRows::EnsureRecords();
    UserInfoManager* profile = UserInfoManager::Instance();
    auto credit = [profile](const ChestCard& c) {
        // Hero ids count from 1 and the profile's list from 0: a card for hero 3 goes to index 2.
        // An id of 0 gives -1 and is logged, not credited.
        const int32_t hero = c.card->Hero_id - 1;
        if (hero < 0 || static_cast<size_t>(hero) >= profile->_data.mHeroInfo.size()) {
            PlatformLog::LogError(StringFormat::Format("BoxUI: card {0} names hero {1}, whom the profile does not hold",
                                                       c.card->ID, c.card->Hero_id));
            return;
        }
        profile->AddCard(hero, c.count);
    };
    _cardsIds.clear();
    _cardsCounts.clear();
    const auto& cards = _roll.cards;
    // A lone card goes to slot 1, with the other slots told they hold nothing. TurnFacesUp makes
    // the same choice, so the two must change together.
    if (cards.size() == 1) {
        for (size_t i = 0; i < mItems.size(); ++i)
            if (mItems[i]) mItems[i]->InitData(i == 1, i == 1 ? cards[0].card : nullptr);
        credit(cards[0]);
    } else {
        // Credit is tied to the slot: with 5 cards and 4 slots the first 4 are credited and the
        // warning below reports the rest. An empty roll also comes through here and blanks the
        // slots.
        for (size_t i = 0; i < mItems.size(); ++i) {
            if (!mItems[i]) continue;
            mItems[i]->InitData(i < cards.size(), i < cards.size() ? cards[i].card : nullptr);
            if (i < cards.size()) credit(cards[i]);
        }
        if (cards.size() > mItems.size())
            PlatformLog::LogWarning(StringFormat::Format("BoxUI: the chest rolled {0} cards for {1} slots; the rest are not given",
                                                         static_cast<int32_t>(cards.size()), static_cast<int32_t>(mItems.size())));
    }
    // Builds two parallel lists for the analytics event. Heroes 3 and 5 with counts 10 and 4 give
    // "3,5" and "10,4"; the comma goes in before each entry but the first.
    for (size_t i = 0; i < cards.size() && (cards.size() == 1 || i < mItems.size()); ++i) {
        if (!_cardsIds.empty()) {
            _cardsIds += ",";
            _cardsCounts += ",";
        }
        _cardsIds += std::to_string(cards[i].card->Hero_id);
        _cardsCounts += std::to_string(cards[i].count);
    }
    // Unlike the cards, the coins are only remembered here. OnButtonClick sends them, on closing
    // or just before the next paid round.
    _coinCount = _roll.coins;
    Show(ui_Open, false);
    Show(ui_Close, false);
    if (ui_MoneyList) ui_MoneyList->SetActive(false);
    PlayBox();
    if (const ChestLook look = LookOf(_shopBean->chest_id); *look.event)
        MetaAnalytics::Log(look.event, {_cardsIds, _cardsCounts});
    return true;
}

// Clears the once-per-round flags before the animation starts; left set, they would silence the
// box sound and keep the new cards face down.
void BoxUI::PlayBox() {
    _isPlayBoxOpenAudio = false;
    _facesTurned = false;
    _watch = Watch::Box;
    if (ui_Bg) ui_Bg->Play("Box", 0, 0.0f);
}

// Acts only while an animation is awaited. _watch goes from Box to None, waits there for ui_Open,
// then goes from Flip to None again.
void BoxUI::Update() {
    if (_watch == Watch::None) return;
    if (!ui_Bg || !ui_Bg->runtimeController()) {
        // No animation to wait for: go straight to where it would have ended.
        if (_watch == Watch::Box) {
            Show(ui_Open, true);
            Show(ui_Close, false);
        } else {
            TurnFacesUp();
            ShowResult();
        }
        _watch = Watch::None;
        return;
    }
    const engine::AnimatorStateInfo info = ui_Bg->GetCurrentAnimatorStateInfo(0);
    // The state's name is checked as well as _watch, so the finished time of another state, such
    // as the one played before, is not taken for the end of this one.
    if (_watch == Watch::Box && info.IsName("Box")) {
        if (!_isPlayBoxOpenAudio && info.normalizedTime >= mOpenBoxAudioProgress) {
            _isPlayBoxOpenAudio = true;
            if (SoundsManger::HasInstance()) SoundsManger::Instance()->PlaySound(AudioSourceType::Box_Appear);
        }
        if (info.normalizedTime >= 1) {
            _watch = Watch::None;
            Show(ui_Open, true);
            Show(ui_Close, false);
            ui_Bg->Play("Box1", 0, 0.1f);
        }
    } else if (_watch == Watch::Flip && info.IsName("Fanpai")) {
        // Faces change halfway through the flip. If a slow frame jumps from 0.4 to 1.0, both
        // checks pass in the same frame and the faces still turn before the result appears.
        if (!_facesTurned && info.normalizedTime >= 0.5f) TurnFacesUp();
        if (info.normalizedTime >= 1) {
            _watch = Watch::None;
            ShowResult();
        }
    }
}

// Update reaches this on every frame past the halfway point; the flag lets only the first through,
// until a new flip or a new round resets it.
void BoxUI::TurnFacesUp() {
    if (_facesTurned) return;
    _facesTurned = true;
    const auto& cards = _roll.cards;
    if (cards.size() == 1) {
        if (mItems.size() > 1 && mItems[1]) mItems[1]->ChangeUI(*cards[0].card, cards[0].count);
        return;
    }
    for (size_t i = 0; i < mItems.size() && i < cards.size(); ++i)
        if (mItems[i]) mItems[i]->ChangeUI(*cards[i].card, cards[i].count);
}

void BoxUI::ShowResult() {
    if (ui_MoneyList) ui_MoneyList->SetActive(true);
    if (ui_MoneyText) ui_MoneyText->SetText(StringFormat::Format("{0}", _coinCount));
    Show(ui_Open, false);
    Show(ui_Close, true);
    Show(ui_UseDiamond, _shopBean && _shopBean->type == 7);
}

void BoxUI::OnButtonClick(engine::ui::Button* item) {
    if (!item || !_shopBean) return;
    // The coins fly from the coin text, or from the zero vector when there is no such text.
    const engine::Vector3 from = ui_MoneyText ? ui_MoneyText->gameObject()->transform().position() : engine::Vector3{};
    // Only sets the wait and starts the flip. With no animator, the next Update goes straight to
    // the result.
    if (item == ui_Open) {
        _facesTurned = false;
        _watch = Watch::Flip;
        if (ui_Bg) ui_Bg->Play("Fanpai", 0, 0.1f);
        return;
    }
    if (item == ui_UseDiamond) {
        engine::ObjectRef<BoxUI> self(this);
        UserInfoManager::Instance()->UseDiamond(static_cast<int32_t>(_shopBean->price_dollar), [self, from] {
            BoxUI* screen = self.Get();
            if (!screen) return;
            // The finished round's coins must go out before PrepareDataInfo, which overwrites
            // _coinCount with the new roll.
            RewardFlight::Send(screen->_coinCount, true, from, screen->_shopBean->num);
            screen->_coinCount = 0;  // paid out: a close now sends nothing twice
            screen->PrepareDataInfo();
        });
        return;
    }
    if (item == ui_Close) {
        if (_coinCount > 0) RewardFlight::Send(_coinCount, true, from, _shopBean->num);
        _coinCount = 0;
        // The cards just won may let the first hero level up: the hero chain starts from here.
        if (GuidePrompt::Pending(8))
            if (const MainUI* menu = MainUI::Current(); menu && menu->StoreCondition() && menu->FirstHeroReady())
                GuidePrompt::Open(8);
        // The callback runs before Close, and only on this button's path. It is emptied first so
        // that a repeated press cannot run it twice.
        std::function<void()> onClose = std::move(_onClose);
        _onClose = nullptr;
        if (onClose) onClose();
        Close();
    }
}

// mOpenBoxAudioProgress is listed with the references, so the moment of the box sound can be set
// as data, as a fraction of the "Box" animation.
void BoxUI::Reflect(engine::Reflector<BoxUI>& r) {
    r.Base<UIBase>()
        .Field("mItems", &BoxUI::mItems)
        .Field("ui_MoneyText", &BoxUI::ui_MoneyText)
        .Field("ui_MoneyBg", &BoxUI::ui_MoneyBg)
        .Field("ui_Open", &BoxUI::ui_Open)
        .Field("ui_Close", &BoxUI::ui_Close)
        .Field("ui_lv1", &BoxUI::ui_lv1)
        .Field("ui_lv2", &BoxUI::ui_lv2)
        .Field("ui_Bg", &BoxUI::ui_Bg)
        .Field("ui_MoneyList", &BoxUI::ui_MoneyList)
        .Field("ui_UseDiamond", &BoxUI::ui_UseDiamond)
        .Field("ui_DiamondText", &BoxUI::ui_DiamondText)
        .Field("mOpenBoxAudioProgress", &BoxUI::mOpenBoxAudioProgress);
}

}  // namespace game

SW_COMPONENT(game::BoxUI)
