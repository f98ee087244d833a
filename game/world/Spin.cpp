/*
 * Turns the object by its rate times the frame's duration.
 */
#include "game/world/Spin.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void Spin::Update() { transform()->Rotate(degreesPerSecond * Time::deltaTime(), Space::Self); }
