/*
 * Measures the game's balance by playing it many times and writes the findings as one HTML page.
 * RunBalanceReport first makes the saves, then queues campaigns and single runs as autoplay jobs,
 * runs them through the pool and sorts the JSON lines back into campaigns and cells by their
 * position in the queue. The statistics helpers reduce those cells to figures with intervals, and
 * the writers turn the figures into tables, charts and verdicts. Cells are looked up by profile
 * and policy name, so the names used for planning and for judging have to agree.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutoplayPool.h"
#include "app/BalanceProfiles.h"
#include "app/CampaignFigures.h"
#include "app/Intervals.h"
#include "app/ReportFolder.h"
#include "app/SvgChart.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Passed to the autoplays as --policy and used again to find the cells; the order is that of the
// cells on the page. WriteTargets also names "first" and "greedy" literally, and its rows for them
// drop out silently if those names are gone from here.
const char* const kPolicies[] = {"first", "greedy", "random"};
/// Runs of greedy play whose coins make the upgraded profile.
constexpr int kUpgradeRuns = 10;
// Both the heading of this cell and the key WriteTargets finds it by.
const char* const kSceneOneProfile = "upgraded, scene 1";
/// The levels every upgrade row is bought to in the "upgrades at N" cells.
constexpr int kUpgradeLevels[] = {5, 10};
/// The campaign's last scene: it ends when the player clears it.
constexpr int kLastScene = 5;
/// Fewer samples than this and a figure is drawn and marked as uncertain.
constexpr int kFewSamples = 10;
/// A sample this large counts as deciding a target on its own figure.
constexpr int kLargeSample = 300;

// Nothing is escaped here: a path holding a ' would end the quoting early, which is why
// RunBalanceReport refuses such folders before it builds a command.
std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

struct Cell {
    std::string profile;
    std::string policy;
    std::vector<json> runs;
};

// `played` counts wins and losses, while `seconds` and `coins` get an entry per win, so their
// length equals `won` and a lost attempt does not pull the means.
struct LevelStats {
    int played = 0;
    int won = 0;
    std::vector<double> seconds;  // per won run
    std::vector<double> coins;
};

// A run counts as played on the levels it won and on the one it lost. Winning levels 1 and 2 and
// losing level 3 adds one to `played` on all three and one to `won` on the first two. The list
// ends at the highest level a run reached, so it is empty for a cell without runs.
std::vector<LevelStats> PerLevel(const Cell& cell) {
    std::vector<LevelStats> levels;
    // Levels count from 1 and the list from 0. Growing may move the elements, so a reference
    // returned earlier must not be used after the next call.
    auto at = [&](int level) -> LevelStats& {
        if (static_cast<int>(levels.size()) < level) levels.resize(static_cast<size_t>(level));
        return levels[static_cast<size_t>(level - 1)];
    };
    for (const json& run : cell.runs) {
        for (const json& level : run["levels"]) {
            LevelStats& l = at(level["level"].get<int>());
            ++l.played;
            ++l.won;
            l.seconds.push_back(level["game_seconds"].get<double>());
            l.coins.push_back(level["coins"].get<double>());
        }
        // The level on which a run ended in defeat; a value that is no number, as for a run
        // without a defeat, adds nothing.
        if (run["level_lost"].is_number()) ++at(run["level_lost"].get<int>()).played;
    }
    return levels;
}

/// Each source's mean share of a run's damage, with its 95 % interval.
std::map<std::string, Interval> DamageShares(const Cell& cell) {
    std::map<std::string, std::vector<double>> perRun;
    for (const json& run : cell.runs)
        for (const auto& [source, damage] : run["damage"].items()) perRun.try_emplace(source);
    // The sources of all runs were collected first, so a run without a given source adds a share
    // of 0 for it. A weapon with 40 % of one run and absent from the other averages 20 %, not 40
    // %.
    for (const json& run : cell.runs) {
        double runAll = 0;
        for (const auto& [source, damage] : run["damage"].items()) runAll += damage.get<double>();
        // A run without damage has no shares; leaving it out avoids a division by zero and makes
        // the sample smaller than the number of runs.
        if (runAll <= 0) continue;
        for (auto& [source, shares] : perRun) shares.push_back(run["damage"].value(source, 0.0) / runAll);
    }
    std::map<std::string, Interval> shares;
    for (const auto& [source, runs] : perRun) {
        Interval i = MeanInterval(runs);
        // The interval of a mean is not bound to the range of a share and may reach past 0 or 1
        // near the ends.
        i.low = std::clamp(i.low, 0.0, 1.0);
        i.high = std::clamp(i.high, 0.0, 1.0);
        shares[source] = i;
    }
    return shares;
}

/// The coin prices of the first levels of every upgrade row, from the develop table.
std::vector<std::pair<std::string, std::vector<double>>> UpgradePrices(const fs::path& content) {
    std::vector<std::pair<std::string, std::vector<double>>> prices;
    std::ifstream in(content / "UIKit/Res/JsonText/develop.txt");
    const json rows = json::parse(in, nullptr, false);
    if (!rows.is_array()) return prices;
    for (const char* stat : {"ATK", "HP", "ASP", "HR", "ARA", "CRI", "CRF", "Bonus"}) {
        std::vector<double> row;
        // Row 0 is passed over, since a price belongs to the level being bought. The loop stops
        // after level 5 to fit the five price columns of the page, or sooner in a shorter table.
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

/// A rate with its interval and sample: "35 % (25–46 %, n = 80)".
std::string RateText(const Interval& i) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %% (%.1f&ndash;%.1f %%, n = %d)", i.value * 100, i.low * 100, i.high * 100,
                  i.samples);
    return text;
}

std::string MeanText(const Interval& i) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f (%.1f&ndash;%.1f, n = %d)", i.value, i.low, i.high, i.samples);
    return text;
}

Interval Victories(const Cell& cell) {
    int victories = 0;
    for (const json& run : cell.runs) victories += run["victory"].get<bool>() ? 1 : 0;
    return WilsonInterval(victories, static_cast<int>(cell.runs.size()));
}

// The pointer leads into `cells` and holds only while that vector is unchanged; a null result
// makes WriteTargets leave the row out.
const Cell* Find(const std::vector<Cell>& cells, const std::string& profile, const std::string& policy) {
    for (const Cell& cell : cells)
        if (cell.profile == profile && cell.policy == policy) return &cell;
    return nullptr;
}

/// The largest drop of the win rate from a level to the next, in points, over levels played at
/// least `often` times; and the level it falls to.
std::pair<double, int> LargestFall(const Cell& cell, int often) {
    const std::vector<LevelStats> levels = PerLevel(cell);
    // Level 0 stands for no fall at all, which WriteTargets shows as "none".
    std::pair<double, int> largest{0, 0};
    for (size_t l = 1; l < levels.size(); ++l) {
        // Both neighbours need enough runs, because a level reached by two players can swing from
        // 100 % to 0 % by chance.
        if (levels[l - 1].played < often || levels[l].played < often) continue;
        // With 45 of 50 won on level 2 and 27 of 45 on level 3 the fall is 90 - 60 = 30 points,
        // and `l` is 2, so the level reported is 3.
        const double fall = 100.0 * (static_cast<double>(levels[l - 1].won) / levels[l - 1].played -
                                     static_cast<double>(levels[l].won) / levels[l].played);
        if (fall > largest.first) largest = {fall, static_cast<int>(l) + 1};
    }
    return largest;
}

/// Whether a figure meets its target: by its interval, or by the figure itself on a large sample.
enum class Verdict { met, missed, open };

// The tests run from certain to uncertain. For a target of 0.30 to 0.60, an interval of 0.35 to
// 0.55 is met and one of 0.65 to 0.80 is missed. One of 0.25 to 0.45 straddles the bound: with 80
// runs it stays open, with 300 its value of 0.35 decides and it is met. An interval that touches a
// bound from outside counts as straddling.
Verdict Judge(const Interval& i, double low, double high) {
    if (i.samples == 0) return Verdict::open;
    if (i.low >= low && i.high <= high) return Verdict::met;
    if (i.high < low || i.low > high) return Verdict::missed;
    if (i.samples >= kLargeSample) return i.value >= low && i.value <= high ? Verdict::met : Verdict::missed;
    return Verdict::open;
}

Verdict JudgeValue(bool met) { return met ? Verdict::met : Verdict::missed; }

const char* VerdictHtml(Verdict v) {
    switch (v) {
        case Verdict::met: return "<td class=\"met\">met</td>";
        case Verdict::missed: return "<td class=\"missed\">not met</td>";
        case Verdict::open: return "<td class=\"open\">undecided (sample too small)</td>";
    }
    return "<td></td>";
}

// Opens the table on construction and closes it on destruction, so WriteTargets can return early
// and the markup is still complete. The stream must outlive the object, and nothing may be written
// after the table within its scope.
class TargetTable {
public:
    explicit TargetTable(std::ostringstream& html) : _html(html) {
        _html << "<table><tr><th>figure</th><th>target</th><th>now (95 % interval, sample)</th><th>verdict</th></tr>";
    }
    ~TargetTable() { _html << "</table>"; }
    // The texts go into the page as they are; callers pass entities such as &ge;, so anything that
    // needs escaping has to arrive escaped.
    void Row(const std::string& figure, const char* target, const std::string& now, Verdict verdict) {
        _html << "<tr><td class=\"l\">" << figure << "</td><td>" << target << "</td><td>" << now << "</td>"
              << VerdictHtml(verdict) << "</tr>";
    }

private:
    std::ostringstream& _html;
};

/// The figures the content is tuned to, each beside its target.
void WriteTargets(std::ostringstream& html, const std::vector<Cell>& cells, const std::vector<Campaign>& campaigns,
                  int runs, int campaignRuns) {
    html << "<h2 id=\"targets\">Targets</h2><p>A target is met when its 95 % interval lies inside it, or on its figure "
            "alone when the sample is " << kLargeSample << " runs or more.</p>";
    TargetTable table(html);
    if (const Cell* cell = Find(cells, "fresh", "first")) {
        const std::vector<LevelStats> levels = PerLevel(*cell);
        // With no level played the default interval goes to Judge in place of an index into an
        // empty list.
        const Interval rate = levels.empty() ? Interval{} : WilsonInterval(levels[0].won, levels[0].played);
        table.Row("level 1 won, fresh profile, first", "&ge; 95 %", RateText(rate), Judge(rate, 0.95, 1));
    }
    const Cell* heroOne = Find(cells, "fresh", "greedy");
    if (heroOne) {
        const Interval rate = Victories(*heroOne);
        table.Row("scene 1 cleared, fresh profile, greedy", "30&ndash;60 %", RateText(rate), Judge(rate, 0.30, 0.60));
    }
    if (const Cell* cell = Find(cells, kSceneOneProfile, "greedy")) {
        const Interval rate = Victories(*cell);
        table.Row("scene 1 cleared after the coins of " + std::to_string(kUpgradeRuns) + " greedy runs went into upgrades",
                  "&ge; 90 %", RateText(rate), Judge(rate, 0.90, 1));
    }
    // A report of 4 runs a cell would show no fall at all if 10 plays were demanded, so the
    // threshold drops to the number of runs.
    const int often = std::min(runs, kFewSamples);
    for (const char* policy : kPolicies)
        if (const Cell* cell = Find(cells, "fresh", policy)) {
            const auto [fall, level] = LargestFall(*cell, often);
            table.Row(std::string("largest fall of the win rate to the next level, fresh profile, ") + policy +
                          " (levels played &ge; " + std::to_string(often) + " times)",
                      "&le; 25 points", level ? Number(fall) + " points (to level " + std::to_string(level) + ")" : "none",
                      JudgeValue(fall <= 25));
        }
    if (heroOne)
        for (const Cell& cell : cells) {
            // rfind from position 0 is a prefix test: it takes "hero 2" and passes over "fresh"
            // and "upgrades at 5".
            if (cell.profile.rfind("hero ", 0) != 0) continue;
            const Interval mine = Victories(cell), first = Victories(*heroOne);
            // Rates of 0.42 against 0.50 give -8 points, inside the band. A gap of 15 points or
            // less is met only from 300 runs on and is open below that, whereas a wider gap is
            // missed at any sample size.
            const double gap = (mine.value - first.value) * 100;
            table.Row("scene 1 cleared by greedy, " + cell.profile + " against hero 1", "within 15 points",
                      Number(gap) + " points (" + RateText(mine) + " against " + RateText(first) + ")",
                      std::abs(gap) <= 15 ? (mine.samples >= kLargeSample ? Verdict::met : Verdict::open) : Verdict::missed);
        }
    if (campaigns.empty()) return;
    const int n = static_cast<int>(campaigns.size());
    std::vector<double> means;
    std::string chain;
    bool rising = true;
    // A scene rises only if its mean is strictly above the one before: means of 2.0, 3.5 and 3.5
    // fail at the third. A scene that was not cleared in any campaign shows as "never", fails the
    // row and stores 0 to keep the list aligned with the scenes.
    for (int scene = 1; scene <= kLastScene; ++scene) {
        std::vector<double> firsts;
        for (const Campaign& c : campaigns)
            if (auto run = c.RunsOnSceneToFirstClear(scene)) firsts.push_back(*run);
        const Interval mean = MeanInterval(firsts);
        chain += (scene > 1 ? " &lt; " : "") + (firsts.empty() ? std::string("never") : Number(mean.value));
        if (firsts.empty() || (!means.empty() && mean.value <= means.back())) rising = false;
        means.push_back(firsts.empty() ? 0 : mean.value);
    }
    table.Row("mean runs played on each scene to its first clear, scenes 1 to 5 (campaigns)", "rising scene over scene", chain,
              JudgeValue(rising));
    int quick = 0, last = 0, longest = 0, shortRuns = 0, allRuns = 0;
    for (const Campaign& c : campaigns) {
        const auto first = c.FirstClear(1);
        quick += first && *first <= 3 ? 1 : 0;
        last += c.FirstClear(kLastScene) ? 1 : 0;
        longest = std::max(longest, c.LongestEarlyLossRow());
        shortRuns += c.RunsShorterThan(kShortRunSeconds);
        allRuns += static_cast<int>(c.runs.size());
    }
    const Interval quickRate = WilsonInterval(quick, n), lastRate = WilsonInterval(last, n);
    // One campaign that misses settles a target of "all". If none misses, at least 20 campaigns
    // are needed before the target counts as met; 5 out of 5 stays open. The scene 5 row follows
    // the same rule.
    table.Row("campaigns that first cleared scene 1 in 1&ndash;3 runs", "all", RateText(quickRate),
              quick == n ? (n >= 20 ? Verdict::met : Verdict::open) : Verdict::missed);
    table.Row("campaigns that cleared scene 5 within " + std::to_string(campaignRuns) + " runs", "all", RateText(lastRate),
              last == n ? (n >= 20 ? Verdict::met : Verdict::open) : Verdict::missed);
    table.Row("longest row of runs lost at levels 1&ndash;3 (all campaigns)", "&le; 5", std::to_string(longest),
              JudgeValue(longest <= 5));
    table.Row("campaign runs over within 60 s of play", "none", RateText(WilsonInterval(shortRuns, allRuns)),
              JudgeValue(shortRuns == 0));
}

/// The campaign section: the scene played run by run, the runs and hours each scene's first
/// clear took, and a table per scene.
void WriteCampaigns(std::ostringstream& html, const std::vector<Campaign>& campaigns, uint32_t seed, int campaignRuns) {
    if (campaigns.empty()) return;
    const int n = static_cast<int>(campaigns.size());
    // Campaign c was started with seed + c, so 50 campaigns from seed 1 are labelled 1 to 50. The
    // sum is unsigned and wraps in the same way as the seeds handed out in RunBalanceReport.
    const std::string seeds = "seeds " + std::to_string(seed) + "&ndash;" + std::to_string(seed + static_cast<uint32_t>(n) - 1);
    html << "<h2 id=\"campaign\">Campaign</h2><p>" << n << " campaigns (" << seeds
         << "): a greedy player from a new profile plays run after run on the newest scene it has unlocked, spending "
            "every coin on upgrades before each run, until it clears scene "
         << kLastScene << " or has played " << campaignRuns << " runs. Hours are real hours of play, the game's speed button "
         << "included.</p>";

    size_t longest = 0;
    for (const Campaign& c : campaigns) longest = std::max(longest, c.runs.size());
    SvgChart reached("Scene played, run by run", "run of the campaign", "scene");
    reached.SetNote(std::to_string(n) + " campaigns, seeds " + std::to_string(seed) + "-" +
                    std::to_string(seed + static_cast<uint32_t>(n) - 1) + "; grey: one campaign each; bold: the median");
    reached.SetScale(kLastScene, false);
    reached.SetWholeTicks(true);
    // The axis keeps a width even when no campaign got past its first run.
    reached.SetXRange(1, std::max<double>(2, static_cast<double>(longest)));
    std::vector<std::vector<int>> scenes;
    for (size_t c = 0; c < campaigns.size(); ++c) {
        scenes.push_back(campaigns[c].ScenesPlayed());
        // A small offset per campaign keeps lines on the same scene apart.
        const double offset = (static_cast<double>(c) - static_cast<double>(n - 1) / 2) * 0.3 / std::max(1, n);
        // For three campaigns the offsets are -0.1, 0 and 0.1. The whole spread stays under 0.3,
        // so a shifted line can still be read as its scene; `scenes` keeps the unshifted values
        // for the median.
        std::vector<ChartPoint> points;
        for (size_t r = 0; r < scenes.back().size(); ++r) points.push_back({static_cast<double>(r + 1), scenes.back()[r] + offset});
        reached.AddLine("seed " + std::to_string(campaigns[c].seed), std::move(points), true);
    }
    std::vector<ChartPoint> median;
    for (size_t r = 0; r < longest; ++r) {
        std::vector<int> at;
        // A campaign that has ended has cleared the last scene (or stopped there): it counts at its last scene.
        for (const std::vector<int>& s : scenes)
            if (!s.empty()) at.push_back(r < s.size() ? s[r] : s.back());
        std::sort(at.begin(), at.end());
        // The middle element is taken without averaging, so the median is a scene that was really
        // played: of 1, 2, 3, 4 it is 3.
        median.push_back({static_cast<double>(r + 1), static_cast<double>(at[at.size() / 2])});
    }
    reached.AddLine("median", std::move(median));
    html << reached.Svg();

    SvgChart runsChart("Runs each scene's first clear took", "scene", "runs on the scene (mean)");
    SvgChart hoursChart("Hours of play each scene's first clear took", "scene", "hours on the scene (mean)");
    runsChart.SetNote("mean over the campaigns that cleared it, whiskers 95 %; " + std::to_string(n) + " campaigns");
    hoursChart.SetNote("mean over the campaigns that cleared it, whiskers 95 %; " + std::to_string(n) + " campaigns");
    // A scene only some campaigns cleared is a mean over the lucky ones: drawn as uncertain.
    const int few = std::max(1, std::min(kFewSamples, (n + 1) / 2));
    runsChart.SetMinimumSamples(few, "campaigns");
    hoursChart.SetMinimumSamples(few, "campaigns");
    runsChart.AddTarget(3, "3: scene 1's most");
    std::vector<ChartBar> runBars, hourBars;
    html << "<h3>Per scene</h3><p>The runs and hours a first clear took count the runs played on the scene up to its "
            "first clear; the run of the campaign counts from the campaign's start.</p><table><tr><th>scene</th>"
            "<th>campaigns that cleared it</th><th>runs it took: median (range)</th><th>mean (95 %)</th>"
            "<th>hours it took: median</th><th>mean (95 %)</th><th>run of the campaign: median (range)</th>"
            "<th>hours from the start: median</th><th>runs played on it</th><th>its runs won</th>"
            "<th>longest row lost at levels 1&ndash;3</th><th>runs over within 60 s</th></tr>";
    for (int scene = 1; scene <= kLastScene; ++scene) {
        std::vector<double> runs, hours, atRun, atHours;
        int played = 0, won = 0, shortRuns = 0, longestRow = 0;
        for (const Campaign& c : campaigns) {
            // These lists receive a value only from a campaign that cleared the scene, while the
            // counters below cover every campaign.
            if (auto r = c.RunsOnSceneToFirstClear(scene)) runs.push_back(*r);
            if (auto h = c.HoursOnSceneToFirstClear(scene)) hours.push_back(*h);
            if (auto r = c.FirstClear(scene)) atRun.push_back(*r);
            if (auto h = c.HoursToFirstClear(scene)) atHours.push_back(*h);
            // A copy reduced to this scene lets the Campaign methods work per scene. Losses
            // separated by runs on another scene would become neighbours here.
            Campaign onScene{c.seed, {}};
            for (const json& run : c.runs)
                if (run.value("scene", 0) == scene) onScene.runs.push_back(run);
            played += static_cast<int>(onScene.runs.size());
            for (const json& run : onScene.runs) won += run.value("victory", false) ? 1 : 0;
            shortRuns += onScene.RunsShorterThan(kShortRunSeconds);
            longestRow = std::max(longestRow, onScene.LongestEarlyLossRow());
        }
        const Interval runMean = MeanInterval(runs), hourMean = MeanInterval(hours);
        for (std::vector<double>* v : {&runs, &hours, &atRun, &atHours}) std::sort(v->begin(), v->end());
        html << "<tr><td>" << scene << "</td><td>" << RateText(WilsonInterval(static_cast<int>(runs.size()), n)) << "</td><td>";
        // Only `runs` is tested, so the four lists must be filled by the same campaigns. The
        // branch for an uncleared scene writes six cells, as many as the other one, and leaves the
        // last open for the shared end of the row.
        if (runs.empty()) html << "never</td><td>&ndash;</td><td>&ndash;</td><td>&ndash;</td><td>&ndash;</td><td>&ndash;";
        else
            html << Number(runs[runs.size() / 2]) << " (" << runs.front() << "&ndash;" << runs.back() << ")</td><td>"
                 << MeanText(runMean) << "</td><td>" << Number(hours[hours.size() / 2]) << "</td><td>" << MeanText(hourMean)
                 << "</td><td>" << Number(atRun[atRun.size() / 2]) << " (" << atRun.front() << "&ndash;" << atRun.back()
                 << ")</td><td>" << Number(atHours[atHours.size() / 2]);
        html << "</td><td>" << played << "</td><td>" << RateText(WilsonInterval(won, played)) << "</td><td>" << longestRow
             << "</td><td>" << shortRuns << "</td></tr>";
        const std::string never = runs.empty() ? "never" : "";
        runBars.push_back({std::to_string(scene), runMean.value, runMean.low, runMean.high, runMean.samples, never});
        hourBars.push_back({std::to_string(scene), hourMean.value, hourMean.low, hourMean.high, hourMean.samples, never});
    }
    html << "</table>";
    runsChart.AddBars("", std::move(runBars));
    hoursChart.AddBars("", std::move(hourBars));
    html << runsChart.Svg() << hoursChart.Svg();
}

/// The cell's name as it is shown.
std::string CellName(const Cell& cell) { return cell.profile + ", " + cell.policy; }

}  // namespace

// Returns 0 once the page is written and 1 at the first failure. The steps go from cheap to
// costly: folder, placeholder page and computed saves are settled before an autoplay starts. A
// failure in the autoplays leaves the placeholder in index.html.
int RunBalanceReport(const BalanceReportSettings& s) {
    std::string error;
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "spirewarden: %s\n", why.c_str());
        return 1;
    };
    ReportFolder folder;
    if (!folder.Open(s.outDir, error) || !folder.MakeFolder("profiles", error)) return fail(error);
    if (s.content.string().find('\'') != std::string::npos || folder.path().string().find('\'') != std::string::npos)
        return fail("the report folder and the content folder are handed to the autoplays quoted; neither may hold a '");
    // The page first: a folder whose index.html may not be written is refused before the runs.
    if (!folder.Write("index.html",
                      "<!doctype html><html><head><meta charset=\"utf-8\"><title>Spirewarden balance report</title></head>"
                      "<body><p>The balance report is being made.</p></body></html>\n",
                      error))
        return fail(error);
    // Begins with a space because it is appended directly to the options; the autoplays then read
    // the same content as the tables used here.
    const std::string content = " --content-dir " + Quote(s.content);

    // A cell before it is played. `plans`, the jobs made from it and `cells` share one order,
    // which is how results find their way back.
    struct Plan {
        std::string profile;
        fs::path save;  // empty: a new player's
        std::string policy;
        std::string extra = {};  // further options of the autoplay
    };
    // The made-up profiles first: a folder that refuses them is refused before the runs.
    std::vector<Plan> madeUp;
    // An empty path signals failure, with the reason in `error`, so both loops below can test the
    // result alone.
    auto writeSave = [&](const std::string& name, const std::string& text) {
        return folder.Write(fs::path("profiles") / name, text, error) ? folder.path() / "profiles" / name : fs::path();
    };
    for (const int level : kUpgradeLevels) {
        std::string text;
        if (!BalanceProfiles::UpgradesSave(s.content, level, text, error)) return fail(error);
        const fs::path save = writeSave("upgrades" + std::to_string(level) + ".save", text);
        if (save.empty()) return fail(error);
        madeUp.push_back({"upgrades at " + std::to_string(level), save, "greedy"});
    }
    // The ids must run without a gap from 1 to the count: with ids 1, 2 and 4 the count is 3 and
    // HeroSave fails on hero 3. If the table cannot be read the count is 0 and there are no hero
    // cells.
    const int heroes = BalanceProfiles::HeroCount(s.content);
    for (int hero = 2; hero <= heroes; ++hero) {
        std::string text;
        if (!BalanceProfiles::HeroSave(s.content, hero, text, error)) return fail(error);
        const fs::path save = writeSave("hero" + std::to_string(hero) + ".save", text);
        if (save.empty()) return fail(error);
        madeUp.push_back({"hero " + std::to_string(hero), save, "greedy"});
    }

    // The upgraded profile: what ten greedy runs from a fresh one leave behind.
    const fs::path upgradedDir = folder.path() / "profiles" / "upgraded";
    std::error_code ec;
    // A save left by an earlier report would otherwise be the starting point, and its coins would
    // add to those of these runs.
    fs::remove_all(upgradedDir, ec);
    // All ten runs share one process and one data folder, so the coins of one run can be spent
    // before the next. The cells further down use a process per run, which keeps their runs apart.
    std::vector<AutoplayJob> made{{"--headless --autoplay --policy greedy --runs " + std::to_string(kUpgradeRuns) + " --seed " +
                                       std::to_string(s.seed) + " --data-dir " + Quote(upgradedDir) + content,
                                   {},
                                   {}}};
    std::fprintf(stderr, "balance: making the upgraded profile (%d greedy runs)\n", kUpgradeRuns);
    if (!RunAutoplays(s.program, made, 1, "the upgraded profile", error)) return fail(error);
    std::string upgradedText;
    {
        std::ifstream in(upgradedDir / "UserData", std::ios::binary);
        upgradedText.assign(std::istreambuf_iterator<char>(in), {});
        // A file that could not be opened has the fail bit without the end-of-file bit; it gives
        // an empty text, which the next test reports.
        if (!in.good() && !in.eof()) upgradedText.clear();
    }
    if (upgradedText.empty()) return fail("the upgraded profile was not saved by its runs");
    if (!folder.Write("profiles/upgraded.save", upgradedText, error)) return fail(error);
    const fs::path upgradedSave = folder.path() / "profiles" / "upgraded.save";
    // Used only for the introduction of the page. If the text is not JSON, the levels are left out
    // there and the report goes on.
    const json upgradedProfile = json::parse(upgradedText, nullptr, false);

    // The cells: every policy from the fresh and the upgraded profile; the upgraded profile
    // sent back to the first scene, where its upgrades should make the greedy player win; and
    // the made-up profiles (the fresh cells play the first hero).
    std::vector<Plan> plans;
    for (const std::string profile : {"fresh", "upgraded"})
        for (const char* policy : kPolicies) plans.push_back({profile, profile == "fresh" ? fs::path() : upgradedSave, policy});
    // With four heroes there are 6 + 1 + 2 + 3 = 12 cells: two profiles by three policies, this
    // one, two upgrade levels and heroes 2 to 4.
    plans.push_back({kSceneOneProfile, upgradedSave, "greedy", " --scene 1"});
    plans.insert(plans.end(), madeUp.begin(), madeUp.end());
    // Every campaign and every run of every cell, a few processes at once; the campaigns, the
    // longest, first, so no process is left playing one alone at the end.
    std::vector<AutoplayJob> jobs;
    for (int c = 0; c < s.campaigns; ++c)
        jobs.push_back({"--headless --autoplay --policy greedy --runs " + std::to_string(s.campaignRuns) + " --until-cleared " +
                            std::to_string(kLastScene) + " --seed " + std::to_string(s.seed + static_cast<uint32_t>(c)) + content,
                        {},
                        {}});
    // Each cell plays the same seeds, s.seed up to s.seed + s.runs - 1, so cells differ by save,
    // policy and options and not by their seeds. With --runs 1 and no --data-dir a run has a
    // temporary folder of its own and nothing carries over to the next.
    for (const Plan& plan : plans)
        for (int i = 0; i < s.runs; ++i) {
            std::string args = "--headless --autoplay --runs 1 --policy " + plan.policy + " --seed " +
                               std::to_string(s.seed + static_cast<uint32_t>(i));
            if (!plan.save.empty()) args += " --profile " + Quote(plan.save);
            jobs.push_back({args + plan.extra + content, {}, {}});
        }
    std::fprintf(stderr, "balance: %zu cells of %d runs and %d campaigns, %d autoplays at once\n", plans.size(), s.runs,
                 s.campaigns, s.jobs);
    if (!RunAutoplays(s.program, jobs, s.jobs, "cells and campaigns", error)) return fail(error);
    // `next` walks the jobs in the order they were queued: with 2 campaigns and 3 runs a cell, the
    // first cell owns jobs 2 to 4 and the second 5 to 7. A change to either queueing loop above
    // needs the same change here.
    size_t next = 0;
    std::vector<Campaign> campaigns;
    for (int c = 0; c < s.campaigns; ++c, ++next)
        campaigns.push_back({s.seed + static_cast<uint32_t>(c), std::move(jobs[next].lines)});
    std::vector<Cell> cells;
    for (const Plan& plan : plans) {
        Cell cell{plan.profile, plan.policy, {}};
        for (int i = 0; i < s.runs; ++i, ++next)
            for (json& line : jobs[next].lines) cell.runs.push_back(std::move(line));
        cells.push_back(std::move(cell));
    }

    const std::string seeds = std::to_string(s.seed) + "&ndash;" + std::to_string(s.seed + static_cast<uint32_t>(s.runs) - 1);
    std::ostringstream html;
    html << "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Spirewarden balance report</title>"
            "<style>body{font-family:'DejaVu Sans',sans-serif;margin:2em;color:#222;max-width:1100px}"
            "table{border-collapse:collapse;margin:1em 0}td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}"
            "th{background:#f2f2f2}td.l{text-align:left}td.met{background:#dff3e3}td.missed{background:#f8dcdc}"
            "td.open{background:#fff3cd}svg.chart{display:block;margin:1em 0;max-width:100%;height:auto}"
            "h3{margin-top:2em}</style></head><body>"
         << "<h1>Balance report</h1><p>" << s.runs << " runs per cell, seeds " << seeds
         << ". The upgraded profile is what " << kUpgradeRuns << " greedy runs from a fresh profile (seed " << s.seed
         << ") left behind";
    if (upgradedProfile.is_object() && upgradedProfile.contains("mBaseModel")) {
        html << " (levels:";
        for (const char* stat : {"ATK", "HP", "ASP", "HR", "ARA", "CRI", "CRF", "Bonus"})
            html << " " << stat << " " << upgradedProfile["mBaseModel"].value(std::string(stat) + "Level", 0);
        // mCurrentIdx counts scenes from 0, hence the + 1.
        html << "; scene " << upgradedProfile.value("mCurrentIdx", 0) + 1 << ")";
    }
    html << ". The cell \"" << kSceneOneProfile << "\" plays that profile with the first scene turned to on the menu; "
         << "each \"upgrades at N\" cell a new player's profile with every upgrade row bought to level N; "
         << "each \"hero N\" cell a new player's profile with hero N in use (the fresh cells play hero 1).</p>"
         << "<p>Every figure carries its sample (n) and its 95 % interval: Wilson's for rates, the normal one for means. "
         << "A bar resting on fewer than " << kFewSamples << " runs is drawn pale with a dashed outline: it is uncertain.</p>"
         << "<p><a href=\"#targets\">Targets</a> &middot; <a href=\"#campaign\">Campaign</a> &middot; <a href=\"#runs\">Runs</a>"
         << " &middot; <a href=\"#winrate\">Win rate per level</a> &middot; <a href=\"#time\">Time and coins</a> &middot; "
         << "<a href=\"#damage\">Damage share</a></p>";

    WriteTargets(html, cells, campaigns, s.runs, s.campaignRuns);
    WriteCampaigns(html, campaigns, s.seed, s.campaignRuns);

    html << "<h2 id=\"runs\">Runs</h2><table><tr><th>profile</th><th>policy</th><th>scene</th><th>victories (95 %, n)</th>"
            "<th>mean levels won (95 %)</th><th>mean coins</th><th>mean game s</th><th>mean spells cast</th></tr>";
    for (const Cell& cell : cells) {
        std::vector<double> won;
        double coins = 0, seconds = 0, spells = 0;
        for (const json& run : cell.runs) {
            won.push_back(run["levels_won"].get<double>());
            coins += run["coins"].get<double>();
            seconds += run["game_seconds"].get<double>();
            spells += run["spells_cast"].get<double>();
        }
        // The divisor is at least 1, so a cell without runs shows zeros.
        const double n = static_cast<double>(std::max<size_t>(cell.runs.size(), 1));
        html << "<tr><td class=\"l\">" << cell.profile << "</td><td class=\"l\">" << cell.policy << "</td><td>"
             << (cell.runs.empty() ? 0 : cell.runs.front()["scene"].get<int>()) << "</td><td>" << RateText(Victories(cell))
             << "</td><td>" << MeanText(MeanInterval(won)) << "</td><td>" << Number(coins / n) << "</td><td>"
             << Number(seconds / n) << "</td><td>" << Number(spells / n) << "</td></tr>";
    }
    html << "</table>";

    html << "<h2 id=\"winrate\">Win rate per level</h2><p>Of the runs that played a level, the share that won it, with "
            "Wilson's 95 % interval; the dashed line is the level-1 target of 95 %.</p>";
    for (const Cell& cell : cells) {
        const std::vector<LevelStats> levels = PerLevel(cell);
        html << "<h3>" << SvgChart::Escape(CellName(cell)) << "</h3><table><tr><th>level</th>";
        for (size_t l = 0; l < levels.size(); ++l) html << "<th>" << l + 1 << "</th>";
        html << "</tr><tr><td>won (runs)</td>";
        std::vector<ChartBar> bars;
        for (size_t l = 0; l < levels.size(); ++l) {
            // The sample shrinks from level to level, because a run that lost is gone: 80 runs of
            // which 76 win level 1 leave at most 76 for level 2.
            const Interval rate = WilsonInterval(levels[l].won, levels[l].played);
            html << "<td>" << Percent(rate.value) << " (" << levels[l].played << ")</td>";
            bars.push_back({std::to_string(l + 1), rate.value, rate.low, rate.high, rate.samples});
        }
        html << "</tr></table>";
        SvgChart chart("Win rate per level: " + CellName(cell), "level of the scene", "levels won of those played");
        chart.SetNote(std::to_string(cell.runs.size()) + " runs, seeds " + std::to_string(s.seed) + "-" +
                      std::to_string(s.seed + static_cast<uint32_t>(s.runs) - 1) + "; whiskers: 95 % Wilson interval");
        chart.SetScale(1, true);
        chart.AddTarget(0.95, "95 % target");
        chart.AddBars("", std::move(bars));
        html << chart.Svg();
    }

    // Time and coins per level, every policy of the fresh profile side by side.
    SvgChart time("Game seconds to win each level (fresh profile)", "level of the scene", "game seconds (mean)");
    SvgChart coins("Coins a won level pays (fresh profile)", "level of the scene", "coins (mean)");
    time.SetNote("mean over the runs that won it, whiskers 95 %; " + std::to_string(s.runs) + " runs a policy");
    coins.SetNote("mean over the runs that won it, whiskers 95 %; dashed: the price of each upgrade's first level");
    html << "<h2 id=\"time\">Time and coins per level (fresh profile)</h2><table><tr><th>policy</th><th>level</th>"
            "<th>runs that won it</th><th>mean game s (95 %)</th><th>mean coins (95 %)</th></tr>";
    for (const Cell& cell : cells) {
        if (cell.profile != "fresh") continue;
        std::vector<ChartBar> seconds, purse;
        const std::vector<LevelStats> levels = PerLevel(cell);
        for (size_t l = 0; l < levels.size(); ++l) {
            // A level nobody won still gets a bar, so that the series of the policies stay aligned
            // by level; the table below leaves it out.
            const Interval t = MeanInterval(levels[l].seconds), c = MeanInterval(levels[l].coins);
            seconds.push_back({std::to_string(l + 1), t.value, t.low, t.high, t.samples});
            purse.push_back({std::to_string(l + 1), c.value, c.low, c.high, c.samples});
            if (levels[l].won > 0)
                html << "<tr><td class=\"l\">" << cell.policy << "</td><td>" << l + 1 << "</td><td>" << levels[l].won << "</td><td>"
                     << MeanText(t) << "</td><td>" << MeanText(c) << "</td></tr>";
        }
        time.AddBars(cell.policy, std::move(seconds));
        coins.AddBars(cell.policy, std::move(purse));
    }
    html << "</table>";
    const auto prices = UpgradePrices(s.content);
    html << "<table><tr><th>upgrade</th>";
    for (int level = 1; level <= 5; ++level) html << "<th>level " << level << " price</th>";
    html << "</tr>";
    // Upgrades that cost the same share one target line and one label: ATK and HP at 100 coins
    // become "ATK, HP lv 1". The key is the first price of a row, that of level 1.
    std::map<double, std::string> priceLines;
    for (const auto& [stat, row] : prices) {
        html << "<tr><td class=\"l\">" << stat << "</td>";
        for (double price : row) html << "<td>" << Number(price) << "</td>";
        html << "</tr>";
        if (!row.empty()) priceLines[row.front()] += (priceLines[row.front()].empty() ? "" : ", ") + stat;
    }
    if (prices.empty()) html << "<tr><td>the develop table could not be read</td></tr>";
    html << "</table>";
    for (const auto& [price, stats] : priceLines) coins.AddTarget(price, stats + " lv 1");
    html << time.Svg() << coins.Svg();

    html << "<h2 id=\"damage\">Damage share per weapon</h2><p>Each source's share of a run's damage, the mean over the "
            "cell's runs with its 95 % interval; the dashed line is the 40 % cap.</p>";
    for (const Cell& cell : cells) {
        // The map is sorted by source name and walked twice, so the names in the head line up with
        // the shares beneath.
        const auto shares = DamageShares(cell);
        html << "<h3>" << SvgChart::Escape(CellName(cell)) << "</h3><table><tr>";
        for (const auto& [source, share] : shares) html << "<th>" << source << "</th>";
        html << "</tr><tr>";
        std::vector<ChartBar> bars;
        for (const auto& [source, share] : shares) {
            html << "<td>" << Percent(share.value) << "</td>";
            bars.push_back({source, share.value, share.low, share.high, share.samples});
        }
        html << "</tr></table>";
        SvgChart chart("Damage share per source: " + CellName(cell), "source of the damage", "share of a run's damage");
        chart.SetNote(std::to_string(cell.runs.size()) + " runs; mean share per run, whiskers 95 %");
        chart.SetScale(1, true);
        // The cap is a drawn line alone; WriteTargets has no verdict on it.
        chart.AddTarget(0.4, "40 % cap");
        chart.AddBars("", std::move(bars));
        html << chart.Svg();
    }
    html << "</body></html>\n";

    if (!folder.Write("index.html", html.str(), error)) return fail(error);
    std::fprintf(stderr, "balance: wrote %s\n", (folder.path() / "index.html").c_str());
    return 0;
}

}  // namespace app
