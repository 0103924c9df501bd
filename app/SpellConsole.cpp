/*
 * Lets a console client draw spell strokes and read what came of them. The draw handler turns the
 * JSON points into vectors, hands them to the active drawing area and answers from the recognition
 * result and the area's own state. A separate contributor adds mana and spell damage to the battle
 * block that another contributor must already have put into the state. Bad input is reported by
 * throwing ConsoleError.
 */
#include "app/SpellConsole.h"

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/console/Console.h"
#include "engine/console/NumberFields.h"
#include "engine/math/Vector.h"
#include "game/core/flow/RunDamageRecord.h"
#include "game/core/util/EnumExtentions.h"
#include "game/skills/mana/MainRecongnizerResult.h"
#include "game/skills/mana/PlayerManaCtrl.h"
#include "game/skills/mana/SpellRecognizer.h"

namespace app {

namespace {

constexpr size_t kMaxStrokePoints = 4096;
constexpr double kMaxCoordinate = 1e6;

// Checks the whole list before returning, so a bad point in the middle throws before any part of
// the stroke reaches the drawing area.
std::vector<engine::Vector2> ReadPoints(const nlohmann::ordered_json& command) {
    const auto it = command.find("points");
    if (it == command.end() || !it->is_array() || it->empty())
        throw engine::ConsoleError("\"points\" must be a list of [x,y] points in reference coordinates");
    // The count is checked before the reserve below, so an oversized list costs no further memory
    // here.
    if (it->size() > kMaxStrokePoints)
        throw engine::ConsoleError("a stroke has at most " + std::to_string(kMaxStrokePoints) + " points, not " +
                                   std::to_string(it->size()));
    std::vector<engine::Vector2> points;
    points.reserve(it->size());
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& p = (*it)[i];
        if (!p.is_array() || p.size() != 2)
            throw engine::ConsoleError("point " + std::to_string(i) + " must be [x,y] with two numbers");
        const std::string name = "point " + std::to_string(i);
        const double x = engine::ReadNumber(p[0], name + "'s x", {-kMaxCoordinate, kMaxCoordinate});
        const double y = engine::ReadNumber(p[1], name + "'s y", {-kMaxCoordinate, kMaxCoordinate});
        points.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    return points;
}

void DrawCommand(const nlohmann::ordered_json& command, nlohmann::ordered_json& answer) {
    const std::vector<engine::Vector2> points = ReadPoints(command);
    // Without "lift" the stroke ends with this command; a value that is not a boolean is refused
    // rather than converted.
    bool lift = true;
    if (const auto it = command.find("lift"); it != command.end()) {
        if (!it->is_boolean()) throw engine::ConsoleError("\"lift\" must be true or false");
        lift = it->get<bool>();
    }
    // Looked up after the arguments are checked, so a malformed command gets its own message even
    // when no area is shown.
    game::MainRecongnizerResult* surface = game::MainRecongnizerResult::Active();
    if (!surface) throw engine::ConsoleError("no drawing area is shown");
    const game::RecognitionResult result = surface->DrawReferenceStroke(points, lift);
    // What the player sees: the line on the area, and whether the finger is still down.
    answer["trail"] = surface->trailPoints();
    answer["drawing"] = surface->strokeUnderWay();
    // The key is present either way: null tells the caller that the stroke matched no spell.
    if (const game::SpellPattern* pattern = result.pattern()) {
        answer["pattern"] = {{"id", std::string(pattern->mId)},
                             {"mEffectType", std::string(game::EnumNames<game::EffctType>::Name(pattern->mEffectType))},
                             {"mManaCoast", pattern->mManaCoast}};
    } else {
        answer["pattern"] = nullptr;
    }
    // Taken from the match and not from the pattern, so it is filled in on the same path whether
    // or not a spell was recognised.
    answer["gesture"] = std::string(game::MainRecongnizerResult::Recognizer().GestureName(result.match().label));
}

// Without a battle object the state is left as it is, and mana is added only when both a hero
// block and a mana controller exist. The damage figure needs neither of them.
void AddSpellsToState(nlohmann::ordered_json& state) {
    auto battle = state.find("battle");
    if (battle == state.end() || !battle->is_object()) return;
    if (auto hero = battle->find("hero"); hero != battle->end() && hero->is_object()) {
        if (const game::PlayerManaCtrl* mana = game::PlayerManaCtrl::Current())
            (*hero)["mana"] = mana->mCurrentMana;
    }
    (*battle)["damage"]["spell"] = game::RunDamageRecord::Get(game::DamageSource::spell);
}

}  // namespace

void RegisterSpellConsole() {
    engine::Console& console = engine::Console::Get();
    console.AddStateContributor("spells", AddSpellsToState);
    console.Register("draw", DrawCommand,
                     "{\"cmd\":\"draw\",\"points\":[[x,y],...],\"lift\":true}: one stroke on the active drawing area, "
                     "in reference coordinates (1080 x 1920, Y up), started where a finger goes down; with "
                     "\"lift\" false the finger stays down and the next draw goes on with the stroke; answers "
                     "the recognised pattern or null, the points of the line drawn (\"trail\") and whether "
                     "the stroke is still under way (\"drawing\")");
}

}  // namespace app
