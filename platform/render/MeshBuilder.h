#pragma once

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Matrix4x4.h"

class Mesh;

// Builds the game's low-poly art from primitives: each call adds a shape in the current colour,
// placed by the current transform; Build() makes one mesh of everything added. Sizes are
// world units; y is up; shapes are centred on the origin unless said otherwise. Triangles wind
// clockwise seen from outside, normals point out.
class MeshBuilder {
public:
    MeshBuilder& SetColor(const Color& c) {
        color_ = c;
        return *this;
    }
    // Places the following shapes (translation, rotation, scale); Reset goes back to identity.
    MeshBuilder& SetTransform(const Vector3& position, const Quaternion& rotation = Quaternion::identity(),
                              const Vector3& scale = Vector3::one());
    MeshBuilder& ResetTransform();

    MeshBuilder& Box(const Vector3& size);
    // A box with its edges rounded by `radius` (clamped to half the smallest side).
    MeshBuilder& RoundedBox(const Vector3& size, float radius, int segments = 3);
    MeshBuilder& Sphere(float radius, int segments = 14, int rings = 9);
    // Along y; `height` includes both caps.
    MeshBuilder& Capsule(float radius, float height, int segments = 14, int rings = 4);
    // Along y, centred.
    MeshBuilder& Cylinder(float radius, float height, int segments = 14, bool caps = true);
    // Tapered cylinder from radius `bottom` at y = -height/2 to `top` at +height/2.
    MeshBuilder& Frustum(float bottom, float top, float height, int segments = 14);
    // Base at y = 0, tip at y = height.
    MeshBuilder& Cone(float radius, float height, int segments = 14);
    // Ring in the x-z plane.
    MeshBuilder& Torus(float radius, float tube, int segments = 20, int sides = 8);
    // Grid in the x-z plane facing up, `cells` squares per side; optional static swell.
    MeshBuilder& Plane(const Vector2& size, int cellsX = 1, int cellsZ = 1, float waveHeight = 0, float waveLength = 4);
    // Adds an existing mesh (its colours kept, or tinted by the current colour when it has none).
    MeshBuilder& Merge(const Mesh& mesh);

    // Flat shading gives each triangle its own normal (the faceted low-poly look).
    std::shared_ptr<Mesh> Build(bool flatShading = false) const;
    size_t vertexCount() const { return positions_.size(); }

    // One-shape conveniences.
    static std::shared_ptr<Mesh> CreateBox(const Vector3& size, const Color& c = Color::White());
    static std::shared_ptr<Mesh> CreateSphere(float radius, const Color& c = Color::White());
    static std::shared_ptr<Mesh> CreatePlane(const Vector2& size, int cells, const Color& c = Color::White());

private:
    uint32_t Vertex(const Vector3& p, const Vector3& n);
    // Adds a triangle facing the way its vertex normals point (the winding is fixed to suit).
    void Tri(uint32_t a, uint32_t b, uint32_t c);
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    void Lathe(const std::vector<Vector2>& profile, int segments, const std::vector<Vector2>& normals);

    Matrix4x4 matrix_;
    Matrix4x4 normalMatrix_;
    Color color_ = Color::White();
    std::vector<Vector3> positions_, normals_;
    std::vector<Color> colors_;
    std::vector<uint32_t> indices_;
};
