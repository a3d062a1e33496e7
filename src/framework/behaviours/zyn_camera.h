// Marks a camera object for the framework; it holds no data and does nothing on its own.
#pragma once

#include "engine/core/component.h"

class ZYNCamera : public engine::Component {};
