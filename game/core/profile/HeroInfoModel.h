#pragma once
// One hero as the player holds it.
#include <nlohmann/json.hpp>

#include <cstdint>

namespace game {

class SaveFieldReader;

class HeroInfoModel {
public:
    /// The hero's `Hero_id`.
    int32_t id = 0;
    /// 0 while the hero is not owned.
    int32_t level = 0;
    /// Hero cards held.
    int32_t count = 0;
    /// The hero's first and last Hero row numbers.
    int32_t start = 0;
    int32_t end = 0;

    /// The saved keys, in file order (SaveRecord).
    template <class V>
    static void SaveFields(V& v) {
        v("id", &HeroInfoModel::id);
        v("level", &HeroInfoModel::level);
        v("count", &HeroInfoModel::count);
        v("start", &HeroInfoModel::start);
        v("end", &HeroInfoModel::end);
    }

    nlohmann::ordered_json ToSaveJson() const;
    void ReadSave(SaveFieldReader& reader);

    bool operator==(const HeroInfoModel&) const = default;
};

}  // namespace game
