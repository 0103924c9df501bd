/*
 * Measures the stroke recogniser against a file of labelled strokes and prints the result as one
 * JSON object. Run loads the file into samples, then scores them either with a fixed recogniser or
 * with one that learns between strokes. Both ways feed the same tally, which judges a stroke by
 * its label: a spell's name must give that spell, and another name must give nothing. Loading is
 * all or nothing for the command: the first bad line ends it with an error and no report.
 */
#include "app/StrokeEvaluation.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "game/skills/mana/SpellPatterns.h"

namespace app {
namespace {
using nlohmann::json;

// Each failure sets `why` through the comma operator and returns false. The sample may be half
// filled by then, so it must be dropped whenever `why` is set.
bool ReadSample(const json& j, StrokeSample& s, std::string& why) {
    if (!j.is_object()) return why = "not a JSON object", false;
    auto g = j.find("gesture");
    if (g == j.end() || !g->is_string() || g->get_ref<const std::string&>().empty())
        return why = "no \"gesture\" name", false;
    auto pts = j.find("points");
    if (pts == j.end() || !pts->is_array()) return why = "no \"points\" array", false;
    if (pts->size() > StrokeEvaluation::kMaxPoints)
        return why = "a stroke has at most " + std::to_string(StrokeEvaluation::kMaxPoints) + " points, not " +
                     std::to_string(pts->size()),
               false;
    // A line without a subject keeps the default 0, so all such lines count as drawn by one
    // person.
    if (auto subject = j.find("subject"); subject != j.end()) {
        if (!subject->is_number_integer()) return why = "\"subject\" is not a whole number", false;
        s.subject = subject->get<int64_t>();
    }
    s.gesture = g->get<std::string>();
    s.points.clear();
    s.points.reserve(pts->size());
    for (size_t i = 0; i < pts->size(); ++i) {
        const json& p = (*pts)[i];
        // Two numbers are required and further ones are ignored, which lets the logs carry a time
        // as the third.
        if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number())
            return why = "point " + std::to_string(i) + " is not [x, y, …]", false;
        const double x = p[0].get<double>(), y = p[1].get<double>();
        // Tested while still double, because the narrowing to float below is only defined for
        // values a float can cover.
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > StrokeEvaluation::kMaxCoordinate ||
            std::fabs(y) > StrokeEvaluation::kMaxCoordinate)
            return why = "point " + std::to_string(i) + " lies outside ±" +
                         std::to_string(static_cast<long>(StrokeEvaluation::kMaxCoordinate)) + " pixels",
                   false;
        // The logs' y grows downwards; the game's reference coordinates have y up.
        s.points.push_back({static_cast<float>(x), static_cast<float>(-y)});
    }
    return true;
}

// End means that nothing was left to read; an empty line in the middle of the file is still a
// Line.
enum class LineRead { Line, End, TooLong };

// One line without its newline, never holding more than `limit` bytes of it: a file with no
// newline in it must not be read into memory whole.
LineRead ReadBoundedLine(std::istream& in, std::string& line, size_t limit) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    for (;;) {
        const int c = buf->sbumpc();
        // A last line without a newline is returned first, and the next call reports End.
        if (c == std::char_traits<char>::eof()) return line.empty() ? LineRead::End : LineRead::Line;
        if (c == '\n') return LineRead::Line;
        // Comes after the newline test, so a line of exactly `limit` bytes passes and one byte
        // more is TooLong.
        if (line.size() == limit) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}
}  // namespace

