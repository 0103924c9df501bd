// Small offline synthesiser: turns a JSON description of a sound into a 16-bit WAV, or into
// Ogg Vorbis when the output ends in .ogg (music: a tenth of the size, which the browser
// build has to download before the game starts).
//
//   synth --out OUT.wav|OUT.ogg IN.json
//
// The parameter format is described in tools/synth/README.md.
#include <nlohmann/json.hpp>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Sound is built as floating-point samples at this rate: JSON descriptions become voices, render()
// adds each voice into one shared Mix, and a writer scales the finished buffer to the wanted peak
// and stores it. Music fixes the buffer's length first and lets tails wrap round to the start,
// while effects grow the buffer as layers arrive and may be crossfaded into a loop afterwards.
// Times are in seconds until render() turns them into frames; music counts in beats before that.
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Carries a message that already names the file or track. JSON exceptions are caught separately in
// main() and rethrown as this with the file name in front.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Attack, decay and release are in seconds; s is the level held after the decay, relative to the
// attack's top of 1.
struct Envelope {
    double a = 0.005, d = 0.05, s = 0.7, r = 0.05;
};

// One oscillator voice; instruments are voices without a pitch or timing yet.
struct Voice {
    Wave wave = Wave::Sine;
    double start = 0, duration = 0.1;
    double freq = 440, freqEnd = -1;  // -1: no sweep
    double sweepTime = -1;            // -1: sweep over the held duration
    bool expSweep = true;
    // Fraction of a cycle the square wave spends high; the other waves ignore it.
    double duty = 0.5;
    Envelope env;
    // Pan runs from -1 (left) through 0 to 1 (right).
    double volume = 0.5, pan = 0;
    // Rate is in Hz and depth a fraction of the pitch: 0.01 swings it 1% either way.
    double vibRate = 0, vibDepth = 0;
    // Cutoffs in Hz. 0 turns a filter off, and a lowpassEnd of 0 or less keeps the cutoff still.
    double lowpass = 0, lowpassEnd = -1, highpass = 0;
    std::vector<double> chord{0};  // semitone offsets sounded together
    double detune = 0;             // cents between the two halves of a doubled voice
    uint32_t seed = 1;
};

// The scale, pitch and volume factors compound from one repeat to the next, whereas semitones are
// looked up afresh for each and start over when the list runs out.
struct Repeat {
    int count = 1;
    double interval = 0.1, intervalScale = 1, pitch = 1, volume = 1;
    std::vector<double> semitones;
};

Wave parseWave(const std::string& w, const std::string& where) {
    if (w == "sine") return Wave::Sine;
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    if (w == "triangle") return Wave::Triangle;
    if (w == "noise") return Wave::Noise;
    throw Failure(where + ": unknown wave \"" + w + "\" (sine, square, saw, triangle, noise)");
}

// Overwrites the fields the JSON names and leaves the others as the caller set them, so the
// defaults come from the Voice passed in.
void readVoice(const json& j, Voice& v, const std::string& where) {
    if (j.contains("wave")) v.wave = parseWave(j["wave"].get<std::string>(), where);
    v.start = j.value("start", v.start);
    v.duration = j.value("duration", v.duration);
    v.freq = j.value("freq", v.freq);
    v.freqEnd = j.value("freqEnd", v.freqEnd);
    v.sweepTime = j.value("sweepTime", v.sweepTime);
    if (j.contains("sweep")) v.expSweep = j["sweep"].get<std::string>() != "linear";
    v.duty = j.value("duty", v.duty);
    if (j.contains("env")) {
        const auto& e = j["env"];
        v.env.a = e.value("a", v.env.a);
        v.env.d = e.value("d", v.env.d);
        v.env.s = e.value("s", v.env.s);
        v.env.r = e.value("r", v.env.r);
    }
    v.volume = j.value("volume", v.volume);
    v.pan = j.value("pan", v.pan);
    // An empty "vibrato" object still turns vibrato on, at 5 Hz and 1%.
    if (j.contains("vibrato")) {
        v.vibRate = j["vibrato"].value("rate", 5.0);
        v.vibDepth = j["vibrato"].value("depth", 0.01);
    }
    v.lowpass = j.value("lowpass", v.lowpass);
    v.lowpassEnd = j.value("lowpassEnd", v.lowpassEnd);
    v.highpass = j.value("highpass", v.highpass);
    if (j.contains("chord")) v.chord = j["chord"].get<std::vector<double>>();
    v.detune = j.value("detune", v.detune);
    v.seed = j.value("seed", v.seed);
}

