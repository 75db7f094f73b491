/*
 * Runs a panel's open state: DOSequence joins its show or hide tweens into one sequence for the
 * caller, while separate calls switch its input and its object. MenuPanel adds a user information
 * block, refreshed on activation changes and on user data updates.
 */
#include "client/lobby/LobbyPanel.h"

#include "client/data/player/DataManager.h"
#include "engine/tween/TweenEngine.h"

namespace Brackwen::Lobby {

engine::SequencePtr LobbyPanel::DOSequence(bool isEnabled) {
    PanelState = isEnabled;
    engine::SequencePtr sequence = engine::TweenEngine::CreateSequence();
    // A Ref that resolves to nothing or a tween that builds nothing is skipped, so an empty list
    // still returns a sequence.
    for (const auto& animation : isEnabled ? m_ShowTweens : m_HideTweens)
        if (auto* tween = animation.Get())
            if (engine::TweenPtr built = tween->CreateTween(false)) sequence->Join(built);
    return sequence;
}

void LobbyPanel::SetInteractable(bool isInteractable) {
    if (auto* group = m_InteractCanvasGroup.Get()) group->SetBlocksRaycasts(isInteractable);
    for (const auto& graphic : m_BlockingBackgrounds)
        if (auto* g = graphic.Get()) g->SetRaycastTarget(isInteractable);
}

void LobbyPanel::SetActivePanel(bool isActive) { CacheGameObject()->SetActive(isActive); }

bool LobbyPanel::IsActivePanel() { return CacheGameObject()->ActiveSelf(); }

void MenuPanel::Initialize() {
    engine::Ref<LobbyUserInformaiton> info = m_UserInformation;
    // Registered under this as the key, which DisposeObject uses to remove it; the block is
    // reached through a checked Ref.
    DataManager::Instance()->OnUpdatedUserData.AddUnique(this, [info] {
        if (auto* i = info.Get()) i->UpdateUserInfo();
    });
}

void MenuPanel::DisposeObject() {
    if (DataManager::HasInstance()) DataManager::Instance()->OnUpdatedUserData.Remove(this);
    LobbyPanel::DisposeObject();
}

void MenuPanel::SetActivePanel(bool isActive) {
    LobbyPanel::SetActivePanel(isActive);
    if (auto* info = m_UserInformation.Get()) info->UpdateUserInfo();
}

} // namespace Brackwen::Lobby
