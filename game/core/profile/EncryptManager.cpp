/*
 * Turns save text into Base64 ciphertext and back. Encrypt runs the cipher and then encodes its
 * bytes; Decipher decodes first and then runs the cipher the other way. Both go through RunCipher,
 * which has one body per build setting with the same signature and key check, so the callers do
 * not know which cipher is in use. Failures come back as nullopt, with a reason written where the
 * caller passed a string for it.
 */
#include "game/core/profile/EncryptManager.h"

// OpenSSL where the platform has it (the desktop); our own AES-256 where it has none (the
// browser). Both give the same bytes; the tests check it.
#if SPIREWARDEN_SAVE_CIPHER_OPENSSL
#include <openssl/evp.h>

#include <memory>
#else
#include "game/core/profile/Aes256.h"
#endif

#ifndef SPIREWARDEN_SAVE_KEY
#error "SPIREWARDEN_SAVE_KEY must be set by the build (a 32-character text of decimal digits)"
#endif

namespace game {

namespace {

// Being constexpr lets the static_assert below stop the build on a malformed key, before a save
// could be written with it.
constexpr bool IsDecimalKey(std::string_view text) {
    if (text.size() != EncryptManager::kKeyLength) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The digits are not parsed as a number: their 32 character codes are the 32 key bytes.
constexpr std::string_view kSaveKey = SPIREWARDEN_SAVE_KEY;
static_assert(IsDecimalKey(kSaveKey), "SPIREWARDEN_SAVE_KEY must be 32 decimal digits");

// The error pointer is optional, so the failure paths call this without testing it themselves.
void SetError(std::string* error, std::string_view reason) {
    if (error) *error = reason;
}

#if SPIREWARDEN_SAVE_CIPHER_OPENSSL
// Lets the unique_ptr release the context on each early return in RunCipher.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// One pass of AES-256-ECB with PKCS7 padding; `encrypt` picks the direction.
std::optional<std::string> RunCipher(std::string_view input, std::string_view key, bool encrypt, std::string* error) {
    // OpenSSL receives the key as a bare pointer and reads 32 bytes from it, so the length has to
    // be checked before that call.
    if (key.size() != EncryptManager::kKeyLength) {
        SetError(error, "the key is not 32 bytes long");
        return std::nullopt;
    }
    CipherContext ctx{EVP_CIPHER_CTX_new()};
    if (!ctx) {
        SetError(error, "no cipher context");
        return std::nullopt;
    }
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1) {
        SetError(error, "the cipher did not start");
        return std::nullopt;
    }
    // Padding is on by default: PKCS7 on the way in, checked and stripped on the way out.
    std::string output(input.size() + 16, '\0');
    int written = 0;
    int total = 0;
    // The buffer has 16 spare bytes because padding can add a whole block. When deciphering, this
    // call holds back the last block until the final call can check its padding.
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) != 1) {
        SetError(error, "the cipher failed");
        return std::nullopt;
    }
    total = written;
    // Writes behind the bytes already produced. Enciphering 20 bytes gives 16 above and 16 here;
    // deciphering those 32 gives 16 and then 4, so the resize below cuts to 20.
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(output.data()) + total, &written) != 1) {
        SetError(error, encrypt ? "the cipher failed" : "the text does not decipher (wrong length or padding)");
        return std::nullopt;
    }
    total += written;
    output.resize(static_cast<size_t>(total));
    return output;
}
#else
std::optional<std::string> RunCipher(std::string_view input, std::string_view key, bool encrypt, std::string* error) {
    // Checked here because Aes256 would accept a key of another length by cutting or zero-filling
    // it.
    if (key.size() != EncryptManager::kKeyLength) {
        SetError(error, "the key is not 32 bytes long");
        return std::nullopt;
    }
    if (encrypt) return aes::EncryptEcbPkcs7(input, key);
    std::optional<std::string> plain = aes::DecryptEcbPkcs7(input, key);
    if (!plain) SetError(error, "the text does not decipher (wrong length or padding)");
    return plain;
}
#endif

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the position in kBase64Alphabet, 0 to 63, or -1 for other characters. That includes '=',
// which Base64Decode handles separately.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsBase64Char(char c) { return Base64Value(c) >= 0; }

}  // namespace

