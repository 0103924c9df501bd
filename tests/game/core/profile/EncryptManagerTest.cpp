/*
 * Checks the AES-256-ECB and Base64 code of EncryptManager, first against fixed vectors from
 * OpenSSL and then by round trips. Encrypt and Decipher return an optional that is empty on
 * failure, and Decipher can also fill in an error text. Calls without a key use the manager's
 * default one.
 */
#include "game/core/profile/EncryptManager.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// Vectors made with the OpenSSL command line when this test was written:
//   printf '%s' TEXT | openssl enc -aes-256-ecb -K <hex of kKey> -base64 -A
constexpr std::string_view kKey = "98765432109876543210987654321098";

struct Vector {
    std::string_view plain;
    std::string_view base64;
};

TEST(EncryptManagerTest, MatchesAnIndependentAesEcbPkcs7Implementation) {
    const Vector vectors[] = {
        {"{\"money\":1}", "uGF204k62/L5h9RPip1l9g=="},
        // A whole block of input still gets a whole block of padding.
        {"0123456789abcdef", "zapxcXg8P9DomKHnXmXlbSweCCf51U39+dnUtBruAcY="},
        {"数据", "65ofturN6ZOZKfle+2Fj1A=="},
        {"", "LB4IJ/nVTf352dS0Gu4Bxg=="},
    };
    for (const Vector& v : vectors) {
        SCOPED_TRACE(std::string(v.plain));
        // Comparing whole optionals lets a failed call show up as a mismatch, with nothing to
        // dereference.
        EXPECT_EQ(EncryptManager::Encrypt(v.plain, kKey), std::optional<std::string>(v.base64));
        EXPECT_EQ(EncryptManager::Decipher(v.base64, kKey), std::optional<std::string>(v.plain));
    }
}

TEST(EncryptManagerTest, RoundTripsEveryLengthAroundTheBlockSizeWithTheSaveKey) {
    std::string text;
    // Lengths 0 to 49 cross the 16-byte block edge three times, at 16, 32 and 48. The text grows
    // after the check, so it is exactly length bytes long here.
    for (int length = 0; length <= 49; ++length) {
        const std::optional<std::string> cipher = EncryptManager::Encrypt(text);
        ASSERT_TRUE(cipher) << length;
        EXPECT_EQ(EncryptManager::Decipher(*cipher), text) << length;
        text += static_cast<char>('a' + length % 26);
    }
}

TEST(EncryptManagerTest, ReportsTextThatDoesNotDecipher) {
    const struct {
        const char* name;
        std::string_view text;
        std::string_view key;
    } cases[] = {
        {"plain JSON", R"({"money":1})", kKey},
        {"not a whole number of quads", "uGF204k62/L5h9RPip1l9g=", kKey},
        {"padding in the middle", "uGF2=4k62/L5h9RPip1l9g==", kKey},
        {"wrong key: the padding check fails", "uGF204k62/L5h9RPip1l9g==", "11111111111111111111111111111111"},
        {"not a whole number of blocks", "uGF204k62/L5h9RPip1l", kKey},
        {"a key of the wrong length", "uGF204k62/L5h9RPip1l9g==", "1234"},
    };
    // Some cases fail in Base64, others in the cipher: 20 characters decode to 15 bytes, one short
    // of a block. Each has to give both an empty result and a reason.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(EncryptManager::Decipher(c.text, c.key, &error), std::nullopt) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(EncryptManagerTest, Base64IgnoresLineBreaksAndKeepsTrailingZeroBytes) {
    // The explicit size 4 is needed because a string built from the bare literal would end at its
    // first zero byte.
    EXPECT_EQ(EncryptManager::Base64Decode("AAEA\r\nAA==\n"), std::string("\0\1\0\0", 4));
    EXPECT_EQ(EncryptManager::Base64Encode(std::string("\0\1\0\0", 4)), "AAEAAA==");
}

}  // namespace
}  // namespace game
