/*
 * Builds the LoadError message and keeps its three parts separately.
 */
#include "engine/assets/load_error.h"

namespace engine {

namespace {
std::string compose(const std::string& file, const std::string& pointer, const std::string& reason) {
    return file + ": " + (pointer.empty() ? "" : pointer + ": ") + reason;
}
} // namespace

// The base is initialised before the members, so compose reads the strings before they are moved
// from.
LoadError::LoadError(std::string file, std::string pointer, std::string reason)
    : DataError(compose(file, pointer, reason)), file_(std::move(file)), pointer_(std::move(pointer)),
      reason_(std::move(reason)) {}

} // namespace engine
