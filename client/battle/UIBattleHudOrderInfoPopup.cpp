/*
 * Fills the popup's column and its two pages from turn-list snapshots. InitData rebuilds the
 * column from CharacterManager's current turn list, then fills both pages for the touched entry; a
 * later click on a slot comes back through onClickSlot to OnSlotClicked, which refills the pages
 * from the snapshot that slot stored. Initialization has to run before that, because the page
 * updates draw on its pool of skill rows and its dictionary of weakness icons. The bars show the
 * snapshot's values, while the buffs are read from the unit in battle, so the two can be from
 * different moments. Tooltip requests arrive as notices and are sorted out by NoticeOf.
 */
#include "client/battle/UIBattleHudOrderInfoPopup.h"

#include <array>
#include <cctype>

#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudOrder.h"
#include "client/battle/UnitBase.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/battle/enemy/EnemySkillInfoBuffTooltip.h"
#include "client/battle/enemy/EnemySkillInformation.h"
#include "client/services/render/ColorHelper.h"
#include "engine/core/Log.h"

namespace {

engine::Color Hex(const char* hex) { return ColorHelper::HexToColor(hex, 255).ToColor(); }

// Colours of one side's slots as hex strings; SetInitDat converts them with Hex and paints both
// looks of a slot with the same set.
struct SideColors {
    const char* innerLine;
    const char* gradientA;
    const char* gradientB;
};
constexpr SideColors kPLAYER_COLORS{"#5583A3", "#081E35", "#1F4A76"};
constexpr SideColors kMONSTER_COLORS{"#B84E4E", "#761F1F", "#350813"};

// The skill type of each position of a skill group.
constexpr std::array<kSkillType, 6> kSKILL_TYPES{kSkillType::Normal, kSkillType::Active, kSkillType::Active,
                                                 kSkillType::Active, kSkillType::Special, kSkillType::Passive_Always};

// Initialization makes one weakness icon per element listed here. An element left out has no entry
// in the dictionary, so UpdateInfo skips it even when a spawner row names it.
constexpr std::array<kELEMENTAL, 8> kELEMENTALS{kELEMENTAL::None,    kELEMENTAL::Enforce, kELEMENTAL::Mutation,
                                                kELEMENTAL::Nature,  kELEMENTAL::Damaged, kELEMENTAL::Control,
                                                kELEMENTAL::Distortion, kELEMENTAL::Handling};

// Fill share of a bar. The cast comes before the division because 30 / 120 in integers is 0,
// whereas here it gives 0.25. A maximum of 0 gives an empty bar instead of a division by zero.
float Ratio(int current, int maximum) { return maximum == 0 ? 0.0f : static_cast<float>(current) / static_cast<float>(maximum); }

// The live unit of a snapshot; none once it has died.
UnitBase* LiveUnit(UnitBase* unit) { return unit && unit->IsAlive() ? unit : nullptr; }

} // namespace

// ---- Column slot ----------------------------------------------------------------------

void UIBattleHudOrderInfoSlot::SetInitDat(const UnitBaseData& entry) {
    // The whole snapshot is copied, so the slot can still refill the pages after the turn list it
    // came from is gone. m_HasEntry marks the copy as filled; OnSlotClicked ignores the data of a
    // slot without it.
    unitBase = entry;
    m_suid = entry.m_Suid;
    m_HasEntry = true;
    const bool challenge = GameInfoBase::HasInstance() && GameInfoBase::Instance()->GetChallengeBattleType();
    const std::string face = UIBattleHudOrderSlot::FaceName(entry, challenge);
    const SideColors& colors = entry.isPlayer ? kPLAYER_COLORS : kMONSTER_COLORS;
    // Index 0 and 1 are the two looks. Both are painted now, so SetCurrentOrder later has nothing
    // to do but swap the objects. Each list is checked for its own size, as a prefab may fill them
    // unevenly.
    for (size_t i = 0; i < 2; ++i) {
        if (i < m_OrderSlotFace.size()) ResourcesLoad::UpdateInGameCharacterUIImage(m_OrderSlotFace[i].Get(), face);
        if (i < m_SpriteInnerLine.size() && m_SpriteInnerLine[i]) m_SpriteInnerLine[i]->SetColor(Hex(colors.innerLine));
        if (i < m_OrderSlotBg.size())
            if (UIGradient* gradient = m_OrderSlotBg[i].Get()) {
                gradient->ColorA = Hex(colors.gradientA);
                gradient->ColorB = Hex(colors.gradientB);
                // The colours are plain fields, so the gradient is marked dirty by hand to have
                // its vertices rebuilt with them.
                gradient->SetVerticesDirty();
            }
    }
    for (const auto& cover : {m_SpriteBlackBGOn, m_SpriteBlackBGOff})
        if (cover) cover->SetActive(entry.isActionTurnEnd);
}

