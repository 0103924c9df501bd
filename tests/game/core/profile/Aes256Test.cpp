// The in-tree AES-256 the browser build ciphers saves with: the published test vectors, and
// byte for byte the same as OpenSSL (which the desktop build uses) on texts of every length,
// so a save written by one build opens in the other.
#include "game/core/profile/Aes256.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <string>

namespace game {
namespace {

std::string FromHex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

aes::Block BlockFromHex(std::string_view hex) {
    const std::string bytes = FromHex(hex);
    aes::Block b{};
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(bytes[i]);
    return b;
}

TEST(Aes256Test, MatchesThePublishedVectors) {
    struct Vector {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Vector vectors[] = {
        // FIPS-197, appendix C.3.
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
         "8ea2b7ca516745bfeafc49904b496089"},
        // NIST SP 800-38A, F.1.5 (ECB-AES256), its four blocks.
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", "6bc1bee22e409f96e93d7e117393172a",
         "f3eed1bdb5d2a03c064b5a7e3db181f8"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", "ae2d8a571e03ac9c9eb76fac45af8e51",
         "591ccb10d410ed26dc5ba74a31362870"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", "30c81c46a35ce411e5fbc1191a0a52ef",
         "b6ed21b99ca6f4f9f153e7b1beafed1d"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", "f69f2445df4f9b17ad2b417be66c3710",
         "23304b7a39f9f3ff067d8d8f9e24ecc7"},
    };
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.plain);
        const aes::Aes256 cipher(FromHex(v.key));
        EXPECT_EQ(cipher.EncryptBlock(BlockFromHex(v.plain)), BlockFromHex(v.cipher));
        EXPECT_EQ(cipher.DecryptBlock(BlockFromHex(v.cipher)), BlockFromHex(v.plain));
    }
}

std::string OpenSslEcb(std::string_view input, std::string_view key, bool encrypt, bool* ok) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::string out(input.size() + 16, '\0');
    int n = 0, total = 0;
    *ok = EVP_CipherInit_ex(ctx, EVP_aes_256_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                            encrypt ? 1 : 0) == 1 &&
          EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                           reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) == 1;
    total = n;
    *ok = *ok && EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + total, &n) == 1;
    total += n;
    EVP_CIPHER_CTX_free(ctx);
    out.resize(*ok ? static_cast<size_t>(total) : 0);
    return out;
}

TEST(Aes256Test, GivesOpenSslsBytesForEveryLengthAndRefusesWhatItRefuses) {
    std::mt19937 random(7);
    auto bytes = [&](size_t n) {
        std::string s(n, '\0');
        for (char& c : s) c = static_cast<char>(random() & 0xFF);
        return s;
    };
    for (size_t length = 0; length <= 80; ++length) {
        SCOPED_TRACE(length);
        const std::string key = bytes(32), plain = bytes(length);
        bool ok = false;
        const std::string expected = OpenSslEcb(plain, key, true, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(aes::EncryptEcbPkcs7(plain, key), expected);
        EXPECT_EQ(aes::DecryptEcbPkcs7(expected, key), std::optional<std::string>(plain));

        // A wrong key or a cut text: both refuse, or both give the same bytes when the wrong
        // key's padding happens to check (one time in about 256).
        const std::string other = bytes(32);
        const std::string opened = OpenSslEcb(expected, other, false, &ok);
        const std::optional<std::string> ours = aes::DecryptEcbPkcs7(expected, other);
        EXPECT_EQ(ours.has_value(), ok);
        if (ok && ours) EXPECT_EQ(*ours, opened);
        EXPECT_EQ(aes::DecryptEcbPkcs7(expected.substr(0, expected.size() - 1), key), std::nullopt);
    }
    EXPECT_EQ(aes::DecryptEcbPkcs7("", bytes(32)), std::nullopt);
}

}  // namespace
}  // namespace game
