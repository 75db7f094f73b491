/*
 * Declares the banner strip with its tuning values and the state shared by its timer and its
 * pointer handlers. Two routine handles divide the automatic turning: one for the rotation itself,
 * one for the pause before it resumes.
 */
#pragma once
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/input/PointerEvents.h"
#include "engine/routine/Routine.h"
#include <string>
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

struct BannerListData;

// The lobby's banner strip: one advert at a time, turned on a timer, by a
// swipe or by the scroll wheel; a tap follows the banner's shortcut.
class LobbyBanner : public SBehaviour,
                    public engine::IScrollHandler,
                    public engine::IBeginDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IDragHandler {
public:
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Transform> m_PageIndicatorContent;
    // The template path of one page dot.
    std::string m_PageIndicator;
    // Seconds each banner stays before the automatic turn.
    float m_AutoInterval = 5;
    // Seconds of rest after a drag or wheel event before the rotation resumes.
    float m_ResumeDelay = 1;
    // Least horizontal travel that counts as a swipe, in the units of the pointer position; the
    // exact value is enough.
    float m_SwipeThreshold = 60;

    void DisposeObject() override {}
    void UpdateUI();
    void TryStartRotate();
    void StopRotate();
    void ApplyBanner(int idx);
    void RebuildIndicators();
    void SetIndicator(int idx);
    void Next();
    void Prev();
    void RestartAutoAfter(float delay);
    void OnTouchBanner();

    void OnScroll(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    // The strip does not follow the finger: a drag is judged only by where it began and ended.
    void OnDrag(engine::PointerEventData&) override {}

    const BannerListData* Data() const { return m_Data; }
    int CurrentIndex() const { return m_CurrentIndex; }
    const std::vector<const BannerListData*>& Banners() const { return m_Banners; }
    const std::vector<engine::Ref<engine::Toggle>>& Indicators() const { return m_Indicators; }
    bool IsRotating() const { return m_RotateRoutine && m_RotateRoutine->IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

private:
    void RebuildList();
    engine::Routine Rotate();
    engine::Routine ResumeAfter(float delay);

    // The row on display, null until a banner is first applied. It is not owned here, so the
    // table's rows must outlive their use by the strip.
    const BannerListData* m_Data = nullptr;
    std::vector<const BannerListData*> m_Banners;
    // ApplyBanner does not change this; UpdateUI, Next and Prev set it before calling.
    int m_CurrentIndex = 0;
    engine::RoutineHandle m_RotateRoutine;
    // In banner order, but empty or shorter than the list when dots could not be made.
    std::vector<engine::Ref<engine::Toggle>> m_Indicators;
    // True from the start of a drag to its end, and holds back automatic turns and taps meanwhile.
    bool m_UserInteracting = false;
    engine::Vector2 m_DragStart;
    engine::RoutineHandle m_ResumeRoutine;
};
