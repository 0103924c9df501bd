#pragma once
// Reads the fields of one saved object into a record, one key at a time. A missing key keeps
// the record's value; a value of the wrong kind keeps it too and is noted as a problem, so a
// partly damaged profile keeps everything that still reads.
#include "game/core/util/LocalDateTime.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class SaveFieldReader {
public:
    /// `where` names the object in problem notes ("mBaseModel", "mthemeInfo[2]"); date-times
    /// written without an offset are read in `localOffset`.
    SaveFieldReader(const nlohmann::ordered_json& object, std::string where, std::vector<std::string>& problems,
                    std::chrono::minutes localOffset);

    void Read(std::string_view key, int32_t& out);
    void Read(std::string_view key, int64_t& out);
    void Read(std::string_view key, float& out);
    void Read(std::string_view key, bool& out);
    void Read(std::string_view key, std::optional<std::string>& out);
    void Read(std::string_view key, LocalDateTime& out);
    /// Elements that are not whole numbers are left out.
    void Read(std::string_view key, std::vector<int32_t>& out);
    /// Entries whose key is not a whole number, or whose value is of the wrong kind, are left out.
    void Read(std::string_view key, std::map<int32_t, int32_t>& out);
    void Read(std::string_view key, std::map<int32_t, bool>& out);

    /// A nested record: `out.ReadSave(reader)` over the object at `key`.
    template <typename T>
    void ReadObject(std::string_view key, T& out) {
        const nlohmann::ordered_json* value = Find(key, nlohmann::ordered_json::value_t::object, "an object");
        if (!value) return;
        SaveFieldReader nested(*value, Name(key), _problems, _localOffset);
        out.ReadSave(nested);
    }

    /// A list of records. An element that is not an object becomes a record with its defaults,
    /// so the positions of the others (which stand for scenes and heroes) stay put.
    template <typename T>
    void ReadObjects(std::string_view key, std::vector<T>& out) {
        const nlohmann::ordered_json* value = Find(key, nlohmann::ordered_json::value_t::array, "an array");
        if (!value) return;
        std::vector<T> items;
        items.reserve(value->size());
        for (size_t i = 0; i < value->size(); ++i) {
            const std::string name = Name(key) + "[" + std::to_string(i) + "]";
            T item{};
            if ((*value)[i].is_object()) {
                SaveFieldReader nested((*value)[i], name, _problems, _localOffset);
                item.ReadSave(nested);
            } else {
                Problem(name, "is not an object; defaults used");
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }

    void Problem(std::string_view name, std::string_view what);
    /// A problem with the field at `key` of this object.
    void FieldProblem(std::string_view key, std::string_view what);

private:
    // The value at `key` when it has the kind `kind`; notes a problem when it has another.
    const nlohmann::ordered_json* Find(std::string_view key, nlohmann::ordered_json::value_t kind,
                                       std::string_view kindName);
    const nlohmann::ordered_json* Lookup(std::string_view key) const;
    std::string Name(std::string_view key) const;
    void WrongKind(std::string_view key, std::string_view expected);

    const nlohmann::ordered_json& _object;
    std::string _where;
    std::vector<std::string>& _problems;
    std::chrono::minutes _localOffset;
};

}  // namespace game
