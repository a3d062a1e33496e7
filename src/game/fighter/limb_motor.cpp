/*
 * Steers one hinge toward a pose angle by setting its motor speed in each physics step. Waking
 * looks up the fighter above, whose state can make the limb go limp or choose the crouch angle;
 * enabling sets the torque cap and starts the motor, and disabling stops it.
 */
#include "game/fighter/limb_motor.h"

#include "engine/core/game_object.h"
#include "engine/physics/joint_2d.h"
#include "game/fighter/hero.h"

#include <cmath>

namespace MOKADO {

void LimbMotor::describe(engine::ComponentTypeBuilder<LimbMotor>& t) {
    t.field("joint", &LimbMotor::joint)
        .field("targetAngle", &LimbMotor::targetAngle)
        .field("gain", &LimbMotor::gain)
        .field("maxTorque", &LimbMotor::maxTorque)
        .field("crouchAngle", &LimbMotor::crouchAngle)
        .field("limpWhenHurt", &LimbMotor::limpWhenHurt);
}

void LimbMotor::awake() {
    hero_ = getComponentInParent<Hero>();
}

void LimbMotor::onEnable() {
    if (engine::HingeJoint2D* j = joint.get()) {
        j->setMaxMotorTorque(maxTorque);
        j->setUseMotor(true);
    }
}

void LimbMotor::onDisable() {
    if (engine::HingeJoint2D* j = joint.get()) j->setUseMotor(false);
}

void LimbMotor::fixedUpdate() {
    engine::HingeJoint2D* j = joint.get();
    if (!j) return;
    const Hero* hero = hero_.get();
    if (limpWhenHurt && hero) {
        const bool limp = hero->heroState == HURT || hero->heroState == DEAD;
        // Switches the motor only when its state must change.
        if (limp == j->useMotor) j->setUseMotor(!limp);
        if (limp) return;
    }
    const bool crouched = hero && hero->heroState == DOWN && !std::isnan(crouchAngle);
    // With gain 10, target 30 and joint angle 25 the speed is 50; it falls to 0 at the target.
    j->setMotorSpeed(gain * ((crouched ? crouchAngle : targetAngle) - j->jointAngle()));
}

} // namespace MOKADO
