/*
 * Fills the stat and element popups and the before/after rows used for growth steps. The popups go
 * through the slots their template lists: each slot carries its own stat or element type, and that
 * type decides what it shows. Both popups close the same way, through the escape event. The text
 * row is pooled, so it shows itself when filled and goes back to the pool when disposed of.
 */
#include "client/features/character/CharacterInformationPopups.h"

#include "client/data/player/UserEntityData.h"
#include "client/data/tables/StateHelper.h"
#include "client/data/tables/SkillTables.h"
#include "client/features/character/CharacterInformationWidgets.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"

namespace {
constexpr int kSOUND_CLOSE = 5;

using sceneobjects::SetText;
void ShowObject(const engine::Ref<engine::SceneObject>& obj, bool active) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(active);
}
} // namespace

void CharacterInformationStatSlot::UpdateUI(const std::string& value) { SetText(m_TextOfValue, value); }

void CharacterInformationStatPopup::UpdateUI(const UserEntityData* data) {
    const auto* esper = dynamic_cast<const UserEsperData*>(data);
    if (!esper) return;
    // The slot chooses its stat, so a line can be added or reordered in the template without a
    // change here. Empty references are skipped.
    for (const auto& ref : m_ListOfSlots)
        if (CharacterInformationStatSlot* slot = ref.Get())
            slot->UpdateUI(CharacterInformationNumberText(StateHelper::StateSingleDouble(*esper, slot->StatType())));
}

// Destroy comes last because the popup may be gone after it; nothing here may touch a member past
// that call.
void CharacterInformationStatPopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<CharacterInformationStatPopup>();
}

void CharacterInformationTypeSlot::UpdateUI(bool isTrue) { ShowObject(m_ObjectOfSelect, isTrue); }

void CharacterInformationTypePopup::UpdateUI(kELEMENTAL currentElemetal) {
    for (const auto& ref : m_ListOfSlots) {
        CharacterInformationTypeSlot* slot = ref.Get();
        if (!slot) continue;
        const bool isCurrent = slot->ElementalType() == currentElemetal;
        slot->UpdateUI(isCurrent);
        // This changes the order among the siblings only, not m_ListOfSlots, so the loop is not
        // disturbed. Earlier moves are not undone: showing B and then C on A, B, C leaves C, B, A.
        if (isCurrent) slot->CacheTransform()->SetAsFirstSibling();
    }
}

void CharacterInformationTypePopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<CharacterInformationTypePopup>();
}

void CharacterInformationStatUpgradeSlot::UpdateUI(kSTAT stat, double before, double after) {
    if (engine::Image* icon = m_ImageOfStatIcon.Get()) ResourcesLoad::UpdateStatImage(icon, stat);
    const StatData* row = TableManager::Instance()->GetStatData(stat);
    // A stat without a table row gets an empty name, which also clears the name left by the
    // previous stat.
    SetText(m_TextOfStatName, row ? TextManager::Instance()->GetBundleText(row->Index_DESC) : std::string());
    SetText(m_TextOfBefore, CharacterInformationNumberText(before));
    SetText(m_TextOfAfter, CharacterInformationNumberText(after));
}

void CharacterInformationStatUpgradeSlot::AfterSetActive(bool isOn) { ShowObject(m_ObjectOfAfter, isOn); }

void CharacterInformationSkillStatUpgradeSlot::UpdateUI(const std::string& type, const std::string& before,
                                                        const std::string& after) {
    SetText(m_TextOfType, type);
    SetText(m_TextOfBefore, before);
    SetText(m_TextOfAfter, after);
    // Both objects are set on every fill, since a reused row may still have them hidden or shown
    // from its last use.
    ShowObject(m_ObjectOfArrow, !after.empty());
    ShowObject(m_ObjectOfAfter, !after.empty());
    Show();
}

// Hands the row back for reuse instead of destroying it, so its old texts stay until the next
// UpdateUI.
void CharacterInformationSkillStatUpgradeSlot::DisposeObject() { Pooling::Instance()->Push(this); }
