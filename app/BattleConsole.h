#pragma once
namespace app {
/// Adds the battle's part of the console's `state` answer (level, wave, enemies, kills, purse,
/// hero, stats, damage by source, pools) and the `card` command that applies a skill card as a
/// pick does. The program does this because only it sees both the flow and the battle.
void RegisterBattleConsole();
}  // namespace app
