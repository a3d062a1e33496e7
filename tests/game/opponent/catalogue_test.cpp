// The opponent catalogue: strict reading of broken files, defaults, order, and the shipped opponents.
#include "../fighter/fighter_fixture.h"

#include "engine/assets/load_error.h"
#include "game/fighter/skin_stores.h"
#include "game/opponent/enemy_catalogue.h"
#include "game/opponent/enemy_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;

// A complete, valid record that tests change one field at a time, so an error can only come from
// that change. The three message lines are left out because they are optional. Its skin indexes,
// 1, 2, 3 and 1, fit the store sizes used further down.
json record(const std::string& id) {
    json r = json::parse(R"({"id":"ID","name":"Name","hp":80,"tick":0.8,
        "action":{"idlePercent":10,"kickPercent":20,"kneePercent":30,"movePercent":40,"punchPercent":50},
        "damp":{"head":1,"kick":7,"knee":10,"punch":5},
        "defense":{"count":0,"max":4,"min":2,"percent":30,"rand":0,"type":"run"},
        "tank":{"count":0,"max":6,"min":3,"percent":70,"rand":0,"type":"press"},
        "colorIdx":1,"avatarIdx":2,"weaponIdx":3,"materialIdx":1})");
    r["id"] = id;
    return r;
}

// Returns the reader's message, or an empty string when the text is accepted. Only LoadError is
// caught; an exception of another type escapes and fails the test.
std::string errorOf(const std::string& text) {
    try {
        MOKADO::readEnemyCatalogue(text, "cat.json");
    } catch (const engine::LoadError& e) {
        return e.what();
    }
    return "";
}

TEST(Catalogue, ReadsRecordsInTextOrderWithTheLinesOptional) {
    json second = record("b");
    second.erase("introMessage");
    // Only this line is given, so the intro and failure lines checked below have to come from the
    // defaults.
    second["winMessage"] = "Told you.";
    const auto records =
        MOKADO::readEnemyCatalogue(json::array({record("z"), second, record("a")}).dump(), "c");
    ASSERT_EQ(records.size(), 3u);
    // The ids go in as z, b, a. A reader that sorted them would put a first, and the order of the
    // file is the order of the opponents.
    EXPECT_EQ(records[0].id, "z");
    EXPECT_EQ(records[1].id, "b");
    EXPECT_EQ(records[2].id, "a");
    EXPECT_EQ(records[1].introMessage, "Hey Kid, You can beat me ! That's impossible");
    EXPECT_EQ(records[1].failureMessage, "I am Wrong, You are stronger!");
    EXPECT_EQ(records[1].winMessage, "Told you.");
    EXPECT_EQ(records[0].tank.type, "press");
    EXPECT_FLOAT_EQ(records[0].tick, 0.8f);
    // 10 + 5 + 7 makes 22; counting the head's 1 as well would give 23.
    EXPECT_EQ(records[0].power(), 22); // knee + punch + kick; head plays no part
}

TEST(Catalogue, ReadsTextAsSceneFilesAreRead) {
    // A byte-order mark, a whole number written with an exponent, the weights' bounds.
    json r = record("x");
    // 1000 here and 0 on the next line are the two ends of the allowed range. The values just
    // outside, 1001 and -1, are refused in the next test.
    r["action"]["punchPercent"] = 1000;
    r["tank"]["percent"] = 0;
    std::string text = "\xEF\xBB\xBF" + json::array({r}).dump();
    // 7 is the length of the text being replaced, which matches because dump() writes no spaces.
    // The JSON parser takes 8e1 for a floating-point number, so the reader must accept it by its
    // whole value, 80.
    text.replace(text.find("\"hp\":80"), 7, "\"hp\":8e1");
    const auto records = MOKADO::readEnemyCatalogue(text, "c");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].hp, 80);
    EXPECT_EQ(records[0].action.punchPercent, 1000);
}

