/*
 * Edits a stage map, a graph of nodes over a stack of background layers, and reads and writes it
 * as a JSON document. Each frame the pointer is first turned into canvas coordinates, which then
 * serve either the placing of nodes or hovering, clicking and moving. A node holds its outgoing
 * links keyed by the stage index of the node they lead to, so an index changes only between an
 * unlink and a relink. With a chapter row, new nodes take their index from a pool of stages
 * without a node; without one, a counter supplies it. Dialogs switch the node layer's input off
 * until they close.
 */
#include "client/tools/StageNodeEditor.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "client/data/tables/StageTables.h"
#include "client/data/tables/ShopTables.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "platform/Format.h"
#include "platform/RecordMapping.h"

namespace Brackwen::StageNodeTool {

// Changes this node's record and label only. Links that lead here are stored in the preceding node
// under the old index, so the caller unlinks before this call and links again after it, as
// IndexChange does.
void StageNode::SetStageIndex(int index) {
    m_Data.StageIndex = index;
    if (StageSlotObject* slot = m_StageSlotObject.Get()) slot->SetStageText(std::to_string(index));
}

void StageNode::Initialize(const StageNodeData& data) {
    m_Data = data;
    // Links are made by LinkNextNode, which fills the set again.
    m_Data.NextStageIndex.clear();
    SetStageIndex(data.StageIndex);
    const engine::Vector2 p = data.AnchoredPosition.ToVector2();
    CacheTransform()->SetLocalPosition({p.x, p.y, 0});
}

void StageNode::SetRaycastTarget(bool isOn) {
    if (engine::Graphic* graphic = m_RayCastGraphic.Get()) graphic->SetRaycastTarget(isOn);
}

// Linking the same node twice is harmless: the line found under its index is drawn again, and the
// map and the set keep one entry. Without a connector template the link is still recorded, just
// with no line. Null is accepted because LoadDocument passes on whatever FindNode returns.
void StageNode::LinkNextNode(StageNode* next) {
    if (!next) return;
    const int key = next->StageIndex();
    auto line = m_LineInstances.find(key);
    if (line == m_LineInstances.end() && m_SampleConnector && m_SampleConnectorTemplate) {
        engine::Transform* parent = m_SampleConnector->GetTransform()->Parent();
        engine::SceneObject* copy = engine::Instantiate(*m_SampleConnectorTemplate, parent);
        if (StageLineConnect* made = copy ? copy->GetComponent<StageLineConnect>() : nullptr) {
            copy->GetTransform()->SetLocalPosition(m_SampleConnector->GetTransform()->LocalPosition());
            // Behind the nodes.
            copy->GetTransform()->SetAsFirstSibling();
            line = m_LineInstances.emplace(key, engine::Ref<StageLineConnect>(made)).first;
        }
    }
    if (line != m_LineInstances.end())
        if (StageLineConnect* made = line->second.Get()) {
            DrawLine(*next, *made);
            made->GetSceneObject()->SetActive(true);
        }
    m_NextNodes.emplace(key, engine::Ref<StageNode>(next));
    m_Data.NextStageIndex.insert(key);
}

// The entry is found by the index `next` has now, so this has to run before that index changes and
// before the node is destroyed.
void StageNode::UnLinkNextNode(StageNode* next) {
    if (!next) return;
    const int key = next->StageIndex();
    if (auto line = m_LineInstances.find(key); line != m_LineInstances.end()) {
        if (StageLineConnect* made = line->second.Get()) engine::Object::DestroyImmediate(made->GetSceneObject());
        m_LineInstances.erase(line);
    }
    m_NextNodes.erase(key);
    m_Data.NextStageIndex.erase(key);
}

// Redraws outgoing lines only. The line that leads into a node belongs to its predecessor, so
// whoever moves a node calls this on both of them.
void StageNode::UpdateLines() {
    for (const auto& [key, line] : m_LineInstances) {
        auto next = m_NextNodes.find(key);
        if (next != m_NextNodes.end() && next->second && line) DrawLine(*next->second.Get(), *line.Get());
    }
}

void StageNode::DrawLine(StageNode& next, StageLineConnect& line) {
    StageSlotObject* slot = next.m_StageSlotObject.Get();
    line.LinkConnector(slot ? slot->GetTransform() : next.GetTransform(), StageSeqData::kSTAGE_TYPE::MainStoryOnly);
}

// The sample connector itself serves as the temporary line, while lasting links are drawn with
// copies. Clearing the temporary line therefore leaves the links as they are.
void StageNode::DrawTempLine(engine::Transform* next) {
    StageLineConnect* line = m_SampleConnector.Get();
    if (!line) return;
    line->GetSceneObject()->SetActive(true);
    line->LinkConnector(next, StageSeqData::kSTAGE_TYPE::SideStory);
}

void StageNode::ClearTempLine() {
    if (StageLineConnect* line = m_SampleConnector.Get()) line->GetSceneObject()->SetActive(false);
}

void StageNode::SetHighlight(bool isOn) {
    // A tween still running is killed first, or two would write the same distance. The new one
    // starts from the distance the outline has at that moment, so a quick change of hover turns
    // back without a jump.
    if (m_HighlightTween) m_HighlightTween->Kill();
    m_HighlightTween.reset();
    engine::Outline* outline = m_Outline.Get();
    if (!outline) return;
    // The callbacks hold the outline through a reference they test on each use, since the tween
    // may outlive it.
    engine::Ref<engine::Outline> target(outline);
    const float d = isOn ? kHIGHLIGHT_DISTANCE : 0;
    m_HighlightTween = engine::TweenEngine::To<engine::Vector2>(
        [target] { return target ? target->EffectDistance() : engine::Vector2{}; },
        [target](engine::Vector2 v) {
            if (engine::Outline* o = target.Get()) o->SetEffectDistance(v);
        },
        {d, d}, kHIGHLIGHT_SECONDS);
    m_HighlightTween->SetEase(engine::kEASE::OutExpo);
}

void StageNode::OnDestroy() {
    if (m_HighlightTween) m_HighlightTween->Kill();
    m_HighlightTween.reset();
}

// Moving a node writes only its transform, so the stored position is brought up to date here, on
// reading. The result refers to the node's own record: a later link or unlink shows through it.
const StageNodeData& StageNode::GetNodeData() {
    const engine::Vector3 p = CacheTransform()->LocalPosition();
    m_Data.AnchoredPosition = StageNodeData::Vec2Data({p.x, p.y});
    return m_Data;
}

// Rounds down to the grid, also below zero: with a step of 10, (27, -3) becomes (20, -10). A step
// of 0 means no grid and would otherwise divide by zero.
engine::Vector2 StageNodeEditor::Snap(engine::Vector2 point, float step) {
    if (step == 0) return point;
    return {std::floor(point.x / step) * step, std::floor(point.y / step) * step};
}

// Keeps the axis on which the pointer is farther from the last node. With the last node at (100,
// 10) and the pointer at (120, 40), the distances are 20 and 30, so the result is (100, 40). A tie
// also goes to the vertical line.
engine::Vector2 StageNodeEditor::LockAxis(engine::Vector2 pointer, engine::Vector2 lastNode) {
    if (std::fabs(pointer.x - lastNode.x) > std::fabs(pointer.y - lastNode.y)) return {pointer.x, lastNode.y};
    return {lastNode.x, pointer.y};
}

void StageNodeEditor::Awake() {
    SingletonGameObject<StageNodeEditor>::Awake();
    // An object that is not the singleton's instance stops here, before it subscribes to the
    // slots' shared events; otherwise one input would be handled by two editors.
    if (!IsInstance()) return;
    m_Setting->LoadJsonFileNames();
    BackgroundSelectorSlot::OnInputedFilePath.Add(this, [this](int order, const std::string& path) { OnUpdateBackground(order, path); });
    BackgroundSelectorSlot::OnRemoveSlot.Add(this, [this](BackgroundSelectorSlot* slot) {
        if (slot) OnRemoveBackground(slot->Data.Order);
    });
    if (engine::Preferences::IsOpen()) OnSnapValueChanged(engine::Preferences::GetFloat(kEDITOR_PREFS_SNAP_VALUE, 0));
    // Shows the stored value without raising the slider's change event, as the value has just been
    // applied.
    if (engine::Slider* slider = m_SnapSlider.Get()) slider->SetValueWithoutNotify(m_SnapValue);
}

void StageNodeEditor::SetNodeLayerInput(bool isOn) {
    if (engine::CanvasGroup* group = m_NodeCanvasGroup.Get()) {
        group->SetInteractable(isOn);
        group->SetBlocksRaycasts(isOn);
    }
}

// Without a chapter row there is no limit. With one, a chapter of 5 stages takes a node while 4 or
// fewer are placed.
bool StageNodeEditor::IsAvailableNodePlace() const {
    if (!CurrentFileData) return true;
    return m_StageNodes.size() < TableManager::Instance()->GetStageGroupDatas(CurrentFileData->StageMainGroup).size();
}

// Nodes keep no link back, so the predecessor is found by looking for a node whose links contain
// this index. If several lead here, the one earliest in the list is returned.
StageNode* StageNodeEditor::GetPrevNodeOf(StageNode* node) {
    if (!node) return nullptr;
    for (const auto& ref : m_StageNodes)
        if (StageNode* other = ref.Get(); other && other->GetNodeData().NextStageIndex.contains(node->StageIndex())) return other;
    return nullptr;
}

// The result follows the order of the node list, not that of the links, and a linked index that
// has no node is left out.
std::vector<StageNode*> StageNodeEditor::GetNextNodesOf(StageNode* node) {
    std::vector<StageNode*> nexts;
    if (!node) return nexts;
    const auto& following = node->GetNodeData().NextStageIndex;
    for (const auto& ref : m_StageNodes)
        if (StageNode* other = ref.Get(); other && following.contains(other->StageIndex())) nexts.push_back(other);
    return nexts;
}

// A node picked through PlaceNodeFrom goes first; without one, the newest node in the list
// continues the chain. The result is null while no node is placed.
StageNode* StageNodeEditor::GetLastNode() const {
    if (StageNode* last = m_LastStageNode.Get()) return last;
    return m_StageNodes.empty() ? nullptr : m_StageNodes.back().Get();
}

StageNode* StageNodeEditor::FindNode(int stageIndex) const {
    for (const auto& ref : m_StageNodes)
        if (StageNode* node = ref.Get(); node && node->StageIndex() == stageIndex) return node;
    return nullptr;
}

// Moves the origin to the middle of the screen, takes out the canvas scale, then the view's shift
// and zoom, and snaps last. On a 2340 x 1080 screen at scale 1, the pointer (1370, 540) gives
// (200, 0); with the canvas at (50, 0) and zoom 0.5 that is (300, 0), and a step of 40 snaps it to
// (280, 0). A scale or zoom of 0 counts as 1 to avoid a division by zero.
void StageNodeEditor::UpdateMousePosition(engine::Vector2 screenPointer) {
    engine::Transform* canvas = m_NodeCanvas.Get();
    const engine::Canvas* owner = canvas ? canvas->GetSceneObject()->GetComponentInParent<engine::Canvas>(true) : nullptr;
    const float scaleFactor = owner && owner->RootCanvas() ? owner->RootCanvas()->ScaleFactor() : 1;
    const engine::Vector2 half{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f};
    ScreenMousePosition = (screenPointer - half) * (1 / (scaleFactor != 0 ? scaleFactor : 1));
    engine::Vector2 p = ScreenMousePosition;
    if (canvas) {
        const engine::Vector3 local = canvas->LocalPosition();
        const float zoom = canvas->LocalScale().z != 0 ? canvas->LocalScale().z : 1;
        p = (p - engine::Vector2{local.x, local.y}) * (1 / zoom);
    }
    CanvasMousePosition = Snap(p, m_SnapValue);
}

void StageNodeEditor::OnDestroy() {
    BackgroundSelectorSlot::OnInputedFilePath.Remove(this);
    BackgroundSelectorSlot::OnRemoveSlot.Remove(this);
}

void StageNodeEditor::OnTouchBackground() {
    BackgroundSelector* dialog = m_BackgroundSelector.Get();
    if (!dialog) return;
    std::vector<StageBackgroundData> records;
    for (const auto& ref : m_StageBackgrounds)
        if (const StageBackground* layer = ref.Get()) records.push_back(layer->Data);
    // Input goes off before the dialog shows, and the closing callback is what turns it on again.
    // Without that callback the nodes would stay dead to the pointer.
    SetNodeLayerInput(false);
    dialog->OnClose.Add(NodeLayerBack());
    dialog->ShowSelector(records);
}

std::function<void()> StageNodeEditor::NodeLayerBack() {
    // The callback may run after the editor is destroyed, so it holds a reference that it tests
    // instead of a bare this.
    engine::Ref<StageNodeEditor> self(this);
    return [self] {
        if (StageNodeEditor* editor = self.Get()) editor->SetNodeLayerInput(true);
    };
}

void StageNodeEditor::Start() {
    if (ViewController* view = m_ViewController.Get()) view->Initialize();
    if (StageNodeMenu* menu = NodeMenu.Get()) menu->OnChangedActive.Add(this, [this](bool isActive) { OnNodeMenuChangedActive(isActive); });
}

void StageNodeEditor::OnNodeMenuChangedActive(bool isActive) {
    StageNodeMenu* menu = NodeMenu.Get();
    // A repeated report of the same state is dropped, so one opening of the menu subscribes one
    // set of handlers. RemoveNode and PlaceNodeFrom take their own handler off when used; it comes
    // back the next time the menu turns active.
    if (!menu || isActive == m_LastChangedActive) return;
    m_LastChangedActive = isActive;
    if (isActive) {
        menu->OnDeleteNodeButton.Add(this, [this](StageNode* node) { RemoveNode(node); });
        menu->OnAppendNodeButton.Add(this, [this](StageNode* node) { PlaceNodeFrom(node); });
        menu->OnEditNodePosition.Add(this, [this](StageNode* node, engine::Vector2 p) { EditNodePosition(node, p); });
    } else {
        menu->OnDeleteNodeButton.Remove(this);
        menu->OnAppendNodeButton.Remove(this);
        menu->OnEditNodePosition.Remove(this);
    }
}

void StageNodeEditor::SetHighlight(StageNode* node, bool isOn) {
    if (!node) return;
    node->SetHighlight(isOn);
    StageNodeMenu* preview = PreviewMenu.Get();
    // The node that the main menu is open for gets no preview. When a highlight ends, the preview
    // is closed only if it still shows that same node, so one already moved to another node stays.
    if (!preview || (NodeMenu && NodeMenu->TargetNode() == node)) return;
    if (isOn) preview->SetMenuActive(node, false);
    else if (preview->IsEnabled() && preview->TargetNode() == node) preview->SetMenuActive(nullptr, false);
}

void StageNodeEditor::HoverAndClicks() {
    const engine::Vector2 screen = engine::Input::MousePosition();
    StageNode* hovered = nullptr;
    float nearest = 0;
    bool overControl = false;
    if (engine::EventSystem::Current()) {
        for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(screen)) {
            const engine::SceneObject* obj = hit.GameObject.Get();
            if (!obj) continue;
            // Over a control the pointer belongs to it: no hover and no clicks.
            if (obj->GetComponentInParent<engine::Selectable>()) {
                overControl = true;
                hovered = nullptr;
                break;
            }
            StageNode* node = obj->GetComponentInParent<StageNode>();
            if (!node) continue;
            const engine::Vector3 p = node->CacheTransform()->LocalPosition();
            const float d = engine::Vector2::Distance({p.x, p.y}, CanvasMousePosition);
            // Where nodes overlap, the one whose position is nearest to the canvas pointer wins,
            // whatever the order of the hits.
            if (!hovered || d < nearest) {
                hovered = node;
                nearest = d;
            }
        }
    }
    if (hovered != m_CurrentSelectNode.Get()) {
        // The old node goes first: ending its highlight may close the preview, which the new node
        // then opens for itself. The other way round, both would work on the preview in the wrong
        // order.
        SetHighlight(m_CurrentSelectNode.Get(), false);
        SetHighlight(hovered, true);
        m_CurrentSelectNode = hovered;
    }
    if (overControl) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        // The engine's unscaled clock stands for the wall clock, so that runs replay.
        const long long now = std::llround(engine::Time::UnscaledTime() * 1000);
        // A second press within the interval starts moving the node under the pointer, and a
        // later, slower press drops it. A quick press during a move changes nothing but the time
        // of the last click.
        if (now - m_LastClickTime <= kDOUBLE_CLICK_INTERVAL) {
            if (!IsRelocating() && hovered)
                m_RelocationNodeRoutine = StartRoutine(RelocationRoutine(hovered, GetPrevNodeOf(hovered)));
        } else if (IsRelocating()) {
            StopRoutine(m_RelocationNodeRoutine);
            m_RelocationNodeRoutine.reset();
        }
        m_LastClickTime = now;
        // Keeps where the press began and that it is no drag so far; the two checks below decide
        // from this what the release means.
        m_NodeMenuSelect = {ScreenMousePosition, false};
    }
    // Moving with the button held and no node under the pointer counts as dragging the view. The
    // release then leaves the menus alone instead of acting as a click on empty ground.
    if (engine::Input::GetMouseButton(0) && !hovered && ScreenMousePosition != m_NodeMenuSelect.first) m_NodeMenuSelect.second = true;
    if (engine::Input::GetMouseButtonUp(0)) {
        if (!m_NodeMenuSelect.second) {
            // A release over empty ground passes no node and false, while one over a node makes
            // that node the menu's target.
            if (StageNodeMenu* menu = NodeMenu.Get()) menu->SetMenuActive(hovered, hovered != nullptr);
            if (StageNodeMenu* preview = PreviewMenu.Get(); preview && hovered && preview->IsEnabled() && preview->TargetNode() == hovered)
                preview->SetMenuActive(nullptr, true);
        }
        m_NodeMenuSelect.second = false;
    }
}

