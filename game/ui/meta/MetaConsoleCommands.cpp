/*
 * Registers the console's `open` command, whose handler picks one of three screens by name, builds
 * the user data for it and shows it through UIManager; any other name raises a ConsoleError.
 */
#include "game/ui/meta/MetaConsoleCommands.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/console/NumberFields.h"
#include "game/core/flow/GameManager.h"
#include "game/core/ui/UIManager.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

void Open(const Json& cmd, Json& answer) {
    const std::string screen = engine::RequireField<std::string>(cmd, "screen");
    UIManager* ui = UIManager::Instance();
    if (screen == "DailyQuestUI") {
        ui->ShowUI(UIType::DailyQuestUI);
    } else if (screen == "LevelRewardsUI") {
        // The no-op is wrapped as std::function<void()> because LevelRewards::OnOpen casts the any
        // to exactly that type; a bare lambda would not match.
        ui->ShowUI(UIType::LevelRewardsUI, std::any(std::function<void()>([] {})));
    } else if (screen == "GuideUI") {
        const int64_t id = engine::IntegerField(cmd, "guide", {0, 13});
        GameManager* gm = GameManager::Instance();
        // Checked before ShowUI, so a refused prompt leaves both the screen and the flag as they
        // were; the flag is set only after ShowUI has returned.
        if (gm->mIsOnGuide) throw engine::ConsoleError("a tutorial prompt is already showing");
        std::vector<std::any> data{static_cast<int32_t>(id), std::function<void(int32_t)>([](int32_t) {})};
        ui->ShowUI(UIType::GuideUI, std::any(std::move(data)));
        gm->mIsOnGuide = true;
    } else {
        throw engine::ConsoleError("\"screen\" must be DailyQuestUI, LevelRewardsUI or GuideUI, not \"" + screen + "\"");
    }
    answer["screen"] = screen;
}

}  // namespace

void RegisterMetaConsoleCommands() {
    engine::Console::Get().Register("open", Open,
                                    "open a side screen as its opener does: {\"screen\":\"DailyQuestUI\"|\"LevelRewardsUI\"|"
                                    "\"GuideUI\",\"guide\":N}");
}

}  // namespace game
