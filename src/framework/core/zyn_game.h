// Root component of a game on the framework: its hooks and the program-wide scene-loaded gate.
#pragma once

#include "engine/core/component.h"

/// A game's driver derives from this and implements the three hooks (empty bodies are fine).
/// ZYNUpdate and ZYNFixedUpdate, and every panel's per-frame hook, wait for the gate, which the
/// engine's scene-loaded event opens; ZYNStart runs on the first frame whatever the gate says.
class ZYNGame : public engine::Component {
public:
    ~ZYNGame() override;

    /// Declared for a log switch; nothing reads it (ZYNLog is the switch).
    static inline bool enableLog = false;
    /// The scene-loaded gate, one flag for the whole program.
    static inline bool isSceenLoaded = false;
    static bool sceneLoaded() { return isSceenLoaded; }

    /// The scene-loaded handler: opens the gate whatever scene or mode is reported.
    void SceneLoadNotify(int scene, int mode);
    /// Closes the gate, then asks the engine to load scene 0 in place of the current one.
    void loadScene();

protected:
    virtual void ZYNStart() = 0;
    virtual void ZYNUpdate() = 0;
    virtual void ZYNFixedUpdate() = 0;

    /// Singleton step of the drivers: hear the engine's scene-loaded event. Subclasses call it from
    /// their awake, after registering themselves.
    void subscribeSceneLoaded();

    void start() override { ZYNStart(); }
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

private:
    int subscription_ = 0;
};