// Carries the node along with the snapped pointer, one step a frame, until HoverAndClicks stops
// the routine or the node is destroyed. The predecessor is looked up once by the caller, and its
// lines are redrawn too because the incoming line is among them.
engine::Routine StageNodeEditor::RelocationRoutine(engine::Ref<StageNode> node, engine::Ref<StageNode> prev) {
    while (StageNode* moving = node.Get()) {
        moving->CacheTransform()->SetLocalPosition({CanvasMousePosition.x, CanvasMousePosition.y, 0});
        moving->UpdateLines();
        if (StageNode* before = prev.Get()) before->UpdateLines();
        if (StageNodeMenu* menu = NodeMenu.Get()) menu->SetMenuActive(moving, true);
        co_await engine::NextFrame();
    }
}

void StageNodeEditor::Update() {
    // Comes first, since hovering, moving and the view control below read the positions it sets.
    UpdateMousePosition(engine::Input::MousePosition());
    if (IsEnablePlaceNodeMode() && engine::Input::GetMouseButtonDown(1)) {
        if (engine::Toggle* toggle = m_NodePlaceToggle.Get()) toggle->SetIsOn(false);
        // Switching the toggle may already have ended the mode through its change event. The mode
        // is asked again, so the direct call is made only when that did not happen, for instance
        // when there is no toggle.
        if (IsEnablePlaceNodeMode()) OnTogglePlaceNode(false);
    }
    if (!IsEnablePlaceNodeMode()) HoverAndClicks();
    if (ViewController* view = m_ViewController.Get()) view->ControlView(ScreenMousePosition, IsEnablePlaceNodeMode());
}

