// What an NRBF class stream carries for us: the class's member layout and one value per member.
#pragma once

#include "engine/serialization/nrbf_records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::nrbf {

/// The member kinds our saved classes use; each maps to one binary/primitive type pair on disk.
enum class MemberType : std::uint8_t { Int32, Boolean, String };

struct Member {
    std::string name;
    MemberType type = MemberType::Int32;

    bool operator==(const Member&) const = default;
};

/// A member's value; std::monostate is a null string, the only null the format lets our members hold.
using Value = std::variant<std::monostate, std::int32_t, bool, std::string>;

struct ClassRecord {
    std::string className;
    /// Assembly name of the BinaryLibrary record the class refers to.
    std::string libraryName;
    std::vector<Member> members;
    /// One per member, in the order of `members`.
    std::vector<Value> values;

    bool operator==(const ClassRecord&) const = default;
};

constexpr std::string_view memberTypeName(MemberType type) {
    switch (type) {
    case MemberType::Int32:
        return "Int32";
    case MemberType::Boolean:
        return "Boolean";
    case MemberType::String:
        return "String";
    }
    return "unknown member type";
}

/// True when `value` may be stored in a member of `type` (null only in String members).
inline bool valueFits(MemberType type, const Value& value) {
    switch (type) {
    case MemberType::Int32:
        return std::holds_alternative<std::int32_t>(value);
    case MemberType::Boolean:
        return std::holds_alternative<bool>(value);
    case MemberType::String:
        return std::holds_alternative<std::string>(value) || std::holds_alternative<std::monostate>(value);
    }
    return false;
}

/// How a member of `type` is declared in MemberTypeInfo.
constexpr BinaryType binaryTypeOf(MemberType type) {
    return type == MemberType::String ? BinaryType::String : BinaryType::Primitive;
}

/// The primitive type that follows a Primitive binary type; strings have none.
constexpr std::optional<PrimitiveType> primitiveTypeOf(MemberType type) {
    switch (type) {
    case MemberType::Int32:
        return PrimitiveType::Int32;
    case MemberType::Boolean:
        return PrimitiveType::Boolean;
    case MemberType::String:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace engine::nrbf
