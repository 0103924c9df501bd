#include "engine/platform/Application.h"

namespace engine {

void Application::Quit() {
    if (_quit) return;
    // Closing always tells the game first, so it can save; also when focus went earlier, as
    // the game may have changed since that save.
    SetFocus(false);
    _quit = true;
}

void Application::SetFocus(bool focused) {
    _focused = focused;
    if (!focused) _saveFailure.clear();
    OnFocusChanged.Raise(focused);
}

void Application::ReportSaveFailure(std::string reason) {
    if (!reason.empty() && _saveFailure.empty()) _saveFailure = std::move(reason);
}

std::string Application::version() { return SPIREWARDEN_VERSION; }

}  // namespace engine
