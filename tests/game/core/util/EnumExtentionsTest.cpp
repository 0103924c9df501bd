/*
 * Checks texts and names looked up from a hand-written member table, partly at compile time. The
 * table is an EnumMembers specialisation, and both Display and EnumNames answer from it, so its
 * order decides which of two members with equal value is found.
 */
#include "game/core/util/EnumExtentions.h"

#include <gtest/gtest.h>

namespace game {

enum class Shade { Light = 1, Dark = 5, Unnamed = 9, Gloomy = Dark };
// Has no EnumMembers specialisation, which is what ListedEnum tells apart.
enum class Unlisted { A };

// Must stand before the first use of the table for Shade, and in the namespace of the primary
// template.
template <>
struct EnumMembers<Shade> {
    static constexpr EnumMember<Shade> values[] = {
        GAME_ENUM_DISPLAY(Shade, Light, "false"),
        GAME_ENUM_DISPLAY(Shade, Dark, "true"),
        GAME_ENUM_MEMBER(Shade, Unnamed),
        GAME_ENUM_DISPLAY(Shade, Gloomy, "gloomy"),  // same value as Dark: Dark answers
    };
};

static_assert(ListedEnum<Shade>);
static_assert(!ListedEnum<Unlisted>);
static_assert(EnumExtentions::Display(Shade::Dark) == "true");  // usable at compile time

namespace {

TEST(EnumExtentionsTest, DisplayTexts) {
    EXPECT_EQ(EnumExtentions::Display(Shade::Light), "false");
    EXPECT_EQ(EnumExtentions::Display(Shade::Dark), "true");
    EXPECT_EQ(EnumExtentions::Display(Shade::Gloomy), "true");
    EXPECT_EQ(EnumExtentions::Display(Shade::Unnamed), "");
    // A value no member has gives the same empty text as a member listed without one.
    EXPECT_EQ(EnumExtentions::Display(static_cast<Shade>(42)), "");
}

TEST(EnumExtentionsTest, NamesBothWays) {
    EXPECT_EQ(EnumNames<Shade>::Name(Shade::Light), "Light");
    EXPECT_EQ(EnumNames<Shade>::Name(Shade::Gloomy), "Dark");
    EXPECT_EQ(EnumNames<Shade>::Name(static_cast<Shade>(42)), "");
    EXPECT_EQ(EnumNames<Shade>::FromName("Unnamed"), Shade::Unnamed);
    // Both names are found but lead to the value 5, so going from name to value and back turns
    // "Gloomy" into "Dark".
    EXPECT_EQ(EnumNames<Shade>::FromName("Gloomy"), Shade::Dark);
    EXPECT_EQ(EnumNames<Shade>::FromName("light"), std::nullopt);
    EXPECT_EQ(EnumNames<Shade>::FromName(""), std::nullopt);
    // Counts table entries, not distinct values: four entries for three values.
    EXPECT_EQ(EnumNames<Shade>::All().size(), 4u);
}

}  // namespace
}  // namespace game
