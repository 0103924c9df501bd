#pragma once
// The content check behind `spirewarden --validate-content`: loads every table and the tuning
// asset from a content folder and checks each reference between rows that the game follows
// without a guard (a level's scene and monster group, a scene's level range, a hero's rows and
// skills, a reward's store row and hero card, a chest's card kinds, a skill's prerequisite).
// Content that passes cannot send the game to a row that is not there.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace game {

class ContentValidator {
public:
    /// Every problem in the content under `contentRoot` (the folder behind "Assets/"), one line
    /// each: first what the tables and the tuning asset could not read (numbers outside the
    /// range their column declares among them), then the broken
    /// references ("Level.txt row 12, column Group: group 31 does not exist (MonsterGroup has 20
    /// rows)"). Rows are named by their 0-based position, the way the game looks them up. The
    /// table managers are left filled with what was read. Nothing is logged.
    static std::vector<std::string> Validate(const std::filesystem::path& contentRoot);

    /// The reference checks alone, over the tables the managers hold now.
    static std::vector<std::string> CheckReferences();

    /// A check of content the tables name but this layer cannot read (battlefields, enemy and
    /// hero models): one line per problem. Such checks register themselves at start-up and run
    /// after the tables, over the managers those filled, in the order of their names (so the
    /// report does not depend on the order the program's parts started in).
    using ContentCheck = std::vector<std::string> (*)(const std::filesystem::path& contentRoot);
    static bool AddCheck(const char* name, ContentCheck check);

    /// Validates the tables, then runs every registered check, prints one line per problem to
    /// `out` (or a one-line summary when there is none) and returns the exit status: 0 when the
    /// content is sound, 1 otherwise.
    static int RunAndReport(const std::filesystem::path& contentRoot, std::FILE* out = stdout);
};

}  // namespace game
