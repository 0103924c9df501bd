/*
 * Splits every table row once at load time into monster ids and running weight totals, then picks
 * a monster by comparing a single roll with those totals. OnDataLoaded must have filled _draws
 * before a lookup can find anything. Groups are found by row position, not by the row's id column,
 * so reordering rows changes which enemies a level gets. Returned references point into _draws or
 * at a shared fallback string.
 */
#include "game/core/config/MonsterGroupManager.h"

#include "game/core/util/RandomUtil.h"

#include <algorithm>
#include <limits>

namespace game {

template class ConfigBase<MonsterGroupManager, MonsterGroupBean>;

namespace {
// Draws return references, so the failure result needs storage that outlives the call.
const std::string kNoMonster;
}

const std::string& MonsterGroupManager::GetRandomMonsterIdBuyCurrent() {
    const LevelBean* level = currentLevelSource ? currentLevelSource() : nullptr;
    if (!level) {
        engine::Log::Error("{}: a monster was asked for while no level is being played", AssetName());
        return kNoMonster;
    }
    return GetRandomMonsterIdWithGroup(level->Group);
}

const std::string& MonsterGroupManager::GetRandomMonsterIdWithGroup(int group) {
    const GroupDraw* draw = FindGroup(group);
    if (!draw) return kNoMonster;
    const int total = draw->totals.empty() ? 0 : draw->totals.back();
    return GetMonsterIdWithGroupAndRoll(group, RandomUtil::RandomFromRange(0, total));
}

const std::string& MonsterGroupManager::GetMonsterIdWithGroupAndRoll(int group, int r) const {
    const GroupDraw* draw = FindGroup(group);
    if (!draw || draw->ids.empty()) return kNoMonster;
    // Weights 10, 30, 60 give totals 10, 40, 100, so roll 9 picks the first id and roll 10 the
    // second. A zero weight repeats the total before it and is skipped.
    for (size_t i = 0; i < draw->totals.size(); ++i)
        if (r < draw->totals[i]) return draw->ids[i];
    return draw->ids.front();
}

int MonsterGroupManager::GetGroupTotalWeight(int group) const {
    const GroupDraw* draw = FindGroup(group);
    return draw && !draw->totals.empty() ? draw->totals.back() : 0;
}

const MonsterGroupManager::GroupDraw* MonsterGroupManager::FindGroup(int group) const {
    const int position = group - 1;
    // Group 1 is position 0; group 0 gives -1 and is refused.
    if (position < 0 || static_cast<size_t>(position) >= _draws.size()) {
        engine::Log::Error("{}: no monster group {} (the table has {} rows)", AssetName(), group, _draws.size());
        return nullptr;
    }
    return &_draws[static_cast<size_t>(position)];
}

void MonsterGroupManager::OnDataLoaded() {
    // One entry per row, even for a faulty row, keeps positions aligned with the group numbers.
    _draws.assign(_data.size(), GroupDraw{});
    std::vector<std::string_view> ids;
    std::vector<int32_t> weights;
    for (size_t row = 0; row < _data.size(); ++row) {
        const MonsterGroupBean& bean = _data[row];
        GroupDraw& draw = _draws[row];
        const std::string where = TableReader::RowPlace(AssetName(), row);
        const auto report = [this](std::string line) { ReportLoadError(std::move(line)); };

        TableReader::SplitList(bean.MonsterID, ',', ids);
        // An unreadable weight stays in the list as 0, so "5,x,3" still pairs the 3 with the third
        // id.
        if (!TableReader::SplitWholeList(bean.Weight, ',', weights))
            report(where + ", column \"Weight\": every weight must be a whole number, got \"" + bean.Weight +
                   "\" (the others count as 0)");
        if (weights.size() != ids.size())
            report(where + ", column \"Weight\": " + std::to_string(weights.size()) + " weights for " +
                   std::to_string(ids.size()) + " monster ids (only the pairs are drawn)");
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i].empty()) report(where + ", column \"MonsterID\": entry " + std::to_string(i) + " is empty");

        const size_t pairs = std::min(ids.size(), weights.size());
        draw.ids.reserve(std::max<size_t>(pairs, 1));
        draw.totals.reserve(pairs);
        int32_t total = 0;
        for (size_t i = 0; i < pairs; ++i) {
            int32_t weight = weights[i];
            if (weight < 0) {
                report(where + ", column \"Weight\": weight " + std::to_string(i) + " is negative (counts as 0)");
                weight = 0;
            }
            // Subtracting from the maximum tests the sum without overflowing it, since total is
            // never negative. A weight that does not fit counts as 0, and a smaller one after it
            // may still be added.
            if (weight > std::numeric_limits<int32_t>::max() - total) {
                report(where + ", column \"Weight\": the weights add up past the largest whole number");
                weight = 0;
            }
            total += weight;
            // The ids are views into the row's text, so the draw keeps its own copies.
            draw.ids.emplace_back(ids[i]);
            draw.totals.push_back(total);
        }
        // With no weights at all the draw still falls back to the first id.
        if (pairs == 0 && !ids.empty()) draw.ids.emplace_back(ids.front());
    }
}

}  // namespace game
