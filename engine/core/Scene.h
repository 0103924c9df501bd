#pragma once
// A loaded scene: a named set of root objects.
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& name() const { return _name; }
    /// The asset address it was loaded from (empty for scenes made in code).
    const std::string& address() const { return _address; }
    const std::vector<GameObject*>& rootObjects() const { return _roots; }
    bool isLoaded() const { return _loaded; }

private:
    friend class World;
    std::string _name;
    std::string _address;
    std::vector<GameObject*> _roots;
    bool _loaded = true;
};

}  // namespace engine
