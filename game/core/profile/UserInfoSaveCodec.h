#pragma once
// The profile <-> save text. The game writes plain JSON; the reader also takes the Base64
// AES-enciphered form (EncryptManager).
#include "game/core/profile/UserInfoModel.h"
#include "game/core/util/LocalDateTime.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class UserInfoSaveCodec {
public:
    enum class Form { Plain, Enciphered };

    struct Decoded {
        UserInfoModel profile;
        Form form = Form::Plain;
        /// One note per field that was present but could not be read (it kept its default).
        std::vector<std::string> problems;
    };

    /// The save text of `profile`.
    static std::string Write(const UserInfoModel& profile);

    /// Reads a save text into a fresh profile made at `now` (whose offset also serves for
    /// stamps written without one). Nullopt when the text is neither a JSON object nor the
    /// enciphered form of one; `why` then says what was wrong with it.
    static std::optional<Decoded> Read(std::string_view text, const LocalDateTime& now, std::string* why = nullptr);
};

}  // namespace game
