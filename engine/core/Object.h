#pragma once
// Base of everything that lives in the world (game objects and their components).
// Every object owns a slot in a handle table: an index plus a generation, so that an
// ObjectRef can tell whether its target is still alive.
#include <cstdint>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t handleIndex() const { return _handleIndex; }
    uint32_t handleGeneration() const { return _handleGeneration; }
    /// True once Destroy was called; the object lives on until the end of the frame.
    bool isDestroying() const { return _destroying; }

    /// Looks an object up by handle; nullptr when it is gone or the generation differs.
    static Object* FromHandle(uint32_t index, uint32_t generation);

private:
    friend class World;
    uint32_t _handleIndex;
    uint32_t _handleGeneration;

protected:
    bool _destroying = false;
};

}  // namespace engine
