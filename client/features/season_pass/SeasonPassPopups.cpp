/*
 * Runs three popups of the season pass: the premium purchase, the level purchase and the level-up
 * celebration. Each is filled by its UpdateUI, plays a clip if it has one, and is taken down in
 * OnEscapeEvent through UIInstanceManager. The two purchase popups send a request to the server
 * and, on success, announce the changed pass through DataManager before they hide. Answers can
 * arrive after a popup is gone, so the request callbacks hold an engine::Ref and test it before
 * touching the popup.
 */
#include <algorithm>

#include "client/app/IAPManager.h"
#include "client/app/VantrelPurchase.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/PassTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/features/season_pass/SeasonPassBuyPopup.h"
#include "client/features/season_pass/SeasonPassLevelBuyPopup.h"
#include "client/features/season_pass/SeasonPass_Base.h"
#include "client/features/shop/ShopBuyPopup.h"
#include "client/features/shop/ShopElements.h"
#include "client/features/shop/ShopPayment.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/Josa.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/RewardItem.h"
#include "client/ui/common/ShortcutUtility.h"
#include "engine/particles/ParticleSystem.h"

namespace {

// A label that is not bound is skipped, so a popup lacking one of its texts still works.
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

// Plays the clip when the popup has it; false when it has not.
bool Play(const engine::Ref<engine::Animation>& animation, const std::string& clip) {
    // The result matters most for hide clips: without a clip no end action will arrive, so the
    // caller has to finish the closing itself.
    engine::Animation* a = animation.Get();
    if (!a || !a->HasClip(clip)) return false;
    AnimationExtension::PlayNaturally(*a, clip);
    return true;
}

// Gives an empty string for an item that has no table row, so the texts built from it still
// format, with the name left blank.
std::string ItemName(int item) {
    const Item* row = TableManager::Instance()->GetItem(item);
    return row ? TextManager::Instance()->GetBundleText(row->Index_Name) : std::string();
}

} // namespace

// ---- SeasonPassBuyPopup -----------------------------------------------------------

void SeasonPassBuyPopup::Initialization() {
    // The clip's end is delivered by name, so the action must be registered before a hide clip is
    // played; otherwise the popup would stay on screen after the clip.
    SUI::Initialization();
    RegisterAction(kHIDE_END_ACTION, [this] { OnHideAnimationEnd(); });
    PrefabCreator::CreatePoolBundle<RewardItem>(2);
}

// Can be called again on an open popup: the slots of the previous row go back to the pool before
// new ones are taken, and the interaction block is lifted. The addresses of both arguments are
// kept, so temporaries must not be passed.
void SeasonPassBuyPopup::UpdateUI(const ShopData& shop, const PassGroupData& group) {
    SoundManager::Instance()->PlayUI(kSOUND_SHOW);
    Play(m_Animation, m_Show);
    m_Shop = &shop;
    m_Group = &group;
    m_IsBlockedInteraction = false;
    if (ShopElementPrice* price = m_Price.Get()) price->UpdatePrice(shop, 1);
    ClearRewardSlots();
    TableManager* tables = TableManager::Instance();
    for (const ShopProductListData& content : tables->GetShopProductContents(shop.ProductListGroup)) {
        m_ProductList.push_back(&content);
        RewardItem* slot = Pooling::Instance()->Pop<RewardItem>(m_GroupBuyReward.Get());
        // A content whose slot could not be had is left out of the display, and the purchase
        // itself is not affected.
        if (!slot) continue;
        slot->GetSceneObject()->SetActive(true);
        slot->UpdateRewardSlot(content.RewardTypeParam, content.RewardTypeQty, kREWARD_TYPE::Item, kDECO_ALPHA);
        m_RewardSlots.push_back(slot);
    }
    TextManager* texts = TextManager::Instance();
    Write(m_BuyText, texts->GetBundleTextFormating(kBUY_TEXT, {texts->GetBundleText(group.PassGroup_DESC)}));
}

// The slots are returned before the list is emptied, since the list holds the pointers needed to
// return them. A second call finds the list empty and returns nothing twice.
void SeasonPassBuyPopup::ClearRewardSlots() {
    for (RewardItem* slot : m_RewardSlots) Pooling::Instance()->Push<RewardItem>(slot);
    m_RewardSlots.clear();
    m_ProductList.clear();
}

