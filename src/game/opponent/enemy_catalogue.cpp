/*
 * Turns the catalogue's JSON text into opponent records and stops with an exception at the first
 * fault. The text is parsed as a whole, then each element is read key by key through an
 * ObjectReader, which notes the keys asked for so that leftovers can be refused; checks on values
 * and between keys follow once the record is complete. A Place travels along to give each error
 * its position. Skin indexes are compared with the store sizes in a separate call, and the same
 * format can be written back as JSON.
 */
#include "game/opponent/enemy_catalogue.h"

#include "engine/assets/json_file.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <tuple>

namespace MOKADO {

namespace {

using nlohmann::json;

/// Where a fault lies: the element's index, its id once known, and the path of keys inside it.
struct Place {
    // Held by reference: the file name must outlive the Place.
    const std::string& file;
    std::size_t index = 0;
    std::string id;

    // Builds both halves of the error from one path. For element 3 with id "bob" and path
    // "damp/head", the pointer is "/3/damp/head" and the reason starts with: element 3 (id "bob"):
    // damp/head. An empty path blames the element itself. It never returns, so callers can go on
    // as if the check had passed.
    [[noreturn]] void fail(const std::string& path, const std::string& reason) const {
        std::string who = "element " + std::to_string(index);
        if (!id.empty()) who += " (id \"" + id + "\")";
        std::string pointer = "/" + std::to_string(index);
        if (!path.empty()) pointer += "/" + path;
        throw engine::LoadError(file, pointer, who + ": " + (path.empty() ? "" : path + ": ") + reason);
    }
};

std::string typeName(const json& v) {
    // Tested before is_number(), which is true for fractions as well.
    if (v.is_number_float()) return "a number with a fraction";
    if (v.is_number()) return "a whole number";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "a boolean";
    if (v.is_null()) return "null";
    if (v.is_array()) return "an array";
    return "an object";
}

/// Reads the keys of one JSON object into slots, each key required unless listed as optional.
class ObjectReader {
public:
    // Keeps references to the object and the place, so both must outlive the reader. The path is
    // the prefix put before each key in errors, empty at the top of a record.
    ObjectReader(const json& object, const Place& place, std::string path)
        : object_(object), place_(place), path_(std::move(path)) {}

    /// A whole number; as in scene files, one written with an exponent (2e1) counts when it is whole.
    void integer(const char* key, std::int32_t& out, bool required = true) {
        const json* v = take(key, required);
        if (!v) return;
        if (!v->is_number()) place_.fail(at(key), "expected a whole number, found " + typeName(*v));
        // Compared as doubles before any conversion: an out-of-range cast is undefined, not an error.
        const double d = v->is_number_unsigned()  ? static_cast<double>(v->get<std::uint64_t>())
                         : v->is_number_integer() ? static_cast<double>(v->get<std::int64_t>())
                                                  : v->get<double>();
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused too.
        if (!(d >= std::numeric_limits<std::int32_t>::min() && d <= std::numeric_limits<std::int32_t>::max()))
            place_.fail(at(key), "the number " + v->dump() + " does not fit a 32-bit integer");
        // 2e1 is stored as the double 20 and passes; 2.5 differs from its truncated value 2 and is
        // refused.
        if (d != std::trunc(d)) place_.fail(at(key), "expected a whole number, found " + typeName(*v));
        out = static_cast<std::int32_t>(d);
    }

    /// integer() that must also lie in [lo, hi].
    void integerIn(const char* key, std::int32_t& out, std::int32_t lo, std::int32_t hi) {
        // Always read as required, so the range check below sees a value from the file and not the
        // caller's default.
        integer(key, out);
        if (out < lo || out > hi)
            place_.fail(at(key), "must be from " + std::to_string(lo) + " to " + std::to_string(hi) +
                                     ", found " + std::to_string(out));
    }

