/*
 * Runs an endless banner carousel with page markers. Start fills two queues with copies of the
 * banner and marker templates and launches the Slide routine, which holds, moves the whole row,
 * then turns both queues by one. The front of each queue stands for the current page, so banners
 * and markers must be turned together.
 */
#include "client/features/widgets/UISlideBanner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
// A copy of the template object under the template's own parent.
engine::Ref<engine::Image> CopyUnder(const engine::Image* original, const std::shared_ptr<const engine::Template>& tmpl) {
    if (!original || !tmpl) return {};
    engine::SceneObject* copy = engine::Instantiate(*tmpl, original->GetTransform()->Parent());
    engine::Image* image = copy ? copy->GetComponent<engine::Image>() : nullptr;
    if (!image) {
        engine::Log::Error("UISlideBanner: the template " + tmpl->Path() + " holds no image");
        return {};
    }
    copy->SetActive(true);
    return engine::Ref<engine::Image>(image);
}
} // namespace

void UISlideBanner::Start() {
    CreateBanners();
    // Without its parts the carousel has nothing to turn.
    if (m_QueueOfBannerImages.empty() || m_QueueOfSlideBarImages.empty() || !m_RootBanner) {
        engine::Log::Error("UISlideBanner: no banners or markers to slide");
        return;
    }
    m_SlideRoutine = StartRoutine(Slide());
}

void UISlideBanner::OnDestroy() {
    // The routine works on this object's queues and references, so it must not go on after the
    // object is destroyed.
    if (m_SlideRoutine) StopRoutine(m_SlideRoutine);
    m_SlideRoutine.reset();
}

void UISlideBanner::CreateBanners() {
    engine::Image* banner = m_BannerImage.Get();
    engine::Image* marker = m_SlideBarImage.Get();
    if (banner) banner->GetSceneObject()->SetActive(true);
    if (marker) marker->GetSceneObject()->SetActive(true);
    for (int i = 0; i < kBANNER_COUNT; ++i) {
        if (auto copy = CopyUnder(banner, m_BannerImageTemplate)) m_QueueOfBannerImages.push_back(copy);
        if (auto copy = CopyUnder(marker, m_SlideBarImageTemplate)) m_QueueOfSlideBarImages.push_back(copy);
    }
    // The scene originals only mark where the copies go, so they are hidden and just the copies
    // remain visible.
    if (banner) banner->GetSceneObject()->SetActive(false);
    if (marker) marker->GetSceneObject()->SetActive(false);
    if (!m_QueueOfSlideBarImages.empty())
        if (engine::Image* front = m_QueueOfSlideBarImages.front().Get()) front->SetColor(m_SlideBarEnableColor);
}

engine::Routine UISlideBanner::Slide() {
    const engine::Vector2 begin{m_SlideBeginPosition.x, m_SlideBeginPosition.y};
    const engine::Vector2 end{m_SlideEndPosition.x, m_SlideEndPosition.y};
    while (true) {
        co_await engine::WaitSeconds(m_BannerHoldTime);
        engine::Ref<engine::Image> current = m_QueueOfBannerImages.front();
        m_QueueOfBannerImages.pop_front();
        // A slide time of zero or less skips the loop, and with it the division, so the banner
        // changes at once. The clamp keeps a curve that overshoots from carrying the row past its
        // end points.
        for (float t = 0; t < m_BannerSlideTime; t += engine::Time::DeltaTime()) {
            const float k = std::clamp(m_BannerSlideCurve.Evaluate(t / m_BannerSlideTime), 0.0f, 1.0f);
            if (engine::Transform* row = m_RootBanner.Get()) row->SetAnchoredPosition(begin + (end - begin) * k);
            co_await engine::NextFrame();
        }
        // The old front goes to the end of the row and the row returns to zero with no wait
        // between, so both changes land in the same frame. Queue order 1, 2, 3 becomes 2, 3, 1.
        if (engine::Image* image = current.Get()) image->GetTransform()->SetAsLastSibling();
        m_QueueOfBannerImages.push_back(current);
        // The button's target must follow the new front banner, so this comes after the queue has
        // turned.
        if (engine::Button* button = m_BannerButton.Get()) button->SetTargetGraphic(m_QueueOfBannerImages.front());
        if (engine::Transform* row = m_RootBanner.Get()) row->SetAnchoredPosition({0, 0});

        engine::Ref<engine::Image> marker = m_QueueOfSlideBarImages.front();
        m_QueueOfSlideBarImages.pop_front();
        // The old marker is dimmed before the new front is lit; with a single marker both are the
        // same image, and it ends up lit.
        if (engine::Image* image = marker.Get()) image->SetColor(m_SlideBarDisableColor);
        m_QueueOfSlideBarImages.push_back(marker);
        if (engine::Image* front = m_QueueOfSlideBarImages.front().Get()) front->SetColor(m_SlideBarEnableColor);
    }
}
