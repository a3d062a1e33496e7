/*
 * Loads one broken scene or template after another and checks that the LoadError names the right
 * file, the place in it and the reason, and that the failure leaves the runtime as it was. The
 * cases sit in a table that feeds a parameterized test, so a new fault needs only a fixture file
 * and a row. A separate test asks twice for the same broken template, to show that a failure does
 * not change later loads.
 */
#include "engine/assets/assets_fixture.h"
#include "engine/assets/load_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace assets_test {
namespace {

using engine::GameObject;

// Chooses between buildScene and loadTemplate for a row.
enum class Kind { Scene, Template };

struct BadFile {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* label;
    Kind kind;
    const char* name;    // as given to buildScene / loadTemplate
    // Can differ from the file asked for: loading bad/cycle_a reports templates/bad/cycle_b.json,
    // where the "extends" that closes the cycle stands.
    const char* file;    // the file the error names, from the asset root
    // A JSON Pointer, compared in full. It is empty when the fault belongs to the file as a whole,
    // as with a missing file or a syntax error.
    const char* pointer; // where in it
    // Only searched for within the reason, so a row may stop early, as UnknownField does in the
    // middle of the field list.
    const char* reason;  // part of the reason
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BadFile. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const BadFile& bad, std::ostream* os) {
    *os << bad.label;
}

// Pointers count from 0: /objects/1/components/0/type is the type of the first component of the
// second object. A misspelled key is itself the last part of its pointer, as in
// /objects/0/postion.
const BadFile BadFiles[] = {
    {"MissingScene", Kind::Scene, "nowhere", "scenes/nowhere.json", "", "no such file"},
    {"JsonSyntax", Kind::Scene, "scenes/bad/syntax.json", "scenes/bad/syntax.json", "",
     "invalid JSON at line 5"},
    {"UnknownComponentType", Kind::Scene, "scenes/bad/unknown_type.json", "scenes/bad/unknown_type.json",
     "/objects/1/components/0/type", "unknown component type \"Fightr\""},
    {"TypeThatRefusesToBeMade", Kind::Scene, "scenes/bad/reserved_type.json", "scenes/bad/reserved_type.json",
     "/objects/1/components/0/type", "cannot create \"Reserved\": reserved for later"},
    {"UnknownField", Kind::Scene, "scenes/bad/unknown_field.json", "scenes/bad/unknown_field.json",
     "/objects/0/components/0/masss", "unknown field \"masss\" of Fighter (its fields: mass, rounds"},
    {"WrongFieldType", Kind::Scene, "scenes/bad/wrong_field_type.json", "scenes/bad/wrong_field_type.json",
     "/objects/0/children/0/components/0/power", "expected a number, found a string"},
    {"UnknownLayerName", Kind::Scene, "scenes/bad/bad_layer.json", "scenes/bad/bad_layer.json",
     "/objects/1/layer", "unknown layer \"Grnd\" (layers: Default, Ground, Player)"},
    {"LayerOutOfRange", Kind::Scene, "scenes/bad/layer_out_of_range.json",
     "scenes/bad/layer_out_of_range.json", "/objects/0/layer", "layer 32 is out of range"},
    {"MissingName", Kind::Scene, "scenes/bad/missing_name.json", "scenes/bad/missing_name.json",
     "/objects/0/children/1", "missing \"name\""},
    {"UnknownObjectKey", Kind::Scene, "scenes/bad/unknown_key.json", "scenes/bad/unknown_key.json",
     "/objects/0/postion", "unknown key \"postion\""},
    {"DanglingReference", Kind::Scene, "scenes/bad/dangling_reference.json",
     "scenes/bad/dangling_reference.json", "/objects/0/components/0/opponent",
     "no object at \"Blue/body\" (\"Blue\" has no child named \"body\")"},
    {"ReferenceLacksComponent", Kind::Scene, "scenes/bad/lacking_component.json",
     "scenes/bad/lacking_component.json", "/objects/0/components/0/leftGlove",
     "object \"Red/body\" has no Glove component"},
    {"TemplateDanglingReference", Kind::Template, "bad/dangling_reference",
     "templates/bad/dangling_reference.json", "/object/components/0/leftGlove",
     "\"body\" has no child named \"lGlov\""},
    {"ExtensionCycle", Kind::Template, "bad/cycle_a", "templates/bad/cycle_b.json", "/extends",
     "cycle: bad/cycle_a -> bad/cycle_b -> bad/cycle_a"},
    {"MissingBase", Kind::Template, "bad/missing_base", "templates/bad/missing_base.json", "/extends",
     "no template \"bad/nowhere\" to extend"},
    {"RemovingWhatTheBaseLacks", Kind::Template, "bad/remove_absent", "templates/bad/remove_absent.json",
     "/object/children/0/remove", "nothing to remove: the base has no child named \"tail\""},
    // A fault inherited from a base is reported in the base's file, at its place there, though the
    // derived template removed the child before it.
    {"FaultInTheBase", Kind::Template, "bad/inherits_bad_field", "templates/bad/bad_base.json",
     "/object/children/1/components/0/mass", "expected a number, found a string"},
    {"FaultInTheOverride", Kind::Template, "bad/overrides_bad", "templates/bad/overrides_bad.json",
     "/object/children/0/children/0/components/0/power", "expected a number, found a string"},
};

class LoadErrors : public AssetsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(LoadErrors, NameFilePlaceAndReasonAndLeaveNothingBehind) {
    const BadFile& bad = GetParam();
    // Something already in the scene must survive the failed load untouched.
    db.buildScene("corner");
    // Counted after "corner" is built, so its components are part of the number to return to.
    const int before = census.alive;

