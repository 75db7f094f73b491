/*
 * Fills plain scroll lists with text rows and turns a touch on a row into a cheat request. A
 * popup's UpdateUI builds rows from the tables or the player's data and passes them to Fill, which
 * stores them and refills the list. The list's fill callback copies a row's value and text into a
 * cell, and a touch carries that value back through OnRowTouch to the network call. Initialize has
 * to come before the first Fill, since it supplies the cell template and the fill callback.
 */
#include "client/tools/CheatListPopups.h"

#include "client/data/player/DataManager.h"
#include "client/data/tables/MissionTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/net/NetworkManager.h"
#include "engine/scene/Resources.h"
#include "platform/Format.h"

void CheatDefaultSlot::RegisterTemplate() {
    // Both list popups share this one path, so whichever initializes second finds the template
    // registered and stops here.
    if (engine::Resources::HasTemplate(kPREFAB_PATH)) return;
    engine::Resources::RegisterTemplate(kPREFAB_PATH, [](engine::SceneObject& root) {
        engine::Transform* t = root.GetTransform();
        t->SetIsRect(true);
        t->SetSizeDelta({760, 80});
        auto* slot = root.AddComponent<CheatDefaultSlot>();
        root.AddComponent<engine::Image>();
        engine::Ref<CheatDefaultSlot> self(slot);
        root.AddComponent<engine::Button>()->OnClick().AddPersistentListener([self] {
            if (CheatDefaultSlot* s = self.Get()) s->OnTouch();
        });
        auto* text = UIChild(t, "Text", {720, 70})->AddComponent<engine::Text>();
        text->SetFontSize(34);
        text->SetAlignment(engine::kTEXT_ALIGNMENT::Left);
        slot->m_TextOfStage = text;
    });
}

void CheatDefaultSlot::UpdateString(const std::string& text) {
    if (engine::Text* label = m_TextOfStage.Get()) label->SetText(text);
}

void CheatDefaultSlot::OnTouch() {
    if (m_Callback) m_Callback(m_Data);
}

void CheatDefaultListPopup::Initialize() {
    engine::RecyclingScrollList* list = m_Scroll.Get();
    if (!list) return;
    CheatDefaultSlot::RegisterTemplate();
    if (auto cell = engine::Resources::Load(CheatDefaultSlot::kPREFAB_PATH)) list->SetCellTemplate(*cell);
    engine::Ref<CheatDefaultListPopup> self(this);
    list->SetFillCallback([self](int index, engine::SceneObject* cell) {
        CheatDefaultListPopup* popup = self.Get();
        CheatDefaultSlot* slot = cell ? cell->GetComponent<CheatDefaultSlot>() : nullptr;
        // The index is checked against the rows held now; a cell with no matching row keeps what
        // it had.
        if (!popup || !slot || index < 0 || index >= static_cast<int>(popup->m_Rows.size())) return;
        const Row& row = popup->m_Rows[static_cast<size_t>(index)];
        // Named by the value, so that a row can be found by what it stands for.
        cell->SetName("Row_" + std::to_string(row.Data));
        slot->UpdateUI(row.Data);
        slot->UpdateString(row.Text);
        // The touch passes on the slot's own m_Data, not a captured index, so a reused cell
        // reports the row it was last filled with.
        slot->SetTouchCallback([self](int data) {
            if (CheatDefaultListPopup* owner = self.Get()) owner->OnRowTouch(data);
        });
    });
}

void CheatDefaultListPopup::Fill(std::vector<Row> rows) {
    // Stored before the list is touched, because RefillCells leads to the fill callback, which
    // reads m_Rows. Without a list, Rows() still returns the new rows.
    m_Rows = std::move(rows);
    engine::RecyclingScrollList* list = m_Scroll.Get();
    if (!list) return;
    list->ClearCells();
    list->SetTotalCount(static_cast<int>(m_Rows.size()));
    list->RefillCells(0);
}

void CheatStagePopup::UpdateUI() {
    const TableManager* tables = TableManager::Instance();
    const int prologue = tables->GetConfigDataValue<int>("Prologue_Stage_01", 1);
    std::vector<Row> rows;
    for (const StageSeqData* stage : tables->GetStageSeqDatas()) {
        if (!stage || stage->BattleType != StageSeqData::kTYPE::MainNormal || stage->Index == prologue) continue;
        // Main group 3 with sub group 5 reads "3 - 5".
        const StageChapterGroupData* group = tables->GetStageGroupDataBySequenceIndex(stage->Index);
        // A stage without its group row shows its id.
        rows.push_back({stage->Index, group ? platform::Format("{0} - {1}", {group->StageMainGroup, group->StageSubGroup})
                                            : std::to_string(stage->Index)});
    }
    Fill(std::move(rows));
}

void CheatStagePopup::OnRowTouch(int stageIndex) {
    // The reply handler captures nothing of the popup, so it doesn't matter whether the popup is
    // still open when the answer comes. An error shows no toast.
    NetworkManager::Instance()->ReqCheatStageClear(stageIndex, [](const platform::JSONNode&, bool isError) {
        if (!isError) UIToastCanvas::Instance()->ShowToast(std::string("스테이지 클리어 완료!"));
    });
}

void CheatAttendancePopup::UpdateUI() {
    std::vector<Row> rows;
    const auto& user = DataManager::Instance()->UserData();
    // With no user or no attendance list the rows stay empty, and Fill still runs to clear what
    // was shown before.
    if (user && user->attendanceList)
        for (const auto& [groupId, entry] : *user->attendanceList) {
            if (!entry) continue;
            const AttendanceGroupData* group = TableManager::Instance()->GetAttendanceGroup(entry->groupId);
            // The row's value is the entry's own groupId, not the map key; it also serves as the
            // text when the table has no such group.
            rows.push_back({entry->groupId, group ? TextManager::Instance()->GetBundleText(group->Index_DESC) : std::to_string(entry->groupId)});
        }
    Fill(std::move(rows));
}

void CheatAttendancePopup::OnRowTouch(int groupId) {
    NetworkManager::Instance()->ReqCheatAttendance(groupId, [](const platform::JSONNode&, bool isError) {
        if (!isError) UIToastCanvas::Instance()->ShowToast(std::string("출석 +1일 완료! 게임을 껏다 켜주세요."));
    });
}
