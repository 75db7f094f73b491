#pragma once
#include <memory>
#include <vector>

#include "client/features/profile/UserProfileSlots.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class BannerData;

// The popup where the player equips up to two titles: a tap puts an owned title
// into the first free slot, a slot's remove button takes it off, the swap button
// exchanges the slots. Nothing is stored until the confirmation, which sends one
// request per changed slot.
class UserTitleChangePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("UserTitleChangePopup")
    static constexpr int kTOAST_NOT_OWNED = 319047;
    static constexpr int kTOAST_SLOTS_FULL = 319049;
    static constexpr int kSOUND_CLOSE = 5;
    static constexpr int kSOUND_REFUSED = 13;
    static constexpr int kSOUND_OWNED_ON = 17;
    static constexpr int kSOUND_OWNED_OFF = 18;
    static constexpr int kSOUND_PLACE = 25;
    static constexpr int kSOUND_REMOVE = 26;

    engine::Ref<UserTitleSlot> m_FirstTitleSlot;
    engine::Ref<UserTitleSlot> m_SecondTitleSlot;
    engine::Ref<engine::RecyclingScrollList> m_ScrollOfTitles;
    std::shared_ptr<const engine::Template> m_ObjectOfTitle;
    engine::Ref<engine::Text> m_TextOfTitleGetPlace;
    engine::Ref<engine::Toggle> m_ToggleOfOwned;

    void Initialization() override;
    void DisposeObject() override;
    void OnEscapeEvent() override;

    void UpdateUI();
    using SUI::UpdateUI;
    void UpdateSlots();
    void OnTouchSlotEvent(int bannerId);
    void OnTouchMinusEvent(int bannerId);
    void OnTouchSwitchSlot();
    void OnTouchShowOwnedBanner(bool isOn);
    void OnTouchConfirm();

    // How many times the popup was filled.
    int Updates() const { return m_Updates; }
    int SelectedBannerId() const { return m_SelectedBannerId; }
    bool IsShowOwnedBanner() const { return m_IsShowOwnedBanner; }
    // The titles the list shows, in table order.
    const std::vector<const BannerData*>& Titles() const { return m_Titles; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    void FillCell(int index, engine::SceneObject* cell);
    void RefreshCells();
    bool IsEquiped(const BannerData* row) const;
    UserTitleSlot* Slot(int number) const { return (number == 0 ? m_FirstTitleSlot : m_SecondTitleSlot).Get(); }

    std::vector<const BannerData*> m_Titles;
    bool m_IsShowOwnedBanner = false;
    int m_SelectedBannerId = 0;
    int m_Updates = 0;
};
