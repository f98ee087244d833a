#include "content/Forge.h"

#include "platform/render/Mesh.h"

namespace {
// Turns a shape built along +y so that +y runs outward along the weapon (-z).
const Quaternion kOutward = Quaternion::Euler(-90, 0, 0);
// Shafts and grips are drawn stouter than their nominal radius so they read from the follow
// camera, high above.
constexpr float kShaft = 1.3f;
}  // namespace

Forge& Forge::Rod(Color c, float s0, float s1, float radius, int segments) {
    b_.SetColor(c).SetTransform(P({0, 0, (s0 + s1) / 2}), kOutward).Cylinder(radius * kShaft, s1 - s0, segments);
    return *this;
}

Forge& Forge::Taper(Color c, float s0, float s1, float r0, float r1, int segments) {
    b_.SetColor(c)
        .SetTransform(P({0, 0, (s0 + s1) / 2}), kOutward)
        .Frustum(r0 * kShaft, r1 * kShaft, s1 - s0, segments);
    return *this;
}

Forge& Forge::Tip(Color c, float s0, float s1, float radius, int segments, Vector3 squash) {
    b_.SetColor(c).SetTransform(P({0, 0, s0}), kOutward, squash).Cone(radius, s1 - s0, segments);
    return *this;
}

Forge& Forge::Ball(Color c, Vector3 xys, float radius, Vector3 squash, int segments) {
    b_.SetColor(c).SetTransform(P(xys), Quaternion::identity(), squash).Sphere(radius, segments, segments * 2 / 3);
    return *this;
}

Forge& Forge::Block(Color c, Vector3 xys, Vector3 size, Vector3 euler, float rounding) {
    b_.SetColor(c).SetTransform(P(xys), Quaternion::Euler(euler));
    if (rounding > 0)
        b_.RoundedBox(size, rounding, 2);
    else
        b_.Box(size);
    return *this;
}

Forge& Forge::Cross(Color c, Vector3 xys, float radius, float length, int segments) {
    b_.SetColor(c).SetTransform(P(xys), Quaternion::Euler(0, 0, 90)).Cylinder(radius, length, segments);
    return *this;
}

Forge& Forge::Band(Color c, float s, float radius, float tube, int segments) {
    // A band round a shaft follows the stouter shaft; wider rings sit round heads.
    if (radius < 0.1f) radius *= kShaft;
    b_.SetColor(c).SetTransform(P({0, 0, s}), Quaternion::Euler(90, 0, 0)).Torus(radius, tube, segments, 6);
    return *this;
}

Forge& Forge::Spike(Color c, Vector3 xys, Vector3 dir, float radius, float length, int segments) {
    const Quaternion q = Quaternion::FromToRotation(Vector3::up(), P(dir).normalized());
    b_.SetColor(c).SetTransform(P(xys), q).Cone(radius, length, segments);
    return *this;
}

Forge& Forge::Place(Vector3 position, Vector3 euler, Vector3 scale) {
    b_.SetTransform(position, Quaternion::Euler(euler), scale);
    return *this;
}