    void number(const char* key, float& out) {
        const json* v = take(key, true);
        // No null check is needed: take() throws when a required key is missing.
        if (!v->is_number()) place_.fail(at(key), "expected a number, found " + typeName(*v));
        const double d = v->get<double>();
        // A value such as 1e39 is finite as a double but becomes infinite as a float, so the test
        // is made after narrowing.
        if (!std::isfinite(static_cast<float>(d)))
            place_.fail(at(key), "the number " + v->dump() + " is too large");
        out = static_cast<float>(d);
    }

    void string(const char* key, std::string& out, bool required = true) {
        const json* v = take(key, required);
        if (!v) return;
        if (!v->is_string()) place_.fail(at(key), "expected a string, found " + typeName(*v));
        out = v->get<std::string>();
    }

    /// A nested object, read by `read(ObjectReader&)`.
    template <class F>
    void object(const char* key, F read) {
        const json* v = take(key, true);
        if (!v->is_object()) place_.fail(at(key), "expected an object, found " + typeName(*v));
        // The inner reader has its own list of known keys and a longer path, so a fault in "min"
        // under "defense" is reported as "defense/min".
        ObjectReader inner(*v, place_, at(key));
        read(inner);
        // Called here so that no caller of object() can forget the check for unknown keys in the
        // nested object.
        inner.finish();
    }

    /// Every key of the object must have been read: anything else is a typing mistake.
    void finish() const {
        // Must come after the last read: a key not yet asked for would count as unknown.
        for (const auto& item : object_.items())
            if (!known_.count(item.key())) {
                std::string list;
                // Listed in the order of reading, which the sorted set would lose.
                for (const std::string& k : order_)
                    list += (list.empty() ? "" : ", ") + k;
                place_.fail(at(item.key()), "unknown key (known keys: " + list + ")");
            }
    }

private:
    const json* take(const char* key, bool required) {
        // Noted before the lookup, so an optional key that is absent still appears among the known
        // keys in an error.
        known_.insert(key);
        order_.push_back(key);
        const auto it = object_.find(key);
        if (it == object_.end()) {
            if (required) place_.fail(at(key), "missing");
            return nullptr;
        }
        // Points into the parsed document and is valid only while that document lives unchanged.
        return &*it;
    }

    std::string at(const std::string& key) const { return path_.empty() ? key : path_ + "/" + key; }

