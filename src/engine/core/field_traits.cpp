/*
 * Turns JSON values into vectors, colours and layer masks for component fields, and checks stored
 * numbers against a field's declared range. Each reader picks a branch by the JSON type and throws
 * FieldError when none fits. A reader assigns its output only once the whole value has been
 * converted, so a throw leaves the previous value in place. Range checks work the other way round:
 * ComponentTypeBuilder runs them after the read, so a refused number is already in the member when
 * they throw.
 */
#include "engine/core/field_traits.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace engine {

// Each phrase carries its own article so that it can follow "found " in an error message. The
// default covers the library's binary and discarded values.
std::string describeJsonType(const nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::array:
        return "a list";
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::number_float:
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "a number";
    default:
        return "an unsupported value";
    }
}

// Read from the mangled name (the Itanium C++ ABI of both compilers the game is built with) rather
// than through the C++ runtime's demangler: the demangler is about 55 KB of the web build's code, for
// these messages alone. "4Hero", "N6engine11Rigidbody2DE", "N6engine6HandleINS_4TextEEE" and
// "Z4testvE5Local" give "Hero", "Rigidbody2D", "Handle" and "Local"; any other form stays as it is.
std::string readableTypeName(const std::type_info& type) {
    const std::string_view mangled = type.name();
    std::string_view rest = mangled;
    if (!rest.empty() && rest.front() == 'Z') {
        // A class local to a function: its own name follows the function's, after the last 'E'.
        const std::size_t end = rest.rfind('E');
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    } else if (!rest.empty() && rest.front() == 'N') {
        rest.remove_prefix(1);
    }
    // "St" is the ABI's short form of the std namespace and has no length prefix, so the loop
    // below could not step over it.
    if (rest.substr(0, 2) == "St") rest.remove_prefix(2);
    std::string_view last;
    // Each pass takes one length-prefixed name and keeps the latest, so enclosing namespaces are
    // overwritten: "6engine11Rigidbody2DE" yields "engine", then "Rigidbody2D", and stops at 'E'.
    // Template arguments begin with 'I', which ends the loop before they are reached.
    while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
        std::size_t length = 0;
        while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
            length = length * 10 + static_cast<std::size_t>(rest.front() - '0');
            // Checked after every digit, so a long run of digits is given up before the
            // multiplication can overflow.
            if (length > mangled.size()) return std::string(mangled);
            rest.remove_prefix(1);
        }
        // Must come before substr and remove_prefix: removing more characters than remain is
        // undefined behaviour.
        if (length == 0 || length > rest.size()) return std::string(mangled);
        last = rest.substr(0, length);
        rest.remove_prefix(length);
    }
    // Nothing was read if the name starts with no digit, as with the built-in types' one-letter
    // codes; the raw name is returned then.
    return last.empty() ? std::string(mangled) : std::string(last);
}

namespace {

std::string formatNumber(double d) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", d);
    return text;
}

} // namespace

void checkFieldRange(float value, FieldRange range) {
    // Both bounds are inclusive. Written as a negated "inside" test because every comparison with
    // NaN is false, so NaN is refused too; "value < min || value > max" would let it pass.
    if (!(value >= range.min && value <= range.max))
        throw FieldError("number " + formatNumber(value) + " is out of range (" + formatNumber(range.min) +
                         " to " + formatNumber(range.max) + ")");
}

void checkFieldRange(const Vector2& value, FieldRange range) {
    checkFieldRange(value.x, range);
    checkFieldRange(value.y, range);
}

void checkFieldRange(const std::vector<Vector2>& value, FieldRange range) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        try {
            checkFieldRange(value[i], range);
        } catch (const FieldError& e) {
            // Thrown anew to put the zero-based index in front, giving for example "item 2: number
            // 5 is out of range (0 to 1)".
            throw FieldError("item " + std::to_string(i) + ": " + e.what());
        }
    }
}

// The fallback stands in only for an absent key; a key that is present with null or another
// non-number is an error.
float numberMember(const nlohmann::json& object, const char* key, float fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) throw FieldError(std::string("\"") + key + "\": expected a number");
    const double d = it->get<double>();
    // Tested while still a double, since converting a value beyond float's range is undefined
    // behaviour. The negated form also catches NaN.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
        throw FieldError(std::string("\"") + key + "\": number out of range");
    return static_cast<float>(d);
}

