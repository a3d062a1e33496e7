// Hand-laid NRBF profile files for the serialization tests, as named hex fields a case can damage one by one.
#pragma once

#include "engine/serialization/nrbf_class_record.h"
#include "engine/serialization/nrbf_reader.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nrbf_test {

using Bytes = std::vector<std::uint8_t>;

/// Bytes from hex digit pairs; spaces and line breaks between pairs are ignored.
Bytes hex(std::string_view digits);
/// `digits` written `times` times, for long hand-laid strings.
std::string repeatHex(std::string_view digits, int times);

/// A file as an ordered list of named hex fields.
class HexFields {
public:
    explicit HexFields(std::vector<std::pair<std::string, std::string>> fields)
        : fields_(std::move(fields)) {}

    /// Replaces one field's hex; the name must exist.
    void set(std::string_view name, std::string digits);
    /// Byte offset of a field from the start of the file.
    std::size_t offsetOf(std::string_view name) const;
    Bytes bytes() const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

/// The default profile file (version kVersion, defaultProfile()) laid out by hand, one named field per format
/// field: "version.*" for the first stream, "profile.*" for the second, then an empty "trailing".
HexFields profileFileFields();
/// Same as profileFileFields() with every member of the profile changed (see changedProfile()).
HexFields changedProfileFileFields();

/// The profile class layout as the game saves it.
std::vector<engine::nrbf::Member> profileMembers();
inline constexpr std::string_view kProfileClass = "MOKADO.Profile";
inline constexpr std::string_view kProfileLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::int32_t kVersion = 1;

/// A 135-byte yourPlayer mixing 2-, 3- and 4-byte UTF-8 sequences.
std::string longPlayerName();

engine::nrbf::ClassRecord defaultProfile();
engine::nrbf::ClassRecord changedProfile();

struct LoadedProfile {
    std::int32_t version = 0;
    engine::nrbf::ClassRecord profile;
};

/// Reads a file the way the game loads a profile: version stream, profile stream, nothing after.
LoadedProfile loadProfile(std::span<const std::uint8_t> file);

} // namespace nrbf_test