// Fills in one handler per way of paying and lets OnPaymentType choose by the row. The touch is
// ignored while an earlier purchase is in progress or before a row has been set.
void SeasonPassBuyPopup::OnTouchConfirm() {
    if (m_IsBlockedInteraction || !m_Shop) return;
    // The callbacks below may run after the popup has been destroyed; Get then gives null and they
    // do nothing.
    engine::Ref<SeasonPassBuyPopup> self(this);
    ShopPaymentWays buy;
    buy.IngameCash = [this, self] {
        m_IsBlockedInteraction = true;
        // True means the player holds too little of the cost item: no purchase is sent and the
        // block is lifted so the button works again. The first callback closes this popup.
        const bool shortage = ShortcutUtility::TryOpenShop(
            m_Shop->BuyCostItem, m_Shop->BuyCostItemQty,
            [self] {
                if (SeasonPassBuyPopup* popup = self.Get()) popup->OnEscapeEvent();
            },
            [] {});
        if (shortage) {
            m_IsBlockedInteraction = false;
            return;
        }
        RequestPurchase();
    };
    buy.VantrelVcoin = [this, self] {
        // Blocked before the balance is asked for: its answer may come at once. A
        // guest account is shown the account-link message and nothing is sent.
        m_IsBlockedInteraction = true;
        const bool started = VantrelPurchase::Start(*m_Shop, BuyCount(), [self] {
            if (SeasonPassBuyPopup* popup = self.Get()) popup->m_IsBlockedInteraction = false;
        });
        // A purchase that did not start lifts the block here as well, since it leads to no outcome
        // that would do so later.
        if (!started) m_IsBlockedInteraction = false;
    };
    buy.RealCash = [this] {
        // The store service runs only in the store editions; its outcome comes back as a notice.
        if (!IAPManager::Instance()->Purchase(m_Shop->ProductId()))
            engine::Log::Info("season pass " + std::to_string(m_Shop->Index) + ": store purchases are not offered in this edition");
    };
    // Free products and the points are asked of the server at once.
    buy.Otherwise = [this] {
        m_IsBlockedInteraction = true;
        RequestPurchase();
    };
    OnPaymentType(*m_Shop, buy);
}

// Asks the server for the row, and the answer decides the rest: an error only lifts the block,
// leaving the popup open for another try, while success records the ownership and starts closing.
void SeasonPassBuyPopup::RequestPurchase() {
    engine::Ref<SeasonPassBuyPopup> self(this);
    NetworkManager::Instance()->ReqPurchase(m_Shop->Index, BuyCount(), nullptr, [self](const platform::JSONNode&, bool isError) {
        SeasonPassBuyPopup* popup = self.Get();
        if (!popup) return;
        if (isError) popup->m_IsBlockedInteraction = false;
        else popup->OnPassPurchaseSucceeded();
    });
}

// Reached from the server's answer and from the PurchaseWasSuccess notice, so it may run twice for
// one purchase. A repeat writes the same ownership and announces it again, but does not restart
// the hide clip.
void SeasonPassBuyPopup::OnPassPurchaseSucceeded() {
    if (!m_Group) return;
    DataManager* data = DataManager::Instance();
    // Written before the change is announced, so that whoever reacts to the announcement already
    // reads the group as owned.
    data->SetPremiumOwned(m_Group->PassGroup, true);
    data->TriggerPassChanged(m_Group->PassGroup);
    m_IsBlockedInteraction = false;
    // A second report of the same purchase finds the popup closing already.
    if (m_IsClosing) return;
    m_IsClosing = true;
    // With a hide clip the popup lives on until the clip's end action; without one it is closed
    // right here.
    if (!Play(m_Animation, m_Hide)) OnHideAnimationEnd();
}

void SeasonPassBuyPopup::Notify(const std::any& notice) {
    // A notice that Record turns down goes no further; otherwise the one just recorded is the last
    // in the list and is the one acted on.
    if (!m_Notices.Record(notice)) return;
    switch (m_Notices.Received().back()) {
    case kNOTIFY::PurchaseWasSuccess: OnPassPurchaseSucceeded(); break;
    // Closes at once, without the hide clip; the ownership is not touched on this path.
    case kNOTIFY::Buy: OnEscapeEvent(); break;
    case kNOTIFY::PurchaseWasAbort: m_IsBlockedInteraction = false; break;
    case kNOTIFY::SelectStep: break;
    }
}

