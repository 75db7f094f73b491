/*
 * Tests how a direction slot wraps its content for tweening, picks a duration and finishes early,
 * and how a story layer ends a running watcher. The slot tests build a small slot by hand, then
 * drive its tween sequence directly. The layer test starts an endless routine and checks that
 * finishing stops it and runs its action and end callback one time. Time moves on by Frame(), so
 * the order of playing, stepping and finishing is part of each check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/story/UIBaseStory.h"
#include "engine/tween/TweenEngine.h"
#include "support/EngineTest.h"

namespace {

using Brackwen::StoryMode::ScreenData;

// A slot whose effects shake and fade their own wrappers.
class ShakeFadeSlot : public Brackwen::StoryMode::DirectionSlot<ScreenData, ScreenData::kEFFECT> {
public:
    // Keeps the records without starting an effect, so the tests decide themselves what m_Sequence
    // holds.
    void UpdateUI(const std::vector<ScreenData>& datas) override { m_DirectionDatas = datas; }
};

class DirectionSlotTest : public EngineTest {
protected:
    // Builds the slot in code instead of from a prefab: m_RootTransform is the content that gets
    // wrapped, and the order of m_TweenUsedTransform sets the nesting, here Shaking outside and
    // FadeIn inside.
    ShakeFadeSlot* MakeSlot() {
        engine::SceneObject* slotObject = engine::SceneObject::CreateUI("Slot");
        engine::SceneObject* content = engine::SceneObject::CreateUI("Content", slotObject->GetTransform());
        auto* slot = slotObject->AddComponent<ShakeFadeSlot>();
        slot->m_RootTransform = content->GetTransform();
        slot->m_TweenUsedTransform = {ScreenData::kEFFECT::Shaking, ScreenData::kEFFECT::FadeIn};
        slot->m_DefaultDuration = 1.5f;
        return slot;
    }
};

TEST_F(DirectionSlotTest, TheWrapperChainIsBuiltOnceOutermostFirst) {
    ShakeFadeSlot* slot = MakeSlot();
    // An offset content shows that the wrappers start at the origin with scale one and do not take
    // over the content's position.
    slot->m_RootTransform->SetLocalPosition({5, 6, 0});
    slot->InitializeTween();
    slot->InitializeTween();
    engine::Transform* root = slot->CacheTransform();
    ASSERT_EQ(root->ChildCount(), 1) << "a second call adds nothing";
    engine::Transform* shaking = root->GetChild(0);
    EXPECT_EQ(shaking->GetSceneObject()->Name(), "Shaking");
    ASSERT_EQ(shaking->ChildCount(), 1);
    engine::Transform* fadeIn = shaking->GetChild(0);
    EXPECT_EQ(fadeIn->GetSceneObject()->Name(), "FadeIn");
    ASSERT_EQ(fadeIn->ChildCount(), 1);
    EXPECT_EQ(fadeIn->GetChild(0), slot->m_RootTransform.Get()) << "the content hangs under the last wrapper";
    EXPECT_EQ(slot->m_TweenTransforms->size(), 2u);
    EXPECT_EQ(slot->m_TweenTransforms->at(ScreenData::kEFFECT::Shaking).Get(), shaking);
    EXPECT_EQ(shaking->LocalPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(shaking->LocalScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(DirectionSlotTest, ARecordWithoutADurationTakesTheSlotsDefault) {
    ShakeFadeSlot* slot = MakeSlot();
    ScreenData record;
    EXPECT_FLOAT_EQ(slot->GetDurarionOrDefault(record), 1.5f);
    record.Duration = 0.5f;
    EXPECT_FLOAT_EQ(slot->GetDurarionOrDefault(record), 0.5f);
}

TEST_F(DirectionSlotTest, FinishingCompletesAPlayingEffectWithItsCallbacksAndDropsIt) {
    ShakeFadeSlot* slot = MakeSlot();
    EXPECT_FALSE(slot->IsEnableDirection());
    slot->FinishDirection();  // nothing to finish

    float value = 0;
    int completed = 0;
    // A two second tween to 10 is far from its end after one frame, so the value can reach 10 only
    // if finishing jumps the sequence to its end.
    slot->m_Sequence = engine::TweenEngine::CreateSequence();
    slot->m_Sequence->Append(engine::TweenEngine::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 2.0f));
    slot->m_Sequence->OnComplete([&] { ++completed; });
    Frame();
    ASSERT_TRUE(slot->IsEnableDirection());
    slot->FinishDirection();
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(slot->IsEnableDirection());
    slot->FinishDirection();
    EXPECT_EQ(completed, 1) << "a finished effect is not completed twice";
}

// A layer with a watcher that never ends by itself and an action kept beside it.
class WatchedLayer : public Brackwen::StoryMode::UIBaseStory {
public:
    int Ticks = 0;
    int Actions = 0;
    std::type_index DirectionEnumType() const override { return typeid(ScreenData::kEFFECT); }
    int DirectionIntValue(const Brackwen::StoryMode::StoryData&) const override { return 0; }
    void PlayDirection(const std::vector<Brackwen::StoryMode::StoryData>&) override {
        // The flag is raised by hand because the coroutine does not do it; finishing has to lower
        // it again.
        m_IsEnableDirection = true;
        SetCoroutine(StartRoutine(Tick()), [this] { ++Actions; });
    }
    void MakeInitialState() override {}

private:
    // Counts one tick a frame and has no exit of its own, so a tick count that stands still proves
    // the routine was stopped from outside.
    engine::Routine Tick() {
        for (;;) {
            ++Ticks;
            co_await engine::NextFrame();
        }
    }
};

TEST_F(DirectionSlotTest, FinishingALayerStopsItsWatcherRunsItsActionAndItsEndCallbackOnce) {
    auto* layer = engine::SceneObject::CreateUI("Layer")->AddComponent<WatchedLayer>();
    int ended = 0;
    layer->SetEndCallback([&] { ++ended; });
    layer->PlayDirection({});
    Frame();
    ASSERT_TRUE(layer->IsActiveDirection());
    layer->FinishDirection();
    // Sampled after finishing, so that one more tick in the next two frames would show a watcher
    // still alive.
    const int ticks = layer->Ticks;
    Frame();
    Frame();
    EXPECT_EQ(layer->Ticks, ticks) << "the watcher stopped";
    EXPECT_EQ(layer->Actions, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(layer->IsEnableDirection());
    // A second finish finds no running effect and must repeat neither the action nor the end
    // callback.
    layer->FinishDirection();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(layer->Actions, 1);
}

} // namespace