// Exactly one look is active after a call when both objects are set; IsCurrentOrder reads the
// selection back from m_objOn.
void UIBattleHudOrderInfoSlot::SetCurrentOrder(bool isView) {
    if (m_objOn) m_objOn->SetActive(isView);
    if (m_objOff) m_objOff->SetActive(!isView);
}

void UIBattleHudOrderInfoSlot::SetPlayTarget(bool isPlayer) {
    if (PlayerTargetIocn) PlayerTargetIocn->SetActive(isPlayer);
    if (EnemyTargetIocn) EnemyTargetIocn->SetActive(!isPlayer);
}

void UIBattleHudOrderInfoSlot::HandleClick() {
    // The base class handles the click first; the popup's handler comes last and is optional.
    TouchEventButton::HandleClick();
    if (onClickSlot) onClickSlot(this);
}

// ---- Popup ----------------------------------------------------------------------------

void UIBattleHudOrderInfoPopup::Initialization() {
    SUI::Initialization();
    Pooling::Instance()->Create<EnemySkillInformation>(m_SkillInfoOrigin, kSKILL_POOL_COUNT);
    // Emptied first, so that a failed copy below leaves its element absent instead of pointing at
    // an icon of an earlier run.
    m_EnemyWeakenssDict.clear();
    if (!m_EnemyWeaknessOrigin || !m_EnemyWeaknessRoot) return;
    for (kELEMENTAL element : kELEMENTALS) {
        engine::SceneObject* copy = engine::Instantiate(*m_EnemyWeaknessOrigin, m_EnemyWeaknessRoot.Get());
        // The search includes inactive children, so a template saved with its icon switched off
        // still works.
        engine::Image* icon = copy ? copy->GetComponentInChildren<engine::Image>(true) : nullptr;
        if (!icon) continue;
        ResourcesLoad::UpdateElementalIcon(icon, element, true);
        icon->SetColor(ColorHelper::ElementalIconColorHelper(element).ToColor());
        m_EnemyWeakenssDict[element] = icon;
    }
}

void UIBattleHudOrderInfoPopup::OnEnable() {
    SUI::OnEnable();
    // Each time the popup is enabled it starts on the information page. The toggles are set
    // without notifying their listeners, which is why ShowPages has to apply the state itself.
    if (m_InfoToggle) m_InfoToggle->SetIsOnWithoutNotify(true);
    if (m_SkillInfoToggle) m_SkillInfoToggle->SetIsOnWithoutNotify(false);
    ShowPages();
}

void UIBattleHudOrderInfoPopup::ShowPages() {
    // A missing information toggle counts as on and a missing skill toggle as off, so a prefab
    // without toggles shows the information page alone.
    if (m_info) m_info->SetActive(!m_InfoToggle || m_InfoToggle->IsOn());
    if (m_skill) m_skill->SetActive(m_SkillInfoToggle && m_SkillInfoToggle->IsOn());
}

void UIBattleHudOrderInfoPopup::InitData(const UnitBaseData& entry) {
    // SetInitOrderTurn appends to the slot list, so the old column must be cleared first or the
    // entries would appear twice.
    ClearOrderView();
    const std::vector<UnitBaseData> turnList =
        CharacterManager::HasInstance() ? CharacterManager::Instance()->GetTurnList() : std::vector<UnitBaseData>{};
    // The pages below use the entry passed in, not the list. If its m_Suid is no longer in the
    // turn list, no slot is selected but the pages still show that unit.
    SetInitOrderTurn(turnList, entry.m_Suid);
    UpdateSkillInfo(entry);
    UpdateInfo(entry);
}