void SeasonPassBuyPopup::OnTouchBack() {
    if (m_IsClosing) return;
    m_IsClosing = true;
    // The sound is played now, at the touch, so OnEscapeEvent must not play it again when the clip
    // ends.
    m_IsButtonEscape = true;
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    if (!Play(m_Animation, m_Hide)) OnHideAnimationEnd();
}

void SeasonPassBuyPopup::OnTouchWithdrew() { ShopBuyPopup::LinkToTerms(); }

void SeasonPassBuyPopup::OnHideAnimationEnd() { OnEscapeEvent(); }

// The common end of the hide clip, the Buy notice and the way to the shop. After a successful
// purchase no touch has sounded the closing, so the sound is played here.
void SeasonPassBuyPopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    if (!m_IsButtonEscape) SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    // Sounded once: the destruction below may come back through the escape handling.
    m_IsButtonEscape = true;
    UIInstanceManager::Instance()->Destroy<SeasonPassBuyPopup>();
}

void SeasonPassBuyPopup::DisposeObject() {
    // The slots belong to the pool, so they are handed back before the base class takes the popup
    // down.
    ClearRewardSlots();
    SUI::DisposeObject();
}

// ---- SeasonPassLevelBuyPopup ------------------------------------------------------

void SeasonPassLevelBuyPopup::Initialization() {
    SUI::Initialization();
    RegisterAction(kHIDE_END_ACTION, [this] { OnHideAnimationEnd(); });
}

void SeasonPassLevelBuyPopup::UpdateUI(int groupId, int currentLevel, int nextLevel) {
    SoundManager::Instance()->PlayUI(kSOUND_SHOW);
    Play(m_Animation, m_Show);
    m_GroupId = groupId;
    m_CurrentLevel = currentLevel;
    m_NextLevel = nextLevel;
    TextManager* texts = TextManager::Instance();
    TableManager* tables = TableManager::Instance();
    Write(m_CurrentLevelText, texts->GetBundleTextFormating(kCURRENT_LEVEL, {currentLevel}));
    Write(m_NextLevelText, texts->GetBundleTextFormating(kNEXT_LEVEL, {nextLevel}));
    // The config entry holds two values: position 1 is the item to pay with, position 2 is the
    // price. OnTouchConfirm reads the same positions, so the two places must change together.
    const int item = tables->GetConfigDataValue<int>(kPRICE_KEY, 1);
    const int price = tables->GetConfigDataValue<int>(kPRICE_KEY, 2);
    ResourcesLoad::UpdateItemImage(m_ProductImage.Get(), item);
    Write(m_QuantityText, std::to_string(price));
    const std::string name = ItemName(item);
    Write(m_ConsumeMoenyText, texts->GetBundleTextFormating(kCONSUME_MONEY, {name}));
    // The particle is settled after the name has been put in, because the Korean form depends on
    // how the preceding word ends.
    Write(m_LevelUpText1, Josa::ReplaceJosa(texts->GetBundleTextFormating(kLEVELUP_TEXT_1, {name})));
    Write(m_LevelUpText2, Josa::ReplaceJosa(texts->GetBundleTextFormating(kLEVELUP_TEXT_2, {name})));
}

