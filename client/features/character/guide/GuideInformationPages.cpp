/*
 * Draws the right side and top bar of the guide screen and carries out the pairing of a guide with
 * an esper. The right tab takes a guide, redraws its header, hides its pages and the tooltip, then
 * shows and fills the page at the tab's index. The equip page derives one pairing state from the
 * guide and the current esper, and that state picks the button's label and action; InitButton must
 * run first, since it supplies the esper. A pairing touch edits the local records, sends the
 * request and then closes the whole screen. The tooltip is filled separately, so it can show an
 * item while the tab keeps its guide.
 */
#include "client/features/character/guide/GuideInformationPages.h"

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/features/character/CharacterPreviewPopup.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonAssetSlot.h"

namespace {
using kTAB_TYPE = GuideInformation::kTAB_TYPE;
using kPAIRING_STATE = GuideInformationEquipPage::kPAIRING_STATE;

constexpr int kSOUND_EXIT = 1;
constexpr int kSOUND_EQUIP = 25;
constexpr int kSOUND_RELEASE = 26;
constexpr int kTEXT_REPLACE = 320004;
constexpr int kTEXT_RELEASE = 320005;
constexpr int kTEXT_EQUIP = 320009;
constexpr int kTEXT_GUIDE_COUNT = 300020;
constexpr int kTEXT_PREVIEW_PROMOTION = 322000;
constexpr int kTEXT_PREVIEW_LIMIT_BREAK = 323002;

using sceneobjects::SetActive;
using sceneobjects::SetText;

// A null entry fails both casts and gives "-", so callers need no check. A guide at level 12 reads
// as its name plus " Lv.12", and a stack of 30 as its name plus " x30".
std::string Describe(const UserElementData* data) {
    if (const auto* guide = dynamic_cast<const UserGuideData*>(data))
        return TextManager::Instance()->GetBundleText(guide->NAME_INDEX()) + " Lv." + std::to_string(guide->level);
    if (const auto* item = dynamic_cast<const UserItemData*>(data))
        return TextManager::Instance()->GetBundleText(item->tid) + " x" + std::to_string(item->count);
    return "-";
}

} // namespace

// The entry is stored before the caption is drawn. Overriding pages call this first and then read
// m_Data, because the argument has been moved from.
void GuideInformationPage::UpdateUI(std::shared_ptr<UserElementData> data) {
    m_Data = std::move(data);
    SetText(m_TextOfCaption, Describe(m_Data.get()));
}

// The leading :: is needed because the member of the same name would hide the two-argument helper.
void GuideInformationPage::SetActive(bool isActive) { ::SetActive(m_ObjectOfPage, isActive); }

// Equip page

const UserGuideData* GuideInformationEquipPage::Guide() const { return dynamic_cast<const UserGuideData*>(m_Data.get()); }

void GuideInformationEquipPage::UpdateUI(std::shared_ptr<UserElementData> data) {
    // Anything but a guide is stored as null, so the widgets below get null instead of a wrong
    // kind of record. The cast is evaluated before the move, so it still sees the entry.
    GuideInformationPage::UpdateUI(dynamic_cast<const UserGuideData*>(data.get()) ? std::move(data) : nullptr);
    const UserGuideData* guide = Guide();
    m_GuideTeamTypeInfo.UpdateUI(guide);
    m_GuideInfo.UpdateUI(guide);
    m_GuideLimitBreakInfo.UpdateUI(guide);
    m_GuideLock.UpdateUI(guide);
    m_GuideDesc.UpdateUI(guide);
    m_GuideEsperEquipped.UpdateUI(guide);
    // The button is refreshed only with a guide; without one it is just hidden by the next line.
    if (guide) m_GuideEquipButton.UpdateUI(guide);
    ::SetActive(m_GuideEquipButton.m_Object, guide != nullptr);
}

std::shared_ptr<UserEsperData> GuideInformationEquipPage::PairingEsper() const {
    // The index is asked for on each call, so the page follows the screen's esper without keeping
    // its own copy. Before InitButton there is no function to ask and the result is null.
    return m_PairingEsperIndex ? DataManager::Instance()->GetEsperData(m_PairingEsperIndex()) : nullptr;
}

