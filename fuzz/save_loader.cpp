// Arbitrary bytes as a save text. Reading must never crash, and whatever it reads must survive a
// save and a second read unchanged: what the game writes, it must read back as the same profile.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/core/profile/UserInfoSaveCodec.h"
#include "game/core/util/LocalDateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const game::LocalDateTime now =
        game::LocalDateTime::FromLocal(2026, 12, 23, 8, 40, 0, std::chrono::minutes{120});
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::string why;
    const auto decoded = game::UserInfoSaveCodec::Read(text, now, &why);
    if (!decoded) {
        if (why.empty()) std::abort();  // a refused save must say why
        return 0;
    }
    const std::string saved = game::UserInfoSaveCodec::Write(decoded->profile);
    const auto again = game::UserInfoSaveCodec::Read(saved, now, &why);
    if (!again || !again->problems.empty()) {
        std::fprintf(stderr, "the game's own save did not read back cleanly: %s\n%s\n", why.c_str(), saved.c_str());
        std::abort();
    }
    if (game::UserInfoSaveCodec::Write(again->profile) != saved) {
        std::fprintf(stderr, "saving what was read changed the save:\n%s\n", saved.c_str());
        std::abort();
    }
    return 0;
}
