/*
 * Lays out a prize wheel page as a tree of components joined by engine::Ref fields. Roulette holds
 * the page's texts, buttons and animations, and refers to one Roulette_Base with its RouletteSlot
 * list and to two RoulettePityItemSlot milestones. The template builder fills these public
 * references, so the builder and the fields have to change together. Server data enters through
 * OnSpinAnswer, and the routines that take winners and rewards carry a spin's result on to its
 * display. The static helpers work out milestone, hit and time values without a page.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/PassTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// These types appear here just as engine::Ref arguments, so a declaration is enough. A source that
// touches their members has to include their headers, as the template source does for RewardItem,
// UIGradient and CommonAssetSlot.
class CommonAssetSlot;
class EventUI;
class RewardItem;
class UIGradient;

// Prize index -> times received, in the order the server first listed each prize.
using RouletteReceivedMap = tsl::ordered_map<int, int>;

// One prize of the wheel, with its stock on a limited board.
class RouletteSlot : public SUI {
public:
    BRACKWEN_CLASS_NAME("RouletteSlot")
    engine::Ref<RewardItem> m_RewardItem;
    engine::Ref<UIGradient> m_Background;
    engine::Ref<engine::Image> m_SlotFrame;
    // The panel behind m_RemainText and its parent, so hiding this object hides the number with
    // it.
    engine::Ref<engine::SceneObject> m_RemainObject;
    engine::Ref<engine::Text> m_RemainText;
    // Covers the whole slot and starts hidden. m_LockText and a fixed sold-out label are its
    // children, so switching this one object switches all three.
    engine::Ref<engine::SceneObject> m_Locked;
    engine::Ref<engine::Text> m_LockText;

    void UpdateFromRow(const RouletteData& row, bool isLimited);
    void SetRemain(int remain);
    const RouletteData* Data() const { return m_Data; }

private:
    // Points at a row owned elsewhere and starts as null, so a caller of Data() has to allow for
    // null and the row has to outlive its use here.
    const RouletteData* m_Data = nullptr;
    bool m_IsLimited = false;
};

// The wheel: its slots in wheel order and the board's prize indexes, ascending.
class Roulette_Base : public SUI {
public:
    BRACKWEN_CLASS_NAME("Roulette_Base")
    std::vector<engine::Ref<RouletteSlot>> slots;

    void Build(int groupId, bool isLimited);
    void ApplyRemaining(int groupId, const RouletteReceivedMap& receivedMap);
    // The wheel position of a prize; -1 when the board has no such prize.
    int GetOrderByIndex(int index) const;
    const std::vector<int>& OrderedIndices() const { return _orderedIndices; }

private:
    std::vector<int> _orderedIndices;
};

// One spin-count milestone under the gauge.
class RoulettePityItemSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("RoulettePityItemSlot")
    engine::Ref<engine::Text> m_PityCount;
    engine::Ref<engine::Image> m_RewardIcon;
    engine::Ref<UIGradient> m_PityGradient;
    engine::Ref<engine::Image> m_SlotFrame;
    // This marker, m_GoalOn, m_Reddot and m_Done are separate objects that the template leaves
    // switched off, so a slot shows no state until one is turned on.
    engine::Ref<engine::SceneObject> m_On;
    engine::Ref<engine::SceneObject> m_GoalOn;
    engine::Ref<engine::SceneObject> m_Reddot;
    engine::Ref<engine::SceneObject> m_Done;
    engine::Ref<engine::Animation> m_Aniamtion;
    // The template creates the looping clip under this name. A value changed after the build would
    // name a clip that m_Aniamtion does not hold.
    std::string m_RewardAnimation = "UI_Roulette_Reward";

    void UpdateUI(const RouletteGroupData::RouletteCountRewardData& data, int groupId);
    void SetState(bool isPity, bool isReward);
    void OnTouchSlot();

    int PityItemId() const { return m_PityItemId; }
    bool IsPity() const { return m_IsPity; }
    bool IsReward() const { return m_IsReward; }

private:
    // A copy of the milestone's row, unlike RouletteSlot, which keeps a pointer to its row.
    RouletteGroupData::RouletteCountRewardData m_Data;
    int m_PityItemId = 0;
    int m_GroupId = 0;
    bool m_IsPity = false;
    bool m_IsReward = false;
    // Empty until a state is recorded. A plain bool starting at false could not tell a first state
    // of false from an unchanged one.
    std::optional<bool> m_LastState;
};

// The roulette page of the event screen: one board's wheel, its spins, its
// spin-count milestones and the time left in its window.
class Roulette : public SUI {
public:
    BRACKWEN_CLASS_NAME("Roulette")
    static constexpr int kSPIN_1 = 1;
    static constexpr int kSPIN_10 = 10;
    static constexpr int kROTATION = 2;
    // Step lengths are counted in frames, not seconds. At 60 frames per second, 5 frames last
    // about 0.083 s, 2 about 0.033 s, 7 about 0.117 s and 20 about 0.333 s.
    static constexpr int kBaseFrames = 5;
    static constexpr int kFastFrames = 2;
    static constexpr int kSlowFrames = 7;
    static constexpr int kVerySlowFrames = 20;
    static constexpr int kGLOW_FADE_FRAMES = 20;
    static constexpr int kTAIL_MIN = 6;
    static constexpr int kTAIL_MAX = 9;
    static constexpr float kEND_CLIP_MAX = 0.25f;
    static constexpr float kBEFORE_REWARD = 0.5f;
    // The template builds its clips from these same constants: the two rotation clips on each
    // wheel slot, the two center clips on the hub and the gauge clip on the glow. Using the
    // constants on both sides keeps the names equal.
    static constexpr const char* kRotationClip = "UI_Roulette_Rotation";
    static constexpr const char* kRotationEndClip = "UI_Roulette_Rotation_End";
    static constexpr const char* kCenterONClip = "UI_Roulette_CenterON";
    static constexpr const char* kCenterOFFClip = "UI_Roulette_CenterOFF";
    static constexpr const char* kGaugeClip = "UI_Roulette_GaugeGlow";
    static constexpr int kTEXT_LAST_PITY = 355000;
    static constexpr int kTEXT_DAYS = 355009;
    static constexpr int kTEXT_DAYS_HOURS = 355010;
    static constexpr int kTEXT_HOURS_MINUTES = 355011;
    static constexpr int kTEXT_MINUTES_SECONDS = 355012;
    static constexpr int kTEXT_CLAIM_FIRST = 355020;
    static constexpr int kTEXT_PITY_COUNT = 355023;
    static constexpr int kTEXT_ENDED = 1202;
    static constexpr const char* kCURRENCY_EXCHANGE = "CurrencyExchange";
    static constexpr const char* kSHOP_NAVIGATE = "Shop_navigate_01";

    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_RemainText;
    engine::Ref<engine::Text> m_PityText2;
    engine::Ref<engine::Text> m_PityCount;
    // The template adds one slot at most, and none when its creation fails, so test the size
    // before indexing.
    std::vector<engine::Ref<CommonAssetSlot>> m_AssetSlots;
    engine::Ref<RoulettePityItemSlot> m_PitySlot1;
    engine::Ref<RoulettePityItemSlot> m_PitySlot2;
    engine::Ref<engine::Image> m_PityGauge;
    engine::Ref<Roulette_Base> m_Base;
    // Parent of the wheel slots alone. The deco image and the center are its siblings, so they
    // stay put when this transform changes.
    engine::Ref<engine::Transform> m_SlotGroup;
    engine::Ref<engine::Button> m_SpinButton;
    engine::Ref<engine::Button> m_Spin10Button;
    engine::Ref<engine::Animation> m_CenterAnim;
    engine::Ref<engine::Animation> m_GaugeAnim;
    // The glow object stays active and is hidden through this group's alpha, which starts at 0.
    // Playing m_GaugeAnim without raising the alpha shows nothing.
    engine::Ref<engine::CanvasGroup> m_GlowCanvas;
    engine::Ref<engine::Image> m_BGImage;
    engine::Ref<engine::Image> m_DecoImage;
    // Set by whatever binds OnTouchPity to a milestone.
    bool m_IsPity = false;
    int m_PityItemId = 0;

    // What the milestones show for a board and its counters.
    struct PityView {
        int Progress = 0;
        int Last = 0;
        bool Slot1Reached = false;
        bool Slot1Claimed = false;
        // True by default, unlike the other flags: an untouched view has two milestones, neither
        // reached nor claimed.
        bool Slot2Shown = true;
        bool Slot2Reached = false;
        bool Slot2Claimed = false;
        bool Claimable = false;
    };
    // Static, like the four helpers after it, so it reads no page state and can be called before a
    // page exists.
    static int PityCountCycle(int spin, int cycle);
    // Nothing for a board without spin-count rewards.
    static std::optional<PityView> ComputePity(const RouletteGroupData& group, int spinCount, int pityCount);
    // The prizes whose count grew, in the new map's order: the first only for one spin.
    static std::vector<int> HitPrizes(const RouletteReceivedMap& before, const RouletteReceivedMap& after, int spins);
    static std::string FormatRemain(int64_t milliseconds);
    // Fill of the gauge for cur of pity.
    static float GaugeFill(int cur, int pity);

    void Show() override;
    void OnEscapeEvent() override;
    void DisposeObject() override;
    void BuildByEventUI(int groupId);

    void OnTouchSpin();
    void OnTouchSpin10();
    void OnTouchInfo();
    void OnTouchShop();
    void OnTouchRouletteCurrency();
    void OnTouchTicket();
    void OnTouch1Currency();
    void OnTouch2Currency();
    void OnTouchPity();
    void OnTouchExchange(int need);

    void RefreshRemainingCounts(int groupId);
    void UpdatePity(const RouletteGroupData* group, int spinCount, int pityCount);
    void SetPityGauge(int cur, int pity);
    void UpdateSpinButton(int groupId);
    void GetPityReward();
    void UpdateRemain(int64_t now);
    static int64_t GetCloseUtcMs(const RouletteGroupData& row);

    // Seconds of step k of a light run of T steps at fps.
    float StepWaitSec(int step, int totalSteps, float fps);

    // The board the page was built for; 0 before the first build.
    int GroupId() const { return m_GroupId; }
    bool IsLimited() const { return m_IsLimited; }
    int TotalRemaining() const { return m_TotalRemaining; }
    bool PityClaimable() const { return m_PityClaimable; }
    bool IsSlotAnimation() const { return m_IsSlotAnimation; }
    int TailCount() const { return m_TailCount; }
    // Refers to the page's own map. A caller that wants the counts from before a spin, as
    // HitPrizes needs for its first argument, has to copy the map before it is updated.
    const RouletteReceivedMap& LastReceivedMap() const { return m_LastReceivedMap; }
    // The wheel positions the light has visited in the running or last spin, in order.
    const std::vector<int>& LightPath() const { return m_LightPath; }

    // Registers the information popup and its two row types as well, so one call covers the whole
    // feature.
    static void RegisterTemplate();

protected:
    void OnDisable() override;

private:
    void RunSpin(int n);
    void AskThenSpin(int n);
    void OnSpinAnswer(int n, const platform::JSONNode& answer, bool isError);
    void StartGaugeGlow();
    void StopGaugeGlow();
    void PlayCenter(const char* clip);
    void EndSpinVisuals();
    void FinishSpinUI();
    void ShowRewardsThen(const std::vector<ViewRewardItem>& rewards, std::function<void()> closed);
    void StartRemainTick();
    void StopRemainTick();
    void ReleaseAssetSlots();
    void SetBlock(bool on);
    std::vector<engine::Ref<engine::Animation>> SlotAnimations() const;
    engine::Routine RemainTicker();
    engine::Routine FadeGlow(float from);
    // Winners and rewards come by value here and in the next two routines, so each routine owns
    // them across its waits. A reference could dangle once the caller has returned.
    engine::Routine SlotAnimationCoroutine(int winnerIndex, std::vector<ViewRewardItem> rewards);
    engine::Routine SlotAnimationCoroutineMulti(std::vector<int> winnerIndexes, std::vector<ViewRewardItem> rewards);
    engine::Routine AfterLight(std::vector<ViewRewardItem> rewards);
    engine::Routine OpenExchangeNextFrame();

    std::vector<const RouletteGroupData*> m_CachedGroups;
    int m_GroupId = 0;
    // Not owned, and null before the first build, when m_GroupId is still 0.
    const RouletteGroupData* m_Group = nullptr;
    bool m_IsLimited = false;
    // Starts at -1 rather than 0, so a page that has counted nothing does not read as a board with
    // no stock left.
    int m_TotalRemaining = -1;
    RouletteReceivedMap m_LastReceivedMap;
    bool m_PityClaimable = false;
    bool m_AutoPityChecked = false;
    bool m_IsSlotAnimation = false;
    int m_TailCount = 0;
    bool m_TickRemain = false;
    // The time display, the slot animation and the fade have a handle each, so one can be stopped
    // without touching the others.
    engine::RoutineHandle m_TimeCoroutine;
    std::string m_CachedRemainText;
    engine::RoutineHandle m_SlotAnimationCoRoutine;
    engine::RoutineHandle m_FadeCo;
    engine::Ref<EventUI> m_EventUI;
    std::vector<int> m_LightPath;
};
