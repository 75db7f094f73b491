#pragma once
#include <functional>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct MakeItemData;

// The crafting recipes grouped for the category screen: main categories in the
// order their first row appears, each with its sub-categories the same way.
struct CombinationGroups {
    struct Sub {
        int SubCategory = 0;
        std::vector<const MakeItemData*> Rows;
    };
    struct Main {
        int MainCategory = 0;
        std::vector<Sub> Subs;
    };
    std::vector<Main> Mains;

    static CombinationGroups Build(const std::vector<const MakeItemData*>& rows);
    const Main* Find(int mainCategory) const;
};

// A main category's tab on the left of the category screen.
class CombinationLeftTabSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CombinationLeftTabSlot")
    int m_Index = 0;
    engine::Ref<engine::SceneObject> m_ObjectOfOn;
    engine::Ref<engine::SceneObject> m_ObjectOfOff;
    engine::Ref<engine::Text> m_TextOfNameOn;
    engine::Ref<engine::Text> m_TextOfNameOff;
    engine::Ref<engine::Image> m_ImageOfIconOn;
    engine::Ref<engine::Image> m_ImageOfIconOff;
    std::function<void(int)> m_Callback;

    void UpdateUI(const MakeItemData& first);
    void SetIsOn(bool isOn);
    bool IsOn() const;
    void OnTouch();
    void DisposeObject() override;
    static void RegisterTemplate();
};

// A small icon on a sub-category card.
class CombinationSelectIconSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CombinationSelectIconSlot")
    engine::Ref<engine::Image> m_Image;
    void UpdateUI(const std::string& icon);
    void DisposeObject() override;
    static void RegisterTemplate();
};

// A sub-category card of the category screen.
class CombinationSelectSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CombinationSelectSlot")
    int m_SubIndex = 0;
    engine::Ref<engine::Text> m_TextOfCategory;
    engine::Ref<engine::Image> m_ImageOfCategory;
    engine::Ref<engine::SceneObject> m_ObjectOfIconContent;
    std::vector<engine::Ref<CombinationSelectIconSlot>> m_ListOfSelectIconSlot;
    std::function<void(int)> m_Callback;

    void UpdateUI(const MakeItemData& first);
    void OnTouch();
    // Slides the card in from the left: the tween to append to the screen's sequence.
    engine::TweenPtr SlotShowAnimation(int position);
    void DisposeObject() override;
    static void RegisterTemplate();

private:
    void ReleaseIcons();
};

// The crafting category screen: main categories as tabs, the chosen one's
// sub-categories as cards; a card opens the crafting screen.
class CombinationSelect : public SUI {
public:
    BRACKWEN_CLASS_NAME("CombinationSelect")
    static constexpr float kDELAY = 0.1f;
    static constexpr float kMOVE_POS = 30;
    static constexpr float kDELAY_SPACING = 0.02f;
    static constexpr int TipListIndex = 343104;
    static constexpr int TipPageIndex = 0;
    static constexpr int kSOUND_CLOSE = 7;
    static constexpr const char* kSHOW_ANIMATION = "UI_CombinationSelect_Show";
    static constexpr const char* kHIDE_ANIMATION = "UI_CombinationSelect_Hide";
    static constexpr const char* kHIDE_END_ACTION = "OnHideEnd";

    engine::Ref<engine::SceneObject> m_ObjectOfLeftTabContent;
    engine::Ref<engine::SceneObject> m_ObjectOfSlotContent;
    std::vector<engine::Ref<CombinationLeftTabSlot>> m_ListOfLeftTabSlot;
    std::vector<engine::Ref<CombinationSelectSlot>> m_ListOfSelectSlot;
    engine::Ref<engine::Animation> m_Animation;

    void Initialization() override;
    void DisposeObject() override;
    void OnEscapeEvent() override;
    using SUI::UpdateUI;
    // 0 opens the first main category.
    void UpdateUI(int mainCategoryGroup);

    void OnTouchMainSlotEvent(int main);
    void OnTouchSubSlotEvent(int sub);
    void OnTouchBack();
    void OnTouchHome();
    void OnTouchHelp();

    // The main category asked for by the last UpdateUI (0: the first).
    int MainCategoryGroup() const { return m_MainCategoryGroup; }
    int MainCategory() const { return m_MainCategory; }
    int SubCategory() const { return m_SubCategory; }
    int Updates() const { return m_Updates; }
    bool IsAnimated() const { return m_IsAnimated; }

    static void RegisterTemplate();

private:
    void Release();

    bool m_IsAnimated = false;
    int m_MainCategoryGroup = -1;
    int m_MainCategory = 0;
    int m_SubCategory = 0;
    int m_Updates = 0;
    engine::SequencePtr m_Sequence;
};
