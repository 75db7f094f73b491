/*
 * Runs the tabs of the character screen: the left selector, the right host that shows one page at
 * a time, and the skill tab. A touch on a left slot marks that slot and then reports its tab type
 * through a callback. The right tab hides its pages, picks one and gives it either the player's
 * own esper record or, in preview, a record made up from the tables and the preview toggles. The
 * skill tab binds its slots to skill types by position and reports each selection. Calls on a page
 * do nothing when its reference is empty.
 */
#include "client/features/character/CharacterInformationTabs.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/features/character/CharacterPreviewPopup.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"

namespace {
using kTAB_TYPE = CharacterInformation::kTAB_TYPE;

using sceneobjects::SetActive;
} // namespace

// Tab selector

void CharacterInformationLeftTabSlot::UpdateUI(bool isOn) {
    m_IsOn = isOn;
    SetActive(m_ObjectOfSlotOn, isOn);
    SetActive(m_ObjectOfSlotOff, !isOn);
}

void CharacterInformationLeftTabSlot::OnTouch(bool isOn) {
    // Only switching on counts. A change of tab that turns one slot off and another on is
    // therefore reported once.
    if (!isOn) return;
    // Touches are dropped while the screen plays an animation, so the tab cannot change in the
    // middle of it.
    if (UIInstanceManager::Instance()->IsValidCheck<CharacterInformation>(CharacterInformation::kVALID::IsPlayingAnimation)) return;
    if (m_Callback) m_Callback(m_TabType);
}

void CharacterInformationLeftTab::InitOnTouchCallback(std::function<void(kTAB_TYPE)> callback) {
    for (const auto& ref : m_ListOfTabSlots) {
        CharacterInformationLeftTabSlot* slot = ref.Get();
        if (!slot) continue;
        // The selector is marked before the callback runs, so the callback already sees the new
        // tab lit. The lambda holds this, so the selector must live as long as its slots can be
        // touched.
        slot->InitTouchCallback([this, callback](kTAB_TYPE type) {
            UpdateUI(type);
            if (callback) callback(type);
        });
    }
}

void CharacterInformationLeftTab::UpdateUI(kTAB_TYPE tabType) {
    // Clearing every slot first leaves at most one lit; a type that has no slot leaves them all
    // off.
    for (const auto& ref : m_ListOfTabSlots)
        if (CharacterInformationLeftTabSlot* slot = ref.Get()) slot->UpdateUI(false);
    if (CharacterInformationLeftTabSlot* slot = Slot(tabType)) slot->UpdateUI(true);
}

// Only visibility changes: a slot hidden here keeps its on or off mark, and an empty list hides
// them all.
void CharacterInformationLeftTab::ShowTabOnly(const std::vector<kTAB_TYPE>& tabs) {
    for (const auto& ref : m_ListOfTabSlots)
        if (CharacterInformationLeftTabSlot* slot = ref.Get())
            slot->GetSceneObject()->SetActive(std::find(tabs.begin(), tabs.end(), slot->TabType()) != tabs.end());
}

CharacterInformationLeftTabSlot* CharacterInformationLeftTab::Slot(kTAB_TYPE tabType) const {
    for (const auto& ref : m_ListOfTabSlots)
        if (CharacterInformationLeftTabSlot* slot = ref.Get(); slot && slot->TabType() == tabType) return slot;
    return nullptr;
}

// Page host

void CharacterInformationRightTab::OffAllPage() {
    for (SBehaviour* page : std::initializer_list<SBehaviour*>{m_EsperInfoPage.Get(), m_GuideInfoPage.Get(), m_NoneEsperPage.Get(),
                                                                m_ChipsetPage.Get(), m_MemoryImprintPage.Get()})
        if (page) page->Hide();
}

