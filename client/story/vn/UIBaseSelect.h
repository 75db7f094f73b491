#pragma once
#include <string>
#include <vector>

#include "client/story/vn/UIBaseVNLayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Brackwen::VN {

// One option of a choice; how it shows the option is the concrete slot's.
class UIBaseSelectSlot : public SBehaviour {
public:
    // Parts of the slot's template.
    engine::Ref<engine::Text> m_LabelOfText;
    engine::Ref<engine::SceneObject> m_RootOfPay;
    engine::Ref<engine::Image> m_SpriteOfPayIcon;
    engine::Ref<engine::Text> m_LabelOfPay;

    // Forgets the option and goes back to the slot pool.
    void DisposeObject() override;
    virtual void UpdateUI(const VNSelectData& data) = 0;
    const VNSelectData& GetData() const { return m_Data; }

protected:
    VNSelectData m_Data;
};

// The options of a choice group, laid out as a staircase of pooled slots.
class UIBaseSelect : public UIBaseVNLayer {
public:
    static constexpr int kSLOT_POOL_COUNT = 3;

    // Values of the layer's template.
    float m_StartPositionX = 30;
    float m_StartPositionY = -100;
    float m_CellWidth = 70;
    float m_CellHeight = 80;
    // The slot template.
    std::string m_SelectPrefab;

    using UIBaseVNLayer::UpdateUI;
    void DisposeObject() override;
    void Hide() override;
    void Initialization() override;
    void FinishDirection() override;
    virtual void ShowTimeLimit(float timeLimit) {}
    virtual void UpdateUI(const std::vector<VNSelectData>& list, float timeLimit);

    const std::vector<engine::Ref<UIBaseSelectSlot>>& Slots() const { return m_List; }

protected:
    void DisposeSlots();

    std::vector<engine::Ref<UIBaseSelectSlot>> m_List;
};

// An image with tappable regions: a release of the pointer over a region
// selects its index.
class UIBaseInference : public UIBaseVNLayer {
public:
    using UIBaseVNLayer::UpdateUI;
    void DisposeObject() override;
    void FinishDirection() override {}
    virtual void UpdateUI(const std::string& imageName, const std::vector<VNInferenceData>& list);
    virtual void OnSelected(int index) {}

    // The game-screen pixel (from the top-left) under a device point (from the bottom-left).
    static engine::Vector2 ToGamePixels(engine::Vector2 devicePoint);
    // The first region holding the game-screen pixel, or null.
    const VNInferenceData* FindRegion(engine::Vector2 gamePixel) const;
    const std::vector<VNInferenceData>& Regions() const { return m_List; }

protected:
    // Read once per frame: the physics steps may run none or several times in a frame.
    void Update() override;

    std::vector<VNInferenceData> m_List;
};

// A reward shown until it is finished.
class UIBaseReward : public UIBaseVNLayer {
public:
    using UIBaseVNLayer::UpdateUI;
    void DisposeObject() override;
    void FinishDirection() override;
    virtual void UpdateUI(const VNRewardData& data);
    const VNRewardData& Data() const { return m_Data; }

protected:
    VNRewardData m_Data;
};

} // namespace Brackwen::VN