engine::Routine StageNodeEditor::PlaceNodeRoutine() {
    while (true) {
        StageNode* last = GetLastNode();
        engine::Vector2 at = CanvasMousePosition;
        if (last && (engine::Input::GetKey(engine::kKEY_CODE::LeftShift) || engine::Input::GetKey(engine::kKEY_CODE::RightShift))) {
            const engine::Vector3 p = last->CacheTransform()->LocalPosition();
            at = LockAxis(at, {p.x, p.y});
        }
        // The locked point is written back because InputPlaceNode places the node at
        // CanvasMousePosition; otherwise the cursor would show one place and the node land in
        // another.
        CanvasMousePosition = at;
        if (engine::Transform* cursor = m_StageNodeCursor.Get()) cursor->SetAnchoredPosition(at);
        if (last) {
            StageSlotObject* slot = m_StageNodeCursorSlot.Get();
            last->DrawTempLine(slot ? slot->GetTransform() : m_StageNodeCursor.Get());
        }
        const engine::EventSystem* events = engine::EventSystem::Current();
        // A click on a button or a panel must not also drop a node behind it.
        const bool overInterface = events && events->IsPointerOverGameObject();
        if (!overInterface && engine::Input::GetMouseButtonDown(0)) InputPlaceNode();
        co_await engine::NextFrame();
    }
}

