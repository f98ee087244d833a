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

struct Base : EngineSystem {};
struct Derived : Base {};

// Lookups are remembered, so every change to the list of systems must show in the next one:
// nothing there, one added, a second one of the type behind it, the first removed, and an
// engine made where the last one stood, which has none of its systems.
TEST(EngineSystems, ALookupFollowsEveryChangeToTheSystems) {
    Base first;
    Derived second;
    {
        Engine engine;
        EXPECT_EQ(engine.FindSystem<Base>(), nullptr);
        engine.AddSystem(&first);
        EXPECT_EQ(engine.FindSystem<Base>(), &first);
        EXPECT_EQ(engine.FindSystem<Derived>(), nullptr);
        engine.AddSystem(&second);
        EXPECT_EQ(engine.FindSystem<Base>(), &first);  // the first listed wins
        EXPECT_EQ(engine.FindSystem<Derived>(), &second);
        engine.RemoveSystem(&first);
        EXPECT_EQ(engine.FindSystem<Base>(), &second);
        engine.RemoveSystem(&second);
        EXPECT_EQ(engine.FindSystem<Base>(), nullptr);
        engine.AddSystem(&second);
        EXPECT_EQ(engine.FindSystem<Derived>(), &second);
    }
    Engine next;
    EXPECT_EQ(next.FindSystem<Derived>(), nullptr);
    EXPECT_EQ(next.FindSystem<Base>(), nullptr);
}

}  // namespace