// Band-limited step correction, so square and saw voices do not alias into hiss.
double polyBlep(double t, double dt) {
    // t is the phase in 0..1 and dt the phase step per sample. The result is non-zero only within
    // one step of the wrap: it climbs from 0 to 1 just before it and from -1 back to 0 just after.
    // Subtracting it from a saw turns the jump into a short curve.
    if (t < dt) { t /= dt; return t + t - t * t - 1.0; }
    if (t > 1.0 - dt) { t = (t - 1.0) / dt; return t * t + t + t + 1.0; }
    return 0.0;
}

struct Mix {
    int channels = 1;
    bool loop = false;
    std::vector<float> buf;  // interleaved
    size_t frames() const { return buf.size() / channels; }
    // A loop keeps the length it was given; otherwise the buffer grows to fit the longest voice
    // and keeps what is already mixed.
    void ensure(size_t frames) {
        if (!loop && frames * channels > buf.size()) buf.resize(frames * channels, 0.f);
    }
    void add(size_t frame, double l, double r) {
        size_t n = frames();
        // In a loop of 1000 frames, frame 1010 lands on 10. This needs a buffer that already has
        // its length, which renderMusic sets before it renders.
        if (loop) frame %= n;  // tails of a loop wrap to its start
        else if (frame >= n) return;
        if (channels == 1) buf[frame] += static_cast<float>(0.5 * (l + r));
        else {
            buf[frame * 2] += static_cast<float>(l);
            buf[frame * 2 + 1] += static_cast<float>(r);
        }
    }
};

// The release starts from the level reached when the note ends, not from s, so a note cut short in
// its attack does not jump. With a = 0.1 and held = 0.05 it fades from 0.5.
double envelopeAt(const Envelope& e, double t, double held) {
    auto level = [&](double x) {
        if (x < e.a) return e.a > 0 ? x / e.a : 1.0;
        x -= e.a;
        if (x < e.d) return 1.0 - (1.0 - e.s) * (e.d > 0 ? x / e.d : 1.0);
        return e.s;
    };
    if (t < held) return level(t);
    double rel = t - held;
    // Also catches a release of 0, which would otherwise divide by zero below.
    if (rel >= e.r) return 0.0;
    return level(held) * (1.0 - rel / e.r);
}

