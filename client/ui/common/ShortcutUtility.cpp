#include "client/ui/common/ShortcutUtility.h"

#include <optional>
#include <string>

#include "client/foundation/core/Constants.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/TableManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/core/Log.h"
#include "platform/Format.h"

namespace {
const char* ShopRow(int currency) {
    switch (currency) {
    case Constants::GoldItemCode: return "Shop_navigate_03";
    case Constants::GreenLeptoniumItemCode: return "Shop_navigate_02";
    case Constants::LeptoniumItemCode: return "Shop_navigate_01";
    default: return nullptr;
    }
}

std::string ItemName(int itemID) {
    const Item* item = TableManager::Instance()->GetItem(itemID);
    return item ? TextManager::Instance()->GetBundleText(item->Index_Name) : std::string();
}
} // namespace

bool ShortcutUtility::TryOpenShop(int currency, int qty, Action onConfirm, Action onCancel) {
    if (DataManager::Instance()->GetUserItemQty(currency) >= qty) return false;
    TextManager* texts = TextManager::Instance();
    if (currency == Constants::BlueChipItemCode || currency == Constants::PurpleChipItemCode) {
        if (CommonPopup* box = PrefabCreator::CreateSUI<CommonPopup>())
            box->ShowOneButtonPopup(texts->GetBundleText(kTEXT_NO_SHOP), std::nullopt, nullptr);
        return true;
    }
    const char* key = ShopRow(currency);
    const ConfigData* row = key ? TableManager::Instance()->GetConfigData(key) : nullptr;
    if (!row) return true;
    int64_t shortcut = 0;
    if (!platform::TryParseLong(row->StringValue, shortcut)) {
        engine::Log::Warning(std::string("the shop row ") + key + " names no shortcut");
        return true;
    }
    if (CommonPopup* box = PrefabCreator::CreateSUI<CommonPopup>())
        box->ShowConfirmCancelPopup(
            [shortcut, onConfirm] {
                ShortcutManager::Instance()->TryShortcut(static_cast<int>(shortcut));
                if (onConfirm) onConfirm();
            },
            onCancel, texts->GetBundleTextFormating(kTEXT_GO_TO_SHOP, {ItemName(currency)}), std::nullopt,
            CommonPopupButton::kTYPE::Cancel, CommonPopupButton::kTYPE::Confirm);
    return true;
}
