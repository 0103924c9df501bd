#pragma once
// Reads the configuration tables and tuning assets into plain record classes.
//
// A record lists its columns once, in a static `Columns(v)` that calls `v("Name", &Row::Name)`
// for each field (the TABLE_COLUMN macro keeps the key and the member spelled alike). The
// reader walks that list: a missing cell keeps the field's default, a cell of the wrong kind
// keeps it too and adds one line naming the file, the row, the column and the fault. A broken
// table therefore still loads every cell that reads, and every row keeps its position, which
// matters because rows are looked up by position.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Inside a `Columns` body: `using Self = RowClass;` then one TABLE_COLUMN(field) per column.
// A number column that has a sensible range says so where it is listed:
// TABLE_COLUMN_IN(Wave, ColumnRange::Count(1, 1000)); a cell outside it is reported and keeps
// the default, like a cell of the wrong kind. Visitors that take no range are called without it.
#define TABLE_COLUMN(field) v(#field, &Self::field)
#define TABLE_COLUMN_IN(field, range) ::game::VisitColumn(v, #field, &Self::field, range)

namespace game {

/// The values a number column may hold: [low, high], or (low, high] when `lowOpen`. For list
/// columns it holds for every entry.
struct ColumnRange {
    double low = 0;
    double high = 0;
    bool lowOpen = false;

    /// Whole counts from `min` to `max` (a count must be bounded: a count is something the game
    /// loops over).
    static constexpr ColumnRange Count(double min, double max) { return {min, max, false}; }
    /// Weights, prices, rewards, factors: never below 0.
    static constexpr ColumnRange AtLeastZero() { return {0, std::numeric_limits<double>::infinity(), false}; }
    /// Waits in seconds: from 0 (none) to `max`.
    static constexpr ColumnRange Seconds(double max) { return {0, max, false}; }
    /// Intervals in seconds, which something repeats at: above 0 and at most `max`.
    static constexpr ColumnRange Interval(double max) { return {0, max, true}; }

    constexpr bool Holds(double value) const {
        return (lowOpen ? value > low : value >= low) && value <= high;
    }
    /// "from 0 to 1000", "of at least 0", "above 0 and at most 60".
    std::string Describe() const;
};

template <class V, class Row, class F>
constexpr void VisitColumn(V& v, const char* name, F Row::*member, const ColumnRange& range) {
    if constexpr (requires { v(name, member, range); })
        v(name, member, range);
    else
        v(name, member);
}

class TableReader {
public:
    /// `text` is a JSON array of row objects; `rows` is replaced by one row per element.
    template <class Row>
    static void ReadRows(std::string_view text, std::string_view file, std::vector<Row>& rows,
                         std::vector<std::string>& errors) {
        rows.clear();
        nlohmann::json doc;
        if (!Parse(text, file, doc, errors)) return;
        if (!doc.is_array()) {
            errors.push_back(FileError(file, "expected a JSON array of rows, got " + KindOf(doc)));
            return;
        }
        rows.resize(doc.size());
        for (size_t i = 0; i < doc.size(); ++i) {
            const std::string where = RowPlace(file, i);
            ReadFields(doc[i], where, rows[i], errors);
        }
    }

    /// `text` is one JSON object whose keys are the fields of `out`; fields it leaves out keep
    /// the values `out` already has (the defaults of a fresh record).
    template <class Obj>
    static void ReadObject(std::string_view text, std::string_view file, Obj& out, std::vector<std::string>& errors) {
        nlohmann::json doc;
        if (!Parse(text, file, doc, errors)) return;
        ReadFields(doc, std::string(file), out, errors);
    }