std::optional<kPAIRING_STATE> GuideInformationEquipPage::PairingState(const UserGuideData* guide) const {
    std::shared_ptr<UserEsperData> esper = PairingEsper();
    if (!guide || !esper) return std::nullopt;
    // Tested first, since an esper that already holds this guide would otherwise count as Replace.
    // With the esper holding g1, showing g1 gives Release and showing g2 gives Replace; an esper
    // whose guide is empty gives Equip.
    if (esper->equipGuideId == guide->guideId) return kPAIRING_STATE::Release;
    return esper->IsGuideEmpty() ? kPAIRING_STATE::Equip : kPAIRING_STATE::Replace;
}

void GuideInformationEquipPage::InitButton(std::function<int()> pairingEsperIndex) {
    m_PairingEsperIndex = std::move(pairingEsperIndex);
    // Clears earlier states so that a repeated call does not stack a second set of three.
    m_GuideEquipButton.ClearState();
    TextManager* texts = TextManager::Instance();
    const std::pair<kPAIRING_STATE, int> states[] = {
        {kPAIRING_STATE::Release, kTEXT_RELEASE}, {kPAIRING_STATE::Replace, kTEXT_REPLACE}, {kPAIRING_STATE::Equip, kTEXT_EQUIP}};
    // The handlers hold a Ref and test it on each run, so one that outlives the page does nothing.
    engine::Ref<GuideInformationEquipPage> self(this);
    for (const auto& [state, text] : states) {
        // A plain copy, because C++17 lambdas cannot capture a structured binding.
        const kPAIRING_STATE s = state;
        // PairingState yields a single value, so at most one of the three conditions holds. An
        // empty optional equals none of them, which leaves no state matching when the guide or
        // esper is absent.
        m_GuideEquipButton.AddState(
            [self, s](const UserEntityData* d) {
                const GuideInformationEquipPage* page = self.Get();
                return page && page->PairingState(dynamic_cast<const UserGuideData*>(d)) == s;
            },
            true, texts->GetBundleText(text), [self, s](const UserEntityData* d) {
                if (GuideInformationEquipPage* page = self.Get()) page->OnTouchPairing(s, d);
            });
    }
}

void GuideInformationEquipPage::OnTouchPair() { m_GuideEquipButton.OnTouch(Guide()); }

void GuideInformationEquipPage::OnTouchPairing(kPAIRING_STATE state, const UserEntityData* data) {
    const auto* touched = dynamic_cast<const UserGuideData*>(data);
    std::shared_ptr<UserEsperData> esper = PairingEsper();
    if (!touched || !esper) return;
    // The record may be replaced by the local edits below.
    const std::string guideId = touched->guideId;
    DataManager* store = DataManager::Instance();
    NetworkManager* network = NetworkManager::Instance();
    if (state == kPAIRING_STATE::Release) {
        SoundManager::Instance()->PlayUI(kSOUND_RELEASE);
        // The server takes the esper's guide off when that guide is named.
        network->ReqEsperEquipGuide(esper->esperId, esper->equipGuideId, nullptr);
        // Must follow the request, which reads the old id from equipGuideId before this overwrites
        // it.
        store->SetEsperEquipGuide(esper->tid, "");
        // Makes Guide() return null, so the button refresh below is skipped after a release.
        m_Data = nullptr;
    } else {
        SoundManager::Instance()->PlayUI(kSOUND_EQUIP);
        // Takes the guide off another esper before giving it to this one. If esper 7 holds g1 and
        // g1 is paired with esper 3, 7 is edited first, then 3 receives g1. The break ends the
        // walk right after the edit, so iteration does not go on over a map the edit may have
        // changed.
        if (std::shared_ptr<const UserMap<int, UserEsperData>> espers = store->GetEsperDatas())
            for (const auto& [index, holder] : *espers)
                if (holder && holder->tid != esper->tid && holder->equipGuideId == guideId) {
                    store->SetEsperEquipGuide(holder->tid, "");
                    break;
                }
        store->SetEsperEquipGuide(esper->tid, guideId);
        network->ReqEsperEquipGuide(esper->esperId, guideId, nullptr);
    }
    if (const UserGuideData* guide = Guide()) m_GuideEquipButton.UpdateUI(guide);
    // Comes last: the records are already changed when the screen goes, and no member of this page
    // is used afterwards.
    UIInstanceManager::Instance()->Destroy<GuideInformation>();
}

