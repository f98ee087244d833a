#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/render/Matrix4x4.h"

class RenderTexture;

// A perspective (or orthographic) view of the world. Cameras draw in order of `depth`; one with
// a target texture draws into it instead of the screen (item icons).
class Camera : public Behaviour {
    RINGFALL_COMPONENT(Camera)
public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    Camera();
    Camera(const Camera& o);

    float fieldOfView = 60.f;    // vertical, degrees
    float nearClipPlane = 0.3f;  // world units
    float farClipPlane = 200.f;
    bool orthographic = false;
    float orthographicSize = 5.f;  // half the view height, world units
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor = Color::Bytes(49, 77, 121, 0);
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set: layer n is drawn
    float depth = 0.f;
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();

    // Whether anybody sees what the cameras draw: true unless a headless run that captures no
    // frame says otherwise. Work done only for the look of a frame (scenery turning
    // see-through over the player) is skipped while nobody does; nothing the game plays by may
    // depend on it.
    static bool framesSeen();
    static void SetFramesSeen(bool seen);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // Screen points are pixels from the bottom-left corner; z of a screen point is the distance
    // in front of the camera along its view direction.
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;

    // Draws this camera now into its target texture (or the screen's frame), e.g. for an icon.
    // Needs a live renderer; without one it does nothing and returns false.
    bool Render();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