void StageNodeEditor::OnTogglePlaceNode(bool isOn) {
    if (engine::Image* image = m_NodePlaceToggleImage.Get()) {
        const float alpha = image->GetColor().a;
        const engine::Color to = isOn ? engine::Color{0, 1, 0.25f, alpha} : engine::Color{1, 1, 1, alpha};
        engine::DOColor(image, to, 0.3f)->SetEase(engine::kEASE::OutQuart);
    }
    if (engine::Transform* cursor = m_StageNodeCursor.Get()) cursor->GetSceneObject()->SetActive(isOn);
    if (isOn) {
        // A second switch to on finds the routine running and starts no other, so one click cannot
        // place two nodes.
        if (!IsEnablePlaceNodeMode()) m_PlaceNodeRoutine = StartRoutine(PlaceNodeRoutine());
    } else {
        if (StageNode* last = GetLastNode()) last->ClearTempLine();
        if (m_PlaceNodeRoutine) StopRoutine(m_PlaceNodeRoutine);
        m_PlaceNodeRoutine.reset();
    }
    // While placing, nodes do not catch the pointer. They would otherwise count as interface in
    // PlaceNodeRoutine, and a click close to a node would be refused.
    SetNodesRaycastTarget(!isOn);
}

void StageNodeEditor::SetNodesRaycastTarget(bool isOn) {
    for (const auto& ref : m_StageNodes)
        if (StageNode* node = ref.Get()) node->SetRaycastTarget(isOn);
}

