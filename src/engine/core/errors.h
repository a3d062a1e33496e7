// Errors the engine raises at component code, by kind, so callers can catch exactly what they expect.
#pragma once

#include <stdexcept>

namespace engine {

/// Game data that cannot be used (a broken scene, template or data asset). Component code that meets
/// one cannot go on as the data's author meant, so when a hook throws it the frame finishes and
/// Runtime::frame() then throws it on to whoever runs the frames: the run stops with the message
/// instead of logging the same fault every frame.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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
