/*
 * Builds, writes and reads back the player's profile. Writing and reading both go through
 * SaveRecord and the one key list in SaveFields; reading then ends with a pass that repairs
 * out-of-range values in place and reports each one to the reader, so a bad number does not cost
 * the player the whole save.
 */
#include "game/core/profile/UserInfoModel.h"

#include "game/core/profile/SaveRecord.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace game {

UserInfoModel UserInfoModel::CreateFresh(const LocalDateTime& now) {
    UserInfoModel profile;
    // Both stamps carry today's local date, so a CheckNewDay later the same day resets nothing.
    profile.mLastWatchAdTime = now.StartOfDay();
    profile.lastRefreshDailyTime = now;
    return profile;
}

nlohmann::ordered_json UserInfoModel::ToSaveJson() const {
    nlohmann::ordered_json j = SaveRecord::Write(*this);
    // Added last because ordered_json keeps insertion order; a mTimeScaleIdx of 2 writes 2.5.
    j["TimeScale"] = TimeScale();
    return j;
}

void UserInfoModel::ReadSave(SaveFieldReader& reader) {
    SaveRecord::Read(reader, *this);
    // Runs once every field is in, since the scene checks compare fields with each other.
    KeepInRange(reader);
}

void UserInfoModel::KeepInRange(SaveFieldReader& reader) {
    const auto replace = [&reader](std::string_view key, auto& field, auto sane, std::string_view why) {
        // Reported before the assignment, so the message shows the old value.
        reader.FieldProblem(key, fmt::format("is {}, {}; set to {}", field, why, sane));
        field = sane;
    };
    if (money < 0) replace("money", money, int64_t{0}, "below 0");
    if (mDiamond < 0) replace("mDiamond", mDiamond, 0, "below 0");
    // One entry per scene once the scenes were first met; before that only the count says.
    const int32_t scenes = mthemeInfo.empty() ? std::numeric_limits<int32_t>::max()
                                              : static_cast<int32_t>(std::min<size_t>(mthemeInfo.size(), std::numeric_limits<int32_t>::max()));
    if (mMaxThemeId < 1) replace("mMaxThemeId", mMaxThemeId, 1, "below the first scene");
    if (mMaxThemeId > scenes)
        replace("mMaxThemeId", mMaxThemeId, scenes, fmt::format("beyond the {} scenes saved", scenes));
    // A scene's levels count from 1; how far they go is the scene table's to say (the boot
    // keeps them within it once it is in).
    for (size_t i = 0; i < mthemeInfo.size(); ++i) {
        ThemeModel& theme = mthemeInfo[i];
        const std::string at = fmt::format("mthemeInfo[{}].", i);
        if (theme.leveleId < 1) replace(at + "leveleId", theme.leveleId, 1, "below the first level");
        if (theme.maxLevelId < 1) replace(at + "maxLevelId", theme.maxLevelId, 1, "below the first level");
    }
    // Needs mMaxThemeId already repaired: with 3 scenes saved, 5 becomes 3, so a mCurrentIdx of 4
    // becomes 2.
    const int32_t lastUnlocked = mMaxThemeId - 1;
    if (mCurrentIdx < 0 || mCurrentIdx > lastUnlocked)
        replace("mCurrentIdx", mCurrentIdx, lastUnlocked,
                fmt::format("not one of the unlocked scenes 0 to {}; the last unlocked scene is used", lastUnlocked));
}

}  // namespace game
