#pragma once
// The content check of the hero models and the drop models: every hero the Hero table names
// has a model at HerosPath + Hero_name + ".lvobj" whose parts the tower relies on are there
// (shot template with a trigger and its own id, volley template with shots per level, the
// animator with an "Attack" state), and the coin and diamond models carry their drop parts.
#include <filesystem>
#include <string>
#include <vector>

namespace game {

class HeroContentCheck {
public:
    /// One line per problem, naming the file and the object or field; empty when sound. Reads
    /// the Hero table from `contentRoot` itself.
    static std::vector<std::string> Check(const std::filesystem::path& contentRoot);
};

}  // namespace game