void GuideInformationEquipPage::OnTouchLock() { m_GuideLock.OnTouch(m_Data.get()); }

// Tooltip page

void GuideInformationToolTipPage::UpdateUI(std::shared_ptr<UserElementData> data) {
    GuideInformationPage::UpdateUI(std::move(data));
    const UserElementData* entry = m_Data.get();
    // False for null as well as for items; the right tab hides the tooltip instead of passing null
    // here.
    const bool isGuide = dynamic_cast<const UserGuideData*>(entry) != nullptr;
    ::SetActive(m_ObjectOfItem, !isGuide);
    ::SetActive(m_ObjectOfGuide, isGuide);
    // Each widget draws only its own kind of entry.
    m_ItemName.UpdateUI(entry);
    m_ItemTypeInfo.UpdateUI(entry);
    m_ItemDesc.UpdateUI(entry);
    m_ItemStory.UpdateUI(entry);
    m_GetInfoContents.UpdateUI(entry);
    m_GuideName.UpdateUI(entry);
    m_GuideSubTitle.UpdateUI(entry);
    m_GuideBannerInfo.UpdateUI(entry);
    m_GuidePromotionInfo.UpdateUI(entry);
    m_GuideLevelInfo.UpdateUI(entry);
    m_GuideOverlapInfo.UpdateUI(entry);
    m_GuideLock.UpdateUI(entry);
    m_GuideDesc.UpdateUI(entry);
}

void GuideInformationToolTipPage::DisposeObject() {
    m_GetInfoContents.Clear();
    GuideInformationPage::DisposeObject();
}

void GuideInformationToolTipPage::OnTouchLock() { m_GuideLock.OnTouch(m_Data.get()); }

void GuideInformationToolTipPage::OnTouchExit() {
    SoundManager::Instance()->PlayUI(kSOUND_EXIT);
    // This copy keeps the entry alive and unchanged for the callback, even if the callback gives
    // the page other data.
    std::shared_ptr<UserElementData> data = m_Data;
    if (m_ExitCallback) m_ExitCallback(data);
    SetActive(false);
}

// Right tab

GuideInformationPage* GuideInformationRightTab::Page(kTAB_TYPE tabType) const {
    // The unsigned cast turns a negative value into a huge index, so the single bound check covers
    // both ends. Callers must expect null.
    const size_t index = static_cast<size_t>(tabType);
    return index < m_ListOfGuidePage.size() ? m_ListOfGuidePage[index].Get() : nullptr;
}

GuideInformationEquipPage* GuideInformationRightTab::EquipPage() const {
    return dynamic_cast<GuideInformationEquipPage*>(Page(kTAB_TYPE::Equip));
}

void GuideInformationRightTab::InitButton(std::function<int()> pairingEsperIndex) {
    if (GuideInformationEquipPage* page = EquipPage()) page->InitButton(std::move(pairingEsperIndex));
}

void GuideInformationRightTab::SetLockCallback(const InventoryItemLock::Callback& callback) {
    // Both lock controls get the same callback, so a toggle on either page reports to the same
    // place.
    if (GuideInformationEquipPage* page = EquipPage()) page->SetLockCallback(callback);
    if (GuideInformationToolTipPage* tip = m_ToolTipPage.Get()) tip->SetLockCallback(callback);
}