void UIBattleHudOrderInfoPopup::ClearOrderView() {
    for (auto it = m_OrderSlotList.rbegin(); it != m_OrderSlotList.rend(); ++it)
        if (*it) engine::Object::Destroy((*it)->GetSceneObject());
    m_OrderSlotList.clear();
}

void UIBattleHudOrderInfoPopup::SetInitOrderTurn(const std::vector<UnitBaseData>& entries, uint64_t suid) {
    if (!m_OrderSlot || !m_CurrentOrder) return;
    // The slots' handlers hold this Ref instead of a bare this pointer and test it at click time,
    // so a click that comes after the popup is gone does nothing.
    engine::Ref<UIBattleHudOrderInfoPopup> self(this);
    for (const UnitBaseData& entry : entries) {
        engine::SceneObject* copy = engine::Instantiate(*m_OrderSlot, m_CurrentOrder.Get());
        UIBattleHudOrderInfoSlot* slot = copy ? copy->GetComponent<UIBattleHudOrderInfoSlot>() : nullptr;
        // A template without the slot component is of no use here; its copy is destroyed at once,
        // since it never enters m_OrderSlotList and ClearOrderView would not find it.
        if (!slot) {
            if (copy) engine::Object::Destroy(copy);
            continue;
        }
        copy->SetActive(true);
        copy->GetTransform()->SetLocalPosition({0, 0, 0});
        copy->GetTransform()->SetLocalScale({1, 1, 1});
        slot->SetInitDat(entry);
        // Selection goes by m_Suid, the key of the single entry, whereas the tables are looked up
        // by m_Cuid.
        slot->SetCurrentOrder(entry.m_Suid == suid);
        slot->onClickSlot = [self](UIBattleHudOrderInfoSlot* clicked) {
            if (UIBattleHudOrderInfoPopup* popup = self.Get()) popup->OnSlotClicked(clicked);
        };
        m_OrderSlotList.push_back(slot);
    }
}

void UIBattleHudOrderInfoPopup::OnSlotClicked(UIBattleHudOrderInfoSlot* slot) {
    // All slots are deselected before the checks, so a click without a filled slot leaves the
    // column with no selection and the pages as they were.
    for (const auto& other : m_OrderSlotList)
        if (other) other->SetCurrentOrder(false);
    if (!slot || !slot->m_HasEntry) return;
    // Back to the top, because the information page may still be scrolled down from the previous
    // unit.
    if (m_InfoScrollRect) m_InfoScrollRect->SetVerticalNormalizedPosition(1);
    slot->SetCurrentOrder(true);
    const UnitBaseData entry = slot->unitBase;
    UpdateSkillInfo(entry);
    UpdateInfo(entry);
}

void UIBattleHudOrderInfoPopup::UpdateSkillInfo(const UnitBaseData& entry) {
    if (m_SkillInfoCanvasGroup) m_SkillInfoCanvasGroup->SetAlpha(1);
    // The old rows are disposed before new ones are popped. This also happens when the actor
    // lookup below fails, so a unit without an actor row shows an empty skill page, not the
    // previous unit's skills.
    for (const auto& info : m_SkillInfoList)
        if (info) info->DisposeObject();
    m_SkillInfoList.clear();
    UnitBase* unit = CharacterManager::HasInstance() ? LiveUnit(CharacterManager::Instance()->GetUnitFindCuid(entry.m_Cuid)) : nullptr;
    TableManager* tables = TableManager::Instance();
    const ActorData* actor = tables->GetActorData(entry.m_Cuid);
    if (!actor) return;
    engine::Transform* content = m_SkillScrollRect ? m_SkillScrollRect->Content() : nullptr;
    const auto ids = actor->BaseSkillGroup.AllSkill();
    // Display number of the row, counted apart from the position p. With ids {11, 0, 12, 0, 0, 13}
    // the rows are numbered 1, 2 and 3, while their types come from positions 0, 2 and 5: Normal,
    // Active and Passive_Always.
    int order = 1;
    for (size_t p = 0; p < ids.size(); ++p) {
        if (ids[p] == 0) continue;
        // The type depends on the position in the group, so empty positions are skipped but not
        // closed up. A position past the table gets None.
        const kSkillType type = p < kSKILL_TYPES.size() ? kSKILL_TYPES[p] : kSkillType::None;
        // A unit that died since the popup opened has no live levels to show.
        const int level = unit ? UnitBase::GetEsperDataSkillLevel(actor->Index, type) : 0;
        EnemySkillInformation* info = Pooling::Instance()->Pop<EnemySkillInformation>(content);
        if (!info) break;
        info->UpdateSkillInfo(level, order, tables->GetSkillData(ids[p]));
        info->Show();
        m_SkillInfoList.push_back(info);
        ++order;
    }
}

