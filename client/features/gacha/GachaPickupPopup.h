#pragma once
#include "client/data/tables/GachaTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Text.h"

// The advert of a pick-up gacha, opened on arrival in the lobby.
class GachaPickupPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("GachaPickupPopup")

    engine::Ref<engine::Text> m_TextOfTop;
    engine::Ref<engine::Text> m_TextOfTitle;

    void UpdatePopup(const GachaPopupData& data);
    void OnEscapeEvent() override;
    int GachaPopupIndex() const { return m_GachaPopupIndex; }

    static void RegisterTemplate();

private:
    int m_GachaPopupIndex = 0;
};
