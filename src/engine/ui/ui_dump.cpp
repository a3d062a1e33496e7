/*
 * Prints the screen rectangles of active UI objects as JSON lines, stretched from their canvas's
 * viewport to one fixed picture size.
 */
#include "engine/ui/ui_dump.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <ostream>

namespace engine {

namespace {
constexpr float PictureW = 1280.0f, PictureH = 720.0f;

// Rounds to hundredths; -0.004 rounds to -0.0 and leaves as plain 0.0.
double rounded(float v) {
    const double r = std::round(static_cast<double>(v) * 100.0) / 100.0;
    return r == 0.0 ? 0.0 : r; // no "-0.0"
}
} // namespace

void dumpUI(const Runtime& runtime, std::ostream& out) {
    for (const GameObject* go : runtime.sceneObjects()) {
        if (!go->activeInHierarchy()) continue;
        const RectTransform* rt = go->getComponent<RectTransform>();
        if (!rt) continue;
        const Canvas* canvas = rt->canvas();
        if (!canvas) continue; // a rectangle outside any canvas is not on screen
        const Vector2 view = canvas->viewportSize();
        if (view.x <= 0.0f || view.y <= 0.0f) continue;
        // Each axis scales on its own: a 1920x1080 viewport gives 2/3 for both, a 1000x1000 one
        // gives 1.28 and 0.72. The check above keeps both divisors positive.
        const float sx = PictureW / view.x, sy = PictureH / view.y;
        const Rect r = rt->screenRect();
        // The ordered type keeps the keys in the order they are set.
        nlohmann::ordered_json line;
        line["ui"] = go->path();
        line["active"] = true;
        line["rect"] = {rounded(r.x * sx), rounded(r.y * sy), rounded(r.width * sx), rounded(r.height * sy)};
        out << line.dump() << '\n';
    }
}

} // namespace engine