    const json& object_;
    const Place& place_;
    std::string path_;
    std::set<std::string> known_;
    std::vector<std::string> order_;
};

// Weights are summed and drawn from by the AI: a sane bound keeps the sums far from overflowing and
// catches a mistyped number.
constexpr std::int32_t MaxWeight = 1000;

// Reads the keys shared by "defense" and "tank". Only "percent" is bounded here; min against max
// is compared in readRecord(), once both are known.
void readPhase(ObjectReader& r, Stratigy& s) {
    r.integer("count", s.count);
    r.integer("max", s.max);
    r.integer("min", s.min);
    r.integerIn("percent", s.percent, 0, MaxWeight);
    r.integer("rand", s.rand);
    r.string("type", s.type);
}

// Reads one element and checks it. The place is not const because the id found here is stored in
// it, for the errors raised here and for the caller's check on repeated ids.
EnemyModel readRecord(const json& element, Place& place) {
    if (!element.is_object()) place.fail("", "expected an object, found " + typeName(element));
    EnemyModel m;
    // The id first, so that every later fault can name the record.
    if (const auto id = element.find("id"); id != element.end() && id->is_string())
        place.id = id->get<std::string>();
    // This reader covers the top level of the record, hence the empty path. An id of the wrong
    // type was passed over above and is reported when "id" is read below.
    ObjectReader r(element, place, "");
    r.string("introMessage", m.introMessage, false);
    r.string("failureMessage", m.failureMessage, false);
    r.string("winMessage", m.winMessage, false);
    r.object("action", [&m](ObjectReader& a) {
        a.integerIn("idlePercent", m.action.idlePercent, 0, MaxWeight);
        a.integerIn("kickPercent", m.action.kickPercent, 0, MaxWeight);
        a.integerIn("kneePercent", m.action.kneePercent, 0, MaxWeight);
        a.integerIn("movePercent", m.action.movePercent, 0, MaxWeight);
        a.integerIn("punchPercent", m.action.punchPercent, 0, MaxWeight);
    });
    r.object("damp", [&m](ObjectReader& d) {
        d.integer("head", m.damp.head);
        d.integer("kick", m.damp.kick);
        d.integer("knee", m.damp.knee);
        d.integer("punch", m.damp.punch);
    });
    r.object("defense", [&m](ObjectReader& p) { readPhase(p, m.defense); });
    r.integer("hp", m.hp);
    r.string("id", m.id);
    r.string("name", m.name);
    r.object("tank", [&m](ObjectReader& p) { readPhase(p, m.tank); });
    r.number("tick", m.tick);
    r.integer("colorIdx", m.colorIdx);
    r.integer("avatarIdx", m.avatarIdx);
    r.integer("weaponIdx", m.weaponIdx);
    r.integer("materialIdx", m.materialIdx);
    // Runs before the checks on values, so a misspelt key is reported ahead of, say, an hp of 0.
    r.finish();

    if (m.id.empty()) place.fail("id", "must not be empty");
    if (m.hp <= 0) place.fail("hp", "must be above 0, found " + std::to_string(m.hp));
    // Quotes the element's own number because the float may have lost it: 1e-60 becomes 0 as a
    // float and is refused, and the message still shows what was written.
    if (!(m.tick > 0.0f)) place.fail("tick", "must be above 0 seconds, found " + element.at("tick").dump());
    // Equal min and max are accepted; only a min above its max is refused.
    const std::pair<const char*, const Stratigy*> phases[] = {{"defense", &m.defense}, {"tank", &m.tank}};
    for (const auto& phase : phases)
        if (phase.second->min > phase.second->max)
            place.fail(std::string(phase.first) + "/min", "min " + std::to_string(phase.second->min) +
                                                              " is above max " +
                                                              std::to_string(phase.second->max));
    // Only the lower bound can be tested here, as the store sizes are not known; checkEnemySkins()
    // tests the upper one.
    const std::pair<const char*, std::int32_t> skins[] = {{"colorIdx", m.colorIdx},
                                                          {"avatarIdx", m.avatarIdx},
                                                          {"weaponIdx", m.weaponIdx},
                                                          {"materialIdx", m.materialIdx}};
    for (const auto& skin : skins)
        if (skin.second < 0)
            place.fail(skin.first, "must not be negative, found " + std::to_string(skin.second));
    return m;
}

} // namespace

namespace {

/// The text as one JSON document, read as scene files are: a byte-order mark allowed, a key repeated in
/// one object refused, nesting bounded (the copies below recurse). A fault inside an element is put in
/// the catalogue's words ("element 3: hp: ...").
json parseCatalogue(const std::string& text, const std::string& file) {
    try {
        return engine::parseJson(text, file);
    } catch (const engine::LoadError& e) {
        const std::string& pointer = e.pointer();
        // A fault that belongs to no element, such as one with an empty pointer, is passed on
        // unchanged.
        if (pointer.size() < 2 || pointer[0] != '/') throw;
        const std::size_t slash = pointer.find('/', 1);
        // For "/3/hp" the second slash is at 2, so one character is taken from position 1: "3".
        // For "/3" there is no second slash and the rest of the pointer is taken.
        const std::string index = pointer.substr(1, slash == std::string::npos ? slash : slash - 1);
        // A first step that is not a number, such as "/name" when the document is an object, is no
        // element of an array, so the original error goes on as it is.
        if (index.empty() || index.find_first_not_of("0123456789") != std::string::npos) throw;
        std::string reason = "element " + index + ": ";
        if (slash != std::string::npos) reason += pointer.substr(slash + 1) + ": ";
        throw engine::LoadError(file, pointer, reason + e.reason());
    }
}

} // namespace

// Returns either all the records or none: the first fault in any element ends the reading with an
// exception.
std::vector<EnemyModel> readEnemyCatalogue(const std::string& text, const std::string& file) {
    json document = parseCatalogue(text, file);
    if (!document.is_array())
        throw engine::LoadError(file, "",
                                "expected a JSON array of opponent records, found " + typeName(document));
    // A reference into `document`, which therefore has to stay alive through the loop.
    const json::array_t& elements = document.get_ref<const json::array_t&>();
    if (elements.empty()) throw engine::LoadError(file, "", "the catalogue holds no opponent");
    std::vector<EnemyModel> records;
    records.reserve(elements.size());
    std::set<std::string> ids;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // A fresh place for each element, so an error can't carry the id of the one before.
        Place place{file, i, {}};
        records.push_back(readRecord(elements[i], place));
        // The insertion fails when the id is already present, so the later of two equal records is
        // the one reported.
        if (!ids.insert(records.back().id).second) place.fail("id", "repeats the id of an earlier opponent");
    }
    return records;
}

