// The striking parts of a fighter (gloves, knees, feet) and the head that is hurt by hitting the ground.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "game/fighter/hero_state.h"

#include <string>
#include <vector>

namespace engine {
struct Collision2D;
}

namespace MOKADO {

class Hero;

/// On a glove, knee or foot; the object's own tag picks the strike ("GLOVE_TG" punch, "KNEE_TG" knee,
/// "FOOT_TG" kick). A contact that begins with a part of the other fighter while the fight runs and
/// this fighter is in a state of applyStateLst lands a strike: the victim is hurt, the striker is
/// back to IDLE, blood shows at the contact, the sound plays, the struck part is thrown and the
/// damage goes to the victim's "attacked".
class Glove : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<Glove>& t);

    std::vector<std::string> applyOpponentTagLst;
    std::vector<HeroState> applyStateLst;
    engine::AudioClipPtr attackClip;
    float FORCE_OPPONENT = 750;
    engine::Handle<Hero> hero;

    /// The damage of a contact with a collider tagged `otherTag`: the struck part's ratio times the
    /// striker's damage of this part's kind.
    float calculateDamp(const std::string& otherTag) const;
    /// 2 for the head, 1.25 for the trunk, 1 for an arm or a leg, 0 for anything else.
    static float calculateDampRatio(const std::string& otherTag);

protected:
    void awake() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool setUp_ = false;
};

/// On a fighter's head: a contact with the ground in a state of applyStateLst costs COLLI_GROUND_DAMP.
class Head : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<Head>& t);

    std::vector<HeroState> applyStateLst;
    engine::Handle<Hero> hero;

protected:
    void onCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    static constexpr int COLLI_GROUND_DAMP = 5;
};

} // namespace MOKADO
