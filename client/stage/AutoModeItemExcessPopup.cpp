#include "client/stage/AutoModeItemExcessPopup.h"

#include "client/foundation/render/ResourcesLoad.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/common/ItemInfoPopup.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

void ExcessItemSlot::UpdateUI(int itemID) {
    m_ItemID = itemID;
    if (engine::Image* image = m_ImageOfItem.Get()) ResourcesLoad::UpdateItemImage(image, itemID);
}

void ExcessItemSlot::OnTouch() {
    const int itemID = m_ItemID;
    PrefabCreator::CreateBundleSUI<ItemInfoPopup>([itemID](ItemInfoPopup* popup) {
        popup->UpdateUI(itemID);
        UIOrderManager::Instance()->SetTopSUI(popup);
    });
}

void AutoModeItemExcessPopup::RegisterTemplate() {
    engine::Resources::RegisterTemplate(PrefabPaths::GetPath<AutoModeItemExcessPopup>(), [](engine::SceneObject& root) {
        engine::Transform* t = root.GetTransform();
        t->SetIsRect(true);
        t->SetAnchorMin({0, 0});
        t->SetAnchorMax({1, 1});
        t->SetSizeDelta({0, 0});
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
        auto* popup = root.AddComponent<AutoModeItemExcessPopup>();
        popup->ParentCanvasTag = kTAG::PopupCanvas;
        engine::SceneObject* panel = engine::SceneObject::CreateUI("Panel", t);
        panel->GetTransform()->SetSizeDelta({1100, 460});
        panel->AddComponent<engine::Image>()->SetColor({0.96f, 0.95f, 0.92f, 1});
        engine::SceneObject* title = engine::SceneObject::CreateUI("Title", panel->GetTransform());
        title->GetTransform()->SetSizeDelta({1000, 70});
        title->GetTransform()->SetAnchoredPosition({0, 170});
        auto* text = title->AddComponent<engine::Text>();
        text->SetFontSize(38);
        text->SetColor({0.1f, 0.1f, 0.12f, 1});
        text->SetAlignment(engine::kTEXT_ALIGNMENT::Center);
        text->SetText("These items would pass their holding limit.");
        engine::SceneObject* view = engine::SceneObject::CreateUI("ItemScroll", panel->GetTransform());
        view->GetTransform()->SetSizeDelta({1000, 180});
        view->GetTransform()->SetAnchoredPosition({0, 20});
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetHorizontal(true);
        scroll->SetVertical(false);
        engine::SceneObject* content = engine::SceneObject::CreateUI("Content", view->GetTransform());
        engine::Transform* c = content->GetTransform();
        c->SetAnchorMin({0, 0.5f});
        c->SetAnchorMax({0, 0.5f});
        c->SetPivot({0, 0.5f});
        c->SetSizeDelta({0, 160});
        auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
        row->SetSpacing(10);
        row->SetChildControlWidth(false);
        row->SetChildControlHeight(false);
        row->SetChildForceExpandWidth(false);
        row->SetChildForceExpandHeight(false);
        content->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(engine::kFIT_MODE::PreferredSize);
        scroll->SetContent(c);
        popup->m_ItemScroll = scroll;
        engine::SceneObject* close = engine::SceneObject::CreateUI("Close", panel->GetTransform());
        close->GetTransform()->SetSizeDelta({300, 90});
        close->GetTransform()->SetAnchoredPosition({0, -160});
        close->AddComponent<engine::Image>();
        engine::Ref<AutoModeItemExcessPopup> self(popup);
        close->AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (AutoModeItemExcessPopup* p = self.Get()) p->OnEscapeEvent();
        });
    });
}

void AutoModeItemExcessPopup::UpdateExessList(const std::vector<int>& itemIds) {
    m_ItemIds = itemIds;
    m_IsScrollable = static_cast<int>(m_ItemIds.size()) > kSCROLL_SLOT_COUNT;
    engine::ScrollRect* scroll = m_ItemScroll ? m_ItemScroll.Get() : GetComponentInChildren<engine::ScrollRect>(true);
    engine::Transform* content = scroll ? scroll->Content() : nullptr;
    if (content) {
        engine::SceneObject::DestroyChildren(content, true);
        m_ItemSlots.clear();
        for (int id : m_ItemIds) {
            engine::SceneObject* made = engine::SceneObject::CreateUI("ExcessItemSlot", content);
            made->GetTransform()->SetSizeDelta({150, 150});
            auto* image = made->AddComponent<engine::Image>();
            auto* slot = made->AddComponent<ExcessItemSlot>();
            slot->m_ImageOfItem = image;
            slot->UpdateUI(id);
            engine::Ref<ExcessItemSlot> self(slot);
            made->AddComponent<engine::Button>()->OnClick().AddListener([self] {
                if (ExcessItemSlot* s = self.Get()) s->OnTouch();
            });
            m_ItemSlots.emplace_back(slot);
        }
    }
    if (scroll) {
        scroll->SetEnabled(m_IsScrollable);
        scroll->SetNormalizedPosition({0, 1});
    }
}

std::vector<ExcessItemSlot*> AutoModeItemExcessPopup::ItemSlots() const {
    std::vector<ExcessItemSlot*> slots;
    for (const auto& slot : m_ItemSlots)
        if (slot) slots.push_back(slot.Get());
    return slots;
}

void AutoModeItemExcessPopup::OnEscapeEvent() {
    if (m_Closing) return;
    m_Closing = true;
    UpdateUI(false, false);
    UIInstanceManager::Instance()->Destroy<AutoModeItemExcessPopup>();
}
