/*
 * Draws buff and debuff icons, keeps rows of them, and fills a skill tooltip that shows a skill's
 * buffs with the same icon class. AddToRow clones a template, stores the record through InitData
 * and lets ApplyLook choose a face; SetBuff and SetDeBuff draw from the stored entry and table
 * row, so data must be set before the look. The list passed in by the caller is the state the row
 * helpers share, and ShowRow derives the row's visibility from it. A long press selects the icon
 * and sends it to the HUD for its tooltip, and deselection may ask the HUD to close it.
 */
#include "client/battle/UIBattleHudBuff.h"

#include <algorithm>

#include "client/battle/CharacterManager.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UnitBase.h"
#include "client/data/tables/SkillTables.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/battle/enemy/EnemySkillInfoBuffTooltip.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"

void UIBattleHudBuff::Start() {
    // Both faces get the same handler, since SetBuff and SetDeBuff switch between them later. An
    // unassigned area is skipped.
    for (TouchEventButton* area : {BtnOnTouchBuff.Get(), BtnOnTouchdBuff.Get()}) {
        if (!area) continue;
        engine::Ref<UIBattleHudBuff> self = this;
        area->OnLongClick.Add(this, [self] {
            if (UIBattleHudBuff* icon = self.Get()) icon->OnInGameTouch();
        });
    }
}

// A null record, a missing table row or an EffectID of 0 leaves the icon exactly as it was,
// neither refilled nor shown.
void UIBattleHudBuff::InitData(const std::shared_ptr<SkillBuffData>& record) {
    if (!record || !record->buffTableData || record->buffTableData->EffectID == 0) return;
    m_buffData = record;
    SetEntry(record->buff, record->buffTableData);
    Show();
}

// Enough for SetBuff and SetDeBuff to draw, but it leaves m_buffData alone, which SetBerserk reads
// for its picture. The tooltip's icons are filled this way.
void UIBattleHudBuff::SetEntry(const ::Buff& entry, const BuffData* row) {
    buff = entry;
    buffTableData = row;
}

// The argument is ignored: the call turns the buff face on and the debuff face off. The number
// starts as the entry's Duration; CountInRow can replace it later.
void UIBattleHudBuff::SetBuff(bool) {
    if (m_buffObj) m_buffObj->SetActive(true);
    if (m_deBuffObj) m_deBuffObj->SetActive(false);
    if (buffTableData) ResourcesLoad::UpdateInGameUIImage(m_buffIconImage.Get(), buffTableData->IconPath);
    SetBuffCount(buff.Duration);
}

void UIBattleHudBuff::SetDeBuff(bool) {
    if (m_deBuffObj) m_deBuffObj->SetActive(true);
    if (m_buffObj) m_buffObj->SetActive(false);
    if (buffTableData) ResourcesLoad::UpdateInGameUIImage(m_debuffIconImage.Get(), buffTableData->IconPath);
    SetdeBufftCount(buff.Duration);
}

namespace {
// A count of 3 shows "3"; at 0 or below the text is still written, but its object is hidden, so
// the icon stays without a number.
void ShowCount(engine::Text* text, int count) {
    if (!text) return;
    text->SetText(std::to_string(count));
    text->GetSceneObject()->SetActive(count > 0);
}
} // namespace

void UIBattleHudBuff::SetBuffCount(int count) { ShowCount(m_buffCount.Get(), count); }

void UIBattleHudBuff::SetdeBufftCount(int count) { ShowCount(m_debuffCount.Get(), count); }

// Uses the debuff face, but takes the picture from the skill's row instead of the buff's and
// leaves the number untouched.
void UIBattleHudBuff::SetBerserk() {
    if (!buffTableData || buffTableData->EffectID == 0) return;
    if (m_deBuffObj) m_deBuffObj->SetActive(true);
    if (m_buffObj) m_buffObj->SetActive(false);
    if (m_buffData && m_buffData->skillTableData)
        ResourcesLoad::UpdateInGameUIImage(m_debuffIconImage.Get(), m_buffData->skillTableData->IconPath);
}

