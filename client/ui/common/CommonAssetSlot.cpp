/*
 * Shows the icon and owned amount of one asset and answers its tap. Initialize draws the slot and
 * subscribes it to the user data event, which then calls Refresh on each raise; DisposeObject and
 * OnDestroy both end that subscription. The asset type decides the item code, the format of the
 * count and what a tap opens. The setters for type and index do not redraw, so set them before
 * Initialize or call Refresh afterwards.
 */
#include "client/ui/common/CommonAssetSlot.h"

#include <string>

#include "client/ui/common/AppEventManager.h"
#include "client/foundation/core/Constants.h"
#include "client/foundation/core/InstalledHook.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/SoundData.h"
#include "client/data/tables/StaminaTables.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/ui/common/ItemInfoPopup.h"
#include "client/ui/common/StaminaChargePopup.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"

namespace {
// Without it no tap counts as the lobby's.
InstalledHook<bool()>& LobbyOnTopCheck() {
    // Built on first use, so the hook can be set or asked at any point of startup without
    // depending on the order of static initialisation.
    static InstalledHook<bool()> hook("the lobby check of the currency slot");
    return hook;
}

void BuildCommonAssetSlot(engine::SceneObject& root) {
    engine::Transform* t = root.GetTransform();
    t->SetIsRect(true);
    t->SetSizeDelta({220, 60});
    auto* slot = root.AddComponent<CommonAssetSlot>();
    root.AddComponent<engine::Image>();
    // The click handler holds a Ref and looks the slot up at each tap, so a tap that comes after
    // the slot is gone does nothing.
    engine::Ref<CommonAssetSlot> self(slot);
    root.AddComponent<engine::Button>()->OnClick().AddPersistentListener([self] {
        if (CommonAssetSlot* s = self.Get()) s->OnTouchSlot();
    });
    engine::SceneObject* icon = engine::SceneObject::CreateUI("Icon", t);
    icon->GetTransform()->SetSizeDelta({56, 56});
    icon->GetTransform()->SetAnchoredPosition({-80, 0});
    slot->m_AssetIcon = icon->AddComponent<engine::Image>();
    // The icon stays out of hit testing; taps are the business of the button on the root.
    slot->m_AssetIcon->SetRaycastTarget(false);
    engine::SceneObject* text = engine::SceneObject::CreateUI("Count", t);
    text->GetTransform()->SetSizeDelta({150, 50});
    text->GetTransform()->SetAnchoredPosition({25, 0});
    slot->m_AssetText = text->AddComponent<engine::Text>();
}

// Value 2 of the resource's configuration row: the figure after the slash.
int DisplayMaximum(const char* configKey) {
    const ConfigData* row = TableManager::Instance()->GetConfigData(configKey);
    // Index 2 needs at least three values. A missing or shorter row gives 0, and the counter then
    // reads like 12/0.
    return row && row->ConfigValue.size() > 2 ? row->ConfigValue[2].ToInt() : 0;
}

void OpenCharge(StaminaChargePopup::ChargeType type) {
    // The popup is handed to the callback once it is created. The type is captured by value, so
    // the callback needs nothing from this call, and it is applied before the popup is shown.
    PrefabCreator::CreateBundleSUI<StaminaChargePopup>([type](StaminaChargePopup* popup) {
        popup->ChargingPopup(type);
        popup->Show();
    });
}
} // namespace

// Built on the first call and shared from then on. A kind that is not listed makes GetItemCode
// fall back to the slot's own index.
const std::map<CommonAssetSlot::kASSETS, int>& CommonAssetSlot::kITEM_CODES() {
    static const std::map<kASSETS, int> codes = {
        {kASSETS::Leptonium, Constants::LeptoniumItemCode},
        {kASSETS::Gold, Constants::GoldItemCode},
        {kASSETS::Stamina, Constants::StaminaItemCode},
        {kASSETS::DailyDungeonTicket, Constants::DungeonTicketItemCode},
        {kASSETS::GreenLeptonium, Constants::GreenLeptoniumItemCode},
        {kASSETS::AIChattingTicket, Constants::AIChattingTicketItemCode},
        {kASSETS::BlueChip, Constants::BlueChipItemCode},
        {kASSETS::PurpleChip, Constants::PurpleChipItemCode},
    };
    return codes;
}

void CommonAssetSlot::RegisterTemplate() {
    const std::string& path = PrefabPaths::GetPath<CommonAssetSlot>();
    // Further calls return here, so the builder is registered once per path.
    if (engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, BuildCommonAssetSlot);
}

CommonAssetSlot* CommonAssetSlot::InstantiateInRow(engine::Transform* row, float x) {
    engine::SceneObject* made = engine::Instantiate(PrefabPaths::GetPath<CommonAssetSlot>(), row);
    CommonAssetSlot* slot = made ? made->GetComponent<CommonAssetSlot>() : nullptr;
    if (!slot) return nullptr;
    engine::Transform* t = made->GetTransform();
    // Anchors and pivot all sit at the middle of the right edge, so x measures from right edge to
    // right edge: -240 places the slot's right edge 240 units left of the row's.
    t->SetAnchorMin({1, 0.5f});
    t->SetAnchorMax({1, 0.5f});
    t->SetPivot({1, 0.5f});
    t->SetAnchoredPosition({x, 0});
    return slot;
}