void UIBattleHudOrderInfoPopup::UpdateInfo(const UnitBaseData& entry) {
    TableManager* tables = TableManager::Instance();
    TextManager* texts = TextManager::Instance();
    // May be null; name and description are then set to empty text, so nothing of the previously
    // shown unit remains.
    const CharacterData* character = tables->GetCharacterData(entry.m_Cuid);
    ResourcesLoad::UpdateInGameStanding(entry.isPlayer, m_characterStanding.Get(), entry);
    if (textName) textName->SetText(character ? texts->GetBundleText(character->Name_DESC) : std::string());
    if (textinfo) textinfo->SetText(character ? texts->GetBundleText(character->Desc_DESC) : std::string());
    if (textLV) textLV->SetText(texts->GetBundleTextFormating(kTEXT_LEVEL, {entry.m_Lv}));

    if (m_bpObj) m_bpObj->SetActive(entry.isPlayer);
    if (UIGradient* gradient = m_hpGradient.Get()) {
        gradient->ColorA = Hex(entry.isPlayer ? "#168D38" : "#B6182B");
        gradient->ColorB = Hex(entry.isPlayer ? "#157F34" : "#BF1313");
        gradient->SetVerticesDirty();
    }
    if (m_hpImage) m_hpImage->SetFillAmount(Ratio(entry._CurrentHp, entry._MaxHp));
    if (m_bpImage) m_bpImage->SetFillAmount(Ratio(entry._CurrentBp, entry._MaxBp));

    if (m_EnemyWeaknessObj) m_EnemyWeaknessObj->SetActive(!entry.isPlayer);
    if (!entry.isPlayer) {
        // The icons are shared by all monsters shown in turn, so all are switched off before this
        // one's weaknesses are switched on. Without a spawner row none is lit.
        for (const auto& [element, icon] : m_EnemyWeakenssDict)
            if (icon) icon->GetSceneObject()->SetActive(false);
        if (const SpawnerMonData* spawner = tables->GetSpawnerMonDataByActorID(entry.m_Cuid))
            for (const auto& weak : spawner->Weak) {
                auto it = m_EnemyWeakenssDict.find(weak.Elemental);
                if (it != m_EnemyWeakenssDict.end() && it->second) it->second->GetSceneObject()->SetActive(true);
            }
    }

    for (const auto& icon : m_BattleHudBuffList)
        if (icon) engine::Object::Destroy(icon->GetSceneObject());
    m_BattleHudBuffList.clear();
    // Looked up by m_Suid, unlike the skill page's lookup by m_Cuid, as buffs belong to one unit
    // on the field. When the unit is not found the row stays empty and is hidden below.
    UnitBase* unit = CharacterManager::HasInstance() ? CharacterManager::Instance()->GetUnitSuid(entry.m_Suid) : nullptr;
    if (unit)
        for (const auto& [id, record] : unit->activeBuffs)
            UIBattleHudBuff::AddToRow(m_buffObj.Get(), m_BattleHudBuff.get(), m_BattleHudBuffList, record,
                                      "[UIBattleHudOrderInfoPopup] the buff icon template has no icon");
    if (m_buffObj) m_buffObj->SetActive(!m_BattleHudBuffList.empty());
}

