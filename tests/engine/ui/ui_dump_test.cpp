// The UI lines of the dump: active rectangles only, in pixels of a 1280x720 picture from the top left.
#include "ui_fixture.h"

#include "engine/ui/ui_dump.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace ui_test {
namespace {

class UIDumpTest : public UITest {
protected:
    std::vector<nlohmann::json> lines() {
        std::ostringstream out;
        dumpUI(runtime, out);
        std::vector<nlohmann::json> all;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
            all.push_back(nlohmann::json::parse(line));
        return all;
    }
};

TEST_F(UIDumpTest, ActiveRectanglesInPicturePixelsWhateverTheWindow) {
    GameObject* canvas = makeCanvas("UI");
    GameObject* bar = makeRect("Bar", canvas, {200, 650}, {300, 40}); // near the top left
    makeRect("Fill", bar, {150, 20}, {100, 20});
    makeRect("Hidden", canvas, {640, 360}, {10, 10})->setActive(false);
    runtime.createGameObject("NotUI");
    frame();

    // The same layout at half the size: a 1280x720 picture reads the same.
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{640, 360}}) {
        SCOPED_TRACE(w);
        render.setViewportSize(w, h);
        const std::vector<nlohmann::json> got = lines();
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(got[0], nlohmann::json::parse(R"({"ui":"UI","active":true,"rect":[0,0,1280,720]})"));
        EXPECT_EQ(got[1], nlohmann::json::parse(R"({"ui":"UI/Bar","active":true,"rect":[50,50,300,40]})"));
        EXPECT_EQ(got[2]["ui"], "UI/Bar/Fill");
        EXPECT_EQ(got[2]["rect"], nlohmann::json::parse("[150,60,100,20]"));
    }
}

} // namespace
} // namespace ui_test