// constinit guarantees the key is set at compile time, so code running during static
// initialisation can already use it.
constinit const std::string_view EncryptManager::key = kSaveKey;

std::string EncryptManager::Base64Encode(std::string_view bytes) {
    std::string out;
    // Four characters for each started group of three bytes: 5 bytes need 8.
    out.reserve(4 * ((bytes.size() + 2) / 3));
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        // The cast to uint8_t stops a negative char from spreading its sign bits over the rest of
        // the triple.
        const uint32_t b0 = static_cast<uint8_t>(bytes[i]);
        const uint32_t b1 = left > 1 ? static_cast<uint8_t>(bytes[i + 1]) : 0;
        const uint32_t b2 = left > 2 ? static_cast<uint8_t>(bytes[i + 2]) : 0;
        const uint32_t triple = (b0 << 16) | (b1 << 8) | b2;
        out += kBase64Alphabet[(triple >> 18) & 63];
        out += kBase64Alphabet[(triple >> 12) & 63];
        // Missing bytes count as zero bits, and '=' marks their places. The single byte 0x4D gives
        // indexes 19 and 16, so the text is "TQ==".
        out += left > 1 ? kBase64Alphabet[(triple >> 6) & 63] : '=';
        out += left > 2 ? kBase64Alphabet[triple & 63] : '=';
    }
    return out;
}

std::optional<std::string> EncryptManager::Base64Decode(std::string_view text) {
    // Whitespace goes first so that the length and '=' checks see positions in the bare text.
    // Empty text passes them and decodes to an empty string.
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
    if (compact.size() % 4 != 0) return std::nullopt;
    // '=' may only close the last quad, at most twice.
    size_t padding = 0;
    for (size_t i = 0; i < compact.size(); ++i) {
        const char c = compact[i];
        if (c == '=') {
            // Lets '=' stand in the last two places only; the padding test below then refuses a
            // letter after it, as in "TQ=A".
            if (i + 2 < compact.size()) return std::nullopt;
            ++padding;
        } else if (!IsBase64Char(c) || padding > 0) {
            return std::nullopt;
        }
    }
    std::string out;
    out.reserve(compact.size() / 4 * 3);
    for (size_t i = 0; i < compact.size(); i += 4) {
        uint32_t quad = 0;
        // '=' adds six zero bits to keep the quad aligned. "TQ==" yields 0x4D, 0 and 0, and the
        // resize after the loop drops as many bytes as there were '=' signs, leaving one.
        for (size_t k = 0; k < 4; ++k) quad = (quad << 6) | static_cast<uint32_t>(compact[i + k] == '=' ? 0 : Base64Value(compact[i + k]));
        out += static_cast<char>((quad >> 16) & 0xFF);
        out += static_cast<char>((quad >> 8) & 0xFF);
        out += static_cast<char>(quad & 0xFF);
    }
    out.resize(out.size() - padding);
    return out;
}

std::optional<std::string> EncryptManager::Decipher(std::string_view content, std::string* error) {
    return Decipher(content, key, error);
}

std::optional<std::string> EncryptManager::Decipher(std::string_view content, std::string_view cipherKey,
                                                    std::string* error) {
    const std::optional<std::string> bytes = Base64Decode(content);
    if (!bytes) {
        SetError(error, "the text is not Base64");
        return std::nullopt;
    }
    // RunCipher fills in its own reason, so error is passed straight through.
    return RunCipher(*bytes, cipherKey, false, error);
}

std::optional<std::string> EncryptManager::Encrypt(std::string_view content, std::string* error) {
    return Encrypt(content, key, error);
}

std::optional<std::string> EncryptManager::Encrypt(std::string_view content, std::string_view cipherKey,
                                                   std::string* error) {
    std::optional<std::string> bytes = RunCipher(content, cipherKey, true, error);
    // The reason is already in error by now.
    if (!bytes) return std::nullopt;
    return Base64Encode(*bytes);
}

}  // namespace game
