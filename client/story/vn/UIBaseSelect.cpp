/*
 * Lets the player choose, either from a list of options or by regions of an image, and shows
 * rewards. The choice layer takes its slots from a shared pool and gives them back when it is
 * hidden or disposed. The image layer converts the pointer's position to game pixels and reports
 * the region found there through OnSelected. The reward layer stays up until FinishDirection hides
 * it.
 */
#include "client/story/vn/UIBaseSelect.h"

#include "client/foundation/ui/PoolManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"

namespace Brackwen::VN {

void UIBaseSelectSlot::DisposeObject() {
    m_Data = VNSelectData{};
    // The pool is checked for before it is used; without it, or without this slot type in it, the
    // slot is just hidden.
    if (PoolManager::HasInstance() && PoolManager::Instance()->HasKey<UIBaseSelectSlot>())
        PoolManager::Instance()->Push<UIBaseSelectSlot>({this});
    else
        Hide();
}

void UIBaseSelect::Initialization() {
    UIBaseVNLayer::Initialization();
    PoolManager::Instance()->Create<UIBaseSelectSlot>(engine::Resources::Load(m_SelectPrefab), kSLOT_POOL_COUNT);
}

void UIBaseSelect::DisposeSlots() {
    // The list is emptied before the slots are disposed, so a call back into this layer finds none
    // to dispose twice.
    std::vector<engine::Ref<UIBaseSelectSlot>> slots = std::move(m_List);
    m_List.clear();
    for (auto& slot : slots)
        if (slot) slot->DisposeObject();
}

void UIBaseSelect::DisposeObject() {
    DisposeSlots();
    UIOrderManager::Instance()->UnRegisterSUI(this);
}

void UIBaseSelect::Hide() {
    DisposeSlots();
    UIBaseVNLayer::Hide();
}

void UIBaseSelect::UpdateUI(const std::vector<VNSelectData>& list, float timeLimit) {
    SetEnableDirection(true);
    for (size_t i = 0; i < list.size(); ++i) {
        auto* slot = PoolManager::Instance()->Pop<UIBaseSelectSlot>(CacheTransform());
        // When the pool gives no slot, the options from here on are not shown.
        if (!slot) break;
        slot->UpdateUI(list[i]);
        const float at = static_cast<float>(i);
        // Each option sits further right and lower: with the defaults, index 2 is at x 30 + 140 =
        // 170 and y -100 - 160 = -260.
        slot->CacheTransform()->SetLocalPosition({m_StartPositionX + m_CellWidth * at, m_StartPositionY - m_CellHeight * at, 0});
        slot->Show();
        m_List.emplace_back(slot);
    }
    ShowTimeLimit(timeLimit);
    Show();
}

void UIBaseSelect::FinishDirection() {
    // Ends directing only; the slots stay until Hide or DisposeObject.
    if (m_IsEnableDirection) SetEnableDirection(false);
}

void UIBaseInference::DisposeObject() {
    m_List.clear();
    UIBaseVNLayer::DisposeObject();
}

void UIBaseInference::UpdateUI(const std::string& imageName, const std::vector<VNInferenceData>& list) {
    SetEnableDirection(true);
    m_List = list;
    Show();
}

engine::Vector2 UIBaseInference::ToGamePixels(engine::Vector2 devicePoint) {
    const engine::Vector2 game = VNTools::GameScreenSize();
    const engine::Vector2 device = VNTools::DeviceScreenSize();
    if (device.x <= 0 || device.y <= 0) return {};
    // Scales both axes and flips y. On a 1920x1080 device with a 1280x720 game screen, (960, 270)
    // becomes (640, 540).
    return {devicePoint.x * game.x / device.x, (device.y - devicePoint.y) * game.y / device.y};
}

const VNInferenceData* UIBaseInference::FindRegion(engine::Vector2 p) const {
    // The right and bottom edges are excluded, so regions that touch never share a pixel; where
    // they overlap, the first wins. The pointer is valid until m_List changes.
    for (const VNInferenceData& region : m_List)
        if (region.X <= p.x && p.x < region.X + region.WIDTH && region.Y <= p.y && p.y < region.Y + region.HEIGHT) return &region;
    return nullptr;
}

void UIBaseInference::Update() {
    if (!engine::Input::GetMouseButtonUp(0)) return;
    if (const VNInferenceData* region = FindRegion(ToGamePixels(engine::Input::MousePosition()))) OnSelected(region->INDEX);
}

void UIBaseReward::DisposeObject() {
    m_Data = VNRewardData{};
    UIOrderManager::Instance()->UnRegisterSUI(this);
}

void UIBaseReward::UpdateUI(const VNRewardData& data) {
    SetEnableDirection(true);
    m_Data = data;
    Show();
}

void UIBaseReward::FinishDirection() {
    if (!m_IsEnableDirection) return;
    // Hidden first, so finish handlers already find the reward gone.
    Hide();
    SetEnableDirection(false);
}

} // namespace Brackwen::VN
