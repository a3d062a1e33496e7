// Reads arbitrary text as a player's own opponent catalogue: any input must end in records or an
// engine::LoadError, and accepted records must satisfy every rule the reader promises the AI.
#include "engine/assets/load_error.h"
#include "game/opponent/enemy_catalogue.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// Aborting is what makes libFuzzer record the input as a crash; a plain return would count as a
// pass.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "catalogue_fuzz: %s\n", what);
    std::abort();
}

} // namespace

// Runs one input through the reader and checks the records it returns. Only LoadError is caught,
// so an exception of another type escapes and ends the run as a failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<MOKADO::EnemyModel> records;
    try {
        records = MOKADO::readEnemyCatalogue(text, "fuzz.json");
    } catch (const engine::LoadError&) {
        return 0;
    }
    if (records.empty()) fail("an empty catalogue was accepted");
    std::set<std::string> ids;
    for (const MOKADO::EnemyModel& m : records) {
        // insert() reports false in its second member when the id is already in the set, which is
        // how a duplicate shows.
        if (m.id.empty() || !ids.insert(m.id).second) fail("an empty or repeated id was accepted");
        // Written as !(tick > 0) rather than tick <= 0 so that a NaN, for which every comparison
        // is false, fails too.
        if (m.hp <= 0 || !(m.tick > 0.0f)) fail("a non-positive hp or tick was accepted");
        if (m.tank.min > m.tank.max || m.defense.min > m.defense.max) fail("min above max was accepted");
        if (m.colorIdx < 0 || m.avatarIdx < 0 || m.weaponIdx < 0 || m.materialIdx < 0)
            fail("a negative skin index was accepted");
        const std::int32_t weights[] = {m.action.idlePercent, m.action.kickPercent,  m.action.kneePercent,
                                        m.action.movePercent, m.action.punchPercent, m.defense.percent,
                                        m.tank.percent};
        // Each weight is checked alone, both ends included: 0 and 1000 pass, -1 and 1001 fail.
        // Their sum is not checked.
        for (const std::int32_t w : weights)
            if (w < 0 || w > 1000) fail("a weight outside 0 to 1000 was accepted");
    }
    return 0;
}
