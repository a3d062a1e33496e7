// The platformer prototype's driver: a self-registering game driver that turns on logging and test ads.
#pragma once

#include "engine/core/object.h"
#include "framework/core/zyn_game.h"

namespace Vostrel {

/// The first instance stays in `inst` for the whole run and survives scene loads; a later copy destroys
/// its own object. The prototype has no game flow of its own, so its three hooks are empty.
class Game : public ZYNGame {
public:
    static inline engine::Handle<Game> inst;

protected:
    void awake() override;
    void ZYNStart() override {}
    void ZYNUpdate() override {}
    void ZYNFixedUpdate() override {}
};

} // namespace Vostrel
