#include "engine/platform/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "engine/console/Console.h"
#include "engine/platform/Application.h"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

void BrowserPage::PersistDataFolder() {
    // The page batches these: one IndexedDB write for all the files a save touched.
    EM_ASM({
        if (typeof Module.spirewardenPersist === 'function') Module.spirewardenPersist();
    });
}

extern "C" {

/// The automation console from the page: one JSON command in, its one-line answer out (the
/// same as on standard input). The text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* spirewarden_console(const char* line) {
    static std::string answer;
    answer = Console::Get().Execute(line ? line : "");
    return answer.c_str();
}

/// The page went out of sight (another tab, the phone's home screen): what a phone's app
/// does on losing focus, a save and an analytics flush, then the folder goes to IndexedDB.
EMSCRIPTEN_KEEPALIVE void spirewarden_page_visibility(int visible) { Application::SetFocus(visible != 0); }

}  // extern "C"

#else

void BrowserPage::PersistDataFolder() {}

#endif

}  // namespace engine
