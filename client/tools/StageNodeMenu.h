#pragma once
#include <string>

#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/DOTweenAnimationArray.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"

namespace Brackwen::StageNodeTool {

class StageNode;

// The menu of one stage node: its position and index to edit, delete and append.
class StageNodeMenu : public SBehaviour {
public:
    engine::Ref<engine::Transform> m_ParentCanvas;
    engine::Ref<engine::InputField> m_PositionX;
    engine::Ref<engine::InputField> m_PositionY;
    engine::Ref<engine::InputField> m_StageIndex;
    engine::Ref<engine::Button> m_AppendButton;
    // The menu's input, off while it shows or hides.
    engine::Ref<engine::CanvasGroup> m_RootCanvasGroup;
    engine::Ref<DOTweenAnimationArray> m_Appearance;
    engine::Ref<DOTweenAnimationArray> m_Disappearance;

    engine::Event<bool> OnChangedActive;
    engine::Event<StageNode*> OnDeleteNodeButton;
    engine::Event<StageNode*> OnAppendNodeButton;
    engine::Event<StageNode*, engine::Vector2> OnEditNodePosition;

    bool IsEnabled() const { return GetSceneObject()->ActiveSelf(); }
    StageNode* TargetNode() const { return m_StageNode.Get(); }
    // Opens on the node, or closes for none, with the show or hide tweens
    // (ended at once with `isSkipTween`).
    void SetMenuActive(StageNode* node, bool isSkipTween);

    void OnTouchDeleteNode();
    void OnTouchAppendNextNode();
    void OnEditNodePositionX(const std::string& text);
    void OnEditNodePositionY(const std::string& text);
    void OnEditStageIndex(const std::string& text);

protected:
    bool WantsUpdate() const override { return false; }

private:
    void EditPosition();
    void SetInput(bool isOn);
    void OnShown();
    void OnHidden();
    engine::Ref<StageNode> m_StageNode;
};

} // namespace Brackwen::StageNodeTool
