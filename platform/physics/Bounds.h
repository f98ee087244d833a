#pragma once

// Bounds is a math type shared by physics and rendering; kept here for older includes.
#include "platform/math/Bounds.h"
