#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/data/tables/StageTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/SUI.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/spine/SkeletonGraphic.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class DOTweenAnimationArray;

// A decorative gauge of the sweep progress screen: a fill and its number.
class AutoModeProgressGauage : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("AutoModeProgressGauage")
    engine::Ref<engine::Image> m_Gauage;
    engine::Ref<engine::Text> m_GauageValue;
    engine::kEASE m_TweenEase = engine::kEASE::OutSine;
    float m_TweenDuration = 1.0f;
    float m_TweenInterval = 0.2f;

    const engine::SequencePtr& Sequence() const { return m_Sequence; }
    void PlayManually(float fillAmount, int gauage);
    // Waits the interval, then fills from 0 to `fillAmount` while the number counts to `gauage`.
    void PlayGauage(float fillAmount, int gauage);
    float Fill() const;
    int Number() const;

private:
    engine::SequencePtr m_Sequence;
};

// A banner text that climbs a step at a time and starts again from below once
// it has climbed past its end.
class AutoModeProgressTextScroll : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> m_ScrollTarget;
    float m_ScrollStep = 60;
    engine::kEASE m_ScrollEase = engine::kEASE::OutSine;
    float m_ScrollDuration = 0.3f;
    float m_ScrollInterval = 1.2f;
    float m_ScrollEnd = 120;
    float m_ScrollRestart = -60;

    void StartScroll();
    void StopScroll();
    bool IsScrolling() const { return static_cast<bool>(m_Routine); }

protected:
    void OnDestroy() override { StopScroll(); }

private:
    engine::Routine Scroll();

    engine::RoutineHandle m_Routine;
    engine::TweenPtr m_Tween;
};

// One narration line of the sweep progress screen.
struct SweepScriptData {
    enum class TYPE { Narration = 0, Speech = 1 };
    enum SUBJECT : int { Esper = 2, Guide = 4, Enemy = 8, User = 16 };
    std::string Script;
    std::string Name;
    TYPE ScriptType = TYPE::Narration;
    int Subject = 0;
    bool IsSubject(int subject) const { return (Subject & subject) == subject; }
};

// The column of narration lines that scroll upwards, one new line at a time.
class AutoModeProgressScriptScroll : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("AutoModeProgressScriptScroll")
    // Lines kept: the column shows a handful, the older ones have long scrolled out of sight.
    static constexpr size_t kMAX_SCRIPT_SLOTS = 32;
    engine::Ref<engine::Transform> m_ScrollRoot;
    float m_ScrollDuration = 0.4f;
    float m_ScrollInterval = 0.8f;
    float m_NormalHeight = 56;
    // With a 34-point line of text (34 high) a speech slot is 104 high.
    float m_SpeechHeight = 83.01f;

    void Initialize(int stageSeqIndex);
    void PlayScroll();
    void AddScript();
    const std::vector<engine::Ref<engine::SceneObject>>& ScriptSlots() const { return m_ScriptSlots; }
    // The name a line is told with, by its subject, and the colour format it is shown in.
    std::string NameOf(const SweepScriptData& data, std::string& colorFormat) const;

private:
    engine::Routine Scroll();

    int m_StageSeqIndex = 0;
    std::vector<std::vector<SweepScriptData>> m_Scripts;
    std::optional<SweepScriptData> m_PrevScriptData;
    std::optional<SweepScriptData> m_NextScriptData;
    std::vector<engine::Ref<engine::SceneObject>> m_ScriptSlots;
    float m_NextSlotPosY = 0;
    engine::RoutineHandle m_Routine;
};

// The screen that covers the sweep popup while the sweep request is on its
// way: a monster picture, gauges filling to random values and the narration.
// It fills its main gauge to 100 and closes once the answer is in.
class AutoModeProgress : public SUI {
public:
    BRACKWEN_CLASS_NAME("AutoModeProgress")
    enum class kNOTIFY { SweepCompleted = 0 };
    static constexpr int kFALLBACK_ENEMY = 3000;

    engine::Ref<engine::spine::SkeletonGraphic> m_EnemyImage;
    engine::Ref<engine::CanvasGroup> m_RootCanvasGroup;
    std::vector<engine::Ref<AutoModeProgressGauage>> m_RoundGauages;
    std::vector<engine::Ref<AutoModeProgressGauage>> m_StickGauages;
    engine::Ref<AutoModeProgressGauage> m_ProgressGauage;
    engine::Ref<AutoModeProgressScriptScroll> m_LeftSideScroll;
    std::vector<engine::Ref<AutoModeProgressTextScroll>> m_LeftBottomScrolls;
    float m_BannerTweenDelay = 0.5f;
    std::vector<engine::Ref<DOTweenAnimationArray>> m_BannerTweenDelayedTweens;
    engine::Ref<DOTweenAnimationArray> m_EndTween;
    engine::Event<AutoModeProgress*> OnEscaped;

    void Initialization() override;
    void UpdatePopup(const StageSeqData* stageSeqData);
    void UpdateRandomEnemy();
    void Notify(const std::any& notice) override;
    void OnEscapeEvent() override;
    void DisposeObject() override;

    // The actor whose skeleton the picture shows, 0 before the first pick.
    int EnemyActor() const { return m_EnemyActor; }
    // The five narration groups, empty texts skipped.
    static std::vector<std::vector<SweepScriptData>> BuildScripts();
    // A group uniformly, then a line of it uniformly; none without groups.
    static const SweepScriptData* ChooseScript(const std::vector<std::vector<SweepScriptData>>& scripts);
    // The gap above the next line, by the kind of the line shown before it (none: 0).
    static float GetSlotSpace(const SweepScriptData* shown, const SweepScriptData& next);
    // A speech slot's height: its base height plus what its text's box adds over 15.51, and 2.5.
    static float SpeechSlotHeight(float baseHeight, float textHeight) { return baseHeight + (textHeight - 15.51f) + 2.5f; }
    // The line's text with the name put in and every occurrence of it coloured.
    static std::string FillScript(const SweepScriptData& data, const std::string& name, const std::string& colorFormat);
    static constexpr const char* kCOLOR_FORMAT_ENEMY = "<color=#F42022>{0}</color>";
    static constexpr const char* kCOLOR_FORMAT_PLAYABLE = "<color=#30AFFF>{0}</color>";

private:
    engine::Routine PlayBanner();
    void Complete();

    const StageSeqData* m_SeqData = nullptr;
    std::function<void()> m_CompleteCallback;
    engine::RoutineHandle m_Banner;
    int m_EnemyActor = 0;
    bool m_Escaped = false;
};
