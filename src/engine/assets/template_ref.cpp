/*
 * Empties the field first, so null or a failed read leaves no earlier template behind, then has
 * the AssetDatabase load the named one.
 */
#include "engine/assets/template_ref.h"

#include "engine/assets/asset_database.h"
#include "engine/core/runtime.h"

namespace engine {

void FieldTraits<TemplateRef>::read(const nlohmann::json& j, TemplateRef& out, ReadContext& ctx) {
    out = TemplateRef{};
    if (j.is_null()) return;
    if (!j.is_string()) throw FieldError("expected a template name or null, found " + describeJsonType(j));
    out.root = ctx.runtime().system<AssetDatabase>().loadTemplate(j.get<std::string>());
}

} // namespace engine
