#pragma once
#include <deque>
#include <memory>

#include "client/foundation/core/SBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// A carousel of three banners that slides by one banner at a steady rhythm,
// endlessly, with a row of page markers whose lit marker follows the front
// banner. Everything it shows comes from its template.
class UISlideBanner : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UISlideBanner")
    static constexpr int kBANNER_COUNT = 3;

    engine::Ref<engine::Transform> m_RootBanner;
    engine::Ref<engine::Button> m_BannerButton;
    // The template banner and marker in the scene. The engine copies templates,
    // not live objects, so each comes with the template that built it.
    engine::Ref<engine::Image> m_BannerImage;
    std::shared_ptr<const engine::Template> m_BannerImageTemplate;
    float m_BannerHoldTime = 3;
    float m_BannerSlideTime = 0.5f;
    engine::AnimationCurve m_BannerSlideCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Vector3 m_SlideBeginPosition;
    engine::Vector3 m_SlideEndPosition;
    engine::Ref<engine::Image> m_SlideBarImage;
    std::shared_ptr<const engine::Template> m_SlideBarImageTemplate;
    engine::Color m_SlideBarEnableColor = engine::Color::White();
    engine::Color m_SlideBarDisableColor = engine::Color::White();

    const std::deque<engine::Ref<engine::Image>>& QueueOfBannerImages() const { return m_QueueOfBannerImages; }
    const std::deque<engine::Ref<engine::Image>>& QueueOfSlideBarImages() const { return m_QueueOfSlideBarImages; }
    bool IsSliding() const { return m_SlideRoutine && m_SlideRoutine->IsRunning(); }

protected:
    void Start() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    void CreateBanners();
    engine::Routine Slide();

    std::deque<engine::Ref<engine::Image>> m_QueueOfBannerImages;
    std::deque<engine::Ref<engine::Image>> m_QueueOfSlideBarImages;
    engine::RoutineHandle m_SlideRoutine;
};
