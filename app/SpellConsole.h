#pragma once
namespace app {
/// The console's part of the drawn spells: the `draw` command (one stroke on the active
/// drawing area, answered with the recognised pattern or the empty result), the mana pool in
/// `state.battle.hero.mana` and the spells' damage in `state.battle.damage.spell`. Register
/// after the battle's state so these fields land in its block.
void RegisterSpellConsole();
}  // namespace app
