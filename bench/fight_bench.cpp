// Frame cost of a scripted bout in the `fight` scene against the same bodies stepped by raw Box2D.
//
// The raw side is a copy of the scene's Box2D world taken after set-up (every body, shape and hinge),
// stepped with the same motor law, trunk torques and the forces of the moves the engine's fighters
// took: what the engine does for the fight, minus the engine (and minus the fighters' state table,
// stance and strikes). The crowd's bodies are in the copy too, kinematic as the engine's are, and move
// with the speeds its fans took in the engine's run, so both sides step the same jumping bodies. The
// figure that matters is the ratio of the two in one run.
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/controls/hero_simulation.h"
#include "game/fighter/hero.h"
#include "game/match/bout.h"
#include "game/match/fan.h"
#include "runner/game_setup.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr float Step = 0.02f;
constexpr int Steps = 3000; // 60 s of physics at 50 Hz
constexpr int MoveEvery = 40;
constexpr float MotorGain = 8.0f * 3.14159265f / 180.0f; // the limb motors' gain, per radian
// The balancer's spring, damping and cap as the fighter's template sets them.

/// The moves both fighters throw, one every MoveEvery steps, in turn.
enum class Move { Punch, Kick, HopLeft, Knee, HopRight, Up };
constexpr std::array<Move, 6> Script = {Move::Punch, Move::Kick,     Move::HopLeft,
                                        Move::Knee,  Move::HopRight, Move::Up};

void throwMove(MOKADO::Hero& h, Move m) {
    switch (m) {
    case Move::Punch:
        h.Punch();
        break;
    case Move::Kick:
        h.Kick();
        break;
    case Move::HopLeft:
        h.moveLeft();
        break;
    case Move::Knee:
        h.Knee();
        break;
    case Move::HopRight:
        h.moveRight();
        break;
    case Move::Up:
        h.Up();
        break;
    }
}

/// The fight scene with both fighters made and settled.
struct FightSetUp {
    FightSetUp() {
        rt.setLogSink(nullptr);
        runner::setUpGame(rt, MOKADO_BENCH_ASSETS);
        rt.loadScene("fight");
        rt.frame(Step);
        bout = rt.find("Bout")->getComponent<MOKADO::Bout>();
    }
    engine::Runtime rt;
    MOKADO::Bout* bout = nullptr;
};

/// A fan's jump in the engine's run: its body's new vertical speed in that physics step.
struct FanSpeed {
    int step;
    std::size_t fan; // in the order of findGameObjectsWithTag
    float vy;
};

std::vector<engine::Rigidbody2D*> fanBodies(engine::Runtime& rt) {
    std::vector<engine::Rigidbody2D*> out;
    for (engine::GameObject* go : rt.findGameObjectsWithTag(::Fan::TAG))
        out.push_back(go->getComponent<engine::Rigidbody2D>());
    return out;
}

/// What one untimed run through the engine did, for the raw side to do the same rather than every
/// move: which scripted moves each fighter's state admitted, move by move (right fighter first), and
/// each change of a fan's speed.
struct EngineRun {
    std::vector<bool> admitted;
    std::vector<FanSpeed> speeds;
};

EngineRun engineRun() {
    FightSetUp setUp;
    EngineRun run;
    const std::vector<engine::Rigidbody2D*> fans = fanBodies(setUp.rt);
    std::vector<float> lastVy(fans.size(), 0.0f);
    for (int i = 0; i < Steps; ++i) {
        if (i % MoveEvery == 0) {
            const Move m = Script[static_cast<std::size_t>(i / MoveEvery) % Script.size()];
            for (MOKADO::Hero* h : {setUp.bout->right(), setUp.bout->left()}) {
                const MOKADO::HeroState before = h ? h->heroState : MOKADO::DEAD;
                if (h) throwMove(*h, m);
                run.admitted.push_back(h && h->heroState != before);
            }
        }
        setUp.rt.frame(Step);
        for (std::size_t f = 0; f < fans.size(); ++f) {
            const float vy = fans[f]->velocity().y;
            if (vy != lastVy[f]) run.speeds.push_back({i, f, vy});
            lastVy[f] = vy;
        }
    }
    return run;
}