// Kept apart from reading, which needs no store sizes; readEnemyCatalogue() does not call it. The
// index reported is the position in `records`, which matches the element in the text as long as
// the vector is in the order it was read.
void checkEnemySkins(const std::vector<EnemyModel>& records, const std::string& file,
                     const SkinStoreSizes& sizes) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        const EnemyModel& m = records[i];
        const Place place{file, i, m.id};
        const std::tuple<const char*, std::int32_t, int, const char*> skins[] = {
            {"colorIdx", m.colorIdx, sizes.colors, "colour"},
            {"avatarIdx", m.avatarIdx, sizes.avatars, "avatar"},
            {"weaponIdx", m.weaponIdx, sizes.weapons, "weapon"},
            {"materialIdx", m.materialIdx, sizes.materials, "material"}};
        // A store of 8 entries accepts 0 to 7, and an empty store refuses every index. The four
        // skins are tested in the order listed, so the first one outside its store is named.
        for (const auto& [key, value, size, store] : skins)
            if (value < 0 || value >= size)
                place.fail(key, std::to_string(value) + " is outside the " + store + " store, which holds " +
                                    std::to_string(size) + (size == 1 ? " entry" : " entries"));
    }
}

namespace {

// Writes the six keys that readPhase() asks for; the two lists must stay equal, or a written
// record would be refused on reading.
json phaseJson(const Stratigy& s) {
    return {{"count", s.count},     {"max", s.max},   {"min", s.min},
            {"percent", s.percent}, {"rand", s.rand}, {"type", s.type}};
}

} // namespace

// The JSON library finds this function by its name and argument types when an EnemyModel is
// converted to json. It writes every key readRecord() knows, the three optional lines included,
// and checks no values. A key added here must be added to the reader too, which refuses unknown
// ones.
void to_json(json& j, const EnemyModel& m) {
    j = json{{"introMessage", m.introMessage},
             {"failureMessage", m.failureMessage},
             {"winMessage", m.winMessage},
             {"action",
              {{"idlePercent", m.action.idlePercent},
               {"kickPercent", m.action.kickPercent},
               {"kneePercent", m.action.kneePercent},
               {"movePercent", m.action.movePercent},
               {"punchPercent", m.action.punchPercent}}},
             {"damp",
              {{"head", m.damp.head}, {"kick", m.damp.kick}, {"knee", m.damp.knee}, {"punch", m.damp.punch}}},
             {"defense", phaseJson(m.defense)},
             {"hp", m.hp},
             {"id", m.id},
             {"name", m.name},
             {"tank", phaseJson(m.tank)},
             {"tick", m.tick},
             {"colorIdx", m.colorIdx},
             {"avatarIdx", m.avatarIdx},
             {"weaponIdx", m.weaponIdx},
             {"materialIdx", m.materialIdx}};
}

} // namespace MOKADO
