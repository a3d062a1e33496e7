// A component field naming a template (templates/NAME.json) that code copies into the scene at run time.
#pragma once

#include "engine/core/field_traits.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {

/// Written as the template's name, or null for an empty entry. The template is built when the field is
/// read (so a missing or broken template fails the file that names it) and kept as an asset.
struct TemplateRef {
    Handle<GameObject> root;

    GameObject* get() const { return root.get(); }
    explicit operator bool() const { return root.get() != nullptr; }
};

template <>
struct FieldTraits<TemplateRef> : CopyByValue<TemplateRef> {
    static void read(const nlohmann::json& j, TemplateRef& out, ReadContext& ctx);
};

} // namespace engine
