#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

namespace {
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise hull of points (monotone chain); collinear points are dropped.
std::vector<Vector2> ConvexHull(std::vector<Vector2> p) {
    std::sort(p.begin(), p.end(),
              [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    std::vector<Vector2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}
}  // namespace

ShadowFit::ShadowFit(const Quaternion& lightRotation)
    : rotation_(lightRotation),
      right_(lightRotation * Vector3::right()),
      up_(lightRotation * Vector3::up()),
      forward_(lightRotation * Vector3::forward()) {}

Vector3 ShadowFit::ToLight(const Vector3& p) const {
    return {Vector3::Dot(p, right_), Vector3::Dot(p, up_), Vector3::Dot(p, forward_)};
}

void ShadowFit::FitToView(const Matrix4x4& invViewProj, float nearClip, float farClip, float distance, float y0,
                          float y1) {
    region_.clear();
    empty_ = true;
    // Corners: near ones, then the far ones pulled in along their edges to the shadow distance
    // (depth grows linearly along an edge for both projections).
    Vector3 corner[8];
    const float t = farClip > nearClip ? std::clamp((distance - nearClip) / (farClip - nearClip), 0.f, 1.f) : 1.f;
    for (int i = 0; i < 4; ++i) {
        float x = (i & 1) ? 1.f : -1.f, y = (i & 2) ? 1.f : -1.f;
        Vector3 n = invViewProj.MultiplyPoint({x, y, -1.f}), f = invViewProj.MultiplyPoint({x, y, 1.f});
        corner[i] = n;
        corner[i + 4] = n + (f - n) * t;
    }
    // The hexahedron cut by the slab y0..y1: its corners inside the slab and where its edges
    // cross the slab's two planes (a convex body cut by two planes has no other corners).
    auto inside = [&](const Vector3& p) { return p.y >= y0 && p.y <= y1; };
    for (const Vector3& c : corner)
        if (inside(c)) region_.push_back(c);
    const int edges[12][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}, {4, 5}, {6, 7},
                              {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : edges) {
        const Vector3 a = corner[e[0]], b = corner[e[1]];
        for (float plane : {y0, y1}) {
            if ((a.y - plane) * (b.y - plane) >= 0 || a.y == b.y) continue;
            float s = (plane - a.y) / (b.y - a.y);
            region_.push_back(a + (b - a) * s);
        }
    }
    if (region_.empty()) return;
    empty_ = false;
    std::vector<Vector2> flat;
    for (const Vector3& p : region_) {
        Vector3 l = ToLight(p);
        flat.push_back({l.x, l.y});
    }
    outline_ = ConvexHull(std::move(flat));
    Vector3 first = ToLight(region_[0]);
    minX_ = maxX_ = first.x;
    minY_ = maxY_ = first.y;
    depthMin_ = depthMax_ = first.z;
    for (const Vector3& p : region_) {
        Vector3 l = ToLight(p);
        minX_ = std::min(minX_, l.x);
        maxX_ = std::max(maxX_, l.x);
        minY_ = std::min(minY_, l.y);
        maxY_ = std::max(maxY_, l.y);
        depthMin_ = std::min(depthMin_, l.z);
        depthMax_ = std::max(depthMax_, l.z);
    }
}

bool ShadowFit::AddCaster(const Bounds& b) {
    if (empty_) return false;
    const Vector3 c = ToLight(b.center), e = b.extents;
    auto reach = [&](const Vector3& axis) {
        return std::fabs(axis.x) * e.x + std::fabs(axis.y) * e.y + std::fabs(axis.z) * e.z;
    };
    const float rx = reach(right_), ry = reach(up_), rd = reach(forward_);
    // Off to the side of the region, or wholly beyond it from the sun: no shadow lands in it.
    if (c.x + rx < minX_ || c.x - rx > maxX_ || c.y + ry < minY_ || c.y - ry > maxY_ || c.z - rd > depthMax_)
        return false;
    // Outside one of the outline's edges (the box's and the outline's own axes are all there is
    // to test for two convex shapes).
    for (size_t i = 0, n = outline_.size(); n >= 3 && i < n; ++i) {
        const Vector2 a = outline_[i], b = outline_[(i + 1) % n];
        const Vector2 normal{b.y - a.y, a.x - b.x};  // outward for a counter-clockwise outline
        const float nearest = normal.x * c.x + normal.y * c.y - (std::fabs(normal.x) * rx + std::fabs(normal.y) * ry);
        if (nearest > normal.x * a.x + normal.y * a.y) return false;
    }
    depthMin_ = std::min(depthMin_, c.z - rd);
    return true;
}

float ShadowFit::Side(int resolution) const {
    // Square texels: the longer side with room for the snap of its centre (under a texel each
    // way), in whole units.
    const float extent = std::max(maxX_ - minX_, maxY_ - minY_);
    return std::ceil(extent * (1.f + 4.f / float(std::max(resolution, 8))) + 0.1f);
}

Matrix4x4 ShadowFit::ViewProj(int resolution) const {
    const float side = Side(resolution), texel = side / float(resolution);
    const float cx = std::floor((minX_ + maxX_) * 0.5f / texel) * texel;
    const float cy = std::floor((minY_ + maxY_) * 0.5f / texel) * texel;
    const float eyeDepth = depthMin_ - kDepthMargin;
    const Vector3 eye = right_ * cx + up_ * cy + forward_ * eyeDepth;
    const Matrix4x4 view = Matrix4x4::View(eye, rotation_);
    const float half = side * 0.5f;
    return Matrix4x4::Ortho(-half, half, -half, half, 0.f, DepthRange()) * view;
}
