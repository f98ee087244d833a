#pragma once

#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Matrix4x4.h"

// Where the sun's shadow map goes for one camera: the part of the camera's view that can show a
// shadow (its frustum up to the shadow distance, between the lowest and highest surface that
// takes shadows), seen along the sun's rays. Casters are kept only where they can throw a shadow
// into that part, and the map covers just its outline, so no texel is spent on what the camera
// cannot see.
//
// Light space: x to the sun's right, y to its up, depth along its rays (all world units).
class ShadowFit {
public:
    explicit ShadowFit(const Quaternion& lightRotation);

    // The camera's frustum (its inverse view-projection, clip planes in view depth) cut to
    // `distance` from the eye and to world heights y0..y1.
    void FitToView(const Matrix4x4& cameraInvViewProj, float nearClip, float farClip, float distance, float y0,
                   float y1);
    // Nothing the camera sees can show a shadow.
    bool empty() const { return empty_; }

    // Whether something inside world box `b` can shadow the fitted region; if so the map's depth
    // range grows toward the sun to hold it.
    bool AddCaster(const Bounds& b);

    // World to the shadow map's clip space for a square map of `resolution` texels: the region's
    // outline rounded up to whole world units and moved in whole texels, so that shadow edges
    // keep still while the camera moves.
    Matrix4x4 ViewProj(int resolution) const;
    // World width of the side of a map of `resolution` texels (after rounding) and the map's
    // depth range, for the filter and the bias.
    float Side(int resolution) const;
    float DepthRange() const { return depthMax_ - depthMin_ + 2 * kDepthMargin; }

    // The region's corners (for tests and debugging).
    const std::vector<Vector3>& region() const { return region_; }

private:
    static constexpr float kDepthMargin = 1.f;

    Vector3 ToLight(const Vector3& world) const;  // (x, y, depth)

    Quaternion rotation_;
    Vector3 right_, up_, forward_;
    std::vector<Vector3> region_;
    // The region's outline seen from the sun: convex, counter-clockwise, in light x and y.
    std::vector<Vector2> outline_;
    bool empty_ = true;
    float minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
    float depthMin_ = 0, depthMax_ = 0;  // region's, then lowered by the casters
};
