// Reads the opponent catalogue's text strictly: every fault names the file, the element, the key and why.
#pragma once

#include "engine/assets/load_error.h"
#include "game/opponent/enemy_model.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace MOKADO {

/// How many entries each skin store holds, for checking a record's skin indexes.
struct SkinStoreSizes {
    int colors = 0;
    int avatars = 0;
    int weapons = 0;
    int materials = 0;
};

/// The records of `text` (a JSON array of objects), in text order. `file` is the name the errors give.
/// The three lines may be left out and keep their defaults; every other key is required. Throws
/// engine::LoadError, whose pointer is the element's ("/3/hp") and whose reason starts with the element's
/// index and id: text that is not a JSON array of objects, an empty array, a key of the wrong type or
/// unknown, a missing, empty or repeated id, a non-positive hp or tick, a negative skin index, and a
/// phase whose min is above its max.
std::vector<EnemyModel> readEnemyCatalogue(const std::string& text, const std::string& file);

/// Throws engine::LoadError for the first record whose skin indexes lie outside the stores.
void checkEnemySkins(const std::vector<EnemyModel>& records, const std::string& file,
                     const SkinStoreSizes& sizes);

/// The catalogue format, for writing records back out (the load log, tools).
void to_json(nlohmann::json& j, const EnemyModel& m);

} // namespace MOKADO