void UIBattleHudBuff::OnInGameTouch() {
    // Selected, a later press elsewhere deselects the icon, which closes the tooltip.
    if (engine::EventSystem* events = engine::EventSystem::Current(); events && !events->AlreadySelecting())
        events->SetSelectedGameObject(GetSceneObject());
    // Sent even when the selection above was skipped. The icon itself travels as the message, so
    // the receiver can read its buff.
    UIInstanceManager::Instance()->SendObject<UIBattleHud>(UIBattleHud::kNOTIFY::ShowBuffTooltip, this);
}

void UIBattleHudBuff::OnInGameDeselect(engine::PointerEventData&) { HideTooltipUnlessPointedAt(); }

// Deselection also happens when the press lands on the tooltip itself, and closing it then would
// make it impossible to touch. Without a raycaster the hide request goes out directly.
void UIBattleHudBuff::HideTooltipUnlessPointedAt() {
    if (engine::GraphicRaycaster* raycaster = CanvasManager::Instance()->GetGraphicRaycaster(kTAG::UICanvas)) {
        std::vector<engine::GraphicHit> hits;
        raycaster->Raycast(engine::Input::MousePosition(), hits);
        for (const engine::GraphicHit& hit : hits) {
            if (!hit.Target) continue;
            // The hit is usually a child graphic, so the walk climbs from it to the root; a
            // tooltip component on any ancestor keeps the tooltip open.
            for (engine::Transform* t = hit.Target->GetTransform(); t; t = t->Parent())
                if (t->GetSceneObject()->GetComponent<EnemySkillInfoBuffTooltip>()) return;
        }
    }
    UIInstanceManager::Instance()->Notify<UIBattleHud>(UIBattleHud::kNOTIFY::HideBuffTooltip);
}

// Goes by the record's own type, while CountInRow goes by the table row's. Berserk changes nothing
// here, so the clone keeps the template's faces.
void UIBattleHudBuff::ApplyLook(kBuffType type) {
    switch (type) {
    case kBuffType::Beneficial:
    case kBuffType::DotHeal: SetBuff(true); break;
    case kBuffType::Detrimental:
    case kBuffType::DotDamage: SetDeBuff(true); break;
    case kBuffType::Berserk: break;
    }
}

UIBattleHudBuff* UIBattleHudBuff::AddToRow(engine::SceneObject* row, const engine::Template* iconTemplate, IconList& list,
                                           const std::shared_ptr<SkillBuffData>& record, const char* missingLog) {
    // Repeats InitData's conditions before cloning, so a refused record never leaves a blank icon
    // in the row.
    if (!row || !iconTemplate || !record || !record->buffTableData || record->buffTableData->EffectID == 0) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*iconTemplate, row->GetTransform());
    if (!copy) return nullptr;
    copy->SetActive(true);
    UIBattleHudBuff* icon = copy->GetComponent<UIBattleHudBuff>();
    if (!icon) {
        if (missingLog) engine::Log::Error(missingLog);
        // The clone already hangs under the row, so it has to be destroyed here or it would remain
        // there without a list entry.
        engine::Object::Destroy(copy);
        return nullptr;
    }
    // Must precede ApplyLook, which reads the entry and table row stored here.
    icon->InitData(record);
    list.push_back(icon);
    icon->ApplyLook(record->buffType);
    return icon;
}

// Removes the first icon with this id from the list and hands it back without destroying it; what
// becomes of its object is up to the caller. An unknown id gives an empty reference.
engine::Ref<UIBattleHudBuff> UIBattleHudBuff::TakeFromRow(IconList& list, int buffId) {
    // Dead references go first, because the search below dereferences each remaining one.
    std::erase_if(list, [](const engine::Ref<UIBattleHudBuff>& icon) { return !icon; });
    auto it = std::find_if(list.begin(), list.end(), [buffId](const engine::Ref<UIBattleHudBuff>& icon) { return icon->buff.Index == buffId; });
    if (it == list.end()) return {};
    engine::Ref<UIBattleHudBuff> icon = *it;
    list.erase(it);
    return icon;
}

