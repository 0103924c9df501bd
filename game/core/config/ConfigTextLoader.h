#pragma once
// Where the table managers get their texts from. Every table load goes through LoadText, so
// that the asset catalogue is reached in one place.
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace game {

class ConfigTextLoader {
public:
    /// `text` is null when there is no asset at the address.
    using Done = std::function<void(const std::string* text)>;

    /// Loads the text asset at `address` ("Assets/UIKit/Res/JsonText/Level.txt") through the asset
    /// loader and reports it to `done` on a later frame, never inside the call.
    static void LoadText(const std::string& address, Done done);

    /// The file behind an address inside `contentRoot` ("Assets/" maps to the root). Empty when
    /// the address is not under "Assets/" or would leave the content folder.
    static std::filesystem::path FileForAddress(const std::filesystem::path& contentRoot, std::string_view address);

    /// The reason in an error the JSON reader threw, without the reader's own prefix
    /// ("number overflow parsing '1e999'").
    static std::string ReaderFault(const std::exception& error);

    /// Reads a whole file; false when it cannot be opened.
    static bool ReadFile(const std::filesystem::path& file, std::string& text);
};

}  // namespace game
