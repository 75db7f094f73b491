#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/SUI.h"
#include "client/stage/ChallengeDungeon.h"
#include "client/stage/DailyDungeonList.h"
#include "engine/animation/Animation.h"
#include "engine/core/SystemLanguage.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

// One chapter card of the chapter list; the story archive lists them too. Pooled.
class StageChapterSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("StageChapterSlot")
    enum class SlotTitleType { OneLine = 0, TwoLine = 1 };
    struct SlotTitle {
        SlotTitleType Type = SlotTitleType::OneLine;
        engine::Ref<engine::SceneObject> Root;
        engine::Ref<engine::Text> Head;
        engine::Ref<engine::Text> Tail;
    };
    struct ChapterSlot {
        engine::Ref<engine::SceneObject> m_Root;
        engine::Ref<engine::Text> Index;
        engine::Ref<engine::Image> Thumbnail;
        std::vector<SlotTitle> Title;

        void SetActive(bool active) const {
            if (engine::SceneObject* root = m_Root.Get()) root->SetActive(active);
        }
        // The first title of that type; null when none.
        const SlotTitle* GetTitle(SlotTitleType type) const;
    };
    static constexpr const char* kKEY_CHAPTER_OPENED = "{0}.StageChapterSlot.ChapterOpend.{1}";
    static constexpr const char* kEVENT_END_SHOW = "OnEndShowAnimation";
    static constexpr const char* kEVENT_END_UNLOCK = "OnEndUnlockAnimation";

    engine::Ref<engine::Button> m_Button;
    ChapterSlot m_OpenSlot;
    ChapterSlot m_LockSlot;
    engine::Ref<engine::HorizontalLayoutGroup> m_OpenSlotOneLineTitleLayout;
    engine::Ref<engine::Text> m_LineCountSimulateText;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationShow;
    std::string m_AnimationUnlock;

    const ChapterGroupData* m_Data = nullptr;
    std::function<void(const ChapterGroupData*)> m_OnTouchCallback;

    void UpdateSlot(const ChapterGroupData* chapterGroupData);
    void SetOnTouchCallback(std::function<void(const ChapterGroupData*)> callback) { m_OnTouchCallback = std::move(callback); }
    void OnTouch();
    void PlayShowingAnimation();
    void SampleShowingAnimation();
    void SkipAnimation();
    std::shared_ptr<engine::AnimationClip> PlayingAnimation() const;
    bool IsNeedUnlockDirection() const;
    std::string UnlockDirectionKey() const;
    void OnEndShowAnimation();
    void OnEndUnlockAnimation();
    void DisposeObject() override;

    // A chapter name cut before its last space-separated piece: the head keeps
    // the separating space, the tail is the last piece (the whole name without a space).
    static std::pair<std::string, std::string> SplitTitle(const std::string& name);
    // Whether the name goes on one line: it takes fewer than two lines, or the
    // language sets titles on one line (Japanese and Chinese).
    static bool IsOneLineTitle(int lineCount, engine::kSYSTEM_LANGUAGE language);

protected:
    void Awake() override;

private:
    void SetButtonEnabled(bool enabled);
    void OpenUnlocked();
};

// The main-story page of the chapter list: the chapter cards in table order,
// presented one by one each time the page becomes active.
class MainChapterList : public SBehaviour {
public:
    static constexpr int kSOUND_LOCKED = 13;
    static constexpr int kTEXT_LOCKED = 357001;
    // A chapter row that names no stage map.
    static constexpr int kTEXT_NO_MAP = 357010;

    engine::Ref<engine::ScrollRect> m_ChapterScroll;
    float m_DelaySlotShowing = 0.2f;
    float m_IntervalSlotShowing = 0.1f;

    void Initialize();
    void SetActive(bool isActive);
    void SkipSlotAnimation();
    bool AnyDirection() const;
    void OnTouchSlotEvent(const ChapterGroupData* data);
    void OnTouchReward() {}
    void DisposeObject() override;

    std::vector<StageChapterSlot*> ChapterSlots() const;
    bool IsShowingSlots() const { return static_cast<bool>(m_ShowSlotBySlot); }

private:
    engine::Routine ShowSlotBySlot();

    std::vector<engine::Ref<StageChapterSlot>> m_ChapterSlots;
    engine::RoutineHandle m_ShowSlotBySlot;
};

// The stage hub: one tab per kind of stage content. The chapter tab lists the
// chapters; touching an open one opens its map.
class StageChapterListFullPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("StageChapterListFullPopup")
    enum class kSTAGE_TYPE { None = -1, Chapter = 0, DailyDungeon = 1, ChallengeDungeon = 2, Event = 3 };
    struct StageToggle {
        kSTAGE_TYPE StageType = kSTAGE_TYPE::None;
        engine::Ref<engine::SceneObject> OffObject;
        engine::Ref<engine::SceneObject> OnObject;
    };
    static constexpr int kSOUND_TAB = 3;
    static constexpr int kSOUND_CLOSE = 7;
    static constexpr const char* kEVENT_END_HIDE = "OnEndHideAnimation";

    engine::Ref<MainChapterList> m_MainStagePopup;
    engine::Ref<DailyDungeonList> m_DailyDungeonPopup;
    engine::Ref<ChallengeDungeon> m_ChallengeDungeonPopup;
    std::vector<StageToggle> m_ButtonList;
    engine::Ref<engine::SceneObject> m_ChallengeButton;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationShow;
    std::string m_AnimationHide;

    void Initialization() override;
    void UpdateUI(kSTAGE_TYPE stageType);
    using SUI::UpdateUI;
    void OnTouchTab(int index);
    void OnTouchBack();
    void OnTouchHome();
    bool AnyMainChapterDirection() const;
    void Show() override;
    void Hide() override;
    void OnEscapeEvent() override;
    void DisposeObject() override;

    kSTAGE_TYPE StageType() const { return m_Type; }
    // How many times a tab was asked for, shown already or not.
    int PageUpdates() const { return m_PageUpdates; }

protected:
    void Awake() override;

private:
    void DisposeScreen();

    kSTAGE_TYPE m_Type = kSTAGE_TYPE::None;
    bool m_IsButtonEscape = false;
    bool m_IsScreenDisposed = false;
    int m_PageUpdates = 0;
};
