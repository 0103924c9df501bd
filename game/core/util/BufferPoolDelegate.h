#pragma once
// A maker of pooled objects: creates a new object for a pool key, as a rule by instantiating
// an asset template, and hands it over when it is ready (possibly on a later frame).
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class BufferPoolDelegate {
public:
    virtual ~BufferPoolDelegate() = default;
    virtual void GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) = 0;
};

}  // namespace game
