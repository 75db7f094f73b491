#include "client/features/character/guide/GuideInformation.h"

#include "client/foundation/ui/UIInstanceManager.h"

void GuideInformation::UpdateEquipUI(int esperIndex, std::function<void()> disposeCallback) {
    m_EquipEsperIndex = esperIndex;
    ++m_EquipViews;
    if (disposeCallback) SetDisposeCallback(std::move(disposeCallback));
}

void GuideInformation::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<GuideInformation>(); }
