#pragma once
// An animation state machine described in JSON:
//
//   {
//     "parameters": {"Attack": "bool", "Hit": "trigger"},
//     "clips": {
//       "Run": {"length": 1.0, "loop": true, "curves": [
//         {"path": "Body", "property": "localPosition", "keys": [[0, [0, 0, 0]], [0.5, [0, 0.2, 0]]]},
//         {"path": "Fx", "property": "active", "keys": [[0, false], [0.3, true]]}]}
//     },
//     "layers": [{
//       "name": "Base Layer", "default": "Run",
//       "states": [{"name": "Run", "clip": "Run", "speed": 1}, {"name": "Attack", "clip": "Attack"}],
//       "transitions": [
//         {"from": "Run", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "if"}]},
//         {"from": "Attack", "to": "Run", "exitTime": 1.0},
//         {"from": "Any", "to": "Death", "conditions": [{"parameter": "Dead", "mode": "if"}]}]
//     }]
//   }
//
// Curve properties: localPosition, localEulerAngles, localScale (three numbers, linear between
// keys) and active (steps). "path" names a descendant of the animator's object ("" is the
// object itself). A clip's length defaults to its last key. Conditions: "if" (bool true or
// trigger set) and "ifNot" (bool false). A transition with "exitTime" fires when the state's
// normalised time passes it (every loop for a looping state below 1) and its conditions hold;
// one without fires as soon as they hold. "Any" transitions are checked first and never
// re-enter the current state. Transitions switch at once (no cross-fade).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"

namespace engine {

struct AnimationCurve {
    enum class Property : uint8_t { LocalPosition, LocalEulerAngles, LocalScale, Active };
    std::string path;
    Property property = Property::LocalPosition;
    std::vector<float> times;
    std::vector<Vector3> values;  // Active: x is 0 or 1
    size_t binding = 0;           // index into the animator's binding table
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationCurve> curves;
};

struct AnimatorParameterDef {
    enum class Type : uint8_t { Bool, Trigger };
    std::string name;
    Type type = Type::Bool;
    bool defaultValue = false;
};

struct AnimatorCondition {
    int parameter = -1;
    bool wanted = true;  // "if": set; "ifNot": clear
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float offset = 0.0f;  // normalised time the target starts at
};

struct AnimatorStateDef {
    std::string name;
    std::string fullName;  // "<layer>.<name>"
    int clip = -1;
    float speed = 1.0f;
};

struct AnimatorLayerDef {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;  // any-state ones first, then in file order
    int FindState(std::string_view name) const;
};

class AnimatorController {
public:
    /// Parses a controller; nullptr with `error` set when the description is wrong.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& j, std::string name,
                                                             std::string* error = nullptr);
    static std::shared_ptr<const AnimatorController> FromFile(const std::string& path, std::string* error = nullptr);
    /// By asset address through the catalogue, cached per address.
    static std::shared_ptr<const AnimatorController> Load(std::string_view address, std::string* error = nullptr);

    const std::string& name() const { return _name; }
    const std::vector<AnimatorParameterDef>& parameters() const { return _parameters; }
    const std::vector<AnimationClip>& clips() const { return _clips; }
    const std::vector<AnimatorLayerDef>& layers() const { return _layers; }
    int FindParameter(std::string_view name) const;
    size_t bindingCount() const { return _bindingPaths.size(); }
    const std::string& bindingPath(size_t i) const { return _bindingPaths[i]; }

private:
    std::string _name;
    std::vector<AnimatorParameterDef> _parameters;
    std::vector<AnimationClip> _clips;
    std::vector<AnimatorLayerDef> _layers;
    std::vector<std::string> _bindingPaths;  // distinct curve paths
};

}  // namespace engine
