#pragma once
// Prefabs (.lvobj) and scenes (.lvscene): JSON trees of objects with their components.
//
// An object node:
//     {
//       "name": "Enemy",                       default "GameObject"
//       "layer": "Enemy",                      a layer name or number, default 0
//       "tag": "Untagged",
//       "active": true,
//       "position": [0, 0, 0],                 local position
//       "rotation": [0, 90, 0],                local Euler degrees (or a raw [x, y, z, w])
//       "scale": [1, 1, 1],
//       "components": [
//         {"type": "EnemyBase", "enabled": true,
//          "fields": {"mSpeed": 3.5, "mBody": "Body", "mAnim": "Body:Animator"}}
//       ],
//       "children": [ { ...object node... } ],
//       "comment": "ignored"
//     }
// A node may instead stand for another prefab: {"prefab": "Assets/.../Arrow.lvobj", ...}.
// Its root is made from that file; the node's own keys then override: name, layer, tag,
// active and the transform replace the nested root's, a component entry whose type the
// nested root already has sets fields on that component (otherwise the component is added),
// and children are added after the nested ones. References inside the nested file stay
// relative to its root; those in the overriding node are relative to the outer prefab.
//
// A scene: {"name": "Scene1", "objects": [ ...object nodes... ]}. References in a scene start
// with the name of one of its root objects ("Level/Spawner").
//
// Faults in the data (an unknown component type, key or field, a value of the wrong kind, a
// reference to nothing) are reported one line each, naming the file, the object path and the
// name; the object is still made, without what failed.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Scene;
using Json = nlohmann::json;

class Prefab {
public:
    /// Parses a prefab or scene file; nullptr (and `error`) when it is not JSON of the right shape.
    static std::shared_ptr<const Prefab> Parse(std::string_view text, std::string file, std::string* error = nullptr);
    static std::shared_ptr<const Prefab> FromJson(Json document, std::string file, std::string* error = nullptr);

    /// The address or path it came from; starts every error line.
    const std::string& file() const { return _file; }
    const Json& document() const { return _document; }
    bool isScene() const { return _isScene; }
    /// The scene's name (scenes), or the root object's name.
    const std::string& name() const { return _name; }

private:
    std::string _file;
    std::string _name;
    Json _document;
    bool _isScene = false;
};

struct InstantiateOptions {
    /// Where error lines go besides the log (the content validator and tests collect them).
    std::vector<std::string>* errors = nullptr;
    /// Loads a nested prefab by address; the default asks the catalogue.
    std::function<std::shared_ptr<const Prefab>(const std::string& address)> loadNested;
};

/// Makes the prefab's objects under `parent` (nullptr: at the root of the active scene).
/// Every component wakes only after all fields and references are set. Returns the root, or
/// nullptr when the prefab is a scene or its root is not an object node.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, const InstantiateOptions& options = {});
/// The same from a node already in memory; `file` names it in error lines.
GameObject* InstantiateNode(const Json& node, std::string_view file, Transform* parent = nullptr,
                            const InstantiateOptions& options = {});
/// Makes a scene file's root objects in the active scene.
std::vector<GameObject*> InstantiateScene(const Prefab& scene, const InstantiateOptions& options = {});

/// Copies a live object and everything under it, placed under `parent` with the original's
/// local position, rotation and scale. References into the copied subtree point into the copy,
/// references elsewhere are kept. Components of unregistered types are left out (one error
/// line each).
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);

/// A live subtree as a prefab node, for writing prefab files (references become paths from
/// `root`; references outside it are written as null).
Json SerialisePrefab(const GameObject& root);

}  // namespace engine
