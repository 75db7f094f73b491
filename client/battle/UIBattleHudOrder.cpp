/*
 * Shows the turn order as a strip of face slots running down from the acting unit.
 * SetInitOrderTurn builds the slots, and UpdateSlotLayout lets the layout group place them once
 * and keeps the measured places in m_ListOfSlotPos. After that, RemoveFirstSlot and RemoveSlot
 * take a slot out of the list and Relayout tweens the rest. Slots can be destroyed while still
 * listed, so the strip's methods call DropDestroyed before they walk m_OrderSlotList.
 */
#include "client/battle/UIBattleHudOrder.h"

#include <algorithm>

#include "client/battle/GameInfoBase.h"
#include "client/battle/UIBattleHud.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/ColorHelper.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/LayoutRebuilder.h"

namespace {

constexpr const char* kFACE = "BattleHudOrderSlotFace_";

struct SideColors {
    const char* innerLine;
    const char* gradientA;
    const char* gradientB;
};
constexpr SideColors kPLAYER_COLORS{"#5583A3", "#081E35", "#1F4A76"};
constexpr SideColors kMONSTER_COLORS{"#B84E4E", "#761F1F", "#350813"};

struct SlotSizes {
    engine::Vector2 background, mask, texture;
};
constexpr SlotSizes kACTING{{93, 66}, {85, 62}, {85, 62}};
constexpr SlotSizes kWAITING{{77, 56}, {70, 52}, {70, 52}};
constexpr engine::Vector2 kACTING_FACE_POSITION{7.4f, 3.5f};

bool IsBlank(const std::string& text) {
    // An empty text counts as blank too, since all_of is true for an empty range. The unsigned
    // char matters because isspace is undefined for negative values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

// ---- Slot ---------------------------------------------------------------------------

void UIBattleHudOrderSlot::Start() {
    engine::Ref<UIBattleHudOrderSlot> self = this;
    OnClick.Add(this, [self] {
        if (UIBattleHudOrderSlot* slot = self.Get()) slot->OnButtonClick();
    });
}

// Builds the sprite name. A player with Index 12 gives "BattleHudOrderSlotFace_12"; a monster with
// m_Cuid 305 and a blank resource type gives "BattleHudOrderSlotFace_305_CH01" outside a
// challenge; one with spwActorID 41 and type "CH02" gives "BattleHudOrderSlotFace_41_CH02".
std::string UIBattleHudOrderSlot::FaceName(const UnitBaseData& entry, bool isChallenge) {
    if (entry.isPlayer) return kFACE + std::to_string(entry.m_ActorDataInfo ? entry.m_ActorDataInfo->Index : entry.m_Cuid);
    if (!isChallenge && IsBlank(entry.m_ActorResourceType)) return kFACE + std::to_string(entry.m_Cuid) + "_CH01";
    return kFACE + std::to_string(entry.spwActorID) + "_" + entry.m_ActorResourceType;
}

void UIBattleHudOrderSlot::SetInitDat(const UnitBaseData& entry) {
    // The entry is kept for the popup that OnButtonClick opens, and the suid is what RemoveSlot
    // searches by.
    unitBase = entry;
    m_suid = entry.m_Suid;
    // With no game info present the battle counts as an ordinary one.
    const bool challenge = GameInfoBase::HasInstance() && GameInfoBase::Instance()->GetChallengeBattleType();
    ResourcesLoad::UpdateInGameCharacterUIImage(m_OrderSlotFace.Get(), FaceName(entry, challenge));
    const SideColors& colors = entry.isPlayer ? kPLAYER_COLORS : kMONSTER_COLORS;
    if (m_SpriteInnerLine) m_SpriteInnerLine->SetColor(ColorHelper::HexToColor(colors.innerLine, 255).ToColor());
    if (UIGradient* gradient = m_OrderSlotBg.Get()) {
        gradient->ColorA = ColorHelper::HexToColor(colors.gradientA, 255).ToColor();
        gradient->ColorB = ColorHelper::HexToColor(colors.gradientB, 255).ToColor();
        // The two colours are written straight into the fields, so the gradient has to be told to
        // rebuild its vertices.
        gradient->SetVerticesDirty();
    }
}

void UIBattleHudOrderSlot::SetCurrentOrder(bool isView) {
    if (m_CurrentOrder) m_CurrentOrder->SetActive(isView);
    // White leaves the acting unit's face in its own colours; the grey darkens those still
    // waiting.
    if (m_OrderSlotFace) m_OrderSlotFace->SetColor(ColorHelper::HexToColor(isView ? "#FFFFFF" : "#767676", 255).ToColor());
    const SlotSizes& sizes = isView ? kACTING : kWAITING;
    if (m_OrderSlotBg) SetRectTransformSize(GetRectTransform(m_OrderSlotBg->GetSceneObject()), sizes.background.x, sizes.background.y);
    if (m_DoubleMask) SetRectTransformSize(GetRectTransform(m_DoubleMask->GetSceneObject()), sizes.mask.x, sizes.mask.y);
    if (m_TextureCharacter)
        SetRectTransformSize(GetRectTransform(m_TextureCharacter->GetSceneObject()), sizes.texture.x, sizes.texture.y);
    if (isView && m_OrderSlotFace)
        if (engine::Transform* face = GetRectTransform(m_OrderSlotFace->GetSceneObject())) face->SetAnchoredPosition(kACTING_FACE_POSITION);
}

void UIBattleHudOrderSlot::PlaySettling(const char* clip) {
    engine::Animation* animation = m_Animation.Get();
    if (!animation) return;
    engine::Ref<UIBattleHudOrderSlot> self = this;
    AnimationExtension::PlayAndInvoke(*animation, clip, [self] {
        UIBattleHudOrderSlot* slot = self.Get();
        if (!slot) return;
        if (engine::Animation* clips = slot->m_Animation.Get()) clips->Stop();
        // When the clip ends, the first child returns to the slot's origin, so an offset left by
        // the clip does not add to the position the strip gives the slot.
        if (!slot->GetTransform()->Children().empty()) slot->GetTransform()->Children().front()->SetAnchoredPosition({0, 0});
    }, true);
}

void UIBattleHudOrderSlot::SetCurrent() { PlaySettling(kCLIP_CURRENT); }

void UIBattleHudOrderSlot::SetReorder() { PlaySettling(kCLIP_REORDER); }

void UIBattleHudOrderSlot::SetRemove() {
    // The callback holds the object by reference and checks it, because the slot may be destroyed
    // before the clip ends.
    engine::Ref<engine::SceneObject> obj = GetSceneObject();
    engine::Animation* animation = m_Animation.Get();
    if (!animation) return;
    AnimationExtension::PlayAndInvoke(*animation, kCLIP_REMOVE, [obj] {
        if (obj) engine::Object::Destroy(obj.Get());
    }, true);
}

void UIBattleHudOrderSlot::SetRemoveDead() {
    engine::Ref<engine::SceneObject> obj = GetSceneObject();
    engine::Animation* animation = m_Animation.Get();
    // With no clip to wait for, the slot is destroyed at once.
    if (!animation) {
        engine::Object::Destroy(GetSceneObject());
        return;
    }
    AnimationExtension::PlayAndInvoke(*animation, kCLIP_DEAD, [obj] {
        if (obj) engine::Object::Destroy(obj.Get());
    }, true);
}

void UIBattleHudOrderSlot::SetPlayTarget(bool isPlayer) {
    if (PlayerTargetIocn) PlayerTargetIocn->SetActive(isPlayer);
    if (EnemyTargetIocn) EnemyTargetIocn->SetActive(!isPlayer);
}

void UIBattleHudOrderSlot::OnButtonClick() {
    if (UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>()) hud->ShowOrderInfoPopup(unitBase);
}

engine::Transform* UIBattleHudOrderSlot::GetRectTransform(engine::SceneObject* obj) const {
    // Gives null for a missing object or a transform that is not a rect. SetRectTransformSize
    // accepts that null, so callers can chain the two without a check.
    engine::Transform* rect = obj ? obj->GetTransform() : nullptr;
    return rect && rect->IsRect() ? rect : nullptr;
}

void UIBattleHudOrderSlot::SetRectTransformSize(engine::Transform* rect, float width, float height) const {
    if (rect) rect->SetSizeDelta({width, height});
}

// ---- Strip ----------------------------------------------------------------------------

void UIBattleHudOrder::SetAlpha(float alpha) {
    if (m_OrderCanvasGroup) m_OrderCanvasGroup->SetAlpha(alpha);
}

void UIBattleHudOrder::SetInitOrderTurn(const std::vector<UnitBaseData>& entries) {
    if (!m_OrderSlot || !m_CurrentOrder) return;
    // Slots are added behind those already listed, and the first entry of this call gets the
    // acting look. Call ClearOrderView first to start a fresh strip.
    for (size_t i = 0; i < entries.size(); ++i) {
        engine::SceneObject* copy = engine::Instantiate(*m_OrderSlot, m_CurrentOrder.Get());
        UIBattleHudOrderSlot* slot = copy ? copy->GetComponent<UIBattleHudOrderSlot>() : nullptr;
        if (!slot) {
            if (copy) engine::Object::Destroy(copy);
            continue;
        }
        copy->SetActive(true);
        engine::Transform* rect = copy->GetTransform();
        // All slots share the top left anchor, so their anchored positions can be compared and y
        // falls going down the strip.
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        rect->SetLocalPosition({0, 0, 0});
        rect->SetLocalRotation(engine::Quaternion::Identity());
        rect->SetLocalScale({1, 1, 1});
        slot->SetInitDat(entries[i]);
        slot->SetCurrentOrder(i == 0);
        m_OrderSlotList.push_back(slot);
    }
    UpdateSlotLayout();
}

void UIBattleHudOrder::DropDestroyed() {
    std::erase_if(m_OrderSlotList, [](const engine::Ref<UIBattleHudOrderSlot>& slot) {
        // A destroyed object can still be reachable until the engine removes it, so a pending
        // destroy counts as gone.
        return !slot || slot->GetSceneObject()->IsDestroyPending();
    });
}

void UIBattleHudOrder::UpdateSlotLayout() {
    DropDestroyed();
    // An empty strip has nothing to measure. ClearOrderView ends here, and the places already
    // measured stay for the next SetInitOrderTurn.
    if (m_OrderSlotList.empty()) return;
    // Once the places are known they are reused and the layout group stays out of it. A slot
    // beyond the last stored place keeps its position.
    if (!m_ListOfSlotPos.empty()) {
        for (size_t i = 0; i < m_OrderSlotList.size(); ++i) {
            m_OrderSlotList[i]->SetReorder();
            if (i < m_ListOfSlotPos.size()) m_OrderSlotList[i]->GetTransform()->SetAnchoredPosition(m_ListOfSlotPos[i]);
        }
        return;
    }
    if (engine::VerticalLayoutGroup* layout = m_LayoutGroup.Get()) {
        // The layout group is on only for this measurement; left on, it could overwrite the
        // positions the tweens set. The forced rebuild and canvas update make the positions final
        // before they are read below.
        layout->SetEnabled(true);
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(m_CurrentOrder ? m_CurrentOrder.Get() : layout->GetTransform());
        engine::Canvas::ForceUpdateCanvases();
        layout->SetEnabled(false);
    }
    for (const auto& slot : m_OrderSlotList) m_ListOfSlotPos.push_back(slot->GetTransform()->AnchoredPosition());
    const int count = static_cast<int>(m_ListOfSlotPos.size());
    if (count >= 1 && count <= kEXTEND_UP_TO) {
        // The strip runs down from the acting place: the added places go on below it.
        while (static_cast<int>(m_ListOfSlotPos.size()) < kEXTENDED_POSITIONS) {
            // Each added place lies one spacing below the last: with a spacing of 60, a last place
            // at y -180 is followed by -240 and then -300.
            const engine::Vector2 last = m_ListOfSlotPos.back();
            m_ListOfSlotPos.push_back({last.x, last.y - kSLOT_SPACING});
        }
    }
}

void UIBattleHudOrder::Relayout(float firstDuration) {
    DropDestroyed();
    for (size_t i = 0; i < m_OrderSlotList.size(); ++i) {
        UIBattleHudOrderSlot* slot = m_OrderSlotList[i].Get();
        engine::Transform* rect = slot->GetTransform();
        if (i == 0) {
            // After RemoveFirstSlot the new front slot stands one place below the top, so one
            // spacing up brings it to the acting place, for instance from y -60 to 0 with a
            // spacing of 60.
            engine::DOAnchorPosY(rect, rect->AnchoredPosition().y + kSLOT_SPACING, firstDuration);
            slot->SetCurrent();
            continue;
        }
        slot->SetReorder();
        // The others move to the stored place for their new index and not by a distance, so a move
        // that was cut short does not add up. A slot without a stored place only plays its clip.
        if (i < m_ListOfSlotPos.size()) engine::DOAnchorPosY(rect, m_ListOfSlotPos[i].y, kREORDER_DURATION);
    }
}

void UIBattleHudOrder::RemoveFirstSlot() {
    DropDestroyed();
    if (m_OrderSlotList.empty()) return;
    UIBattleHudOrderSlot* acted = m_OrderSlotList.front().Get();
    engine::Transform* rect = acted->GetTransform();
    engine::Ref<engine::SceneObject> obj = acted->GetSceneObject();
    // The acted slot slides out above the strip and is destroyed when the tween ends. It leaves
    // the list right away, so Relayout already treats the next slot as the front.
    engine::DOAnchorPosY(rect, rect->AnchoredPosition().y + kSLOT_SPACING, kREMOVE_DURATION)->OnComplete([obj] {
        if (obj) engine::Object::Destroy(obj.Get());
    });
    m_OrderSlotList.erase(m_OrderSlotList.begin());
    Relayout(kCURRENT_DURATION);
}

void UIBattleHudOrder::RemoveSlot(uint64_t suid) {
    DropDestroyed();
    if (m_OrderSlotList.empty()) return;
    // Finds the slot by the suid stored in SetInitDat; if none matches, nothing is removed.
    auto it = std::find_if(m_OrderSlotList.begin(), m_OrderSlotList.end(),
                           [suid](const engine::Ref<UIBattleHudOrderSlot>& slot) { return slot->m_suid == suid; });
    if (it != m_OrderSlotList.end()) {
        UIBattleHudOrderSlot* dead = it->Get();
        engine::Ref<engine::SceneObject> obj = dead->GetSceneObject();
        if (engine::Animation* animation = dead->m_Animation.Get()) {
            AnimationExtension::PlayAndInvoke(*animation, UIBattleHudOrderSlot::kCLIP_DEAD, [obj] {
                if (obj) engine::Object::Destroy(obj.Get());
            }, true);
        } else {
            engine::Object::Destroy(obj.Get());
        }
        // Taken off the list while the death clip may still be playing, so the later Relayout
        // hands its place to the slots behind it.
        m_OrderSlotList.erase(it);
    }
    // The other slots close up only after a delay, which leaves the death clip time to be seen.
    // The strip may be gone by then, so the sequence is linked to it and the callback checks the
    // reference.
    engine::Ref<UIBattleHudOrder> self = this;
    engine::TweenEngine::CreateSequence()
        ->AppendInterval(kDEAD_RELAYOUT_DELAY)
        ->AppendCallback([self] {
            if (UIBattleHudOrder* order = self.Get()) order->Relayout(kDEAD_DURATION);
        })
        ->SetLink(this);
}

void UIBattleHudOrder::ClearOrderView() {
    DropDestroyed();
    for (auto it = m_OrderSlotList.rbegin(); it != m_OrderSlotList.rend(); ++it) engine::Object::Destroy((*it)->GetSceneObject());
    // The destroyed slots are dropped from the list at once, without waiting for the engine to
    // remove them.
    m_OrderSlotList.clear();
    UpdateSlotLayout();
}

void UIBattleHudOrder::WaitAndInvoke(float seconds, std::function<void()> callback) { StartRoutine(hi(seconds, std::move(callback))); }

engine::Routine UIBattleHudOrder::hi(float seconds, std::function<void()> callback) {
    // Both arguments are held by the coroutine itself, as WaitAndInvoke has returned long before
    // the wait ends; an empty callback is allowed.
    co_await engine::WaitSeconds(seconds);
    if (callback) callback();
}

void UIBattleHudRecommendElementalSlot::UpdateUI(kELEMENTAL elemental) {
    ResourcesLoad::UpdateElementalIcon(m_ImageOfElemental.Get(), elemental, true);
}