void StageNodeEditor::PlaceNodeFrom(StageNode* node) {
    if (StageNodeMenu* menu = NodeMenu.Get()) menu->OnAppendNodeButton.Remove(this);
    // Set before the mode starts, so that the temporary line and the next link begin at this node
    // and not at the newest one.
    m_LastStageNode = node;
    if (engine::Toggle* toggle = m_NodePlaceToggle.Get()) toggle->SetIsOn(true);
    // Covers a toggle that is missing or did not lead to OnTogglePlaceNode.
    if (!IsEnablePlaceNodeMode()) OnTogglePlaceNode(true);
}

void StageNodeEditor::OnTouchSave() {
    JsonFileSaver* saver = m_FileSaver.Get();
    if (!saver) return;
    // The name the chapter row gives its document has precedence; the current file name is the
    // fallback when there is no row or its name is empty.
    const std::string name = CurrentFileData && !CurrentFileData->StageNode.empty() ? CurrentFileData->StageNode : CurrentFileName;
    engine::Ref<StageNodeEditor> self(this);
    saver->OnConfirm.Add([self](const std::string& confirmed) {
        if (StageNodeEditor* editor = self.Get()) editor->SaveDocument(confirmed);
    });
    saver->m_Setting = m_Setting;
    SetNodeLayerInput(false);
    saver->OnClose.Add(NodeLayerBack());
    saver->ShowSaver(name);
}

void StageNodeEditor::OnTouchOpenFile() {
    JsonFileSelector* picker = m_FileSelector.Get();
    if (!picker) return;
    picker->m_NodeEditorSetting = m_Setting;
    picker->m_CurrentFileName = &CurrentFileName;
    picker->m_CurrentFileData = &CurrentFileData;
    engine::Ref<StageNodeEditor> self(this);
    // The picker names the chosen document before it reports the row; a document that does not load keeps the old name.
    picker->OnSelected.Add([self, previous = CurrentFileName](const ChapterGroupData* row) {
        StageNodeEditor* editor = self.Get();
        if (editor && !editor->LoadDocument(editor->CurrentFileName, row)) editor->CurrentFileName = previous;
    });
    SetNodeLayerInput(false);
    picker->OnClose.Add(NodeLayerBack());
    picker->ShowSelector(CurrentFileData);
}

StageNode* StageNodeEditor::InputPlaceNode() {
    int index = 0;
    if (CurrentFileData) {
        // An empty pool has no stage to give: index 0 would name no row.
        if (m_RestStageData.empty()) {
            engine::Log::Warning("StageNodeEditor: every stage of the chapter has a node");
            return nullptr;
        }
        // The index leaves the pool as it is handed out, so no later node gets the same stage.
        index = m_RestStageData.begin()->first;
        m_RestStageData.erase(m_RestStageData.begin());
    } else {
        index = m_TempStageNodeIndex++;
    }
    StageNodeData data;
    data.StageIndex = index;
    data.AnchoredPosition = StageNodeData::Vec2Data(CanvasMousePosition);
    StageNode* placed = PlaceNode(data, false);
    // Reset after PlaceNode, which still needs the picked node to link from. From here on
    // GetLastNode falls back to the newest node, so further clicks continue the chain: starting
    // from A, placing B and C gives A to B to C.
    m_LastStageNode.Reset();
    UpdateNodeCount();
    return placed;
}

