#pragma once
#include "client/foundation/ui/SUI.h"
#include "client/ui/common/CharacterGridListPopup.h"
#include "engine/core/Event.h"

class ActorData;

// The character information screen.
class CharacterInformation : public SUI {
public:
    // What the esper picker is opened for.
    using kRULE = CharacterGridListPopup::kRULE;
    // The screen's clips, each named like its value.
    enum class kANIMATION { UI_CharacterInfo_Show = 0, UI_CharacterInfo_Hide = 1 };

    // Raised when one of the screen's clips begins and when it ends.
    static engine::Event<kANIMATION>& OnAnimationStart();
    static engine::Event<kANIMATION>& OnAnimationEnd();

    void UpdateUI() { ++m_Updates; }
    using SUI::UpdateUI;
    // Shows one esper; `initRightTab` opens the right-hand page on its first tab.
    void UpdateEsper(const ActorData* actorData, bool initRightTab) {
        m_ActorData = actorData;
        m_IsRightTabInitialised = initRightTab;
    }
    int Updates() const { return m_Updates; }
    const ActorData* Esper() const { return m_ActorData; }
    bool IsRightTabInitialised() const { return m_IsRightTabInitialised; }

    static void RegisterTemplate();

private:
    int m_Updates = 0;
    const ActorData* m_ActorData = nullptr;
    bool m_IsRightTabInitialised = false;
};
