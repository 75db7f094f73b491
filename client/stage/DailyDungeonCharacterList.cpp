/*
 * Lists the released espers or guides of one team, owned ones first. The popup collects table
 * rows, lets a sorting rule drop those that do not fit and order the rest, then fills one pooled
 * slot for each row left. Any change of type, team or grade goes through UpdateSortingData, which
 * returns the slots and builds everything again. Ownership comes from the player's data, while the
 * rows are the tables' own and are not copied.
 */
#include "client/stage/DailyDungeonCharacterList.h"

#include <algorithm>
#include <string>

#include "client/data/player/DataManager.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"

namespace {
bool OwnsEsper(int index) { return DataManager::Instance()->GetEsperData(index) != nullptr; }
// The result may be null or an empty list, and both mean not owned.
bool OwnsGuide(int index) {
    const auto copies = DataManager::Instance()->GetGuideDatas(index);
    return copies && !copies->empty();
}
// An index without a character row counts as not released.
bool IsReleased(int characterIndex) {
    const CharacterData* character = TableManager::Instance()->GetCharacterData(characterIndex);
    return character && character->IsService;
}
// Null rows are dropped before the filter sees them, so the filters and the sorts after them can
// dereference freely.
void RemoveIf(std::vector<const UserCharacterData*>& rows, const std::function<bool(const UserCharacterData&)>& drop) {
    std::erase_if(rows, [&drop](const UserCharacterData* row) { return !row || drop(*row); });
}
} // namespace

void DailyDungeonSortingRule::UpdateSorting(std::vector<const UserCharacterData*>& tabItemDatas, kTEAM_TYPE, kGRADE) {
    // Without m_SortingDatas the rows are still filtered, but keep the order they came in.
    if (m_SortingDatas && !tabItemDatas.empty()) Sort(tabItemDatas);
}

void DailyDungeonSortingEsperRule::SetDefaultSortingRule() {
    using S = SortingHelper::kSORTING_TYPE;
    // These keys describe the order, but Sort has its own comparison written out and does not read
    // them. A change here needs the same change there.
    kSORTING_DATA = {TextManager::Instance()->GetBundleText(kTEXT_TITLE), {S::EsperCurrentHave, S::EsperGrade, S::Index}};
    m_SortingDatas = &kSORTING_DATA;
}

// Keeps the team's espers, without the enemy rows that share the same table type. The grade is
// passed on but filters nothing here.
void DailyDungeonSortingEsperRule::UpdateSorting(std::vector<const UserCharacterData*>& rows, kTEAM_TYPE teamType, kGRADE grade) {
    RemoveIf(rows, [teamType](const UserCharacterData& row) {
        const auto* esper = dynamic_cast<const ActorData*>(&row);
        return !esper || esper->TeamType != teamType || esper->Type == ActorData::kTYPE::Enemy;
    });
    DailyDungeonSortingRule::UpdateSorting(rows, teamType, grade);
}

// Owned first, then the higher grade, then the lower index. Owned grade 3 index 20, unowned grade
// 5 index 10 and owned grade 5 index 30 come out as 30, 20, 10.
void DailyDungeonSortingEsperRule::Sort(std::vector<const UserCharacterData*>& rows) {
    std::vector<const UserCharacterData*> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(), [](const UserCharacterData* a, const UserCharacterData* b) {
        const bool ownsA = OwnsEsper(a->INDEX()), ownsB = OwnsEsper(b->INDEX());
        // Each key decides only when the one before is equal, which keeps the comparison a strict
        // order, as std::stable_sort requires.
        if (ownsA != ownsB) return ownsA;
        if (a->GRADE() != b->GRADE()) return a->GRADE() > b->GRADE();
        return a->INDEX() < b->INDEX();
    });
    rows = std::move(sorted);
}

void DailyDungeonSortingGuideRule::SetDefaultSortingRule() {
    using S = SortingHelper::kSORTING_TYPE;
    kSORTING_DATA = {TextManager::Instance()->GetBundleText(kTEXT_TITLE), {S::GuideCurrentHave, S::GuideGrade, S::Index}};
    m_SortingDatas = &kSORTING_DATA;
}

// Unlike the espers, guides are also cut down to the chosen grade.
void DailyDungeonSortingGuideRule::UpdateSorting(std::vector<const UserCharacterData*>& rows, kTEAM_TYPE teamType, kGRADE grade) {
    RemoveIf(rows, [teamType, grade](const UserCharacterData& row) {
        const auto* guide = dynamic_cast<const GuideData*>(&row);
        return !guide || guide->TeamType != teamType || guide->Grade != grade;
    });
    DailyDungeonSortingRule::UpdateSorting(rows, teamType, grade);
}

