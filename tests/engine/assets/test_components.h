// Small components the asset tests load: fields of each kind, references, and what they saw in awake.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine_system.h"
#include "engine/core/runtime.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace assets_test {

enum class Stance { Orthodox, Southpaw };

} // namespace assets_test

// A specialization has to be declared before its first use, so this stands above Fighter, whose
// describe() registers a Stance field.
template <>
struct engine::EnumTable<assets_test::Stance> {
    // The strings are the spellings a data file uses for each value.
    static constexpr std::array<std::pair<std::string_view, assets_test::Stance>, 2> entries{
        {{"Orthodox", assets_test::Stance::Orthodox}, {"Southpaw", assets_test::Stance::Southpaw}}};
};

namespace assets_test {

/// How many test components exist in its runtime, so a failed load can be shown to leave none behind.
struct Census : engine::EngineSystem {
    explicit Census(engine::Runtime&) {}
    int alive = 0;
};

// Base of the components that are counted. The constructor and destructor keep the census in step,
// so a leaked component shows up as a number that is too high.
class Counted : public engine::Component {
public:
    Counted() {
        // Without a current runtime, or with no Census in it, the pointer stays null and this
        // component is not counted at all.
        if (engine::Runtime* rt = engine::Runtime::current()) census_ = rt->findSystem<Census>();
        if (census_) ++census_->alive;
    }
    ~Counted() override {
        // Uses the census remembered at construction and not the current runtime's, so each
        // component is taken off the count it was added to.
        if (census_) --census_->alive;
    }
    int awakeCount = 0;

private:
    Census* census_ = nullptr;
};

// Fighter and Glove hold handles to each other, so one of them must be declared ahead.
class Glove;

class Fighter : public Counted {
public:
    float mass = 0.0f;
    int rounds = 0;
    std::string nickname;
    Stance stance = Stance::Orthodox;
    engine::Vector2 reach;
    engine::Color gloves;
    engine::LayerMask hits;
    std::vector<std::string> combos;
    // The three handles cover the kinds of reference a file can name: an object, a component of a
    // test type and a Transform.
    engine::Handle<engine::GameObject> opponent;
    engine::Handle<Glove> leftGlove;
    engine::Handle<engine::Transform> anchor;

    // Plain pointers copied from the handles in awake. They stay null if awake never ran, so
    // awakeCount tells an empty reference from a sleeping component.
    engine::GameObject* opponentAtAwake = nullptr;
    Glove* leftGloveAtAwake = nullptr;
    engine::Transform* anchorAtAwake = nullptr;

    // The names given here are the JSON keys. Their order matters too, since the unknown field
    // error lists them and a test expects "mass, rounds" first.
    static void describe(engine::ComponentTypeBuilder<Fighter>& b) {
        b.field("mass", &Fighter::mass)
            .field("rounds", &Fighter::rounds)
            .field("nickname", &Fighter::nickname)
            .field("stance", &Fighter::stance)
            .field("reach", &Fighter::reach)
            .field("gloves", &Fighter::gloves)
            .field("hits", &Fighter::hits)
            .field("combos", &Fighter::combos)
            .field("opponent", &Fighter::opponent)
            .field("leftGlove", &Fighter::leftGlove)
            .field("anchor", &Fighter::anchor);
    }

protected:
    // Reads each handle at this very moment; a reference filled in later would leave null here,
    // even though the handle itself ends up set.
    void awake() override {
        ++awakeCount;
        opponentAtAwake = opponent.get();
        leftGloveAtAwake = leftGlove.get();
        anchorAtAwake = anchor.get();
    }
};

class Glove : public Counted {
public:
    float power = 0.0f;
    engine::Handle<Fighter> owner;
    Fighter* ownerAtAwake = nullptr;

    // The snapshot and the counter are left out, so a data file cannot set them.
    static void describe(engine::ComponentTypeBuilder<Glove>& b) {
        b.field("power", &Glove::power).field("owner", &Glove::owner);
    }

protected:
    void awake() override {
        ++awakeCount;
        ownerAtAwake = owner.get();
    }
};

/// A type that refuses to be made, as reserved type names do.
class Reserved : public engine::Component {
public:
    // The text ends up in the load error, after cannot create "Reserved". The class does not
    // derive from Counted, so the attempt leaves the census alone.
    Reserved() { throw std::logic_error("reserved for later"); }
};

} // namespace assets_test
