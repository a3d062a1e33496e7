/*
 * Converts between key codes and their names through EnumTable<KeyCode>, searching it by name one
 * way and indexing it by value the other.
 */
#include "engine/input/key_code.h"

#include <cctype>

namespace engine {

namespace {

// keyCodeName indexes the table by value, so its order must be the enum's.
constexpr bool keyTableFollowsEnumOrder() {
    for (std::size_t i = 0; i < KeyCodeCount; ++i)
        if (static_cast<std::size_t>(EnumTable<KeyCode>::entries[i].second) != i) return false;
    return true;
}
static_assert(keyTableFollowsEnumOrder(), "EnumTable<KeyCode> must list the keys in enum order");

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

KeyCode keyCodeFromName(std::string_view name) {
    // An exact spelling is looked for first; case is ignored only when none matches.
    for (const auto& [entryName, key] : EnumTable<KeyCode>::entries)
        if (entryName == name) return key;
    for (const auto& [entryName, key] : EnumTable<KeyCode>::entries)
        if (equalsIgnoringCase(entryName, name)) return key;
    return KeyCode::None;
}

std::string_view keyCodeName(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    // A negative value becomes a huge index here, so it falls back to entry 0, "None".
    return index < KeyCodeCount ? EnumTable<KeyCode>::entries[index].first
                                : EnumTable<KeyCode>::entries[0].first;
}

} // namespace engine
