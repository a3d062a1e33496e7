#include "game/fighter/limb_motor.h"

#include "engine/physics/joint_2d.h"

namespace MOKADO {

void LimbMotor::describe(engine::ComponentTypeBuilder<LimbMotor>& t) {
    t.field("joint", &LimbMotor::joint)
        .field("targetAngle", &LimbMotor::targetAngle)
        .field("gain", &LimbMotor::gain)
        .field("maxTorque", &LimbMotor::maxTorque);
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
    if (engine::HingeJoint2D* j = joint.get()) j->setMotorSpeed(gain * (targetAngle - j->jointAngle()));
}

} // namespace MOKADO
