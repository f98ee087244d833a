/*
 * Turns primitive shapes into vertices and triangles collected in common arrays, which Build
 * copies into a mesh. Shapes send their points through Vertex, which applies the current transform
 * and colour, and their faces through Tri, which reads those vertices back to settle the winding;
 * vertices must therefore be added before the faces that use them. Sphere, capsule, cylinder,
 * frustum and cone share Lathe, while the boxes, torus and plane lay out their own grids. Changing
 * the transform or colour leaves shapes already added as they were.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"

MeshBuilder& MeshBuilder::SetTransform(const Vector3& p, const Quaternion& r, const Vector3& s) {
    matrix_ = Matrix4x4::TRS(p, r, s);
    // Normals go through the inverse transpose so squashed shapes keep true normals.
    Matrix4x4 inv = matrix_.inverse();
    // The transpose moves the inverse's translation to the bottom row, which MultiplyVector does
    // not read, so normals are not shifted. With a scale of (2, 1, 1) the normal (1, 1, 0) becomes
    // (0.5, 1, 0) before Vertex normalises it. The scale must have no zero component, or there is
    // no inverse.
    Matrix4x4 t;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) t(row, col) = inv(col, row);
    normalMatrix_ = t;
    return *this;
}

MeshBuilder& MeshBuilder::ResetTransform() {
    matrix_ = Matrix4x4::identity();
    normalMatrix_ = Matrix4x4::identity();
    return *this;
}

uint32_t MeshBuilder::Vertex(const Vector3& p, const Vector3& n) {
    positions_.push_back(matrix_.MultiplyPoint3x4(p));
    normals_.push_back(normalMatrix_.MultiplyVector(n).normalized());
    colors_.push_back(color_);
    return static_cast<uint32_t>(positions_.size() - 1);
}

void MeshBuilder::Tri(uint32_t a, uint32_t b, uint32_t c) {
    Vector3 face = Vector3::Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    Vector3 want = normals_[a] + normals_[b] + normals_[c];
    // The squared length is four times the squared area, so the cut falls at an area of 5e-8. It
    // also drops the collapsed half of a quad at a sphere's pole or a cone's tip.
    if (face.sqrMagnitude() < 1e-14f) return;  // degenerate: nothing to draw
    // Positions and normals are both transformed by now, so a mirroring scale, which turns the
    // winding round, is corrected here as well.
    if (Vector3::Dot(face, want) < 0) std::swap(b, c);
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
}

MeshBuilder& MeshBuilder::Box(const Vector3& size) {
    Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float sgn : {-1.f, 1.f}) {
            Vector3 n = axes[a] * sgn;
            Vector3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            // For size (2, 4, 6) and a = 0, c is (-1, 0, 0) or (1, 0, 0), hu is (0, 2, 0) and hv
            // is (0, 0, 3). Faces share no vertices, which keeps the edges hard at the cost of 24
            // vertices.
            Vector3 c = Vector3::Scale(n, h);
            Vector3 hu = Vector3::Scale(u, h), hv = Vector3::Scale(v, h);
            uint32_t i0 = Vertex(c - hu - hv, n), i1 = Vertex(c + hu - hv, n), i2 = Vertex(c + hu + hv, n),
                     i3 = Vertex(c - hu + hv, n);
            Quad(i0, i1, i2, i3);
        }
    return *this;
}

MeshBuilder& MeshBuilder::RoundedBox(const Vector3& size, float radius, int segments) {
    Vector3 h = size * 0.5f;
    float r = std::clamp(radius, 0.f, std::min({h.x, h.y, h.z}));
    segments = std::max(1, segments);
    // Grid positions along one axis: the edge band is spaced so the rounding's angles are even.
    auto coords = [&](float half) {
        std::vector<float> c;
        float inner = half - r;
        // The outermost line falls on -half, since the tangent of 45 degrees is 1. With r = 0.3
        // and three segments the lines lie about 0.30, 0.17 and 0.08 beyond -inner.
        for (int k = segments; k >= 1; --k) c.push_back(-inner - r * std::tan(Mathf::PI / 4 * k / segments));
        c.push_back(-inner);
        c.push_back(inner);
        for (int k = 1; k <= segments; ++k) c.push_back(inner + r * std::tan(Mathf::PI / 4 * k / segments));
        return c;
    };
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float sgn : {-1.f, 1.f}) {
            int ua = (a + 1) % 3, va = (a + 2) % 3;
            auto cu = coords(h[ua]), cv = coords(h[va]);
            std::vector<uint32_t> idx;
            for (float v : cv)
                for (float u : cu) {
                    Vector3 p;
                    p[a] = sgn * h[a];
                    p[ua] = u;
                    p[va] = v;
                    // The nearest point of the box shrunk by r; the rounded surface lies r away
                    // from it. Two faces meeting at an edge have the same grid points there, so
                    // they get the same positions and normals and no gap opens.
                    Vector3 inner{std::clamp(p.x, -(h.x - r), h.x - r), std::clamp(p.y, -(h.y - r), h.y - r),
                                  std::clamp(p.z, -(h.z - r), h.z - r)};
                    Vector3 n = (p - inner).normalized();
                    // With r = 0 the grid point is its own inner point and gives no direction, so
                    // the face's axis serves instead.
                    if (n.sqrMagnitude() == 0) n = axes[a] * sgn;
                    idx.push_back(Vertex(inner + n * r, n));
                }
            size_t w = cu.size();
            for (size_t j = 0; j + 1 < cv.size(); ++j)
                for (size_t i = 0; i + 1 < w; ++i)
                    Quad(idx[j * w + i], idx[j * w + i + 1], idx[(j + 1) * w + i + 1], idx[(j + 1) * w + i]);
        }
    return *this;
}

// The normals list needs an entry for each profile point, as both are read with the same index.
void MeshBuilder::Lathe(const std::vector<Vector2>& profile, int segments, const std::vector<Vector2>& normals) {
    // profile: (radius, y) from bottom to top; one ring of vertices per profile point.
    segments = std::max(3, segments);
    std::vector<std::vector<uint32_t>> rings;
    for (size_t k = 0; k < profile.size(); ++k) {
        std::vector<uint32_t> ring;
        // Runs up to and including segments, so a ring's first and last vertices share a place but
        // not an index, and the quads below can use s + 1 without wrapping.
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * Mathf::PI * s / segments;
            float ca = std::cos(a), sa = std::sin(a);
            Vector3 p{profile[k].x * ca, profile[k].y, profile[k].x * sa};
            Vector3 n{normals[k].x * ca, normals[k].y, normals[k].x * sa};
            ring.push_back(Vertex(p, n.normalized()));
        }
        rings.push_back(std::move(ring));
    }
    for (size_t k = 0; k + 1 < rings.size(); ++k)
        for (int s = 0; s < segments; ++s) Quad(rings[k][s], rings[k][s + 1], rings[k + 1][s + 1], rings[k + 1][s]);
}

MeshBuilder& MeshBuilder::Sphere(float radius, int segments, int rings) {
    rings = std::max(2, rings);
    std::vector<Vector2> prof, nrm;
    for (int k = 0; k <= rings; ++k) {
        // Goes from -90 to 90 degrees, so the end rings shrink to the poles; nine rings give steps
        // of 20 degrees.
        float phi = -Mathf::PI / 2 + Mathf::PI * k / rings;
        prof.push_back({radius * std::cos(phi), radius * std::sin(phi)});
        nrm.push_back({std::cos(phi), std::sin(phi)});
    }
    Lathe(prof, segments, nrm);
    return *this;
}

MeshBuilder& MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
    rings = std::max(1, rings);
    // Half the straight part: radius 0.5 and height 2 give 0.5. A height below twice the radius
    // gives 0, which leaves a full sphere.
    float half = std::max(0.f, height * 0.5f - radius);
    std::vector<Vector2> prof, nrm;
    for (int k = 0; k <= rings; ++k) {
        float phi = -Mathf::PI / 2 + Mathf::PI / 2 * k / rings;
        prof.push_back({radius * std::cos(phi), -half + radius * std::sin(phi)});
        nrm.push_back({std::cos(phi), std::sin(phi)});
    }
    // Starts at the equator again, now at +half, so the quads between this ring and the lower
    // cap's last one form the straight side.
    for (int k = 0; k <= rings; ++k) {
        float phi = Mathf::PI / 2 * k / rings;
        prof.push_back({radius * std::cos(phi), half + radius * std::sin(phi)});
        nrm.push_back({std::cos(phi), std::sin(phi)});
    }
    Lathe(prof, segments, nrm);
    return *this;
}

MeshBuilder& MeshBuilder::Frustum(float bottom, float top, float height, int segments) {
    float h = height * 0.5f;
    // The side normal leans up as the shape narrows: bottom 1, top 0.5 and height 1 give a slope
    // of 0.5 and a normal of about (0.89, 0.45).
    float slope = (bottom - top) / std::max(height, 1e-6f);
    Vector2 n = Vector2(1, slope).normalized();
    Lathe({{bottom, -h}, {top, h}}, segments, {n, n});
    for (float sgn : {-1.f, 1.f}) {
        float r = sgn < 0 ? bottom : top;
        if (r <= 0) continue;
        Vector3 nn{0, sgn, 0};
        uint32_t c = Vertex({0, sgn * h, 0}, nn);
        uint32_t prev = 0;
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * Mathf::PI * s / segments;
            uint32_t v = Vertex({r * std::cos(a), sgn * h, r * std::sin(a)}, nn);
            if (s > 0) Tri(c, prev, v);
            prev = v;
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(float radius, float height, int segments, bool caps) {
    if (caps) return Frustum(radius, radius, height, segments);
    float h = height * 0.5f;
    Lathe({{radius, -h}, {radius, h}}, segments, {{1, 0}, {1, 0}});
    return *this;
}

MeshBuilder& MeshBuilder::Cone(float radius, float height, int segments) {
    Matrix4x4 keep = matrix_, keepN = normalMatrix_;
    // Multiplied on the right, the lift happens in the shape's own space, before the caller's
    // transform. It must be undone at the end or later shapes would be raised too; a pure shift
    // leaves the normal matrix valid.
    matrix_ = matrix_ * Matrix4x4::TRS({0, height * 0.5f, 0}, Quaternion::identity(), Vector3::one());
    // The tip is a ring of radius 0, so each side triangle keeps its own normal direction.
    Vector2 n = Vector2(height, radius).normalized();
    float h = height * 0.5f;
    Lathe({{radius, -h}, {0.f, h}}, segments, {n, n});
    Vector3 down{0, -1, 0};
    uint32_t c = Vertex({0, -h, 0}, down), prev = 0;
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * Mathf::PI * s / segments;
        uint32_t v = Vertex({radius * std::cos(a), -h, radius * std::sin(a)}, down);
        if (s > 0) Tri(c, prev, v);
        prev = v;
    }
    matrix_ = keep;
    normalMatrix_ = keepN;
    return *this;
}

MeshBuilder& MeshBuilder::Torus(float radius, float tube, int segments, int sides) {
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    std::vector<uint32_t> idx;
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * Mathf::PI * s / segments;
        Vector3 dir{std::cos(a), 0, std::sin(a)};
        for (int t = 0; t <= sides; ++t) {
            float b = 2 * Mathf::PI * t / sides;
            // Points away from the middle of the tube, so it serves as both normal and offset; b =
            // 0 is the outer rim, at radius + tube.
            Vector3 n = dir * std::cos(b) + Vector3(0, std::sin(b), 0);
            idx.push_back(Vertex(dir * radius + n * tube, n));
        }
    }
    int w = sides + 1;
    for (int s = 0; s < segments; ++s)
        for (int t = 0; t < sides; ++t)
            Quad(idx[s * w + t], idx[s * w + t + 1], idx[(s + 1) * w + t + 1], idx[(s + 1) * w + t]);
    return *this;
}

MeshBuilder& MeshBuilder::Plane(const Vector2& size, int cellsX, int cellsZ, float waveHeight, float waveLength) {
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    std::vector<uint32_t> idx;
    float k = 2 * Mathf::PI / std::max(waveLength, 1e-3f);
    for (int j = 0; j <= cellsZ; ++j)
        for (int i = 0; i <= cellsX; ++i) {
            float x = -size.x * 0.5f + size.x * i / cellsX, z = -size.y * 0.5f + size.y * j / cellsZ;
            float y = waveHeight * std::sin(x * k) * std::cos(z * k * 0.8f);
            // dx and dz are the slopes of y along x and z, which makes (-dx, 1, -dz) perpendicular
            // to the surface. A change to the formula for y must be carried into both.
            float dx = waveHeight * k * std::cos(x * k) * std::cos(z * k * 0.8f);
            float dz = -waveHeight * k * 0.8f * std::sin(x * k) * std::sin(z * k * 0.8f);
            idx.push_back(Vertex({x, y, z}, Vector3(-dx, 1, -dz).normalized()));
        }
    int w = cellsX + 1;
    for (int j = 0; j < cellsZ; ++j)
        for (int i = 0; i < cellsX; ++i)
            Quad(idx[j * w + i], idx[j * w + i + 1], idx[(j + 1) * w + i + 1], idx[(j + 1) * w + i]);
    return *this;
}

MeshBuilder& MeshBuilder::Merge(const Mesh& mesh) {
    uint32_t base = static_cast<uint32_t>(positions_.size());
    // Filling in missing normals would alter the mesh passed in, so the work is done on a copy.
    Mesh copy(mesh);
    if (copy.normals.size() != copy.vertices.size()) copy.RecalculateNormals();
    for (size_t i = 0; i < copy.vertices.size(); ++i) {
        Color keep = color_;
        // Vertex takes its colour from color_, so it is swapped for one vertex and put back; a
        // vertex beyond the colour list gets the builder's colour.
        if (i < copy.colors.size()) color_ = copy.colors[i];
        Vertex(copy.vertices[i], copy.normals[i]);
        color_ = keep;
    }
    // Keep the mesh's own winding (it may be mirrored by the transform; fix by normals then).
    for (size_t i = 0; i + 2 < copy.triangles.size(); i += 3)
        Tri(base + copy.triangles[i], base + copy.triangles[i + 1], base + copy.triangles[i + 2]);
    return *this;
}

std::shared_ptr<Mesh> MeshBuilder::Build(bool flatShading) const {
    auto m = std::make_shared<Mesh>();
    if (!flatShading) {
        m->vertices = positions_;
        m->normals = normals_;
        m->colors = colors_;
        m->triangles = indices_;
    } else {
        for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
            uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
            // Relies on the winding Tri settled to point outward. Corners are no longer shared, so
            // a box's 12 triangles take 36 vertices instead of 24.
            Vector3 n = Vector3::Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]).normalized();
            for (uint32_t v : {a, b, c}) {
                m->triangles.push_back(static_cast<uint32_t>(m->vertices.size()));
                m->vertices.push_back(positions_[v]);
                m->normals.push_back(n);
                m->colors.push_back(colors_[v]);
            }
        }
    }
    // Sets the bounds from the filled arrays, so it has to come last.
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::CreateBox(const Vector3& size, const Color& c) {
    return MeshBuilder().SetColor(c).Box(size).Build();
}

std::shared_ptr<Mesh> MeshBuilder::CreateSphere(float radius, const Color& c) {
    return MeshBuilder().SetColor(c).Sphere(radius).Build();
}

std::shared_ptr<Mesh> MeshBuilder::CreatePlane(const Vector2& size, int cells, const Color& c) {
    return MeshBuilder().SetColor(c).Plane(size, cells, cells).Build();
}
