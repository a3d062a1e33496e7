#include "engine/core/component_registry.h"

#include <algorithm>

namespace engine {

ComponentRegistry::Table::Table(const Table& other) {
    for (const std::unique_ptr<ComponentType>& type : other.types) {
        types.push_back(std::make_unique<ComponentType>(*type));
        byType.emplace(types.back()->type, types.back().get());
    }
    // Names as the original maps them: a name registered twice names its last type here too.
    for (const auto& [name, type] : other.byName)
        byName[name] = byType.at(type->type);
}

ComponentRegistry::Table& ComponentRegistry::ownTable() {
    if (table_.use_count() > 1) table_ = std::make_shared<Table>(*table_);
    return *table_;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(table_->types.size());
    for (const auto& t : table_->types)
        out.push_back(t->name);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine
