// A template's root object as JSON, and laying a template's object onto the one of the template it extends.
#pragma once

#include "engine/assets/source_map.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

/// The JSON of a template's root object; `sources` is keyed by pointers relative to that object ("" is
/// the object itself) and tells for each value which template file it came from.
struct TemplateObject {
    nlohmann::json object;
    SourceMap sources;
};

/// The object of template file `file` (its "object", found at "/object") laid onto `base`:
/// - keys other than "components" and "children" replace the base's;
/// - a component entry matches the base's entry of the same "type" and rank among entries of that type
///   (the second "Glove" matches the second "Glove"), a child matches the base's child of the same
///   "name" and rank;
/// - a matched component merges field by field, a matched child merges recursively, and either is
///   dropped by `"remove": true`;
/// - entries that match nothing are appended in their order.
TemplateObject extendTemplateObject(const TemplateObject& base, const nlohmann::json& over,
                                    const std::string& file);

} // namespace engine