void CharacterInformationRightTab::UpdateUI() {
    // Counted before the early returns below, so calls that end up showing no page are included.
    ++m_Redraws;
    OffAllPage();
    CharacterInformationPage* page = nullptr;
    switch (m_TabType) {
    case kTAB_TYPE::Esper: page = m_EsperInfoPage.Get(); break;
    case kTAB_TYPE::Guide: page = m_GuideInfoPage.Get(); break;
    case kTAB_TYPE::Chipset: page = m_ChipsetPage.Get(); break;
    case kTAB_TYPE::MemoryImprint: page = m_MemoryImprintPage.Get(); break;
    // The pages are already hidden at this point, so a tab type without a page leaves the right
    // side blank.
    default: return;
    }
    if (!page) return;
    page->Show();
    // The page gets the player's record looked up afresh by index, not m_Data itself. With no
    // data, another class or an index of 0 or less the record stays null, and the page draws its
    // "nothing selected" look.
    std::shared_ptr<const UserEntityData> record;
    if (m_Data && m_Data->CLASS() == UserCharacterData::kCLASS::Esper && m_Data->INDEX() > 0)
        record = DataManager::Instance()->GetEsperData(m_Data->INDEX());
    page->UpdateUI(record);
}

void CharacterInformationRightTab::UpdateUI(kTAB_TYPE tabType) {
    // Choosing the tab already shown does not redraw it. New data has to come through the overload
    // that takes a record, and a refresh through the one without arguments.
    if (tabType == m_TabType) return;
    m_TabType = tabType;
    UpdateUI();
}

void CharacterInformationRightTab::UpdateUI(const UserCharacterData* data) {
    // The pointer is read again by later redraws and by the preview, so the record must stay valid
    // until another one is set here.
    m_Data = data;
    UpdateUI();
}

void CharacterInformationRightTab::InitUpgradeButtons(std::function<void()> onLevelUpEvent, std::function<void()> onPromotionEvent) {
    if (CharacterInformationDetailPage* page = m_EsperInfoPage.Get())
        page->InitUpgradeButton(std::move(onLevelUpEvent), std::move(onPromotionEvent));
    InitFavoriteCallback();
}

void CharacterInformationRightTab::InitMemoryImprintButtons(std::function<void()> onMemoryImprintEvent) {
    if (CharacterInformationMemoryImprintPage* page = m_MemoryImprintPage.Get())
        page->m_MemoryImprintCallback = std::move(onMemoryImprintEvent);
    InitFavoriteCallback();
}

// This fills the same main button as InitUpgradeButtons, and each replaces the other's states, so
// the later call wins.
void CharacterInformationRightTab::InitEquepButton(std::function<bool(const UserEntityData*, kSTATE)> onUpdateEvent,
                                                   std::function<void(const UserEntityData*, kSTATE)> onTouchCallback) {
    if (CharacterInformationDetailPage* page = m_EsperInfoPage.Get())
        page->InitFormationEquipButton(std::move(onUpdateEvent), std::move(onTouchCallback));
    InitFavoriteCallback();
}

void CharacterInformationRightTab::InitFavoriteCallback() {
    // The refresh captures nothing and goes through the screen's notification, so it does not
    // depend on this tab still being alive.
    auto refresh = [] { UIInstanceManager::Instance()->Notify<CharacterInformation>(CharacterInformation::kNOTIFY::RefreshEsperTab); };
    if (CharacterInformationDetailPage* page = m_EsperInfoPage.Get()) page->SetFavoriteCallback(refresh);
    if (CharacterInformationMemoryImprintPage* page = m_MemoryImprintPage.Get()) page->m_FavoriteCallback = refresh;
}

void CharacterInformationRightTab::SetCurrentSelectChipsetSlotIndex(int index) {
    // Only stores the index; the chipset page shows it at its next UpdateUI.
    if (CharacterInformationChipsetPage* page = m_ChipsetPage.Get()) page->m_CurrentSelectChipsetSlotIndex = index;
}

// Toggles are looked up by the class of the current record, so espers and guides can each have
// their own pair. Without a record or a matching entry both toggles count as off.
const CharacterInformationRightTab::PreviewToggle* CharacterInformationRightTab::FindPreviewToggle() const {
    if (!m_Data) return nullptr;
    for (const PreviewToggle& toggle : m_PreviewToggles)
        if (toggle.Class == m_Data->CLASS()) return &toggle;
    return nullptr;
}

