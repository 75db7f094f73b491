#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/tables/CharacterTables.h"
#include "client/features/collection/CollectionRules.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"

// The bar under the archive's character grid: the filter and sort popups and
// the order arrow. The screen owns the rules; the bar reads them through the
// two getters and reports the player's choices through the callbacks.
class CollectionCharacterListBottomTab : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterListBottomTab")
    using FilterCallback = std::function<void(std::shared_ptr<const FilteringSelection>)>;
    using SortingCallback = std::function<void(const SortingData*)>;
    using OrderCallback = std::function<void(bool isReverse)>;
    static constexpr float kORDER_NORMAL = 180;
    static constexpr float kORDER_REVERSE = 0;

    engine::Ref<engine::Text> m_TextOfSortingType;
    engine::Ref<engine::Image> m_ImageOfOrder;

    void InitFilteringCallback(FilterCallback callback) { m_FilterCallback = std::move(callback); }
    // The label follows the chosen option before the screen hears of it.
    void InitSortingCallback(SortingCallback callback);
    void InitOrderCallback(OrderCallback callback) { m_OrderCallback = std::move(callback); }
    void InitCurrnetSortingCallback(std::function<CollectionSortingRule*()> getter) { m_SortingFunc = std::move(getter); }
    void InitCurrnetFilteringCallback(std::function<CollectionFilteringRule*()> getter) { m_FilteringFunc = std::move(getter); }

    // Arrow back to normal, label from the current option.
    void UpdateUI();
    void ResetOrderImage();

    void OnTouchSort();
    void OnTouchFilter();
    void OnTouchOrder();

    // The arrow's z rotation in degrees.
    float OrderAngle() const;

private:
    void SetLabel(const SortingData* option);

    FilterCallback m_FilterCallback;
    SortingCallback m_SortingCallback;
    OrderCallback m_OrderCallback;
    std::function<CollectionSortingRule*()> m_SortingFunc;
    std::function<CollectionFilteringRule*()> m_FilteringFunc;
};

// One character of the archive's grid; locked while the player lacks it.
class CollectionCharacterListSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterListSlot")
    static constexpr float kDECO_ALPHA = 76.0f / 255.0f;

    engine::Ref<engine::Image> m_ImageOfCharacter;
    engine::Ref<engine::Text> m_TextOfName;
    engine::Ref<engine::SceneObject> m_ObjectOfGrade;
    engine::Ref<engine::Image> m_ImageOfGrade;
    engine::Ref<engine::SceneObject> m_ObjectOfElemental;
    engine::Ref<engine::Image> m_ImageOfElemental;
    std::vector<engine::Ref<engine::Image>> m_ListOfDecoImage;
    engine::Ref<UIGradient> m_GradientOfSlot;
    engine::Ref<engine::SceneObject> m_ObjectOfLock;

    void UpdateUI(const CharacterData* data);
    void SetCallback(std::function<void(const CharacterData*)> callback) { m_Callback = std::move(callback); }
    void OnTouch();

    const CharacterData* Data() const { return m_Data; }
    bool IsLocked() const;

private:
    const CharacterData* m_Data = nullptr;
    std::function<void(const CharacterData*)> m_Callback;
};

// The archive's grid of every esper or every guide in service.
class CollectionCharacterListPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("CollectionCharacterListPopup")
    static constexpr int kESPER_STRING = 330001;
    static constexpr int kGUIDE_STRING = 330002;
    static constexpr int kSOUND_CLOSE = 7;

    engine::Ref<CollectionCharacterListBottomTab> m_BottomTab;
    engine::Ref<engine::RecyclingScrollList> m_ScrollRect;
    std::string m_ObjectOfCharacterSlot;
    engine::Ref<engine::Text> m_TextOfTitle;
    engine::Ref<engine::CanvasGroup> m_RootCanvasGroup;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationNameShow;
    std::string m_AnimationNameHide;

    void Initialization() override;
    void UpdateUI(UserCharacterData::kCLASS tabType);
    using SUI::UpdateUI;
    void InitSortFilter();
    void UpdateSlots();

    void OnFilterEvent(std::shared_ptr<const FilteringSelection> filterDatas);
    void OnSortEvent(const SortingData* sortingData);
    void OnOrderEvent(bool isReverse);
    void OnSlotTouchEvent(const CharacterData* data);
    void OnTouchHome();
    void OnEscapeEvent() override;
    void OnHideAnimationEnd();

    UserCharacterData::kCLASS TabType() const { return m_TabType; }
    bool IsOrderReverse() const { return m_IsOrderReverse; }
    CollectionSortingRule* SortingRule() const { return m_SortingRule.get(); }
    CollectionFilteringRule* FilteringRule() const { return m_FilteringRule.get(); }
    // The rows as the grid shows them.
    const CollectionRows& Rows() const { return m_Rows; }

private:
    UserCharacterData::kCLASS m_TabType = UserCharacterData::kCLASS::None;
    std::unique_ptr<CollectionSortingRule> m_SortingRule;
    std::unique_ptr<CollectionFilteringRule> m_FilteringRule;
    bool m_IsOrderReverse = false;
    bool m_IsClosing = false;
    CollectionRows m_Rows;
};
