/*
 * Gives each object a table slot for its lifetime and answers handle lookups from it. Slots are
 * reused after destruction, and the generation tells a slot's present object from earlier ones.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
struct HandleSlot {
    Object* object = nullptr;
    // Starts at 1 because ObjectRef takes generation 0 as no target.
    uint32_t generation = 1;
};
struct HandleTable {
    std::vector<HandleSlot> slots;
    std::vector<uint32_t> free;
};
// Never destroyed: objects may still be torn down by other statics at process exit.
HandleTable& Table() {
    static HandleTable* table = new HandleTable;
    return *table;
}
}  // namespace

Object::Object() {
    HandleTable& t = Table();
    if (!t.free.empty()) {
        _handleIndex = t.free.back();
        t.free.pop_back();
    } else {
        _handleIndex = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[_handleIndex].object = this;
    _handleGeneration = t.slots[_handleIndex].generation;
}

Object::~Object() {
    HandleTable& t = Table();
    HandleSlot& s = t.slots[_handleIndex];
    s.object = nullptr;
    // Outdates handles still held: once slot 5 goes from generation 1 to 2, a lookup of (5, 1)
    // gives nullptr.
    ++s.generation;
    t.free.push_back(_handleIndex);
}

Object* Object::FromHandle(uint32_t index, uint32_t generation) {
    HandleTable& t = Table();
    if (index >= t.slots.size()) return nullptr;
    const HandleSlot& s = t.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
