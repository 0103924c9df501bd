/*
 * Gives the game a method for each analytics event and turns its numbers and lists into text. An
 * event method hands its entries to Send, which copies them into the reused _info list;
 * BaseLogEvent then passes that list to the analytics back-ends. Start brings up analytics, ads
 * and the two overlays in that order. The buffers _info, _joined and _joined2 are shared by the
 * event methods, so one event must be sent before the next is built.
 */
#include "game/services/SDKManager.h"

#include <charconv>
#include <exception>

#include "game/core/util/StringFormat.h"
#include "game/core/util/UtilsLog.h"
#include "game/services/AdSdkManager.h"
#include "game/services/AdVideoOverlay.h"
#include "game/services/AnalyticsSdkManager.h"
#include "game/services/ReviewDialog.h"
#include "game/services/ServiceConsoleCommands.h"

namespace game {

void SDKManager::Start() {
    // Analytics comes first, so events logged by the ad services find it already started.
    AnalyticsSdkManager::instance()->InitData();
    AdSdkManager::instance()->Init();
    AdVideoOverlay::Watch();
    ReviewDialog::Watch();
    AddServiceStateContributors();
}

void SDKManager::BaseLogEvent(std::string_view EventName, const AnalyticsInfo* info) {
    // A failure in analytics must not break the game action that raised the event, so standard
    // exceptions end here as an error line. Other thrown types still pass through.
    try {
        AnalyticsSdkManager::instance()->LogEvent(EventName, info);
    } catch (const std::exception& e) {
        UtilsLog::LogError(std::string("埋点统计失败") + e.what());
    }
}

// The digits are stored inside the returned Number, so a view of them is good only while it lives.
// The temporaries in the event methods last until Send returns, and by then the text has been
// copied.
SDKManager::Number SDKManager::Num(int value) {
    Number n{};
    // to_chars writes no terminator, so the length comes from the end pointer: -42 gives 3. Its
    // error code is not read, so the array must hold the longest int, 11 characters for
    // -2147483648.
    const auto result = std::to_chars(n.text, n.text + sizeof n.text, value);
    n.size = static_cast<unsigned>(result.ptr - n.text);
    return n;
}

void SDKManager::Send(std::string_view name, std::initializer_list<Entry> entries) {
    // Assigning into the kept entries reuses their storage.
    _info.resize(entries.size());
    size_t i = 0;
    for (const Entry& e : entries) {
        _info[i].first.assign(e.first);
        _info[i].second.assign(e.second);
        ++i;
    }
    // This is the shared list itself, overwritten by the next event, so a receiver that keeps the
    // parameters must copy them. An event without entries passes an empty list, not null.
    BaseLogEvent(name, &_info);
}

// Writes into the caller's buffer and returns a view of it, so the result lasts only until that
// buffer is used again. The values 3 and 7 with "," give "3,7", or "3,7," when trailing is set; no
// values give an empty text.
std::string_view SDKManager::Join(std::string& into, std::span<const int> values, std::string_view separator,
                                  bool trailing) {
    into.clear();
    for (size_t i = 0; i < values.size(); ++i) {
        into.append(std::string_view(Num(values[i])));
        if (trailing || i + 1 < values.size()) into.append(separator);
    }
    return into;
}

void SDKManager::LogEventGuide_Show(int Guide_Id) { Send("Guide_Show", {{"Guide_Id", Num(Guide_Id)}}); }
void SDKManager::LogEventGuide_Click(int Guide_Id) { Send("Guide_Click", {{"Guide_Id", Num(Guide_Id)}}); }

// An empty entry list still goes through Send, which shrinks _info to nothing, so the previous
// event's parameters do not go out with this one.
void SDKManager::LogEventMain_BtnClick_Play() { Send("Main_BtnClick_Play", {}); }
void SDKManager::LogEventMain_BtnClick_LevelReward() { Send("Main_BtnClick_LevelReward", {}); }
void SDKManager::LogEventMain_BtnClick_Shop() { Send("Main_BtnClick_Shop", {}); }
void SDKManager::LogEventMain_BtnClick_Hero() { Send("Main_BtnClick_Hero", {}); }
void SDKManager::LogEventMain_Enter_Play() { Send("Main_Enter_Play", {}); }
void SDKManager::LogEventMain_Enter_Develop() { Send("Main_Enter_Develop", {}); }

void SDKManager::LogEventGame_Choose_Show(int Level_Id) { Send("Game_Choose_Show", {{"Level_Id", Num(Level_Id)}}); }

void SDKManager::LogEventGame_Choose(int Level_Id, int Skill_Choose_Id, std::span<const int> Skills_Ids) {
    Send("Game_Choose", {{"Level_Id", Num(Level_Id)},
                         {"Skill_Choose_Id", Num(Skill_Choose_Id)},
                         {"Skills_Ids", Join(_joined, Skills_Ids, "", false)}});
}

void SDKManager::LogEventGame_AD_BtnClick_GetAll(int Level_Id, std::span<const int> Skills_Ids) {
    // The list keeps a comma after its last id: 4 and 9 are sent as "4,9,". The re-roll event
    // below sends no closing comma, so readers of the data must allow for both forms.
    Send("Game_AD_BtnClick_GetAll",
         {{"Level_Id", Num(Level_Id)}, {"Skills_Ids", Join(_joined, Skills_Ids, ",", true)}});
}

void SDKManager::LogEventGame_BtnClick_ReRoll() { Send("Game_BtnClick_ReRoll", {}); }

void SDKManager::LogEventGame_ReRoll_Success(int Level_Id, int Skill0, int Skill1, int Skill2) {
    // Gathers the three ids into an array because Join takes a span; Join has written them out as
    // text before the array goes away.
    const int ids[] = {Skill0, Skill1, Skill2};
    Send("Game_ReRoll_Success", {{"Level_Id", Num(Level_Id)}, {"Skills_Ids", Join(_joined, ids, ",", false)}});
}

void SDKManager::LogEventGame_BtnClick_MagicBook(int Level_Id) {
    Send("Game_BtnClick_MagicBook", {{"Level_Id", Num(Level_Id)}});
}
void SDKManager::LogEventGame_BtnClick_Pause(int Level_Id) { Send("Game_BtnClick_Pause", {{"Level_Id", Num(Level_Id)}}); }
void SDKManager::LogEventGame_Draw_CastSkill(std::string_view Skill_Id) {
    Send("Game_Draw_CastSkill", {{"Skill_Id", Skill_Id}});
}

void SDKManager::LogEventFail_Show(int Level_Id) { Send("Fail_Show", {{"Level_Id", Num(Level_Id)}}); }
void SDKManager::LogEventFail_AD_Revive(int Level_Id) { Send("Fail_AD_Revive", {{"Level_Id", Num(Level_Id)}}); }
void SDKManager::LogEventEnd_Show() { Send("End_Show", {}); }
void SDKManager::LogEventEnd_OK(int Level_Id) { Send("End_OK", {{"Level_Id", Num(Level_Id)}}); }

void SDKManager::LogEventEnd_AD_Double(int Level_Id, float Cash_Amount) {
    // Formatted into a member, so the text is still there when Send copies it.
    _joined2 = StringFormat::Format("{0}", Cash_Amount);
    Send("End_AD_Double", {{"Level_Id", Num(Level_Id)}, {"Cash_Amount", _joined2}});
}

void SDKManager::LogEventLevel_Enter(int Level_Id) { Send("Level_Enter", {{"Level_Id", Num(Level_Id)}}); }
void SDKManager::LogEventLevel_Finish(int Level_Id) { Send("Level_Finish", {{"Level_Id", Num(Level_Id)}}); }

// In the level-up events the key is "Level_" plus the last part of the event name, so a new one
// needs both strings changed together.
void SDKManager::LogEventDevelop_Levelup_Damage(int v) { Send("Develop_Levelup_Damage", {{"Level_Damage", Num(v)}}); }
void SDKManager::LogEventDevelop_Levelup_ATSP(int v) { Send("Develop_Levelup_ATSP", {{"Level_ATSP", Num(v)}}); }
void SDKManager::LogEventDevelop_Levelup_ATR(int v) { Send("Develop_Levelup_ATR", {{"Level_ATR", Num(v)}}); }
void SDKManager::LogEventDevelop_Levelup_Health(int v) { Send("Develop_Levelup_Health", {{"Level_Health", Num(v)}}); }
void SDKManager::LogEventDevelop_Levelup_CRC(int v) { Send("Develop_Levelup_CRC", {{"Level_CRC", Num(v)}}); }
void SDKManager::LogEventDevelop_Levelup_Bonus(int v) { Send("Develop_Levelup_Bonus", {{"Level_Bonus", Num(v)}}); }
void SDKManager::LogEventDevelop_Levelup_HR(int v) { Send("Develop_Levelup_HR", {{"Level_HR", Num(v)}}); }
void SDKManager::LogEventDevelop_Levelup_CRF(int v) { Send("Develop_Levelup_CRF", {{"Level_CRF", Num(v)}}); }
void SDKManager::LogEventDevelop_BtnClick_Unlock200() { Send("Develop_BtnClick_Unlock200", {}); }
void SDKManager::LogEventDevelop_BtnClick_Unlock800() { Send("Develop_BtnClick_Unlock800", {}); }
void SDKManager::LogEventDevelop_BtnClick_Unlock1500() { Send("Develop_BtnClick_Unlock1500", {}); }
void SDKManager::LogEventDevelop_BtnClick_Refresh() { Send("Develop_BtnClick_Refresh", {}); }

// MediationAdSdk sends this only once a video has been handed to the network, so requests answered
// as not available are not counted in it.
void SDKManager::LogEventRewardVideo_ShowChance() { Send("RewardVideo_ShowChance", {}); }
void SDKManager::LogEventRewardVideo_ShowSuccess() { Send("RewardVideo_ShowSuccess", {}); }
void SDKManager::LogEventRewardVideo_ShowFail(std::string_view Reason) {
    Send("RewardVideo_ShowFail", {{"Reason", Reason}});
}
void SDKManager::LogEventRewardVideo_Click() { Send("RewardVideo_Click", {}); }

void SDKManager::LogEventShop_BtnClick_AD_Chest() { Send("Shop_BtnClick_AD_Chest", {}); }
void SDKManager::LogEventShop_BtnClick_GemChest_150() { Send("Shop_BtnClick_GemChest_150", {}); }
void SDKManager::LogEventShop_BtnClick_GemChest_1200() { Send("Shop_BtnClick_GemChest_1200", {}); }

void SDKManager::ChestReward(std::string_view name, std::span<const int> ids, std::span<const int> counts) {
    // Both lists go into one event, so each needs its own buffer; with a shared one the second
    // Join would overwrite the text the first view points to. Ids 5 and 8 with counts 2 and 1 are
    // sent as "5,8" and "2,1".
    Send(name, {{"Card_Id", Join(_joined, ids, ",", false)}, {"Card_Count", Join(_joined2, counts, ",", false)}});
}
void SDKManager::LogEventShop_GetReward_AD_Chest(std::span<const int> ids, std::span<const int> counts) {
    ChestReward("Shop_GetReward_AD_Chest", ids, counts);
}
void SDKManager::LogEventShop_GetReward_GemChest_150(std::span<const int> ids, std::span<const int> counts) {
    ChestReward("Shop_GetReward_GemChest_150", ids, counts);
}
void SDKManager::LogEventShop_GetReward_GemChest_1200(std::span<const int> ids, std::span<const int> counts) {
    ChestReward("Shop_GetReward_GemChest_1200", ids, counts);
}

void SDKManager::LogEventShop_BtnClick_Gold(int Gold) { Send("Shop_BtnClick_Gold", {{"Gold", Num(Gold)}}); }
void SDKManager::LogEventShop_GetReward_Gold(int Gold) { Send("Shop_GetReward_Gold", {{"Gold", Num(Gold)}}); }
void SDKManager::LogEventShop_BtnClick_Gem(int Gem) { Send("Shop_BtnClick_Gem", {{"Gem", Num(Gem)}}); }
void SDKManager::LogEventShop_GetReward_Gem(int Gem) { Send("Shop_GetReward_Gem", {{"Gem", Num(Gem)}}); }

void SDKManager::LogEventHero_BtnClick_Levelup(int Card_Id, int Card_Level) {
    Send("Hero_BtnClick_Levelup", {{"Card_Id", Num(Card_Id)}, {"Card_Level", Num(Card_Level)}});
}
void SDKManager::LogEventHero_BtnClick_Use(int Card_Id, int Card_Level) {
    Send("Hero_BtnClick_Use", {{"Card_Id", Num(Card_Id)}, {"Card_Level", Num(Card_Level)}});
}

// Unlike the other level events, the two level-reward ones take Level_Id as ready text and send it
// unchanged.
void SDKManager::LogEventLevelReward_GetFree(std::string_view Level_Id) {
    Send("LevelReward_GetFree", {{"Level_Id", Level_Id}});
}
void SDKManager::LogEventLevelReward_GetPay(std::string_view Level_Id) { Send("LevelReward_GetPay", {{"Level_Id", Level_Id}}); }

}  // namespace game
