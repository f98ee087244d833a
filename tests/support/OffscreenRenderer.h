#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"

// A real 270 x 480 offscreen window with the default font and the renderer started on it, in
// the default look, as a headless run has them.
struct OffscreenRenderer : ::testing::Test {
    static constexpr int kWidth = 270, kHeight = 480;
    Engine engine;
    Window window;
    Renderer* renderer = nullptr;
    void SetUp() override {
        RenderSettings::Reset();
        std::string error;
        WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.headless = true;
        ASSERT_TRUE(window.Open(o, &error)) << error;
        ASSERT_TRUE(Font::EnsureDefault(&error)) << error;
        renderer = &engine.GetOrCreateSystem<Renderer>();
        ASSERT_TRUE(renderer->Init(&error)) << error;
    }
    void TearDown() override {
        engine.Shutdown();
        RenderSettings::Reset();
    }
};