    /// The fields of one record from one JSON object. `where` starts every error line.
    template <class Obj>
    static void ReadFields(const nlohmann::json& object, const std::string& where, Obj& out,
                           std::vector<std::string>& errors) {
        if (!object.is_object()) {
            errors.push_back(where + ": expected an object, got " + KindOf(object));
            return;
        }
        CellVisitor<Obj> visitor{object, out, where, errors};
        Obj::Columns(visitor);
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!HasColumn<Obj>(it.key()))
                errors.push_back(where + ", column \"" + it.key() + "\": no such column");
        }
    }

    /// Cell conversions. Each returns an empty text when `out` was set, else what is wrong.
    /// Whole numbers accept integral JSON numbers in range; texts also take a bare number
    /// (spreadsheet exports write single ids that way); flags also take 0 and 1; null is an
    /// empty cell and keeps the default.
    static std::string ReadCell(const nlohmann::json& cell, int32_t& out);
    static std::string ReadCell(const nlohmann::json& cell, int64_t& out);
    static std::string ReadCell(const nlohmann::json& cell, float& out);
    static std::string ReadCell(const nlohmann::json& cell, bool& out);
    static std::string ReadCell(const nlohmann::json& cell, std::string& out);
    static std::string ReadCell(const nlohmann::json& cell, std::vector<int32_t>& out);
    static std::string ReadCell(const nlohmann::json& cell, std::vector<std::string>& out);

    /// "Level.txt row 3" (0-based position, the way rows are looked up).
    static std::string RowPlace(std::string_view file, size_t row);
    /// The asset name of a table: the row class name with every "Bean" removed, plus ".txt".
    static std::string AssetNameForRow(std::string_view rowClassName);

    /// Splits a list held in a text cell ("101,102,103"), trimming blanks around each entry.
    /// `out` is overwritten; its capacity is kept.
    static void SplitList(std::string_view text, char separator, std::vector<std::string_view>& out);
    /// Parses every entry of a list cell as a whole number. Returns false (and leaves the
    /// entries that did not parse as 0) when any entry is not one.
    static bool SplitWholeList(std::string_view text, char separator, std::vector<int32_t>& out);

private:
    static bool Parse(std::string_view text, std::string_view file, nlohmann::json& doc, std::vector<std::string>& errors);
    static std::string FileError(std::string_view file, const std::string& what);
    static std::string KindOf(const nlohmann::json& value);
    static std::string Shown(const nlohmann::json& value);

    template <class Obj>
    struct CellVisitor {
        const nlohmann::json& object;
        Obj& out;
        const std::string& where;
        std::vector<std::string>& errors;

        template <class F>
        void operator()(const char* name, F Obj::*member) {
            Read(name, member, nullptr);
        }
        template <class F>
        void operator()(const char* name, F Obj::*member, const ColumnRange& range) {
            Read(name, member, &range);
        }

        template <class F>
        void Read(const char* name, F Obj::*member, const ColumnRange* range) {
            const auto it = object.find(name);
            if (it == object.end() || it->is_null()) return;
            F value = out.*member;
            std::string why = ReadCell(*it, value);
            if (why.empty() && range) why = OutsideRange(value, *range);
            if (why.empty())
                out.*member = std::move(value);
            else
                errors.push_back(where + ", column \"" + name + "\": " + why + ", got " + Shown(*it));
        }
    };

    template <class F>
    static std::string OutsideRange(const F& value, const ColumnRange& range) {
        if constexpr (std::is_arithmetic_v<F> && !std::is_same_v<F, bool>) {
            if (!range.Holds(static_cast<double>(value))) return "expected a value " + range.Describe();
        } else if constexpr (std::is_same_v<F, std::vector<int32_t>>) {
            for (size_t i = 0; i < value.size(); ++i)
                if (!range.Holds(static_cast<double>(value[i])))
                    return "expected every entry " + range.Describe() + " (entry " + std::to_string(i) + " is " +
                           std::to_string(value[i]) + ")";
        }
        return {};
    }

    struct NameCollector {
        std::vector<std::string_view>& names;
        template <class M>
        void operator()(const char* name, M) { names.emplace_back(name); }
    };

    template <class Obj>
    static bool HasColumn(const std::string& key) {
        static const std::vector<std::string_view> names = [] {
            std::vector<std::string_view> list;
            NameCollector collect{list};
            Obj::Columns(collect);
            return list;
        }();
        for (std::string_view n : names)
            if (n == key) return true;
        return false;
    }
};

}  // namespace game