namespace {

// The caller must have checked that `j` is a list longer than `i`: indexing a const JSON array
// does no bounds check.
float numberAt(const nlohmann::json& j, std::size_t i) {
    if (!j[i].is_number())
        throw FieldError("item " + std::to_string(i) + ": expected a number, found " +
                         describeJsonType(j[i]));
    const double d = j[i].get<double>();
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
        throw FieldError("item " + std::to_string(i) + ": number out of range");
    return static_cast<float>(d);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

void FieldTraits<Vector2>::read(const nlohmann::json& j, Vector2& out, ReadContext&) {
    if (j.is_array() && j.size() == 2) {
        out = {numberAt(j, 0), numberAt(j, 1)};
    } else if (j.is_object()) {
        // Missing members become 0 rather than keeping the field's old value, so {"x": 3} gives
        // (3, 0).
        out = {numberMember(j, "x", 0.0f), numberMember(j, "y", 0.0f)};
    } else {
        throw FieldError("expected [x, y], found " + describeJsonType(j));
    }
}

void FieldTraits<Vector3>::read(const nlohmann::json& j, Vector3& out, ReadContext&) {
    if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
        // A two-number list sets z to 0; it does not preserve the z already in `out`.
        out = {numberAt(j, 0), numberAt(j, 1), j.size() == 3 ? numberAt(j, 2) : 0.0f};
    } else if (j.is_object()) {
        out = {numberMember(j, "x", 0.0f), numberMember(j, "y", 0.0f), numberMember(j, "z", 0.0f)};
    } else {
        throw FieldError("expected [x, y] or [x, y, z], found " + describeJsonType(j));
    }
}

void FieldTraits<Color>::read(const nlohmann::json& j, Color& out, ReadContext&) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // List components are taken as they are, with no limit to 0..1; alpha defaults to 1.
        out = {numberAt(j, 0), numberAt(j, 1), numberAt(j, 2), j.size() == 4 ? numberAt(j, 3) : 1.0f};
        return;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 255 so that the six-digit form comes out opaque.
            int v[4] = {0, 0, 0, 255};
            bool ok = true;
            // Steps over digit pairs, with s[0] being '#': "#FF8000" gives 255, 128 and 0 at i =
            // 0, 2 and 4, then stops as 6 + 1 is not below 7. Nine characters add a fourth pass
            // for alpha.
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
                // A bad digit (-1) still goes into the sum below, but `ok` then stays false and
                // the numbers are never used.
                ok = ok && hi >= 0 && lo >= 0;
                v[i / 2] = hi * 16 + lo;
            }
            if (ok) {
                out = Color::fromRgba8(static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]),
                                       static_cast<std::uint8_t>(v[2]), static_cast<std::uint8_t>(v[3]));
                return;
            }
        }
        throw FieldError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
    }
    throw FieldError("expected [r, g, b], [r, g, b, a] or \"#RRGGBB\", found " + describeJsonType(j));
}

void FieldTraits<LayerMask>::read(const nlohmann::json& j, LayerMask& out, ReadContext& ctx) {
    // The library keeps signed and unsigned integers apart, so a non-negative signed one is let in
    // as well. Negative and fractional numbers fall through to the error at the end.
    if (j.is_number_unsigned() || (j.is_number_integer() && j.get<long long>() >= 0)) {
        const auto v = j.get<unsigned long long>();
        if (v > 0xFFFFFFFFull) throw FieldError("layer mask does not fit in 32 bits");
        out.value = static_cast<std::uint32_t>(v);
        return;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "Everything")
            out = LayerMask::everything();
        else if (s == "Nothing")
            out = {};
        else
            throw FieldError("expected a list of layer names, \"Everything\" or \"Nothing\", found \"" + s +
                             "\"");
        return;
    }
    if (j.is_array()) {
        // Gathered in a local so that an unknown name late in the list does not leave `out` half
        // built. An empty list gives the same mask as "Nothing".
        LayerMask mask;
        for (const auto& item : j) {
            if (!item.is_string()) throw FieldError("expected layer names, found " + describeJsonType(item));
            const int layer = ctx.layerIndex(item.get<std::string>());
            if (layer < 0) throw FieldError("unknown layer \"" + item.get<std::string>() + "\"");
            mask = mask | LayerMask::of(layer);
        }
        out = mask;
        return;
    }
    throw FieldError("expected a layer mask (number or list of layer names), found " + describeJsonType(j));
}

} // namespace engine