    try {
        if (bad.kind == Kind::Scene)
            db.buildScene(bad.name);
        else
            db.loadTemplate(bad.name);
        // FAIL also leaves the test, so the checks below run only after a LoadError.
        FAIL() << "loaded without an error";
    } catch (const engine::LoadError& e) {
        const std::string file = std::string(FixtureRoot) + "/" + bad.file;
        EXPECT_EQ(e.file(), file);
        EXPECT_EQ(e.pointer(), bad.pointer);
        EXPECT_NE(e.reason().find(bad.reason), std::string::npos) << e.reason();
        // The full message is file, pointer and reason joined by ": ". With an empty pointer that
        // part and its separator drop out, giving "file: reason" and not "file: : reason".
        const std::string where = file + ": " + (*bad.pointer ? std::string(bad.pointer) + ": " : "");
        EXPECT_EQ(std::string(e.what()), where + e.reason());
    }

    // Asserted, because front() on an empty list would be undefined.
    ASSERT_EQ(runtime.sceneObjects().size(), 1u);
    EXPECT_EQ(runtime.sceneObjects().front()->name(), "Stool");
    // Also catches components left over from a half-built template, which would not show among the
    // scene objects.
    EXPECT_EQ(census.alive, before);
}

// The last argument names each case by its label, giving
// BadFiles/LoadErrors.NameFilePlaceAndReasonAndLeaveNothingBehind/MissingScene for the first row.
INSTANTIATE_TEST_SUITE_P(BadFiles, LoadErrors, ::testing::ValuesIn(BadFiles),
                         [](const auto& info) { return std::string(info.param.label); });

// Turns a load into its error message so that two attempts can be compared as text. Exceptions
// other than LoadError pass through and fail the test.
std::string failure(const std::function<void()>& load) {
    try {
        load();
    } catch (const engine::LoadError& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(AssetsTest, AFailedTemplateFailsTheSameWayWhenAskedAgainAndSparesItsBase) {
    const std::string first = failure([&] { db.loadTemplate("bad/overrides_bad"); });
    EXPECT_NE(first, "no error");
    // A second request that quietly returned a remembered null or a half-built object would give
    // "no error" here.
    EXPECT_EQ(failure([&] { db.loadTemplate("bad/overrides_bad"); }), first);
    GameObject* boxer = db.loadTemplate("boxer");
    ASSERT_NE(boxer, nullptr);
    // 60 is the mass in the boxer template itself, so nothing from the failed override has leaked
    // into it.
    EXPECT_EQ(boxer->getComponent<Fighter>()->mass, 60.0f);
}

} // namespace
} // namespace assets_test
