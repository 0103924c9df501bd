/*
 * Builds a shared, read-only state machine from JSON, replacing the names in it with indices:
 * conditions refer to parameters, states to clips, transitions to states, and curves to a table of
 * distinct paths. The parsing order follows from this. Parameters and clips are read before the
 * layers that look them up, and a layer's states before its default and transitions. Loading by
 * address resolves it through the catalogue, parses the file and passes the result to the same
 * builder. A failed check ends the build with a null result and a message, so the caller gets a
 * complete controller or none.
 */
#include "engine/anim/AnimatorController.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/assets/Catalogue.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
using Json = nlohmann::json;

// The error string is optional throughout this API; without one the message is dropped.
bool FailWith(std::string* error, std::string msg) {
    if (error) *error = std::move(msg);
    return false;
}

// Checks the shape before each conversion, because the JSON library throws when a value is fetched
// as the wrong type. On false, `out` is left untouched.
bool ReadValue(const Json& v, AnimationCurve::Property prop, Vector3& out) {
    if (prop == AnimationCurve::Property::Active) {
        if (!v.is_boolean() && !v.is_number()) return false;
        // A flag is folded into x as exactly 0 or 1: true gives (1, 0, 0), and so does the number
        // 0.3, while 0 gives (0, 0, 0).
        out = {v.is_boolean() ? (v.get<bool>() ? 1.0f : 0.0f) : (v.get<float>() != 0 ? 1.0f : 0.0f), 0, 0};
        return true;
    }
    if (!v.is_array() || v.size() != 3) return false;
    for (const auto& e : v)
        if (!e.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}
}  // namespace

