#pragma once
// The save-file cipher: AES-256 in ECB mode with PKCS7 padding, carried as Base64 text. The
// key is a build setting (SPIREWARDEN_SAVE_KEY); it never appears in the source or in a log.
#include <optional>
#include <string>
#include <string_view>

namespace game {

class EncryptManager {
public:
    /// Base64-decodes `content` and deciphers it with the save key. Nullopt, with the reason in
    /// `error` when given, for text that is not Base64 or does not decipher (wrong padding).
    static std::optional<std::string> Decipher(std::string_view content, std::string* error = nullptr);
    static std::optional<std::string> Decipher(std::string_view content, std::string_view key,
                                               std::string* error = nullptr);

    /// Enciphers the bytes of `content` with the save key and returns the Base64 text.
    static std::optional<std::string> Encrypt(std::string_view content, std::string* error = nullptr);
    static std::optional<std::string> Encrypt(std::string_view content, std::string_view key,
                                              std::string* error = nullptr);

    static std::string Base64Encode(std::string_view bytes);
    /// Whitespace anywhere is skipped; nullopt for any other character outside the alphabet or
    /// a length that is not a whole number of quads.
    static std::optional<std::string> Base64Decode(std::string_view text);

    static constexpr size_t kKeyLength = 32;

private:
    /// The save key: 32 decimal digits, from the build.
    static const std::string_view key;
};

}  // namespace game
