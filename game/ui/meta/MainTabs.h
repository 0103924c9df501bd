#pragma once
#include <cstdint>

namespace game {

// The menu's tabs, left to right; each tab's page of the page view has the same index. The tab
// bar's fifth button (kLast) opens no page.
namespace main_tab {
inline constexpr int32_t kStore = 0, kHero = 1, kPlay = 2, kUpgrade = 3, kLast = 4;
}

}  // namespace game
