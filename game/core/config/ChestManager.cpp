/*
 * Draws a chest row of one kind in proportion to its weight: running totals are built in table
 * order, and the first total above the roll selects the row.
 */
#include "game/core/config/ChestManager.h"

#include "game/core/util/RandomUtil.h"

namespace game {

template class ConfigBase<ChestManager, ChestBean>;

const ChestBean* ChestManager::GetRandomChestInfoWithType(int type) {
    CollectType(type);
    if (_typeRows.empty()) return nullptr;
    return RandomWith(RandomUtil::RandomFromRange(0.0f, _totals.back()));
}

const ChestBean* ChestManager::GetChestInfoWithTypeAndRoll(int type, float r) {
    CollectType(type);
    if (_typeRows.empty()) return nullptr;
    return RandomWith(r);
}

void ChestManager::CollectType(int type) {
    _typeRows.clear();
    _totals.clear();
    float total = 0;
    for (const ChestBean& row : _data) {
        if (row.type != type) continue;
        total += static_cast<float>(row.weight);
        _typeRows.push_back(&row);
        _totals.push_back(total);
    }
}

const ChestBean* ChestManager::RandomWith(float r) const {
    // Weights 10, 0, 30 give totals 10, 10, 40, so a roll of 10 takes the third row; the strict
    // comparison passes over zero weights.
    for (size_t i = 0; i < _totals.size(); ++i)
        if (_totals[i] > r) return _typeRows[i];
    // Reached when the roll lands exactly on the grand total, or every weight is 0.
    return _typeRows.front();
}

}  // namespace game