// Takes the short or the full name. The first match wins, so with duplicate names only the earlier
// state can be reached; -1 means none.
int AnimatorLayerDef::FindState(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n || states[i].fullName == n) return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view n) const {
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == n) return int(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& j, std::string name,
                                                                        std::string* error) {
    auto c = std::make_shared<AnimatorController>();
    c->_name = std::move(name);
    // Prefixes the controller's name and yields the null result, so each check below can report
    // and leave in one statement.
    auto fail = [&](std::string msg) -> std::shared_ptr<const AnimatorController> {
        FailWith(error, c->_name + ": " + msg);
        return nullptr;
    };
    if (!j.is_object()) return fail("a controller is an object");

    if (j.contains("parameters")) {
        const Json& ps = j["parameters"];
        if (!ps.is_object()) return fail("\"parameters\" maps names to \"bool\" or \"trigger\"");
        // The JSON library keeps object members sorted by key, so indices follow the alphabet and
        // not the file: "Hit" written before "Attack" still gets 1, and "Attack" gets 0.
        for (auto it = ps.begin(); it != ps.end(); ++it) {
            AnimatorParameterDef p;
            p.name = it.key();
            const Json& t = it.value();
            // Two spellings are accepted: the short "bool", or an object with "type" and an
            // optional "default". Only the object form can start a parameter as true.
            std::string type = t.is_string() ? t.get<std::string>() : t.value("type", std::string());
            if (type == "bool") p.type = AnimatorParameterDef::Type::Bool;
            else if (type == "trigger") p.type = AnimatorParameterDef::Type::Trigger;
            else return fail("parameter \"" + p.name + "\" has unknown type \"" + type + "\"");
            if (t.is_object()) p.defaultValue = t.value("default", false);
            c->_parameters.push_back(std::move(p));
        }
    }

    // Lives outside the clip loop so that clips animating the same path share one binding slot.
    std::map<std::string, size_t, std::less<>> pathIndex;
    std::map<std::string, int, std::less<>> clipIndex;
    if (j.contains("clips")) {
        const Json& cs = j["clips"];
        if (!cs.is_object()) return fail("\"clips\" maps names to clips");
        for (auto it = cs.begin(); it != cs.end(); ++it) {
            AnimationClip clip;
            clip.name = it.key();
            const Json& cj = it.value();
            clip.loop = cj.value("loop", false);
            float last = 0;
            for (const Json& cv : cj.value("curves", Json::array())) {
                AnimationCurve curve;
                curve.path = cv.value("path", std::string());
                std::string prop = cv.value("property", std::string());
                using P = AnimationCurve::Property;
                // Both rotation spellings lead to the same property, so a "localRotation" key also
                // holds three angles, not four quaternion parts.
                if (prop == "localPosition") curve.property = P::LocalPosition;
                else if (prop == "localEulerAngles" || prop == "localRotation") curve.property = P::LocalEulerAngles;
                else if (prop == "localScale") curve.property = P::LocalScale;
                else if (prop == "active") curve.property = P::Active;
                else return fail("clip \"" + clip.name + "\": unknown property \"" + prop + "\"");
                for (const Json& k : cv.value("keys", Json::array())) {
                    Vector3 v;
                    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !ReadValue(k[1], curve.property, v))
                        return fail("clip \"" + clip.name + "\": a key is [time, value]");
                    float t = k[0].get<float>();
                    // Only a step backwards is refused. Two keys may share a time, so whoever
                    // interpolates between neighbours can meet a span of zero.
                    if (!curve.times.empty() && t < curve.times.back())
                        return fail("clip \"" + clip.name + "\": keys out of time order");
                    curve.times.push_back(t);
                    curve.values.push_back(v);
                    last = std::max(last, t);
                }
                // Guarantees at least one key in every curve of a finished controller.
                if (curve.times.empty()) return fail("clip \"" + clip.name + "\": a curve without keys");
                // The table's current size is the next free index and is used only if the path is
                // new. Paths "Body", "Fx", "Body" get bindings 0, 1, 0.
                auto [pit, added] = pathIndex.try_emplace(curve.path, c->_bindingPaths.size());
                if (added) c->_bindingPaths.push_back(curve.path);
                curve.binding = pit->second;
                clip.curves.push_back(std::move(curve));
            }
            // With the last key at 0.5 the length defaults to 0.5. A clip without curves, or with
            // its only keys at 0, gets 1 so that the check below still passes.
            clip.length = cj.value("length", last > 0 ? last : 1.0f);
            // Written as a negation so that NaN is refused along with zero and negative lengths.
            if (!(clip.length > 0)) return fail("clip \"" + clip.name + "\": length must be above 0");
            // The index must be taken before the push, while the size still equals the new clip's
            // position.
            clipIndex[clip.name] = int(c->_clips.size());
            c->_clips.push_back(std::move(clip));
        }
    }

    const Json layers = j.value("layers", Json::array());
    if (!layers.is_array() || layers.empty()) return fail("a controller needs at least one layer");
    for (const Json& lj : layers) {
        AnimatorLayerDef layer;
        // A layer is pushed only once complete, so the list is empty just for the first one.
        // Unnamed later layers all get "Layer".
        layer.name = lj.value("name", c->_layers.empty() ? std::string("Base Layer") : std::string("Layer"));
        for (const Json& sj : lj.value("states", Json::array())) {
            AnimatorStateDef s;
            s.name = sj.value("name", std::string());
            if (s.name.empty()) return fail("layer \"" + layer.name + "\": a state without a name");
            s.fullName = layer.name + "." + s.name;
            s.speed = sj.value("speed", 1.0f);
            std::string clip = sj.value("clip", std::string());
            // A state without a clip is allowed and keeps -1, so users of the index must test for
            // it. Naming an unknown clip is an error.
            if (!clip.empty()) {
                auto it = clipIndex.find(clip);
                if (it == clipIndex.end()) return fail("state \"" + s.name + "\": no clip \"" + clip + "\"");
                s.clip = it->second;
            }
            layer.states.push_back(std::move(s));
        }
        // Must come before the default is read, since front() on an empty list is undefined.
        if (layer.states.empty()) return fail("layer \"" + layer.name + "\" has no states");
        std::string def = lj.value("default", layer.states.front().name);
        layer.defaultState = layer.FindState(def);
        if (layer.defaultState < 0) return fail("layer \"" + layer.name + "\": no default state \"" + def + "\"");

        // Sorted into two lists to put any-state transitions first while keeping file order within
        // each group. Run->Attack, Any->Death, Attack->Run ends up as Any->Death, Run->Attack,
        // Attack->Run.
        std::vector<AnimatorTransition> any, rest;
        for (const Json& tj : lj.value("transitions", Json::array())) {
            AnimatorTransition t;
            std::string from = tj.value("from", std::string("Any")), to = tj.value("to", std::string());
            // -1 stands for "any state" here but is also FindState's "not found", so the check
            // below looks at the text of `from` too. Leaving out "from" means the same as "Any".
            t.from = from == "Any" ? -1 : layer.FindState(from);
            t.to = layer.FindState(to);
            if ((from != "Any" && t.from < 0) || t.to < 0)
                return fail("layer \"" + layer.name + "\": transition " + from + " -> " + to + " names a missing state");
            // An explicit null counts as no exit time, whereas 0 is a real one; hence the separate
            // flag.
            if (tj.contains("exitTime") && !tj["exitTime"].is_null()) {
                t.hasExitTime = true;
                t.exitTime = tj["exitTime"].get<float>();
            }
            t.offset = tj.value("offset", 0.0f);
            for (const Json& cj : tj.value("conditions", Json::array())) {
                AnimatorCondition cond;
                std::string p = cj.value("parameter", std::string()), mode = cj.value("mode", std::string("if"));
                cond.parameter = c->FindParameter(p);
                if (cond.parameter < 0) return fail("transition " + from + " -> " + to + ": no parameter \"" + p + "\"");
                if (mode == "if") cond.wanted = true;
                else if (mode == "ifNot") cond.wanted = false;
                else return fail("transition " + from + " -> " + to + ": unknown mode \"" + mode + "\"");
                t.conditions.push_back(cond);
            }
            (t.from < 0 ? any : rest).push_back(std::move(t));
        }
        layer.transitions = std::move(any);
        layer.transitions.insert(layer.transitions.end(), rest.begin(), rest.end());
        c->_layers.push_back(std::move(layer));
    }
    return c;
}

// The path doubles as the controller's name, so messages from the builder begin with the file
// concerned.
std::shared_ptr<const AnimatorController> AnimatorController::FromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        FailWith(error, "cannot read " + path);
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // The last argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    Json j = Json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) {
        FailWith(error, path + ": not JSON");
        return nullptr;
    }
    return FromJson(j, path, error);
}

// Only successes are kept, so a failed address is tried again on the next call. The key is the
// address as written, so "Assets/a.json" and "Assets/./a.json" are cached separately.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view address, std::string* error) {
    // Controllers are small and shared by every copy of a model: read once, keep.
    static auto* cache = new std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>();
    if (auto it = cache->find(address); it != cache->end()) return it->second;
    std::string why;
    auto path = Catalogue::Get().Resolve(address, &why);
    if (!path) {
        FailWith(error, std::string(address) + ": " + why);
        return nullptr;
    }
    auto c = FromFile(path->string(), error);
    if (c) cache->emplace(std::string(address), c);
    return c;
}

}  // namespace engine
