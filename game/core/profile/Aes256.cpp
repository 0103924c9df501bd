/*
 * Turns a string into AES ciphertext and back. The constructor expands the key once into the round
 * keys, and the block methods then read them without changing them, so one object serves a whole
 * string. EncryptBlock applies the rounds forwards; DecryptBlock starts from the last round key
 * and undoes each step with its inverse helper. The two string functions at the end walk the text
 * in 16-byte blocks and handle the padding themselves.
 */
#include "game/core/profile/Aes256.h"

#include <cstring>

namespace game::aes {

namespace {

constexpr uint8_t kSbox[256] = {
    0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe, 0xd7, 0xab, 0x76, 0xca, 0x82, 0xc9,
    0x7d, 0xfa, 0x59, 0x47, 0xf0, 0xad, 0xd4, 0xa2, 0xaf, 0x9c, 0xa4, 0x72, 0xc0, 0xb7, 0xfd, 0x93, 0x26, 0x36, 0x3f,
    0xf7, 0xcc, 0x34, 0xa5, 0xe5, 0xf1, 0x71, 0xd8, 0x31, 0x15, 0x04, 0xc7, 0x23, 0xc3, 0x18, 0x96, 0x05, 0x9a, 0x07,
    0x12, 0x80, 0xe2, 0xeb, 0x27, 0xb2, 0x75, 0x09, 0x83, 0x2c, 0x1a, 0x1b, 0x6e, 0x5a, 0xa0, 0x52, 0x3b, 0xd6, 0xb3,
    0x29, 0xe3, 0x2f, 0x84, 0x53, 0xd1, 0x00, 0xed, 0x20, 0xfc, 0xb1, 0x5b, 0x6a, 0xcb, 0xbe, 0x39, 0x4a, 0x4c, 0x58,
    0xcf, 0xd0, 0xef, 0xaa, 0xfb, 0x43, 0x4d, 0x33, 0x85, 0x45, 0xf9, 0x02, 0x7f, 0x50, 0x3c, 0x9f, 0xa8, 0x51, 0xa3,
    0x40, 0x8f, 0x92, 0x9d, 0x38, 0xf5, 0xbc, 0xb6, 0xda, 0x21, 0x10, 0xff, 0xf3, 0xd2, 0xcd, 0x0c, 0x13, 0xec, 0x5f,
    0x97, 0x44, 0x17, 0xc4, 0xa7, 0x7e, 0x3d, 0x64, 0x5d, 0x19, 0x73, 0x60, 0x81, 0x4f, 0xdc, 0x22, 0x2a, 0x90, 0x88,
    0x46, 0xee, 0xb8, 0x14, 0xde, 0x5e, 0x0b, 0xdb, 0xe0, 0x32, 0x3a, 0x0a, 0x49, 0x06, 0x24, 0x5c, 0xc2, 0xd3, 0xac,
    0x62, 0x91, 0x95, 0xe4, 0x79, 0xe7, 0xc8, 0x37, 0x6d, 0x8d, 0xd5, 0x4e, 0xa9, 0x6c, 0x56, 0xf4, 0xea, 0x65, 0x7a,
    0xae, 0x08, 0xba, 0x78, 0x25, 0x2e, 0x1c, 0xa6, 0xb4, 0xc6, 0xe8, 0xdd, 0x74, 0x1f, 0x4b, 0xbd, 0x8b, 0x8a, 0x70,
    0x3e, 0xb5, 0x66, 0x48, 0x03, 0xf6, 0x0e, 0x61, 0x35, 0x57, 0xb9, 0x86, 0xc1, 0x1d, 0x9e, 0xe1, 0xf8, 0x98, 0x11,
    0x69, 0xd9, 0x8e, 0x94, 0x9b, 0x1e, 0x87, 0xe9, 0xce, 0x55, 0x28, 0xdf, 0x8c, 0xa1, 0x89, 0x0d, 0xbf, 0xe6, 0x42,
    0x68, 0x41, 0x99, 0x2d, 0x0f, 0xb0, 0x54, 0xbb, 0x16};

// Built at compile time from kSbox, so the two tables cannot drift apart. Swapping index and value
// inverts it because no value occurs twice there: kSbox[0] is 0x63, so table[0x63] is 0.
struct InverseSbox {
    uint8_t table[256]{};
    constexpr InverseSbox() {
        for (int i = 0; i < 256; ++i) table[kSbox[i]] = static_cast<uint8_t>(i);
    }
};
constexpr InverseSbox kInvSbox;

// Doubles a byte in the AES field, where addition is XOR. The cast drops the bit shifted out at
// the top and 0x1b folds it back in: 0x40 gives 0x80, and 0x80 gives 0x1b.
constexpr uint8_t XTime(uint8_t x) { return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0x00)); }