// Adds one voice to the mix sample by sample: pitch, oscillators or noise, lowpass, highpass, then
// envelope and pan. The release is rendered after the held duration, so a voice sounds longer than
// its duration says.
void render(const Voice& v, Mix& mix) {
    const double held = std::max(0.0, v.duration);
    const double total = held + std::max(0.0, v.env.r);
    const size_t first = static_cast<size_t>(std::llround(v.start * kRate));
    const size_t count = static_cast<size_t>(std::ceil(total * kRate));
    mix.ensure(first + count);
    // The 1 ms floor keeps t / sweepT defined for a voice with no held time.
    const double sweepT = v.sweepTime > 0 ? v.sweepTime : std::max(held, 1e-3);
    // Constant-power pan: in the centre both are 0.707, which the square root of 2 in mix.add's
    // arguments brings back to 1. Hard left gives 1.414 and 0.
    const double panL = std::cos((v.pan + 1) * kPi / 4), panR = std::sin((v.pan + 1) * kPi / 4);
    // Dividing by the root of the oscillator count keeps chords about as loud as single notes: a
    // doubled triad has 6, so the gain drops by 2.45.
    const double gain = v.volume / std::sqrt(static_cast<double>(v.chord.size()) * (v.detune > 0 ? 2 : 1));

    struct Osc { double phase = 0, ratio = 1; };
    std::vector<Osc> oscs;
    for (double st : v.chord) {
        double r = std::pow(2.0, st / 12.0);
        // Detune is split evenly, hence 2400 rather than 1200 cents per octave: 10 cents gives +5
        // and -5. The second half starts at another phase so that the pair does not begin in step.
        if (v.detune > 0) {
            oscs.push_back({0.0, r * std::pow(2.0, v.detune / 2400.0)});
            oscs.push_back({0.37, r * std::pow(2.0, -v.detune / 2400.0)});
        } else oscs.push_back({0.0, r});
    }
    uint32_t rng = v.seed * 2654435761u + 12345u;
    // noisePhase starts at 1 so that the first sample already draws a noise value.
    double lp1 = 0, lp2 = 0, hpIn = 0, hpOut = 0, noiseHold = 0, noisePhase = 1;

    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = envelopeAt(v.env, t, held);
        double f = v.freq;
        if (v.freqEnd > 0) {
            // k stops at 1, so the end pitch holds once the sweep is over. Halfway from 880 to 220
            // Hz the exponential sweep is at 440 and the linear one at 550.
            double k = std::min(1.0, t / sweepT);
            f = v.expSweep ? v.freq * std::pow(v.freqEnd / v.freq, k) : v.freq + (v.freqEnd - v.freq) * k;
        }
        if (v.vibDepth > 0) f *= 1.0 + v.vibDepth * std::sin(2 * kPi * v.vibRate * t);

        double s = 0;
        if (v.wave == Wave::Noise) {
            // Sample-and-hold noise: a pitch above the rate is white, lower pitches are grainier.
            noisePhase += f / kRate;
            // At 4410 Hz a new value is drawn about every 10 samples. Dropping the whole part
            // keeps the phase below 1 even when the pitch exceeds the rate.
            if (noisePhase >= 1.0 || f >= kRate) {
                noisePhase -= std::floor(noisePhase);
                rng = rng * 1664525u + 1013904223u;
                // The top 24 bits divided by 2^23 give 0 up to just under 2, shifted to -1 up to
                // just under 1.
                noiseHold = (static_cast<double>(rng >> 8) / 8388608.0) - 1.0;
            }
            s = noiseHold;
        } else {
            for (auto& o : oscs) {
                // Capped at half a cycle per sample, so the phase passes 1 at most once per step
                // and a single subtraction wraps it. The phase is accumulated, not computed from
                // t, so a changing pitch does not make the wave jump.
                const double dt = std::min(0.5, f * o.ratio / kRate);
                const double p = o.phase;
                double x = 0;
                switch (v.wave) {
                    case Wave::Sine: x = std::sin(2 * kPi * p); break;
                    case Wave::Saw: x = 2 * p - 1 - polyBlep(p, dt); break;
                    case Wave::Square: {
                        x = p < v.duty ? 1.0 : -1.0;
                        x += polyBlep(p, dt);
                        // The square has a second edge, falling at duty; q is the phase since that
                        // edge, wrapped into 0..1. With p = 0.1 and duty 0.5 it is 0.6. The
                        // correction has the opposite sign because the step goes down.
                        double q = p - v.duty;
                        if (q < 0) q += 1;
                        x -= polyBlep(q, dt);
                        break;
                    }
                    // Runs from -1 at phase 0 to 1 at 0.5 and back. It has no step, so it needs no
                    // correction.
                    case Wave::Triangle: x = 1.0 - 4.0 * std::abs(p - 0.5); break;
                    case Wave::Noise: break;
                }
                s += x;
                o.phase += dt;
                if (o.phase >= 1) o.phase -= 1;
            }
        }
        if (v.lowpass > 0) {
            double fc = v.lowpass;
            // The cutoff glides over the whole voice, release included, unlike the pitch sweep,
            // which by default ends with the held part.
            if (v.lowpassEnd > 0) fc = v.lowpass * std::pow(v.lowpassEnd / v.lowpass, std::min(1.0, t / total));
            const double a = 1.0 - std::exp(-2 * kPi * std::min(fc, 20000.0) / kRate);
            // Two one-pole filters in series, the second fed by the first, for a steeper cut than
            // one gives.
            lp1 += a * (s - lp1);
            lp2 += a * (lp1 - lp2);
            s = lp2;
        }
        if (v.highpass > 0) {
            const double rc = 1.0 / (2 * kPi * v.highpass), dtS = 1.0 / kRate, al = rc / (rc + dtS);
            hpOut = al * (hpOut + s - hpIn);
            hpIn = s;
            s = hpOut;
        }
        // The envelope comes after the filters, so their ringing fades with the note and cannot
        // outlast it.
        s *= env * gain;
        mix.add(first + i, s * panL * std::sqrt(2.0), s * panR * std::sqrt(2.0));
    }
}

