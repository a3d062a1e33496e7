// The opening and closing animation of a picker screen, played by an Animator on the screen's object.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace MOKADO {

/// The screen's Animator (if any) has the states "open" and "close"; the close clip ends with an event
/// "onClosed" that the panel answers by changing the screen. A screen without them opens and closes
/// at once.
class PanelMotion {
public:
    /// Plays "open" from its start.
    static void open(engine::GameObject& screen);
    /// Plays "close" and remembers `nextScreen` for closed(); when the screen has no closing
    /// animation, changes to `nextScreen` at once.
    void close(engine::GameObject& screen, std::string nextScreen);
    /// The closing animation ended: changes to the remembered screen, once.
    void closed();
    bool closing() const { return !next_.empty(); }

private:
    std::string next_;
};

} // namespace MOKADO