bool CharacterInformationRightTab::IsMaxLevel() const {
    const PreviewToggle* toggle = FindPreviewToggle();
    return toggle && toggle->LevelToggle && toggle->LevelToggle->IsOn();
}

bool CharacterInformationRightTab::IsMaxLimit() const {
    const PreviewToggle* toggle = FindPreviewToggle();
    return toggle && toggle->LimitBreakToggle && toggle->LimitBreakToggle->IsOn();
}

// Draws a character the player need not own. The level toggle picks between the starting and the
// top level, the limit toggle between none and the highest limit break, and the record is built
// from those values. Unlike UpdateUI, it ignores the tab chosen before and sets m_TabType by the
// record's class.
void CharacterInformationRightTab::UpdatePreview() {
    OffAllPage();
    if (!m_Data) return;
    const bool isMaxLimit = IsMaxLimit();
    const bool isMaxLevel = IsMaxLevel();
    const bool isGuide = m_Data->CLASS() == UserCharacterData::kCLASS::Guide;
    TableManager* tables = TableManager::Instance();

    int limitBreak = 0;
    if (isMaxLimit) {
        int first = 0;
        int second = 0;
        // Of the two values read, only the second is used; if the table has no entry, the limit
        // break stays 0.
        if (isGuide ? tables->Guide_MaxUp_01(first, second) : tables->Skill_MaxUp_01(first, second)) limitBreak = second;
    }
    // Either way the limit row is found through the character's own table row. If any link is
    // missing, limit stays null and the preview falls back to level 1 with a cap of 1.
    const LevelLimit* limit = nullptr;
    if (isGuide) {
        if (const GuideData* guide = tables->GetGuideData(m_Data->INDEX())) limit = tables->GetGuideLevelLimit(guide->GuideLevelLimit);
    } else {
        if (const ActorData* actor = tables->GetActorData(m_Data->INDEX())) limit = tables->GetActorLevelLimit(actor->ActorLevelLimitID);
    }
    int level = 1;
    int exp = 0;
    int promotion = 0;
    int shownCap = 1;
    if (limit && !limit->LimitLevel.empty()) {
        auto caps = limit->LimitLevel;
        const auto byCap = [](const auto& a, const auto& b) { return a.AscendCount < b.AscendCount; };
        if (isMaxLevel) {
            // The highest cap is searched for by value, so the entries need not be in ascending
            // order.
            level = std::max_element(caps.begin(), caps.end(), byCap)->AscendCount;
            if (const LevelData* row = tables->GetLevelData(*m_Data, level)) exp = row->NeedExp;
            // Takes the first entry whose cap equals the last one's, not simply the last index.
            // With caps 20, 30, 40, 40 the level is 40 and the promotion is 2, not 3.
            const int last = caps.back().AscendCount;
            promotion = static_cast<int>(std::find_if(caps.begin(), caps.end(), [last](const auto& e) { return e.AscendCount == last; }) -
                                         caps.begin());
            shownCap = level;
        } else {
            // At the starting level the lowest cap is shown: caps 20, 30, 40 give level 1 with a
            // cap of 20.
            shownCap = std::min_element(caps.begin(), caps.end(), byCap)->AscendCount;
        }
    }
    std::shared_ptr<const UserEntityData> record;
    CharacterInformationPage* page = nullptr;
    if (isGuide) {
        record = UserGuideData::MakePreview(m_Data->INDEX(), level, exp, promotion, limitBreak);
        m_TabType = kTAB_TYPE::Guide;
        page = m_GuideInfoPage.Get();
    } else {
        record = UserEsperData::MakePreview(m_Data->INDEX(), level, exp, promotion, limitBreak);
        m_TabType = kTAB_TYPE::Esper;
        page = m_EsperInfoPage.Get();
    }
    m_PreviewRecord = record;
    if (page) {
        page->Show();
        page->UpdateUI(record);
        // Must follow UpdateUI, which refreshes the level widget from the record as well; written
        // earlier, this text could be replaced. The cast crosses from the page to an interface it
        // also implements, and gives null for pages that do not.
        if (auto* writer = dynamic_cast<ILevelTextWriter*>(page)) writer->UpdateLevelText(level, shownCap, isMaxLevel);
    }
    UIInstanceManager::Instance()->Notify<CharacterInformation>(CharacterInformation::kPAGE_BUTTON::HideLockButton);
}

