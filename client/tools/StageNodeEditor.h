#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "client/data/tables/StageJsonData.h"
#include "client/foundation/core/Singleton.h"
#include "client/stage/StageSlot.h"
#include "client/tools/BackgroundSelector.h"
#include "client/tools/JsonFileDialogs.h"
#include "client/tools/StageNodeEditorSetting.h"
#include "client/tools/StageNodeMenu.h"
#include "client/tools/ViewController.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class ChapterGroupData;
class StageChapterGroupData;

namespace Brackwen::StageNodeTool {

// One stage of the edited map, with the lines to the stages that follow it.
class StageNode : public SBehaviour {
public:
    engine::Ref<StageSlotObject> m_StageSlotObject;
    // Inside the node; shown by itself it is the place mode's temporary line.
    engine::Ref<StageLineConnect> m_SampleConnector;
    // Builds a copy of the sample connector for each link (the engine copies templates, not live objects).
    std::shared_ptr<const engine::Template> m_SampleConnectorTemplate;
    tsl::ordered_map<int, engine::Ref<StageLineConnect>> m_LineInstances;
    tsl::ordered_map<int, engine::Ref<StageNode>> m_NextNodes;
    engine::Ref<engine::Graphic> m_RayCastGraphic;
    // Grows around the node while the pointer is over it.
    engine::Ref<engine::Outline> m_Outline;
    StageNodeData m_Data;
    static constexpr float kHIGHLIGHT_SECONDS = 0.5f;
    static constexpr float kHIGHLIGHT_DISTANCE = 10;

    int StageIndex() const { return m_Data.StageIndex; }
    void SetStageIndex(int index);
    void Initialize(const StageNodeData& data);
    void SetRaycastTarget(bool isOn);
    void LinkNextNode(StageNode* next);
    void UnLinkNextNode(StageNode* next);
    void UpdateLines();
    void DrawLine(StageNode& next, StageLineConnect& line);
    void DrawTempLine(engine::Transform* next);
    void ClearTempLine();
    // The outline tweens out to its highlight distance, or back to none.
    void SetHighlight(bool isOn);
    // The record, with the node's anchored position copied in first.
    const StageNodeData& GetNodeData();

protected:
    bool WantsUpdate() const override { return false; }
    void OnDestroy() override;

private:
    engine::TweenPtr m_HighlightTween;
};

// One background layer of the edited map.
class StageBackground : public SBehaviour {
public:
    engine::Ref<engine::Image> m_Image;
    StageBackgroundData Data;
    void UpdateOrder(int order) { Data.Order = order; }
    void UpdateImage(const StageBackgroundData& data) { Data = data; }

protected:
    bool WantsUpdate() const override { return false; }
};

// The stage-map editor's model: nodes and their links, the pool of the current
// chapter's unplaced stages, the background layers, and the documents.
class StageNodeEditor : public SingletonGameObject<StageNodeEditor> {
public:
    BRACKWEN_CLASS_NAME("StageNodeEditor")
    static constexpr long long kDOUBLE_CLICK_INTERVAL = 300;
    // Background layers a map holds at most: orders 0 to kMAX_BACKGROUND_LAYERS - 1.
    static constexpr int kMAX_BACKGROUND_LAYERS = 64;
    static constexpr const char* kNODE_STATE_DEFAULT = "<color=#FFFFFF99>{0:D2} / {1:D2}</color>";
    static constexpr const char* kNODE_STATE_FULL = "<color=#FFFFFFFF>{0:D2} / {1:D2}</color>";
    static constexpr const char* kNODE_STATE_INVALID = "<color=#FF0000FF>{0:D2} / {1:D2}</color>";
    static constexpr const char* kEDITOR_PREFS_SNAP_VALUE = "StageNodeEditor.SnapValue";

    std::shared_ptr<const engine::Template> m_StageNodeOrigin;
    std::shared_ptr<const engine::Template> m_BackgroundOrigin;
    engine::Ref<engine::Transform> m_NodeCanvas;
    // The node layer's input, off while a dialog is open.
    engine::Ref<engine::CanvasGroup> m_NodeCanvasGroup;
    engine::Ref<engine::Slider> m_SnapSlider;
    engine::Ref<engine::Transform> m_BackgroundRoot;
    engine::Ref<engine::Toggle> m_PlaceButton;
    engine::Ref<engine::Text> m_NodeCountText;
    engine::Ref<engine::Text> m_SnapValueText;
    engine::Ref<engine::Text> m_CurrentFileNameText;
    engine::Ref<engine::Text> m_CurrentFileIndexText;
    std::shared_ptr<StageNodeEditorSetting> m_Setting = std::make_shared<StageNodeEditorSetting>();
    engine::Ref<engine::Transform> m_StageNodeCursor;
    engine::Ref<StageSlotObject> m_StageNodeCursorSlot;
    engine::Ref<engine::Toggle> m_NodePlaceToggle;
    engine::Ref<engine::Image> m_NodePlaceToggleImage;
    engine::Ref<JsonFileSaver> m_FileSaver;
    engine::Ref<JsonFileSelector> m_FileSelector;
    engine::Ref<ViewController> m_ViewController;
    engine::Ref<BackgroundSelector> m_BackgroundSelector;
    engine::Ref<StageNodeMenu> NodeMenu;
    engine::Ref<StageNodeMenu> PreviewMenu;

