#pragma once
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

// Every engine test starts from an empty world with the clock at zero and seeded generators.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Engine::Reset();
        engine::Random::Seed(1234);
        engine::Random::Battle().Seed(1234);
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Log::SetEchoToStderr(true);
    }
    static void Frame(float seconds = 1.0f / 60.0f) { engine::Engine::Step(seconds); }
};
