// Marks an object as an obstacle for the framework; it holds no data and does nothing on its own.
#pragma once

#include "engine/core/component.h"

class ZYNObstacle : public engine::Component {};
