/*
 * Assembles seven low-poly props out of simple coloured solids. Each function keeps its mesh in a
 * local static: the first call runs the builder, and later calls hand back the same shared
 * pointer, so a change made to a returned mesh would show on every prop using it. Within a build,
 * the colour holds until the next SetColor, while each part is given its own transform. Collision,
 * scale and placement are left to the caller, who must lift the crate by half its height because
 * it alone is centred on its origin.
 */
#include "content/MapProps.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

namespace MapProps {

std::shared_ptr<Mesh> PalmMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        // p climbs the trunk: it is the foot of the next section, and after the loop the point
        // where leaves and nuts attach.
        Vector3 p{0, 0, 0};
        float lean = 0;
        for (int i = 0; i < 6; ++i) {
            // The lean grows from 5 to 30 degrees, bending the trunk toward +x. The tip ends near
            // (1.07, 3.4, 0), which kPalmCrownAt in the header follows, so a change to the trunk's
            // shape needs a new value there.
            lean += 5.f;
            Quaternion q = Quaternion::Euler(0, 0, -lean);
            Vector3 up = q * Vector3::up();
            // Sections are 0.62 long but step by 0.6, so neighbours overlap slightly and the bend
            // shows no cracks.
            b.SetColor(i % 2 ? kTrunk : kWoodDark)
                .SetTransform(p + up * 0.3f, q)
                .Frustum(0.26f - i * 0.025f, 0.23f - i * 0.025f, 0.62f, 7);
            p += up * 0.6f;
        }
        for (int k = 0; k < 7; ++k) {
            float yaw = k * 360.f / 7.f + 10.f;
            // The droop is applied first and the yaw second, so every leaf hangs by the same 28
            // degrees in its own direction round the crown.
            Quaternion q = Quaternion::Euler(0, yaw, 0) * Quaternion::Euler(28, 0, 0);
            b.SetColor(k % 2 ? kLeaf : kLeafLight)
                .SetTransform(p + q * Vector3{0, 0.05f, 1.0f}, q, {0.42f, 0.09f, 1.25f})
                .Sphere(1.f, 7, 5);
        }
        b.SetColor(kWoodDark);
        for (int k = 0; k < 3; ++k) {
            float a = k * 120.f * Mathf::Deg2Rad;
            b.SetTransform(p + Vector3{std::cos(a) * 0.2f, -0.18f, std::sin(a) * 0.2f}).Sphere(0.14f, 7, 5);
        }
        return b.Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> RoundTreeMesh() {
    // The trunk ends at 1.4 while the largest ball starts at 1.9 - 1.05 = 0.85, so its top is
    // hidden in the leaves. The kTreeCrown sphere also starts at 0.85; keep the two in step.
    static auto mesh = MeshBuilder()
                           .SetColor(kTrunk)
                           .SetTransform({0, 0.7f, 0})
                           .Frustum(0.26f, 0.18f, 1.4f, 7)
                           .SetColor(kLeaf)
                           .SetTransform({0, 1.9f, 0})
                           .Sphere(1.05f, 8, 6)
                           .SetColor(kLeafLight)
                           .SetTransform({0.5f, 2.45f, 0.2f})
                           .Sphere(0.7f, 7, 5)
                           .SetColor(kGrassDark)
                           .SetTransform({-0.55f, 2.2f, -0.3f})
                           .Sphere(0.65f, 7, 5)
                           .Build(true);
    return mesh;
}

std::shared_ptr<Mesh> CrateMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        b.SetColor(kWood).RoundedBox({1.2f, 1.2f, 1.2f}, 0.06f, 1);
        b.SetColor(kWoodDark);
        // The edge beams reach 0.56 + 0.07 = 0.63, standing 0.03 proud of the body's faces at 0.6.
        for (float x : {-0.56f, 0.56f})
            for (float z : {-0.56f, 0.56f}) b.SetTransform({x, 0, z}).Box({0.14f, 1.24f, 0.14f});
        for (float y : {-0.56f, 0.56f}) {
            b.SetTransform({0, y, 0.56f}).Box({1.24f, 0.14f, 0.14f});
            b.SetTransform({0, y, -0.56f}).Box({1.24f, 0.14f, 0.14f});
            b.SetTransform({0.56f, y, 0}).Box({0.14f, 0.14f, 1.24f});
            b.SetTransform({-0.56f, y, 0}).Box({0.14f, 0.14f, 1.24f});
        }
        // A diagonal brace on the +z face only, so the crate's yaw decides which side shows it.
        // Its ends run under the edge beams.
        b.SetTransform({0, 0, 0.61f}, Quaternion::Euler(0, 0, 45)).Box({1.5f, 0.13f, 0.04f});
        return b.Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> BarrelMesh() {
    // Two frustums meet at y = 0.5 with their wide ends, which makes the bulge. The wall is about
    // 0.455 in radius where the bands sit, so their 0.47 leaves them just visible.
    static auto mesh = MeshBuilder()
                           .SetColor(kWood)
                           .SetTransform({0, 0.25f, 0})
                           .Frustum(0.42f, 0.5f, 0.5f, 12)
                           .SetTransform({0, 0.75f, 0})
                           .Frustum(0.5f, 0.42f, 0.5f, 12)
                           .SetColor(kIronBand)
                           .SetTransform({0, 0.22f, 0})
                           .Cylinder(0.47f, 0.07f, 12)
                           .SetTransform({0, 0.78f, 0})
                           .Cylinder(0.47f, 0.07f, 12)
                           .SetColor(kWoodDark)
                           .SetTransform({0, 1.0f, 0})
                           .Cylinder(0.4f, 0.03f, 12)
                           .Build(true);
    return mesh;
}

std::shared_ptr<Mesh> FenceMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        b.SetColor(kWood);
        for (float x : {-1.2f, 0.f, 1.2f}) b.SetTransform({x, 0.5f, 0}).Box({0.18f, 1.0f, 0.18f});
        b.SetColor(kWood);
        for (float x : {-1.2f, 0.f, 1.2f}) b.SetTransform({x, 1.04f, 0}).Cone(0.13f, 0.16f, 4);
        b.SetColor(kWoodDark);
        // The rails reach from z = 0.02 to 0.1, sunk into the posts but 0.01 in front of their
        // face at 0.09.
        b.SetTransform({0, 0.72f, 0.06f}).Box({2.6f, 0.14f, 0.08f});
        b.SetTransform({0, 0.36f, 0.06f}).Box({2.6f, 0.14f, 0.08f});
        return b.Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> BushMesh() {
    // All three balls dip below y = 0, the largest by 0.15, so the bush meets the ground in a
    // broad base rather than at a point.
    static auto mesh = MeshBuilder()
                           .SetColor(kGrassDark)
                           .SetTransform({0, 0.4f, 0})
                           .Sphere(0.55f, 8, 6)
                           .SetColor(kLeaf)
                           .SetTransform({0.45f, 0.32f, 0.1f})
                           .Sphere(0.42f, 7, 5)
                           .SetColor(kLeafLight)
                           .SetTransform({-0.35f, 0.3f, 0.25f})
                           .Sphere(0.38f, 7, 5)
                           .Build(true);
    return mesh;
}

std::shared_ptr<Mesh> PumpkinMesh() {
    // Ring and tube radius are equal, so the torus closes at its centre and leaves a dimple, where
    // the stem is rooted.
    static auto mesh = MeshBuilder()
                           .SetColor(kPumpkin)
                           .SetTransform({0, 0.34f, 0}, Quaternion::identity(), {1, 0.85f, 1})
                           .Torus(0.3f, 0.3f, 10, 8)
                           .SetColor(Color::Bytes(90, 140, 50))
                           .SetTransform({0, 0.66f, 0}, Quaternion::Euler(0, 0, 12))
                           .Cylinder(0.06f, 0.24f, 6)
                           .SetColor(kLeaf)
                           .SetTransform({0.16f, 0.6f, 0}, Quaternion::Euler(0, 0, -20), {1, 0.2f, 0.6f})
                           .Sphere(0.16f, 6, 4)
                           .Build(true);
    return mesh;
}

}  // namespace MapProps