// No grade comparison is needed, since UpdateSorting has left a single grade: ownership decides,
// then the lower index.
void DailyDungeonSortingGuideRule::Sort(std::vector<const UserCharacterData*>& rows) {
    std::vector<const UserCharacterData*> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(), [](const UserCharacterData* a, const UserCharacterData* b) {
        const bool ownsA = OwnsGuide(a->INDEX()), ownsB = OwnsGuide(b->INDEX());
        if (ownsA != ownsB) return ownsA;
        return a->INDEX() < b->INDEX();
    });
    rows = std::move(sorted);
}

// ---- Slot --------------------------------------------------------------------

void DailyDungeonCharacterListSlot::UpdateUI(const UserCharacterData* data) {
    // With null only the pointer is cleared; the pictures and texts of the earlier row stay, so a
    // caller should not show such a slot.
    m_Data = data;
    if (!data) return;
    const bool esper = data->CLASS() == UserCharacterData::kCLASS::Esper;
    if (m_ObjectOfCharacter) m_ObjectOfCharacter->SetActive(esper);
    if (m_ObjectOfGuide) m_ObjectOfGuide->SetActive(!esper);
    if (m_ObjectOfGrade) m_ObjectOfGrade->SetActive(esper);
    if (m_ObjectOfElemental) m_ObjectOfElemental->SetActive(esper);
    TextManager* texts = TextManager::Instance();
    // Stays false for a row that is neither an esper nor a guide, which then shows as not owned.
    bool owned = false;
    if (const auto* actor = dynamic_cast<const ActorData*>(data)) {
        ResourcesLoad::UpdateInGameCharacterUIImage(m_ImageOfCharacter.Get(), "GridCharacterFace_" + std::to_string(actor->Index));
        if (engine::Text* name = m_TextOfName.Get()) name->SetText(texts->GetBundleText(actor->NAME_INDEX()));
        ResourcesLoad::UpdateElementalIcon(m_ImageOfElemental.Get(), actor->Elemental, true);
        engine::Image* grade = m_ImageOfGrade.Get();
        // The image's current height is passed along with the grade, or 0 when no image is bound.
        ResourcesLoad::UpdateActorGradeImage(grade, actor->Grade, grade ? grade->GetTransform()->RectSize().y : 0);
        owned = DataManager::Instance()->GetEsperData(actor->Index) != nullptr;
    } else if (const auto* guide = dynamic_cast<const GuideData*>(data)) {
        ResourcesLoad::UpdateInventoryGuideImage(m_ImageOfGuide.Get(), guide->Index, true);
        if (engine::Text* name = m_TextOfName.Get()) name->SetText(texts->GetBundleText(guide->Index_DESC));
        // The obtained-ids list, not the owned copies: a guide given away stays obtained.
        const std::vector<int> obtained = DataManager::Instance()->GetGuideIndexAll();
        // Sorting asks OwnsGuide, which looks at the copies. A guide obtained and later given away
        // is therefore placed among the unowned but carries no not-owned mark.
        owned = std::find(obtained.begin(), obtained.end(), guide->Index) != obtained.end();
    }
    if (m_ObjectOfNotOwned) m_ObjectOfNotOwned->SetActive(!owned);
    if (UIGradient* gradient = m_GradientOfBackground.Get()) {
        const auto [a, b] = ColorHelper::GradeToSlotColor(data->GRADE());
        gradient->ColorA = a.ToColor();
        gradient->ColorB = b.ToColor();
        // Off and on again, so that the graphic redraws with the new pair.
        gradient->SetEnabled(false);
        gradient->SetEnabled(true);
        gradient->SetVerticesDirty();
    }
}

void DailyDungeonCharacterListSlot::DisposeObject() {
    // A pooled slot keeps no pointer to its last row.
    m_Data = nullptr;
    Pooling::Instance()->Push<DailyDungeonCharacterListSlot>(this);
}

// ---- Popup -------------------------------------------------------------------

void DailyDungeonCharacterListPopup::Initialization() {
    SUI::Initialization();
    // The pool has to be there before UpdateUI, whose rebuild pops from it.
    PrefabCreator::CreatePoolBundle<DailyDungeonCharacterListSlot>(1);
}

