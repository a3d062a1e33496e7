/*
 * Copies the registered type names into a new list and sorts it, leaving registration order
 * untouched.
 */
#include "engine/core/component_registry.h"

#include <algorithm>

namespace engine {

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(types_.size());
    for (const auto& t : types_)
        out.push_back(t->name);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine
