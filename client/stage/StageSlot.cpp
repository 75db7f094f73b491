/*
 * Runs the nodes of a stage map or dungeon row and the lines that join them. A slot is first
 * filled by UpdateSlot, which finds its table row and turns on one of three looks;
 * UpdateLineConnect then takes pooled lines, keyed by their target, and stretches them to the
 * looks of the following slots. Showing runs as a chain: PlayShowingConnector grows a line, whose
 * clip event or, without a clip, a direct call plays the next slot's own showing clip.
 * DisposeObject undoes this state, as slots and lines go back to a pool.
 */
#include "client/stage/StageSlot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/data/tables/ExploreTables.h"
#include "client/data/tables/StageTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/StageAchieveGoalBadge.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/stage/StageInformationPopup.h"
#include "engine/tween/TweenEngine.h"

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {
// A missing animation or clip is passed over silently, so a caller that waits for a clip's event
// has to check for the clip itself, as StageLineConnect::PlayShowingAnimation does.
void PlayClip(const engine::Ref<engine::Animation>& animation, const std::string& clip) {
    if (engine::Animation* a = animation.Get(); a && a->HasClip(clip)) a->Play(clip);
}

// The middle of a piece's right (x 1) or left (x 0) edge, in its parent's space.
Vector2 EdgeMiddle(const Transform& piece, float x) {
    const Vector2 size = piece.RectSize();
    const Vector2 pivot = piece.Pivot();
    const Vector3 at = piece.LocalPosition();
    // The pivot is taken out so the result holds for any pivot: a piece 24 wide at x 0 with pivot
    // 0.5 has its right edge at 0 + 24 * (1 - 0.5) = 12. Rotation and scale are not counted.
    return {at.x + size.x * (x - pivot.x), at.y + size.y * (0.5f - pivot.y)};
}
} // namespace

// ---- StageLineConnect -----------------------------------------------------

void StageLineConnect::Awake() {
    // The show clip carries an event of this name at its end; this binding is what lets it start
    // the next slot.
    RegisterAction(kEVENT_SHOW_NEXT_SLOT, [this] { ShowNextSlot(); });
}

Transform* StageLineConnect::ConnectorFrom() const { return m_Connectors[0] ? m_Connectors[0]->GetTransform() : nullptr; }
Transform* StageLineConnect::Connector() const { return m_Connectors[1] ? m_Connectors[1]->GetTransform() : nullptr; }
Transform* StageLineConnect::ConnectorNext() const { return m_Connectors[2] ? m_Connectors[2]->GetTransform() : nullptr; }

void StageLineConnect::LinkConnetor(StageSlot& to) {
    // Aims at the look on show, since the looks differ in size from the slot; UpdateSlot must have
    // run on the target first, or the slot's own transform is used.
    StageSlotObject* look = to.CurrentSlot.Get();
    LinkConnector(look ? look->GetTransform() : to.GetTransform(), to.StageType());
}

void StageLineConnect::LinkConnector(Transform* to, StageSeqData::kSTAGE_TYPE connectorType) {
    Transform* from = ConnectorFrom();
    Transform* line = Connector();
    Transform* next = ConnectorNext();
    if (!from || !line || !next) return;
    const float b = m_ConnectorSpriteBorder;
    // The line is tucked under both caps. With a border of 8, a start edge at x 12 and an end edge
    // at 168, it runs from 8 to 172, a distance of 164; the border added to the length below makes
    // it 172, so it covers 4 to 176.
    m_ConnectFromOffset = {-b / 2, 0};
    m_ConnectNextOffset = {b / 2, 0};
    if (Transform* self = m_SelfRectTransform.Get()) self->SetAnchoredPosition({0, 0});
    if (to) {
        Transform* parent = next->Parent();
        // The end cap visits the target so that the gap can be set in the target's own space, then
        // returns to its old parent with its world place kept. Both caps must share a parent again
        // before their edges are compared.
        next->SetParent(to, false);
        next->SetAnchoredPosition(m_GapOfNextNode);
        next->SetParent(parent, true);
    }
    const Vector2 start = EdgeMiddle(*from, 1) + m_ConnectFromOffset;
    const Vector2 end = EdgeMiddle(*next, 0) + m_ConnectNextOffset;
    const Vector2 delta = end - start;
    const float distance = delta.Magnitude();
    // Pieces on the same spot would divide by zero; the zero vector makes the angle 0 instead.
    const Vector2 direction = distance > 1e-5f ? delta * (1 / distance) : Vector2{};
    const Vector2 middle = (start + end) * 0.5f;
    line->SetLocalPosition({middle.x, middle.y, line->LocalPosition().z});
    // Radians to degrees: a delta of (100, 100) turns the line by 45.
    line->SetLocalEulerAngles({0, 0, std::atan2(direction.y, direction.x) * 57.29578f});
    line->SetSizeWithCurrentAnchors(0, distance + b);
    ResourcesLoad::UpdateStageConnector(ConnectorFromImage(), connectorType);
    ResourcesLoad::UpdateStageConnector(ConnectorImage(), connectorType);
    ResourcesLoad::UpdateStageConnectorNext(ConnectorNextImage(), connectorType);
}

