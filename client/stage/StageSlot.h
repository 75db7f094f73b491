#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "client/data/tables/StageJsonData.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/Animation.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class StageAchieveGoalBadge;
class StageSlot;

// One look of a stage node (main, side or boss stage).
class StageSlotObject : public engine::Behaviour {
public:
    engine::Ref<engine::Text> m_StageNumberText;
    engine::Ref<engine::Graphic> TargetGraphic;

    void SetActive(bool active) { GetSceneObject()->SetActive(active); }
    void SetStageText(const std::string& number) {
        if (engine::Text* text = m_StageNumberText.Get()) text->SetText(number);
    }
};

// The line from a stage node to one that follows it: a start cap, the line
// and an end cap. Pooled.
class StageLineConnect : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("StageLineConnect")
    static constexpr const char* kEVENT_SHOW_NEXT_SLOT = "ShowNextSlot";

    struct RectProperty {
        engine::Vector2 Pivot;
        engine::Vector2 AnchoredPosition;
        engine::Vector2 SizeDelta;
        RectProperty() = default;
        explicit RectProperty(const engine::Transform& rect)
            : Pivot(rect.Pivot()), AnchoredPosition(rect.AnchoredPosition()), SizeDelta(rect.SizeDelta()) {}
        void SetDefault(engine::Transform& rect) const {
            rect.SetPivot(Pivot);
            rect.SetAnchoredPosition(AnchoredPosition);
            rect.SetSizeDelta(SizeDelta);
        }
        bool IsZero() const { return Pivot == engine::Vector2{} && AnchoredPosition == engine::Vector2{} && SizeDelta == engine::Vector2{}; }
    };

    engine::Ref<engine::Transform> m_SelfRectTransform;
    // Start cap, line, end cap.
    std::array<engine::Ref<engine::Image>, 3> m_Connectors;
    float m_ConnectorSpriteBorder = 0;
    engine::Ref<engine::Transform> m_ConnectorRoot;
    engine::Vector2 m_GapOfNextNode;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationSelect;
    std::string m_AnimationShow;

    engine::Image* ConnectorFromImage() const { return m_Connectors[0].Get(); }
    engine::Image* ConnectorImage() const { return m_Connectors[1].Get(); }
    engine::Image* ConnectorNextImage() const { return m_Connectors[2].Get(); }
    engine::Transform* ConnectorFrom() const;
    engine::Transform* Connector() const;
    engine::Transform* ConnectorNext() const;

    void LinkConnetor(StageSlot& to);
    // Places the three pieces from the start cap to `to` and sprites them by
    // the kind of stage they lead to.
    void LinkConnector(engine::Transform* to, StageSeqData::kSTAGE_TYPE connectorType);
    void SetSelect(bool isSelect);
    void PlayShowingAnimation(StageSlot* nextSlot);
    void ShowNextSlot();
    // The rectangle, in `parent`'s space, holding every one of `rects`; the
    // zero rectangle for none or no parent.
    static engine::Rect GetBoundingRectOfRects(const engine::Transform* parent, const std::vector<engine::Transform*>& rects);

    engine::Vector2 ConnectFromOffset() const { return m_ConnectFromOffset; }
    engine::Vector2 ConnectNextOffset() const { return m_ConnectNextOffset; }
    const RectProperty& ConnectorRootDefault() const { return m_ConnectorRootDefault; }

    void DisposeObject() override;

protected:
    void Awake() override;

private:
    // Moves the three pieces under `parent`, keeping where they are.
    void MovePieces(engine::Transform* parent);

    engine::Vector2 m_ConnectFromOffset;
    engine::Vector2 m_ConnectNextOffset;
    engine::Ref<StageSlot> m_NextStageSlot;
    RectProperty m_ConnectorRootDefault;
    bool m_HasConnectorRootDefault = false;
};

// A stage node of a chapter map or of a daily dungeon's row. Pooled.
class StageSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("StageSlot")
    static constexpr int kHARD_UNLOCK_INDEX = 1020102;
    static constexpr int kSOUND_TOUCH = 3000;

    engine::Ref<engine::Transform> SelfRectTransform;
    engine::Ref<StageAchieveGoalBadge> m_ClearBadge;
    engine::Ref<engine::SceneObject> m_BadgeDivideLine;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<StageSlotObject> m_StageMain;
    engine::Ref<StageSlotObject> m_StageSub;
    engine::Ref<StageSlotObject> m_StageLast;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationMainStageShow;
    std::string m_AnimationSubStageShow;
    std::string m_AnimationLastStageShow;
    std::string m_AnimationSelectOn;
    std::string m_AnimationSelectOff;

    std::optional<Brackwen::StageNodeTool::StageNodeData> NodeData;
    const StageGroupData* GroupData = nullptr;
    const StageSeqData* SeqData = nullptr;
    engine::Ref<StageSlotObject> CurrentSlot;

    StageSeqData::kSTAGE_TYPE StageType() const { return SeqData ? SeqData->StageType : StageSeqData::kSTAGE_TYPE::MainStoryOnly; }

    void UpdateSlot(const Brackwen::StageNodeTool::StageNodeData& nodeData, const StageChapterGroupData& stageGroup);
    void UpdateSlot(const StageGroupData& stageGroup);
    void UpdateLineConnect(const std::vector<StageSlot*>& allSlot);
    void UpdateLineConnect(StageSlot& nextSlot);
    void OnTouch();
    void SetOnTouchSlot(std::function<void(StageSlot*)> callback) { m_OnTouchCallback = std::move(callback); }
    void SetSelect(bool isSelect);
    void SetConnectorState(int stageIndex, bool isSelect);
    void PlayShowingAnimation();
    void SampleShowingAnimation();
    const std::string& GetShowingAnimationName() const;
    void PlayShowingConnector(int stageIndex, StageSlot* nextSlot);

    // The line keyed by the target's StageIndex (a map) or stage id (a dungeon); null when none.
    StageLineConnect* LineConnector(int key) const;
    size_t LineConnectorCount() const { return m_LineConnectors.size(); }

    void DisposeObject() override;

private:
    void ApplyLook(const StageGroupData& stageGroup);
    StageLineConnect* TakeLine(int key);

    tsl::ordered_map<int, engine::Ref<StageLineConnect>> m_LineConnectors;
    std::function<void(StageSlot*)> m_OnTouchCallback;
};
