/*
 * Checks the reading of the ad settings file, from JSON text to the values the network runs on.
 * One valid document is the base: it is read as it stands, then spoilt in one place at a time to
 * see that the error names the file, the place and the fault. The last test goes through the
 * network, which treats a missing file and a broken one differently.
 */
#include "ad_fixture.h"

#include "engine/assets/load_error.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace ads_test {

namespace {

using nlohmann::json;

// Returns a fresh document on each call, so a test may change its copy freely. The delays are
// whole numbers, the device id mixes upper and lower case and the tagline is empty; all of these
// must be accepted.
json validSettings() {
    return json::parse(R"({
      "ads": {
        "appId": "ca-app-pub-1234567890123456~1234567890",
        "bannerUnitId": "ca-app-pub-1234567890123456/0000000001",
        "interstitialUnitIds": {
          "pickWeapon": "ca-app-pub-1234567890123456/0000000002",
          "over": "ca-app-pub-1234567890123456/0000000003"
        },
        "testDeviceId": "0123456789abcdef0123456789ABCDEF01234567"
      },
      "store": { "packageId": "com.studio.game", "developerId": "Some+Studio" },
      "localAdNetwork": {
        "fillRate": 0.75, "loadDelaySeconds": 2, "closeDelaySeconds": 5,
        "houseAds": [ { "title": "Kite Duel", "tagline": "", "packageId": "com.studio.kite", "color": "#FF8000" } ]
      }
    })");
}

} // namespace

TEST(AdSettingsTest, ReadsEveryValue) {
    // The document goes back to text so that the whole path from parsing on is tested. The second
    // argument is only the name that errors give to the source.
    const AdSettings s = parseAdSettings(validSettings().dump(), "settings.json");
    EXPECT_EQ(s.appId, "ca-app-pub-1234567890123456~1234567890");
    EXPECT_EQ(s.bannerUnitId, "ca-app-pub-1234567890123456/0000000001");
    EXPECT_EQ(s.pickWeaponInterstitialUnitId, "ca-app-pub-1234567890123456/0000000002");
    EXPECT_EQ(s.overInterstitialUnitId, "ca-app-pub-1234567890123456/0000000003");
    EXPECT_EQ(s.testDeviceId, "0123456789abcdef0123456789ABCDEF01234567");
    // The settings hold bare ids; the store links are built from them, with the "+" of the
    // developer id kept as it is.
    EXPECT_EQ(storeDetailsUrl(s.packageId), "market://details?id=com.studio.game");
    EXPECT_EQ(storeDeveloperUrl(s.developerId), "market://developer?id=Some+Studio");
    EXPECT_FLOAT_EQ(s.fillRate, 0.75f);
    EXPECT_FLOAT_EQ(s.loadDelay, 2.0f);
    EXPECT_FLOAT_EQ(s.closeDelay, 5.0f);
    ASSERT_EQ(s.houseAds.size(), 1u);
    EXPECT_EQ(s.houseAds[0].title, "Kite Duel");
    EXPECT_EQ(s.houseAds[0].packageId, "com.studio.kite");
    // "#FF8000" read in pairs: FF is 255, 80 is 128 and 00 is 0.
    EXPECT_EQ(s.houseAds[0].color, Color::fromRgba8(255, 128, 0));
}

TEST(AdSettingsTest, TheGamesOwnFileReads) {
    // Reads the real file from the assets folder, so a mistake made while editing it fails here
    // and not first in the game.
    const AdSettings s = readAdSettings(std::filesystem::path(MOKADO_TEST_ASSETS) / AdSettings::FileName);
    EXPECT_FALSE(s.houseAds.empty());
    // The two places for an interstitial need separate unit ids; a copied id would pass the format
    // checks.
    EXPECT_NE(s.pickWeaponInterstitialUnitId, s.overInterstitialUnitId);
}

