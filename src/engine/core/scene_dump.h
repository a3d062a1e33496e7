// One JSON line per scene object (path, active, world position and angle), for tests and tools.
#pragma once

#include <iosfwd>

namespace engine {

class Runtime;

/// Writes {"path":"Ragdoll/body","active":true,"x":0.0,"y":1.2,"rot":3.5} per object in creation order:
/// `active` is active in the hierarchy, x and y the world position, rot the world z angle in degrees
/// in (-180, 180]; numbers are rounded to 4 decimals.
void dumpScene(const Runtime& runtime, std::ostream& out);

} // namespace engine
