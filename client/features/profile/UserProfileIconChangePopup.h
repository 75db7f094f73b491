#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/data/tables/CharacterTables.h"
#include "client/features/profile/ProfileFrameSlot.h"
#include "client/features/profile/UserProfileSlots.h"
#include "client/foundation/ui/SUI.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingScrollList.h"

// A profile frame in the icon popup's frame list.
class UserProfileFrameSlot : public ProfileFrameSlot {
public:
    BRACKWEN_CLASS_NAME("UserProfileFrameSlot")
    // Back to the pool of its type.
    void DisposeObject() override;

protected:
    void DrawCommonFrame(engine::Image* image) override;
};

// The popup where the player picks the profile icon (an owned esper or a guide
// ever obtained) and its frame. The icon goes to the server; the frame stays on
// the device.
class UserProfileIconChangePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("UserProfileIconChangePopup")
    static constexpr int kTEXT_COMMON_FRAME = 330100;
    static constexpr int kSOUND_CLOSE = 5;
    static constexpr int kPOOL_COUNT = 10;

    // The frame index kept on the device under "LOCAL_PROFILE_FRAME_" + uid.
    struct LocalFrameStorage {
        static inline const std::string Prefix = "LOCAL_PROFILE_FRAME_";
        // The stored frame; `defaultValue` for an empty uid or nothing stored.
        static int Load(const std::string& uid, int defaultValue);
        // Stores and writes the preferences at once; nothing for an empty uid.
        static void Save(const std::string& uid, int frameIndex);
        static void Clear(const std::string& uid);
    };

    // Raised after a confirmation that changed the icon or the frame.
    static engine::Event<>& OnProfileChanged();

    engine::Ref<UserProfileIconSlot> m_Icon;
    engine::Ref<engine::Text> m_TextOfCharacterName;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfActorTabObjects;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfGuideTabObjects;
    engine::Ref<engine::RecyclingScrollList> m_ScrollOfIcons;
    std::shared_ptr<const engine::Template> m_ObjectOfIcon;
    engine::Ref<UserProfileIconSlot> m_Frame;
    engine::Ref<engine::Text> m_TextOfFrameName;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfAllTabObjects;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfOwnTabObjects;
    engine::Ref<engine::Transform> m_Content;
    engine::Ref<engine::ToggleGroup> m_ToggleGroup;
    std::vector<engine::Ref<UserProfileFrameSlot>> m_Slots;
    std::shared_ptr<const engine::Template> m_Slot;
    std::shared_ptr<engine::Sprite> m_DefaultFrameIcon;
    engine::Ref<engine::Button> m_FrameButton;
    engine::Ref<engine::Button> m_IconButton;

    void Initialization() override;
    void DisposeObject() override;
    void OnEscapeEvent() override;

    void UpdateUI();
    using SUI::UpdateUI;
    void UpdateSlots();
    void UpdateFrameSlots();
    void ClearListPool() { ClearFrameSlots(m_Slots); }
    void OnSlotTouchEvent(int characterId);
    void OnFrameSlotTouchEvent(int index);
    void OnTouchShowEsper();
    void OnTouchShowGuide();
    void OnTouchShowAll();
    void OnTouchShowOwn();
    void OnTouchConfirm();
    std::string CurrentUid() const;

    UserCharacterData::kCLASS SelectClass() const { return m_SelectClass; }
    int SelectedCharacterId() const { return m_SelectedCharacterId; }
    int SelectedFrameIndex() const { return m_SelectedFrameIndex; }
    // The character ids the icon list shows for the tab.
    static std::vector<int> IconIds(UserCharacterData::kCLASS tab);
    // The first obtained guide of the group, 0 when none.
    static int FirstGuideOfGroup(int guideGroupId);

protected:
    bool WantsUpdate() const override { return false; }

private:
    void FillIconCell(int index, engine::SceneObject* cell);
    void ShowCharacter(int characterId);
    void ShowFrame(int frameIndex);

    UserCharacterData::kCLASS m_SelectClass = UserCharacterData::kCLASS::Esper;
    int m_SelectedCharacterId = 0;
    int m_SelectedFrameIndex = 0;
    bool m_IsFirst = true;
    bool m_IsShowOwnFrame = false;
    std::vector<int> m_IconIds;
};
