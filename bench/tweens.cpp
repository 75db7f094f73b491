/*
 * Times a scene of looping tweens twice, once through a whole engine step and once through the
 * tween update alone, so the two figures can be set against each other. Both benchmarks reset the
 * engine, build the same scene, run one untimed step and reset again after the loop. Google
 * Benchmark may call each function several times while settling the iteration count, so every call
 * builds its own scene.
 */
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"

namespace {

// 200 endless tweens on UI objects: moves, scales, fades and a few sequences of
// two parts each, the mix a busy screen has.
void BuildTweens() {
    engine::SceneObject* root = engine::SceneObject::CreateUI("root");
    for (int i = 0; i < 200; ++i) {
        engine::SceneObject* obj = engine::SceneObject::CreateUI("item", root->GetTransform());
        engine::Transform* t = obj->GetTransform();
        switch (i % 4) {
        case 0:
            // Durations run from 1.0 s at i = 0 to 2.96 s at i = 196, so these fifty don't turn
            // round together.
            engine::DOAnchorPos(t, engine::Vector2(100, 50), 1.0f + i * 0.01f)->SetLoops(-1, engine::kLOOP_TYPE::Yoyo);
            break;
        case 1:
            engine::DOScale(t, 1.2f, 0.7f)->SetEase(engine::kEASE::InOutSine)->SetLoops(-1, engine::kLOOP_TYPE::Yoyo);
            break;
        case 2:
            engine::DOFade(obj->AddComponent<engine::Image>(), 0, 0.5f)->SetLoops(-1, engine::kLOOP_TYPE::Restart);
            break;
        default: {
            auto seq = engine::TweenEngine::CreateSequence();
            // Join runs the scale alongside the move, so one pass lasts 0.4 s.
            seq->Append(engine::DOLocalMoveX(t, 30, 0.4f))
                ->Join(engine::DOScale(t, 0.8f, 0.4f))
                ->AppendCallback([] {})
                ->SetLoops(-1, engine::kLOOP_TYPE::Yoyo);
            break;
        }
        }
    }
}

} // namespace

// One engine frame with 200 active tweens.
static void BM_FrameWith200Tweens(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::Engine::Reset();
    BuildTweens();
    // Keeps the first step after building out of the timing.
    engine::Engine::Step(1.0f / 60.0f);
    for (auto _ : state) engine::Engine::Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 200);
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameWith200Tweens)->Unit(benchmark::kMicrosecond);

// The tween update alone, for the share tweens take of the frame.
static void BM_TweenUpdate200(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::Engine::Reset();
    BuildTweens();
    engine::Engine::Step(1.0f / 60.0f);
    for (auto _ : state) engine::TweenEngine::Update();
    // A sequence counts as one item here, though it holds two tweens.
    state.SetItemsProcessed(state.iterations() * 200);
    engine::Engine::Reset();
}
BENCHMARK(BM_TweenUpdate200)->Unit(benchmark::kMicrosecond);
