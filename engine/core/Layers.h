#pragma once
// The 32 object layers and their names. The engine names the built-in ones; the game defines
// its own at start.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;

    /// The layer called `name`, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The name of layer `layer`; empty when it has none (or is out of range).
    static std::string LayerToName(int layer);
    /// Names layer `layer` (0..31); an empty name frees it. False when out of range.
    static bool Define(int layer, std::string name);
    /// The bit mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// Back to the built-in names only.
    static void ResetToBuiltIns();
};

}  // namespace engine
