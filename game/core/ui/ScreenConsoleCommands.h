#pragma once
// The automation console's view of the screens:
//   {"cmd":"click","path":"MainUI/**/Play"}    presses the first active button the path matches
//   {"cmd":"find","path":"LoginUI/Bar/Fill"}   what the first match shows (active, interactable,
//                                              text, sprite, value)
//   {"cmd":"key","key":"Escape"}               a key press, seen by the game on the next frame
// and the open screens in the `state` answer ("screens", bottom of the stack first).
//
// Paths start at a screen's name; "*" stands for one level, "**" for any number of levels
// (a run of them is one). Screens drawn above are searched first. A path has at most 1024
// characters and 32 names, so a match costs at most one pass over the screens.
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

/// Registers click, find and key and the "screens" part of the state answer.
void RegisterScreenConsoleCommands();

/// Every object under the screens that `path` matches, topmost screen first.
std::vector<engine::GameObject*> FindScreenObjects(std::string_view path);

}  // namespace game
