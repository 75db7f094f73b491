/*
 * Drives three pages of the character screen, for the guide, the empty state and the chipset, and
 * colours the pair label. An UpdateUI call stores the record it is given, derives the equipped
 * guide or chipset from it and hands a raw pointer, null when there is none, to the page's smaller
 * blocks. The touch handlers act on those stored records, so UpdateUI has to run before a touch
 * can do anything useful. Handlers that open another screen copy what they need into the creation
 * callback. The growth and chipset screens also get a dispose callback, which refreshes from
 * DataManager once they close.
 */
#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/character/CharacterInformationPages.h"
#include "client/features/character/CharacterPreviewPopup.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/features/inventory/ChipsetScreens.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/services/net/NetworkManager.h"
#include "engine/routine/Routine.h"

namespace {
using kNOTIFY = CharacterInformation::kNOTIFY;
using kGUIDE_TAB = GuideInformation::kTAB_TYPE;

// Played when an upgrade or limit-break touch finds no record to work on.
constexpr int kSOUND_NOTHING = 13;
constexpr int kTEXT_LEVEL_UP = 311004;
constexpr int kTEXT_PROMOTION = 320007;

// An unset reference is skipped, so callers need not check which objects the layout has.
void ShowObject(const engine::Ref<engine::SceneObject>& obj, bool active) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(active);
}
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

struct GuideCaps {
    int Current = 0;
    int Final = 0;
};
// The level cap of the guide's promotion and its final cap; none without a level-limit row.
std::optional<GuideCaps> Caps(const UserGuideData& guide) {
    const LevelLimit* limit = TableManager::Instance()->GetGuideLevelLimit(guide);
    // The empty check must come before back() below, which is undefined on an empty list.
    if (!limit || limit->LimitLevel.empty()) return std::nullopt;
    return GuideCaps{limit->GetAscendCount(guide.promotion), limit->LimitLevel.back().AscendCount};
}
// True when the guide has used up its present promotion but a higher cap remains. With Current 40
// and Final 60, level 40 gives true and level 39 false; at level 60 with both caps 60 it is false,
// because no promotion is left. Without caps it is false too, so the caller falls back to
// levelling up.
bool IsAtIntermediateCap(const UserGuideData& guide) {
    const auto caps = Caps(guide);
    return caps && guide.level == caps->Current && caps->Current != caps->Final;
}

// Refreshes the centre before the right tab. It captures no page, so it can be handed to other
// screens as their dispose callback whatever happens to the page that opened them.
void NotifyChipsetChanged() {
    UIInstanceManager* screens = UIInstanceManager::Instance();
    screens->Notify<CharacterInformation>(kNOTIFY::RefreshCenterChipsetTab);
    screens->Notify<CharacterInformation>(kNOTIFY::RefreshRightTab);
}
} // namespace

// Guide page

void CharacterInformationGuidePage::UpdateUI(std::shared_ptr<const UserEntityData> data) {
    // An esper record replaces both the esper and the guide, and the guide becomes null when none
    // is equipped. Any other record, null included, replaces only the guide.
    m_Data = data;
    if (auto esper = std::dynamic_pointer_cast<const UserEsperData>(data)) {
        m_EsperData = esper;
        m_GuideData = DataManager::Instance()->GetEsperEquipGuide(esper->tid);
    } else {
        // A guide record (or none) keeps the esper: later touches still act for it.
        m_GuideData = std::dynamic_pointer_cast<const UserGuideData>(data);
    }
    engine::ContentSizeFitter* fitter = m_LayoutSizeFitter.Get();
    // The fitter stays off while the blocks change their content, and each path below turns it on
    // again.
    if (fitter) fitter->SetEnabled(false);
    Redraw();
    if (!fitter) return;
    // The height is measured once the redrawn content has been laid out.
    if (!GetSceneObject()->ActiveInHierarchy()) {
        // On an inactive page no routine is started, so the fitter is switched back on at once
        // instead of being left off.
        fitter->SetEnabled(true);
        return;
    }
    // The reference is passed as a parameter, not captured: a coroutine keeps its parameters in
    // its own frame, while the captures of this temporary lambda would be gone after the first
    // suspension. It is resolved again after the wait because the fitter may have been destroyed
    // by then.
    StartRoutine([](engine::Ref<engine::ContentSizeFitter> f) -> engine::Routine {
        co_await engine::EndOfFrame();
        if (engine::ContentSizeFitter* later = f.Get()) later->SetEnabled(true);
    }(m_LayoutSizeFitter));
}

