/*
 * Parses animator controllers from JSON and checks both the resulting structure and the errors for
 * broken documents. One test reads a valid controller and looks at what the parser resolves or
 * reorders: names to indices, transitions and events. The rest is a table in which each row holds
 * a document with a fault and the exact place and message expected, run as a separate test. Rows
 * about transitions splice their text into a shared base controller, so the states and parameters
 * around the fault are valid.
 */
#include "engine/assets/load_error.h"
#include "engine/render/animator_controller.h"

#include <gtest/gtest.h>

#include <string>

namespace render_test {

using engine::AnimatorController;
using engine::LoadError;

namespace {

// Not JSON until the TRANSITIONS marker is replaced. It declares one parameter of each type, so a
// condition can be tried against any of them, and its "jab" state has no clip. Messages in the
// table list these names in this order, so adding or reordering parameters or states changes the
// expected texts.
const char* const Base = R"({
  "parameters": [ { "name": "punch", "type": "trigger" }, { "name": "speed", "type": "float" },
                  { "name": "combo", "type": "int" }, { "name": "guard", "type": "bool" } ],
  "clips": [ { "name": "idle", "duration": 1, "loop": true } ],
  "states": [ { "name": "idle", "clip": "idle" }, { "name": "jab" } ],
  "transitions": [ TRANSITIONS ]
})";

/// The base controller with its transitions list replaced.
nlohmann::json withTransitions(const std::string& transitions) {
    std::string text = Base;
    // 11 is the length of the marker. The search is case-sensitive, so it passes over the
    // lower-case "transitions" key before it. Several transitions can be given, separated by
    // commas.
    text.replace(text.find("TRANSITIONS"), 11, transitions);
    return nlohmann::json::parse(text);
}

// One broken document and the error it must give. The document is parsed while the tests are being
// registered, so a row whose text is not JSON would throw before any test runs.
struct BadController {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    nlohmann::json document;
    // A JSON pointer into the document; the empty string is the document itself.
    const char* pointer;
    // Compared as a whole, not searched for, so a change of wording in the parser has to be
    // repeated here.
    const char* reason;
};

class BadControllers : public ::testing::TestWithParam<BadController> {};

// Malformed text throws nlohmann's own parse error here, before AnimatorController sees it. The
// faults in the table are therefore ones of content, not of JSON syntax.
nlohmann::json j(const char* text) {
    return nlohmann::json::parse(text);
}

} // namespace

// The document is deliberately out of order: the "any" transition comes second and the event at
// 0.4 before the one at 0.1, so the checks can tell sorting from mere copying.
TEST(AnimatorController, ReadsStatesTransitionsAndClips) {
    const AnimatorController c = AnimatorController::parse(
        j(R"({ "parameters": [ { "name": "punch", "type": "trigger" }, { "name": "combo", "type": "int", "default": 2 },
                                { "name": "speed", "type": "float", "default": 0.5 }, { "name": "guard", "type": "bool", "default": true } ],
               "clips": [ { "name": "jab", "duration": 0.5, "events": [ { "time": 0.4, "function": "b" }, { "time": 0.1, "function": "a" } ],
                            "tracks": [ { "path": "arm", "property": "position", "keys": [[0, 1, 2]] } ] } ],
               "states": [ { "name": "idle" }, { "name": "jab", "clip": "jab", "speed": 2 } ],
               "entry": "jab",
               "transitions": [ { "from": "idle", "to": "jab", "conditions": [ { "parameter": "combo", "greater": 1 } ] },
                                { "from": "any", "to": "idle", "conditions": [ { "parameter": "guard", "is": false } ] } ] })"),
        "boxer.json");
    // The controller takes its name from the file name passed to parse, not from the document.
    EXPECT_EQ(c.name, "boxer.json");
    // The entry is stored as an index into states: "jab" is the second one, so 1. Without the
    // "entry" key this check could not tell a resolved name from a default of 0.
    EXPECT_EQ(c.entryState, 1);
    // Parameters keep the file's order, so 1 is combo, 2 is speed and 3 is guard, each with its
    // default in the field for its type.
    EXPECT_EQ(c.parameters[1].defaultInt, 2);
    EXPECT_FLOAT_EQ(c.parameters[2].defaultFloat, 0.5f);
    EXPECT_TRUE(c.parameters[3].defaultBool);
    EXPECT_FLOAT_EQ(c.states[1].speed, 2.0f);
    EXPECT_EQ(c.states[1].clip, 0);
    // -1 stands for a state without a clip, so code that uses this index has to test it first.
    EXPECT_EQ(c.states[0].clip, -1);
    // Transitions from any state come first, whatever their place in the file.
    ASSERT_EQ(c.transitions.size(), 2u);
    EXPECT_EQ(c.transitions[0].from, engine::AnimatorTransition::AnyState);
    // A bool condition with "is": false turns into its own mode and not into a threshold.
    EXPECT_EQ(c.transitions[0].conditions[0].mode, engine::AnimatorConditionMode::IfNot);
    EXPECT_EQ(c.transitions[1].conditions[0].mode, engine::AnimatorConditionMode::Greater);
    // Combo is an int, so the number goes to the int threshold. The idle transition was first in
    // the file and is now at index 1.
    EXPECT_EQ(c.transitions[1].conditions[0].intThreshold, 1);
    // Events are kept in time order.
    EXPECT_EQ(c.clips[0].events[0].function, "a");
    // A position key is [time, x, y]: the leading 0 is the time and the value is (1, 2).
    EXPECT_EQ(c.clips[0].tracks[0].keys[0].value, (engine::Vector2{1, 2}));
}

