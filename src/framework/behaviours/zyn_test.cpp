/*
 * Takes the offset to `other` once per frame and derives both lengths from that one vector, so the
 * three measurements describe the same moment.
 */
#include "framework/behaviours/zyn_test.h"

#include "engine/core/transform.h"

void ZYNTest::describe(engine::ComponentTypeBuilder<ZYNTest>& t) {
    t.field("other", &ZYNTest::other)
        .field("dis", &ZYNTest::dis)
        .field("magnitude", &ZYNTest::magnitude)
        .field("sqrMagn", &ZYNTest::sqrMagn);
}

void ZYNTest::update() {
    const engine::GameObject* target = other.get();
    if (!target) return;
    dis = target->transform()->position() - transform()->position();
    magnitude = dis.magnitude();
    sqrMagn = dis.sqrMagnitude();
}
