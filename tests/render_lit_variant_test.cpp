/*
 * Checks the choice between lighting a surface per vertex and per pixel, from the rule down to the
 * picture. The first two tests are plain arithmetic and flags: a body's size in pixels decides
 * whether it may go per vertex, and the shader kind decides which flags of that choice survive.
 * The tests on LitWindow need a renderer: one builds each distinct variant as shader source, the
 * other draws the same box both ways and compares the centre pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Light.h"
#include "platform/render/LitVariant.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Texture.h"
#include "platform/window/Window.h"
#include "support/OffscreenRenderer.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(LitVariant, ABodyIsLitPerVertexOnlyWhenSmallInAPerspectiveView) {
    // Cases are placed around the constant itself, so the threshold can be tuned without touching
    // the table.
    const float k = LitVariant::kPerVertexBelowPixels;
    struct Case {
        const char* name;
        float radiusPixels;
        bool perspective;
        bool perVertex;
    };
    // Doubtful sizes must fall to per pixel, the costlier but exact way. For radius 1 at depth -2
    // a bare division would give -500, which passes as small, so depths at or behind the camera's
    // plane need their own answer. Every comparison with NaN is false, so asking "is it below the
    // threshold" sends NaN to per pixel, while "is it not above" would not.
    const Case cases[] = {
        {"a speck", 0.5f, true, true},
        {"just below the threshold", k - 0.01f, true, true},
        {"at the threshold", k, true, false},
        {"large", 4 * k, true, false},
        {"the camera inside it", LitVariant::RadiusPixels(1, 0, 1000), true, false},
        {"behind the camera's plane", LitVariant::RadiusPixels(1, -2, 1000), true, false},
        {"a size that is not a number", std::nanf(""), true, false},
        {"small in an orthographic view (an icon)", 0.5f * k, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LitVariant::PerVertex(c.radiusPixels, c.perspective), c.perVertex);
    }
    // Size shrinks with depth: 0.5 * 1000 / 10 is 50.
    EXPECT_FLOAT_EQ(LitVariant::RadiusPixels(0.5f, 10, 1000), 50);
    // Depth 0 gives infinity, which is above any threshold and so stays per pixel.
    EXPECT_EQ(LitVariant::RadiusPixels(0.5f, 0, 1000), kInf);
}

TEST(LitVariant, OnlyLitSurfacesGoPerVertexAndUnlitOnesNeverReadShadows) {
    using namespace LitVariant;
    struct Case {
        ShaderKind shader;
        bool shadows, perVertex;
        int want;
    };
    // The result is a set of flags that combine by OR. Water keeps the shadow flag but drops per
    // vertex, and unlit drops both, so callers may pass what they know about the body without
    // looking at the shader first.
    const Case cases[] = {
        {ShaderKind::Lit, false, false, kPlain},
        {ShaderKind::Lit, true, false, kShadows},
        {ShaderKind::Lit, false, true, kPerVertex},
        {ShaderKind::Lit, true, true, kShadows | kPerVertex},
        {ShaderKind::Water, true, true, kWater | kShadows},
        {ShaderKind::Water, false, true, kWater},
        {ShaderKind::Unlit, true, true, kUnlit},
        {ShaderKind::Unlit, false, false, kUnlit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.shader) << " shadows " << c.shadows << " per vertex " << c.perVertex);
        EXPECT_EQ(For(c.shader, c.shadows, c.perVertex), c.want);
    }
}

using LitWindow = OffscreenRenderer;

// Every variant a surface can be drawn with builds as the desktop driver takes it and under the
// GLES 3.00 rules a phone or browser build will hold it to.
TEST_F(LitWindow, EveryVariantBuildsUnderBothShadingLanguages) {
    // A set, because several combinations fold into one variant: unlit gives kUnlit with both
    // flags on or both off. Each variant is then built once per version.
    std::set<int> variants;
    for (ShaderKind shader : {ShaderKind::Lit, ShaderKind::Unlit, ShaderKind::Water})
        for (bool shadows : {false, true})
            for (bool perVertex : {false, true}) variants.insert(LitVariant::For(shader, shadows, perVertex));
    for (const char* version : {"#version 330 core", "#version 300 es"}) {
        for (int variant : variants) {
            SCOPED_TRACE(testing::Message() << version << ", variant " << variant);
            // Held in a local so that the c_str pointers stay valid while Build reads them.
            const LitVariant::Sources src = LitVariant::SourcesOf(variant, version);
            ShaderProgram program;
            std::string error;
            // EXPECT lets the loop go on, so one broken variant does not hide the others.
            EXPECT_TRUE(program.Build("lit", src.vertex.c_str(), src.fragment.c_str(), &error)) << error;
        }
    }
}

// A small body lit per vertex shows the colour the per-pixel light gives it: a textured box face
// with emission under fog, in the sun and in a roof's shadow, seen by a perspective camera
// (small, so per vertex) and by an orthographic one from the same place (per pixel at any size).
TEST_F(LitWindow, ASmallBodyLitPerVertexMatchesItsPerPixelColour) {
    RenderSettings::fog = true;
    // The box is about 12 units from the camera, so (12 - 4) / (20 - 4) puts it half way into the
    // fog, and a variant that left the fog out would differ clearly.
    RenderSettings::fogStartDistance = 4;
    RenderSettings::fogEndDistance = 20;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({45, 0, 0});  // from above and in front of the box's lit face
    sun->AddComponent<Light>()->shadows = Light::Shadows::Soft;

    // All four texels have the same colour, so filtering and texture coordinates cannot make the
    // two views differ.
    auto tex = std::make_shared<Texture2D>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) tex->SetPixel(x, y, Color(1.f, 0.5f, 0.75f));
    tex->Apply();
    auto material = std::make_shared<Material>(ShaderKind::Lit, Color(0.8f, 0.7f, 0.5f));
    material->mainTexture = tex;
    material->SetColor("_EmissionColor", Color(0.15f, 0.f, 0.05f));
    GameObject* box = GameObject::Create("Box");
    auto* r = box->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder().Box({1, 1, 1}).Build();
    r->SetSharedMaterial(material);
    // Between the box and the sun, above the camera's centre line.
    GameObject* roof = GameObject::Create("Roof");
    // From the box's front at about z -0.5 the way to the sun climbs one unit for each unit
    // towards the camera, so at height 3 it is near z -3.5 and meets the roof.
    roof->transform()->SetPosition({0, 3, -3});
    auto* roofRenderer = roof->AddComponent<MeshRenderer>();
    roofRenderer->mesh = MeshBuilder().Box({5, 0.2f, 5}).Build();
    roofRenderer->SetSharedMaterial(std::make_shared<Material>(ShaderKind::Lit, Color::White()));

    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 0, -12});
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = Color::Black();
    cam->orthographicSize = 5;

    struct View {
        Color centre;
        int perVertex;
    };
    // Switches only the projection, draws one frame, then takes the centre pixel and the
    // per-vertex count from that same frame. The camera stays where it is, so both views look at
    // the same point of the box.
    auto view = [&](bool orthographic) {
        cam->orthographic = orthographic;
        engine.RunFrame(1.f / 60.f);
        PixelImage shot = ScreenCapture::CaptureScreenshotAsImage();
        const uint8_t* px = shot.At(shot.width / 2, shot.height / 2);
        return View{Color::Bytes(px[0], px[1], px[2]), renderer->lastStats().perVertexInstances};
    };
    auto brightness = [](const Color& c) { return c.r + c.g + c.b; };
    float sunlit = 0;
    // The sunlit turn must come first: the shaded one is compared with the brightness it leaves in
    // sunlit.
    for (bool shaded : {false, true}) {
        SCOPED_TRACE(shaded ? "in the roof's shadow" : "in the sun");
        roof->SetActive(shaded);
        const View small = view(false), large = view(true);
        // The count stays 1 with the roof active too, so only the box goes per vertex.
        EXPECT_EQ(small.perVertex, 1);
        EXPECT_EQ(large.perVertex, 0);
        EXPECT_GT(brightness(large.centre), 0.3f);  // the box, not the background
        // Each channel may differ by less than three steps of 8-bit colour, which leaves room for
        // rounding and interpolation. The check on sunlit below makes sure the shadow really
        // reached the box, since two equally unshadowed views would agree as well.
        for (float d :
             {small.centre.r - large.centre.r, small.centre.g - large.centre.g, small.centre.b - large.centre.b})
            EXPECT_LT(std::fabs(d), 3.f / 255.f);
        if (shaded)
            EXPECT_LT(brightness(small.centre), sunlit - 0.1f);
        else
            sunlit = brightness(small.centre);
    }
}

}  // namespace