// Goes by the record's class and not by the open tab: with an esper on the chipset tab, this is
// still the esper page, so the button switches below act on a page that may be hidden.
SBehaviour* CharacterInformationRightTab::GetInformationPage() const {
    if (!m_Data) return nullptr;
    if (m_Data->CLASS() == UserCharacterData::kCLASS::Guide) return m_GuideInfoPage.Get();
    if (m_Data->CLASS() == UserCharacterData::kCLASS::Esper) return m_EsperInfoPage.Get();
    return nullptr;
}

void CharacterInformationRightTab::SetActiveFavButton(bool isActive) {
    if (CharacterInformationDetailPage* page = m_EsperInfoPage.Get()) page->SetActiveFavorite(isActive);
}

void CharacterInformationRightTab::SetActivePreviewButton(bool isActive) {
    if (auto* activer = dynamic_cast<IPreviewButtonActiver*>(GetInformationPage())) activer->SetActivePreviewButton(isActive);
}

void CharacterInformationRightTab::SetActiveUpgradeButton(bool isActive) {
    if (auto* activer = dynamic_cast<IUpgradeButtonActiver*>(GetInformationPage())) activer->SetActiveUpgradeButton(isActive);
}

void CharacterInformationRightTab::SetActiveLockButton(bool isActive) {
    // Addresses the guide page directly, whatever class the current record has.
    if (CharacterInformationGuidePage* page = m_GuideInfoPage.Get()) page->SetActiveLockButton(isActive);
}

// Skill tab

void CharacterInformationSkillSlot::UpdateUI(std::shared_ptr<const UserEsperData> esper, kSkillType skillType) {
    m_SkillType = skillType;
    // Without an esper the band is 0, which turns all three marks off. Otherwise just the mark of
    // that band is lit: band 2 lights only the second.
    const int band = esper ? LevelBand(esper->GetSkillLevel(skillType)) : 0;
    const engine::Ref<engine::SceneObject>* marks[] = {&m_ObjectOf1, &m_ObjectOf2, &m_ObjectOf3};
    for (int i = 0; i < 3; ++i)
        if (engine::SceneObject* mark = marks[i]->Get()) mark->SetActive(band == i + 1);
    // The chain runs from the esper's tid to its actor row, then to the skill group for this type,
    // then to the skill row. A break anywhere leaves skill null: the icons then keep their
    // previous image, while the name becomes empty.
    const ActorData* actor = esper ? TableManager::Instance()->GetActorData(esper->tid) : nullptr;
    const SkillData* skill = actor ? TableManager::Instance()->GetSkillData(actor->GetSkillGroup(skillType)) : nullptr;
    if (skill) {
        std::vector<engine::Image*> icons = {m_ImageOfSkillIconOff.Get(), m_ImageOfSkillIconOn.Get(), m_ImageOfSkillIconMax.Get()};
        for (const auto& ref : m_ImageOfSkillIcon) icons.push_back(ref.Get());
        for (engine::Image* icon : icons)
            if (icon) ResourcesLoad::UpdateInGameUIImage(icon, skill->IconPath);
    }
    engine::Text* name = m_TextOfName.Get();
    if (!name) return;
    const std::string skillName = skill ? TextManager::Instance()->GetBundleText(skill->Index_DESC) : std::string();
    // Without an esper there is no skill either, so this branch clears the label.
    name->SetText(esper ? TextManager::Instance()->GetBundleTextFormating(kSKILL_LEVEL_NAME_FORMAT, {esper->GetSkillLevel(skillType), skillName})
                        : skillName);
}