void StageLineConnect::SetSelect(bool isSelect) {
    // Turning the selection off needs no clip, as long as the select clip ends at the scale it
    // began with.
    if (isSelect) PlayClip(m_RootAnimation, m_AnimationSelect);
}

void StageLineConnect::MovePieces(Transform* parent) {
    if (!parent) return;
    for (const auto& piece : m_Connectors)
        if (piece) piece->GetTransform()->SetParent(parent, true);
}

engine::Rect StageLineConnect::GetBoundingRectOfRects(const Transform* parent, const std::vector<Transform*>& rects) {
    if (!parent) return {};
    // Reversed extremes, so the first corner replaces all four. lowest() is needed for the maxima
    // because min() of a float is the smallest positive value and would hide negative corners.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool any = false;
    for (const Transform* rect : rects) {
        if (!rect) continue;
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        for (const Vector3& corner : corners) {
            const Vector3 local = parent->InverseTransformPoint(corner);
            minX = std::min(minX, local.x);
            minY = std::min(minY, local.y);
            maxX = std::max(maxX, local.x);
            maxY = std::max(maxY, local.y);
            any = true;
        }
    }
    if (!any) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

void StageLineConnect::PlayShowingAnimation(StageSlot* nextSlot) {
    m_NextStageSlot = nextSlot;
    Transform* root = m_ConnectorRoot.Get();
    if (root && root->Parent()) {
        Transform* outer = root->Parent();
        // The show clip scales the root, so the root is first fitted round the pieces to make them
        // grow about their common middle. They are moved out beforehand, or resizing the root
        // would drag them along, and back in afterwards with their places kept.
        MovePieces(outer);
        const engine::Rect bounds = GetBoundingRectOfRects(outer, {ConnectorFrom(), Connector(), ConnectorNext()});
        // Kept before the root is changed, so that DisposeObject can give the pool a line with its
        // built shape.
        m_ConnectorRootDefault = RectProperty(*root);
        m_HasConnectorRootDefault = true;
        root->SetPivot({0.5f, 0.5f});
        root->SetAnchoredPosition({0, 0});
        const Vector3 at = root->LocalPosition();
        const Vector2 centre = bounds.center();
        root->SetLocalPosition({centre.x, centre.y, at.z});
        root->SetSizeWithCurrentAnchors(0, bounds.width);
        root->SetSizeWithCurrentAnchors(1, bounds.height);
        MovePieces(root);
    }
    engine::Animation* animation = m_RootAnimation.Get();
    // Without a clip no event would come and the chain would stop here, so the next slot is
    // started directly.
    if (animation && animation->HasClip(m_AnimationShow)) animation->Play(m_AnimationShow);
    else ShowNextSlot();
}

void StageLineConnect::ShowNextSlot() {
    if (StageSlot* next = m_NextStageSlot.Get()) next->PlayShowingAnimation();
}

void StageLineConnect::DisposeObject() {
    if (engine::Animation* animation = m_RootAnimation.Get()) engine::TweenEngine::Complete(animation->GetSceneObject());
    Pooling::Instance()->Push<StageLineConnect>(this);
    if (Transform* root = m_ConnectorRoot.Get()) {
        if (m_HasConnectorRootDefault) {
            // The same way round as in PlayShowingAnimation: pieces out, root restored, pieces in.
            MovePieces(root->Parent());
            m_ConnectorRootDefault.SetDefault(*root);
            MovePieces(root);
        }
        if (auto* image = root->GetSceneObject()->GetComponent<engine::Image>()) image->SetEnabled(false);
    }
    m_ConnectorRootDefault = {};
    m_HasConnectorRootDefault = false;
    m_NextStageSlot.Reset();
    SBehaviour::DisposeObject();
}

// ---- StageSlot ------------------------------------------------------------

void StageSlot::ApplyLook(const StageGroupData& stageGroup) {
    // All three go off first because a pooled slot may still show the look of its last stage.
    for (const auto* look : {&m_StageMain, &m_StageSub, &m_StageLast})
        if (StageSlotObject* l = look->Get()) l->SetActive(false);
    // Boss is tested before battle, so a boss stage that is also a battle gets the last look. A
    // stage without battle, or one with no table row, gets the sub look.
    const engine::Ref<StageSlotObject>& look = SeqData && SeqData->IsBoss ? m_StageLast : SeqData && SeqData->IsBattle ? m_StageMain : m_StageSub;
    CurrentSlot = look;
    if (StageSlotObject* l = look.Get()) {
        l->SetActive(true);
        if (engine::Button* button = m_Button.Get()) button->SetTargetGraphic(l->TargetGraphic);
        l->SetStageText(stageGroup.GetStageNumberText());
    }
    if (StageAchieveGoalBadge* badge = m_ClearBadge.Get()) badge->UpdateBadge(stageGroup);
}

void StageSlot::UpdateSlot(const Brackwen::StageNodeTool::StageNodeData& nodeData, const StageChapterGroupData& stageGroup) {
    TableManager* tables = TableManager::Instance();
    // The hard stage's row stands in when the normal one is not found. This must come before
    // ApplyLook, which picks the look from SeqData.
    SeqData = tables->GetStageSeqData(stageGroup.StageNormal);
    if (!SeqData) SeqData = tables->GetStageSeqData(stageGroup.StageHard);
    // Keeps the address, not a copy: the group must stay alive until the slot is disposed of or
    // refilled, since OnTouch reads it.
    GroupData = &stageGroup;
    ApplyLook(stageGroup);
    if (engine::SceneObject* line = m_BadgeDivideLine.Get())
        line->SetActive(tables->IsUnlockConditionAchieved(kHARD_UNLOCK_INDEX) && stageGroup.StageNormal != 0 && stageGroup.StageHard != 0);
    NodeData = nodeData;
    if (Transform* rect = SelfRectTransform.Get()) rect->SetAnchoredPosition(nodeData.AnchoredPosition.ToVector2());
}

void StageSlot::UpdateSlot(const StageGroupData& stageGroup) {
    const std::vector<int> stages = stageGroup.STAGE();
    // The group's first stage decides the look; an empty group looks up id 0. NodeData is left
    // alone here, and without it the list form of UpdateLineConnect does nothing.
    SeqData = TableManager::Instance()->GetStageSeqData(stages.empty() ? 0 : stages.front());
    GroupData = &stageGroup;
    ApplyLook(stageGroup);
    if (engine::SceneObject* line = m_BadgeDivideLine.Get()) line->SetActive(stageGroup.IsHardBattle() && stageGroup.IsNormalBattle());
}

StageLineConnect* StageSlot::LineConnector(int key) const {
    auto it = m_LineConnectors.find(key);
    return it == m_LineConnectors.end() ? nullptr : it->second.Get();
}

StageLineConnect* StageSlot::TakeLine(int key) {
    // Refreshing a slot reuses the line it already has for this target instead of taking another
    // from the pool.
    if (StageLineConnect* line = LineConnector(key)) return line;
    StageSlotObject* look = CurrentSlot.Get();
    StageLineConnect* line = Pooling::Instance()->Pop<StageLineConnect>(look ? look->GetTransform() : CacheTransform());
    if (!line) return nullptr;
    // Under the node's own look, drawn behind it.
    line->GetTransform()->SetAsFirstSibling();
    m_LineConnectors[key] = line;
    return line;
}

void StageSlot::UpdateLineConnect(const std::vector<StageSlot*>& allSlot) {
    // Needs the target slots to be filled and placed already, since the lines are measured from
    // where their looks stand.
    if (!NodeData) return;
    for (int next : NodeData->NextStageIndex) {
        StageLineConnect* line = TakeLine(next);
        if (!line) continue;
        auto target = std::find_if(allSlot.begin(), allSlot.end(),
                                   [next](const StageSlot* s) { return s && s->NodeData && s->NodeData->StageIndex == next; });
        if (target == allSlot.end()) {
            // The line stays in the map, hidden, so a later refresh with the target present can
            // link and show it again.
            line->Hide();
            continue;
        }
        line->LinkConnetor(**target);
        line->Show();
    }
}

void StageSlot::UpdateLineConnect(StageSlot& nextSlot) {
    if (!nextSlot.SeqData) return;
    StageLineConnect* line = TakeLine(nextSlot.SeqData->Index);
    if (!line) return;
    line->LinkConnetor(nextSlot);
    line->Show();
}

void StageSlot::OnTouch() {
    if (const StageGroupData* group = GroupData) {
        if (StageInformationPopup* popup = UIInstanceManager::Instance()->GetObject<StageInformationPopup>()) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdatePopup(group, false);
            popup->Notify(StageInformationPopup::kNOTIFY::UpdateTab);
            popup->Show();
        } else {
            // The new popup arrives through a callback, which holds the group pointer and not the
            // slot, so it does not depend on the slot still being in use by then.
            PrefabCreator::CreateBundleSUI<StageInformationPopup>([group](StageInformationPopup* created) {
                UIOrderManager::Instance()->SetTopSUI(created);
                created->UpdatePopup(group, false);
                created->Show();
            });
        }
    }
    if (m_OnTouchCallback) m_OnTouchCallback(this);
    SoundManager::Instance()->PlayUI(kSOUND_TOUCH);
}