// Updates the first live icon with the index and stops, so a duplicate further along keeps its old
// number. With indices 7, 9, 9, a call for 9 changes the second icon alone.
void UIBattleHudBuff::CountInRow(const IconList& list, int buffIndex, int buffCount) {
    for (const auto& ref : list) {
        UIBattleHudBuff* icon = ref.Get();
        if (!icon || icon->buff.Index != buffIndex) continue;
        if (!icon->buffTableData) return;
        // The number must go to the text of the face being shown, hence the choice by buff type.
        switch (icon->buffTableData->BuffType) {
        case BuffData::kTYPE::Positive:
        case BuffData::kTYPE::DotHeal: icon->SetBuffCount(buffCount); break;
        case BuffData::kTYPE::Negative:
        case BuffData::kTYPE::DotDamage: icon->SetdeBufftCount(buffCount); break;
        case BuffData::kTYPE::Berserk: break;
        }
        return;
    }
}

void UIBattleHudBuff::ShowRow(engine::SceneObject* row, const IconList& list) {
    if (row) row->SetActive(!list.empty());
}

// ---- Skill tooltip ----------------------------------------------------------------

void UIToolTip::InitToolTip(bool isView) {
    if (textName) textName->SetEnabled(isView);
    if (textType) textType->SetEnabled(isView);
    if (m_buffObj) m_buffObj->SetActive(isView);
    if (lineObj) lineObj->SetActive(isView);
}

void UIToolTip::SetSkillInfo(const SkillData& skill) {
    // Level 1 stands when no unit is acting or it has no actor data. Otherwise the level comes
    // from the acting unit, and it affects the description text.
    int level = 1;
    if (CharacterManager::HasInstance())
        if (UnitBase* actor = CharacterManager::Instance()->GetUnitActionTurn(); actor && actor->actorDataInfo)
            level = UnitBase::GetEsperDataSkillLevel(actor->actorDataInfo->INDEX(), skill.Type);
    TextManager* texts = TextManager::Instance();
    if (textName) textName->SetText(texts->GetBundleText(skill.Index_DESC));
    if (textInfo) textInfo->SetText(skill.GetSkillDesc(level));
    int kind = 0;
    switch (skill.Type) {
    case kSkillType::Normal: kind = kTEXT_NORMAL; break;
    case kSkillType::Active: kind = kTEXT_ACTIVE; break;
    case kSkillType::Special: kind = kTEXT_SPECIAL; break;
    case kSkillType::Guiding: kind = kTEXT_GUIDING; break;
    default: break;
    }
    // A skill type outside the four above leaves the previous type text in place.
    if (kind != 0 && textType) textType->SetText(texts->GetBundleText(kind));

    // The tooltip can be filled repeatedly, so the previous skill's icons are destroyed and the
    // list emptied before new ones are added; stale entries would also make ShowRow keep an empty
    // row visible.
    for (const auto& icon : m_BattleHudBuffList)
        if (icon) engine::Object::Destroy(icon->GetSceneObject());
    m_BattleHudBuffList.clear();
    const TableManager* tables = TableManager::Instance();
    for (const ::Buff& entry : skill.Buff) {
        // Entries with Index 0 are passed over, as are those whose table row is missing.
        if (entry.Index == 0 || !m_BattleHudBuff || !m_buffObj) continue;
        const BuffData* row = tables->GetBuffData(entry.Index);
        if (!row) continue;
        engine::SceneObject* copy = engine::Instantiate(*m_BattleHudBuff, m_buffObj->GetTransform());
        if (!copy) continue;
        copy->SetActive(true);
        UIBattleHudBuff* icon = copy->GetComponent<UIBattleHudBuff>();
        if (!icon) {
            engine::Object::Destroy(copy);
            continue;
        }
        icon->SetEntry(entry, row);
        m_BattleHudBuffList.push_back(icon);
        switch (row->BuffType) {
        case BuffData::kTYPE::Positive:
        case BuffData::kTYPE::DotHeal: icon->SetBuff(true); break;
        case BuffData::kTYPE::Negative:
        case BuffData::kTYPE::DotDamage: icon->SetDeBuff(true); break;
        case BuffData::kTYPE::Berserk: break;
        }
    }
    // Runs after the loop because it depends on the finished list: a skill that produced no icons
    // hides the whole row.
    UIBattleHudBuff::ShowRow(m_buffObj.Get(), m_BattleHudBuffList);
}
