#pragma once
// AES-256 (FIPS-197) in ECB mode with PKCS7 padding, in our own code: the browser build has no
// OpenSSL. The native build keeps OpenSSL for the save cipher; the tests hold this one to the
// published test vectors and to OpenSSL byte for byte.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::aes {

using Block = std::array<uint8_t, 16>;

class Aes256 {
public:
    /// `key` must be 32 bytes.
    explicit Aes256(std::string_view key);
    Block EncryptBlock(const Block& in) const;
    Block DecryptBlock(const Block& in) const;

private:
    std::array<uint8_t, 240> _roundKeys{};  // 15 round keys of 16 bytes
};

/// PKCS7-pads `plain` to whole blocks and enciphers each block on its own.
std::string EncryptEcbPkcs7(std::string_view plain, std::string_view key);
/// Deciphers whole blocks and strips the padding; nullopt for a length that is not whole
/// blocks or a padding that does not check.
std::optional<std::string> DecryptEcbPkcs7(std::string_view cipher, std::string_view key);

}  // namespace game::aes
