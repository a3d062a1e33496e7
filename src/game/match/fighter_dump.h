// One JSON line per fighter of the scene, for scripted runs and tests.
#pragma once

#include <iosfwd>

namespace engine {
class Runtime;
}

namespace MOKADO {

/// Writes {"hero":"HERO","name":"You","hp":100,"state":"IDLE","x":2.0,"y":1.1,"rot":3.5} per fighter in
/// creation order: `hero` is the fighter's template (its root object's name), x, y and rot the
/// trunk's world pose rounded as the scene dump rounds.
void dumpFighters(const engine::Runtime& runtime, std::ostream& out);

} // namespace MOKADO
