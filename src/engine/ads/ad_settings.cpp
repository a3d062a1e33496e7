/*
 * Turns the advertising and store settings from JSON into an AdSettings, or throws at the first
 * fault found. Both public readers parse their source and hand the root value to adSettingsFrom,
 * which walks it section by section with one Reader. For every object the key check runs before
 * its members are looked up, and each value then passes a type check and a shape or range check
 * before it is stored. A caller therefore gets a complete AdSettings or an exception, never a
 * partly filled one.
 */
#include "engine/ads/ad_settings.h"

#include "engine/assets/json_file.h"
#include "engine/assets/load_error.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace engine {

namespace {

using nlohmann::json;

std::string typeName(const json& j) {
    return j.is_string()    ? "a string"
           : j.is_number()  ? "a number"
           : j.is_boolean() ? "a boolean"
           : j.is_array()   ? "an array"
           : j.is_object()  ? "an object"
                            : "null";
}

// An empty string fails here, although std::all_of alone would accept it. The cast matters because
// the ctype functions are undefined for negative values other than EOF, which a plain char can
// hold.
bool allOf(std::string_view s, int (*test)(int)) {
    return !s.empty() && std::all_of(s.begin(), s.end(),
                                     [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

/// "ca-app-pub-" + 16 digits + `separator` + 10 digits: the shape of the ad network's ids. Checked so
/// that an application id and an ad-unit id put in each other's place are caught.
bool isAdNetworkId(std::string_view s, char separator) {
    constexpr std::string_view prefix = "ca-app-pub-";
    if (!s.starts_with(prefix)) return false;
    s.remove_prefix(prefix.size());
    // What follows the prefix is 16 + 1 + 10 = 27 characters. The length is tested first, so that
    // index 16 and the substring from 17 exist when they are read.
    return s.size() == 27 && s[16] == separator && allOf(s.substr(0, 16), isdigit) &&
           allOf(s.substr(17), isdigit);
}

/// Dot-separated names that start with a letter ("com.studio.game").
bool isPackageId(std::string_view s) {
    if (s.find('.') == std::string_view::npos) return false;
    std::size_t start = 0;
    // The bound is <= so that a trailing dot is caught: for "com." the second pass starts at 4,
    // the string's size, finds an empty part and fails. After a valid last part, start is size + 1
    // and the loop ends.
    while (start <= s.size()) {
        const std::size_t end = std::min(s.find('.', start), s.size());
        const std::string_view part = s.substr(start, end - start);
        // Testing for an empty part first guards part[0] and also rejects "a..b" and a leading
        // dot.
        if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0]))) return false;
        if (!std::all_of(part.begin(), part.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }))
            return false;
        start = end + 1;
    }
    return true;
}

/// Letters, digits and "+._-": it goes into a link as it is (a space is written "+").
bool isDeveloperId(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '.' || c == '_' ||
               c == '-';
    });
}

// Holds the display name for error messages; each check either returns the accepted value or
// throws through fail(), so callers need no error path of their own.
class Reader {
public:
    explicit Reader(std::string display) : display_(std::move(display)) {}

    [[noreturn]] void fail(const std::string& pointer, const std::string& reason) const {
        throw LoadError(display_, pointer, reason);
    }

    /// `j` as an object with exactly `keys`.
    const json& object(const json& j, const std::string& pointer,
                       std::initializer_list<const char*> keys) const {
        if (!j.is_object()) fail(pointer, "expected an object, found " + typeName(j));
        // Unknown keys are looked for before missing ones, so a misspelt "fillrate" is reported by
        // its own name with the list of known keys, not as a missing "fillRate".
        for (const auto& item : j.items()) {
            const std::string& key = item.key();
            if (std::none_of(keys.begin(), keys.end(), [&key](const char* k) { return key == k; })) {
                std::string known;
                for (const char* k : keys)
                    known += (known.empty() ? "\"" : ", \"") + std::string(k) + "\"";
                fail(pointer + "/" + key, "unknown key (known here: " + known + ")");
            }
        }
        // Callers index the const object with operator[] afterwards, which is undefined for an
        // absent key in nlohmann::json; this loop is what makes those lookups valid. A missing key
        // has no pointer of its own, so the enclosing object's is reported.
        for (const char* k : keys)
            if (!j.contains(k)) fail(pointer, "missing key \"" + std::string(k) + "\"");
        return j;
    }

    std::string text(const json& j, const std::string& pointer, bool (*valid)(std::string_view),
                     const char* expected) const {
        if (!j.is_string()) fail(pointer, "expected a string, found " + typeName(j));
        const std::string s = j.get<std::string>();
        // The message gives the expected shape but not the rejected text, so a malformed id is not
        // copied into the error.
        if (!valid(s)) fail(pointer, std::string("expected ") + expected);
        return s;
    }

    float number(const json& j, const std::string& pointer, float min, float max) const {
        if (!j.is_number()) fail(pointer, "expected a number, found " + typeName(j));
        const double v = j.get<double>();
        // NaN compares false with both bounds and would slip through without the isfinite test.
        // Both bounds are themselves accepted.
        if (!std::isfinite(v) || v < min || v > max)
            fail(pointer, "expected a number from " + format(min) + " to " + format(max));
        return static_cast<float>(v);
    }

