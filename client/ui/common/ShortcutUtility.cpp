/*
 * Compares the player's balance of a currency with a price and, when it falls short, opens a popup
 * that offers the shop or says there is none. The currency selects a configuration row, the row
 * gives a shortcut with two arguments, and the confirm button follows that shortcut. A caller goes
 * on with its purchase on false and stops on true.
 */
#include "client/ui/common/ShortcutUtility.h"

#include <optional>
#include <string>
#include <vector>

#include "client/foundation/core/Constants.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/ItemTables.h"
#include "client/foundation/text/Josa.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/ui/common/CommonPopup.h"
#include "engine/core/Log.h"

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
    // The comparison includes equality: owning 100 with 100 needed returns false and opens
    // nothing.
    if (DataManager::Instance()->GetUserItemQty(currency) >= qty) return false;
    TextManager* texts = TextManager::Instance();
    // The chips get a notice with one button, and neither callback runs. ShopRow knows no chip, so
    // the null key below then ends the call with true.
    if (currency == Constants::BlueChipItemCode || currency == Constants::PurpleChipItemCode) {
        std::string message = texts->GetBundleText(kTEXT_NO_SHOP);
        PrefabCreator::CreateOrGetSUI<CommonPopup>([message](CommonPopup* box) {
            box->SetEscapeEvent(false);
            box->ShowOneButtonPopup(message, std::nullopt, nullptr);
        });
    }
    const char* key = ShopRow(currency);
    if (!key) return true;
    const ConfigData* row = TableManager::Instance()->GetConfigData(key);
    // The row names the shortcut and its two arguments; a shorter one leads nowhere.
    if (!row || row->ConfigValue.size() < 3) {
        engine::Log::Warning(std::string("the shop row ") + key + " names no shortcut with its two arguments");
        return true;
    }
    const int shortcut = row->ConfigValue[0].ToInt();
    std::vector<int> args{row->ConfigValue[1].ToInt(), row->ConfigValue[2].ToInt()};
    // Josa are Korean particles whose form depends on the word before them, so they are settled
    // after the currency's name is in the text.
    std::string message = Josa::ReplaceJosa(texts->GetBundleTextFormating(kTEXT_GO_TO_SHOP, {ItemName(currency)}));
    // Everything is captured by copy, so the buttons still work after this function has returned.
    PrefabCreator::CreateOrGetSUI<CommonPopup>([=](CommonPopup* box) {
        box->SetEscapeEvent(true);
        box->ShowConfirmCancelPopup(
            [shortcut, args, onConfirm] {
                ShortcutManager::Instance()->MoveToAcquireLocation(shortcut, args);
                if (onConfirm) onConfirm();
            },
            onCancel, message, std::nullopt, CommonPopupButton::kTYPE::Cancel, CommonPopupButton::kTYPE::Confirm);
    });
    return true;
}
