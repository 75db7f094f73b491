/*
 * Declares the full-screen effect layer, its template values and the data of the current step.
 * UpdateUI takes a step and Play reads its durations and scales, falling back to the template
 * where the step gives 0. GetResource and UpdateUI are virtual, so a derived layer can change the
 * loading or the set-up.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/story/vn/UIBaseVNLayer.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/ui/Image.h"

namespace Brackwen::VN {

// A full-screen picture with one of its effects; one of them shakes every
// shake object of the scene. The manager does not wait for it.
class UIBaseScreenEffect : public UIBaseVNLayer {
public:
    using kEFFECT = VNScreenData::kEFFECT;
    // A DURATION with this value makes Flicker and Shaking run until they are stopped; effects
    // built on Lerp jump to their end instead, as it is not above 0.
    static constexpr float kLIMITED = -1;
    static constexpr float kLIMITED_TIME = -1000000000;
    // Largest shake offset per axis, in either direction.
    static constexpr float kSHAKE_RANGE = 5;

    // Values of the layer's template.
    std::string m_BundleName = "ScreenEffect";
    std::string m_BundlePath = "Textures/ScreenEffect/{0}";
    float m_Duration = 1;
    float m_BounceScale = 1.5f;
    float m_FlickerDelay = 0.05f;
    std::shared_ptr<engine::AnimationClip> m_FlashOutClip;
    engine::Ref<engine::Animation> m_Animation;
    bool m_IsUseAnimation = false;
    engine::Ref<engine::Image> m_Image;

    using UIBaseVNLayer::UpdateUI;
    void DisposeObject() override;
    void Hide() override;
    void FinishDirection() override;
    virtual void UpdateUI(const VNScreenData& data);
    virtual std::shared_ptr<engine::Sprite> GetResource(const std::string& path);

    bool IsDefinefEffect(const VNScreenData& data) const;
    const VNScreenData& Data() const { return m_Data; }

    template <typename T>
    static void ForEach(const std::vector<T>& values, const std::function<void(const T&)>& action) {
        for (const T& value : values) action(value);
    }

private:
    // Only 0 selects the template's duration; negative values pass through.
    float Duration() const { return m_Data.DURATION == 0 ? m_Duration : m_Data.DURATION; }
    void SetAlpha(float alpha);
    void SetScale(float x, float y, float z);
    void EndEffect();
    engine::Routine Play(kEFFECT effect);

    VNScreenData m_Data;
};

} // namespace Brackwen::VN