    Color color(const json& j, const std::string& pointer) const {
        const std::string s = text(j, pointer, isHexColor, "a colour written \"#RRGGBB\"");
        // Channel i is the two hex digits at 1 + 2i: "#FF8000" gives "FF" = 255, "80" = 128 and
        // "00" = 0. The isHexColor check above guarantees that std::stoi finds digits there.
        const auto channel = [&s](int i) {
            return static_cast<std::uint8_t>(
                std::stoi(s.substr(1 + 2 * static_cast<std::size_t>(i), 2), nullptr, 16));
        };
        return Color::fromRgba8(channel(0), channel(1), channel(2));
    }

private:
    static bool isHexColor(std::string_view s) {
        return s.size() == 7 && s[0] == '#' && allOf(s.substr(1), isxdigit);
    }
    // std::to_string writes six decimals, so 60 becomes "60.000000", then "60." and finally "60";
    // the point stops the trimming before it reaches the whole number's own zero.
    static std::string format(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }

    std::string display_;
};

bool isAppId(std::string_view s) {
    return isAdNetworkId(s, '~');
}
bool isUnitId(std::string_view s) {
    return isAdNetworkId(s, '/');
}
bool isTestDeviceId(std::string_view s) {
    return s.size() == 40 && allOf(s, isxdigit);
}
// Refuses control characters such as line breaks and tabs. The unsigned cast lets the bytes of
// non-ASCII UTF-8 text through, since as negative chars they would count as below 0x20.
bool isTitle(std::string_view s) {
    return !s.empty() &&
           std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}
bool isAnyText(std::string_view s) {
    return isTitle(s) || s.empty();
}

} // namespace

// The id is appended without escaping, which suffices for ids accepted by isPackageId: letters,
// digits, underscores and dots.
std::string storeDetailsUrl(const std::string& packageId) {
    return "market://details?id=" + packageId;
}

std::string storeDeveloperUrl(const std::string& developerId) {
    return "market://developer?id=" + developerId;
}

namespace {

AdSettings adSettingsFrom(const json& root, const std::string& display) {
    const Reader r(display);
    // The empty string is the JSON pointer to the whole document. This check must precede the root
    // lookups below.
    r.object(root, "", {"ads", "store", "localAdNetwork"});
    AdSettings s;

    const json& ads =
        r.object(root["ads"], "/ads", {"appId", "bannerUnitId", "interstitialUnitIds", "testDeviceId"});
    constexpr const char* unitShape = "an ad-unit id \"ca-app-pub-<16 digits>/<10 digits>\"";
    s.appId = r.text(ads["appId"], "/ads/appId", isAppId,
                     "an application id \"ca-app-pub-<16 digits>~<10 digits>\"");
    s.bannerUnitId = r.text(ads["bannerUnitId"], "/ads/bannerUnitId", isUnitId, unitShape);
    const json& units =
        r.object(ads["interstitialUnitIds"], "/ads/interstitialUnitIds", {"pickWeapon", "over"});
    s.pickWeaponInterstitialUnitId =
        r.text(units["pickWeapon"], "/ads/interstitialUnitIds/pickWeapon", isUnitId, unitShape);
    s.overInterstitialUnitId = r.text(units["over"], "/ads/interstitialUnitIds/over", isUnitId, unitShape);
    s.testDeviceId = r.text(ads["testDeviceId"], "/ads/testDeviceId", isTestDeviceId,
                            "a device id of 40 hexadecimal digits");

    const json& store = r.object(root["store"], "/store", {"packageId", "developerId"});
    constexpr const char* packageShape = "a package id such as \"com.studio.game\"";
    s.packageId = r.text(store["packageId"], "/store/packageId", isPackageId, packageShape);
    s.developerId = r.text(store["developerId"], "/store/developerId", isDeveloperId,
                           "a developer id of letters, digits and \"+._-\" (a space is written \"+\")");

    const json& network = r.object(root["localAdNetwork"], "/localAdNetwork",
                                   {"fillRate", "loadDelaySeconds", "closeDelaySeconds", "houseAds"});
    s.fillRate = r.number(network["fillRate"], "/localAdNetwork/fillRate", 0.0f, 1.0f);
    s.loadDelay = r.number(network["loadDelaySeconds"], "/localAdNetwork/loadDelaySeconds", 0.0f, 60.0f);
    s.closeDelay = r.number(network["closeDelaySeconds"], "/localAdNetwork/closeDelaySeconds", 0.0f, 60.0f);
    // Reader has no array check, so it is done here. An empty array is accepted and leaves
    // houseAds empty.
    const json& houseAds = network["houseAds"];
    if (!houseAds.is_array())
        r.fail("/localAdNetwork/houseAds", "expected an array, found " + typeName(houseAds));
    for (std::size_t i = 0; i < houseAds.size(); ++i) {
        // Indices count from 0, so a bad colour in the second ad is reported at
        // "/localAdNetwork/houseAds/1/color".
        const std::string at = "/localAdNetwork/houseAds/" + std::to_string(i);
        const json& entry = r.object(houseAds[i], at, {"title", "tagline", "packageId", "color"});
        HouseAd ad;
        ad.title = r.text(entry["title"], at + "/title", isTitle, "a title of one line");
        ad.tagline = r.text(entry["tagline"], at + "/tagline", isAnyText, "a tagline of one line");
        ad.packageId = r.text(entry["packageId"], at + "/packageId", isPackageId, packageShape);
        ad.color = r.color(entry["color"], at + "/color");
        s.houseAds.push_back(std::move(ad));
    }
    return s;
}

} // namespace

AdSettings parseAdSettings(const std::string& text, const std::string& display) {
    return adSettingsFrom(parseJson(text, display), display);
}

AdSettings readAdSettings(const std::filesystem::path& path) {
    const std::string display = path.string();
    // What readJsonFile returns lives until this full expression ends, so the references taken
    // while reading stay valid; the returned settings hold their own copies.
    return adSettingsFrom(*readJsonFile(path, display), display);
}

} // namespace engine
