/*
 * Keeps the lines spoken so far and shows them in a scroll list that reuses its cells. AddLogData
 * stores a record and raises the list's count; the list then calls back with an index and a cell,
 * and the cell's LogSlot is filled from m_LogDatas. Open and Close show and hide the view, tell
 * the story buttons, and run or stop the routine that sets the scroll position.
 */
#include "client/story/Log.h"

#include <cmath>

#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/story/StoryModeButtons.h"
#include "engine/ui/FontAsset.h"

namespace Brackwen::StoryMode {

// ---- LogSlot ------------------------------------------------------------------------------

void LogSlot::UpdateUI(const ScriptData& scriptData) {
    const std::string name = scriptData.Name();
    const std::string line = scriptData.Script();
    if (engine::Text* text = m_TextOfName.Get()) text->SetText(name);
    if (engine::Text* text = m_TextOfScript.Get()) text->SetText(line);
    if (engine::Image* mark = m_MikeIcon.Get()) mark->GetSceneObject()->SetActive(!name.empty());
    // The name and the mark are set before this test because two speakers may say the same line;
    // just the costly measuring is skipped.
    if (m_Data && m_Data->Script() == line) return;
    m_Data = scriptData;
    UpdateSlotSize();
}

void LogSlot::UpdateSlotSize() {
    engine::Text* text = m_TextOfScript.Get();
    engine::Transform* rect = m_ThisRectTransform.Get();
    if (!text || !rect) return;
    // The text was set a moment ago, so its mesh is rebuilt first; otherwise the line count below
    // could belong to the previous text.
    text->ForceMeshUpdate();
    static const engine::FontAsset kDEFAULT_FONT("Default");
    const engine::FontAsset& font = text->Font() ? *text->Font() : kDEFAULT_FONT;
    const float lines = static_cast<float>(text->GetTextInfo().LineCount);
    const float fontSize = text->FontSize();
    const float scale = font.PointSize() != 0 ? fontSize / font.PointSize() : 1;
    // Two lines at size 30 in a font of point size 60, ascent 50 and descent -10 give a scale of
    // 0.5 and a text height of 60, before the offset. For a single line the spacing term is zero.
    const float height = lines * scale * (std::fabs(font.AscentLine()) + std::fabs(font.DescentLine())) + m_SlotSizeOffset -
                         fontSize * text->LineSpacing() * 0.01f * (lines - 1);
    rect->SetSizeDelta({text->GetSceneObject()->GetTransform()->RectWidth(), height});
}

// ---- Log ----------------------------------------------------------------------------------

void Log::Initialization() {
    SUI::Initialization();
    if (!m_ScrollSlotOrigin) m_ScrollSlotOrigin = Pooling::LoadTemplate(PrefabPaths::GetPath<LogSlot>(), true);
    if (engine::RecyclingScrollList* list = m_ScrollRect.Get()) {
        list->ClearCells();
        list->SetTotalCount(0);
        if (m_ScrollSlotOrigin) list->SetCellTemplate(*m_ScrollSlotOrigin);
    }
}

void Log::Open() {
    m_IsOpened = true;
    Show();
    if (engine::Animation* animation = m_RootAnimation.Get()) AnimationExtension::PlayNaturally(*animation, m_AnimationShow);
    // A routine that is still running is kept, so opening twice does not start a second one.
    if (!m_ScrollLastElement) m_ScrollLastElement = StartRoutine(ScrollLastElement());
    UIInstanceManager::Instance()->Notify<StoryModeButtons>(StoryModeButtons::kNOTIFY::ShownLog);
}

void Log::Close() {
    if (m_ScrollLastElement) StopRoutine(m_ScrollLastElement);
    m_ScrollLastElement = nullptr;
    m_IsOpened = false;
    Hide();
    UIInstanceManager::Instance()->Notify<StoryModeButtons>(StoryModeButtons::kNOTIFY::HiddenLog);
}

void Log::AddLogData(const ScriptData& scriptData) {
    if (scriptData.Script().empty()) return;
    m_LogDatas.push_back(scriptData);
    engine::RecyclingScrollList* list = m_ScrollRect.Get();
    if (!list) return;
    engine::Ref<Log> self(this);
    list->SetFillCallback([self](int index, engine::SceneObject* cell) {
        Log* log = self.Get();
        // Records can be cleared after the list asked for a cell, so the index is checked against
        // the present size.
        if (!log || !cell || index < 0 || index >= static_cast<int>(log->m_LogDatas.size())) return;
        cell->SetActive(true);
        if (LogSlot* slot = cell->GetComponent<LogSlot>()) slot->UpdateUI(log->m_LogDatas[static_cast<size_t>(index)]);
    });
    list->SetTotalCount(static_cast<int>(m_LogDatas.size()));
}

void Log::ClearLogData() {
    m_LogDatas.clear();
    if (engine::RecyclingScrollList* list = m_ScrollRect.Get()) list->SetTotalCount(0);
}

engine::Routine Log::ScrollLastElement() {
    if (engine::RecyclingScrollList* list = m_ScrollRect.Get()) list->SetVerticalNormalizedPosition(1);
    co_await engine::EndOfFrame();
    // Set once more after the frame's end, in case layout during that frame moved the list.
    if (engine::RecyclingScrollList* list = m_ScrollRect.Get()) list->SetVerticalNormalizedPosition(1);
    m_ScrollLastElement = nullptr;
}

} // namespace Brackwen::StoryMode