TEST(Catalogue, BrokenFilesNameTheFileElementKeyAndReason) {
    // The changed record comes second, so its errors must point at /1, and a repeated id has an
    // earlier one to clash with.
    auto with = [](const char* key, json value) {
        json r = record("brick");
        // Assigning through a key that is not there adds it, which is how the unknown key "colour"
        // gets in.
        r[key] = std::move(value);
        return json::array({record("first"), r}).dump();
    };
    // The record stands alone here and in phase, so their errors point at /0.
    auto without = [](const char* key) {
        json r = record("brick");
        r.erase(key);
        return json::array({r}).dump();
    };
    auto phase = [](const char* key, json value) {
        json r = record("brick");
        // Changes a key one level down, so the error has to name the nested path, such as
        // tank/min.
        r["tank"][key] = std::move(value);
        return json::array({r}).dump();
    };
    // The second record's text with `from` replaced by `to`: what no JSON writer would produce.
    auto edited = [](const std::string& from, const std::string& to) {
        std::string text = json::array({record("first"), record("brick")}).dump();
        // Searching from the end finds the match in the second record and leaves the first one
        // valid.
        const std::size_t at = text.rfind(from);
        return text.replace(at, from.size(), to);
    };
    // expected is a piece of the message, not the whole, so a row may leave out the file name or
    // the path where another row already covers them.
    struct Case {
        std::string text;
        std::string expected;
    };
    // Errors raised while the text is still being parsed, such as 1e400 or a doubled key, name the
    // element by number only; once the record is read, its id is added. 1e10 parses as a double
    // and fails later, on the 32-bit range, while 1e400 is too large even for a double. The 600
    // nested arrays go past the limit of 512 levels.
    const Case cases[] = {
        {"", "cat.json: invalid JSON"},
        {"[{\"id\":", "cat.json: invalid JSON"},
        {"{\"id\":\"a\"}", "cat.json: expected a JSON array of opponent records"},
        {"[1], \"array\": [2]", "cat.json: invalid JSON"},
        {"[]", "cat.json: the catalogue holds no opponent"},
        {"[3]", "cat.json: /0: element 0: expected an object, found a whole number"},
        {with("hp", "lots"),
         "cat.json: /1/hp: element 1 (id \"brick\"): hp: expected a whole number, found a string"},
        {with("hp", 2.5),
         "/1/hp: element 1 (id \"brick\"): hp: expected a whole number, found a number with a fraction"},
        {with("hp", 0), "/1/hp: element 1 (id \"brick\"): hp: must be above 0, found 0"},
        {with("hp", 4294967296.0 * 4), "hp: the number 17179869184.0 does not fit a 32-bit integer"},
        {edited("\"hp\":80", "\"hp\":1e10"),
         "/1/hp: element 1 (id \"brick\"): hp: the number 10000000000.0 does not fit"},
        {edited("\"hp\":80", "\"hp\":1e400"), "cat.json: /1/hp: element 1: hp: number overflow"},
        {edited("\"hp\":80", "\"hp\":80,\"hp\":90"),
         "cat.json: /1/hp: element 1: hp: the key \"hp\" appears twice in the same object"},
        {std::string(600, '[') + std::string(600, ']'), "cat.json: values nested deeper than 512 levels"},
        {"1e400", "cat.json: number overflow"},
        {with("hp", 3000000000u), "hp: the number 3000000000 does not fit a 32-bit integer"},
        {with("tick", 0), "/1/tick: element 1 (id \"brick\"): tick: must be above 0 seconds, found 0"},
        {with("tick", -0.5), "tick: must be above 0 seconds, found -0.5"},
        {with("tick", "fast"), "tick: expected a number, found a string"},
        {with("name", 7), "name: expected a string, found a whole number"},
        {with("colour", 1),
         "/1/colour: element 1 (id \"brick\"): colour: unknown key (known keys: introMessage,"},
        {with("id", ""), "/1/id: element 1: id: must not be empty"},
        {with("id", "first"), "/1/id: element 1 (id \"first\"): id: repeats the id of an earlier opponent"},
        {with("id", 12), "/1/id: element 1: id: expected a string, found a whole number"},
        {with("colorIdx", -1), "colorIdx: must not be negative, found -1"},
        {with("action", json::array()),
         "/1/action: element 1 (id \"brick\"): action: expected an object, found an array"},
        {without("id"), "/0/id: element 0: id: missing"},
        {without("tank"), "/0/tank: element 0 (id \"brick\"): tank: missing"},
        {phase("percent", true),
         "/0/tank/percent: element 0 (id \"brick\"): tank/percent: expected a whole number, found a boolean"},
        {phase("min", 7), "/0/tank/min: element 0 (id \"brick\"): tank/min: min 7 is above max 6"},
        {phase("percent", 1001),
         "/0/tank/percent: element 0 (id \"brick\"): tank/percent: must be from 0 to 1000, found 1001"},
        {with("action", json{{"idlePercent", -1},
                             {"kickPercent", 1},
                             {"kneePercent", 1},
                             {"movePercent", 1},
                             {"punchPercent", 1}}),
         "/1/action/idlePercent: element 1 (id \"brick\"): action/idlePercent: must be from 0 to 1000, found "
         "-1"},
        {phase("bonus", 1), "/0/tank/bonus: element 0 (id \"brick\"): tank/bonus: unknown key"},
    };
    for (const Case& c : cases) {
        const std::string error = errorOf(c.text);
        // A text that is wrongly accepted gives an empty error, in which no expected piece can be
        // found, so it fails here too.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << "\n  gave: " << error;
    }
}