StageNode* StageNodeEditor::PlaceNode(const StageNodeData& nodeData, bool isWithOutLinkNode) {
    // Read before the new node joins the list; afterwards GetLastNode could return the new node,
    // which would then be linked to itself.
    StageNode* last = GetLastNode();
    if (!m_StageNodeOrigin) {
        engine::Log::Error("StageNodeEditor: no node template");
        return nullptr;
    }
    engine::SceneObject* copy = engine::Instantiate(*m_StageNodeOrigin, m_NodeCanvas ? m_NodeCanvas.Get() : CacheTransform());
    StageNode* node = copy ? copy->GetComponent<StageNode>() : nullptr;
    if (!node) {
        engine::Log::Error("StageNodeEditor: the node template holds no node");
        if (copy) engine::Object::DestroyImmediate(copy);
        return nullptr;
    }
    node->Initialize(nodeData);
    // A node made during place mode has to ignore the pointer like those already there;
    // OnTogglePlaceNode turns it on again with the rest.
    node->SetRaycastTarget(!IsEnablePlaceNodeMode());
    if (!isWithOutLinkNode && last) {
        last->ClearTempLine();
        last->LinkNextNode(node);
    }
    m_StageNodes.emplace_back(node);
    return node;
}

// An index returns only if the current chapter has a row for it. One from outside the chapter is
// dropped, and without a chapter there is no pool to fill.
void StageNodeEditor::ReturnToPool(int stageIndex) {
    if (!CurrentFileData || m_RestStageData.contains(stageIndex)) return;
    if (const StageChapterGroupData* row = TableManager::Instance()->GetStageGroupData(CurrentFileData->StageMainGroup, stageIndex))
        m_RestStageData.emplace(stageIndex, row);
}

// Closes the gap the node leaves: with 1 to 2 and 2 to 3 and 4, removing 2 links 1 to 3 and 4. The
// neighbours are gathered first, because they are found through the node's index and links, which
// are gone once it is destroyed. Without a predecessor the followers stay in place with nothing
// leading to them.
void StageNodeEditor::RemoveNode(StageNode* node) {
    if (!node) return;
    if (StageNodeMenu* menu = NodeMenu.Get()) menu->OnDeleteNodeButton.Remove(this);
    StageNode* prev = GetPrevNodeOf(node);
    const std::vector<StageNode*> nexts = GetNextNodesOf(node);
    if (prev) {
        prev->UnLinkNextNode(node);
        for (StageNode* next : nexts) prev->LinkNextNode(next);
    }
    ReturnToPool(node->StageIndex());
    // References whose node no longer exists are swept out as well, since UpdateNodeCount goes by
    // the size of the list.
    std::erase_if(m_StageNodes, [node](const engine::Ref<StageNode>& ref) { return ref.Get() == node || !ref; });
    if (m_LastStageNode.Get() == node) m_LastStageNode.Reset();
    engine::Object::DestroyImmediate(node->GetSceneObject());
    UpdateNodeCount();
}

void StageNodeEditor::EditNodePosition(StageNode* target, engine::Vector2 anchoredPosition) {
    if (!target) return;
    target->CacheTransform()->SetLocalPosition({anchoredPosition.x, anchoredPosition.y, 0});
    if (StageNode* prev = GetPrevNodeOf(target)) prev->UpdateLines();
    target->UpdateLines();
}

// If the wanted index is taken, the two nodes exchange indices. Both predecessors are found and
// unlinked while the old indices still hold, then linked again under the new ones. With 1 to 5 and
// 2 to 7, giving node 5 the index 7 ends in 1 to 7 and 2 to 5: each node keeps its place and its
// predecessor. Outgoing links are keyed by the followers' indices and need no change.
void StageNodeEditor::IndexChange(StageNode* stageNode, int swapIndex) {
    if (!stageNode || stageNode->StageIndex() == swapIndex) return;
    const int oldIndex = stageNode->StageIndex();
    if (StageNode* other = FindNode(swapIndex); other && other != stageNode) {
        StageNode* prev = GetPrevNodeOf(stageNode);
        StageNode* otherPrev = GetPrevNodeOf(other);
        if (prev) prev->UnLinkNextNode(stageNode);
        if (otherPrev) otherPrev->UnLinkNextNode(other);
        stageNode->SetStageIndex(swapIndex);
        other->SetStageIndex(oldIndex);
        if (prev) prev->LinkNextNode(stageNode);
        if (otherPrev) otherPrev->LinkNextNode(other);
        return;
    }
    StageNode* prev = GetPrevNodeOf(stageNode);
    if (prev) prev->UnLinkNextNode(stageNode);
    stageNode->SetStageIndex(swapIndex);
    if (prev) prev->LinkNextNode(stageNode);
    // A pooled index leaves the pool; the freed one goes back when it is a stage of the chapter.
    m_RestStageData.erase(swapIndex);
    ReturnToPool(oldIndex);
}

