/*
 * Turns the values of one JSON object into typed fields and keeps whatever still reads. Each Read
 * overload looks its key up, returns quietly when it is missing, and otherwise converts the value
 * or adds a note to the problem list. Lists and maps are built in a local copy that replaces the
 * caller's only at the end. Nested readers share the same problem list, so notes from every depth
 * end up together.
 */
#include "game/core/profile/SaveFieldReader.h"

#include <fmt/format.h>

#include <limits>

#include "engine/assets/JsonValue.h"

namespace game {

using json = nlohmann::ordered_json;

namespace {

// A whole number of type I; integral fractions ("3.0") count, as hand-edited saves have them.
template <class I>
std::optional<I> Whole(const json& value) {
    I out{};
    if (engine::json_value::ReadWhole(value, out) != engine::json_value::Fault::None) return std::nullopt;
    return out;
}

// Reads a map key as a 32-bit number: an optional minus, then digits only, so "+5", " 5" and "-"
// are refused. Leading zeros pass, which makes "7" and "007" the same key.
std::optional<int32_t> ParseWholeKey(const std::string& key) {
    if (key.empty()) return std::nullopt;
    size_t i = 0;
    bool negative = false;
    if (key[0] == '-') {
        negative = true;
        i = 1;
        if (key.size() == 1) return std::nullopt;
    }
    int64_t value = 0;
    for (; i < key.size(); ++i) {
        const char c = key[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // The bound is one above the int32 maximum so that 2147483648 can still become -2147483648
        // once negated; without a minus it is refused after the loop. Checking at each digit also
        // keeps a very long key from overflowing the int64.
        if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace

// The object and the problem list are held by reference, so both must outlive the reader.
SaveFieldReader::SaveFieldReader(const json& object, std::string where, std::vector<std::string>& problems,
                                 std::chrono::minutes localOffset)
    : _object(object), _where(std::move(where)), _problems(problems), _localOffset(localOffset) {}

// Builds the path shown in notes: "leveleId" inside "mthemeInfo[2]" gives
// "mthemeInfo[2].leveleId", and an object with an empty _where gives the bare key.
std::string SaveFieldReader::Name(std::string_view key) const {
    return _where.empty() ? std::string(key) : fmt::format("{}.{}", _where, key);
}

void SaveFieldReader::Problem(std::string_view name, std::string_view what) {
    _problems.push_back(fmt::format("{} {}", name, what));
}

void SaveFieldReader::FieldProblem(std::string_view key, std::string_view what) { Problem(Name(key), what); }

void SaveFieldReader::WrongKind(std::string_view key, std::string_view expected) {
    const json* value = Lookup(key);
    Problem(Name(key), fmt::format("is {}, not {}; kept {}", value ? value->type_name() : "missing", expected,
                                   "the default"));
}

// Returns a pointer into _object, or nullptr when the key is absent. A key holding JSON null is
// found, so callers can tell null from missing.
const json* SaveFieldReader::Lookup(std::string_view key) const {
    if (!_object.is_object()) return nullptr;
    const auto it = _object.find(key);
    return it == _object.end() ? nullptr : &*it;
}

const json* SaveFieldReader::Find(std::string_view key, json::value_t kind, std::string_view kindName) {
    const json* value = Lookup(key);
    if (!value) return nullptr;
    // The kinds must match exactly, so null counts as a wrong kind and is noted, while a missing
    // key is not.
    if (value->type() != kind) {
        WrongKind(key, kindName);
        return nullptr;
    }
    return value;
}

void SaveFieldReader::Read(std::string_view key, int32_t& out) {
    const json* value = Lookup(key);
    if (!value) return;
    if (auto v = Whole<int32_t>(*value))
        out = *v;
    else
        WrongKind(key, "a 32-bit whole number");
}

void SaveFieldReader::Read(std::string_view key, int64_t& out) {
    const json* value = Lookup(key);
    if (!value) return;
    if (auto v = Whole<int64_t>(*value))
        out = *v;
    else
        WrongKind(key, "a 64-bit whole number");
}

void SaveFieldReader::Read(std::string_view key, float& out) {
    const json* value = Lookup(key);
    if (!value) return;
    if (engine::json_value::ReadFraction(*value, out) != engine::json_value::Fault::None)
        WrongKind(key, "a finite fraction");
}

void SaveFieldReader::Read(std::string_view key, bool& out) {
    const json* value = Lookup(key);
    if (!value) return;
    if (engine::json_value::ReadFlag(*value, out, engine::json_value::FlagForm::Strict) != engine::json_value::Fault::None)
        WrongKind(key, "true or false");
}

void SaveFieldReader::Read(std::string_view key, std::optional<std::string>& out) {
    const json* value = Lookup(key);
    if (!value) return;
    // Null is a real value here and clears the text; a missing key leaves it alone.
    if (value->is_null())
        out.reset();
    else if (value->is_string())
        out = value->get<std::string>();
    else
        WrongKind(key, "a text or null");
}

void SaveFieldReader::Read(std::string_view key, LocalDateTime& out) {
    const json* value = Find(key, json::value_t::string, "a date-time text");
    if (!value) return;
    // The kind is right by now, so a failed parse is noted with the text itself rather than
    // through WrongKind.
    if (auto stamp = LocalDateTime::ParseIso8601(value->get_ref<const std::string&>(), _localOffset))
        out = *stamp;
    else
        Problem(Name(key), fmt::format("is \"{}\", not an ISO 8601 date-time; kept the default",
                                       value->get_ref<const std::string&>()));
}

void SaveFieldReader::Read(std::string_view key, std::vector<int32_t>& out) {
    const json* value = Find(key, json::value_t::array, "an array");
    if (!value) return;
    // Reading [1, "x", 3] gives 1 and 3, so later elements move up, and an empty array empties the
    // list.
    std::vector<int32_t> items;
    for (size_t i = 0; i < value->size(); ++i) {
        if (auto v = Whole<int32_t>((*value)[i]))
            items.push_back(*v);
        else
            Problem(fmt::format("{}[{}]", Name(key), i), "is not a 32-bit whole number; left out");
    }
    out = std::move(items);
}

void SaveFieldReader::Read(std::string_view key, std::map<int32_t, int32_t>& out) {
    const json* value = Find(key, json::value_t::object, "an object");
    if (!value) return;
    std::map<int32_t, int32_t> items;
    for (const auto& [k, v] : value->items()) {
        const auto id = ParseWholeKey(k);
        const auto number = Whole<int32_t>(v);
        // Both halves must read: {"1": 5, "x": 6} keeps 1 with 5 and notes the other. If two keys
        // parse to the same number, the later entry wins.
        if (id && number)
            items[*id] = *number;
        else
            Problem(fmt::format("{}[\"{}\"]", Name(key), k), "is not a whole number keyed by one; left out");
    }
    out = std::move(items);
}

void SaveFieldReader::Read(std::string_view key, std::map<int32_t, bool>& out) {
    const json* value = Find(key, json::value_t::object, "an object");
    if (!value) return;
    std::map<int32_t, bool> items;
    for (const auto& [k, v] : value->items()) {
        const auto id = ParseWholeKey(k);
        bool flag = false;
        if (id && engine::json_value::ReadFlag(v, flag, engine::json_value::FlagForm::Strict) ==
                      engine::json_value::Fault::None)
            items[*id] = flag;
        else
            Problem(fmt::format("{}[\"{}\"]", Name(key), k), "is not a flag keyed by a whole number; left out");
    }
    out = std::move(items);
}

}  // namespace game