void BM_Engine_Fight(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto setUp = std::make_unique<FightSetUp>();
        state.ResumeTiming();
        for (int i = 0; i < Steps; ++i) {
            if (i % MoveEvery == 0) {
                const Move m = Script[static_cast<std::size_t>(i / MoveEvery) % Script.size()];
                for (MOKADO::Hero* h : {setUp->bout->right(), setUp->bout->left()})
                    if (h) throwMove(*h, m);
            }
            setUp->rt.frame(Step);
        }
        benchmark::DoNotOptimize(setUp->rt.frameCount());
        state.PauseTiming();
        setUp.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Engine_Fight)->Unit(benchmark::kMillisecond);

/// One fighter's bodies in the copied world, and the move forces of its tuning.
struct RawFighter {
    b2Body *trunk, *head, *forearm, *glove, *leftShin, *rightShin, *leftFoot, *thigh;
    float direction;
    MOKADO::HeroConfig config;
};

constexpr uint16 FanBit = 0x2, StandsBit = 0x4;

b2Filter crowdFilter(uint16 category, uint16 mask) {
    b2Filter filter;
    filter.categoryBits = category;
    filter.maskBits = mask;
    return filter;
}

class RawFight {
public:
    RawFight(FightSetUp& from, const EngineRun& run)
        : admitted_(run.admitted), speeds_(run.speeds),
          world_(std::make_unique<b2World>(from.rt.system<engine::PhysicsWorld>().world().GetGravity())) {
        // The engine keeps a fighter's parts apart by its layer matrix; here a fighter is a Box2D group.
        std::map<const b2Body*, int16> group;
        int16 nextGroup = -1;
        for (const MOKADO::Hero* h : {from.bout->right(), from.bout->left()}) {
            for (const engine::Rigidbody2D* rb :
                 h->gameObject()->getComponentsInChildren<engine::Rigidbody2D>())
                group[rb->bodyIfMade()] = nextGroup;
            --nextGroup;
        }
        const int fanLayer = from.rt.layers().nameToLayer("Fan");
        const int standsLayer = from.rt.layers().nameToLayer("Stands");
        std::map<const b2Body*, b2Body*> bodies;
        for (b2Body* b = from.rt.system<engine::PhysicsWorld>().world().GetBodyList(); b; b = b->GetNext()) {
            b2BodyDef def;
            def.type = b->GetType();
            def.position = b->GetPosition();
            def.angle = b->GetAngle();
            def.linearVelocity = b->GetLinearVelocity();
            def.angularVelocity = b->GetAngularVelocity();
            def.linearDamping = b->GetLinearDamping();
            def.angularDamping = b->GetAngularDamping();
            def.gravityScale = b->GetGravityScale();
            def.fixedRotation = b->IsFixedRotation();
            b2Body* copy = world_->CreateBody(&def);
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd;
                fd.shape = f->GetShape();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.density = f->GetDensity();
                fd.isSensor = f->IsSensor();
                fd.filter = f->GetFilterData();
                if (const auto g = group.find(b); g != group.end()) fd.filter.groupIndex = g->second;
                // The crowd touches only its stands, as the engine's layer matrix has it.
                const auto* collider = reinterpret_cast<const engine::Collider2D*>(f->GetUserData().pointer);
                const int layer = collider ? collider->gameObject()->layer() : -1;
                if (layer == fanLayer) fd.filter = crowdFilter(FanBit, StandsBit);
                if (layer == standsLayer) fd.filter = crowdFilter(StandsBit, FanBit);
                copy->CreateFixture(&fd);
            }
            b2MassData md;
            b->GetMassData(&md);
            copy->SetMassData(&md);
            bodies[b] = copy;
        }
        for (b2Joint* j = from.rt.system<engine::PhysicsWorld>().world().GetJointList(); j;
             j = j->GetNext()) {
            if (j->GetType() != e_revoluteJoint) continue;
            auto* r = static_cast<b2RevoluteJoint*>(j);
            b2RevoluteJointDef d;
            d.bodyA = bodies.at(r->GetBodyA());
            d.bodyB = bodies.at(r->GetBodyB());
            d.localAnchorA = r->GetLocalAnchorA();
            d.localAnchorB = r->GetLocalAnchorB();
            d.referenceAngle = r->GetReferenceAngle();
            d.enableLimit = r->IsLimitEnabled();
            d.lowerAngle = r->GetLowerLimit();
            d.upperAngle = r->GetUpperLimit();
            d.enableMotor = r->IsMotorEnabled();
            d.maxMotorTorque = r->GetMaxMotorTorque();
            d.collideConnected = r->GetCollideConnected();
            auto* copy = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&d));
            if (copy->IsMotorEnabled()) motors_.push_back(copy);
        }
        for (const MOKADO::Hero* h : {from.bout->right(), from.bout->left()}) {
            const auto body = [&](const engine::Handle<engine::Rigidbody2D>& rb) {
                return bodies.at(rb->body());
            };
            const auto foot = [&](const engine::Handle<engine::GameObject>& go) {
                return bodies.at(go->getComponent<engine::Rigidbody2D>()->body());
            };
            fighters_.push_back({body(h->bodyRbd), body(h->headRbd), body(h->lHangMidBoneRbd),
                                 body(h->lGloveRbd), body(h->lKneeBoneRbd), body(h->rKneeBoneRbd),
                                 foot(h->lFoot), body(h->lLegTopRbd), static_cast<float>(h->direction),
                                 *h->heroConfig});
        }
        for (engine::Rigidbody2D* fan : fanBodies(from.rt))
            fans_.push_back(bodies.at(fan->body()));
    }

    void step(int i) {
        if (i % MoveEvery == 0)
            for (std::size_t k = 0; k < fighters_.size(); ++k) {
                const std::size_t move = static_cast<std::size_t>(i / MoveEvery);
                if (const std::size_t at = move * fighters_.size() + k;
                    at < admitted_.size() && admitted_[at])
                    push(fighters_[k], Script[move % Script.size()]);
            }
        // Speeds are in step order; each is set before the step that showed it in the engine's run.
        for (; nextSpeed_ < speeds_.size() && speeds_[nextSpeed_].step <= i; ++nextSpeed_)
            if (speeds_[nextSpeed_].step == i && speeds_[nextSpeed_].fan < fans_.size())
                fans_[speeds_[nextSpeed_].fan]->SetLinearVelocity({0, speeds_[nextSpeed_].vy});
        for (const RawFighter& f : fighters_) {
            const float error = std::remainder(-f.trunk->GetAngle(), 2.0f * 3.14159265f);
            f.trunk->ApplyTorque(
                std::clamp(1875.0f * error - 150.0f * f.trunk->GetAngularVelocity(), -312.5f, 312.5f), true);
        }
        for (b2RevoluteJoint* m : motors_)
            m->SetMotorSpeed(-MotorGain * 57.2958f * m->GetJointAngle());
        world_->Step(Step, 8, 3);
    }

    b2Body* trunk() const { return fighters_.front().trunk; }

