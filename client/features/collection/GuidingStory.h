#pragma once
#include <optional>
#include <vector>

#include "client/features/collection/GuidingStorySlot.h"
#include "client/foundation/ui/SUI.h"

class ActorData;

// One esper's guiding stories as cards that open with its promotion; an open
// card is selected and played in the story player, a locked one offers the
// way to the esper's growth. It remembers who opened it, to be reopened there
// after an episode.
class GuidingStory : public SUI {
public:
    BRACKWEN_CLASS_NAME("GuidingStory")
    enum class kCALL_TYPE { SceneLoader = 0, Collection = 1, CharacterInformation = 2, Lobby = 3, Tutorial = 4 };
    using GuidingStoryData = GuidingStorySlot::Data;
    static constexpr int kLOCK_STORY_STRING = 330221;
    static constexpr int kTEXT_CONNECT = 300052;
    static constexpr int TipListIndex = 343101;
    static constexpr int TipPageIndex = 4;

    engine::Ref<engine::SceneObject> m_ObjectOfContent;
    engine::Ref<engine::SceneObject> m_ObjectOfEnterStoryButtonLock;

    void Initialization() override;
    using SUI::UpdateUI;
    void UpdateUI(const ActorData* data, kCALL_TYPE callType);
    void OnSlotTouchEvent(const GuidingStoryData& data);
    void OnTouchEnterStory();
    void OnTouchHelp();
    void OnTouchHome();
    void OnEscapeEvent() override;
    void DisposeObject() override;

    const ActorData* Esper() const { return m_Data; }
    kCALL_TYPE CallType() const { return m_CallType; }
    const std::optional<GuidingStoryData>& SelectedData() const { return m_SelectedData; }
    std::vector<GuidingStorySlot*> Slots() const;

private:
    void UpdateSlots();
    void UpdateEnterLock();
    void ConnectToGrowth();
    int Promotion() const;

    const ActorData* m_Data = nullptr;
    std::optional<GuidingStoryData> m_SelectedData;
    kCALL_TYPE m_CallType = kCALL_TYPE::Collection;
    std::vector<engine::Ref<GuidingStorySlot>> m_ListOfSlots;
};