// Only LoadError is caught; another exception type fails the test by itself. FAIL ends just this
// row's test, since the other rows are tests of their own.
TEST_P(BadControllers, NameTheValueAtFaultAndWhy) {
    const BadController& b = GetParam();
    try {
        AnimatorController::parse(b.document, "boxer.json");
        FAIL() << "accepted a broken controller";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.file(), "boxer.json");
        // A wrong value is named by its own path, while something missing is named by the object
        // that lacks it: no "states" gives the empty pointer, and a condition without a test gives
        // /transitions/0/conditions/0.
        EXPECT_EQ(e.pointer(), b.pointer);
        EXPECT_EQ(e.reason(), b.reason);
    }
}

// Rows keep everything but the fault valid. The unknown-state rows carry an exitTime, since a
// transition with neither that nor conditions is an error of its own. "Any" with a capital is
// looked up as a state name, because the keyword is lower case. Paths go down to single numbers:
// with keys [[0.5, 0], [0.2, 1]] the fault is the second key's time, /keys/1/0. With two tests in
// one condition the pointer ends at "less" although "greater" is named first in the message.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadControllers,
    ::testing::Values(
        BadController{"notAnObject", j("[]"), "", "expected an object, found a list"},
        BadController{"noStates", j("{}"), "", "missing \"states\""},
        BadController{"emptyStates", j(R"({ "states": [] })"), "/states",
                      "a controller needs at least one state"},
        BadController{"unknownKey", j(R"({ "states": [ { "name": "a" } ], "stats": 1 })"), "/stats",
                      "unknown key \"stats\" (expected parameters, clips, states, entry, transitions)"},
        BadController{
            "unknownClip",
            j(R"({ "clips": [ { "name": "idle", "duration": 1 } ], "states": [ { "name": "a", "clip": "jab" } ] })"),
            "/states/0/clip", "unknown clip \"jab\" (clips: idle)"},
        BadController{"unknownEntry", j(R"({ "states": [ { "name": "a" } ], "entry": "b" })"), "/entry",
                      "unknown state \"b\" (states: a)"},
        BadController{"unknownTo", withTransitions(R"({ "from": "idle", "to": "hook", "exitTime": 1 })"),
                      "/transitions/0/to", "unknown state \"hook\" (states: idle, jab)"},
        BadController{"unknownFrom", withTransitions(R"({ "from": "Any", "to": "jab", "exitTime": 1 })"),
                      "/transitions/0/from", "unknown state \"Any\" (states: idle, jab) or \"any\""},
        BadController{
            "unknownParameter",
            withTransitions(R"({ "from": "idle", "to": "jab", "conditions": [ { "parameter": "pnch" } ] })"),
            "/transitions/0/conditions/0/parameter",
            "unknown parameter \"pnch\" (parameters: punch, speed, combo, guard)"},
        BadController{
            "floatEquals",
            withTransitions(
                R"({ "from": "idle", "to": "jab", "conditions": [ { "parameter": "speed", "equals": 1 } ] })"),
            "/transitions/0/conditions/0/equals",
            "\"equals\" does not apply to the float parameter \"speed\" (use greater or less)"},
        BadController{
            "triggerTest",
            withTransitions(
                R"({ "from": "idle", "to": "jab", "conditions": [ { "parameter": "punch", "is": true } ] })"),
            "/transitions/0/conditions/0/is",
            "\"is\" does not apply to the trigger parameter \"punch\" (a trigger's condition names only the "
            "parameter)"},
        BadController{
            "intWithoutTest",
            withTransitions(R"({ "from": "idle", "to": "jab", "conditions": [ { "parameter": "combo" } ] })"),
            "/transitions/0/conditions/0",
            "a condition on the int parameter \"combo\" needs equals, notEquals, greater or less"},
        BadController{
            "twoTests",
            withTransitions(
                R"({ "from": "idle", "to": "jab", "conditions": [ { "parameter": "combo", "less": 1, "greater": 0 } ] })"),
            "/transitions/0/conditions/0/less", "a condition has one test; found \"greater\" and \"less\""},
        BadController{
            "boolWrongValue",
            withTransitions(
                R"({ "from": "idle", "to": "jab", "conditions": [ { "parameter": "guard", "is": 1 } ] })"),
            "/transitions/0/conditions/0/is", "expected true or false, found a number"},
        BadController{
            "neverWaits", withTransitions(R"({ "from": "idle", "to": "jab" })"), "/transitions/0",
            "a transition needs conditions or an exitTime (else it would fire at once, every frame)"},
        BadController{
            "selfOnState",
            withTransitions(R"({ "from": "idle", "to": "jab", "exitTime": 1, "canTransitionToSelf": true })"),
            "/transitions/0/canTransitionToSelf", "only a transition from \"any\" state has it"},
        BadController{"twiceNamed", j(R"({ "states": [ { "name": "a" }, { "name": "a" } ] })"),
                      "/states/1/name", "state \"a\" is declared twice"},
        BadController{"stateCalledAny", j(R"({ "states": [ { "name": "any" } ] })"), "/states/0/name",
                      "\"any\" names every state in transitions; choose another name"},
        BadController{
            "parameterType",
            j(R"({ "parameters": [ { "name": "p", "type": "double" } ], "states": [ { "name": "a" } ] })"),
            "/parameters/0/type", "unknown parameter type \"double\" (expected float, int, bool or trigger)"},
        BadController{
            "triggerDefault",
            j(R"({ "parameters": [ { "name": "p", "type": "trigger", "default": true } ], "states": [ { "name": "a" } ] })"),
            "/parameters/0/default", "a trigger has no default (it starts unset)"},
        BadController{
            "intDefault",
            j(R"({ "parameters": [ { "name": "p", "type": "int", "default": 1.5 } ], "states": [ { "name": "a" } ] })"),
            "/parameters/0/default", "expected a whole number, found 1.5"},
        BadController{"zeroDuration",
                      j(R"({ "clips": [ { "name": "c", "duration": 0 } ], "states": [ { "name": "a" } ] })"),
                      "/clips/0/duration", "a clip lasts at least 0.001 seconds"},
        BadController{
            "keysOutOfOrder",
            j(R"({ "clips": [ { "name": "c", "duration": 1, "tracks": [ { "property": "rotation", "keys": [[0.5, 0], [0.2, 1]] } ] } ], "states": [ { "name": "a" } ] })"),
            "/clips/0/tracks/0/keys/1/0", "keys must be in increasing time order"},
        BadController{
            "keyShape",
            j(R"({ "clips": [ { "name": "c", "duration": 1, "tracks": [ { "property": "scale", "keys": [[0, 1]] } ] } ], "states": [ { "name": "a" } ] })"),
            "/clips/0/tracks/0/keys/0", "expected a key [time, x, y], found a list of 2"},
        BadController{
            "keyAfterEnd",
            j(R"({ "clips": [ { "name": "c", "duration": 1, "tracks": [ { "property": "rotation", "keys": [[1.5, 0]] } ] } ], "states": [ { "name": "a" } ] })"),
            "/clips/0/tracks/0/keys/0/0", "key time 1.5 is outside the clip (0 to 1)"},
        BadController{
            "noKeys",
            j(R"({ "clips": [ { "name": "c", "duration": 1, "tracks": [ { "property": "rotation", "keys": [] } ] } ], "states": [ { "name": "a" } ] })"),
            "/clips/0/tracks/0/keys", "a track needs at least one key"},
        BadController{
            "property",
            j(R"({ "clips": [ { "name": "c", "duration": 1, "tracks": [ { "property": "colour", "keys": [[0, 1]] } ] } ], "states": [ { "name": "a" } ] })"),
            "/clips/0/tracks/0/property",
            "unknown property \"colour\" (expected rotation, position or scale)"},
        BadController{
            "eventTime",
            j(R"({ "clips": [ { "name": "c", "duration": 0.5, "events": [ { "time": 0.75, "function": "hit" } ] } ], "states": [ { "name": "a" } ] })"),
            "/clips/0/events/0/time", "event time 0.75 is outside the clip (0 to 0.5)"},
        BadController{
            "eventArgument",
            j(R"({ "clips": [ { "name": "c", "duration": 1, "events": [ { "time": 0, "function": "hit", "argument": [1] } ] } ], "states": [ { "name": "a" } ] })"),
            "/clips/0/events/0/argument", "expected a number, a string or true/false, found a list"},
        BadController{"negativeSpeed", j(R"({ "states": [ { "name": "a", "speed": -1 } ] })"),
                      "/states/0/speed", "a state's speed cannot be negative"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace render_test
