/*
 * Reads a strike damage table from JSON, writing each known key straight into its field and
 * throwing on a wrong type or an unknown key. Fields written before the throw keep their new
 * values.
 */
#include "game/fighter/damp.h"

#include <string>

void engine::FieldTraits<MOKADO::Damp>::read(const nlohmann::json& j, MOKADO::Damp& out, ReadContext& ctx) {
    if (!j.is_object())
        throw FieldError("expected an object of head, kick, knee and punch, found " + describeJsonType(j));
    for (const auto& [key, value] : j.items()) {
        std::int32_t* slot = key == "head"    ? &out.head
                             : key == "kick"  ? &out.kick
                             : key == "knee"  ? &out.knee
                             : key == "punch" ? &out.punch
                                              : nullptr;
        if (!slot) throw FieldError("unknown key \"" + key + "\" (expected head, kick, knee, punch)");
        try {
            FieldTraits<std::int32_t>::read(value, *slot, ctx);
        } catch (const FieldError& e) {
            // The key is put in front of the inner error so that the message tells which number
            // was wrong.
            throw FieldError(key + ": " + e.what());
        }
    }
}