// The blocks are given null when there is no guide, while the upgrade and limit-break buttons then
// keep their last state.
void CharacterInformationGuidePage::Redraw() {
    const UserGuideData* guide = m_GuideData.get();
    m_GuideName.UpdateUI(guide);
    m_GuideSubName.UpdateUI(guide);
    m_GuideLock.UpdateUI(guide);
    m_GuideTeamType.UpdateUI(guide);
    m_GuidePromotion.UpdateUI(guide);
    m_GuideLevel.UpdateUI(guide);
    m_GuideLimitBreak.UpdateUI(guide);
    m_GuideStat.UpdateUI(guide);
    m_GuideDesc.UpdateUI(guide);
    if (guide) {
        const auto caps = Caps(*guide);
        Write(m_TextOfUpgradeButton, TextManager::Instance()->GetBundleText(IsAtIntermediateCap(*guide) ? kTEXT_PROMOTION : kTEXT_LEVEL_UP));
        // The button goes away only at the final cap: with Final 60 it shows at level 59 and hides
        // at 60. A guide without caps keeps it.
        SetActiveUpgradeButton(!caps || guide->level < caps->Final);
        int minLimit = 0;
        int maxLimit = 0;
        // minLimit is filled only because the call returns both bounds. If the lookup fails,
        // capped is false and the limit-break button stays visible.
        const bool capped = TableManager::Instance()->Guide_MaxUp_01(minLimit, maxLimit) && guide->limitBreak == maxLimit;
        ShowObject(m_ObjectOfLimitBreakButton, !capped);
    }
    // For a preview record the equip and unequip blocks are not updated and stay as they were.
    if (!guide || !guide->IsPreviewData) {
        m_GuideUnEquip.UpdateUI(guide);
        m_GuideEquip.UpdateUI(guide);
    }
}

// Changes only the displayed numbers. The guide record is untouched, so the upgrade button still
// follows the level seen by the last Redraw.
void CharacterInformationGuidePage::UpdateLevelText(int currentLevel, int maxLevel, bool isMaxLevel) {
    m_Level = currentLevel;
    m_LevelCap = maxLevel;
    m_GuideLevel.UpdateLevelText(currentLevel, maxLevel, isMaxLevel);
}

void CharacterInformationGuidePage::SetActiveUpgradeButton(bool isActive) { ShowObject(m_ObjectOfUpgradeButton, isActive); }
void CharacterInformationGuidePage::SetActivePreviewButton(bool isActive) { ShowObject(m_ObjectOfPreviewButton, isActive); }
void CharacterInformationGuidePage::SetActiveLockButton(bool isActive) { ShowObject(m_ObjectOfLockButton, isActive); }

void CharacterInformationGuidePage::OnTouchLock() { m_GuideLock.OnTouch(m_GuideData.get()); }

void CharacterInformationGuidePage::OnTouchPreview() {
    // The callback shares ownership of the record, so it does not depend on the page still
    // existing or showing the same guide.
    std::shared_ptr<const UserEntityData> guide = m_GuideData;
    PrefabCreator::CreateOrGetBundleSUI<CharacterPreviewPopup>([guide](CharacterPreviewPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(CharacterPreviewPopup::kTAB_TYPE::GuidePromotion, guide, {});
    });
}

void CharacterInformationGuidePage::OnTouchChange() {
    // Choosing a guide needs an esper to equip it to; a page that has only been given a guide
    // record ignores the touch.
    if (!m_EsperData) return;
    const int esper = m_EsperData->tid;
    PrefabCreator::CreateOrGetBundleSUI<GuideInformation>([esper](GuideInformation* screen) { screen->UpdateEquipUI(esper, nullptr); });
}

void CharacterInformationGuidePage::OnTouchEquipGuide() { OnTouchChange(); }