TEST(AdSettingsTest, FaultsNameThePlaceAndWhatIsWrong) {
    struct Case {
        const char* pointer; // changed in a valid file; "" replaces the whole document
        json value;          // null with remove: the key is taken out
        bool remove;
        // Compared with the start of the error only, so a row may leave out the tail, as the
        // "fillrate" row leaves out the list of known keys.
        std::string message;
    };
    // Each row holds a single fault. Keys are matched by case, so "fillrate" is unknown; an
    // application id has "~" where a unit id has "/", and each is refused in the other's place. Of
    // the two device ids, the first has 39 digits and the second has 40 characters but ends in G.
    const std::vector<Case> cases{
        {"", json::array(), false, "f.json: expected an object, found an array"},
        {"/ads/appId", {}, true, "f.json: /ads: missing key \"appId\""},
        {"/ads/extra", 1, false,
         "f.json: /ads/extra: unknown key (known here: \"appId\", \"bannerUnitId\", "
         "\"interstitialUnitIds\", \"testDeviceId\")"},
        {"/localAdNetwork/fillrate", 1, false, "f.json: /localAdNetwork/fillrate: unknown key"},
        {"/ads/appId", "ca-app-pub-1234567890123456/1234567890", false,
         "f.json: /ads/appId: expected an application id"},
        {"/ads/bannerUnitId", "ca-app-pub-1234567890123456~1234567890", false,
         "f.json: /ads/bannerUnitId: expected an ad-unit id"},
        {"/ads/interstitialUnitIds/over", 42, false,
         "f.json: /ads/interstitialUnitIds/over: expected a string, found a number"},
        {"/ads/testDeviceId", "0123456789ABCDEF0123456789ABCDEF0123456", false,
         "f.json: /ads/testDeviceId: expected a device id of 40 hexadecimal digits"},
        {"/ads/testDeviceId", "0123456789ABCDEF0123456789ABCDEF0123456G", false,
         "f.json: /ads/testDeviceId: expected a device id of 40 hexadecimal digits"},
        {"/store/packageId", "game", false, "f.json: /store/packageId: expected a package id"},
        {"/store/developerId", "Some Studio", false, "f.json: /store/developerId: expected a developer id"},
        {"/localAdNetwork/fillRate", 1.5, false,
         "f.json: /localAdNetwork/fillRate: expected a number from 0 to 1"},
        {"/localAdNetwork/loadDelaySeconds", -1, false,
         "f.json: /localAdNetwork/loadDelaySeconds: expected a number from 0 to 60"},
        {"/localAdNetwork/closeDelaySeconds", "3", false,
         "f.json: /localAdNetwork/closeDelaySeconds: expected a number, found a string"},
        {"/localAdNetwork/houseAds", json::object(), false,
         "f.json: /localAdNetwork/houseAds: expected an array, found an object"},
        {"/localAdNetwork/houseAds/0/color", "orange", false,
         "f.json: /localAdNetwork/houseAds/0/color: expected a colour written \"#RRGGBB\""},
        {"/localAdNetwork/houseAds/0/title", "", false,
         "f.json: /localAdNetwork/houseAds/0/title: expected a title of one line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pointer) + " " + c.value.dump());
        // A new copy for each row, so that one fault does not carry over into the next.
        json doc = validSettings();
        // An empty pointer stands for the whole document and has no parent or last key, so it is
        // handled apart below. For other rows, assigning through the pointer also creates a key
        // that was not there, as with "/ads/extra".
        const json::json_pointer at(c.pointer);
        if (std::string(c.pointer).empty())
            doc = c.value;
        else if (c.remove)
            doc[at.parent_pointer()].erase(at.back());
        else
            doc[at] = c.value;
        try {
            parseAdSettings(doc.dump(), "f.json");
            // Records the failure and goes on, so one row without an error does not hide the rest.
            ADD_FAILURE() << "no error";
        } catch (const LoadError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
        }
    }
}

TEST(AdSettingsTest, BrokenTextIsALoadErrorWithItsPosition) {
    try {
        // The stray comma is in the second line, after two spaces, "ads" in quotes, a colon, a
        // space and a brace: ten characters, so it stands in column 11.
        parseAdSettings("{\n  \"ads\": {,\n}", "f.json");
        FAIL() << "no error";
    } catch (const LoadError& e) {
        // rfind from position 0 can match only at the start, which makes this a test of the
        // prefix; the parser's own words may follow.
        EXPECT_EQ(std::string(e.what()).rfind("f.json: invalid JSON at line 2, column 11", 0), 0u)
            << e.what();
    }
}

using AdSettingsFileTest = AdTest;

TEST_F(AdSettingsFileTest, MissingFileKeepsTheDefaultsWithAWarningAndABrokenOneThrows) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "ad_settings_test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path missing = dir / "none.json";
    // Clears what an earlier run may have left; removing a file that is not there is no error.
    std::filesystem::remove(missing);
    network.loadSettings(missing);
    EXPECT_EQ(network.settings().appId, "");
    // The delay set by the fixture is still in force: a missing file leaves the network's settings
    // as they were.
    EXPECT_FLOAT_EQ(network.settings().loadDelay, LoadDelay);
    ASSERT_EQ(engineLog.size(), 1u);
    EXPECT_EQ(engineLog[0].rfind("warning: Ads: no settings file ", 0), 0u) << engineLog[0];
    // Read directly, the same missing file is an error; it is the network's loadSettings that
    // turns it into a warning.
    EXPECT_THROW(readAdSettings(missing), LoadError);

    const std::filesystem::path broken = dir / "broken.json";
    // The temporary stream is closed at the end of the statement, so the text is on disk before it
    // is read. It is sound JSON with a wrong type, a number where an object belongs.
    std::ofstream(broken) << "{ \"ads\": 1 }";
    EXPECT_THROW(network.loadSettings(broken), LoadError);

    const std::filesystem::path good = dir / "good.json";
    std::ofstream(good) << validSettings().dump();
    // The network can still take a good file after the failed attempt.
    network.loadSettings(good);
    EXPECT_EQ(network.settings().developerId, "Some+Studio");
    EXPECT_FLOAT_EQ(network.settings().closeDelay, 5.0f); // the network now runs on the file's values
}

} // namespace ads_test
