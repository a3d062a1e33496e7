/*
 * Checks that ZYNTheme activates the objects named like the chosen theme and deactivates the
 * others. The fixture builds the objects from matching lists of names and active flags, and
 * actives reads the flags back in the same order. Changes are requested by message or by a direct
 * call, with cases for duplicates, letter case, no match, a destroyed entry and an argument of the
 * wrong type.
 */
#include "framework/behaviours/zyn_theme.h"

#include "behaviour_fixture.h"

#include <string>
#include <vector>

namespace behaviours_test {
namespace {

using behaviours_test::PrintTo;

class ZYNThemeTest : public BehaviourTest {
protected:
    // Both lists must have the same length, since active is indexed by the position in names.
    ZYNTheme* themed(const std::vector<std::string>& names, const std::vector<bool>& active) {
        auto* theme = make<ZYNTheme>("Stage");
        for (std::size_t i = 0; i < names.size(); ++i) {
            engine::GameObject* go = runtime.createGameObject(names[i]);
            go->setActive(active[i]);
            theme->themes.emplace_back(go);
        }
        return theme;
    }
    // Needs every listed object alive, as each handle is dereferenced.
    static std::vector<bool> actives(const ZYNTheme& theme) {
        std::vector<bool> out;
        for (const auto& t : theme.themes)
            out.push_back(t->activeSelf());
        return out;
    }
};

struct ThemeCase {
    const char* name;
    std::vector<std::string> themes;
    std::vector<bool> before;
    const char* chosen;
    std::vector<bool> after;
};

class ZYNThemeChange : public ZYNThemeTest, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(ZYNThemeChange, ShowsExactlyTheObjectsNamedAfterTheTheme) {
    const ThemeCase& c = GetParam();
    ZYNTheme* theme = themed(c.themes, c.before);
    runFrames(2);
    EXPECT_EQ(actives(*theme), c.before) << "starting changes nothing";
    // The result of 1 is expected even when no theme matches, so it does not tell whether anything
    // was shown.
    EXPECT_EQ(theme->gameObject()->sendMessage("changeTheme", std::string(c.chosen)), 1);
    EXPECT_EQ(actives(*theme), c.after);
}

// With Night at indexes 0 and 2, {false, true, false} becomes {true, false, true}. A name that
// matches nothing, such as "night", hides all.
INSTANTIATE_TEST_SUITE_P(
    Names, ZYNThemeChange,
    ::testing::Values(
        ThemeCase{"OneMatch", {"Day", "Night", "Snow"}, {true, true, false}, "Night", {false, true, false}},
        ThemeCase{"NoMatchHidesAll", {"Day", "Night"}, {true, false}, "Dusk", {false, false}},
        ThemeCase{"DuplicatesShowTogether",
                  {"Night", "Day", "Night"},
                  {false, true, false},
                  "Night",
                  {true, false, true}},
        ThemeCase{"CaseSensitive", {"Day", "Night"}, {true, true}, "night", {false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZYNThemeTest, PassesOverDestroyedThemesAndWarnsOfAMessageWithoutAName) {
    ZYNTheme* theme = themed({"Day", "Night"}, {true, false});
    // The list keeps its entry for the destroyed object, so changeTheme has to step over index 0
    // to reach Night at index 1.
    runtime.destroy(theme->themes[0].get());
    theme->changeTheme("Night");
    EXPECT_TRUE(theme->themes[1]->activeSelf());

    // A number in place of a name must leave the flags as they are and log a warning.
    theme->gameObject()->sendMessage("changeTheme", 3);
    EXPECT_TRUE(theme->themes[1]->activeSelf());
    EXPECT_EQ(logged("warning: ZYNTheme on \"Stage\": changeTheme needs a theme name"), 1);
}

} // namespace
} // namespace behaviours_test
