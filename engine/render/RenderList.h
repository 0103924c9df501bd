#pragma once
// The flat list of live components of one kind that the renderer and the simulation walk
// each frame. A component joins when enabled and leaves when disabled; removal swaps the
// last entry into the hole, so both are constant time and no frame searches the scene.
#include <vector>

namespace engine {

template <class T>
class RenderList {
public:
    static const std::vector<T*>& items() { return List(); }
    /// `slot` is the component's own index holder, -1 while it is not listed.
    static void Add(T* item, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(List().size());
        List().push_back(item);
    }
    static void Remove(T* item, int& slot) {
        auto& list = List();
        if (slot < 0 || slot >= static_cast<int>(list.size()) || list[static_cast<size_t>(slot)] != item) return;
        T* last = list.back();
        list[static_cast<size_t>(slot)] = last;
        last->_renderSlot = slot;
        list.pop_back();
        slot = -1;
    }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
