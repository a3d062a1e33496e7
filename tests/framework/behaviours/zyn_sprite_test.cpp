/*
 * Checks that ZYNSprite tints its SpriteRenderer with one random colour at start and then leaves
 * it alone, and that it warns when there is no renderer.
 */
#include "framework/behaviours/zyn_sprite.h"

#include "behaviour_fixture.h"

#include "framework/core/zyn_color_util.h"

namespace behaviours_test {
namespace {

class ZYNSpriteTest : public BehaviourTest {};

TEST_F(ZYNSpriteTest, ColoursItsSpriteAtStartOnly) {
    engine::GameObject* go = runtime.createGameObject("Crowd");
    auto* sprite = go->addComponent<engine::SpriteRenderer>();
    auto* tint = go->addComponent<ZYNSprite>();
    runtime.random().seed(3);
    const engine::Color expected = ZYNColorUtil::randColor();
    // The draw above moved the shared generator on; seeding it again lets the behaviour draw the
    // same colour.
    runtime.random().seed(3);
    runFrames(1);
    EXPECT_EQ(tint->render.get(), sprite);
    EXPECT_EQ(sprite->color, expected);

    // If the tint were applied in later frames too, black would be overwritten.
    sprite->color = engine::Color::black();
    runFrames(3);
    EXPECT_EQ(sprite->color, engine::Color::black());
}

TEST_F(ZYNSpriteTest, WithoutASpriteRendererSaysSo) {
    make<ZYNSprite>("Crowd");
    runFrames(2);
    EXPECT_EQ(logged("warning: ZYNSprite on \"Crowd\" has no SpriteRenderer"), 1);
}

} // namespace
} // namespace behaviours_test