void DailyDungeonCharacterListPopup::DisposeObject() {
    // The slots go back to their pool before the base class disposes of the popup.
    DisposeSlots();
    SUI::DisposeObject();
}

void DailyDungeonCharacterListPopup::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<DailyDungeonCharacterListPopup>(); }

// Type and team are stored first because the rebuild reads them as members. The grade is not a
// parameter: the one last chosen stays in force.
void DailyDungeonCharacterListPopup::UpdateUI(kTYPE popupType, kTEAM_TYPE teamType) {
    m_PopupType = popupType;
    m_TeamType = teamType;
    UpdateSortingData();
    if (engine::Text* title = m_TextOfTitle.Get()) {
        // A team without a text gives an empty name, and the title is still set.
        const std::string team = TextManager::Instance()->GetTeamTypeText(teamType).value_or("");
        title->SetText(TextManager::Instance()->GetBundleTextFormating(popupType == kTYPE::Esper ? kTEXT_TITLE_ESPER : kTEXT_TITLE_GUIDE, {team}));
    }
    // Only guides are filtered by grade, so the toggle is hidden for espers.
    if (m_ObjectOfGradeToggle) m_ObjectOfGradeToggle->SetActive(popupType == kTYPE::Guide);
}

void DailyDungeonCharacterListPopup::OnTouchGrade(int grade) {
    // The number is cast unchecked; a value that no guide has simply gives an empty list.
    m_Grade = static_cast<kGRADE>(grade);
    UpdateSortingData();
}

// Collects every released row of the type, for all teams and grades; the sorting rule narrows it
// down. A guide is released when the character named by its GuideGroupID is, an esper by its own
// Index.
std::vector<const UserCharacterData*> DailyDungeonCharacterListPopup::SourceRows(kTYPE popupType) {
    std::vector<const UserCharacterData*> rows;
    TableManager* tables = TableManager::Instance();
    if (popupType == kTYPE::Guide) {
        for (const GuideData* guide : tables->GetGuideDatas())
            if (guide && IsReleased(guide->GuideGroupID)) rows.push_back(guide);
    } else {
        for (const ActorData* esper : tables->GetActorDatas())
            if (esper && IsReleased(esper->Index)) rows.push_back(esper);
    }
    return rows;
}

void DailyDungeonCharacterListPopup::UpdateSortingData() {
    // Old slots go back first, so that the loop below can reuse them and the content does not hold
    // two lists at once.
    DisposeSlots();
    // A new rule is made on each rebuild, so it always matches the current type and carries
    // nothing over from the last one.
    if (m_PopupType == kTYPE::Guide) m_SortingRule = std::make_unique<DailyDungeonSortingGuideRule>();
    else m_SortingRule = std::make_unique<DailyDungeonSortingEsperRule>();
    std::vector<const UserCharacterData*> rows = SourceRows(m_PopupType);
    m_SortingRule->UpdateSorting(rows, m_TeamType, m_Grade);
    engine::ScrollRect* scroll = m_ScrollOfContent.Get();
    for (const UserCharacterData* row : rows) {
        // Without a scroll the slots are popped with no parent.
        auto* slot = Pooling::Instance()->Pop<DailyDungeonCharacterListSlot>(scroll ? scroll->Content() : nullptr);
        // An empty pop ends the list early; the slots made so far stay and are tracked.
        if (!slot) break;
        slot->UpdateUI(row);
        // Every row left has passed the rule's filter, which removed the nulls.
        slot->GetSceneObject()->SetName("Character_" + std::to_string(row->INDEX()));
        slot->Show();
        // Tracked so that DisposeSlots can return it; a slot left out here would stay in the
        // content after the next rebuild.
        m_ListOfSlots.emplace_back(slot);
    }
}

void DailyDungeonCharacterListPopup::DisposeSlots() {
    for (const auto& slot : m_ListOfSlots)
        if (DailyDungeonCharacterListSlot* s = slot.Get()) s->DisposeObject();
    m_ListOfSlots.clear();
}

// Slots whose Ref gives null are left out, so the result can be shorter than m_ListOfSlots and its
// indexes may differ. The pointers hold until the next rebuild, which returns the slots to the
// pool.
std::vector<DailyDungeonCharacterListSlot*> DailyDungeonCharacterListPopup::Slots() const {
    std::vector<DailyDungeonCharacterListSlot*> out;
    for (const auto& slot : m_ListOfSlots)
        if (DailyDungeonCharacterListSlot* s = slot.Get()) out.push_back(s);
    return out;
}
