/*
 * Converts JSON table text into typed values and words its faults for whoever edits the tables.
 * Parse produces the document, and each ReadCell overload converts one cell, returning an empty
 * string on success or a phrase saying what was expected. Those phrases carry no location;
 * RowPlace and FileError supply the text for that. SplitList and SplitWholeList handle lists
 * packed into a single text cell, keeping every entry's position even when it is empty or
 * unreadable.
 */
#include "game/core/config/TableReader.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/assets/JsonValue.h"

namespace game {

namespace {

using engine::json_value::Fault;

// Serves both integer widths. A number that does not fit gets its own note, so the editor can tell
// it from a value of the wrong kind.
template <class I>
std::string ReadInteger(const nlohmann::json& cell, I& out, const char* expected) {
    switch (engine::json_value::ReadWhole(cell, out)) {
        case Fault::None: return {};
        case Fault::OutOfRange: return std::string(expected) + " (out of range)";
        default: return expected;
    }
}

// Shortest text that reads back as the same number, without a trailing ".0" on whole values.
std::string RangeNumber(double value) {
    // Infinity is spelled out here because fmt would print it as "inf".
    if (std::isinf(value)) return value > 0 ? "infinity" : "-infinity";
    return fmt::format("{}", value);
}

}  // namespace

// Completes a sentence about the allowed values: 0 to 1000 reads "from 0 to 1000", and an infinite
// top reads "of at least 0", or "above 0" when the low end is excluded.
std::string ColumnRange::Describe() const {
    if (std::isinf(high)) return (lowOpen ? "above " : "of at least ") + RangeNumber(low);
    if (lowOpen) return "above " + RangeNumber(low) + " and at most " + RangeNumber(high);
    return "from " + RangeNumber(low) + " to " + RangeNumber(high);
}

std::string TableReader::ReadCell(const nlohmann::json& cell, int32_t& out) {
    return ReadInteger(cell, out, "expected a whole number");
}

std::string TableReader::ReadCell(const nlohmann::json& cell, int64_t& out) {
    return ReadInteger(cell, out, "expected a long whole number");
}

std::string TableReader::ReadCell(const nlohmann::json& cell, float& out) {
    switch (engine::json_value::ReadFraction(cell, out)) {
        case Fault::None: return {};
        case Fault::OutOfRange: return "expected a number (out of range)";
        default: return "expected a number";
    }
}

std::string TableReader::ReadCell(const nlohmann::json& cell, bool& out) {
    if (engine::json_value::ReadFlag(cell, out, engine::json_value::FlagForm::ZeroOrOne) == Fault::None) return {};
    return "expected true or false";
}

std::string TableReader::ReadCell(const nlohmann::json& cell, std::string& out) {
    if (engine::json_value::ReadText(cell, out, engine::json_value::TextForm::NumbersToo) == Fault::None) return {};
    return "expected a text";
}

std::string TableReader::ReadCell(const nlohmann::json& cell, std::vector<int32_t>& out) {
    if (!cell.is_array()) return "expected a list of whole numbers";
    // Values collect in a temporary, so a bad entry leaves the caller's list unchanged. For [1,
    // "x"] the message names entry 1 as a text; entries count from 0.
    std::vector<int32_t> values(cell.size(), 0);
    for (size_t i = 0; i < cell.size(); ++i) {
        if (!ReadCell(cell[i], values[i]).empty())
            return "expected a list of whole numbers (entry " + std::to_string(i) + " is " + KindOf(cell[i]) + ")";
    }
    out = std::move(values);
    return {};
}

std::string TableReader::ReadCell(const nlohmann::json& cell, std::vector<std::string>& out) {
    if (!cell.is_array()) return "expected a list of texts";
    std::vector<std::string> values(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        // A single entry that is not a JSON string rejects the whole list; numbers are not
        // converted here.
        if (!cell[i].is_string())
            return "expected a list of texts (entry " + std::to_string(i) + " is " + KindOf(cell[i]) + ")";
        values[i] = cell[i].get<std::string>();
    }
    out = std::move(values);
    return {};
}

std::string TableReader::RowPlace(std::string_view file, size_t row) {
    return std::string(file) + " row " + std::to_string(row);
}

std::string TableReader::AssetNameForRow(std::string_view rowClassName) {
    std::string name(rowClassName);
    constexpr std::string_view bean = "Bean";
    // Removes every "Bean" in the name, so "SkillBean" becomes "Skill.txt". The search resumes at
    // the cut, where the following text has moved up.
    for (size_t at = name.find(bean); at != std::string::npos; at = name.find(bean, at)) name.erase(at, bean.size());
    return name + ".txt";
}

// The pieces are trimmed views into text, which must outlive them. Blank text gives no pieces, but
// "a,,b" gives three with an empty middle, and a trailing separator adds an empty last piece.
void TableReader::SplitList(std::string_view text, char separator, std::vector<std::string_view>& out) {
    out.clear();
    const auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
            s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
            s.remove_suffix(1);
        return s;
    };
    if (trim(text).empty()) return;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        out.push_back(trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

bool TableReader::SplitWholeList(std::string_view text, char separator, std::vector<int32_t>& out) {
    // Kept per thread to reuse its capacity between calls. Its views may be stale after a return,
    // but SplitList clears them before the next use.
    thread_local std::vector<std::string_view> pieces;
    SplitList(text, separator, pieces);
    // Failed entries keep this 0, so the result has one number per piece even when the method
    // returns false.
    out.assign(pieces.size(), 0);
    bool ok = true;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view p = pieces[i];
        size_t at = 0;
        bool negative = false;
        if (at < p.size() && (p[at] == '-' || p[at] == '+')) negative = p[at++] == '-';
        // Catches both an empty piece and a lone sign.
        if (at == p.size()) {
            ok = false;
            continue;
        }
        int64_t value = 0;
        bool digits = true;
        for (; at < p.size(); ++at) {
            if (p[at] < '0' || p[at] > '9') {
                digits = false;
                break;
            }
            value = value * 10 + (p[at] - '0');
            // The limit is 2147483648, one above the largest int32, because that magnitude is
            // valid after a minus sign. Stopping here also keeps a long run of digits from
            // overflowing the 64-bit value; the check after the loop refuses 2147483648 without
            // the minus.
            if (value > std::numeric_limits<int32_t>::max() + int64_t{1}) {
                digits = false;
                break;
            }
        }
        if (negative) value = -value;
        if (!digits || value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) {
            ok = false;
            continue;
        }
        out[i] = static_cast<int32_t>(value);
    }
    return ok;
}

// Returns false and adds one message when the JSON is rejected; doc is assigned only when parsing
// succeeds.
bool TableReader::Parse(std::string_view text, std::string_view file, nlohmann::json& doc,
                        std::vector<std::string>& errors) {
    // A byte-order mark is what some editors put before JSON; it is not a reason to lose a table.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF)
        text.remove_prefix(3);
    try {
        doc = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // Turn the byte offset into a line and column that an editor can jump to.
        size_t line = 1, column = 1;
        const size_t upto = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        for (size_t i = 0; i < upto; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        // nlohmann prefixes its own position ("[json.exception.parse_error.101] parse error at line 1, column 2: ");
        // keep only the reason.
        if (const size_t colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        errors.push_back(FileError(file, "not valid JSON at line " + std::to_string(line) + ", column " +
                                             std::to_string(column) + ": " + what));
        return false;
    } catch (const nlohmann::json::exception& e) {
        // Numbers too large for the reader (1e999) end up here rather than as a parse error.
        std::string what = e.what();
        // These messages have no position part, so the cut comes right after the bracketed
        // exception name.
        if (const size_t colon = what.find("] "); colon != std::string::npos) what = what.substr(colon + 2);
        errors.push_back(FileError(file, "not valid JSON: " + what));
        return false;
    }
}

std::string TableReader::FileError(std::string_view file, const std::string& what) {
    return std::string(file) + ": " + what;
}

// The phrases carry their own article so they fit after "is" in an error message.
std::string TableReader::KindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::boolean: return "a flag";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "a whole number";
        case nlohmann::json::value_t::number_float: return "a number";
        default: return "something else";
    }
}

std::string TableReader::Shown(const nlohmann::json& value) {
    std::string text = value.dump();
    constexpr size_t limit = 40;
    // Caps the quoted value at 40 bytes plus dots, so a large nested cell cannot swamp an error
    // message.
    if (text.size() > limit) text = text.substr(0, limit) + "...";
    return text;
}

}  // namespace game
