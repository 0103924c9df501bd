#pragma once
// A set of object handles (an object's index and generation, as an ObjectRef holds them) in
// one open-addressed table: membership in constant time, and no allocation unless the set
// outgrows its table. The pool's queues use it to keep every object in them once without a
// pass over thousands of shots on each return.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

class HandleSet {
public:
    /// The key of a handle; never 0 (a live handle's generation is never 0).
    static uint64_t Key(uint32_t index, uint32_t generation) { return (uint64_t(generation) << 32) | index; }

    bool Contains(uint64_t key) const;
    /// False when it was already in.
    bool Insert(uint64_t key);
    void Erase(uint64_t key);
    void Clear();
    /// Room for `n` keys without growing.
    void Reserve(std::size_t n);
    std::size_t size() const { return _size; }

private:
    std::size_t Home(uint64_t key) const {
        key ^= key >> 29;
        key *= 0xbf58476d1ce4e5b9ull;
        key ^= key >> 32;
        return std::size_t(key) & (_slots.size() - 1);
    }
    void Rehash(std::size_t capacity);

    std::vector<uint64_t> _slots;  // 0: empty; the size is a power of two
    std::size_t _size = 0;
};

}  // namespace game
