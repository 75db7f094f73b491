/*
 * Binds badge images to the badge tree in three ways: by a fixed key while enabled, by a key
 * filled from ids, or by a condition over all lit leaves. Each binding registers a callback under
 * its component's own pointer and applies the current state at once, without waiting for a change.
 * The callbacks capture that pointer, so they must be removed before the component is freed.
 */
#include "client/ui/badges/RedDotComponents.h"

#include "client/ui/badges/RedDotManager.h"

namespace {
// Gives null for an empty key or when there is no manager, so unbinding during teardown simply
// skips the removal.
RedDotNode* Live(const std::string& key) {
    return key.empty() || !RedDotManager::HasInstance() ? nullptr : RedDotManager::Instance()->FindNode(key);
}
} // namespace

void RedDotComponentBase::UpdateVisuals(bool isActive) {
    for (const auto& image : m_RedDotImage)
        if (engine::SceneObject* object = image.Get()) object->SetActive(isActive);
}

void RedDotAutomaticComponent::OnEnable() {
    if (m_RedDotKey.empty()) return;
    RedDotNode* node = RedDotManager::Instance()->GetOrCreateNode(m_RedDotKey);
    if (!node) return;
    // Unbinding goes by this stored key, as the public m_RedDotKey may have been changed since.
    m_Node = node->Key();
    // Removing first keeps a repeated enable from leaving two callbacks.
    node->OnStateChanged.Remove(this);
    node->OnStateChanged.Add(this, [this](bool active) { UpdateVisuals(active); });
    UpdateVisuals(node->IsActive());
}

void RedDotAutomaticComponent::OnDisable() {
    if (RedDotNode* node = Live(m_Node)) node->OnStateChanged.Remove(this);
    m_Node.clear();
    UpdateVisuals(false);
}

void RedDotManualComponent::Initialize(const std::vector<int64_t>& ids) {
    // Drops the previous ids' node first, or a reused cell would go on answering to it. Ids {7}
    // turn a key "Item_{0}" into "Item_7".
    ClearListener();
    RedDotNode* node = RedDotManager::Instance()->GetOrCreateNode(RedDotManager::FillTemplate(m_RedDotKey, ids));
    if (!node) return;
    m_Node = node->Key();
    m_Listening = true;
    node->OnStateChanged.Add(this, [this](bool active) { UpdateVisuals(active); });
    UpdateVisuals(node->IsActive());
}

void RedDotManualComponent::ClearListener() {
    // Makes repeated calls harmless. The images keep their state here; OnDestroy hides them
    // itself.
    if (m_Node.empty() || !m_Listening) return;
    if (RedDotNode* node = Live(m_Node)) node->OnStateChanged.Remove(this);
    m_Node.clear();
    m_Listening = false;
}

void RedDotManualComponent::OnDestroy() {
    ClearListener();
    UpdateVisuals(false);
}

std::vector<std::string> RedDotConditionalComponent::ActiveLeafKeys() const {
    if (!RedDotManager::HasInstance()) return {};
    // Returns a copy, so the caller's loop doesn't depend on the manager's own collection staying
    // unchanged.
    const auto& keys = RedDotManager::Instance()->ActiveLeafNodes();
    return {keys.begin(), keys.end()};
}

void RedDotConditionalComponent::SubscribeToActiveList() {
    RedDotManager::Instance()->OnActiveListChanged.Remove(this);
    RedDotManager::Instance()->OnActiveListChanged.Add(this, [this] { ReEvaluateConditions(); });
}

void RedDotConditionalComponent::ReEvaluateConditions() {
    // Before Initialize there is no condition, and calling an empty std::function would throw.
    if (m_RedDotImage.empty() || !m_IsConditionMetFunc) return;
    UpdateVisuals(m_IsConditionMetFunc());
}

void RedDotConditionalComponent::OnDestroy() { Unsubscribe(); }

// A badge that never woke (its object stayed inactive) gets no OnDestroy, yet
// Initialize subscribed it: it leaves the lists when it is freed.
RedDotConditionalComponent::~RedDotConditionalComponent() { Unsubscribe(); }

// Reached from both OnDestroy and the destructor, so it has to bear running twice: the stored
// action is cleared after its call, and the owner's unsubscribe runs once per binding. That action
// runs even when the manager is already gone.
void RedDotConditionalComponent::Unsubscribe() {
    if (RedDotManager::HasInstance()) RedDotManager::Instance()->OnActiveListChanged.Remove(this);
    if (m_UnsubscribeUiAction) m_UnsubscribeUiAction();
    m_UnsubscribeUiAction = nullptr;
}
