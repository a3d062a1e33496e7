// The ranges physics values read from files must keep to, far beyond any real scene, so that no
// file can overflow Box2D's float arithmetic into infinities and NaN.
#pragma once

#include "engine/core/field_traits.h"

namespace engine::physics_limits {

/// Lengths and positions in metres: sizes, radii, offsets, outline points, anchors.
inline constexpr FieldRange Length{-1e4, 1e4};
/// Kilograms; 0 or less means the mass comes from the shapes.
inline constexpr FieldRange Mass{-1e6, 1e6};
/// Kilograms per square metre.
inline constexpr FieldRange Density{0, 1e6};
inline constexpr FieldRange Friction{0, 1e3};
inline constexpr FieldRange Bounciness{0, 1e3};
inline constexpr FieldRange GravityScale{-1e3, 1e3};
inline constexpr FieldRange Drag{0, 1e6};
/// Metres per second.
inline constexpr FieldRange Speed{-1e5, 1e5};
/// A limit on a body's speed: 0 (none) up to the largest speed a file may give.
inline constexpr FieldRange SpeedLimit{0, 1e5};
/// Degrees, and degrees per second.
inline constexpr FieldRange Angle{-1e6, 1e6};
/// Newtons and newton metres.
inline constexpr FieldRange Force{-1e9, 1e9};
/// Metres per second squared, each component of the world's gravity.
inline constexpr FieldRange Gravity{-1e4, 1e4};

} // namespace engine::physics_limits
