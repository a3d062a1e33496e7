// Errors the engine raises at component code, by kind, so callers can catch exactly what they expect.
#pragma once

#include <stdexcept>

namespace engine {

/// Something asked for is not there: a component, a screen, an object.
class MissingComponentException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An operation called in a state that does not allow it.
class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// An operation that a class declares but leaves to the game built from it (the template game's
/// stand-ins raise it).
class NotImplementedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace engine
