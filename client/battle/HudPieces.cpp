/*
 * Recycles HUD copies through a stack of references that may have gone null. Take pops the copy
 * parked last, passes over destroyed ones and restores the root layout recorded from the first new
 * copy; it instantiates when nothing usable is parked. Take doesn't check which prefab a parked
 * copy came from, so one pool has to serve one template.
 */
#include "client/battle/HudPieces.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

HudPieces::RootLayout HudPieces::LayoutOf(const engine::Transform& t) {
    return {t.LocalPosition(), t.LocalRotation(), t.LocalScale(), t.AnchorMin(), t.AnchorMax(), t.Pivot(), t.SizeDelta()};
}

// Writes just the properties that differ, so an untouched root causes no setter calls.
void HudPieces::Apply(const RootLayout& layout, engine::Transform& t) {
    const RootLayout now = LayoutOf(t);
    if (now.anchorMin != layout.anchorMin) t.SetAnchorMin(layout.anchorMin);
    if (now.anchorMax != layout.anchorMax) t.SetAnchorMax(layout.anchorMax);
    if (now.pivot != layout.pivot) t.SetPivot(layout.pivot);
    if (now.sizeDelta != layout.sizeDelta) t.SetSizeDelta(layout.sizeDelta);
    if (now.localPosition != layout.localPosition) t.SetLocalPosition(layout.localPosition);
    if (!(now.localRotation == layout.localRotation)) t.SetLocalRotation(layout.localRotation);
    if (now.localScale != layout.localScale) t.SetLocalScale(layout.localScale);
}

engine::SceneObject* HudPieces::Take(const engine::Template& prefab, engine::Transform* parent) {
    while (!m_Parked.empty()) {
        engine::SceneObject* copy = m_Parked.back().Get();
        m_Parked.pop_back();
        if (!copy || copy->IsDestroyPending()) continue;
        engine::Transform* t = copy->GetTransform();
        t->SetParent(parent, false);
        Apply(m_Fresh, *t);
        copy->SetActive(true);
        return copy;
    }
    engine::SceneObject* copy = engine::Instantiate(prefab, parent);
    // Recorded before the caller gets the copy and can move or resize it.
    if (copy && !m_HasFresh) {
        m_Fresh = LayoutOf(*copy->GetTransform());
        m_HasFresh = true;
    }
    return copy;
}

void HudPieces::Park(engine::SceneObject* copy) {
    if (!copy || copy->IsDestroyPending()) return;
    // A copy parked twice would be handed out by two later Takes, and two callers would share one
    // object.
    for (const auto& parked : m_Parked)
        if (parked.Get() == copy) return;
    if (!m_Holder) {
        m_Holder = engine::SceneObject::Create("HudPieces", nullptr);
        m_Holder->SetActive(false);
    }
    copy->SetActive(false);
    copy->GetTransform()->SetParent(m_Holder->GetTransform(), false);
    m_Parked.emplace_back(copy);
}

size_t HudPieces::ParkedCount() const {
    size_t count = 0;
    // References to destroyed copies stay in the list until Take pops them, so its size could be
    // too high.
    for (const auto& parked : m_Parked)
        if (parked && !parked->IsDestroyPending()) ++count;
    return count;
}
