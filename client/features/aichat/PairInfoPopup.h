#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct ChatLevelData;
class PairListSlot;

// The pair level popup of the AI chat screen: the pair's names and portraits, its
// level and progress, and one row per level that carries a reward. A child of the
// screen, switched on and off.
class PairInfoPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("PairInfoPopup")
    static constexpr int kPERCENT_TEXT = 314010;
    static constexpr int kROW_POOL = 10;
    static constexpr const char* kROW_TEMPLATE_PATH = "Prefabs/AIChatting/PairListSlot";

    engine::Ref<engine::Animation> m_Animation;
    std::string m_Show = "Common_Popup_Show";
    std::string m_Hide = "Common_Popup_Hide";
    engine::Ref<engine::Text> m_EsperName;
    engine::Ref<engine::Text> m_GuideName;
    engine::Ref<engine::Image> m_EsperIcon;
    engine::Ref<engine::Image> m_GuideIcon;
    engine::Ref<engine::Text> m_LevelText;
    engine::Ref<engine::Text> m_ExpText;
    engine::Ref<engine::Transform> m_ListContent;
    std::shared_ptr<const engine::Template> m_ListSlotPrefab;

    void UpdateUI(int esperIndex, int guideIndex, int groupId);
    using SUI::UpdateUI;
    // `exp` is the pair's exp within its level, as the server last sent it.
    void ApplyLevelFromGroup(int level, int exp);
    void SetLevel(int lv);
    void OnTouchBack();
    void OnHideAnimationEnd();
    // A test control: shows five levels more.
    void OnTouchTestLevelUp();
    void OnEscapeEvent() override;
    void DisposeObject() override;

    // The progress of `exp` to the level's goal in whole percent: 100 at the last
    // level (no goal), 0 without the level's row.
    static int ExpPercent(int exp, const ChatLevelData* row);
    // The group's level rows that carry a reward (some quantity above 0), in table order.
    static std::vector<const ChatLevelData*> RewardRows(int groupId);
    // The levels whose reward the player took in the group; empty without a record.
    static std::vector<int> ReceivedLevels(int groupId);

    const std::vector<engine::Ref<PairListSlot>>& Slots() const { return m_Slots; }
    int CurrentLevel() const { return m_CurrentLevel; }
    int MaxLevel() const { return m_MaxLevel; }
    int GroupId() const { return m_GroupId; }
    int EsperIndex() const { return m_EsperIndex; }
    int GuideIndex() const { return m_GuideIndex; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void BuildRows();
    void ReleaseRows();

    std::vector<engine::Ref<PairListSlot>> m_Slots;
    int m_EsperIndex = 0;
    int m_GuideIndex = 0;
    int m_GroupId = 0;
    int m_CurrentLevel = 0;
    int m_MaxLevel = 0;
    bool m_IsButtonEscape = false;
};
