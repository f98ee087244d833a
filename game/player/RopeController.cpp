/*
 * Moves both rope ends by equal and opposite steps, then gives the line those same new positions,
 * so the drawn rope matches its objects within the frame.
 */
#include "game/player/RopeController.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"

namespace {
constexpr float kRopeHeight = 0.2f;
}

void RopeController::Start() {
    if (lineRenderer) lineRenderer->SetPositionCount(2);
}

void RopeController::Update() {
    if (!startObject || !endObject) return;
    Vector3 start = startObject->position();
    Vector3 end = endObject->position();
    const float d = Vector3::Distance(start, end);
    // Ends that coincide give no direction, so neither moves; dividing by d there would yield NaN.
    const Vector3 u = d > 0.00001f ? (end - start) / d : Vector3::zero();
    const float pull = stiffness * (d - ropeLength);
    // With d = 7, ropeLength 5, stiffness 1 and a 0.02 s frame, each end moves 0.04 inward and the
    // gap shrinks to 6.92.
    const float step = Time::deltaTime() * pull;
    start = {start.x + u.x * step, kRopeHeight, start.z + u.z * step};
    end = {end.x - u.x * step, kRopeHeight, end.z - u.z * step};
    startObject->SetPosition(start);
    endObject->SetPosition(end);
    if (lineRenderer) {
        if (lineRenderer->positionCount() < 2) lineRenderer->SetPositionCount(2);
        lineRenderer->SetPosition(0, start);
        lineRenderer->SetPosition(1, end);
    }
}