// ---- music -------------------------------------------------------------------------

int noteNumber(const std::string& n, const std::string& where) {
    static const std::map<char, int> base{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    // The letter may be in either case, and accidentals add up. "Bb3" is 11 - 1 + 12 * 4 = 58.
    if (n.empty() || !base.count(static_cast<char>(std::toupper(n[0])))) throw Failure(where + ": bad note \"" + n + "\"");
    int v = base.at(static_cast<char>(std::toupper(n[0])));
    size_t i = 1;
    while (i < n.size() && (n[i] == '#' || n[i] == 'b')) v += n[i++] == '#' ? 1 : -1;
    if (i >= n.size()) throw Failure(where + ": note \"" + n + "\" needs an octave");
    return v + 12 * (std::stoi(n.substr(i)) + 1);  // C4 = 60
}

// A4 is note 69 at 440 Hz and 12 notes double the pitch, so 60 gives about 261.6 Hz. Fractions are
// allowed, which lets transpose take part semitones.
double midiHz(double m) { return 440.0 * std::pow(2.0, (m - 69.0) / 12.0); }

struct Chord {
    int root = 0;  // pitch class
    std::vector<int> tones;  // semitones above the root
    double beats = 4;
};

// Reads root, at most one accidental, quality and optional ":beats": "F#m7:2" gives root 6, tones
// 0 3 7 10 and 2 beats. Unlike in noteNumber, the letter must be upper case.
Chord parseChord(const std::string& tok, const std::string& where) {
    auto colon = tok.find(':');
    Chord c;
    std::string name = tok.substr(0, colon);
    if (colon != std::string::npos) c.beats = std::stod(tok.substr(colon + 1));
    static const std::map<char, int> base{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.empty() || !base.count(name[0])) throw Failure(where + ": bad chord \"" + tok + "\"");
    c.root = base.at(name[0]);
    size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) c.root += name[i++] == '#' ? 1 : -1;
    std::string q = name.substr(i);
    if (q == "" ) c.tones = {0, 4, 7};
    else if (q == "m") c.tones = {0, 3, 7};
    else if (q == "7") c.tones = {0, 4, 7, 10};
    else if (q == "m7") c.tones = {0, 3, 7, 10};
    else if (q == "maj7") c.tones = {0, 4, 7, 11};
    else if (q == "sus4") c.tones = {0, 5, 7};
    else if (q == "sus2") c.tones = {0, 2, 7};
    else if (q == "dim") c.tones = {0, 3, 6};
    else if (q == "5") c.tones = {0, 7};
    else throw Failure(where + ": unknown chord quality in \"" + tok + "\"");
    // Brings accidentals back into 0..11: Cb goes from -1 to 11 and B# from 12 to 0.
    c.root = (c.root + 12) % 12;
    return c;
}

