#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/tables/StageJsonData.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class CommonAssetSlot;
class StageSlot;
namespace engine {
class Sprite;
}

// The map of one chapter: the stage nodes the player has reached, joined by
// lines, over a background that changes and drifts as the map scrolls.
class StageFullPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("StageFullPopup")
    enum class kSEND { SelectNode = 0, DeselectNode = 1 };
    enum class kNOTIFY { DisableScroll = 0, ActiveScroll = 1 };
    struct StageNavigation {
        // Where on the map the button leads, 0 (left end) to 1 (right end).
        float Progress = 0;
        engine::Ref<engine::Image> Icon;
        engine::Ref<engine::Image> Button;
    };
    static constexpr int TipListIndex = 343100;
    static constexpr int TipPageIndex = 0;
    static constexpr float kNAVI_TWEEN_MIN_DURATION = 0.6f;
    static constexpr int kSLOT_POOL_COUNT = 10;
    // The map's coordinates are laid out for the basic screen width.
    static constexpr float kBASIC_SCREEN_WIDTH = 1560;
    static constexpr float kBACKGROUND_CHANGE_SECONDS = 0.5f;
    static constexpr const char* kEVENT_END_HIDE = "OnEndHideAnimation";
    static constexpr const char* kKEY_STAGE_OPENED = "{0}.StageFullPopup.StageOpend.{1}";

    std::vector<engine::Ref<CommonAssetSlot>> m_AssetSlots;
    engine::Ref<engine::ScrollRect> m_StageScroll;
    std::vector<StageNavigation> m_Navigations;
    engine::Ref<engine::Transform> m_BackgroundRoot;
    float m_BackgroundMoveArea = 0;
    engine::Ref<engine::Image> m_BackgroundImage;
    engine::Ref<engine::Text> m_StageChapterTitle;
    engine::Ref<engine::Text> m_StageChapterNumber;
    engine::Ref<engine::Animation> m_RootAnimation;
    std::string m_AnimationShow;
    std::string m_AnimationHide;

    void Initialization() override;
    void Show() override;
    void DisposeObject() override;
    void OnEscapeEvent() override;
    void Notify(const std::any& notice) override;
    void ReceiveObject(const std::any& message, SBehaviour* obj) override;

    void UpdateStage(const ChapterGroupData* chapterData, bool scrollingLastSlot);
    void ScrollLastClearNode();
    void UpdateScrollToTarget(int groupIndex);
    void OnScrolled(engine::Vector2 position = {});
    void OnTouchNavigation(float progress);
    void OnTouchBack();
    void OnTouchHome();
    void OnTouchHelp();

    // The map's scroll place as a share of the largest node X of the map;
    // never past the rightmost node on show.
    float StageScrollPosition() const;
    void SetStageScrollPosition(float value);
    float StageScrollLimit() const;

    void UpdateNavigation(float progress);
    void UpdateBackground(float scroll);

    // The nodes on show, in the order they were added.
    std::vector<StageSlot*> StageSlots() const;
    StageSlot* FindSlotByGroup(int groupIndex) const;
    const ChapterGroupData* ChapterData() const { return m_Data; }
    int LastClearScrolls() const { return m_LastClearScrolls; }
    float JsonLimitX() const { return m_JsonLimitX; }
    float SlotLimitX() const { return m_SlotLimitX; }
    int CurrentBackgroundIndex() const { return m_CurrentBackgroundIndex; }
    engine::Image* BackgroundImageBuffer() const { return m_BackgroundImageBuffer.Get(); }
    engine::Vector2 BackgroundMoveMin() const { return m_BackgroundMoveMin; }
    engine::Vector2 BackgroundMoveMax() const { return m_BackgroundMoveMax; }
    const engine::TweenPtr& NavigationTween() const { return m_NavigationTween; }

    // The once-only key of a stage group's reveal for the signed-in player.
    static std::string StageOpenedKey(int stageGroupIndex);

private:
    void AddNode(int stageIndex, std::vector<int>& added);
    void LoadBackground();
    void OnTouchSlot(StageSlot* slot);
    StageSlot* FindPredecessor(int stageIndex) const;
    engine::Transform* Content() const;

    const ChapterGroupData* m_Data = nullptr;
    std::optional<Brackwen::StageNodeTool::StageJsonData> m_JsonData;
    std::vector<engine::Ref<StageSlot>> m_StageSlots;
    engine::TweenPtr m_NavigationTween;
    engine::TweenPtr m_TweenBackgroundChange;
    engine::Ref<engine::Image> m_BackgroundImageBuffer;
    int m_CurrentBackgroundIndex = -1;
    float m_JsonLimitX = 0;
    float m_SlotLimitX = 0;
    std::vector<std::shared_ptr<engine::Sprite>> m_BackgroundSprites;
    engine::Vector2 m_BackgroundMoveMin;
    engine::Vector2 m_BackgroundMoveMax;
    int m_LastClearScrolls = 0;
};
