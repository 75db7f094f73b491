#pragma once
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "engine/ui/RecyclingScrollList.h"

class ActorData;

// Every esper in service with its guiding stories, one row each; a row leads
// to that esper's guiding-story screen. Created hidden; it appears on Show.
class LobbyGuidingStory : public SUI {
public:
    BRACKWEN_CLASS_NAME("LobbyGuidingStory")
    static constexpr int kTEXT_NOT_OWNED = 330221;

    engine::Ref<engine::RecyclingScrollList> m_Scroll;
    // The row template, laid out with the screen.
    const engine::Template* m_ObjectOfGuidingSlot = nullptr;

    void Initialization() override;
    using SUI::UpdateUI;
    void UpdateUI();
    void Show() override;
    void Hide() override;
    void OnEscapeEvent() override;
    void OnTouchBack() { OnEscapeEvent(); }
    void OnTouchHome();
    void OnSlotTouchEvent(const ActorData* actor);

    int Updates() const { return m_Updates; }
    // The listed espers, in table order.
    const std::vector<const ActorData*>& Rows() const { return m_Rows; }

    static void RegisterTemplate();

private:
    void UpdateSlot();
    std::vector<const ActorData*> m_Rows;
    int m_Updates = 0;
};
