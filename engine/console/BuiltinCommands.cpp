/*
 * Gives the console its basic commands: running frames, reading or moving the calendar, changing
 * focus, quitting, and reporting state and command names. Each handler fills an answer that
 * Console::ExecuteJson has already marked ok, and refuses bad input by throwing ConsoleError,
 * which becomes the answer's error. The registration function hands these handlers to the Console
 * singleton. Save failures take another path: they are written into the answer, so fields set
 * earlier stay in it.
 */
#include "engine/console/BuiltinCommands.h"

#include <memory>

#include "engine/console/Console.h"
#include "engine/console/NumberFields.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {
// Serves both to turn seconds into a frame count and as the length of each stepped frame, so the
// two forms of the command agree.
constexpr double kFrame = 1.0 / 60.0;
constexpr double kMaxStepSeconds = 3600.0;

void Step(const nlohmann::ordered_json& cmd, nlohmann::ordered_json& answer) {
    World& world = World::Get();
    // Compares addresses: stepping is allowed only while the world runs on its own virtual clock
    // object.
    if (&world.clock() != &world.virtualClock())
        throw ConsoleError("frames run on the real clock here; step needs --headless");
    bool hasFrames = cmd.contains("frames"), hasSeconds = cmd.contains("seconds");
    // Equal flags mean both fields or neither, and both cases are refused.
    if (hasFrames == hasSeconds) throw ConsoleError("give either \"frames\" or \"seconds\"");
    // Adding 0.5 before the cast rounds to the nearest frame: 0.02 s is 1.2 frames and runs 1,
    // while 0.005 s is 0.3 and runs none. The ranges keep both casts within int; 3600 s gives
    // 216000 frames.
    const int frames = hasFrames ? static_cast<int>(IntegerField(cmd, "frames", {0, 1'000'000}))
                                 : static_cast<int>(NumberField(cmd, "seconds", {0, kMaxStepSeconds}) / kFrame + 0.5);
    // Frames run one at a time so that a quit requested during one ends the loop before the next;
    // the frame number answered may then be lower than the count asked for implies.
    for (int i = 0; i < frames && !Application::quitRequested(); ++i) world.StepFrames(1, kFrame);
    answer["frame"] = Time::frameCount();
}

void Clock(const nlohmann::ordered_json& cmd, nlohmann::ordered_json& answer) {
    // The calendar must outlive the command; the last one set stays in force.
    static std::unique_ptr<OffsetCalendarClock> calendar;
    if (cmd.contains("set")) {
        if (!cmd["set"].is_string()) throw ConsoleError("\"set\" must be an ISO 8601 date-time text");
        const std::string& text = cmd["set"].get_ref<const std::string&>();
        LocalDateTime start;
        // Starts as the machine's current UTC offset, before the parser gets to see the text.
        int32_t offset = SystemCalendarClock().Now().utcOffsetMinutes;
        std::string why;
        if (!LocalDateTime::TryParseIso8601(text, start, offset, &why)) {
            if (!why.empty()) throw ConsoleError("\"" + text + "\" cannot be set: " + why);
            throw ConsoleError("\"" + text + "\" is not an ISO 8601 date-time such as 2026-12-23T08:00:00+01:00");
        }
        auto next = std::make_unique<OffsetCalendarClock>(start, World::Get().clock());
        // Time is pointed at the new calendar before the assignment below destroys the old one;
        // the other order would leave Time holding a dangling pointer in between. The move keeps
        // the object's address, so the pointer given here stays good.
        Time::SetCalendar(next.get());
        calendar = std::move(next);
    }
    answer["now"] = Time::Now().ToIso8601();
}

void ReportSave(nlohmann::ordered_json& answer, const char* command);

void Focus(const nlohmann::ordered_json& cmd, nlohmann::ordered_json& answer) {
    bool lost = RequireField<bool>(cmd, "lost");
    Application::SetFocus(!lost);
    answer["focused"] = !lost;
    ReportSave(answer, "focus");
}

// A focus loss or a quit saves; a save that failed must not pass for a success.
void ReportSave(nlohmann::ordered_json& answer, const char* command) {
    // Sets the failure in place instead of throwing, since ExecuteJson drops the whole answer on a
    // throw and "focused" would be lost.
    if (Application::saveFailure().empty()) return;
    answer["ok"] = false;
    answer["error"] = std::string(command) + ": the save failed: " + Application::saveFailure();
}

void Help(const nlohmann::ordered_json&, nlohmann::ordered_json& answer) { answer["commands"] = Console::Get().CommandNames(); }
}  // namespace

void RegisterBuiltinConsoleCommands() {
    Console& c = Console::Get();
    c.Register("step", Step, "run frames: {\"frames\":N} or {\"seconds\":S}");
    // Replaces the whole answer, including its "ok", with what the contributors build.
    c.Register("state", [](const nlohmann::ordered_json&, nlohmann::ordered_json& answer) { answer = Console::Get().State(); });
    c.Register("clock", Clock, "read the local clock, or {\"set\":ISO-8601} to move it");
    c.Register("focus", Focus, "{\"lost\":true} as when the app loses focus");
    c.Register("quit", [](const nlohmann::ordered_json&, nlohmann::ordered_json& answer) {
        Application::Quit();
        ReportSave(answer, "quit");
    });
    c.Register("help", Help);
    // The key only identifies the contributor for replacement or removal; the fields below land at
    // the top level of the state.
    c.AddStateContributor("engine", [](nlohmann::ordered_json& s) {
        s["frame"] = Time::frameCount();
        s["time"] = {{"scale", Time::timeScale()}, {"game", Time::timeAsDouble()}, {"real", Time::unscaledTimeAsDouble()}};
    });
}

}  // namespace engine