private:
    static void push(const RawFighter& f, Move m) {
        const auto force = [](b2Body* b, b2Vec2 v) { b->ApplyForceToCenter(v, true); };
        switch (m) {
        case Move::Punch:
            force(f.forearm, {-f.config.punchPower * f.direction, 0});
            force(f.glove, {-f.config.punchPower * f.direction, 0});
            break;
        case Move::Kick:
            force(f.trunk, {f.config.kickPower * f.direction, 0});
            force(f.leftShin, {-f.config.kickPower * f.direction, 0});
            force(f.leftFoot, {-f.config.kickPower * f.direction, 0});
            break;
        case Move::HopLeft:
        case Move::HopRight:
            force(f.trunk, {0, f.config.jumpBodyPower});
            force(f.head, {(m == Move::HopLeft ? -1.0f : 1.0f) * f.config.jumpHeadPower, 0});
            break;
        case Move::Knee:
            for (b2Body* b : {f.leftShin, f.thigh, f.rightShin})
                force(b, {-f.config.kneePower * f.direction, f.config.kneePower * 0.5f});
            break;
        case Move::Up:
            force(f.trunk, {0, f.config.upValue});
            break;
        }
    }

    std::vector<bool> admitted_;
    std::vector<FanSpeed> speeds_;
    std::size_t nextSpeed_ = 0;
    std::vector<b2Body*> fans_;
    std::unique_ptr<b2World> world_;
    std::vector<b2RevoluteJoint*> motors_;
    std::vector<RawFighter> fighters_;
};

void BM_RawBox2D_Fight(benchmark::State& state) {
    const EngineRun run = engineRun();
    FightSetUp setUp; // the source of the copied world, made once: only the copy is timed
    for (auto _ : state) {
        state.PauseTiming();
        auto raw = std::make_unique<RawFight>(setUp, run);
        state.ResumeTiming();
        for (int i = 0; i < Steps; ++i)
            raw->step(i);
        benchmark::DoNotOptimize(raw->trunk()->GetPosition());
        state.PauseTiming();
        raw.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RawBox2D_Fight)->Unit(benchmark::kMillisecond);

} // namespace
