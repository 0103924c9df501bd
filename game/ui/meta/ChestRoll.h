#pragma once
// What one opened chest holds: the hero cards with their counts, in the order they are shown,
// and the coins. Drawn from a Chest row through the Cards table and the game's random source,
// so a fixed seed always gives the same chest.
//
// For every card type of the row, `card_info` says how many different heroes are drawn and the
// row's normal / epic / legend count how many cards they share: every drawn hero gets at least
// one card and the shares add up to the count. The cards of all types are then shuffled.
#include <cstdint>
#include <vector>

namespace game {

struct CardsBean;
struct ChestBean;

struct ChestCard {
    const CardsBean* card = nullptr;
    int32_t count = 0;
};

struct ChestRoll {
    std::vector<ChestCard> cards;
    int32_t coins = 0;

    /// Rolls `chest`. The tutorial chest always holds one card of the first Cards row.
    static ChestRoll Roll(const ChestBean& chest, bool tutorial);
    /// Splits `total` cards among `heroes` heroes, each getting at least one (fewer cards than
    /// heroes: one each).
    static std::vector<int32_t> Split(int32_t total, int32_t heroes);
};

}  // namespace game
