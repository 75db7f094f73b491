#include "client/tools/StageNodeMenu.h"

#include <charconv>
#include <cmath>

#include "client/tools/StageNodeEditor.h"

namespace Brackwen::StageNodeTool {
namespace {
template <typename T>
bool ParseWhole(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

std::string NumberText(float value) {
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string();
}
} // namespace

void StageNodeMenu::SetMenuActive(StageNode* node, bool isSkipTween) {
    m_StageNode = node;
    if (!node) {
        GetSceneObject()->SetActive(false);
        OnChangedActive.Invoke(false);
        return;
    }
    GetSceneObject()->SetActive(true);
    engine::Transform* self = CacheTransform();
    self->SetParent(node->CacheTransform(), false);
    self->SetLocalPosition({0, 0, 0});
    self->SetSizeDelta({0, 0});
    if (engine::Transform* parent = m_ParentCanvas.Get()) self->SetParent(parent, true);
    const engine::Vector3 p = node->CacheTransform()->LocalPosition();
    if (engine::InputField* x = m_PositionX.Get()) x->SetTextWithoutNotify(NumberText(p.x));
    if (engine::InputField* y = m_PositionY.Get()) y->SetTextWithoutNotify(NumberText(p.y));
    if (engine::InputField* index = m_StageIndex.Get()) index->SetTextWithoutNotify(std::to_string(node->StageIndex()));
    if (engine::Button* append = m_AppendButton.Get())
        append->SetInteractable(StageNodeEditor::HasInstance() && StageNodeEditor::Instance()->IsAvailableNodePlace());
    OnChangedActive.Invoke(true);
}

void StageNodeMenu::OnTouchDeleteNode() {
    OnDeleteNodeButton.Invoke(m_StageNode.Get());
    SetMenuActive(nullptr, false);
}

void StageNodeMenu::OnTouchAppendNextNode() {
    OnAppendNodeButton.Invoke(m_StageNode.Get());
    SetMenuActive(nullptr, false);
}

void StageNodeMenu::OnEditNodePositionX(const std::string&) { EditPosition(); }
void StageNodeMenu::OnEditNodePositionY(const std::string&) { EditPosition(); }

void StageNodeMenu::EditPosition() {
    StageNode* node = m_StageNode.Get();
    const engine::InputField* xField = m_PositionX.Get();
    const engine::InputField* yField = m_PositionY.Get();
    float x = 0, y = 0;
    if (!node || !xField || !yField || !ParseWhole(xField->GetText(), x) || !ParseWhole(yField->GetText(), y) || !std::isfinite(x) ||
        !std::isfinite(y))
        return;
    OnEditNodePosition.Invoke(node, {x, y});
    CacheTransform()->SetAnchoredPosition({x, y});
}

void StageNodeMenu::OnEditStageIndex(const std::string& text) {
    StageNode* node = m_StageNode.Get();
    int value = 0;
    if (!node || !ParseWhole(text, value) || value == node->StageIndex()) return;
    if (StageNodeEditor::HasInstance()) StageNodeEditor::Instance()->IndexChange(node, value);
    if (engine::InputField* index = m_StageIndex.Get()) index->SetTextWithoutNotify(std::to_string(node->StageIndex()));
}

} // namespace Brackwen::StageNodeTool
