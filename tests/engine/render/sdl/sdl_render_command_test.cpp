// What the cached layer knows of a command: its hash and the screen box it may touch.
#include "sdl_canvas.h"

#include "engine/platform/sdl_render_command_hash.h"
#include "engine/render/tessellate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sdl_render_test {

using namespace engine;

namespace {

/// A list whose one command (drawn last) refers to its points and text through the pools, after
/// `padding` other entries so that the indices differ from list to list.
DrawList listWith(const DrawCommand& command, const std::vector<Vector2>& points, const std::string& text,
                  int padding) {
    DrawList l;
    // Each round puts one point and one text into the pools. With a padding of 3, the command's
    // own points start at index 3 instead of 0.
    for (int i = 0; i < padding; ++i) {
        const Vector2 p{1, 1};
        l.addPoints(DrawCommand{}, &p, 1);
        l.addText(DrawCommand{}, "other");
    }
    // Drops the padding commands but leaves their pool entries, which are what shifts the indices.
    l.commands.clear();
    // Text ignores `points`, and a command of another kind ignores `text`.
    if (command.kind == ShapeKind::Text)
        l.addText(command, text);
    else if (!points.empty())
        l.addPoints(command, points.data(), points.size());
    else
        l.add(command);
    return l;
}

// Needs a list with at least one command, since it takes the last.
std::uint64_t hashOf(const DrawList& l) {
    return drawCommandHash(l.commands.back(), l);
}

} // namespace

TEST(DrawCommandHash, FollowsWhatIsDrawnNotWhereItIsPooled) {
    DrawCommand poly = shape(ShapeKind::Polygon, {50, 50}, {1, 1}, Color::red());
    const std::vector<Vector2> points{{0, 0}, {10, 0}, {5, 8}};
    DrawCommand text = label(10, 10, 100, 20, 14);
    EXPECT_EQ(hashOf(listWith(poly, points, "", 0)), hashOf(listWith(poly, points, "", 3)));
    EXPECT_EQ(hashOf(listWith(text, {}, "Score 10", 0)), hashOf(listWith(text, {}, "Score 10", 2)));

    // Changes a copy, so every row below starts from the same polygon. Padding stays 0, so a new
    // hash can come only from the change.
    const auto withPoly = [&](auto&& change) {
        DrawCommand c = poly;
        change(c);
        return hashOf(listWith(c, points, "", 0));
    };
    const auto withText = [&](auto&& change) {
        DrawCommand c = text;
        change(c);
        return hashOf(listWith(c, {}, "Score 10", 0));
    };
    // The inner function captures `h` by value because it is called after the outer one has
    // returned.
    const auto clip = [](float h) { return [h](DrawCommand& c) { clipTo(c, 0, 0, 100, h); }; };
    const std::uint64_t poly0 = hashOf(listWith(poly, points, "", 0));
    const std::uint64_t text0 = hashOf(listWith(text, {}, "Score 10", 0));
    struct Change {
        const char* what;
        std::uint64_t before, after;
    };
    // Each row differs in one respect. The place moves by a quarter pixel, so rounding to whole
    // pixels would miss it. The clip's height compares two clipped commands, 100 against 90,
    // because against `poly0` the clip alone would already change the hash.
    const Change changes[] = {
        {"a point", poly0, hashOf(listWith(poly, {{0, 0}, {10, 0}, {5, 9}}, "", 0))},
        {"a point fewer", poly0, hashOf(listWith(poly, {{0, 0}, {10, 0}}, "", 0))},
        {"the text", text0, hashOf(listWith(text, {}, "Score 11", 0))},
        {"the colour", poly0, withPoly([](DrawCommand& c) { c.color.a = 0.5f; })},
        {"the place", poly0, withPoly([](DrawCommand& c) { c.transform.tx += 0.25f; })},
        {"a clip", poly0, withPoly(clip(100))},
        {"the clip's height", withPoly(clip(100)), withPoly(clip(90))},
        {"the weight", text0, withText([](DrawCommand& c) { c.bold = true; })},
        {"the alignment", text0, withText([](DrawCommand& c) { c.align = TextAlign::Left; })},
    };
    for (const Change& change : changes)
        EXPECT_NE(change.before, change.after) << change.what;
}

