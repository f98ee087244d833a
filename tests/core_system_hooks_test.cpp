#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"

namespace {

struct Late : EngineSystem {
    int inputs = 0;
    void Input() override { ++inputs; }
};

// Makes another system from inside its own hook, as a lazily made subsystem does.
struct Maker : EngineSystem {
    void Input() override {
        for (int i = 0; i < 3; ++i) Engine::Get().GetOrCreateSystem<Late>();
    }
};

TEST(EngineSystems, AHookMayMakeASystem) {
    Engine engine;
    engine.GetOrCreateSystem<Maker>();
    engine.RunFrame(0.016f);
    Late* late = engine.FindSystem<Late>();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->inputs, 1);  // reached in the same walk
    engine.RunFrame(0.016f);
    EXPECT_EQ(late->inputs, 2);
}

}  // namespace
