// The bytes of a profile file: the version stream, then the profile object's stream.
#pragma once

#include "framework/core/zyn_profile.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

/// The file persist() writes for `pro`. Throws std::invalid_argument when `pro` cannot be stored
/// (text that is not UTF-8, values not matching its kind's members).
std::vector<std::uint8_t> encodeProfileFile(const ZYNProfile& pro);
/// The same with `gameValues` (one per member of `pro`'s kind) in place of pro.gameValues().
std::vector<std::uint8_t> encodeProfileFile(const ZYNProfile& pro,
                                            std::vector<engine::nrbf::Value> gameValues);

/// The profile in `file`, which must hold exactly the version stream with VERSION and one object of
/// a class among `kinds`. Anything else throws std::runtime_error: engine::nrbf::FormatError for bytes
/// that are not such streams (a null object, damage, trailing bytes, an unknown class), a plain
/// std::runtime_error for another version.
std::unique_ptr<ZYNProfile> decodeProfileFile(std::span<const std::uint8_t> file,
                                              std::span<const ZYNProfileKind> kinds);
