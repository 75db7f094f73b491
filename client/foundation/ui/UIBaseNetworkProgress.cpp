/*
 * Counts the shown overlays and delays their visible part: Show activates the object and zeroes a
 * timer, Update advances it and turns the root on past the delay, and Hide or OnDestroy gives the
 * count back.
 */
#include "client/foundation/ui/UIBaseNetworkProgress.h"

#include "engine/core/Time.h"

void UIBaseNetworkProgress::Show() {
    if (!m_Shown) ++s_ShownCount;
    m_Shown = true;
    engine::SceneObject* self = CacheGameObject();
    if (!self || self->ActiveSelf()) return;
    self->SetActive(true);
    m_ShowTime = 0;
    if (auto* root = m_Root.Get()) root->SetActive(false);
}

void UIBaseNetworkProgress::Hide() {
    if (m_Shown) --s_ShownCount;
    m_Shown = false;
    SUI::Hide();
}

void UIBaseNetworkProgress::Update() {
    m_ShowTime += engine::Time::DeltaTime();
    engine::SceneObject* root = m_Root.Get();
    if (m_ShowTime > kDELAY_SHOW_PROGRESS && root && !root->ActiveSelf()) root->SetActive(true);
}

void UIBaseNetworkProgress::OnDestroy() {
    // Covers an overlay destroyed while still shown; after a Hide the flag is already false, so
    // nothing is taken off twice.
    if (m_Shown) --s_ShownCount;
    m_Shown = false;
}
