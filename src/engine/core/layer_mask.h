// Names of the 32 object layers and the bit set of layers that queries and filters take.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    std::uint32_t value = 0;

    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static constexpr LayerMask of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
    static constexpr LayerMask everything() { return {0xFFFFFFFFu}; }
    constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

class LayerTable {
public:
    static constexpr int Count = 32;
    LayerTable() { names_[0] = "Default"; }

    /// Index of the layer called `name`, or -1.
    int nameToLayer(std::string_view name) const {
        for (int i = 0; i < Count; ++i)
            if (!names_[i].empty() && names_[i] == name) return i;
        return -1;
    }
    const std::string& layerToName(int layer) const { return names_.at(static_cast<std::size_t>(layer)); }
    void setName(int layer, std::string name) {
        names_.at(static_cast<std::size_t>(layer)) = std::move(name);
    }

private:
    std::array<std::string, Count> names_{};
};

} // namespace engine
