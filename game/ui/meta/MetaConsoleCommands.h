#pragma once
// The console's way into the menu's side screens before a menu button leads there:
//   {"cmd":"open","screen":"DailyQuestUI"}      the daily quests
//   {"cmd":"open","screen":"LevelRewardsUI"}    the level reward track
//   {"cmd":"open","screen":"GuideUI","guide":N} tutorial prompt N, opened as its opener does
// Each opens its screen the way the game's own opener does, user data included.

namespace game {

void RegisterMetaConsoleCommands();

}  // namespace game
