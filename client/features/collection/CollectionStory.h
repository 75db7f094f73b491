#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"

class ActorData;
class ChapterGroupData;
class StageChapterGroupData;
class StageSeqData;

// One tab of the story archive's left column: an on and an off look.
class CollectionStoryLeftTabSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionStoryLeftTabSlot")
    engine::Ref<engine::SceneObject> m_ObjectOfSlotOn;
    engine::Ref<engine::SceneObject> m_ObjectOfSlotOff;
    int m_TabType = 0;

    int TabType() const { return m_TabType; }
    void SetCallback(std::function<void(int)> callback) { m_Callback = std::move(callback); }
    void SetOn(bool isOn);
    bool IsOn() const;
    void OnTouch();

protected:
    bool WantsUpdate() const override { return false; }

private:
    std::function<void(int)> m_Callback;
};

// The archive's tabs; a touch marks its slot on before telling the archive.
class CollectionStoryLeftTab : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionStoryLeftTab")
    std::vector<engine::Ref<CollectionStoryLeftTabSlot>> m_ListOfTabSlots;

    void Initialize(std::function<void(int)> callback);
    void SelectTab(int tabType);

protected:
    bool WantsUpdate() const override { return false; }
};

// The story archive: the campaign's chapters on the main tab, the espers in
// service with their guiding stories on the side tab.
class CollectionStory : public SUI {
public:
    BRACKWEN_CLASS_NAME("CollectionStory")
    enum class kTAB_TYPE { MainStory = 0, SideStory = 1, EventStory = 2 };
    static constexpr int kTEXT_CHAPTER_LOCKED = 357001;
    static constexpr int kTEXT_NOT_OWNED = 330221;

    engine::Ref<CollectionStoryLeftTab> m_LeftTab;
    engine::Ref<engine::SceneObject> m_ObjectOfChapterList;
    engine::Ref<engine::RecyclingScrollList> m_ScrollOfChapterList;
    engine::Ref<engine::SceneObject> m_ObjectOfSideStory;
    engine::Ref<engine::RecyclingScrollList> m_ScrollOfSideStory;
    // Cell templates: the chapter card and the esper row.
    std::string m_ObjectOfChapterListSlot;
    std::string m_ObjectOfSideStorySlot;

    void Initialization() override;
    using SUI::UpdateUI;
    void UpdateUI(kTAB_TYPE tabType);
    void OnTouchLeftTabEvent(kTAB_TYPE tabType);
    void OnTouchChapterSlotEvent(const ChapterGroupData* chapter);
    void OnTouchGuideSlotEvent(const ActorData* actor);
    void OnEscapeEvent() override;
    void OnTouchHome();

    kTAB_TYPE TabType() const { return m_TabType; }
    // What the current tab lists, in order.
    const std::vector<const ChapterGroupData*>& Chapters() const { return m_Chapters; }
    const std::vector<const ActorData*>& Espers() const { return m_Espers; }

    static void RegisterTemplate();

private:
    void ShowTab(kTAB_TYPE tabType);
    void FillChapters();
    void FillEspers();

    kTAB_TYPE m_TabType = kTAB_TYPE::MainStory;
    std::vector<const ChapterGroupData*> m_Chapters;
    std::vector<const ActorData*> m_Espers;
};

// One episode of a chapter in the archive: its number, its title, and a play
// button while it is open.
class CollectionStoryChapterListSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionStoryChapterListSlot")
    static constexpr const char* kSTORY_ICON_COLOR_ON = "#CCCED4";
    static constexpr const char* kSTORY_ICON_COLOR_OFF = "#9C9EA4";
    static constexpr const char* kSTORY_NUMBER_ON = "#FFFFFF";
    static constexpr const char* kSTORY_NUMBER_OFF = "#939599";
    static constexpr const char* kSTORY_BG_ON = "#363A43";
    static constexpr const char* kSTORY_BG_OFF = "#22252B";
    static constexpr const char* kSTORY_TITLE_ON = "#FFFFFF";
    static constexpr const char* kSTORY_TITLE_OFF = "#505663";

    engine::Ref<engine::Text> m_TextOfStoryName;
    engine::Ref<engine::Text> m_TextOfStoryNumber;
    engine::Ref<engine::Image> m_ImageOfStoryIcon;
    engine::Ref<engine::Image> m_ImageOfNumberBGDeco;
    engine::Ref<engine::SceneObject> m_ObjectOfPlayButton;

    void UpdateUI(const StageChapterGroupData* group, bool isOpen);
    void SetCallback(std::function<void(const StageChapterGroupData*)> callback) { m_Callback = std::move(callback); }
    void OnTouch();
    const StageChapterGroupData* Data() const { return m_Data; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    const StageChapterGroupData* m_Data = nullptr;
    std::function<void(const StageChapterGroupData*)> m_Callback;
};

// The story episodes of one chapter; an episode whose normal stage is cleared
// replays its story files, then the lobby reopens the archive on this chapter.
class CollectionStoryChapterListPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("CollectionStoryChapterListPopup")
    static constexpr const char* kCHAPTER_NUMBER_FORMAT = "CHAPTER{0:D2}";
    static constexpr int kTEXT_NOT_CLEARED = 330221;
    using Episode = std::pair<const StageChapterGroupData*, bool>;

    engine::Ref<engine::Image> m_ImageOfChapter;
    engine::Ref<engine::Text> m_TextOfChapterNumber;
    engine::Ref<engine::Text> m_TextOfChapterName;
    engine::Ref<engine::RecyclingScrollList> m_ScrollRect;
    std::string m_ObjectOfSlot;

    void Initialization() override;
    using SUI::UpdateUI;
    void UpdateUI(const ChapterGroupData* data);
    void OnTouchSlotEvent(const StageChapterGroupData* group);
    void OnEscapeEvent() override;
    void OnTouchHome();

    const ChapterGroupData* ChapterData() const { return m_Data; }
    // The chapter's episodes with whether each is open, in table order.
    const std::vector<Episode>& Episodes() const { return m_Episodes; }

    static void RegisterTemplate();

private:
    const ChapterGroupData* m_Data = nullptr;
    std::vector<Episode> m_Episodes;
};
