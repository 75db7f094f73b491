/*
 * Edits a list of background layers as rows that are recycled through a pool. ShowSelector and the
 * add button take rows from GetSlot, which clones the template only when the pool is empty, and a
 * removed row goes back to the pool while the rest are renumbered. Rows know nothing of the dialog
 * and report through static events shared by all rows. Closing plays the exit tweens first, then
 * hides the dialog, returns its rows and raises OnClose.
 */
#include "client/tools/BackgroundSelector.h"

#include <algorithm>

#include "client/tools/DialogClose.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace Brackwen::StageNodeTool {

void BackgroundSelectorSlot::Initialize(int order, const std::string& path) {
    Data = StageBackgroundData(order, path);
    // Filling a row is not an edit, so the field is set without its change event and the file name
    // is updated by hand.
    if (engine::InputField* input = m_PathInput.Get()) input->SetTextWithoutNotify(path);
    UpdateFileName(path);
    CacheTransform()->SetSiblingIndex(order);
    GetSceneObject()->SetActive(true);
}

void BackgroundSelectorSlot::UpdateFileName(const std::string& path) {
    // bg/sky/day.png gives day.png; a path without a slash is shown whole, and one ending in a
    // slash gives an empty label.
    const size_t slash = path.rfind('/');
    if (engine::Text* label = m_FileName.Get()) label->SetText(slash == std::string::npos ? path : path.substr(slash + 1));
}

void BackgroundSelectorSlot::OnInputFilePath(const std::string& path) {
    // Data.Order is the row's current place, kept up to date by ReOrderAll, so listeners get the
    // layer's present index.
    OnInputedFilePath.Invoke(Data.Order, path);
    UpdateFileName(path);
}

void BackgroundSelectorSlot::OnTouchRemove() { OnRemoveSlot.Invoke(this); }

void BackgroundSelectorSlot::Release() { GetSceneObject()->SetActive(false); }

void BackgroundSelector::Awake() {
    BackgroundSelectorSlot::OnRemoveSlot.Add(this, [this](BackgroundSelectorSlot* slot) {
        // The event reaches this dialog for any row, so a hidden dialog ignores it and ReleaseSlot
        // skips rows it does not list.
        if (GetSceneObject()->ActiveInHierarchy()) ReleaseSlot(slot);
    });
}

void BackgroundSelector::OnDestroy() {
    // The event is static and outlives the dialog; a handler left behind would call into a
    // destroyed object.
    BackgroundSelectorSlot::OnRemoveSlot.Remove(this);
    KillCloseSequence(m_CloseTweenSequence);
}

void BackgroundSelector::ShowSelector(const std::vector<StageBackgroundData>& backgrounds) {
    // Rows are appended to those already listed; the end of the close sequence is what empties the
    // list.
    for (const StageBackgroundData& record : backgrounds)
        if (BackgroundSelectorSlot* slot = GetSlot()) slot->Initialize(record.Order, record.Path);
    GetSceneObject()->SetActive(true);
}

BackgroundSelectorSlot* BackgroundSelector::GetSlot() {
    if (m_SlotPool.empty()) {
        if (!m_SlotOrigin) {
            engine::Log::Error("BackgroundSelector: no row template");
            return nullptr;
        }
        engine::SceneObject* copy = engine::Instantiate(*m_SlotOrigin, m_SlotRoot ? m_SlotRoot.Get() : CacheTransform());
        BackgroundSelectorSlot* made = copy ? copy->GetComponent<BackgroundSelectorSlot>() : nullptr;
        if (!made) {
            // A clone without the row component is of no use and would otherwise stay in the
            // scene.
            if (copy) engine::Object::DestroyImmediate(copy);
            engine::Log::Error("BackgroundSelector: the row template holds no row");
            return nullptr;
        }
        m_SlotPool.emplace_back(made);
    }
    engine::Ref<BackgroundSelectorSlot> slot = m_SlotPool.front();
    m_SlotPool.pop_front();
    m_SlotList.push_back(slot);
    if (engine::Transform* add = m_AddButton.Get()) add->SetAsLastSibling();
    return slot.Get();
}

void BackgroundSelector::OnTouchAddSlot() {
    BackgroundSelectorSlot* slot = GetSlot();
    if (!slot) return;
    // GetSlot has already listed the new row, so its index is size - 1: with two rows before, the
    // size is 3 and the order 2.
    slot->Initialize(std::max(0, static_cast<int>(m_SlotList.size()) - 1), "");
    if (engine::Transform* add = m_AddButton.Get()) add->SetAsLastSibling();
}

void BackgroundSelector::ReOrderAll() {
    for (size_t i = 0; i < m_SlotList.size(); ++i)
        if (BackgroundSelectorSlot* slot = m_SlotList[i].Get()) slot->UpdateOrder(static_cast<int>(i));
}

void BackgroundSelector::ReleaseSlot(BackgroundSelectorSlot* slot) {
    auto it = std::ranges::find_if(m_SlotList, [slot](const engine::Ref<BackgroundSelectorSlot>& s) { return s.Get() == slot; });
    if (it == m_SlotList.end()) return;
    slot->Release();
    // The reference is copied to the pool before erase makes the iterator invalid.
    m_SlotPool.push_back(*it);
    m_SlotList.erase(it);
    ReOrderAll();
}

void BackgroundSelector::ReleaseSlotAll() {
    for (const auto& slot : m_SlotList) {
        if (BackgroundSelectorSlot* s = slot.Get()) s->Release();
        m_SlotPool.push_back(slot);
    }
    m_SlotList.clear();
}

void BackgroundSelector::OnTouchClose() {
    if (!GetSceneObject()->ActiveSelf()) return;
    // The dialog may be destroyed while the tweens run; the callback holds a Ref and checks it
    // instead of using this.
    engine::Ref<BackgroundSelector> self(this);
    PlayCloseSequence(m_TweenExiting, m_CloseTweenSequence, [self] {
        BackgroundSelector* dialog = self.Get();
        if (!dialog) return;
        dialog->m_CloseTweenSequence.reset();
        // The handlers are taken out first and invoked last, so one that reopens the dialog or
        // adds a new OnClose handler does not have its rows released or its handler dropped by
        // this close.
        engine::Event<> handlers = std::move(dialog->OnClose);
        dialog->OnClose.Clear();
        dialog->GetSceneObject()->SetActive(false);
        dialog->ReleaseSlotAll();
        handlers.Invoke();
    });
}

void BackgroundSelector::Update() {
    if (engine::Input::GetKeyDown(engine::kKEY_CODE::Escape)) OnTouchClose();
}

} // namespace Brackwen::StageNodeTool