void CharacterInformationSkillSlot::UpdateUpgrade() {
    if (engine::ParticleSystem* effect = m_ParticleOfUpgrade.Get()) effect->Play();
}

void CharacterInformationSkillSlot::OnTouchSlot() {
    SoundManager::Instance()->PlayUI(kTOUCH_SOUND);
    if (m_OnTouch) m_OnTouch();
}

// Levels 2 to 9 give band 1, 10 to 14 band 2 and exactly 15 band 3. Level 1 and anything above 15
// give 0, so a higher maximum level would need a change here.
int CharacterInformationSkillSlot::LevelBand(int level) {
    if (level >= 2 && level <= 9) return 1;
    if (level >= 10 && level <= 14) return 2;
    return level == 15 ? 3 : 0;
}

void CharacterInformationSkillSlot::UpdateSelect(bool isSelect) {
    m_IsSelected = isSelect;
    SetActive(m_ObjectOfOn, isSelect);
    SetActive(m_ObjectOfSelect, isSelect);
}

void CharacterInformationSkillTab::UpdateUI(const ActorData* data) {
    if (!data || data->Index <= 0) return;
    // If the player has no such esper, the tab keeps what it showed before.
    if (std::shared_ptr<UserEsperData> esper = DataManager::Instance()->GetEsperData(data->Index)) UpdateUI(esper);
}

void CharacterInformationSkillTab::UpdateUI(std::shared_ptr<const UserEsperData> data) {
    m_Data = data;
    // Slots and skill types are paired by position, so the order of the template's slots must
    // match kSKILL_TYPES. The double bound leaves surplus slots untouched and tolerates missing
    // ones.
    for (size_t i = 0; i < m_ListOfSkillSlots.size() && i < std::size(kSKILL_TYPES); ++i) {
        CharacterInformationSkillSlot* slot = m_ListOfSkillSlots[i].Get();
        if (!slot) continue;
        const kSkillType type = kSKILL_TYPES[i];
        slot->UpdateUI(data, type);
        // The type is captured by value, so each slot keeps its own. Refilling replaces the touch
        // action but does not alter which slot is marked as selected.
        slot->m_OnTouch = [this, type] { Select(type); };
    }
    if (data) ResourcesLoad::UpdateSkillTabCharacterIcon(m_ImageOfCharacterIcon.Get(), data->tid);
}

// Relies on UpdateUI having given each slot its type. The callback comes last, when m_SkillType
// and the marks already agree.
void CharacterInformationSkillTab::Select(kSkillType type) {
    m_SkillType = type;
    for (const auto& ref : m_ListOfSkillSlots)
        if (CharacterInformationSkillSlot* slot = ref.Get()) slot->UpdateSelect(slot->SkillType() == type);
    if (m_SkillSelectChangeCallback) m_SkillSelectChangeCallback(type);
}

void CharacterInformationSkillTab::UpdateUpgrade(kSkillType type) {
    for (const auto& ref : m_ListOfSkillSlots)
        if (CharacterInformationSkillSlot* slot = ref.Get(); slot && slot->SkillType() == type) slot->UpdateUpgrade();
}

// Only the marks are cleared. m_SkillType keeps the last selection, so OnTouchPreview still opens
// on that skill.
void CharacterInformationSkillTab::UpdateSkillSlotNone() {
    for (const auto& ref : m_ListOfSkillSlots)
        if (CharacterInformationSkillSlot* slot = ref.Get()) slot->UpdateSelect(false);
}

void CharacterInformationSkillTab::OnTouchPreview() {
    // Copies of the record and the type go into the callback, so the popup shows what was selected
    // at the touch and does not need this tab.
    std::shared_ptr<const UserEsperData> data = m_Data;
    const kSkillType type = m_SkillType;
    PrefabCreator::CreateOrGetBundleSUI<CharacterPreviewPopup>([data, type](CharacterPreviewPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(CharacterPreviewPopup::kTAB_TYPE::EsperSkill, data, type);
    });
}
