// The exception every asset loader throws: which file, where in it (a JSON Pointer) and what is wrong.
#pragma once

#include "engine/core/errors.h"

#include <stdexcept>
#include <string>

namespace engine {

/// A DataError: thrown from a hook, it ends the run after that frame (see Runtime::frame()).
/// what() reads "assets/scenes/sandbox.json: /objects/0/components/2/mass: expected a number, found a
/// string"; the pointer part is left out when the fault is the file as a whole.
class LoadError : public DataError {
public:
    LoadError(std::string file, std::string pointer, std::string reason);

    const std::string& file() const noexcept { return file_; }
    /// JSON Pointer (RFC 6901) of the value at fault; empty for the whole file.
    const std::string& pointer() const noexcept { return pointer_; }
    const std::string& reason() const noexcept { return reason_; }

private:
    std::string file_;
    std::string pointer_;
    std::string reason_;
};

} // namespace engine
