/*
 * Looks up the AssetDatabase afresh on each call and passes the name on, so a change of the
 * current runtime takes effect at once.
 */
#include "engine/assets/resources.h"

#include "engine/assets/asset_database.h"
#include "engine/core/runtime.h"

#include <stdexcept>

namespace engine {

namespace {
AssetDatabase& database(std::string_view what) {
    Runtime* runtime = Runtime::current();
    if (!runtime) throw std::logic_error("Resources::" + std::string(what) + ": there is no runtime");
    // findSystem gives null when no database was added, which becomes an error naming the
    // Resources function called.
    AssetDatabase* db = runtime->findSystem<AssetDatabase>();
    if (!db)
        throw std::logic_error(
            "Resources::" + std::string(what) +
            ": the runtime has no AssetDatabase (add one with runtime.system<AssetDatabase>())");
    return *db;
}
} // namespace

GameObject* Resources::load(std::string_view name) {
    return database("load").loadTemplate(name);
}

const std::string& Resources::text(std::string_view name) {
    return database("text").text(name);
}

} // namespace engine