void SeasonPassLevelBuyPopup::OnTouchConfirm() {
    if (m_IsBuy) return;
    TableManager* tables = TableManager::Instance();
    DataManager* data = DataManager::Instance();
    const int item = tables->GetConfigDataValue<int>(kPRICE_KEY, 1);
    const int price = tables->GetConfigDataValue<int>(kPRICE_KEY, 2);
    if (price > data->GetUserItemQty(item)) {
        SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
        UIToastCanvas::Instance()->ShowToast(kTEXT_SHORT, false);
        return;
    }
    const std::vector<PassData>* rows = tables->GetPassDatas(m_GroupId);
    // A group without pass rows has no levels to sell, so the popup closes without a request.
    if (!rows || rows->empty()) {
        PlayHide();
        return;
    }
    // Counted from the level held now, not from the one shown at opening. With a target of 8 and a
    // pass level of 5 it asks for 3; if the pass has meanwhile reached 8 the difference is 0 and
    // is raised to 1.
    const int count = std::max(1, m_NextLevel - data->GetPassLevel(m_GroupId));
    if (engine::Button* confirm = m_ConfirmButton.Get()) confirm->SetInteractable(false);
    m_IsBuy = true;
    engine::Ref<SeasonPassLevelBuyPopup> self(this);
    // Copied out because the answer needs the group even when the popup no longer exists.
    const int groupId = m_GroupId;
    NetworkManager::Instance()->ReqPassBuyLevel(groupId, count, [self, groupId](const platform::JSONNode&, bool isError) {
        SeasonPassLevelBuyPopup* popup = self.Get();
        if (popup)
            if (engine::Button* confirm = popup->m_ConfirmButton.Get()) confirm->SetInteractable(true);
        if (isError) return;
        // From here on the work concerns the pass and not the popup, so the red dot, the
        // announcement and the pending level-up are handled even if the popup was closed while
        // waiting.
        RedDotManager::Instance()->LocalRedDot(RedDotManager::Pass);
        DataManager::Instance()->TriggerPassChanged(groupId);
        if (SeasonPass_Base* page = UIInstanceManager::Instance()->GetObject<SeasonPass_Base>()) page->TryShowPendingLevelUp();
        if (popup) popup->PlayHide();
    });
}

// Shared by the back touch, a successful purchase and a group without rows; the first caller wins
// and later ones change nothing.
void SeasonPassLevelBuyPopup::PlayHide() {
    if (m_IsClosing) return;
    m_IsClosing = true;
    if (!Play(m_Animation, m_Hide)) OnHideAnimationEnd();
}

void SeasonPassLevelBuyPopup::OnTouchBack() {
    // Tested here as well as in PlayHide, because otherwise a touch during the hide clip would
    // sound again.
    if (m_IsClosing) return;
    m_IsButtonEscape = true;
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    PlayHide();
}

void SeasonPassLevelBuyPopup::OnHideAnimationEnd() { OnEscapeEvent(); }

void SeasonPassLevelBuyPopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    if (!m_IsButtonEscape) SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    m_IsButtonEscape = true;
    UIInstanceManager::Instance()->Destroy<SeasonPassLevelBuyPopup>();
}

// ---- SeasonPassLevelUp ---------------------------------------------------------------

void SeasonPassLevelUp::Initialization() {
    SUI::Initialization();
    RegisterAction(kEND_ACTION, [this] { OnEndAnimation(); });
}

void SeasonPassLevelUp::UpdateUI(int level) {
    Write(m_LevelText, std::to_string(level));
    SoundManager::Instance()->PlayEffect(kSOUND_EFFECT);
    // Hands the stored callback back in, so one set earlier survives this call and still runs at
    // the end.
    PlayAnimation(m_Show, m_OnAnimationEnd);
}

void SeasonPassLevelUp::PlayAnimation(const std::string& anim, std::function<void()> callback) {
    m_OnAnimationEnd = std::move(callback);
    const bool played = Play(m_Animation, anim);
    // The effect is started even when the clip is missing. Its particle systems are cleared before
    // they play, so nothing of an earlier run remains visible.
    if (engine::SceneObject* vfx = m_LevelUpVFX.Get()) {
        vfx->SetActive(true);
        for (engine::ParticleSystem* particles : vfx->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            particles->Clear(false);
            particles->Play(false);
        }
    }
    // Without its clip nothing would ever close the popup.
    if (!played) OnEndAnimation();
}

void SeasonPassLevelUp::OnEndAnimation() {
    // The clip's action and the missing-clip path both lead here; the flag keeps the callback and
    // the closing to a single run.
    if (m_IsEnding) return;
    m_IsEnding = true;
    // Moved to a local first, so the function being run is not a member of a popup that the
    // callback might close. The member is then set to null because a moved-from std::function has
    // no specified content.
    std::function<void()> callback = std::move(m_OnAnimationEnd);
    m_OnAnimationEnd = nullptr;
    if (callback) callback();
    OnEscapeEvent();
}

void SeasonPassLevelUp::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    UIInstanceManager::Instance()->Destroy<SeasonPassLevelUp>();
}
