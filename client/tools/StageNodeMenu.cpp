#include "client/tools/StageNodeMenu.h"

#include <charconv>
#include <cmath>
#include <functional>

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

void StageNodeMenu::SetInput(bool isOn) {
    if (engine::CanvasGroup* group = m_RootCanvasGroup.Get()) {
        group->SetInteractable(isOn);
        group->SetBlocksRaycasts(isOn);
    }
}

void StageNodeMenu::OnShown() {
    if (m_StageNode) SetInput(true);
}

void StageNodeMenu::OnHidden() {
    // A menu opened again while it was hiding stays.
    if (!m_StageNode) GetSceneObject()->SetActive(false);
}

namespace {
// Ends the set at once, with or without its end callback. The completed
// sequence is killed now, not on the next tween pass, so that its tweens can
// be built again in the same frame.
void Finish(DOTweenAnimationArray* set, bool withCallback) {
    if (!set) return;
    const engine::SequencePtr sequence = set->Sequence();
    if (withCallback) set->DOComplete(true);
    else set->DOCompleteWithOutCallback();
    if (sequence) sequence->Kill();
}

// Plays the set and runs `ended` when it completes; at once for a set with nothing to play.
void PlaySet(DOTweenAnimationArray* set, std::function<void()> ended) {
    // Played again while it plays (hidden twice): from the start, the earlier end callback dropped.
    if (set) set->DOKill(false);
    engine::SequencePtr sequence = set ? set->CreateAndPlay() : nullptr;
    if (!sequence || sequence->PartCount() == 0) {
        ended();
        return;
    }
    sequence->OnComplete([ended = std::move(ended)] { ended(); });
}
} // namespace

void StageNodeMenu::SetMenuActive(StageNode* node, bool isSkipTween) {
    m_StageNode = node;
    SetInput(false);
    engine::Ref<StageNodeMenu> self(this);
    if (!node) {
        Finish(m_Appearance.Get(), false);
        PlaySet(m_Disappearance.Get(), [self] {
            if (StageNodeMenu* menu = self.Get()) menu->OnHidden();
        });
    } else {
        GetSceneObject()->SetActive(true);
        Finish(m_Disappearance.Get(), false);
        PlaySet(m_Appearance.Get(), [self] {
            if (StageNodeMenu* menu = self.Get()) menu->OnShown();
        });
        engine::Transform* t = CacheTransform();
        t->SetParent(node->CacheTransform(), false);
        t->SetLocalPosition({0, 0, 0});
        // The node's own scale, not the one it kept from its last place: a menu
        // placed again and again (as while a node is moved) would shrink each time.
        t->SetLocalScale({1, 1, 1});
        t->SetSizeDelta({0, 0});
        if (engine::Transform* parent = m_ParentCanvas.Get()) t->SetParent(parent, true);
        const engine::Vector3 p = node->CacheTransform()->LocalPosition();
        if (engine::InputField* x = m_PositionX.Get()) x->SetTextWithoutNotify(NumberText(p.x));
        if (engine::InputField* y = m_PositionY.Get()) y->SetTextWithoutNotify(NumberText(p.y));
        if (engine::InputField* index = m_StageIndex.Get()) index->SetTextWithoutNotify(std::to_string(node->StageIndex()));
        if (engine::Button* append = m_AppendButton.Get())
            append->SetInteractable(StageNodeEditor::HasInstance() && StageNodeEditor::Instance()->IsAvailableNodePlace());
    }
    if (isSkipTween) {
        // Completing runs the end callbacks: the menu is hidden or takes input now.
        Finish(m_Appearance.Get(), true);
        Finish(m_Disappearance.Get(), true);
    }
    OnChangedActive.Invoke(node != nullptr);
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
