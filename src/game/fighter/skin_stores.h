// The four scene-wide stores a fighter's skin indexes point into: colours, materials, avatars, weapons.
#pragma once

#include "engine/assets/template_ref.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/render/draw_list.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace MOKADO {

/// Each store is a singleton by creation: the first of its kind stays in `inst` for the whole run and
/// survives scene loads; a later copy destroys its own object.
class AvatarStore : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<AvatarStore>& t);
    static inline engine::Handle<AvatarStore> inst;
    /// Templates worn on the head; an empty entry (null) leaves the head as it is.
    std::vector<engine::TemplateRef> avatars;

protected:
    void awake() override;
};

class ColorStore : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<ColorStore>& t);
    std::vector<engine::Color> colors;
    static inline engine::Handle<ColorStore> inst;

protected:
    void awake() override;
};

class MaterialStore : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<MaterialStore>& t);
    /// The opponent's materials; their count bounds materialIdx for both fighters.
    std::vector<engine::Material> materials;
    /// The player's fighter's materials.
    std::vector<engine::Material> heroMaterials;
    static inline engine::Handle<MaterialStore> inst;

protected:
    void awake() override;
};

class WeaponStore : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<WeaponStore>& t);
    static inline engine::Handle<WeaponStore> inst;
    /// Templates held in the left glove, each with a child "W" on the fighter's layer; entry 0 is the
    /// bare glove and is never drawn by PickWeapon.
    std::vector<engine::TemplateRef> weapons;

protected:
    void awake() override;
};

/// A data component of per-part skin colours; the fighters take one colour for all parts from the
/// ColorStore instead, so nothing reads it.
class Skin : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<Skin>& t);
    engine::Handle<engine::GameObject> HEAD;
    engine::Handle<engine::GameObject> WEAPON;
    engine::Color headColor = engine::Color::white();
    engine::Color bodyColor = engine::Color::white();
    engine::Color topHangColor = engine::Color::white();
    engine::Color bottomHandColor = engine::Color::white();
    engine::Color gloveColor = engine::Color::white();
    engine::Color topLegColor = engine::Color::white();
    engine::Color bottomLegColor = engine::Color::white();
    engine::Color footColor = engine::Color::white();
};

} // namespace MOKADO
