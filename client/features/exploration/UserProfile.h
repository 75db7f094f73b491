#pragma once
#include <string>

#include "client/foundation/ui/SUI.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"

// The player's profile screen. Here only its redraw.
class UserProfile : public SUI {
public:
    BRACKWEN_CLASS_NAME("UserProfile")
    void UpdateUI() { ++m_Updates; }
    using SUI::UpdateUI;
    int Updates() const { return m_Updates; }

    static void RegisterTemplate();

private:
    int m_Updates = 0;
};

// The popup where the player picks the profile icon. Here only its change
// event and the frame it keeps on the device.
class UserProfileIconChangePopup {
public:
    // Raised when the player has changed the profile icon.
    static engine::Event<>& OnProfileChanged();

    // The frame index kept on the device under "LOCAL_PROFILE_FRAME_" + uid.
    struct LocalFrameStorage {
        static int Load(const std::string& uid, int defaultFrame);
    };
};

// A profile picture: the character's icon in its frame.
class UserProfileIconSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UserProfileIconSlot")
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Image> m_Frame;

    void UpdateUI(int characterId);
    void UpdateFrame(int frameIndex);
    int CharacterId() const { return m_CharacterId; }
    int FrameIndex() const { return m_FrameIndex; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    int m_CharacterId = 0;
    int m_FrameIndex = 0;
};

// The achievements screen. Here only what the lobby calls.
class AchievementMenuFullPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("AchievementMenuFullPopup")
    void ShowPopupAnimation() { ++m_ShowAnimations; }
    int ShowAnimations() const { return m_ShowAnimations; }

    static void RegisterTemplate();

private:
    int m_ShowAnimations = 0;
};