// The layer keeps a baked command out of the way of what is drawn live only as well as these boxes
// hold what the command draws.
TEST(TessellatorScreenBounds, HoldEveryTriangleTheCommandMakes) {
    DrawList l;
    l.width = 320;
    l.height = 200;
    std::vector<DrawCommand> commands{
        shape(ShapeKind::Capsule, {100, 80}, {14, 60}, Color::red(), 37),
        shape(ShapeKind::RoundedBox, {60, 60}, {50, 30}, Color::red(), 10, Material::Outlined),
        shape(ShapeKind::Circle, {200, 100}, {31, 17}, Color(1, 0, 0, 0.5f), 70, Material::Glossy),
        shape(ShapeKind::Box, {20, 20}, {10, 10}, Color::red(), 45),
    };
    // The star is concave, with tips 20 from the centre and notches at 5, 5.
    const Vector2 star[] = {{0, -20}, {5, -5}, {20, 0}, {5, 5}, {0, 20}, {-5, 5}, {-20, 0}, {-5, -5}};
    l.addPoints(shape(ShapeKind::Polygon, {150, 150}, {1, 1}, Color::red(), 15), star, 8);
    // A hairpin turn: the mitre reaches well past the points.
    DrawCommand line = shape(ShapeKind::Polyline, {0, 0}, {1, 1}, Color::red());
    // `shape()` flips y, but the hairpin is given in screen pixels, so the identity replaces its
    // transform.
    line.transform = {1, 0, 0, 1, 0, 0};
    line.lineWidth = 6;
    line.endLineWidth = 10;
    const Vector2 hairpin[] = {{40, 150}, {120, 150}, {40, 156}};
    l.addPoints(line, hairpin, 3);
    // These follow the star and the hairpin, so in failure messages command 0 is the star, 1 the
    // hairpin and 2 the capsule.
    for (DrawCommand& c : commands)
        l.add(c);

    // The fringe goes to the one tessellator that makes both box and triangles, so the box has to
    // allow for it.
    for (float fringe : {0.0f, 1.0f}) {
        Tessellator tessellator({fringe, 0.3f});
        for (std::size_t i = 0; i < l.commands.size(); ++i) {
            const DrawCommand& c = l.commands[i];
            const Bounds box = tessellator.screenBounds(c, l);
            // A fresh mesh per command, so the vertices tested against the box are that command's
            // alone.
            TriangleMesh mesh;
            tessellator.append(c, l, mesh);
            // Without this, a command that made no triangles would pass with nothing checked.
            ASSERT_FALSE(mesh.vertices.empty()) << "command " << i;
            for (const Vertex& v : mesh.vertices)
                EXPECT_TRUE(box.contains({v.x, v.y}))
                    << "command " << i << " fringe " << fringe << ": (" << v.x << ", " << v.y << ")";
        }
    }

    Tessellator tessellator;
    DrawList texts;
    const DrawCommand& text = texts.addText(label(0, 0, 50, 20, 12), "hi");
    const Bounds none = tessellator.screenBounds(text, texts);
    // Text gives an inverted box, its minimum beyond its maximum, which holds no point. It must
    // not be taken for the place of the text.
    EXPECT_GT(none.min.x, none.max.x);
    DrawCommand lost = shape(ShapeKind::Box, {10, 10}, {5, 5}, Color::red());
    // NaN fails every ordered comparison, so no real extent can be worked out. The box must then
    // cover everything, because one too small would let the command pass as touching nothing.
    lost.transform.a = std::nanf("");
    const Bounds everywhere = tessellator.screenBounds(lost, texts);
    EXPECT_TRUE(everywhere.contains({-1e30f, 1e30f}));
}

} // namespace sdl_render_test