// Strokes are appended to `out`, and those read before an error stay in it. The stroke limit and
// the final emptiness test look at the whole vector, so callers should pass an empty one.
bool StrokeEvaluation::Load(const std::string& path, std::vector<StrokeSample>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string text;
    int number = 0;
    for (;;) {
        const LineRead read = ReadBoundedLine(in, text, kMaxLineBytes);
        if (read == LineRead::End) break;
        ++number;
        if (read == LineRead::TooLong) {
            error = path + ":" + std::to_string(number) + ": the line is longer than " + std::to_string(kMaxLineBytes) +
                    " bytes";
            return false;
        }
        // Blank lines are skipped after being counted, so the numbers in messages match the file.
        // The \r covers files with Windows line ends.
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (out.size() == kMaxStrokes) {
            error = path + ":" + std::to_string(number) + ": the file holds more than " + std::to_string(kMaxStrokes) +
                    " strokes";
            return false;
        }
        StrokeSample s;
        s.line = number;
        std::string why;
        // With exceptions turned off, a syntax error comes back as a discarded value and takes the
        // same error path as a bad sample.
        json j = json::parse(text, nullptr, false);
        if (j.is_discarded()) why = "not valid JSON";
        if (why.empty()) ReadSample(j, s, why);
        if (!why.empty()) {
            error = path + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        out.push_back(std::move(s));
    }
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

namespace {
// Tallies the verdicts, per shape and over all, into the command's report.
class StrokeScore {
public:
    // Files one verdict under the label the person was asked for, not under the shape that was
    // recognised.
    void Add(const StrokeSample& s, const game::RecognitionResult& r, const game::SpellRecognizer& recognizer) {
        Tally& t = _shapes[s.gesture];
        t.spell = game::SpellPatterns::Find(s.gesture) != nullptr;
        ++t.strokes;
        ++t.results[r.IsEmpty() ? "none" : std::string(r.pattern()->mId)];
        const engine::GestureMatch& m = r.match();
        const std::string seen(recognizer.GestureName(m.label));
        // The key joins shape and outcome, with "-" for a match that has no gesture name. This
        // shows what a rejected stroke looked like to the recogniser.
        ++t.nearest[(seen.empty() ? std::string("-") : seen) + " " + engine::ToString(m.outcome)];
        const bool correct = t.spell ? (!r.IsEmpty() && r.pattern()->mId == s.gesture) : r.IsEmpty();
        if (correct) ++t.correct;
        (t.spell ? _spellStrokes : _otherStrokes) += 1;
        (t.spell ? _spellCorrect : _otherRejected) += correct ? 1 : 0;
        ++_strokes;
    }

    // `timed` is passed in because it can exceed the scored strokes: warm-up strokes take time but
    // are not added. With 8 strokes of one spell by one subject, 5 warm up and 3 are scored, yet
    // the time is divided by 8.
    nlohmann::ordered_json Report(std::chrono::steady_clock::duration spent, size_t timed) const {
        // A share of nothing is null, which keeps a file without, say, any non-spell shapes from
        // showing a rejection of 0.
        auto share = [](int part, int whole) -> json {
            return whole > 0 ? json(static_cast<double>(part) / whole) : json(nullptr);
        };
        nlohmann::ordered_json report;
        report["strokes"] = _strokes;
        report["spell_accuracy"] = share(_spellCorrect, _spellStrokes);
        report["rejection"] = share(_otherRejected, _otherStrokes);
        report["us_per_stroke"] =
            std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(std::max<size_t>(timed, 1));
        nlohmann::ordered_json perShape = nlohmann::ordered_json::object();
        for (const auto& [name, t] : _shapes) {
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

private:
    struct Tally {
        bool spell = false;
        int strokes = 0;
        int correct = 0;
        std::map<std::string, int> results;
        std::map<std::string, int> nearest;  // which gesture the recogniser saw, and how it decided
    };
    std::map<std::string, Tally> _shapes;
    int _strokes = 0, _spellStrokes = 0, _spellCorrect = 0, _otherStrokes = 0, _otherRejected = 0;
};
}  // namespace

nlohmann::ordered_json StrokeEvaluation::Evaluate(const std::vector<StrokeSample>& samples,
                                                  const game::SpellRecognizer& recognizer) {
    StrokeScore score;
    std::chrono::steady_clock::duration spent{};
    for (const StrokeSample& s : samples) {
        // The clock covers recognition alone; the tallying stays outside it.
        const auto start = std::chrono::steady_clock::now();
        const game::RecognitionResult r = recognizer.Recognize(s.points);
        spent += std::chrono::steady_clock::now() - start;
        score.Add(s, r, recognizer);
    }
    return score.Report(spent, samples.size());
}

nlohmann::ordered_json StrokeEvaluation::EvaluateLearning(const std::vector<StrokeSample>& samples,
                                                          game::SpellRecognizer& recognizer) {
    StrokeScore score;
    std::chrono::steady_clock::duration spent{};
    // Each subject keeps their own templates; a file that mixes subjects switches between them.
    std::map<int64_t, std::string> learntBySubject;
    // Strokes of each spell seen so far per subject, for telling warm-up from scored ones.
    std::map<std::pair<int64_t, std::string>, int> seen;
    // Empty at first, so the first sample always takes the switch below and clears whatever the
    // recogniser had learnt before the call.
    std::optional<int64_t> current;
    std::set<int64_t> subjects;
    int fed = 0, learnt = 0, warmUp = 0;
    for (const StrokeSample& s : samples) {
        if (current != s.subject) {
            // The outgoing subject's templates must be saved before ForgetLearnt; in the other
            // order they would be lost when that subject comes up again.
            if (current) learntBySubject[*current] = recognizer.LearntText();
            recognizer.ForgetLearnt();
            if (auto it = learntBySubject.find(s.subject); it != learntBySubject.end()) {
                std::string ignored;
                recognizer.LoadLearnt(it->second, ignored);  // made by LearntText just now
            }
            current = s.subject;
            subjects.insert(s.subject);
        }
        const auto start = std::chrono::steady_clock::now();
        // Recognising comes before learning, so a stroke is judged by what earlier strokes taught
        // and never by itself.
        const game::RecognitionResult r = recognizer.Recognize(s.points);
        const bool kept = recognizer.Learn(s.points, r);
        spent += std::chrono::steady_clock::now() - start;
        ++fed;
        learnt += kept ? 1 : 0;
        // Shapes that are no spell stop at the first test, so they are scored from their first
        // stroke. For a spell the fifth stroke still warms up (5 <= 5) and the sixth is scored.
        if (game::SpellPatterns::Find(s.gesture) && ++seen[{s.subject, s.gesture}] <= kWarmUp) {
            ++warmUp;
            continue;
        }
        score.Add(s, r, recognizer);
    }
    nlohmann::ordered_json report = score.Report(spent, samples.size());
    report["learn"] = {{"fed", fed}, {"warm_up_per_spell", kWarmUp}, {"warm_up", warmUp}, {"learnt", learnt},
                       {"subjects", subjects.size()}};
    return report;
}

// Errors go to standard error with status 1, so standard output holds either the JSON line or
// nothing.
int StrokeEvaluation::Run(const std::string& path, bool learn) {
    std::vector<StrokeSample> samples;
    std::string error;
    if (!Load(path, samples, error)) {
        std::fprintf(stderr, "spirewarden: --evaluate-strokes: %s\n", error.c_str());
        return 1;
    }
    game::SpellRecognizer recognizer;
    const auto report = learn ? EvaluateLearning(samples, recognizer) : Evaluate(samples, recognizer);
    std::printf("%s\n", report.dump().c_str());
    return 0;
}

}  // namespace app
