#pragma once
#include <functional>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BannerData;

// A profile picture: the character's icon in its frame.
class UserProfileIconSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UserProfileIconSlot")
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Image> m_Frame;
    engine::Ref<engine::SceneObject> m_ObjectOfSelected;

    void UpdateUI(int characterId);
    void UpdateFrame(int frameIndex);
    void UpdateSelected(bool isSelected);
    void SetOnTouchIcon(std::function<void(int)> callback) { m_OnTouchIcon = std::move(callback); }
    void OnTouchIcon();
    int CharacterIndex() const { return m_CharacterId; }
    int CharacterId() const { return m_CharacterId; }
    int FrameIndex() const { return m_FrameIndex; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    int m_CharacterId = 0;
    int m_FrameIndex = 0;
    std::function<void(int)> m_OnTouchIcon;
};

// One title: the banner drawn by its type in one of four groups, with markers for
// a title not owned, equipped, removable and selected.
class UserTitleSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UserTitleSlot")
    static constexpr int kGROUP_COUNT = 4;
    // Group n (1 to 4) is element n - 1; each has its text, groups 2 and 3 an image.
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfGroups;
    std::vector<engine::Ref<engine::Text>> m_ListOfTexts;
    engine::Ref<engine::Image> m_ImageOfIcon;
    engine::Ref<engine::Image> m_ImageOfFaceChip;
    engine::Ref<engine::SceneObject> m_ObjectOfLock;
    engine::Ref<engine::SceneObject> m_ObjectOfEquiped;
    engine::Ref<engine::SceneObject> m_ObjectOfMinus;
    engine::Ref<engine::SceneObject> m_ObjectOfSelected;

    void UpdateUI(const BannerData* data);
    void UpdateUI(int bannerId);
    void RefreshUI() { UpdateUI(m_Data); }
    void UpdateSelect(bool isSelected) { SetShown(m_ObjectOfSelected, isSelected); }
    void UpdateMinus(bool isShown) { SetShown(m_ObjectOfMinus, isShown); }
    void UpdateEquiped(bool isEquiped) { SetShown(m_ObjectOfEquiped, isEquiped); }
    void SeOnTouchSlotEvent(std::function<void(int)> callback) { m_OnTouchSlot = std::move(callback); }
    void SeOnTouchMinusEvent(std::function<void(int)> callback) { m_OnTouchMinus = std::move(callback); }
    void OnTouch();
    void OnTouchMinus();
    const BannerData* Data() const { return m_Data; }
    // The group the banner type is drawn in, 0 for a type that has none.
    static int GroupOf(const BannerData& data);

protected:
    bool WantsUpdate() const override { return false; }

private:
    static void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown);
    const BannerData* m_Data = nullptr;
    std::function<void(int)> m_OnTouchSlot;
    std::function<void(int)> m_OnTouchMinus;
};
