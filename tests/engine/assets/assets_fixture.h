// A runtime with the test components registered and an asset database on the fixture folder.
#pragma once

#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include "engine/assets/test_components.h"

#include <gtest/gtest.h>

#include <string>

namespace assets_test {

// MOKADO_TEST_FIXTURES has to be a string literal, because it is joined to "/assets" at compile
// time.
inline constexpr const char* FixtureRoot = MOKADO_TEST_FIXTURES "/assets";

class AssetsTest : public ::testing::Test {
protected:
    // Both references come out of runtime, so runtime must stay declared above them.
    AssetsTest() : census(runtime.system<Census>()), db(runtime.system<engine::AssetDatabase>()) {
        // These names are what the "type" keys in the fixture files are matched against, so a
        // component type missing here fails the load.
        runtime.registry().add<Fighter>("Fighter");
        runtime.registry().add<Glove>("Glove");
        runtime.registry().add<Reserved>("Reserved");
        db.setRoot(FixtureRoot);
        db.loadProject();
    }

    /// The object at "Root/child/..." among `roots`, active or not.
    static engine::GameObject* at(const std::vector<engine::GameObject*>& roots, std::string_view path) {
        // Without a slash, find gives npos and rootName is the whole path, so the root itself is
        // returned. "Red/body" gives "Red", and then "body" is looked up below it.
        const std::string_view rootName = path.substr(0, path.find('/'));
        for (engine::GameObject* root : roots)
            if (root->name() == rootName) {
                if (rootName.size() == path.size()) return root;
                engine::Transform* t = root->transform()->find(path.substr(rootName.size() + 1));
                return t ? t->gameObject() : nullptr;
            }
        return nullptr;
    }

    engine::Runtime runtime;
    Census& census;
    engine::AssetDatabase& db;
};

} // namespace assets_test