namespace {
// Opens the guide screen on a growth tab, for the page's esper or else its guide;
// closing it redraws the page from the player's data.
void OpenGuideGrowth(CharacterInformationGuidePage* page, kGUIDE_TAB tab, const std::shared_ptr<const UserEsperData>& esper,
                     const std::shared_ptr<const UserGuideData>& guide) {
    engine::Ref<CharacterInformationGuidePage> self(page);
    // 0 stands for no esper and selects the guide id path, both when opening the screen and when
    // it closes.
    const int esperIndex = esper ? esper->tid : 0;
    const std::string guideId = guide ? guide->guideId : std::string();
    PrefabCreator::CreateOrGetBundleSUI<GuideInformation>([self, tab, esperIndex, guideId](GuideInformation* screen) {
        UIOrderManager::Instance()->SetTopSUI(screen);
        if (esperIndex) screen->UpdateUI(tab, esperIndex);
        else screen->UpdateUI(tab, guideId);
        if (!UIInstanceManager::Instance()->IsRegisteredScreen(screen)) return;
        // Only ids are captured, so closing looks up the current record and not the one held at
        // opening. The page is held through a Ref and checked, since it may be gone before the
        // screen closes.
        screen->SetDisposeCallback([self, esperIndex, guideId] {
            CharacterInformationGuidePage* p = self.Get();
            if (!p) return;
            if (esperIndex) p->UpdateUI(DataManager::Instance()->GetEsperData(esperIndex));
            else p->UpdateUI(DataManager::Instance()->GetGuideData(guideId));
        });
    });
}
} // namespace

void CharacterInformationGuidePage::OnTouchUpgrade() {
    if (!m_GuideData) {
        SoundManager::Instance()->PlayUI(kSOUND_NOTHING);
        return;
    }
    // At an intermediate cap the touch opens the promotion popup, matching the button text chosen
    // in Redraw; otherwise it opens the level-up tab.
    if (IsAtIntermediateCap(*m_GuideData)) {
        engine::Ref<CharacterInformationGuidePage> self(this);
        std::shared_ptr<const UserGuideData> guide = m_GuideData;
        std::shared_ptr<const UserEsperData> esper = m_EsperData;
        PrefabCreator::CreateOrGetBundleSUI<GuideInformationPromotion>([self, guide, esper](GuideInformationPromotion* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdateUI(guide);
            const int esperIndex = esper ? esper->tid : 0;
            const std::string guideId = guide->guideId;
            popup->SetDisposeCallback([self, esperIndex, guideId] {
                CharacterInformationGuidePage* p = self.Get();
                if (!p) return;
                if (esperIndex) p->UpdateUI(DataManager::Instance()->GetEsperData(esperIndex));
                else p->UpdateUI(DataManager::Instance()->GetGuideData(guideId));
            });
        });
        return;
    }
    OpenGuideGrowth(this, kGUIDE_TAB::Levelup, m_EsperData, m_GuideData);
}

void CharacterInformationGuidePage::OnTouchLimitBreak() {
    // Unlike the upgrade touch, an esper without a guide is enough here, because the screen is
    // then opened by the esper's id.
    if (!m_GuideData && !m_EsperData) {
        SoundManager::Instance()->PlayUI(kSOUND_NOTHING);
        return;
    }
    OpenGuideGrowth(this, kGUIDE_TAB::LimitBreak, m_EsperData, m_GuideData);
}

// None page

void CharacterInformationNonePage::UpdateUI(std::shared_ptr<const UserEntityData> data) {
    m_Data = data;
    m_EsperData = std::dynamic_pointer_cast<const UserEsperData>(data);
}

// Chipset page

void CharacterInformationChipsetPage::UpdateUI(std::shared_ptr<const UserEntityData> data) {
    // Unlike the guide page, a record that is not an esper clears the esper here, which also
    // empties the chipset.
    m_Data = data;
    m_EsperData = std::dynamic_pointer_cast<const UserEsperData>(data);
    // The selected slot index must be set before this runs. No esper or an empty slot gives an
    // empty id, which skips the lookup and leaves the chipset null.
    const std::string id = m_EsperData ? m_EsperData->GetEquipChipsetUniqueId(m_CurrentSelectChipsetSlotIndex) : std::string();
    m_ChipsetData = id.empty() ? nullptr : DataManager::Instance()->GetChipsetData(id);
    const UserChipsetData* chipset = m_ChipsetData.get();
    m_ChipsetIcon.UpdateUI(chipset);
    m_ChipsetName.UpdateUI(chipset, m_CurrentSelectChipsetSlotIndex);
    m_ChipsetLevel.UpdateUI(chipset);
    m_ChipsetDesc.UpdateUI(chipset);
    m_ChipsetLock.UpdateUI(chipset);
    m_MainOption.UpdateUI(chipset, m_CurrentSelectChipsetSlotIndex);
    m_SubOption.UpdateUI(chipset);
    // Exactly one of the two button groups is shown, depending on whether a chipset was found.
    ShowObject(m_ButtonOfOne, m_ChipsetData == nullptr);
    ShowObject(m_ButtonOfThree, m_ChipsetData != nullptr);
}

