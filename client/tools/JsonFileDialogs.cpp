/*
 * Runs the save dialog and the file picker of the stage node tool. Both take their document names
 * from the shared editor setting; the picker can list chapter rows instead. A confirmed name or
 * chosen row goes out through an event whose handlers are moved out before they run, so each
 * registration serves one answer. Closing goes through PlayCloseSequence, and the dialog hides and
 * raises OnClose only when that finishes.
 */
#include "client/tools/JsonFileDialogs.h"

#include <algorithm>

#include "client/data/tables/StageTables.h"
#include "client/tools/DialogClose.h"
#include "engine/input/Input.h"

namespace Brackwen::StageNodeTool {

// Compiled once, on the first call. It matches a single forbidden character, so regex_search
// rejects a name that holds one anywhere.
const std::regex& JsonFileSaver::kINVALID_FILE_NAME() {
    static const std::regex pattern(R"([/\\:*?"'<>|])");
    return pattern;
}

// The order of the tests matters: an empty name gets no hint, and the picker's NONE entry is
// refused as a name before the list is looked at. With known names a and b and current name a,
// typing a gives the update hint, b the overwrite hint and c the new-file hint.
std::string JsonFileSaver::HintOf(const std::string& name, const std::string& currentName, const std::vector<std::string>& known) {
    if (name.empty()) return {};
    if (name == JsonFileSelector::kNONE || std::regex_search(name, kINVALID_FILE_NAME())) return kHINT_INVALID;
    if (std::ranges::find(known, name) != known.end()) return name == currentName ? kHINT_UPDATE : kHINT_OVERWRITE;
    return kHINT_NEW;
}

std::string JsonFileSaver::TypedName() const {
    const engine::InputField* field = m_FileNameField.Get();
    return field ? field->GetText() : std::string();
}

void JsonFileSaver::ShowSaver(const std::string& currentFileName) {
    m_CurrentFileName = currentFileName;
    // The text is set without notifying, so the hint is refreshed by the direct call that follows.
    if (engine::InputField* field = m_FileNameField.Get()) field->SetTextWithoutNotify(currentFileName);
    OnEditFileName(currentFileName);
    GetSceneObject()->SetActive(true);
}

void JsonFileSaver::OnEditFileName(const std::string& fileName) {
    static const std::vector<std::string> kNO_NAMES;
    const std::string hint = HintOf(fileName, m_CurrentFileName, m_Setting ? m_Setting->JsonFileNames() : kNO_NAMES);
    if (engine::Text* tip = m_TipText.Get()) tip->SetText(hint);
}

void JsonFileSaver::OnTouchConfirm() {
    static const std::vector<std::string> kNO_NAMES;
    const std::string name = TypedName();
    // The hint is worked out again from the field's text, so the decision does not depend on what
    // the tip label shows. Overwriting passes without a further question.
    const std::string hint = HintOf(name, m_CurrentFileName, m_Setting ? m_Setting->JsonFileNames() : kNO_NAMES);
    if (hint.empty() || hint == kHINT_INVALID) return;
    // Set before the handlers run, so that the last call shows the update hint once a handler has
    // added the name to the list. The dialog is still used after the handlers, so they must not
    // destroy it.
    m_CurrentFileName = name;
    // Handlers added while it runs wait for the next confirm.
    engine::Event<const std::string&> handlers = std::move(OnConfirm);
    OnConfirm.Clear();
    handlers.Invoke(name);
    OnEditFileName(name);
}

void JsonFileSaver::OnTouchClose() {
    if (!GetSceneObject()->ActiveSelf()) return;
    engine::Ref<JsonFileSaver> self(this);
    // The callback may run after several frames, so it holds a Ref and checks that the dialog
    // still exists.
    PlayCloseSequence(m_TweenExiting, m_CloseTweenSequence, [self] {
        JsonFileSaver* dialog = self.Get();
        if (!dialog) return;
        dialog->m_CloseTweenSequence.reset();
        // The close handlers are taken out and the dialog hidden before they run, so a handler can
        // show it again or register new handlers without having that undone.
        engine::Event<> handlers = std::move(dialog->OnClose);
        dialog->OnClose.Clear();
        dialog->OnConfirm.Clear();
        dialog->GetSceneObject()->SetActive(false);
        handlers.Invoke();
    });
}

void JsonFileSaver::OnDestroy() { KillCloseSequence(m_CloseTweenSequence); }

void JsonFileSaver::Update() {
    if (engine::Input::GetKeyDown(engine::kKEY_CODE::Escape)) OnTouchClose();
}

// The order of this list is the order of the dropdown entries, and OnSelectOption relies on it to
// turn an index back into a name or row.
std::vector<std::string> JsonFileSelector::JsonFileNames() const {
    if (m_PathType == kPATH_TYPE::Json) return m_NodeEditorSetting ? m_NodeEditorSetting->JsonFileNames() : std::vector<std::string>{};
    std::vector<std::string> names;
    for (const ChapterGroupData* row : TableManager::Instance()->GetChapterGroupDatas()) names.push_back(row->EditorStringOfMainGroup());
    return names;
}

void JsonFileSelector::ReloadDropdown() {
    engine::Dropdown* dropdown = m_Dropdown.Get();
    if (!dropdown) return;
    std::vector<std::string> entries{kNONE};
    for (std::string& name : JsonFileNames()) entries.push_back(std::move(name));
    dropdown->ClearOptions();
    dropdown->AddOptions(entries);
    dropdown->SetValueWithoutNotify(kNONE_INDEX);
}

void JsonFileSelector::ShowSelector(const ChapterGroupData* selectFileData) {
    ReloadDropdown();
    // Stays -1 when nothing matches; adding kINDEX_TO_DROPDOWN then gives 0, the NONE entry.
    int position = -1;
    if (selectFileData) {
        if (m_PathType == kPATH_TYPE::Json) {
            const std::vector<std::string> names = JsonFileNames();
            const auto it = std::ranges::find(names, selectFileData->StageNode);
            if (it != names.end()) position = static_cast<int>(it - names.begin());
        } else {
            const std::vector<const ChapterGroupData*> rows = TableManager::Instance()->GetChapterGroupDatas();
            // Rows are compared by address, so the row passed in must be the table's own object,
            // not a copy.
            const auto it = std::ranges::find(rows, selectFileData);
            if (it != rows.end()) position = static_cast<int>(it - rows.begin());
        }
    }
    if (engine::Dropdown* dropdown = m_Dropdown.Get()) dropdown->SetValueWithoutNotify(position + kINDEX_TO_DROPDOWN);
    GetSceneObject()->SetActive(true);
}

void JsonFileSelector::OnSelectPathJson(bool isOn) {
    // The toggle being switched off reports too; only the one switched on changes the source.
    if (!isOn) return;
    m_PathType = kPATH_TYPE::Json;
    ShowSelector(m_CurrentFileData ? *m_CurrentFileData : nullptr);
}

void JsonFileSelector::OnSelectPathStage(bool isOn) {
    if (!isOn) return;
    m_PathType = kPATH_TYPE::Stage;
    ShowSelector(m_CurrentFileData ? *m_CurrentFileData : nullptr);
}

void JsonFileSelector::OnSelectOption(int index) {
    if (index == kNONE_INDEX) return;
    // NONE takes up entry 0, so entry 2 stands for position 1, the second name or row.
    const int i = index + kDROPDOWN_TO_INDEX;
    const ChapterGroupData* row = nullptr;
    std::string fileName;
    const std::vector<const ChapterGroupData*> rows = TableManager::Instance()->GetChapterGroupDatas();
    if (m_PathType == kPATH_TYPE::Json) {
        const std::vector<std::string> names = JsonFileNames();
        if (i < 0 || i >= static_cast<int>(names.size())) return;
        fileName = names[i];
        const auto it = std::ranges::find_if(rows, [&](const ChapterGroupData* r) { return r->StageNode == fileName; });
        // A document that no chapter row names still counts as a choice: its name is stored and
        // the handlers get null.
        row = it != rows.end() ? *it : nullptr;
    } else {
        if (i < 0 || i >= static_cast<int>(rows.size())) return;
        row = rows[i];
        fileName = row->StageNode;
    }
    // Written before the handlers run, so they can already read the new name.
    if (m_CurrentFileName) *m_CurrentFileName = fileName;
    engine::Event<const ChapterGroupData*> handlers = std::move(OnSelected);
    OnSelected.Clear();
    handlers.Invoke(row);
}

void JsonFileSelector::OnTouchClose() {
    if (!GetSceneObject()->ActiveSelf() || IsClosing(m_CloseTweenSequence)) return;
    // Dropped as soon as the close starts, so an option picked during the exit animation reaches
    // no handler. The check above keeps a repeated close from getting this far.
    OnSelected.Clear();
    engine::Ref<JsonFileSelector> self(this);
    PlayCloseSequence(m_TweenExiting, m_CloseTweenSequence, [self] {
        JsonFileSelector* dialog = self.Get();
        if (!dialog) return;
        dialog->m_CloseTweenSequence.reset();
        engine::Event<> handlers = std::move(dialog->OnClose);
        dialog->OnClose.Clear();
        dialog->OnSelected.Clear();
        dialog->GetSceneObject()->SetActive(false);
        handlers.Invoke();
    });
}

// Stops the exit animation so that its completion does not run for a destroyed dialog.
void JsonFileSelector::OnDestroy() { KillCloseSequence(m_CloseTweenSequence); }

void JsonFileSelector::Update() {
    if (engine::Input::GetKeyDown(engine::kKEY_CODE::Escape)) OnTouchClose();
}

} // namespace Brackwen::StageNodeTool