    std::string CurrentFileName;
    const ChapterGroupData* CurrentFileData = nullptr;
    engine::Vector2 CanvasMousePosition;

    // floor(c / step) × step per component; a step of 0 leaves the point.
    static engine::Vector2 Snap(engine::Vector2 point, float step);
    // The pointer held on the last node's row or column, whichever it is nearer.
    static engine::Vector2 LockAxis(engine::Vector2 pointer, engine::Vector2 lastNode);

    const std::vector<engine::Ref<StageNode>>& StageNodes() const { return m_StageNodes; }
    const std::map<int, const StageChapterGroupData*>& RestStageData() const { return m_RestStageData; }
    const std::vector<engine::Ref<StageBackground>>& StageBackgrounds() const { return m_StageBackgrounds; }
    bool IsRestIndex(int stageIndex) const { return m_RestStageData.contains(stageIndex); }
    bool IsAvailableNodePlace() const;
    StageNode* GetPrevNodeOf(StageNode* node);
    std::vector<StageNode*> GetNextNodesOf(StageNode* node);
    StageNode* GetLastNode() const;
    StageNode* FindNode(int stageIndex) const;

    // A left press of the place mode at CanvasMousePosition: the next stage
    // index, linked from the last node. Null when no index is left.
    StageNode* InputPlaceNode();
    StageNode* PlaceNode(const StageNodeData& nodeData, bool isWithOutLinkNode);
    // The next placement links from `node`, and the place mode starts.
    void PlaceNodeFrom(StageNode* node);
    bool IsRelocating() const { return m_RelocationNodeRoutine && m_RelocationNodeRoutine->IsRunning(); }
    StageNode* CurrentSelectNode() const { return m_CurrentSelectNode.Get(); }
    bool IsEnablePlaceNodeMode() const { return m_PlaceNodeRoutine && m_PlaceNodeRoutine->IsRunning(); }
    void OnTogglePlaceNode(bool isOn);
    // The pointer in node-canvas units (snapped), and relative to the screen centre.
    void UpdateMousePosition(engine::Vector2 screenPointer);
    engine::Vector2 ScreenMousePosition;
    void RemoveNode(StageNode* node);
    void EditNodePosition(StageNode* target, engine::Vector2 anchoredPosition);
    void IndexChange(StageNode* stageNode, int swapIndex);
    void UpdateNodeCount();
    void OnSnapValueChanged(float value);
    // Whether the node layer takes the pointer (off while a dialog is open).
    void SetNodeLayerInput(bool isOn);
    float SnapValue() const { return m_SnapValue; }

    // The background dialog over the layers' records.
    void OnTouchBackground();
    void OnUpdateBackground(int order, const std::string& path);
    void OnRemoveBackground(int order);

    // The save dialog: the confirmed name is written.
    void OnTouchSave();
    // The file picker: the chosen document is read and its row applied.
    void OnTouchOpenFile();
    void UpdateCurrentFile(const ChapterGroupData* row);
    void ReleaseObjectAll();
    // The document's file in the setting's folder; empty for a name that would leave it.
    std::string GetJsonPath(const std::string& fileName) const;
    // Writes the layers' records and the nodes' records; false (logged) when it cannot.
    bool SaveDocument(const std::string& fileName);
    // Replaces the editor's map with the document and applies the row; a
    // missing or malformed document leaves the editor as it was (logged).
    bool LoadDocument(const std::string& fileName, const ChapterGroupData* row);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Switches the node layer's input on again once a dialog has closed.
    std::function<void()> NodeLayerBack();
    void ReturnToPool(int stageIndex);
    void SetNodesRaycastTarget(bool isOn);
    engine::Routine PlaceNodeRoutine();
    engine::Routine RelocationRoutine(engine::Ref<StageNode> node, engine::Ref<StageNode> prev);
    void HoverAndClicks();
    void SetHighlight(StageNode* node, bool isOn);
    void OnNodeMenuChangedActive(bool isActive);

    engine::Ref<StageNode> m_CurrentSelectNode;
    std::pair<engine::Vector2, bool> m_NodeMenuSelect;
    engine::RoutineHandle m_RelocationNodeRoutine;
    long long m_LastClickTime = -1000000;
    bool m_LastChangedActive = false;

    engine::RoutineHandle m_PlaceNodeRoutine;

    std::vector<engine::Ref<StageNode>> m_StageNodes;
    engine::Ref<StageNode> m_LastStageNode;
    std::map<int, const StageChapterGroupData*> m_RestStageData;
    int m_TempStageNodeIndex = 0;
    float m_SnapValue = 0;
    std::vector<engine::Ref<StageBackground>> m_StageBackgrounds;
};

} // namespace Brackwen::StageNodeTool
