#pragma once
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The level, experience and nickname block of the lobby and of its menu panel.
class LobbyUserInformaiton : public SBehaviour {
public:
    engine::Ref<engine::Image> m_LevelGauage;
    // May be absent.
    engine::Ref<engine::Text> m_LevelPercentage;
    engine::Ref<engine::Text> m_LevelText;
    engine::Ref<engine::Text> m_NameText;

    // Redraws from the player's account; nothing while no player is signed in.
    void UpdateUserInfo();

protected:
    bool WantsUpdate() const override { return false; }
};
