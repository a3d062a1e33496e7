// Data files a hostile or careless hand may leave: whatever is there, loading ends in a LoadError that
// names the file, the place and the reason, and never blocks or crashes.
#include "engine/assets/assets_fixture.h"
#include "engine/assets/json_file.h"
#include "engine/assets/load_error.h"
#include "engine/assets/temp_asset_root.h"

#include "common/unprivileged.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

namespace assets_test {
namespace {

namespace fs = std::filesystem;

// Each case puts something different at scenes/x.json and expects the exact reason. Opening a pipe
// that has no writer can block, and /dev/zero never ends, so the kind of file has to be settled
// before its content is read.
TEST_F(AssetsTest, FilesThatAreNotPlainReadableFilesAreRefusedWithTheReason) {
    TempAssetRoot root;
    const fs::path scene = root.path() / "scenes" / "x.json";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* reason;
    };
    // The lambdas return void, which the ASSERT macros need. The last case is one byte over
    // MaxDataFileBytes, and its text pins that limit: 4194304 + 1 = 4194305.
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(scene.c_str(), 0644), 0); }, "not a regular file"},
        {"a folder", [&] { fs::create_directory(scene); }, "not a regular file"},
        {"a device", [&] { fs::create_symlink("/dev/zero", scene); }, "not a regular file"},
        {"a symbolic link loop", [&] { fs::create_symlink(scene, scene); },
         "too many levels of symbolic links"},
        {"no read permission",
         [&] {
             root.write("scenes/x.json", R"({"objects": []})");
             fs::permissions(scene, fs::perms::none);
         },
         "permission denied"},
        {"too large", [&] { root.write("scenes/x.json", std::string(engine::MaxDataFileBytes + 1, ' ')); },
         "the file is 4194305 bytes, more than the 4194304 it may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left at this path. A symbolic link is removed itself and not
        // followed, so /dev/zero is left alone.
        fs::remove_all(scene);
        fs::create_directories(scene.parent_path());
        c.arrange();
        // Set again for each case, so nothing remembered from the last one can answer for the new
        // file.
        db.setRoot(root.path());
        // Made after arrange, which still needs the right to create files, and gone at the end of
        // each pass, before the next cleanup. Root would read a file without permission bits, so
        // the permission case needs an ordinary user.
        test_files::Unprivileged user;
        ASSERT_TRUE(user.active());
        try {
            db.buildScene("x");
            ADD_FAILURE() << "accepted";
        } catch (const engine::LoadError& e) {
            EXPECT_EQ(e.file(), (root.path() / "scenes/x.json").generic_string());
            EXPECT_EQ(e.reason(), c.reason);
        }
    }
}

// Calls the parser directly on text, so no file is involved and "f.json" only labels the error.
TEST(JsonFile, ValuesTheParserCannotHoldAreLoadErrorsWithTheirPlace) {
    struct Case {
        const char* text;
        const char* pointer;
        const char* reason;
    };
    // 1e400 is beyond the largest double, about 1.8e308. Places are JSON Pointers, where "~" is
    // written ~0 and "/" is written ~1, so the key a/b~ becomes /a~1b~0. A value at the top has
    // the empty pointer.
    const Case cases[] = {
        {"1e400", "", "number overflow parsing '1e400'"},
        {R"({"objects": [{"name": "a", "position": [0, -1e400]}]})", "/objects/0/position/1",
         "number overflow parsing '-1e400'"},
        {R"({"a": {"b": 1, "b": 2}})", "/a/b", "the key \"b\" appears twice in the same object"},
        {R"({"objects": [{"name": "a"}, {"name": "b", "name": "c"}]})", "/objects/1/name",
         "the key \"name\" appears twice in the same object"},
        {R"({"a/b~": 1, "a/b~": 2})", "/a~1b~0", "the key \"a/b~\" appears twice in the same object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            engine::parseJson(c.text, "f.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::LoadError& e) {
            EXPECT_EQ(e.file(), "f.json");
            EXPECT_EQ(e.pointer(), c.pointer);
            EXPECT_EQ(e.reason(), c.reason);
        }
    }
    // The same key in different objects is no repeat.
    EXPECT_NO_THROW(engine::parseJson(R"([{"a": 1}, {"a": 2, "b": {"a": 3}}])", "f.json"));
}

// Works on a copy of the fixtures, because it adds files and overwrites project.json.
TEST_F(AssetsTest, EveryKindOfDataFileReportsANumberTooLargeAsALoadError) {
    TempAssetRoot root(FixtureRoot);
    root.write("scenes/huge.json", R"({"objects": [{"name": "a", "rotation": 1e400}]})");
    root.write("templates/huge.json", R"({"object": {"name": "a", "scale": [1e400, 1]}})");
    root.write("texts/huge.json", "[1e400]"); // texts are handed over as they are
    db.setRoot(root.path());
    EXPECT_THROW(db.buildScene("huge"), engine::LoadError);
    EXPECT_THROW(db.loadTemplate("huge"), engine::LoadError);
    EXPECT_EQ(db.text("huge"), "[1e400]");
    root.write("project.json", R"({"scenes": ["huge"], "physics": {"gravity": [0, 1e400]}})");
    try {
        db.loadProject();
        ADD_FAILURE() << "accepted";
    } catch (const engine::LoadError& e) {
        // The second entry of gravity is the one that overflows, hence index 1.
        EXPECT_EQ(e.pointer(), "/physics/gravity/1");
    }
}

} // namespace
} // namespace assets_test