std::vector<std::string> tokens(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

// Times are in beats from the start of the piece. midi stays empty for drum hits, which keep the
// instrument's own pitch.
struct NoteEvent { double beat, beats; std::vector<double> midi; double vel = 1; };

// Turns each track into note events by one of three notations, then renders them all the same way.
// main() must have set the mix's channels and loop flag before the call.
void renderMusic(const json& j, Mix& mix, const std::string& file) {
    const double tempo = j.at("tempo").get<double>();
    const double bpb = j.value("beatsPerBar", 4.0);
    const int bars = j.at("bars").get<int>();
    const double spb = 60.0 / tempo;
    const double totalBeats = bars * bpb;
    // The length is fixed before any note is rendered, so tails past the end wrap. 8 bars of 4
    // beats at tempo 120 are 32 beats of 0.5 s: 16 s, or 705,600 frames.
    mix.buf.assign(static_cast<size_t>(std::llround(totalBeats * spb * kRate)) * mix.channels, 0.f);

    std::map<std::string, Voice> instruments;
    for (auto& [name, desc] : j.at("instruments").items()) {
        Voice v;
        readVoice(desc, v, file + ": instrument " + name);
        instruments[name] = v;
    }
    std::vector<Chord> progression;
    if (j.contains("chords"))
        for (auto& t : tokens(j["chords"].get<std::string>())) progression.push_back(parseChord(t, file));
    double progBeats = 0;
    for (auto& c : progression) progBeats += c.beats;
    auto chordAt = [&](double beat) -> const Chord& {
        // The progression repeats: with "Am:4 F:4", beat 13 becomes 5 and falls in F. The small
        // margin below lets a beat that rounding left just short of a change take the new chord.
        double b = std::fmod(beat, progBeats);
        for (auto& c : progression) {
            if (b < c.beats - 1e-9) return c;
            b -= c.beats;
        }
        return progression.back();
    };

    int trackNo = 0;
    for (const auto& tr : j.at("tracks")) {
        const std::string where = file + ": track " + std::to_string(trackNo++);
        const std::string instName = tr.at("instrument").get<std::string>();
        if (!instruments.count(instName)) throw Failure(where + ": unknown instrument \"" + instName + "\"");
        const Voice& inst = instruments[instName];
        // Bars count from 0 and toBar is exclusive: with 4 beats per bar, fromBar 2 starts at beat
        // 8.
        const double from = tr.value("fromBar", 0) * bpb;
        const double to = std::min(totalBeats, tr.value("toBar", bars) * bpb);
        const double gate = tr.value("gate", 0.9);
        const double vol = tr.value("volume", 1.0);
        const int octave = tr.value("octave", 4);
        const double transpose = tr.value("transpose", 0.0);
        std::vector<NoteEvent> ev;
        bool pitched = true;

        if (tr.contains("notes")) {
            // Explicit notes "E5:1 r:0.5 C4+E4+G4:2", repeated until the track's end.
            auto toks = tokens(tr["notes"].get<std::string>());
            if (toks.empty()) throw Failure(where + ": empty notes");
            double b = from;
            // The margin keeps rounding in b from starting an extra note at the end. A note that
            // starts before the end is not shortened.
            for (size_t k = 0; b < to - 1e-9; k = (k + 1) % toks.size()) {
                const auto& t = toks[k];
                auto colon = t.find(':');
                if (colon == std::string::npos) throw Failure(where + ": note \"" + t + "\" needs \":beats\"");
                double beats = std::stod(t.substr(colon + 1));
                if (beats <= 0) throw Failure(where + ": note \"" + t + "\" has no length");
                std::string n = t.substr(0, colon);
                // A rest adds no event but still moves b on.
                if (n != "r") {
                    NoteEvent e{b, beats, {}};
                    size_t p = 0;
                    while (p <= n.size()) {
                        size_t q = n.find('+', p);
                        if (q == std::string::npos) q = n.size();
                        e.midi.push_back(noteNumber(n.substr(p, q - p), where) + transpose);
                        p = q + 1;
                    }
                    ev.push_back(e);
                }
                b += beats;
            }
        } else if (tr.contains("pattern")) {
            // Step pattern over the chord progression or for unpitched drums:
            //   x / X hit (X accented), . rest, digits pick a chord tone (0 = root).
            const std::string pat = tr["pattern"].get<std::string>();
            const double step = tr.value("step", 0.25);
            const std::string voicing = tr.value("voicing", "drum");
            pitched = voicing != "drum";
            if (pitched && progression.empty()) throw Failure(where + ": pitched pattern needs \"chords\"");
            size_t k = 0;
            for (double b = from; b < to - 1e-9; b += step, k = (k + 1) % pat.size()) {
                char c = pat[k];
                if (c == '.' || c == ' ' || c == '-') continue;
                // Accented hits play at full velocity, x at 0.8 and digits at 0.9.
                NoteEvent e{b, step, {}, c == 'X' ? 1.0 : (c == 'x' ? 0.8 : 0.9)};
                if (pitched) {
                    const Chord& ch = chordAt(b);
                    const int base = 12 * (octave + 1) + ch.root;
                    if (voicing == "root") e.midi.push_back(base + transpose);
                    else if (voicing == "chord")
                        for (int t : ch.tones) e.midi.push_back(base + t + transpose);
                    else if (voicing == "arp") {
                        int idx = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : 0;
                        int n = static_cast<int>(ch.tones.size());
                        // Digits past the last chord tone go up an octave: with a triad, 4 picks
                        // tone 4 % 3 = 1 and adds 12 * (4 / 3) = 12.
                        e.midi.push_back(base + ch.tones[idx % n] + 12 * (idx / n) + transpose);
                    } else throw Failure(where + ": unknown voicing \"" + voicing + "\" (root, chord, arp, drum)");
                }
                // A held note lasts until the next hit in the pattern.
                size_t len = 1;
                while (len < pat.size() && pat[(k + len) % pat.size()] == '-') ++len;
                // Dashes after a hit lengthen it, wrapping past the pattern's end: "x--." at step
                // 0.25 lasts 0.75 beats.
                e.beats = step * static_cast<double>(len);
                ev.push_back(e);
            }
        } else if (tr.contains("chordsHeld")) {
            // Sustained pad following the progression.
            pitched = true;
            for (double b = from; b < to - 1e-9;) {
                const Chord& ch = chordAt(b);
                double rem = std::fmod(b, progBeats), acc = 0, len = ch.beats;
                // Finds how much of the current chord is left, so a track may start inside one:
                // from beat 2 of "Am:4 F:4" the first note lasts 2 beats, and F follows at beat 4.
                for (auto& c : progression) { if (rem < acc + c.beats - 1e-9) { len = acc + c.beats - rem; break; } acc += c.beats; }
                NoteEvent e{b, std::min(len, to - b), {}};
                const int base = 12 * (octave + 1) + ch.root;
                for (int t : ch.tones) e.midi.push_back(base + t + transpose);
                ev.push_back(e);
                b += len;
            }
        } else throw Failure(where + ": needs \"notes\", \"pattern\" or \"chordsHeld\"");

        for (const auto& e : ev) {
            Voice v = inst;
            v.start = e.beat * spb;
            v.volume = inst.volume * vol * e.vel;
            // Seeding from the beat gives hits at different times different noise, yet the same
            // source renders the same each time: beat 1.5 gives 1507.
            v.seed = static_cast<uint32_t>(e.beat * 1000) + 7;
            if (pitched) {
                v.duration = e.beats * spb * gate;
                const double f0 = midiHz(e.midi[0]);
                // Keeps the instrument's sweep ratio: one that falls from 440 to 220 falls from
                // 880 to 440 on a note at 880 Hz.
                if (inst.freqEnd > 0) v.freqEnd = f0 * inst.freqEnd / inst.freq;
                v.freq = f0;
                v.chord.clear();
                // Offsets are relative to the first note, whose pitch became freq: 60, 64 and 67
                // turn into 0, 4 and 7. They replace any chord of the instrument's own.
                for (double m : e.midi) v.chord.push_back(m - e.midi[0]);
            }
            render(v, mix);
        }
    }
}

// ---- effects -----------------------------------------------------------------------

void renderEffect(const json& j, Mix& mix, const std::string& file) {
    int n = 0;
    for (const auto& l : j.at("layers")) {
        const std::string where = file + ": layer " + std::to_string(n++);
        Voice v;
        readVoice(l, v, where);
        Repeat r;
        if (l.contains("repeat")) {
            const auto& rj = l["repeat"];
            r.count = rj.value("count", 1);
            r.interval = rj.value("interval", 0.1);
            r.intervalScale = rj.value("intervalScale", 1.0);
            r.pitch = rj.value("pitch", 1.0);
            r.volume = rj.value("volume", 1.0);
            if (rj.contains("semitones")) r.semitones = rj["semitones"].get<std::vector<double>>();
            // The list sets the count only when none is given; an explicit larger count cycles
            // through it.
            if (!r.semitones.empty() && !rj.contains("count")) r.count = static_cast<int>(r.semitones.size());
        }
        double t = v.start, gap = r.interval, pitch = 1, vol = 1;
        for (int k = 0; k < r.count; ++k) {
            Voice w = v;
            w.start = t;
            double st = r.semitones.empty() ? 0 : r.semitones[k % r.semitones.size()];
            double mul = pitch * std::pow(2.0, st / 12.0);
            w.freq *= mul;
            // The end pitch moves with the start, so a repeat keeps the shape of its sweep.
            if (w.freqEnd > 0) w.freqEnd *= mul;
            w.volume *= vol;
            w.seed = v.seed + static_cast<uint32_t>(k) * 7919u;
            render(w, mix);
            // With interval 0.1 and intervalScale 0.5 the repeats start 0, 0.1 and 0.15 s after
            // the first.
            t += gap;
            gap *= r.intervalScale;
            pitch *= r.pitch;
            vol *= r.volume;
        }
    }
    // Applied after all layers, so it can cut tails as well as pad with silence.
    if (j.contains("length")) {
        size_t frames = static_cast<size_t>(std::llround(j["length"].get<double>() * kRate));
        mix.buf.resize(frames * mix.channels, 0.f);
    }
}

// A looping effect: its last tenth of a second is blended into its start and cut off,
// so the end joins the start without a click (filters and detuned voices never line up
// by themselves).
void crossfadeLoop(Mix& mix) {
    const size_t n = mix.frames();
    // A quarter of the sound at most, so a short loop keeps at least three quarters of its frames.
    const size_t fade = std::min<size_t>(kRate / 10, n / 4);
    if (fade == 0) return;
    const size_t keep = n - fade;
    for (size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(fade);
        for (int c = 0; c < mix.channels; ++c) {
            float& head = mix.buf[i * mix.channels + c];
            // At i = 0 the head is wholly the tail's first sample, which used to follow the frame
            // that now ends the loop; that is what makes the join continuous. The tail is read
            // here, so the buffer may shrink only afterwards.
            head = head * k + mix.buf[(keep + i) * mix.channels + c] * (1.f - k);
        }
    }
    mix.buf.resize(keep * mix.channels);
}

// Scales quiet sounds up as well as loud ones down: a maximum of 0.35 with peak 0.7 gives 2.
// Silence gives 0, which avoids a division by zero.
double normalisingScale(const Mix& mix, double peak) {
    float maxAbs = 0;
    for (float s : mix.buf) maxAbs = std::max(maxAbs, std::abs(s));
    return maxAbs > 0 ? peak / maxAbs : 0;
}

void writeWav(const fs::path& out, const Mix& mix, double peak) {
    const double scale = normalisingScale(mix, peak);
    std::vector<int16_t> pcm(mix.buf.size());
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(mix.buf[i] * scale, -1.0, 1.0) * 32767));

    // absolute() gives a bare file name a parent directory to create.
    fs::create_directories(fs::absolute(out).parent_path());
    std::ofstream f(out, std::ios::binary);
    if (!f) throw Failure(out.string() + ": cannot write");
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    f.write("RIFF", 4); u32(36 + dataBytes); f.write("WAVE", 4);
    f.write("fmt ", 4); u32(16); u16(1); u16(static_cast<uint16_t>(mix.channels)); u32(kRate);
    u32(kRate * mix.channels * 2); u16(static_cast<uint16_t>(mix.channels * 2)); u16(16);
    f.write("data", 4); u32(dataBytes);
    f.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
    if (!f) throw Failure(out.string() + ": write failed");
}