void CharacterInformationChipsetPage::OnTouchLock() { m_ChipsetLock.OnTouch(m_ChipsetData.get()); }

void CharacterInformationChipsetPage::OnTouchInfo() {
    // The odds of the chipset shown; an empty slot shows the attack group's.
    const ::ChipsetData* row = m_ChipsetData ? TableManager::Instance()->GetChipsetData(m_ChipsetData->tid) : nullptr;
    // The attack group also covers a chipset with no table row and a row whose group is None.
    const auto group = row && row->ChipsetTypeGroup != ::ChipsetData::kTYPE_GROUP::None ? row->ChipsetTypeGroup
                                                                                        : ::ChipsetData::kTYPE_GROUP::Atk;
    PrefabCreator::CreateOrGetBundleSUI<ChipsetProbPopup>([group](ChipsetProbPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(group);
    });
}

void CharacterInformationChipsetPage::OnTouchEquip() {
    if (!m_EsperData) return;
    const int esper = m_EsperData->tid;
    const int slot = m_CurrentSelectChipsetSlotIndex;
    PrefabCreator::CreateOrGetBundleSUI<ChipsetInventory>([esper, slot](ChipsetInventory* screen) {
        UIOrderManager::Instance()->SetTopSUI(screen);
        screen->UpdateUI(esper, slot);
        screen->SetDisposeCallback(NotifyChipsetChanged);
    });
}

void CharacterInformationChipsetPage::OnTouchUnEquip() {
    if (!m_EsperData || !m_ChipsetData) return;
    // The server takes a chipset off when the slot's own chipset is named.
    NetworkManager::Instance()->ReqEsperEquipChipset(m_EsperData->esperId, m_ChipsetData->chipsetId, m_CurrentSelectChipsetSlotIndex, nullptr);
    // The request is sent under the esper's own id, while the local record is keyed by its table
    // id. The slot is cleared here without waiting for the reply, and before the notification, so
    // the refreshed tabs read it as empty.
    DataManager::Instance()->SetEsperEquipChipset(m_EsperData->tid, m_CurrentSelectChipsetSlotIndex, "");
    // Until the next UpdateUI, further unequip and upgrade touches stop at their guards.
    m_ChipsetData = nullptr;
    NotifyChipsetChanged();
}

void CharacterInformationChipsetPage::OnTouchUpgrade() {
    if (!m_ChipsetData) return;
    const int maxLevel = TableManager::Instance()->GetConfigDataValue<int>("Item_Chipset_MaxLevel", 1);
    // A chipset at the maximum level opens on the option tab, a lower one on level-up: with a
    // maximum of 15, level 15 gives Option and level 14 Levelup.
    const auto tab = m_ChipsetData->level >= maxLevel ? ChipsetUpgrade::kTAB_TYPE::Option : ChipsetUpgrade::kTAB_TYPE::Levelup;
    std::shared_ptr<const UserChipsetData> chipset = m_ChipsetData;
    PrefabCreator::CreateOrGetBundleSUI<ChipsetUpgrade>([tab, chipset](ChipsetUpgrade* screen) {
        UIOrderManager::Instance()->SetTopSUI(screen);
        screen->UpdateUI(tab, chipset);
        screen->SetDisposeCallback(NotifyChipsetChanged);
    });
}

// Pair label

void CharacterInformationPairLabel::UpdateUI(const UserGuideData* guide) {
    // Without a guide the label keeps its last colour.
    if (!guide) return;
    engine::Image* image = m_ImageOfPairLabel.Get();
    if (!image) return;
    bool paired = false;
    if (!guide->IsEsperEmpty()) {
        std::shared_ptr<UserEsperData> holder = DataManager::Instance()->GetEsperData(guide->equipEsperId);
        const GuideData* row = TableManager::Instance()->GetGuideData(guide->tid);
        // The pair colour needs an equipped guide, a holder found in the player's data and a table
        // row that pairs with that holder's table id; if one is missing, the default colour is
        // used.
        paired = holder && row && row->IsPairing(holder->tid);
    }
    const engine::Color32 c = ColorHelper::HexToColor(paired ? kPAIR_COLOR : kDEFAULT_COLOR);
    // The image takes channels from 0 to 1, so each byte is divided by 255: 255 becomes 1.0 and 51
    // becomes 0.2.
    image->SetColor({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
}