void CommonAssetSlot::Initialize() {
    Refresh();
    // A slot whose screen is destroyed without its escape (a scene's DestroyAll)
    // is never disposed: the listener goes with the object, and holds it weakly.
    engine::Ref<CommonAssetSlot> self(this);
    // The slot's address is the key of the subscription; DisposeObject and OnDestroy pass the same
    // key to Remove.
    DataManager::Instance()->OnUpdatedUserData.AddUnique(this, [self] {
        if (CommonAssetSlot* slot = self.Get()) slot->Refresh();
    });
}

void CommonAssetSlot::OnDestroy() {
    // Asked first, so that a slot torn down after the DataManager does not call for its instance
    // again.
    if (DataManager::HasInstance()) DataManager::Instance()->OnUpdatedUserData.Remove(this);
}

void CommonAssetSlot::Refresh() {
    const int code = GetItemCode(m_AssetType);
    ResourcesLoad::UpdateItemImage(m_AssetIcon.Get(), code, false);
    DataManager* store = DataManager::Instance();
    const int owned = store->GetUserItemQty(code);
    engine::Text* text = m_AssetText.Get();
    // The icon has been updated by now, so a slot without a count text still shows the right
    // picture.
    if (!text) return;
    const char* configKey = nullptr;
    switch (m_AssetType) {
    case kASSETS::Stamina: configKey = "MaxStamina"; break;
    case kASSETS::DailyDungeonTicket: configKey = "MaxDungeonTicket"; break;
    case kASSETS::AIChattingTicket: configKey = "MaxChat"; break;
    default: break;
    }
    // Kinds with a key show owned and maximum: 35 owned with a maximum of 120 reads 35/120. The
    // owned amount is not capped, so 150/120 is possible.
    if (configKey)
        text->SetText(std::to_string(owned) + "/" + std::to_string(DisplayMaximum(configKey)));
    else
        // Nothing else writes the challenge ticket's count: it shows the owned amount like the rest.
        text->SetText(std::to_string(owned));
}

void CommonAssetSlot::DisposeObject() {
    // Unsubscribed before the base class disposes of the object, so that no later update redraws a
    // slot already given up.
    if (DataManager::HasInstance()) DataManager::Instance()->OnUpdatedUserData.Remove(this);
    SBehaviour::DisposeObject();
}

int CommonAssetSlot::GetItemCode(kASSETS assetType) const {
    auto it = kITEM_CODES().find(assetType);
    return it == kITEM_CODES().end() ? m_AssetIndex : it->second;
}

void CommonAssetSlot::SetIsLobbyOnTop(std::function<bool()> isLobbyOnTop) { LobbyOnTopCheck().Set(std::move(isLobbyOnTop)); }

void CommonAssetSlot::OnTouchSlot() {
    const auto* isLobbyOnTop = LobbyOnTopCheck().Get();
    // This block only reports the tap as an event. What the tap opens is decided below and does
    // not depend on the lobby.
    if (isLobbyOnTop && (*isLobbyOnTop)()) {
        switch (m_AssetType) {
        case kASSETS::Leptonium: AppEventManager::AppEvent(AppEventManager::kEVENT_TYPE::LOBBY_CURRENCY_MAIN); break;
        case kASSETS::GreenLeptonium: AppEventManager::AppEvent(AppEventManager::kEVENT_TYPE::LOBBY_CURRENCY_SUB); break;
        case kASSETS::Gold: AppEventManager::AppEvent(AppEventManager::kEVENT_TYPE::LOBBY_COIN); break;
        default: break;
        }
    }
    switch (m_AssetType) {
    case kASSETS::AIChattingTicket:
        // Reaching the limit already refuses: with a limit of 3, counts 0 to 2 open the charge
        // popup and a count of 3 shows the toast.
        if (DataManager::Instance()->GetAIChattingTicketChargeCount() >=
            TableManager::Instance()->GetStaminaChargeMaxCount(StaminaChargeData::kGROUP::AIChattingTicket)) {
            UIToastCanvas::Instance()->ShowToast(kTEXT_NO_CHAT_CHARGE, false);
            return;
        }
        OpenCharge(StaminaChargePopup::ChargeType::AIChattingTicket);
        return;
    case kASSETS::DailyDungeonTicket: OpenCharge(StaminaChargePopup::ChargeType::DailyDungeonTicket); return;
    case kASSETS::Stamina: OpenCharge(StaminaChargePopup::ChargeType::Stamina); return;
    default: {
        // The code is worked out at the tap and captured by value, so the popup does not depend on
        // the slot still being there or keeping its type.
        const int code = GetItemCode(m_AssetType);
        PrefabCreator::CreateBundleSUI<ItemInfoPopup>([code](ItemInfoPopup* popup) {
            popup->UpdateUI(code);
            popup->Show();
        });
    }
    }
}
