/*
 * Declares the screen that takes the rewards of a draw and carries its state from the single pages
 * to the slot overview. Rewards come in through UpdateResult, while the pages and intros report
 * touches as kNOTIFY values through Notify instead of calling methods here. The whole reward list
 * and the queue are separate members, so Rewards and QueuedResults can differ in size.
 */
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "client/data/player/ViewRewardItem.h"
#include "client/foundation/ui/SUI.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

// Forward declarations are enough for the pointer and Ref members below; a source that calls into
// one of these types has to include its header.
class GachaData;
class GachaProgressBar;
class GachaResultEsper;
class GachaResultGuide;
class GachaResultSlot;

namespace engine {
class Animation;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
class Transform;
} // namespace engine

// The draw results: each drawn character on its own page first, then the
// overview whose slots reveal one after another, and the buttons to draw
// again or to close. The back key does nothing here.
class GachaResult : public SUI {
public:
    BRACKWEN_CLASS_NAME("GachaResult")
    enum class kNOTIFY { NextResult = 0, SkipResult = 1, CloseResult = 2 };
    static constexpr int kPULL_ONCE = 348010;
    static constexpr int kPULL_TEN = 348011;
    static constexpr int kSLOT_POOL = 10;
    static constexpr const char* kSHOWING_SLOTS = "OnShowingResultSlots";
    static constexpr const char* kEND_ANIMATION = "OnEndAnimation";

    struct SlotLayout {
        int Maximum = 0;
        engine::Ref<engine::Transform> Transform;
    };
    struct AssetSlotData {
        CommonAssetSlot::kASSETS AssetSlot = CommonAssetSlot::kASSETS::Gold;
        int AssetIndex = 0;
    };

    // Raised when the last slot of an overview has been revealed.
    static engine::Event<>& OnShowAllGachaResult();

    static void RegisterTemplate();

    void Initialization() override;
    void DisposeObject() override;
    void ReInitialize();
    void UpdateResult(const GachaData* gachaData, const std::vector<ViewRewardItem>& results, bool isPity);
    void Show() override;
    // std::any gives a value back only under its exact type, so a notice stored as kNOTIFY must be
    // read as kNOTIFY; a cast to int would fail.
    void Notify(const std::any& notice) override;

    void OnTouchSkip();
    void OnTouchPull();
    void OnTouchClose();
    void OnShowingResultSlots();
    void OnEndAnimation();
    // Kept for the callers that close the screen directly.
    void OnEscapeEvent() override { OnTouchClose(); }

    int GachaIndex() const { return m_GachaIndex; }
    // Hands out the member itself, not a copy. A caller that keeps the reference sees later
    // changes, and its iterators may not survive them.
    const std::vector<ViewRewardItem>& Rewards() const { return m_ResultList; }
    bool IsPity() const { return m_IsPity; }
    const std::vector<engine::Ref<GachaResultSlot>>& ResultSlots() const { return m_ResultSlots; }
    int ResultSlotIndex() const { return m_ResultSlotIndex; }
    size_t QueuedResults() const { return m_ResultQueue.size(); }
    // May be null while no page is set, so test the pointer before use; the same goes for
    // GuidePage.
    GachaResultEsper* EsperPage() const { return m_EpserResult.Get(); }
    GachaResultGuide* GuidePage() const { return m_GuideResult.Get(); }

    engine::Ref<engine::SceneObject> m_FixedRoot;
    std::vector<SlotLayout> m_SlotRoots;
    engine::Ref<engine::CanvasGroup> m_CanvasGroupOfEndButtons;
    engine::Ref<engine::SceneObject> m_SkipButtonRoot;
    float m_AnimationEndPlayDelay = 0.3f;
    engine::Ref<engine::Animation> m_Animation;
    std::string m_AnimationNameBegin;
    std::string m_AnimationNameEnd;
    engine::Ref<GachaProgressBar> m_ProgressBar;
    engine::Ref<engine::SceneObject> m_PullButtonRoot;
    engine::Ref<engine::Text> m_PullButtonRepeatText;
    engine::Ref<engine::Text> m_PullButtonMesssageText;
    engine::Ref<engine::Image> m_TicketImage;
    std::vector<engine::Ref<CommonAssetSlot>> m_AssetSlots;
    std::vector<AssetSlotData> m_LimitedAssetSlots;
    std::vector<AssetSlotData> m_RegularAssetSlots;

private:
    void ShowResult(const ViewRewardItem& result, bool firstResult);
    void HidePages();
    void ShowResultTenTimes();
    void OnProgressNextSlot(bool callChain);
    void SetEndButtonsTouchable(bool touchable);
    void DisposeSlots();
    void OnTopChanged(SUI* top);
    void CheckMusic();
    engine::Routine PlayEndAnimation(float delay);

    // A plain pointer that owns nothing: the object behind it has to stay alive for as long as
    // this screen reads it.
    const GachaData* m_GachaData = nullptr;
    int m_GachaIndex = 0;
    bool m_IsPity = false;
    std::vector<ViewRewardItem> m_ResultList;
    // A deque lets the front result be taken off without moving the ones behind it.
    std::deque<ViewRewardItem> m_ResultQueue;
    std::vector<engine::Ref<GachaResultSlot>> m_ResultSlots;
    int m_ResultSlotIndex = 0;
    int m_GachaRepeatCount = 0;
    engine::Ref<GachaResultEsper> m_EpserResult;
    engine::Ref<GachaResultGuide> m_GuideResult;
    // Starts at -1, which no frame number counted up from zero can equal.
    int64_t m_MarkedFrame = -1;
    engine::RoutineHandle m_EndRoutine;
};
