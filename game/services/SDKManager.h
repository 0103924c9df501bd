#pragma once
// The analytics event catalogue: one method per event, each building the event's parameters and
// handing it to both analytics back-ends. On its first frame it starts the analytics back-ends
// and the ad back-end.
//
// Parameters are built into buffers the manager keeps, so logging an event in battle does not
// allocate once the buffers have grown to the largest event.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "game/core/util/SingleBehaviour.h"
#include "game/services/AnalyticsBase.h"

namespace game {

class SDKManager : public SingleBehaviour<SDKManager> {
public:
    void Start() override;

    /// Hands the event on; an error on the way is logged ("埋点统计失败" + its message) and dropped.
    void BaseLogEvent(std::string_view EventName, const AnalyticsInfo* info);

    // Tutorial (the step id).
    void LogEventGuide_Show(int Guide_Id);
    void LogEventGuide_Click(int Guide_Id);
    // Main menu.
    void LogEventMain_BtnClick_Play();
    void LogEventMain_BtnClick_LevelReward();
    void LogEventMain_BtnClick_Shop();
    void LogEventMain_BtnClick_Hero();
    void LogEventMain_Enter_Play();
    void LogEventMain_Enter_Develop();
    // Battle.
    void LogEventGame_Choose_Show(int Level_Id);
    /// `Skills_Ids`: the offered ids written one after the other.
    void LogEventGame_Choose(int Level_Id, int Skill_Choose_Id, std::span<const int> Skills_Ids);
    /// `Skills_Ids`: each offered id followed by a comma.
    void LogEventGame_AD_BtnClick_GetAll(int Level_Id, std::span<const int> Skills_Ids);
    void LogEventGame_BtnClick_ReRoll();
    void LogEventGame_ReRoll_Success(int Level_Id, int Skill0, int Skill1, int Skill2);
    void LogEventGame_BtnClick_MagicBook(int Level_Id);
    void LogEventGame_BtnClick_Pause(int Level_Id);
    void LogEventGame_Draw_CastSkill(std::string_view Skill_Id);
    // Revive and result screens.
    void LogEventFail_Show(int Level_Id);
    void LogEventFail_AD_Revive(int Level_Id);
    void LogEventEnd_Show();
    void LogEventEnd_OK(int Level_Id);
    /// `Cash_Amount`: the run's coins x 1.5, written as a fraction.
    void LogEventEnd_AD_Double(int Level_Id, float Cash_Amount);
    // Levels.
    void LogEventLevel_Enter(int Level_Id);
    void LogEventLevel_Finish(int Level_Id);
    // Stat upgrades (the new level).
    void LogEventDevelop_Levelup_Damage(int Level_Damage);
    void LogEventDevelop_Levelup_ATSP(int Level_ATSP);
    void LogEventDevelop_Levelup_ATR(int Level_ATR);
    void LogEventDevelop_Levelup_Health(int Level_Health);
    void LogEventDevelop_Levelup_CRC(int Level_CRC);
    void LogEventDevelop_Levelup_Bonus(int Level_Bonus);
    void LogEventDevelop_Levelup_HR(int Level_HR);
    void LogEventDevelop_Levelup_CRF(int Level_CRF);
    void LogEventDevelop_BtnClick_Unlock200();
    void LogEventDevelop_BtnClick_Unlock800();
    void LogEventDevelop_BtnClick_Unlock1500();
    void LogEventDevelop_BtnClick_Refresh();
    // Rewarded videos.
    void LogEventRewardVideo_ShowChance();
    void LogEventRewardVideo_ShowSuccess();
    void LogEventRewardVideo_ShowFail(std::string_view Reason);
    void LogEventRewardVideo_Click();
    // Store and chests (`Card_Id`, `Card_Count`: comma-separated hero ids and card counts).
    void LogEventShop_BtnClick_AD_Chest();
    void LogEventShop_BtnClick_GemChest_150();
    void LogEventShop_BtnClick_GemChest_1200();
    void LogEventShop_GetReward_AD_Chest(std::span<const int> Card_Id, std::span<const int> Card_Count);
    void LogEventShop_GetReward_GemChest_150(std::span<const int> Card_Id, std::span<const int> Card_Count);
    void LogEventShop_GetReward_GemChest_1200(std::span<const int> Card_Id, std::span<const int> Card_Count);
    void LogEventShop_BtnClick_Gold(int Gold);
    void LogEventShop_GetReward_Gold(int Gold);
    void LogEventShop_BtnClick_Gem(int Gem);
    void LogEventShop_GetReward_Gem(int Gem);
    // Heroes.
    void LogEventHero_BtnClick_Levelup(int Card_Id, int Card_Level);
    void LogEventHero_BtnClick_Use(int Card_Id, int Card_Level);
    // Level reward track (the step's `Level_des` text).
    void LogEventLevelReward_GetFree(std::string_view Level_Id);
    void LogEventLevelReward_GetPay(std::string_view Level_Id);

private:
    using Entry = std::pair<std::string_view, std::string_view>;
    /// A whole number as decimal text, held by value for the length of one call.
    struct Number {
        char text[16];
        unsigned size;
        operator std::string_view() const { return {text, size}; }  // NOLINT: a text by design
    };
    static Number Num(int value);

    void Send(std::string_view name, std::initializer_list<Entry> entries);
    std::string_view Join(std::string& into, std::span<const int> values, std::string_view separator, bool trailing);
    void ChestReward(std::string_view name, std::span<const int> ids, std::span<const int> counts);

    AnalyticsInfo _info;
    std::string _joined, _joined2;
};

}  // namespace game
