#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/UserInfoData.h"
#include "client/data/player/UserProgressData.h"
#include "client/data/tables/TableTypes.h"
#include "client/battle/UIBattleHudOrder.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIBattleHudMissionSlot;
class ViewRewardItem;
namespace engine {
class ParticleSystem;
namespace spine {
class SkeletonGraphic;
}
} // namespace engine

// The screen after a stage battle: on a win the esper, the stage's purposes
// with their stars, the account experience filling up and the rewards; on a
// defeat the recommended level and elements and a tip. Its exits leave the
// battle for the lobby, after a won stage's closing story.
class UIBattleHudResult : public SUI {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudResult")

    static constexpr int kTIP_LEVEL = 357034;
    static constexpr int kTIP_GUIDE = 357035;
    static constexpr int kTIP_ELEMENTAL = 357036;
    static constexpr int kTIP_DEFAULT = 357037;
    static constexpr int kADDED_EXP_FORMAT = 357040;
    static constexpr int kNEXT_LEVEL_FORMAT = 357041;
    static constexpr int kELEMENTAL_COUNT = 3;
    static constexpr int kSOUND_WIN = 5005;
    static constexpr int kMISSION_POOL = 3;
    static constexpr int kREWARD_POOL = 1;
    static constexpr const char* kWIN_SHOW = "BattleHudResult_Win_Show";
    static constexpr const char* kLOSE_SHOW = "BattleHudResult_Defeat_Show";
    static constexpr const char* kWIN_TEXT_LOOP = "BattleHudResult_Win_TextLoop";
    static constexpr const char* kLOSE_TEXT_LOOP = "BattleHudResult_Defeat_TextLoop";
    static constexpr const char* kRECOMMEND_LOW = "#E10000";
    static constexpr const char* kRECOMMEND_MET = "#FFFFFF";

    engine::Ref<engine::Animation> m_Animation;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfWinObject;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfLoseObject;
    bool m_IsWin = false;
    bool m_IsStartedSceneLoading = false;
    float m_fadeinOut = 0;

    engine::Ref<engine::spine::SkeletonGraphic> m_CharacterSkeleton;
    engine::Ref<engine::Text> m_StageTitleText;
    engine::Ref<engine::SceneObject> m_ObjectOfMissionContent;
    std::vector<UIBattleHudMissionSlot*> m_ListOfMissionSlot;
    engine::Ref<engine::Text> m_TextOfLevel;
    engine::Ref<engine::Image> m_ImageOfExpGauge;
    engine::Ref<engine::Text> m_TextOfGetExp;
    engine::Ref<engine::Text> m_TextOfNextExp;
    engine::Ref<engine::SceneObject> m_ObjectOfRewardContent;
    engine::Ref<engine::ParticleSystem> m_ParticleOfWin;
    engine::Ref<engine::ParticleSystem> m_ParticleOfWinTitle;
    float m_TweenDuration = 1.0f;
    engine::kEASE m_TweenEase = engine::kEASE::OutSine;
    float m_TweenInterval = 0.2f;
    float m_TweenProgress = 0;

    engine::Ref<engine::Text> m_TextOfRecommendLevel;
    std::vector<engine::Ref<UIBattleHudRecommendElementalSlot>> m_ListOfElementalSlot;
    engine::Ref<engine::Text> m_TextOfTip;

    void Initialization() override;
    void DisposeObject() override;

    void InitData(bool isWin, const UserInfoData& beforeUserInfo, const std::vector<ViewRewardItem>& reward);
    void OnTouchGameEnd();
    void OnTouchGoCharacterInformation();
    void LoadNextScene();
    void LoadStageMap();
    void GameResultClear();
    // What the lobby reopens for the stage, the battle cleared, the Lobby scene loaded.
    static void LoadStageMapOf(int stageIndex);
    void OnPlayParticleEvent(int i);
    void OnStarEvent(int i);

    void UpdateEsperImage();
    void UpdateStageText();
    void UpdateStar(const std::shared_ptr<UserStageDataNew::stageInfo>& stageInfo);
    void UpdateLevelExp(const UserInfoData& beforeUserInfo);
    void UpdateReward(const std::vector<ViewRewardItem>& reward);
    void UpdateRecommend();
    void MatchCharacterRectTransform();

    // The recommended elements: every weakness of the stage's monsters counted,
    // most first, ties to the lower element, the first kELEMENTAL_COUNT.
    static std::vector<kELEMENTAL> RecommendElementals(int stageIndex);
    // The gauge step at progress p of the experience animation.
    void StepLevelExp(float p);
    // The reward icons shown, in order.
    const std::vector<engine::Ref<SBehaviour>>& RewardSlots() const { return m_RewardSlots; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine FitCharacterNextFrame();
    void PlayShow(const char* show, const char* loop);

    // The experience animation's values.
    struct ExpTween {
        int BeforeLevel = 0;
        int AfterLevel = 0;
        int Gained = 0;
        float FillFrom = 0;
        float FillTo = 0;
        int AfterExp = 0;
        bool Wrapped = false;
    } m_Exp;
    engine::TweenPtr m_ExpTween;
    std::vector<engine::Ref<SBehaviour>> m_RewardSlots;
};
