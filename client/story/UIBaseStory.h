#pragma once
#include <functional>
#include <map>
#include <optional>
#include <typeindex>
#include <vector>

#include "client/foundation/core/EnumNames.h"
#include "client/foundation/ui/SUI.h"
#include "client/story/StoryData.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace Brackwen::StoryMode {

// A direction order used in place of the layer's default for the steps whose
// key value (the layer's own effect enumeration) is `Type`.
struct DirectionOrderOverriden {
    int Type = 0;
    int Order = 0;
};

// A layer that may direct on without holding its step: it holds it only while
// it also reports that it waits for its end.
class INoWaitingForDirectionEnd {
public:
    virtual ~INoWaitingForDirectionEnd() = default;
    virtual bool IsWaitingForEnd() const = 0;
};

// The base of every presentation layer of a story. The director hands each
// layer the rows of a step, plays the layers in ascending direction order and
// waits while a layer still directs.
class UIBaseStory : public SUI {
public:
    // Values of the layer's template.
    int m_DefaultDirectionOrder = 0;
    std::vector<DirectionOrderOverriden> m_DirectionOrderOverrides;

    bool IsEnableDirection() const { return m_IsEnableDirection; }
    void SetIsEnableDirection(bool value) { m_IsEnableDirection = value; }

    // A layer takes no back key and is never the top screen.
    void Initialization() override;

    // The enumeration whose values key the overrides.
    virtual std::type_index DirectionEnumType() const = 0;
    // That enumeration's value for a step, from the step's first row.
    virtual int DirectionIntValue(const StoryData& firstRow) const = 0;
    virtual void PlayDirection(const std::vector<StoryData>& storyList) = 0;
    virtual void MakeInitialState() = 0;
    // The first override whose type matches, else the default.
    virtual int GetDirectionOrder(const StoryData& firstRow) const;
    virtual void FinishDirection();

    // Completes the sequence with its callbacks; stops the watcher routine and
    // then runs the action kept beside it.
    void StopTweenAndCoroutine();
    void SetEndCallback(std::function<void()> callback) { m_EndCallback = std::move(callback); }
    void ExeEndCallback();
    bool IsActiveDirection();
    // Runs the action once at the end of this frame, without blocking the caller.
    static void WaitEndOfFrameThenExecute(std::function<void()> action);

protected:
    // Keeps the routine (and the action to run when it is stopped early) as the layer's watcher.
    void SetCoroutine(engine::RoutineHandle routine, std::function<void()> action = nullptr);
    void ClearCoroutine();

    std::function<void()> m_EndCallback;
    struct Coroutine {
        engine::RoutineHandle Routine;
        std::function<void()> Action;
    } m_Coroutine;
    engine::SequencePtr m_Sequence;
    bool m_IsEnableDirection = false;
};

// The base of the slots a layer keeps per record identifier. `TEffect` needs
// a name table: the effect wrappers are named after the effects.
template <typename TData, typename TEffect>
class DirectionSlot : public SBehaviour {
public:
    // Values of the slot's template.
    engine::Ref<engine::Transform> m_RootTransform;
    engine::kEASE m_DefaultTweenEase = engine::kEASE::Linear;
    float m_DefaultDuration = 1;

    const TData& Data() const { return m_Data; }
    void SetData(TData data) { m_Data = std::move(data); }

    std::vector<TData> m_DirectionDatas;
    engine::SequencePtr m_Sequence;
    // Built once by InitializeTween.
    std::optional<std::map<TEffect, engine::Ref<engine::Transform>>> m_TweenTransforms;
    // The effects that move a wrapper of their own, outermost first; filled by the slot kind.
    std::vector<TEffect> m_TweenUsedTransform;

    virtual void UpdateUI(const std::vector<TData>& datas) = 0;

    // A playing effect ends at once, in its end state with its callbacks, and is dropped.
    virtual void FinishDirection() {
        if (!IsEnableDirection()) return;
        engine::SequencePtr sequence = m_Sequence;
        sequence->Complete(true);
        sequence->Kill();
    }
    virtual bool IsEnableDirection() const { return m_Sequence && m_Sequence->IsActive() && m_Sequence->IsPlaying(); }

    // The chain slot → wrapper of the first effect → … → content root, built once.
    virtual void InitializeTween() {
        if (m_TweenTransforms) return;
        m_TweenTransforms.emplace();
        engine::Transform* link = CacheTransform();
        for (TEffect effect : m_TweenUsedTransform) {
            if (m_TweenTransforms->contains(effect)) continue;
            engine::SceneObject* wrapper = engine::SceneObject::CreateUI(EnumToString(effect), link);
            engine::Transform* t = wrapper->GetTransform();
            t->SetParent(link, false);
            t->SetLocalPosition({0, 0, 0});
            t->SetLocalScale({1, 1, 1});
            t->SetLocalRotation(engine::Quaternion::Identity());
            if (engine::Transform* root = m_RootTransform.Get()) root->SetParent(t, false);
            m_TweenTransforms->emplace(effect, engine::Ref<engine::Transform>(t));
            link = t;
        }
    }

    virtual float GetDurarionOrDefault(const TData& data) const { return data.Duration != 0 ? data.Duration : m_DefaultDuration; }

protected:
    TData m_Data;
};

} // namespace Brackwen::StoryMode
