/*
 * Turns a chest row into a list of cards with counts plus a coin amount. Roll parses the row's two
 * comma lists, draws heroes for each entry, divides that entry's card total with Split, then moves
 * the results in random order into the returned value. The tutorial chest skips the draws but
 * still rolls coins. The order of the random calls is part of the result: adding, dropping or
 * moving one changes what a given seed yields.
 */
#include "game/ui/meta/ChestRoll.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "game/core/config/CardsManager.h"
#include "game/core/config/ChestBean.h"
#include "game/core/util/PlatformLog.h"
#include "game/core/util/RandomUtil.h"

namespace game {

namespace {
// Spaces around a number are allowed, but parsing stops at the first bad part and keeps what came
// before: "2, 1,x" gives 2 and 1. An empty text or a trailing comma counts as a bad part and is
// logged.
std::vector<int32_t> Numbers(std::string_view text, const ChestBean& chest, const char* column) {
    std::vector<int32_t> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view part = text.substr(start, comma - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        int32_t value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (ec != std::errc() || end != part.data() + part.size()) {
            PlatformLog::LogError("Chest row " + std::to_string(chest.id) + ": " + column + " \"" + std::string(text) +
                                  "\" is not a list of whole numbers; the rest of it is skipped");
            break;
        }
        out.push_back(value);
        start = comma + 1;
    }
    return out;
}
}  // namespace

std::vector<int32_t> ChestRoll::Split(int32_t total, int32_t heroes) {
    std::vector<int32_t> counts;
    if (heroes <= 0) return counts;
    if (total <= heroes) {
        // Also the case of one card for one hero, and of every hero getting exactly one.
        counts.assign(static_cast<size_t>(heroes), 1);
        return counts;
    }
    if (heroes == 1) return {total};
    int32_t last = 0;
    for (int32_t j = 1; j <= heroes - 1; ++j) {
        // Holds back one card for each hero still to come. With 10 cards for 3 heroes the first
        // share is at most 10 - 0 - 2 = 8; if it is 5, the second is at most 10 - 5 - 1 = 4, and
        // the last hero takes the remainder, at least 1.
        const int32_t high = total - last - (heroes - j);
        const int32_t b = RandomUtil::RandomFromRange(1, high + 1);
        counts.push_back(b);
        last += b;
    }
    counts.push_back(total - last);
    return counts;
}

ChestRoll ChestRoll::Roll(const ChestBean& chest, bool tutorial) {
    ChestRoll roll;
    CardsManager* cards = CardsManager::Instance();
    if (tutorial) {
        if (!cards->GetAllData().empty()) roll.cards.push_back({&cards->GetAllData()[0], 1});
    } else {
        const std::vector<int32_t> kinds = Numbers(chest.card_info, chest, "card_info");
        const std::vector<int32_t> types = Numbers(chest.Card_Range, chest, "Card_Range");
        const int32_t totals[3] = {chest.normal_count, chest.epic_count, chest.legend_count};
        if (kinds.size() != types.size() || kinds.size() > 3)
            PlatformLog::LogError("Chest row " + std::to_string(chest.id) +
                                  ": card_info and Card_Range differ in length or have more than three entries; "
                                  "only the entries both have are used");
        const size_t n = std::min({kinds.size(), types.size(), size_t{3}});
        std::vector<ChestCard> drawn;
        for (size_t i = 0; i < n; ++i) {
            // Skipped without shifting the others: totals is matched by position, so entry 1 takes
            // epic_count even when entry 0 draws nothing.
            if (kinds[i] <= 0) continue;
            // The draw list is the manager's scratch: copied before the next draw.
            const std::vector<const CardsBean*> heroes = cards->GetRandomItemsWithType(types[i], kinds[i]);
            const std::vector<int32_t> counts = Split(totals[i], static_cast<int32_t>(heroes.size()));
            for (size_t h = 0; h < heroes.size(); ++h) drawn.push_back({heroes[h], counts[h]});
        }
        while (!drawn.empty()) {
            const int pick = RandomUtil::RandomFromRange(0, static_cast<int>(drawn.size()));
            roll.cards.push_back(drawn[static_cast<size_t>(pick)]);
            drawn.erase(drawn.begin() + pick);
        }
    }
    // Ordered first, so a row with its two bounds swapped still gives a valid range.
    const int32_t low = std::min(chest.gold_low, chest.gold_max);
    const int32_t high = std::max(chest.gold_low, chest.gold_max);
    roll.coins = RandomUtil::RandomFromRange(low, high + 1);
    return roll;
}

}  // namespace game