// Switches the pages directly without touching the toggles, and rewinds the page it shows.
void UIBattleHudOrderInfoPopup::OnTouchInfoTab() {
    if (m_info) m_info->SetActive(true);
    if (m_skill) m_skill->SetActive(false);
    if (m_InfoScrollRect) m_InfoScrollRect->SetVerticalNormalizedPosition(1);
}

void UIBattleHudOrderInfoPopup::OnTouchSkillTab() {
    if (m_info) m_info->SetActive(false);
    if (m_skill) m_skill->SetActive(true);
    if (m_SkillScrollRect) m_SkillScrollRect->SetVerticalNormalizedPosition(1);
}

void UIBattleHudOrderInfoPopup::OnTouchEnd() { GetSceneObject()->SetActive(false); }

void UIBattleHudOrderInfoPopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<UIBattleHudOrderInfoPopup>(); }

// The pointer form of any_cast gives null for another type instead of throwing, so the notice can
// be tried against both enumerations in turn. The HUD's values are mapped by name, so their
// numbers need not match this popup's.
std::optional<UIBattleHudOrderInfoPopup::kNOTIFY> UIBattleHudOrderInfoPopup::NoticeOf(const std::any& notice) {
    if (const auto* own = std::any_cast<kNOTIFY>(&notice)) return *own;
    if (const auto* hud = std::any_cast<UIBattleHud::kNOTIFY>(&notice)) {
        switch (*hud) {
        case UIBattleHud::kNOTIFY::ShowBuffTooltip: return kNOTIFY::ShowBuffTooltip;
        case UIBattleHud::kNOTIFY::HideBuffTooltip: return kNOTIFY::HideBuffTooltip;
        }
    }
    return std::nullopt;
}

void UIBattleHudOrderInfoPopup::Notify(const std::any& notice) {
    // An unknown notice gives an empty optional, which equals no value, so it falls through here
    // and in ReceiveObject.
    if (NoticeOf(notice) == kNOTIFY::HideBuffTooltip && m_BuffTooltip) m_BuffTooltip->Hide();
}

void UIBattleHudOrderInfoPopup::ReceiveObject(const std::any& message, SBehaviour* obj) {
    if (NoticeOf(message) == kNOTIFY::ShowBuffTooltip) ShowTooltip(obj);
}

void UIBattleHudOrderInfoPopup::ShowTooltip(SBehaviour* sender) {
    // Held as a Ref because the tooltip may be created later than this call; the slot is read
    // again when the callback runs. A sender of another type gives null here.
    engine::Ref<EnemySkillInfoBuffSlot> slot = dynamic_cast<EnemySkillInfoBuffSlot*>(sender);
    // An open tooltip is reused, so moving from one buff to the next does not stack a second one.
    if (EnemySkillInfoBuffTooltip* open = UIInstanceManager::Instance()->GetObject<EnemySkillInfoBuffTooltip>()) {
        m_BuffTooltip = open;
        open->Show(slot.Get());
        return;
    }
    engine::Ref<UIBattleHudOrderInfoPopup> self(this);
    PrefabCreator::CreateBundleSUI<EnemySkillInfoBuffTooltip>([self, slot](EnemySkillInfoBuffTooltip* tooltip) {
        UIOrderManager::Instance()->SetTopSUI<EnemySkillInfoBuffTooltip>();
        if (UIBattleHudOrderInfoPopup* popup = self.Get()) popup->m_BuffTooltip = tooltip;
        tooltip->Show(slot.Get());
    });
}

void UIBattleHudOrderInfoPopup::DisposeObject() {
    // The rows go back before the pools they came from are cleared, and both come before the base
    // class disposes the popup itself.
    for (const auto& info : m_SkillInfoList)
        if (info) info->DisposeObject();
    m_SkillInfoList.clear();
    if (Pooling::HasInstance()) {
        Pooling::Instance()->Clear<EnemySkillInfoBuffSlot>();
        Pooling::Instance()->Clear<EnemySkillInformation>();
    }
    SUI::DisposeObject();
}
