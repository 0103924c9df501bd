#pragma once
// What the browser build shares with its page (web/shell.html): the data folder kept in the
// browser's IndexedDB, written back after every save and when the page is hidden; the
// automation console as a JavaScript function. On the desktop these do nothing.
namespace engine {

class BrowserPage {
public:
    /// Writes the data folder back to IndexedDB soon (no-op on the desktop, where a file on
    /// disk is already kept). Called after every save and every analytics flush.
    static void PersistDataFolder();
};

}  // namespace engine
