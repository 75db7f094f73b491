#pragma once
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/data/tables/DungeonTables.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UnitBase;

// The challenge battle's panel on the battle screen: the damage grade by the
// boss's remaining hit points, toasts naming the season's bonuses that apply to
// the acting unit, and the warning banner the boss's AI raises.
class UIBattleHudChallenge : public SUI {
public:
    BRACKWEN_CLASS_NAME("UIBattleHudChallenge")
    static constexpr const char* kTOAST_CLIP = "BattleHud_Challenge_EnforceToastPopup";
    static constexpr const char* kGRADE_TEXT = "Grade";
    static constexpr const char* kWARNING_TEXT = "WARNING";
    static constexpr const char* kTURN_ALLAM_ICON = "Challenge_IngameTurnAllam_Icon0{0}";
    static constexpr float kTOAST_GAP = 0.1f;
    static constexpr float kTURN_ALLAM_SECONDS = 1.0f;
    static constexpr size_t kMAX_TOASTS = 4;

    // Grade.
    engine::Ref<engine::SceneObject> ChallengeGrade;
    engine::Ref<UIGradient> m_challengeGradeiconBg;
    engine::Ref<engine::Image> m_challengeGradeicon;
    engine::Ref<engine::Text> TextGrade;
    // Bonus toasts.
    engine::Ref<engine::SceneObject> ChallengeEnforceInfoIcon;
    engine::Ref<engine::SceneObject> challengeEnforceInfoIconEffect;
    engine::Ref<engine::SceneObject> ChallengeEnforceToastPopup;
    engine::Ref<engine::Animation> m_ChallengeEnforceToastAnimation;
    engine::Ref<engine::Text> TextChallengeEnforceToastPopup;
    // Warning banner.
    engine::Ref<engine::SceneObject> ChallengeTurnAllam;
    engine::Ref<UIGradient> m_challengeTurnAllamBg;
    engine::Ref<engine::Image> m_challengeTurnAllamSpriteStroke, m_challengeTurnAllamIcon, SpriteLeftBar, SpriteRightBar;
    engine::Ref<engine::Text> TextWarning, TextName, TextContent;
    std::vector<engine::Ref<engine::Image>> LeftEffect, RightEffect;

    // Gradient A and B by grade.
    std::map<int, std::pair<engine::Color, engine::Color>> kGRADE_COLOR;
    const ChallengeBossData* m_ChallengeData = nullptr;

    UIBattleHudChallenge();

    // The season row of the stage being fought.
    void SetChallengeData();
    // After every hit on an enemy, with its remaining hit points in percent.
    void SetChallengeGrade(UnitBase* defUnitData, float hpPercent);
    // The bonuses of the output type (1 damage, 2 debuff chance) that concern the acting unit.
    void SetChallengeGradeToastPopup(int outputType);
    // The banner of the type with the text id.
    void SetChallengeGradeTurnAllam(int type, int allamStringIndex);

    // The number of thresholds the remaining hit points are at or below; 0 without a season row.
    static int GradeOf(const ChallengeBossData* data, float hpPercent);
    const std::deque<std::string>& ToastQueue() const { return _toastQueue; }
    bool IsPlayingToast() const { return _isPlayingToast; }

protected:
    bool WantsUpdate() const override { return false; }
    void OnDisable() override;

private:
    engine::Routine PlayToastSequence();
    engine::Routine PlayTurnAllamSequence();

    std::deque<std::string> _toastQueue;
    bool _isPlayingToast = false;
};
