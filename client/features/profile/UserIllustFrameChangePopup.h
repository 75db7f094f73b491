#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/features/profile/ProfileFrameSlot.h"
#include "client/foundation/ui/SUI.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

// An illustration frame in the frame popup's list, with its name.
class UserIllustFrameSlot : public ProfileFrameSlot {
public:
    BRACKWEN_CLASS_NAME("UserIllustFrameSlot")
    engine::Ref<engine::Text> m_TextOfIFrame;

    void UpdateUI(const Item* data) override;
    void UpdateAsDefault(const std::shared_ptr<engine::Sprite>& icon, const std::string& displayName);
    // Back to the pool of its type.
    void DisposeObject() override;

protected:
    void DrawCommonFrame(engine::Image* image) override;
};

// The popup that picks the frame drawn over the profile's illustration. A tapped
// frame is previewed on the profile; only a confirmed one is stored, on the device.
class UserIllustFrameChangePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("UserIllustFrameChangePopup")
    static constexpr int kTEXT_COMMON_FRAME = 330100;
    static constexpr int kTOAST_SAME_FRAME = 319048;
    static constexpr int kSOUND_OPEN_CLOSE = 9;
    static constexpr int kSOUND_CONFIRM = 1;
    static constexpr int kSOUND_REFUSED = 13;
    static constexpr int kPOOL_COUNT = 10;

    // The frame index kept on the device under "LOCAL_ILLUST_FRAME_" + uid.
    struct LocalFrameStorage {
        static inline const std::string Prefix = "LOCAL_ILLUST_FRAME_";
        // The stored frame; `defaultValue` for an empty uid or nothing stored.
        static int Load(const std::string& uid, int defaultValue);
        // Stores and writes the preferences at once; nothing for an empty uid.
        static void Save(const std::string& uid, int frameIndex);
        static void Clear(const std::string& uid);
    };

    // Raised with the chosen frame on every choice.
    static engine::Event<int>& OnPreviewIllustFrame();
    // Raised when the popup is to close; the listener destroys it.
    static engine::Event<>& OnIllustFrameBack();

    std::shared_ptr<const engine::Template> m_Slot;
    engine::Ref<engine::Text> m_TextOfFrameName;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfAllTabObjects;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfOwnTabObjects;
    engine::Ref<engine::Transform> m_Content;
    engine::Ref<engine::ToggleGroup> m_ToggleGroup;
    std::vector<engine::Ref<UserIllustFrameSlot>> m_Slots;
    std::shared_ptr<engine::Sprite> m_DefaultFrameIcon;
    engine::Ref<engine::Button> m_ConfirmButton;

    void DisposeObject() override;
    void OnEscapeEvent() override;

    void UpdateUI();
    using SUI::UpdateUI;
    void UpdateSlots();
    void ClearListPool() { ClearFrameSlots(m_Slots); }
    void OnFrameSlotTouchEvent(int index);
    void OnTouchShowAll();
    void OnTouchShowOwn();
    void OnTouchConfirm();
    std::string CurrentUid() const;
    int SelectedFrameIndex() const { return m_SelectedFrameIndex; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    bool m_IsShowOwnFrame = false;
    int m_SelectedFrameIndex = 0;
    bool m_IsFirst = true;
};
