#pragma once
// Both directions of a saved record from one list of its keys. A record lists its fields once,
// in file order:
//
//     template <class V>
//     static void SaveFields(V& v) {
//         v("id", &HeroInfoModel::id);
//         v("level", &HeroInfoModel::level);
//     }
//
// and SaveRecord writes the object from that list and reads it back through SaveFieldReader,
// so a key can no longer be written under one name and read under another, or be forgotten by
// one side. Nested records are fields too: a member whose type has its own SaveFields (or its
// own ToSaveJson / ReadSave pair), or a list of such.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/core/profile/SaveFieldReader.h"
#include "game/core/util/LocalDateTime.h"

namespace game {

namespace save_record_detail {
template <class T>
constexpr bool kIsRecord = requires(const T& t, T& m, SaveFieldReader& r) {
    { t.ToSaveJson() } -> std::convertible_to<nlohmann::ordered_json>;
    m.ReadSave(r);
};
template <class V>
constexpr bool kIsRecordList = false;
template <class V>
constexpr bool kIsRecordList<std::vector<V>> = kIsRecord<V>;
}  // namespace save_record_detail

class SaveRecord {
public:
    template <class T>
    static nlohmann::ordered_json Write(const T& record) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        auto put = [&](const char* key, auto member) { j[key] = Value(record.*member); };
        T::SaveFields(put);
        return j;
    }

    template <class T>
    static void Read(SaveFieldReader& reader, T& record) {
        auto get = [&](const char* key, auto member) { ReadField(reader, key, record.*member); };
        T::SaveFields(get);
    }

private:
    template <class V>
    static nlohmann::ordered_json Value(const V& v) {
        if constexpr (save_record_detail::kIsRecord<V>) {
            return v.ToSaveJson();
        } else if constexpr (std::is_same_v<V, LocalDateTime>) {
            return v.ToIso8601();
        } else if constexpr (std::is_same_v<V, std::optional<std::string>>) {
            return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
        } else if constexpr (requires { typename V::key_type; typename V::mapped_type; }) {
            // Keyed by number: JSON keys are texts.
            nlohmann::ordered_json j = nlohmann::ordered_json::object();
            for (const auto& [key, value] : v) j[std::to_string(key)] = value;
            return j;
        } else if constexpr (requires { typename V::value_type; } && !std::is_same_v<V, std::string>) {
            nlohmann::ordered_json j = nlohmann::ordered_json::array();
            for (const auto& item : v) j.push_back(Value(item));
            return j;
        } else {
            return v;
        }
    }

    template <class V>
    static void ReadField(SaveFieldReader& reader, const char* key, V& out) {
        if constexpr (save_record_detail::kIsRecord<V>)
            reader.ReadObject(key, out);
        else if constexpr (save_record_detail::kIsRecordList<V>)
            reader.ReadObjects(key, out);
        else
            reader.Read(key, out);
    }
};

}  // namespace game