void StageNodeEditor::UpdateNodeCount() {
    const int n = static_cast<int>(m_StageNodes.size());
    std::string text = std::to_string(n);
    bool available = true;
    if (CurrentFileData) {
        const int t = static_cast<int>(TableManager::Instance()->GetStageGroupDatas(CurrentFileData->StageMainGroup).size());
        // With 5 stages, 3 nodes show the default text, 5 the full one and 6 the invalid one. More
        // nodes than stages can come from a loaded document, as loading does not check the number.
        const char* format = n > t ? kNODE_STATE_INVALID : n == t ? kNODE_STATE_FULL : kNODE_STATE_DEFAULT;
        text = platform::Format(format, {n, t});
        available = n < t;
    }
    if (engine::Text* count = m_NodeCountText.Get()) count->SetText(text);
    if (engine::Toggle* place = m_PlaceButton.Get()) {
        // Switched off before it is locked, so that it is not left on while nobody can press it.
        if (!available) place->SetIsOn(false);
        place->SetInteractable(available);
    }
}

void StageNodeEditor::OnSnapValueChanged(float value) {
    m_SnapValue = value;
    if (engine::Preferences::IsOpen()) engine::Preferences::SetFloat(kEDITOR_PREFS_SNAP_VALUE, value);
    // The label drops the fraction: 12.7 shows as 12, while the grid uses 12.7.
    if (engine::Text* text = m_SnapValueText.Get()) text->SetText(std::to_string(static_cast<int>(value)));
}

void StageNodeEditor::OnUpdateBackground(int order, const std::string& path) {
    if (order < 0) return;
    // The order is also the layer's position in the list, and the loop below creates each layer up
    // to it. The limit keeps one large number from creating a great many objects.
    if (order >= kMAX_BACKGROUND_LAYERS) {
        engine::Log::Error("StageNodeEditor: background order " + std::to_string(order) + " is past the last layer, " +
                           std::to_string(kMAX_BACKGROUND_LAYERS - 1));
        return;
    }
    // With one layer present, order 3 adds layers 1, 2 and 3, and the path then goes to layer 3.
    while (static_cast<int>(m_StageBackgrounds.size()) < order + 1) {
        if (!m_BackgroundOrigin) {
            engine::Log::Error("StageNodeEditor: no background template");
            return;
        }
        engine::SceneObject* copy = engine::Instantiate(*m_BackgroundOrigin, m_BackgroundRoot ? m_BackgroundRoot.Get() : CacheTransform());
        StageBackground* layer = copy ? copy->GetComponent<StageBackground>() : nullptr;
        if (!layer) {
            if (copy) engine::Object::DestroyImmediate(copy);
            engine::Log::Error("StageNodeEditor: the background template holds no layer");
            return;
        }
        // A layer filling a gap below `order` has no path yet, but its place.
        layer->UpdateImage(StageBackgroundData(static_cast<int>(m_StageBackgrounds.size()), ""));
        copy->SetActive(true);
        m_StageBackgrounds.emplace_back(layer);
    }
    if (StageBackground* layer = m_StageBackgrounds[order].Get()) layer->UpdateImage(StageBackgroundData(order, path));
}

void StageNodeEditor::OnRemoveBackground(int order) {
    auto it = std::ranges::find_if(m_StageBackgrounds, [order](const engine::Ref<StageBackground>& l) { return l && l->Data.Order == order; });
    if (it == m_StageBackgrounds.end()) return;
    if (StageBackground* layer = it->Get()) engine::Object::DestroyImmediate(layer->GetSceneObject());
    m_StageBackgrounds.erase(it);
    // The layers behind the removed one move up, and their orders have to follow, because
    // OnUpdateBackground uses the order as an index. Removing 1 from 0, 1, 2 turns the old 2 into
    // 1.
    for (size_t i = 0; i < m_StageBackgrounds.size(); ++i)
        if (StageBackground* layer = m_StageBackgrounds[i].Get()) layer->UpdateOrder(static_cast<int>(i));
}

void StageNodeEditor::UpdateCurrentFile(const ChapterGroupData* row) {
    CurrentFileData = row;
    // Stands in for the row when there is none, so that both labels are built the same way. It
    // lives outside the expression because `shown` may refer to it until the end of the method.
    ChapterGroupData temporary;
    temporary.StageNode = CurrentFileName;
    const ChapterGroupData& shown = row ? *row : temporary;
    if (engine::Text* text = m_CurrentFileNameText.Get()) text->SetText(shown.EditorStringOfNode());
    if (engine::Text* text = m_CurrentFileIndexText.Get()) text->SetText(shown.EditorStringOfMainGroup());
    m_RestStageData.clear();
    if (row) {
        m_TempStageNodeIndex = 0;
        // The pool gets the stages that have no node yet, so the nodes have to be placed before
        // this method is called.
        for (const StageChapterGroupData* stage : TableManager::Instance()->GetStageGroupDatas(row->StageMainGroup))
            if (!FindNode(stage->Index)) m_RestStageData.emplace(stage->Index, stage);
    } else {
        // Starting at -1 makes the first free index 0 when there are no nodes; with nodes 0 and 4
        // it is 5. Gaps are not filled, which keeps new indices distinct from those in use.
        int highest = -1;
        for (const auto& ref : m_StageNodes)
            if (const StageNode* node = ref.Get()) highest = std::max(highest, node->StageIndex());
        m_TempStageNodeIndex = highest + 1;
    }
    UpdateNodeCount();
}