TEST(Catalogue, SkinIndexesMustLieInsideTheStores) {
    auto records = MOKADO::readEnemyCatalogue(json::array({record("a"), record("b")}).dump(), "cat.json");
    // In order: colours, avatars, weapons and hero materials, as the shipped stores are counted in
    // the next test.
    const MOKADO::SkinStoreSizes sizes{12, 10, 7, 3};
    EXPECT_NO_THROW(MOKADO::checkEnemySkins(records, "cat.json", sizes));
    // Seven weapons have indexes 0 to 6, so 7 is the first one outside.
    records[1].weaponIdx = 7;
    try {
        MOKADO::checkEnemySkins(records, "cat.json", sizes);
        // Reached only when nothing was thrown. FAIL leaves the test by returning, so the catch
        // below cannot hide it.
        FAIL() << "a weapon beyond the store was accepted";
    } catch (const engine::LoadError& e) {
        EXPECT_STREQ(e.what(),
                     "cat.json: /1/weaponIdx: element 1 (id \"b\"): weaponIdx: 7 is outside the weapon "
                     "store, which holds 7 entries");
    }
}

TEST(Catalogue, LoadsOnFirstDemandOnceAndHandsOutFreshKeyArrays) {
    fighter_test::FightScene scene; // the shipped assets, the shipped catalogue
    // Drops whatever catalogue an earlier test left loaded. Nothing is read until the first call
    // that needs a record, which is why dic is still null on the next line.
    MOKADO::EnemyData::useResource();
    EXPECT_EQ(MOKADO::EnemyData::dic, nullptr);
    std::vector<std::string> keys = MOKADO::EnemyData::keys();
    ASSERT_NE(MOKADO::EnemyData::dic, nullptr);
    // Kept to compare addresses: a later dictionary() call must return this same object and not
    // load a second one.
    MOKADO::EnemyDictionary* loaded = MOKADO::EnemyData::dic.get();
    EXPECT_EQ(&MOKADO::EnemyData::dictionary(), loaded);
    ASSERT_EQ(keys.size(), 12u);
    // Changes only the caller's copy; the next keys() call must still start with "1".
    keys[0] = "changed";
    EXPECT_EQ(MOKADO::EnemyData::keys().front(), "1");
    EXPECT_EQ(MOKADO::EnemyData::keys().size(), loaded->size());

    // Every shipped opponent can be dressed from the stores the game's scenes hold.
    const MOKADO::SkinStoreSizes sizes{static_cast<int>(MOKADO::ColorStore::inst->colors.size()),
                                       static_cast<int>(MOKADO::AvatarStore::inst->avatars.size()),
                                       static_cast<int>(MOKADO::WeaponStore::inst->weapons.size()),
                                       static_cast<int>(MOKADO::MaterialStore::inst->heroMaterials.size())};
    // Holds copies, so the check gets a plain list in catalogue order and the loaded records stay
    // as they are.
    std::vector<MOKADO::EnemyModel> records;
    // A starting value above the first opponent's tick, so the first comparison passes.
    float lastTick = 100.0f;
    for (const std::string& id : MOKADO::EnemyData::keys()) {
        records.push_back(*loaded->find(id));
        // Harder along the catalogue: each decides at least as quickly as the one before.
        EXPECT_LE(records.back().tick, lastTick) << id;
        lastTick = records.back().tick;
    }
    EXPECT_NO_THROW(MOKADO::checkEnemySkins(records, "enemy_data.json", sizes));
}

TEST(Catalogue, APlayersOwnTextReplacesTheResourceUntilTheRunGoesBack) {
    // Only the text and its name are handed over here; the keys() call below is what makes it get
    // read.
    MOKADO::EnemyData::useText(json::array({record("solo")}).dump(), "mine.json");
    EXPECT_EQ(MOKADO::EnemyData::keys(), std::vector<std::string>{"solo"});
    EXPECT_EQ(MOKADO::EnemyData::sourceName(), "mine.json");
    // The broken text raises no error yet. It must also push out the loaded "solo" catalogue, or
    // dictionary() would return that one and never throw.
    MOKADO::EnemyData::useText("[]", "empty.json");
    try {
        MOKADO::EnemyData::dictionary();
        FAIL() << "an empty catalogue was loaded";
    } catch (const engine::LoadError& e) {
        EXPECT_STREQ(e.what(), "empty.json: the catalogue holds no opponent");
    }
    EXPECT_EQ(MOKADO::EnemyData::dic, nullptr); // nothing half-loaded stays behind
    // The source is static and outlives this test. Without going back, a later test in the same
    // process would read the empty text and throw.
    MOKADO::EnemyData::useResource();
}

} // namespace
