#include "engine/platform/Application.h"

namespace engine {

void Application::Quit() {
    if (_quit) return;
    if (_focused) SetFocus(false);  // closing always tells the game first, so it can save
    _quit = true;
}

void Application::SetFocus(bool focused) {
    _focused = focused;
    OnFocusChanged.Raise(focused);
}

std::string Application::version() { return SPIREWARDEN_VERSION; }

}  // namespace engine
