#pragma once
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/SUI.h"
#include "client/story/StoryManager.h"
#include "client/story/UIBaseStory.h"
#include "engine/routine/Routine.h"

namespace Brackwen::StoryMode {
class Script;
class Select;
class Log;
}

// Plays a story step by step: for each step its sounds, then its layers in
// buckets of ascending direction order, then a wait for a tap, automatic mode
// or the step's own timer; after the last step the end callback. Layers whose
// screens are not part of this build are absent and skipped.
class StoryDirector : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("StoryDirector")
    using StoryData = Brackwen::StoryMode::StoryData;
    using UIBaseStory = Brackwen::StoryMode::UIBaseStory;
    using StepTable = StoryManager::StepTable;

    static constexpr float kCV_INTERVAL = 1.0f;
    static constexpr float kDEFAULT_AUTO_MODE_DELAY = 1.2f;
    static constexpr float kSOUND_FADE_SECONDS = 0.75f;
    static constexpr float kBGM_FADE_IN_SECONDS = 1.0f;

    // Page delay in seconds; the player's page delay replaces it whenever automatic mode starts waiting.
    float m_AutoModeDelay = kDEFAULT_AUTO_MODE_DELAY;
    float m_AutoModeDelayPerTyping = 0.05f;

    engine::Ref<Brackwen::StoryMode::Script> m_Script;
    engine::Ref<Brackwen::StoryMode::Select> m_Select;
    engine::Ref<UIBaseStory> m_Background;
    engine::Ref<UIBaseStory> m_ScreenEffect;
    engine::Ref<UIBaseStory> m_Character;
    engine::Ref<UIBaseStory> m_CutScene;
    engine::Ref<Brackwen::StoryMode::Log> m_Log;
    engine::Ref<UIBaseStory> m_FloatingText;

    // The music volume factor from the configuration, then the layers from their templates.
    void Initialize();
    void StartDirection(const StepTable& storyDatas, std::function<void()> storyEndCallback);
    // A tap or an automatic advance: finishes what still directs, else moves on.
    void ShowNextDirection();
    void ShowDirection(int index);
    int Index() const { return m_Index; }
    void SetIndex(int value) { ShowDirection(value); }
    bool TryFinishDirection();
    // Ends the current step's directing at once; none of its waits will advance the story.
    void ForceSkipCurrentDirection();
    // Null: every layer.
    bool IsEnableDirection(const std::vector<engine::Ref<UIBaseStory>>* storyUIs = nullptr);
    template <typename T>
    bool IsEnableDirection() {
        for (UIBaseStory* layer : GetAllUI())
            if (dynamic_cast<T*>(layer) && layer->IsActiveDirection()) return true;
        return false;
    }
    bool IsArriveLastIndex() const;
    bool IsSelectPoint() const;
    // The choice screen offers choices.
    bool IsEnableSelect() const;
    // The backlog is open.
    bool IsOpenLog() const;
    // Brings the layers to the state before `target` when it is not the next step.
    void SyncDirection(int target);
    engine::Routine DoDirection(int index);
    engine::Routine AutoModeRoutine(int index);
    engine::Routine WaitForAutoProcess(int index, std::function<bool()> condition);
    void OnChangedAutoMode(bool isEnable);
    // Background, Script, Character, ScreenEffect, Cutscene, FloatingText: those present.
    std::vector<UIBaseStory*> GetAllUI();
    std::vector<SUI*> GetAllViewModeUI() const;

    // Kept for the end of the step while a layer directs; else run at once.
    void AddOnEndIndex(std::function<void()> listener);

    float StoryBGMAdjust() const { return m_StoryBGMAdjust; }
    bool IsPlayingDODirectionRoutine() const { return m_IsPlayingDODirectionRoutine; }
    bool IsWaitingForPlayDirection() const { return m_IsWaitingForPlayDirection; }
    bool IsAlive(int index) const { return m_Alive.contains(index); }
    // Buckets of the current step not played out yet.
    bool HasBucketsLeft() const { return !m_DirectionStoryUIs.empty(); }

private:
    bool IsAutoMode() const;
    bool IsViewMode() const;
    void PlaySounds(const std::vector<StoryData>& rows) const;
    const std::vector<StoryData>* Rows(int index) const;
    void RemoveBucket(int order);
    void ReleaseSelect();

    std::vector<std::function<void()>> m_OnEndIndex;
    StepTable m_DictOfStoryDatas;
    std::vector<engine::Ref<UIBaseStory>> m_StoryUIs;
    bool m_IsStoryUIsBuilt = false;
    std::map<int, std::vector<engine::Ref<UIBaseStory>>> m_DirectionStoryUIs;
    std::vector<engine::Ref<UIBaseStory>> m_CurrentDirections;
    int m_CurrentDirectionOrder = 0;
    std::set<int> m_Alive;
    int m_Index = 0;
    float m_StoryBGMAdjust = 1;
    std::function<void()> m_EndStoryCallback;
    engine::RoutineHandle m_DirectionRoutine;
    // Which step routine is the current one: an earlier one ending leaves the flag alone.
    int m_DirectionSerial = 0;
    bool m_IsPlayingDODirectionRoutine = false;
    bool m_IsWaitingForPlayDirection = false;
    int64_t m_LastProcessDirectionFrame = -1;
    engine::RoutineHandle m_AutoModeRoutine;
};