void StageSlot::SetSelect(bool isSelect) { PlayClip(m_RootAnimation, isSelect ? m_AnimationSelectOn : m_AnimationSelectOff); }

void StageSlot::SetConnectorState(int stageIndex, bool isSelect) {
    if (StageLineConnect* line = LineConnector(stageIndex); line && isSelect) line->SetSelect(true);
}

const std::string& StageSlot::GetShowingAnimationName() const {
    const StageSlotObject* look = CurrentSlot.Get();
    // Compared by object, so the clip follows the look that ApplyLook turned on; the main clip
    // also serves when no look is set.
    if (look && look == m_StageSub.Get()) return m_AnimationSubStageShow;
    if (look && look == m_StageLast.Get()) return m_AnimationLastStageShow;
    return m_AnimationMainStageShow;
}

void StageSlot::PlayShowingAnimation() { PlayClip(m_RootAnimation, GetShowingAnimationName()); }

void StageSlot::SampleShowingAnimation() {
    // Holds the slot at the start of its show clip, which with the template's fades means
    // invisible, until the chain reaches it.
    if (engine::Animation* animation = m_RootAnimation.Get()) AnimationExtension::SampleFirstFrame(*animation, GetShowingAnimationName());
}

void StageSlot::PlayShowingConnector(int stageIndex, StageSlot* nextSlot) {
    if (StageLineConnect* line = LineConnector(stageIndex)) line->PlayShowingAnimation(nextSlot);
}

void StageSlot::DisposeObject() {
    NodeData.reset();
    // The lines hang under a look of this slot, so they are returned before the slot is, and the
    // map is then emptied so that the next use takes its own.
    for (auto& [key, line] : m_LineConnectors)
        if (StageLineConnect* l = line.Get()) l->DisposeObject();
    m_LineConnectors.clear();
    if (Transform* rect = SelfRectTransform.Get()) {
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
    }
    if (engine::Animation* animation = m_RootAnimation.Get()) {
        animation->Stop();
        // Stopping could leave the slot part-way through a clip; the end of the select-off clip
        // puts it back to its unselected size.
        AnimationExtension::SampleLastFrame(*animation, m_AnimationSelectOff);
    }
    GroupData = nullptr;
    SeqData = nullptr;
    CurrentSlot.Reset();
    m_OnTouchCallback = nullptr;
    Pooling::Instance()->Push<StageSlot>(this);
}
