/*
 * Keeps one process-wide table of 32 names, indexed by layer number, behind every lookup,
 * definition and mask.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
// Slot 3 and those from 6 up stay empty, which marks them as unnamed.
std::array<std::string, Layers::kCount> BuiltIns() {
    std::array<std::string, Layers::kCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = BuiltIns();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Without this an empty name would match the first unnamed slot, 3 in the built-in set.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

bool Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return false;
    Names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        // The shift is unsigned because layer 31 reaches the sign bit. With the built-in names,
        // "Default" and "UI" give 1 | 32 = 33.
        if (layer >= 0) mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

void Layers::ResetToBuiltIns() { Names() = BuiltIns(); }

}  // namespace engine
