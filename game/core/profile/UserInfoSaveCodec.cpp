/*
 * Turns a profile into save text and back. Reading tries the text as a JSON object first and
 * deciphers it only when that fails, then fills a fresh profile through a SaveFieldReader. A text
 * that yields no object gives nullopt and a reason, while trouble with single fields is collected
 * in the result and does not stop the load.
 */
#include "game/core/profile/UserInfoSaveCodec.h"

#include "game/core/profile/EncryptManager.h"
#include "game/core/profile/SaveFieldReader.h"
#include "game/core/profile/SaveJsonWriter.h"

#include <fmt/format.h>

namespace game {

namespace {

using json = nlohmann::ordered_json;

// Editors on some desktops put a byte-order mark in front of UTF-8 text.
std::string_view WithoutBom(std::string_view text) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.substr(0, bom.size()) == bom) text.remove_prefix(bom.size());
    return text;
}

std::optional<json> ParseObject(std::string_view text) {
    // With exceptions off, a syntax error comes back as a discarded value, which the next line
    // tests for.
    json value = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

// Meant for text that ParseObject has refused: it parses again just to tell broken JSON from a
// valid array, number or other non-object.
std::string Describe(std::string_view text) {
    json value = json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return "not JSON";
    return fmt::format("JSON {}, not an object", value.type_name());
}

}  // namespace

std::string UserInfoSaveCodec::Write(const UserInfoModel& profile) { return SaveJsonWriter::Write(profile.ToSaveJson()); }

std::optional<UserInfoSaveCodec::Decoded> UserInfoSaveCodec::Read(std::string_view text, const LocalDateTime& now,
                                                                  std::string* why) {
    text = WithoutBom(text);
    // Starting from a fresh profile means a key absent from an older save keeps its default.
    Decoded decoded{UserInfoModel::CreateFresh(now), Form::Plain, {}};
    std::optional<json> object = ParseObject(text);
    if (!object) {
        std::string cipherError;
        const std::optional<std::string> plain = EncryptManager::Decipher(text, &cipherError);
        // The deciphered text may carry its own byte-order mark, so it is stripped a second time.
        if (plain && !plain->empty()) object = ParseObject(WithoutBom(*plain));
        if (!object) {
            if (why) {
                // The missing result is tested first, since the branches below dereference
                // `plain`.
                if (!plain)
                    *why = fmt::format("it is {} and does not decipher ({})", Describe(text), cipherError);
                else if (plain->empty())
                    *why = fmt::format("it is {} and deciphers to an empty text", Describe(text));
                else
                    *why = fmt::format("it deciphers, but to {}", Describe(*plain));
            }
            return std::nullopt;
        }
        decoded.form = Form::Enciphered;
    }
    SaveFieldReader reader(*object, "", decoded.problems, now.Offset());
    decoded.profile.ReadSave(reader);
    return decoded;
}

}  // namespace game