void GuideInformationRightTab::UpdateUI(kTAB_TYPE tabType, std::shared_ptr<UserElementData> data) {
    // Also rejects null. Returning before the counter means Redraws() counts only calls that
    // really redrew the tab.
    if (!dynamic_cast<const UserGuideData*>(data.get())) return;
    ++m_Redraws;
    m_TabType = tabType;
    m_Data = data;
    // Hiding all pages first leaves just the requested one visible, whichever was shown before. A
    // redraw also closes an open tooltip.
    for (const auto& page : m_ListOfGuidePage)
        if (GuideInformationPage* p = page.Get()) p->SetActive(false);
    if (GuideInformationToolTipPage* tip = m_ToolTipPage.Get()) tip->SetActive(false);
    m_GuideName.UpdateUI(data.get());
    m_GuideSubName.UpdateUI(data.get());
    m_GuideBannerInfo.UpdateUI(data.get());
    m_GuidePromotion.UpdateUI(data.get());
    const bool preview = tabType == kTAB_TYPE::Promotion || tabType == kTAB_TYPE::LimitBreak;
    ::SetActive(m_ObjectOfPreview, preview);
    if (preview)
        SetText(m_TextOfPreview, TextManager::Instance()->GetBundleText(tabType == kTAB_TYPE::Promotion ? kTEXT_PREVIEW_PROMOTION
                                                                                                        : kTEXT_PREVIEW_LIMIT_BREAK));
    if (GuideInformationPage* page = Page(tabType)) {
        page->SetActive(true);
        page->UpdateUI(data);
    }
}

void GuideInformationRightTab::UpdateToolTip(std::shared_ptr<UserElementData> data) {
    GuideInformationToolTipPage* tip = m_ToolTipPage.Get();
    if (!tip) return;
    // The null test is done before the move in the next line. Neither m_Data nor the tab type
    // changes here, so the preview still refers to the tab's guide.
    tip->SetActive(data != nullptr);
    if (data) tip->UpdateUI(std::move(data));
}

void GuideInformationRightTab::OnTouchPreview() {
    auto guide = std::dynamic_pointer_cast<const UserGuideData>(m_Data);
    // Any tab other than Promotion maps to the limit break preview; the preview object is shown
    // only on Promotion and LimitBreak.
    const auto tab = m_TabType == kTAB_TYPE::Promotion ? CharacterPreviewPopup::kTAB_TYPE::GuidePromotion
                                                       : CharacterPreviewPopup::kTAB_TYPE::GuideLimitBreak;
    // The guide and tab are captured by value, so the setup does not depend on this tab's later
    // state.
    PrefabCreator::CreateOrGetBundleSUI<CharacterPreviewPopup>([guide, tab](CharacterPreviewPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(tab, guide, {});
    });
}

// Top bar

void GuideInformationTopTab::Initialize() {
    for (const engine::Ref<CommonAssetSlot>& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->Initialize();
}

void GuideInformationTopTab::DisposeObject() {
    for (const engine::Ref<CommonAssetSlot>& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->DisposeObject();
    SBehaviour::DisposeObject();
}

void GuideInformationTopTab::UpdateUI(kTAB_TYPE tabType) {
    // Equip shows the guide count, Levelup and Promotion show the asset slots, and LimitBreak
    // shows neither.
    const bool assets = tabType == kTAB_TYPE::Levelup || tabType == kTAB_TYPE::Promotion;
    ::SetActive(m_ObjectOfAmount, tabType == kTAB_TYPE::Equip);
    ::SetActive(m_ObjectOfAsset, assets);
    if (assets)
        for (const engine::Ref<CommonAssetSlot>& slot : m_AssetSlots)
            if (CommonAssetSlot* s = slot.Get()) s->Refresh();
    if (tabType != kTAB_TYPE::Equip) return;
    const ConfigData* config = nullptr;
    const int limit = TableManager::Instance()->GuideMaxStack(config);
    std::shared_ptr<const UserMap<std::string, UserGuideData>> guides = DataManager::Instance()->GetGuideDatas();
    // A missing guide map counts as 0 owned. With 37 guides and a limit of 200, the format text
    // receives 37 and then 200.
    const int owned = guides ? static_cast<int>(guides->size()) : 0;
    TextManager* texts = TextManager::Instance();
    SetText(m_TextOfAmountType, texts->GetBundleText(kTEXT_GUIDE_COUNT));
    SetText(m_TextOfAmountValue, texts->GetBundleTextFormating(GuideInformation::kSLOT_QTY_STRING, {owned, limit}));
}
