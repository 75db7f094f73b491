/*
 * Declares the popup that sets up a stage sweep and keeps its state from the first setting to the
 * answer. The chosen stage, count and target item feed the request; the response and the player
 * snapshot are kept until the progress screen closes and are then copied to the reward popup.
 */
#pragma once
#include <memory>
#include <vector>

#include "client/data/player/UserInfoData.h"
#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/JSONNode.h"

class AutoModeProgress;
class DOTweenAnimationArray;
class ExplorationRewardItem;

// The sweep popup: how many times to clear a cleared stage (or, on stages
// that offer it, until which reward item), with the cost before and after.
class AutoModePopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("AutoModePopup")
    static constexpr int REPEAT_MIN = 1;
    // Upper bound for the count in OnTouchCount; clears left and the held cost item can lower it
    // further.
    static constexpr int REPEAT_MAX = 50;
    // Both messages take one item name: the cost item here, the target item in the next.
    static constexpr int kTEXT_REPEAT_MESSAGE = 329001;
    static constexpr int kTEXT_TARGET_MESSAGE = 329006;

    struct SweepResponse {
        bool isStop = false;
        int stopError = 0;
        int clearCount = 0;
        int getExp = 0;
        // These are the fields mapped from the answer. viewRewardList is left out, and OnSweeped
        // fills it separately.
        BRACKWEN_FIELDS(isStop, stopError, clearCount, getExp)
        std::vector<ViewRewardItem> viewRewardList;
    };

    engine::Ref<engine::Text> m_MessageText;
    engine::Ref<engine::Text> m_CurrencyName;
    engine::Ref<engine::Text> m_CurrencyQtyBefore;
    engine::Ref<engine::Text> m_CurrencyQtyAfter;
    engine::Ref<engine::Image> m_CurrencyIcon;
    engine::Ref<engine::SceneObject> m_TargetSweepModeRoot;
    // Its on state is what decides target mode; no separate flag is kept.
    engine::Ref<engine::Toggle> m_TargetSweepModeToggle;
    engine::Ref<engine::SceneObject> m_TargetSweepSlot;
    engine::Ref<ExplorationRewardItem> m_TargetSweepSlotItem;
    engine::Ref<engine::Text> m_TargetSweepSlotName;
    engine::Ref<DOTweenAnimationArray> m_BeginTween;
    engine::Ref<DOTweenAnimationArray> m_EndTween;
    engine::Ref<engine::Text> m_SweepRepeatText;
    // Hidden while the count is 0.
    engine::Ref<engine::SceneObject> m_ConfirmButton;

    void Initialization() override;
    void Show() override;
    void OnEscapeEvent() override;
    void DisposeObject() override;

    void UpdateSweepPopup(const StageSeqData* seqData);
    void UpdateSweepPopupTarget(const StageSeqData* seqData, int targetItem);
    void OnTouchCount(int change);
    void OnTouchConfirm();
    void OnToggleSweepMode(bool onSweepMode);
    void OnSweepCount();
    void OnSweepTarget(int itemID);
    void OnSweeped(const platform::JSONNode& node, bool error);

    int SweepRepeatCount() const { return m_SweepRepeatCount; }
    int TargetSweepItemID() const { return m_TargetSweepItemID; }
    const SweepResponse& Response() const { return m_SweepResponse; }
    const UserInfoData& UserInfoSnapshot() const { return m_UserInfoSnapshot; }

private:
    void OnProgressEscaped(AutoModeProgress* progress);
    void EndSweep();
    // Without a toggle this is false, so the popup works in repeat mode.
    bool IsTargetMode() const { return m_TargetSweepModeToggle && m_TargetSweepModeToggle->IsOn(); }

    // 0 stands for no target.
    int m_TargetSweepItemID = 0;
    // Stays within 0 to REPEAT_MAX; 0 means that no clear is possible, and OnTouchConfirm then
    // sends nothing.
    int m_SweepRepeatCount = 1;
    // Not owned. It is also handed to the progress and reward popups, so the data must outlive
    // this popup.
    const StageSeqData* m_SeqData = nullptr;
    UserInfoData m_UserInfoSnapshot;
    SweepResponse m_SweepResponse;
    bool m_Closing = false;
};