// Shift-and-add product in the same field: x doubles for each bit of y and is XORed in where the
// bit is set. Multiply(0x02, 9) combines 0x02 and 0x10 into 0x12.
constexpr uint8_t Multiply(uint8_t x, uint8_t y) {
    uint8_t result = 0;
    while (y) {
        if (y & 1) result ^= x;
        x = XTime(x);
        y >>= 1;
    }
    return result;
}

// XOR undoes itself, so both directions share this step.
void AddRoundKey(Block& s, const uint8_t* key) {
    for (int i = 0; i < 16; ++i) s[i] ^= key[i];
}

// The state is column-major, as FIPS-197 lays it out: byte r + 4c is row r of column c.
void ShiftRows(Block& s) {
    // The copy keeps bytes that the loop overwrites before it reads them. Row r moves r columns
    // left: in row 1, s[1] takes t[5] and s[13] wraps round to t[1].
    Block t = s;
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 4; ++c) s[r + 4 * c] = t[r + 4 * ((c + r) % 4)];
}

// The same index pair with the sides exchanged: byte 1 returns to place 5, and byte 13 to place 1.
void InvShiftRows(Block& s) {
    Block t = s;
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 4; ++c) s[r + 4 * ((c + r) % 4)] = t[r + 4 * c];
}

// The factors in each row are 2, 3, 1 and 1, rotated; XTime(a) ^ a is three times a. The four
// inputs are saved first because each output needs them all.
void MixColumns(Block& s) {
    for (int c = 0; c < 4; ++c) {
        uint8_t* col = &s[4 * c];
        const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = static_cast<uint8_t>(XTime(a0) ^ (XTime(a1) ^ a1) ^ a2 ^ a3);
        col[1] = static_cast<uint8_t>(a0 ^ XTime(a1) ^ (XTime(a2) ^ a2) ^ a3);
        col[2] = static_cast<uint8_t>(a0 ^ a1 ^ XTime(a2) ^ (XTime(a3) ^ a3));
        col[3] = static_cast<uint8_t>((XTime(a0) ^ a0) ^ a1 ^ a2 ^ XTime(a3));
    }
}

// Applies the inverse matrix, whose factors 14, 11, 13, 9 shift one place right per row.
void InvMixColumns(Block& s) {
    for (int c = 0; c < 4; ++c) {
        uint8_t* col = &s[4 * c];
        const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = Multiply(a0, 14) ^ Multiply(a1, 11) ^ Multiply(a2, 13) ^ Multiply(a3, 9);
        col[1] = Multiply(a0, 9) ^ Multiply(a1, 14) ^ Multiply(a2, 11) ^ Multiply(a3, 13);
        col[2] = Multiply(a0, 13) ^ Multiply(a1, 9) ^ Multiply(a2, 14) ^ Multiply(a3, 11);
        col[3] = Multiply(a0, 11) ^ Multiply(a1, 13) ^ Multiply(a2, 9) ^ Multiply(a3, 14);
    }
}

constexpr int kRounds = 14;
constexpr size_t kBlock = 16;

}  // namespace

