#include "game/ui/meta/MetaConsoleCommands.h"

#include <any>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/console/NumberFields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/core/flow/GameManager.h"
#include "game/core/ui/ScreenConsoleCommands.h"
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
        ui->ShowUI(UIType::LevelRewardsUI, std::any(std::function<void()>([] {})));
    } else if (screen == "GuideUI") {
        const int64_t id = engine::IntegerField(cmd, "guide", {0, 13});
        GameManager* gm = GameManager::Instance();
        if (gm->mIsOnGuide) throw engine::ConsoleError("a tutorial prompt is already showing");
        std::vector<std::any> data{static_cast<int32_t>(id), std::function<void(int32_t)>([](int32_t) {})};
        ui->ShowUI(UIType::GuideUI, std::any(std::move(data)));
        gm->mIsOnGuide = true;
    } else {
        throw engine::ConsoleError("\"screen\" must be DailyQuestUI, LevelRewardsUI or GuideUI, not \"" + screen + "\"");
    }
    answer["screen"] = screen;
}

// Where a finger would touch the element: the centre of where it was last drawn, in screen
// pixels. Only an element on screen can be touched.
engine::Vector2 TouchPoint(const Json& cmd) {
    const std::string path = engine::RequireField<std::string>(cmd, "path");
    if (path.empty() || path.size() > 1024) throw engine::ConsoleError("\"path\" must name an element (1 to 1024 characters)");
    for (engine::GameObject* object : FindScreenObjects(path)) {
        if (!object->activeInHierarchy()) continue;
        const engine::ui::RectTransform* rt = engine::ui::RectTransform::Of(object);
        if (!rt) continue;
        const engine::UiRect r = rt->screenRect();
        if (r.width <= 0 || r.height <= 0) continue;
        return r.center();
    }
    throw engine::ConsoleError("nothing on screen matches \"" + path + "\"");
}

engine::Vector2 ReadVector(const Json& cmd, const char* name) {
    const auto it = cmd.find(name);
    if (it == cmd.end() || !it->is_array() || it->size() != 2)
        throw engine::ConsoleError(std::string("\"") + name + "\" must be [x,y], two numbers");
    constexpr engine::NumberRange kPixels{-1e5, 1e5};
    const std::string what = std::string("\"") + name + "\"";
    return {static_cast<float>(engine::ReadNumber((*it)[0], what, kPixels)),
            static_cast<float>(engine::ReadNumber((*it)[1], what, kPixels))};
}

// A press and release where the element lies, through the same pointer events a finger makes:
// unlike "click" it reaches what a non-interactable button does with a touch.
void Tap(const Json& cmd, Json& answer) {
    const engine::Vector2 at = TouchPoint(cmd);
    engine::Input::PushPointer({engine::PointerEvent::Kind::Down, 0, at});
    engine::Input::PushPointer({engine::PointerEvent::Kind::Up, 0, at});
    answer["at"] = {at.x, at.y};
}

// A finger put down on the element and moved `by` screen pixels (Y up) in ten steps.
void Drag(const Json& cmd, Json& answer) {
    const engine::Vector2 from = TouchPoint(cmd);
    const engine::Vector2 by = ReadVector(cmd, "by");
    engine::Input::PushPointer({engine::PointerEvent::Kind::Down, 0, from});
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i)
        engine::Input::PushPointer({engine::PointerEvent::Kind::Move, 0, from + by * (static_cast<float>(i) / kSteps)});
    engine::Input::PushPointer({engine::PointerEvent::Kind::Up, 0, from + by});
    answer["from"] = {from.x, from.y};
}

// The mouse wheel turned over the element: {"notches":N}, positive away from the user.
void Wheel(const Json& cmd, Json& answer) {
    const engine::Vector2 at = TouchPoint(cmd);
    const double notches = engine::NumberField(cmd, "notches", {-100, 100});
    engine::PointerEvent e{engine::PointerEvent::Kind::Scroll, 0, at};
    e.scroll = {0, static_cast<float>(notches)};
    engine::Input::PushPointer(e);
    answer["at"] = {at.x, at.y};
}

}  // namespace

void RegisterMetaConsoleCommands() {
    engine::Console::Get().Register("tap", Tap, "touch an element where it lies on screen: {\"path\":\"Screen/**/Name\"}");
    engine::Console::Get().Register("drag", Drag,
                                    "put a finger on an element and move it: {\"path\":\"Screen/**/Name\",\"by\":[dx,dy]} "
                                    "in screen pixels, Y up");
    engine::Console::Get().Register("wheel", Wheel,
                                    "turn the mouse wheel over an element: {\"path\":\"Screen/**/Name\",\"notches\":N}, "
                                    "positive away from the user");
    engine::Console::Get().Register("open", Open,
                                    "open a side screen as its opener does: {\"screen\":\"DailyQuestUI\"|\"LevelRewardsUI\"|"
                                    "\"GuideUI\",\"guide\":N}");
}

}  // namespace game
