// The arenas of the fight: which one is shown, chosen from the profile or by the arena picker.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace MOKADO {

/// Holds the arena objects, numbered as the profile's stageIdx and the picker's "Scene_" buttons
/// number them, and keeps exactly one of them shown. A singleton by creation that survives scene
/// loads; on its first frame it shows the arena stored in the profile. A loaded scene brings its own
/// camera, so after each load the arena shown colours that camera again.
class World : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<World>& t);

    std::vector<engine::Handle<engine::GameObject>> stages;
    static inline engine::Handle<World> inst;

    /// Hides every arena, shows arena `idx` and has it colour the camera's background. A number
    /// outside the list (a damaged or older profile, a picker with more buttons than arenas) shows
    /// arena 0, so that the fight never runs in an empty hall.
    void chooseStage(int idx);
    /// As chooseStage, with a number drawn from the shared generator.
    void randomStage();
    /// The arena chooseStage showed last, or -1 before any.
    int shownStage() const { return shown_; }

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void invisibaleAll();

    bool duplicate_ = false;
    int shown_ = -1;
    int sceneLoadedToken_ = 0;
};

} // namespace MOKADO
