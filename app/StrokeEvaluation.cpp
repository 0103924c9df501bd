/*
 * Measures the stroke recogniser against labelled strokes. Run loads the whole file first and
 * scores only if each non-blank line was valid, so a report never covers part of a file. Evaluate
 * sends each stroke through the recogniser, tallies the outcome under the label the stroke was
 * drawn for, and turns the tallies into shares. A label that names a spell pattern should cast
 * that spell, and any other label should cast nothing.
 */
#include "app/StrokeEvaluation.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>

#include "game/skills/mana/SpellPatterns.h"

namespace app {
namespace {
using nlohmann::json;

// Each failure uses the comma operator to set why and return false in one statement. An empty
// points array passes and gives a stroke without points.
bool ReadSample(const json& j, StrokeSample& s, std::string& why) {
    if (!j.is_object()) return why = "not a JSON object", false;
    auto g = j.find("gesture");
    if (g == j.end() || !g->is_string() || g->get_ref<const std::string&>().empty())
        return why = "no \"gesture\" name", false;
    auto pts = j.find("points");
    if (pts == j.end() || !pts->is_array()) return why = "no \"points\" array", false;
    s.gesture = g->get<std::string>();
    s.points.clear();
    s.points.reserve(pts->size());
    for (size_t i = 0; i < pts->size(); ++i) {
        const json& p = (*pts)[i];
        // Elements after the first two, such as the time, are accepted and dropped.
        if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number())
            return why = "point " + std::to_string(i) + " is not [x, y, …]", false;
        // The logs' y grows downwards; the game's reference coordinates have y up.
        s.points.push_back({p[0].get<float>(), -p[1].get<float>()});
    }
    return true;
}
}  // namespace

// Stops at the first bad line; strokes read before it stay in out.
bool StrokeEvaluation::Load(const std::string& path, std::vector<StrokeSample>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        // Blank lines are skipped after being counted, so reported numbers match the file. The \r
        // matters because binary mode keeps the one from a Windows line end.
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        StrokeSample s;
        s.line = number;
        std::string why;
        // With exceptions turned off, a syntax error comes back as a discarded value, which the
        // next line tests.
        json j = json::parse(text, nullptr, false);
        if (j.is_discarded()) why = "not valid JSON";
        // The result is judged by why, not by the return value, so each failing path in ReadSample
        // must leave a message there.
        if (why.empty()) ReadSample(j, s, why);
        if (!why.empty()) {
            error = path + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        out.push_back(std::move(s));
    }
    // getline ends the loop both at the end of the file and on a failed read; only bad() tells
    // them apart.
    if (in.bad()) {
        error = path + ":" + std::to_string(number) + ": read error";
        return false;
    }
    if (out.empty()) {
        error = path + ": holds no strokes";
        return false;
    }
    return true;
}

nlohmann::ordered_json StrokeEvaluation::Evaluate(const std::vector<StrokeSample>& samples,
                                                  const game::SpellRecognizer& recognizer) {
    struct Tally {
        bool spell = false;
        int strokes = 0;
        int correct = 0;
        std::map<std::string, int> results;
        std::map<std::string, int> nearest;  // which gesture the recogniser saw, and how it decided
    };
    // The map sorts by label, and the ordered report keeps that order, so per_shape comes out
    // alphabetically.
    std::map<std::string, Tally> shapes;
    int spellStrokes = 0, spellCorrect = 0, otherStrokes = 0, otherRejected = 0;
    std::chrono::steady_clock::duration spent{};
    for (const StrokeSample& s : samples) {
        // Only the Recognize call lies between the two clock readings; the tallying is not part of
        // the time.
        const auto start = std::chrono::steady_clock::now();
        const game::RecognitionResult r = recognizer.Recognize(s.points);
        spent += std::chrono::steady_clock::now() - start;

        Tally& t = shapes[s.gesture];
        t.spell = game::SpellPatterns::Find(s.gesture) != nullptr;
        ++t.strokes;
        ++t.results[r.IsEmpty() ? "none" : std::string(r.pattern()->mId)];
        const engine::GestureMatch& m = r.match();
        const std::string seen(recognizer.GestureName(m.label));
        ++t.nearest[(seen.empty() ? std::string("-") : seen) + " " + engine::ToString(m.outcome)];
        // A spell shape that casts a different spell is as wrong as one that casts nothing.
        const bool correct = t.spell ? (!r.IsEmpty() && r.pattern()->mId == s.gesture) : r.IsEmpty();
        if (correct) ++t.correct;
        (t.spell ? spellStrokes : otherStrokes) += 1;
        (t.spell ? spellCorrect : otherRejected) += correct ? 1 : 0;
    }
    // Gives null instead of 0 when there were no strokes, so absent data does not look like total
    // failure. 3 of 4 gives 0.75.
    auto share = [](int part, int whole) -> json {
        return whole > 0 ? json(static_cast<double>(part) / whole) : json(nullptr);
    };
    nlohmann::ordered_json report;
    report["strokes"] = samples.size();
    report["spell_accuracy"] = share(spellCorrect, spellStrokes);
    report["rejection"] = share(otherRejected, otherStrokes);
    report["us_per_stroke"] =
        std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(std::max<size_t>(samples.size(), 1));
    nlohmann::ordered_json perShape = nlohmann::ordered_json::object();
    for (const auto& [name, t] : shapes) {
        nlohmann::ordered_json e;
        e["spell"] = t.spell;
        e["strokes"] = t.strokes;
        e["correct"] = share(t.correct, t.strokes);
        e["results"] = t.results;
        e["nearest"] = t.nearest;
        perShape[name] = e;
    }
    report["per_shape"] = perShape;
    return report;
}

// Errors go to standard error with status 1, leaving standard output for the JSON alone.
int StrokeEvaluation::Run(const std::string& path) {
    std::vector<StrokeSample> samples;
    std::string error;
    if (!Load(path, samples, error)) {
        std::fprintf(stderr, "spirewarden: --evaluate-strokes: %s\n", error.c_str());
        return 1;
    }
    const game::SpellRecognizer recognizer;
    std::printf("%s\n", Evaluate(samples, recognizer).dump().c_str());
    return 0;
}

}  // namespace app
