/*
 * Measures the game's balance by running the program as child processes and turning their JSON
 * lines into a web page with charts. One batch of greedy runs first makes the upgraded save; each
 * pairing of profile and policy then gets its own Cell of runs. PerLevel and DamageShares reduce a
 * cell to numbers, which go both into the HTML text and into BarChart pictures. The cells must be
 * complete before the page is begun, as its sections walk them again. Children run one after
 * another, and the first that fails ends the report with status 1.
 */
#include "app/BalanceReport.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/BarChart.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The order here is the order of the cells, of the chart series and of the colour legend, so the
// three stay in step.
const char* const kPolicies[] = {"first", "greedy", "random"};
/// Runs of greedy play whose coins make the upgraded profile.
constexpr int kUpgradeRuns = 10;
constexpr int kChartWidth = 640, kChartHeight = 240;

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

/// Runs the program with `args`; its standard output's lines, or false when it failed.
bool RunLines(const BalanceReportSettings& s, const std::string& args, std::vector<json>& lines, std::string& error) {
    // The child's standard error is thrown away, so its progress lines do not mix with the
    // report's; a failed run is known by its exit status.
    const std::string cmd = Quote(s.program) + " " + args + " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) {
        error = "cannot start " + s.program.string();
        return false;
    }
    std::string all;
    char buf[65536];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) all.append(buf, n);
    // The output is read to its end before pclose, which waits for the child and gives its status.
    const int status = ::pclose(p);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the autoplay '" + args + "' failed (status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
        return false;
    }
    std::istringstream in(all);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        json parsed = json::parse(line, nullptr, false);
        if (parsed.is_discarded()) {
            error = "the autoplay '" + args + "' printed a line that is not JSON: " + line.substr(0, 200);
            return false;
        }
        // Lines are appended and the vector is not cleared, so a caller can gather many runs into
        // it by calling again.
        lines.push_back(std::move(parsed));
    }
    return true;
}

struct Cell {
    std::string profile;
    std::string policy;
    std::vector<json> runs;
};

// Sums over a cell's runs for one level; seconds and coins come from won plays only, so their
// means are taken over won and not played.
struct LevelStats {
    int played = 0;
    int won = 0;
    double seconds = 0;
    double coins = 0;
};

// Gathers a cell's runs by level, level n in slot n - 1. A run that wins levels 1 and 2 and loses
// level 3 adds a play and a win to slots 0 and 1 and a play alone to slot 2.
std::vector<LevelStats> PerLevel(const Cell& cell) {
    std::vector<LevelStats> levels;
    auto at = [&](int level) -> LevelStats& {
        // Growing can move the elements, so a reference from at must be used before the next call.
        if (static_cast<int>(levels.size()) < level) levels.resize(static_cast<size_t>(level));
        return levels[static_cast<size_t>(level - 1)];
    };
    for (const json& run : cell.runs) {
        for (const json& level : run["levels"]) {
            LevelStats& l = at(level["level"].get<int>());
            ++l.played;
            ++l.won;
            l.seconds += level["game_seconds"].get<double>();
            l.coins += level["coins"].get<double>();
        }
        // A run that lost no level has no number here and adds nothing.
        if (run["level_lost"].is_number()) ++at(run["level_lost"].get<int>()).played;
    }
    return levels;
}

// Adds up damage by source over the cell's runs and divides by the grand total: 30 and 10 become
// 0.75 and 0.25. With no damage at all the division is skipped and the sums stay 0. The map keeps
// sources in name order, which fixes the order of the table's columns and of the bars.
std::map<std::string, double> DamageShares(const Cell& cell) {
    std::map<std::string, double> totals;
    double all = 0;
    for (const json& run : cell.runs)
        for (const auto& [source, damage] : run["damage"].items()) {
            totals[source] += damage.get<double>();
            all += damage.get<double>();
        }
    if (all > 0)
        for (auto& [source, damage] : totals) damage /= all;
    return totals;
}