// Vorbis at this quality (about 90-100 kbit/s stereo here) keeps the synthesised music clean; the
// stream's last granule position holds the exact sample count, so a loop keeps its length.
constexpr float kVorbisQuality = 0.4f;

// Feeds the scaled mix to the encoder in chunks and writes Ogg pages as they fill. The order
// matters: header packets, audio, end mark, then a last flush.
void writeOgg(const fs::path& out, const Mix& mix, double peak) {
    const double scale = normalisingScale(mix, peak);
    fs::create_directories(fs::absolute(out).parent_path());
    std::ofstream f(out, std::ios::binary);
    if (!f) throw Failure(out.string() + ": cannot write");

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, mix.channels, kRate, kVorbisQuality) != 0) {
        vorbis_info_clear(&vi);
        throw Failure(out.string() + ": the Vorbis encoder refused the format");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "spirewarden synth");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed serial number, so the same source always gives the same bytes.
    ogg_stream_init(&os, 0x53706972);

    auto writePage = [&](const ogg_page& og) {
        f.write(reinterpret_cast<const char*>(og.header), og.header_len);
        f.write(reinterpret_cast<const char*>(og.body), og.body_len);
    };
    ogg_packet header, comments, codebooks;
    // A decoder needs these three packets before any audio. Flushing after them ends the page, so
    // audio starts on a fresh one.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page og;
    while (ogg_stream_flush(&os, &og)) writePage(og);

    // Must run after each vorbis_analysis_wrote: it takes out the blocks that are complete, turns
    // them into packets and writes full pages. Partly filled pages wait for more data.
    auto drain = [&] {
        ogg_packet op;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) writePage(og);
            }
        }
    };
    const size_t frames = mix.frames();
    constexpr size_t kChunk = 4096;
    for (size_t at = 0; at < frames; at += kChunk) {
        const size_t n = std::min(kChunk, frames - at);
        // The encoder wants one array per channel, while the mix is interleaved, so the loop below
        // separates them.
        float** in = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < mix.channels; ++c)
                in[c][i] = static_cast<float>(
                    std::clamp(mix.buf[(at + i) * mix.channels + c] * scale, -1.0, 1.0));
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&vd, 0);  // end of stream
    drain();
    while (ogg_stream_flush(&os, &og)) writePage(og);

    // Released in the reverse of the order they were set up; the info goes last because the
    // encoder state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (!f) throw Failure(out.string() + ": write failed");
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out, in;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A trailing --out without a value falls through to the usage message.
        if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (!a.empty() && a[0] != '-') in = a;
        else {
            std::cerr << "usage: synth --out OUT.wav|OUT.ogg IN.json\n";
            return 2;
        }
    }
    if (out.empty() || in.empty()) {
        std::cerr << "usage: synth --out OUT.wav|OUT.ogg IN.json\n";
        return 2;
    }
    try {
        std::ifstream f(in);
        if (!f) throw Failure(in.string() + ": cannot open");
        json j;
        try {
            // The last two arguments make bad input throw and let the JSON contain comments.
            j = json::parse(f, nullptr, true, true);
        } catch (const json::exception& e) {
            throw Failure(in.string() + ": " + e.what());
        }
        Mix mix;
        const bool music = j.value("type", "effect") == "music";
        mix.channels = j.value("channels", music ? 2 : 1);
        if (mix.channels != 1 && mix.channels != 2) throw Failure(in.string() + ": channels must be 1 or 2");
        try {
            if (music) {
                // Set before rendering, since Mix::add wraps on it. A looping effect leaves it off
                // and is crossfaded later, because its length is known only once its layers are
                // rendered.
                mix.loop = true;
                renderMusic(j, mix, in.string());
            } else {
                renderEffect(j, mix, in.string());
                if (j.value("loop", false)) crossfadeLoop(mix);
            }
        } catch (const json::exception& e) {
            throw Failure(in.string() + ": " + e.what());
        }
        if (mix.buf.empty()) throw Failure(in.string() + ": the sound is empty");
        const double peak = j.value("peak", music ? 0.7 : 0.85);
        // The comparison is exact, so ".OGG" or any other ending gives a WAV.
        if (out.extension() == ".ogg") writeOgg(out, mix, peak);
        else writeWav(out, mix, peak);
    } catch (const std::exception& e) {
        std::cerr << "synth: error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