// Empties the lists after destroying their objects, so no dead references remain to be counted.
// The file name and the row stay as they are; LoadDocument sets them afterwards.
void StageNodeEditor::ReleaseObjectAll() {
    for (const auto& ref : m_StageBackgrounds)
        if (StageBackground* layer = ref.Get()) engine::Object::DestroyImmediate(layer->GetSceneObject());
    for (const auto& ref : m_StageNodes)
        if (StageNode* node = ref.Get()) engine::Object::DestroyImmediate(node->GetSceneObject());
    m_StageBackgrounds.clear();
    m_StageNodes.clear();
    m_RestStageData.clear();
    m_LastStageNode.Reset();
}

// An empty result means the name was refused, and both callers take it as failure. The test for
// two dots is broad: a name such as a..b is turned down too.
std::string StageNodeEditor::GetJsonPath(const std::string& fileName) const {
    // The names come from a list and a text field: none may reach outside the folder.
    if (fileName.empty() || fileName == "." || fileName.find("..") != std::string::npos ||
        fileName.find_first_of("/\\:") != std::string::npos) {
        engine::Log::Warning("StageNodeEditor: not a document name: " + fileName);
        return {};
    }
    return (std::filesystem::path(m_Setting->JsonFolderPath()) / (fileName + ".json")).string();
}

bool StageNodeEditor::SaveDocument(const std::string& fileName) {
    const std::string path = GetJsonPath(fileName);
    if (path.empty()) return false;
    StageJsonData document;
    for (const auto& ref : m_StageBackgrounds)
        if (const StageBackground* layer = ref.Get()) document.Background.push_back(layer->Data);
    for (const auto& ref : m_StageNodes)
        if (StageNode* node = ref.Get()) document.Node.push_back(node->GetNodeData());
    // Written beside the document, then moved over it: a failed write leaves the old one whole.
    const std::string temporary = path + ".tmp";
    {
        // The stream lives in its own block so that the file is closed before it is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << platform::ToJSON(document).ToString(2) << "\n";
        // Buffered text may fail only when it reaches the disk, so the stream is flushed before
        // its state is tested.
        out.flush();
        if (!out) {
            engine::Log::Error("StageNodeEditor: the document cannot be written: " + path);
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        engine::Log::Error("StageNodeEditor: the document cannot be written: " + path + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    // The name changes only once the document is in place, so a failed save keeps the old one. The
    // list is read again to take in a document that is new.
    CurrentFileName = fileName;
    m_Setting->LoadJsonFileNames();
    return true;
}

// Everything that can be refused is tested before the open map is touched: the name, the file, the
// JSON text and the background orders. A false result therefore leaves the nodes and layers on
// screen as they were.
bool StageNodeEditor::LoadDocument(const std::string& fileName, const ChapterGroupData* row) {
    const std::string path = GetJsonPath(fileName);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("StageNodeEditor: no document " + path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    StageJsonData document;
    std::string error;
    if (!platform::FromJSONText(text.str(), document, &error)) {
        engine::Log::Error("StageNodeEditor: the document " + path + " cannot be read: " + error);
        return false;
    }
    for (const StageBackgroundData& layer : document.Background)
        if (layer.Order >= kMAX_BACKGROUND_LAYERS) {
            engine::Log::Error("StageNodeEditor: the document " + path + " has background order " + std::to_string(layer.Order) +
                               ", past the last layer, " + std::to_string(kMAX_BACKGROUND_LAYERS - 1) + "; it is not opened");
            return false;
        }
    // The old map is given up from here on, and no step below returns false.
    ReleaseObjectAll();
    CurrentFileName = fileName;
    for (const StageBackgroundData& layer : document.Background) {
        OnUpdateBackground(layer.Order, layer.Path);
        // Creating the layer may have stopped short and a negative order creates none, hence the
        // range test. The second UpdateImage hands over the whole record, where OnUpdateBackground
        // passed on just the order and the path.
        if (layer.Order >= 0 && layer.Order < static_cast<int>(m_StageBackgrounds.size()))
            if (StageBackground* made = m_StageBackgrounds[layer.Order].Get()) made->UpdateImage(layer);
    }
    // Nodes are all made before the first link, because a record may name one that comes later in
    // the document: 1 leading to 2 can be stored ahead of 2. A linked index without a node yields
    // null, which LinkNextNode ignores.
    for (const StageNodeData& record : document.Node) PlaceNode(record, true);
    for (const StageNodeData& record : document.Node) {
        StageNode* from = FindNode(record.StageIndex);
        if (!from) continue;
        for (int next : record.NextStageIndex) from->LinkNextNode(FindNode(next));
    }
    // Comes after the nodes, since the pool, the counter and the node count are worked out from
    // them.
    UpdateCurrentFile(row);
    return true;
}

} // namespace Brackwen::StageNodeTool