/// The coin prices of the first levels of every upgrade row, from the develop table.
std::vector<std::pair<std::string, std::vector<double>>> UpgradePrices(const fs::path& content) {
    std::vector<std::pair<std::string, std::vector<double>>> prices;
    std::ifstream in(content / "UIKit/Res/JsonText/develop.txt");
    const json rows = json::parse(in, nullptr, false);
    if (!rows.is_array()) return prices;
    for (const char* stat : {"ATK", "HP", "ASP", "HR", "ARA", "CRI", "CRF", "Bonus"}) {
        std::vector<double> row;
        // The row index is the level, so row 0 is passed over and a full table gives the prices of
        // levels 1 to 5; a shorter one gives fewer, and a missing cost counts as 0.
        for (size_t level = 1; level < rows.size() && level <= 5; ++level)
            row.push_back(rows[level].value(std::string(stat) + "_cost", 0.0));
        prices.emplace_back(stat, row);
    }
    return prices;
}

std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", share * 100);
    return text;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

bool Save(const BarChart& chart, const fs::path& file, std::string& error) {
    std::string why;
    if (chart.SavePng(file.string(), &why)) return true;
    error = "cannot write " + file.string() + ": " + why;
    return false;
}

}  // namespace

// Works in a fixed order: upgraded save, cells, then the page section by section in memory, with
// each chart saved as its section is built. The index is written last, so a failure before that
// leaves an earlier index.html untouched, though the profiles and some pictures may already be
// new.
int RunBalanceReport(const BalanceReportSettings& s) {
    std::error_code ec;
    fs::create_directories(s.outDir / "profiles", ec);
    if (ec) {
        std::fprintf(stderr, "spirewarden: cannot use report folder '%s': %s\n", s.outDir.c_str(), ec.message().c_str());
        return 1;
    }
    std::string error;
    // The upgraded profile: what ten greedy runs from a fresh one leave behind.
    const fs::path upgradedDir = s.outDir / "profiles" / "upgraded";
    // A data folder left by an earlier report would carry its progress into these runs, so it goes
    // before they start.
    fs::remove_all(upgradedDir, ec);
    std::vector<json> made;
    std::fprintf(stderr, "balance: making the upgraded profile (%d greedy runs)\n", kUpgradeRuns);
    if (!RunLines(s, "--headless --autoplay --policy greedy --runs " + std::to_string(kUpgradeRuns) + " --seed " +
                         std::to_string(s.seed) + " --data-dir " + Quote(upgradedDir),
                  made, error)) {
        std::fprintf(stderr, "spirewarden: %s\n", error.c_str());
        return 1;
    }
    const fs::path upgradedSave = s.outDir / "profiles" / "upgraded.save";
    fs::copy_file(upgradedDir / "UserData", upgradedSave, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "spirewarden: the upgraded profile was not saved: %s\n", ec.message().c_str());
        return 1;
    }
    json upgradedProfile;
    {
        // A save that cannot be parsed only costs the page its list of upgrade levels, as the
        // object test further down then fails.
        std::ifstream in(upgradedSave);
        upgradedProfile = json::parse(in, nullptr, false);
    }

    std::vector<Cell> cells;
    // profile is a std::string so that the comparison further down looks at the text and not at
    // pointers.
    for (const std::string profile : {"fresh", "upgraded"})
        for (const char* policy : kPolicies) {
            Cell cell{profile, policy, {}};
            for (int i = 0; i < s.runs; ++i) {
                // Every cell plays the same seeds: a first seed of 1 and 10 runs give 1 to 10. No
                // data folder is named, so each run gets a temporary one and no progress passes to
                // the next.
                std::string args = "--headless --autoplay --runs 1 --policy " + cell.policy + " --seed " +
                                   std::to_string(s.seed + static_cast<uint32_t>(i));
                if (profile == "upgraded") args += " --profile " + Quote(upgradedSave);
                if (!RunLines(s, args, cell.runs, error)) {
                    std::fprintf(stderr, "spirewarden: %s\n", error.c_str());
                    return 1;
                }
            }
            std::fprintf(stderr, "balance: %s profile, %s policy: %d runs\n", profile.c_str(), policy, s.runs);
            cells.push_back(std::move(cell));
        }

    std::ostringstream html;
    html << "<!doctype html><html><head><meta charset=\"utf-8\"><title>Spirewarden balance report</title>"
            "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse;margin:1em 0}"
            "td,th{border:1px solid #ccc;padding:2px 8px;text-align:right}</style></head><body>"
         << "<h1>Balance report</h1><p>" << s.runs << " runs per cell, seeds " << s.seed << " to "
         << s.seed + static_cast<uint32_t>(s.runs) - 1
         << ". The upgraded profile is what " << kUpgradeRuns << " greedy runs from a fresh profile left behind";
    if (upgradedProfile.is_object() && upgradedProfile.contains("mBaseModel")) {
        html << " (levels:";
        for (const char* stat : {"ATK", "HP", "ASP", "HR", "ARA", "CRI", "CRF", "Bonus"})
            html << " " << stat << " " << upgradedProfile["mBaseModel"].value(std::string(stat) + "Level", 0);
        html << "; scene " << upgradedProfile.value("mCurrentIdx", 0) + 1 << ")";
    }
    html << ". No spell is drawn yet (spells cast: 0).</p>";

    html << "<h2>Runs</h2><table><tr><th>profile</th><th>policy</th><th>scene</th><th>victories</th>"
            "<th>mean levels won</th><th>mean coins</th><th>mean game s</th></tr>";
    for (const Cell& cell : cells) {
        double won = 0, coins = 0, seconds = 0;
        int victories = 0;
        for (const json& run : cell.runs) {
            won += run["levels_won"].get<double>();
            coins += run["coins"].get<double>();
            seconds += run["game_seconds"].get<double>();
            victories += run["victory"].get<bool>() ? 1 : 0;
        }
        // At least 1, so a cell without runs shows zeros and not the result of a division by zero.
        const double n = std::max<size_t>(cell.runs.size(), 1);
        html << "<tr><td>" << cell.profile << "</td><td>" << cell.policy << "</td><td>"
             << (cell.runs.empty() ? 0 : cell.runs.front()["scene"].get<int>()) << "</td><td>"
             << Percent(victories / n) << "</td><td>" << Number(won / n) << "</td><td>" << Number(coins / n)
             << "</td><td>" << Number(seconds / n) << "</td></tr>";
    }
    html << "</table>";

    html << "<h2>Win rate per level</h2><p>Of the runs that played a level, the share that won it; the red line "
            "is 95 %.</p>";
    for (size_t c = 0; c < cells.size(); ++c) {
        const Cell& cell = cells[c];
        const std::vector<LevelStats> levels = PerLevel(cell);
        BarChart chart(kChartWidth, kChartHeight);
        std::vector<double> rates;
        html << "<h3>" << cell.profile << ", " << cell.policy << "</h3><table><tr><th>level</th>";
        for (size_t l = 0; l < levels.size(); ++l) html << "<th>" << l + 1 << "</th>";
        html << "</tr><tr><td>won</td>";
        for (const LevelStats& l : levels) {
            // Four wins in five plays print as 80 % (5). A level with no plays, left as a gap,
            // counts as 0.
            const double rate = l.played > 0 ? static_cast<double>(l.won) / l.played : 0;
            rates.push_back(rate);
            html << "<td>" << Percent(rate) << " (" << l.played << ")</td>";
        }
        html << "</tr></table>";
        chart.AddSeries(rates);
        chart.AddLevel(0.95);
        // A fixed top of 1 puts the 95 % line at the same height in each of these pictures, so
        // they can be compared by eye.
        chart.SetTop(1);
        const std::string file = "winrate_" + cell.profile + "_" + cell.policy + ".png";
        if (!Save(chart, s.outDir / file, error)) {
            std::fprintf(stderr, "spirewarden: %s\n", error.c_str());
            return 1;
        }
        html << "<img src=\"" << file << "\" alt=\"win rate per level\">";
    }

    // Time and coins per level, every policy of the fresh profile side by side.
    BarChart time(kChartWidth, kChartHeight), coins(kChartWidth, kChartHeight);
    html << "<h2>Time and coins per level (fresh profile)</h2><table><tr><th>policy</th><th>level</th><th>mean game s</th>"
            "<th>mean coins</th></tr>";
    for (const Cell& cell : cells) {
        if (cell.profile != "fresh") continue;
        std::vector<double> seconds, purse;
        const std::vector<LevelStats> levels = PerLevel(cell);
        for (size_t l = 0; l < levels.size(); ++l) {
            // A level lost by every run has sums of 0, so dividing by 1 gives a bar of no height
            // that holds the level's place; its table row is left out below.
            const double won = std::max(levels[l].won, 1);
            seconds.push_back(levels[l].seconds / won);
            purse.push_back(levels[l].coins / won);
            if (levels[l].won > 0)
                html << "<tr><td>" << cell.policy << "</td><td>" << l + 1 << "</td><td>" << Number(seconds.back())
                     << "</td><td>" << Number(purse.back()) << "</td></tr>";
        }
        time.AddSeries(seconds);
        coins.AddSeries(purse);
    }
    html << "</table><p>Colours: ";
    // Series were added in policy order, so entry i has the colour that the chart gave series i.
    for (size_t i = 0; i < std::size(kPolicies); ++i)
        html << "<span style=\"color:" << BarChart::CssColour(i) << "\">&#9632; " << kPolicies[i] << "</span> ";
    html << "</p><p>Game seconds to win each level:</p><img src=\"time_per_level.png\" alt=\"time per level\">";
    const auto prices = UpgradePrices(s.content);
    html << "<p>Coins a won level pays, against the price of the first upgrade level of each row (red lines):</p>"
            "<img src=\"coins_per_level.png\" alt=\"coins per level\"><table><tr><th>upgrade</th>";
    for (int level = 1; level <= 5; ++level) html << "<th>level " << level << "</th>";
    html << "</tr>";
    for (const auto& [stat, row] : prices) {
        html << "<tr><td>" << stat << "</td>";
        for (double price : row) html << "<td>" << Number(price) << "</td>";
        html << "</tr>";
        // These lines count towards the chart's largest value, as no top is set, so a price above
        // all the payments shrinks the bars. They must be added before the chart is saved below.
        if (!row.empty()) coins.AddLevel(row.front());
    }
    if (prices.empty()) html << "<tr><td>the develop table could not be read</td></tr>";
    html << "</table>";
    if (!Save(time, s.outDir / "time_per_level.png", error) || !Save(coins, s.outDir / "coins_per_level.png", error)) {
        std::fprintf(stderr, "spirewarden: %s\n", error.c_str());
        return 1;
    }

    html << "<h2>Damage share per weapon</h2><p>The red line is 40 %.</p>";
    for (const Cell& cell : cells) {
        const auto shares = DamageShares(cell);
        BarChart chart(kChartWidth, kChartHeight);
        std::vector<double> values;
        html << "<h3>" << cell.profile << ", " << cell.policy << "</h3><table><tr>";
        for (const auto& [source, share] : shares) html << "<th>" << source << "</th>";
        html << "</tr><tr>";
        for (const auto& [source, share] : shares) {
            html << "<td>" << Percent(share) << "</td>";
            values.push_back(share);
        }
        html << "</tr></table>";
        chart.AddSeries(values);
        chart.AddLevel(0.4);
        chart.SetTop(1);
        const std::string file = "damage_" + cell.profile + "_" + cell.policy + ".png";
        if (!Save(chart, s.outDir / file, error)) {
            std::fprintf(stderr, "spirewarden: %s\n", error.c_str());
            return 1;
        }
        html << "<img src=\"" << file << "\" alt=\"damage share\">";
    }
    html << "</body></html>\n";

    std::ofstream out(s.outDir / "index.html", std::ios::trunc);
    out << html.str();
    if (!out.flush()) {
        std::fprintf(stderr, "spirewarden: cannot write %s\n", (s.outDir / "index.html").c_str());
        return 1;
    }
    std::fprintf(stderr, "balance: wrote %s\n", (s.outDir / "index.html").c_str());
    return 0;
}

}  // namespace app