Aes256::Aes256(std::string_view key) {
    // Key expansion for Nk = 8 words; a key of another length is cut or zero-filled, but the
    // callers check it is 32 bytes first.
    uint8_t* w = _roundKeys.data();
    std::memset(w, 0, _roundKeys.size());
    std::memcpy(w, key.data(), key.size() < 32 ? key.size() : 32);
    uint8_t rcon = 0x01;
    // Words 0 to 7 are the key itself. Each later word is the one eight back XORed with the
    // previous word, which is reworked first at every fourth index. Sixty words make four for each
    // of 15 round keys.
    for (int i = 8; i < 60; ++i) {
        uint8_t t[4] = {w[4 * (i - 1)], w[4 * (i - 1) + 1], w[4 * (i - 1) + 2], w[4 * (i - 1) + 3]};
        if (i % 8 == 0) {
            // Saved because t[0] is replaced before t[3] needs its old value.
            const uint8_t first = t[0];
            t[0] = static_cast<uint8_t>(kSbox[t[1]] ^ rcon);
            t[1] = kSbox[t[2]];
            t[2] = kSbox[t[3]];
            t[3] = kSbox[first];
            // Doubles once per eight words: 0x01 at word 8, 0x02 at word 16, up to 0x40 at word
            // 56.
            rcon = XTime(rcon);
        } else if (i % 8 == 4) {
            for (uint8_t& b : t) b = kSbox[b];
        }
        for (int k = 0; k < 4; ++k) w[4 * i + k] = w[4 * (i - 8) + k] ^ t[k];
    }
}

Block Aes256::EncryptBlock(const Block& in) const {
    Block s = in;
    AddRoundKey(s, &_roundKeys[0]);
    for (int round = 1; round <= kRounds; ++round) {
        for (uint8_t& b : s) b = kSbox[b];
        ShiftRows(s);
        // The last round has no column mix; DecryptBlock relies on this when it goes straight from
        // the last round key to InvShiftRows.
        if (round != kRounds) MixColumns(s);
        AddRoundKey(s, &_roundKeys[16 * round]);
    }
    return s;
}

Block Aes256::DecryptBlock(const Block& in) const {
    Block s = in;
    AddRoundKey(s, &_roundKeys[16 * kRounds]);
    for (int round = kRounds - 1; round >= 0; --round) {
        InvShiftRows(s);
        for (uint8_t& b : s) b = kInvSbox.table[b];
        AddRoundKey(s, &_roundKeys[16 * round]);
        // The round key comes off before the columns are unmixed, the reverse of encryption. Round
        // 0 stands for the opening key addition, which had no mix to undo.
        if (round != 0) InvMixColumns(s);
    }
    return s;
}

std::string EncryptEcbPkcs7(std::string_view plain, std::string_view key) {
    const Aes256 aes(key);
    // Ranges from 1 to 16, never 0, so the last byte always tells how much to strip. 20 bytes get
    // 12 bytes of value 12; 16 bytes get a whole extra block, and empty text becomes one block.
    const size_t padding = kBlock - plain.size() % kBlock;
    std::string out(plain.size() + padding, '\0');
    Block block;
    for (size_t at = 0; at < out.size(); at += kBlock) {
        for (size_t i = 0; i < kBlock; ++i)
            block[i] = at + i < plain.size() ? static_cast<uint8_t>(plain[at + i]) : static_cast<uint8_t>(padding);
        const Block sealed = aes.EncryptBlock(block);
        std::memcpy(out.data() + at, sealed.data(), kBlock);
    }
    return out;
}

std::optional<std::string> DecryptEcbPkcs7(std::string_view cipher, std::string_view key) {
    // Padding makes at least one block, so empty input cannot come from EncryptEcbPkcs7. This also
    // keeps out.back() below valid.
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    const Aes256 aes(key);
    std::string out(cipher.size(), '\0');
    Block block;
    for (size_t at = 0; at < cipher.size(); at += kBlock) {
        std::memcpy(block.data(), cipher.data() + at, kBlock);
        const Block opened = aes.DecryptBlock(block);
        std::memcpy(out.data() + at, opened.data(), kBlock);
    }
    const auto padding = static_cast<uint8_t>(out.back());
    // The range check must precede the loop, whose start would otherwise wrap below zero for a
    // count larger than the text.
    if (padding == 0 || padding > kBlock) return std::nullopt;
    for (size_t i = out.size() - padding; i < out.size(); ++i)
        if (static_cast<uint8_t>(out[i]) != padding) return std::nullopt;
    out.resize(out.size() - padding);
    return out;
}

}  // namespace game::aes
