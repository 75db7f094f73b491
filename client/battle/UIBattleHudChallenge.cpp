/*
 * Drives the challenge panel of the battle screen from the boss's remaining hit points, the acting
 * unit and the stage's season row. SetChallengeData looks that row up first; while it is null, the
 * grade stays at 0 and no toasts are queued. Each graded hit on an enemy also refills the toast
 * queue, which one routine drains popup by popup. The warning banner is separate: it is painted by
 * type, shown at once and hidden by its own timed routine.
 */
#include "client/battle/UIBattleHudChallenge.h"

#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/UnitBase.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/text/TextManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/story/StoryManager.h"
#include "client/services/render/ColorHelper.h"
#include "engine/core/Presentation.h"
#include "platform/Format.h"

namespace {

engine::Color Hex(const char* hex) { return ColorHelper::HexToColor(hex, 255).ToColor(); }

struct AllamColors {
    const char* gradientA;
    const char* gradientB;
    // Null: left as the template has it.
    const char* stroke;
    const char* bars;
    const char* effects;
};

// Types 1 to 3 have a full set of colours. For other types only the gradient is given, because
// SetGradient needs real colours while Paint skips null entries.
AllamColors AllamColorsOf(int type) {
    switch (type) {
    case 3: return {"#3B0000", "#FF0000", "#FF0000", "#FF0000", "#990B0E"};
    case 2: return {"#1E0F2E", "#7E2DD4", "#6D4D88", "#AE5EFF", "#3E106C"};
    case 1: return {"#041228", "#204B93", "#3E506D", "#6285CB", "#081730"};
    default: return {"#041228", "#204B93", nullptr, nullptr, nullptr};
    }
}

void Paint(engine::Image* image, const char* hex) {
    if (image && hex) image->SetColor(Hex(hex));
}

void Paint(engine::Text* text, const char* hex) {
    if (text && hex) text->SetColor(Hex(hex));
}

void SetGradient(UIGradient* gradient, const engine::Color& a, const engine::Color& b) {
    if (!gradient) return;
    gradient->ColorA = a;
    gradient->ColorB = b;
    gradient->SetVerticesDirty();
}

void SetShown(const engine::Ref<engine::SceneObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// The field of the acting unit's actor row that a bonus row's friend type compares.
bool Concerns(const ChallengeDamageData& row, const ActorData& actor) {
    const int type = static_cast<int>(row.ChallengeFriendType);
    if (type >= 101 && type <= 199) return row.ChallengeFriendValue == actor.Index;
    // Within 201 to 299 the last digit picks the field: 211 compares the elemental, 212 the team
    // type, and 213 falls through to false.
    if (type >= 201 && type <= 299 && type % 10 == 1) return row.ChallengeFriendValue == static_cast<int>(actor.Elemental);
    if (type >= 201 && type <= 299 && type % 10 == 2) return row.ChallengeFriendValue == static_cast<int>(actor.TeamType);
    return false;
}

} // namespace

UIBattleHudChallenge::UIBattleHudChallenge() {
    kGRADE_COLOR = {{0, {Hex("#828282"), Hex("#AAAAAA")}},
                    {1, {Hex("#1E6A14"), Hex("#207614")}},
                    {2, {Hex("#0477B7"), Hex("#0090DB")}},
                    {3, {Hex("#9B4DBB"), Hex("#AE57D2")}},
                    {4, {Hex("#F79D24"), Hex("#FFA832")}}};
}

// The running battle's stage wins; the story manager's current stage serves only when the battle
// has none. With neither, the row becomes null.
void UIBattleHudChallenge::SetChallengeData() {
    const StageSeqData* stage = GameInfoBase::HasInstance() ? GameInfoBase::Instance()->m_StageSeqData : nullptr;
    if (!stage) stage = StoryManager::Instance()->m_CurrentStageData;
    m_ChallengeData = stage ? TableManager::Instance()->GetChallengeBossDataBySeqIndex(stage->Index) : nullptr;
}

// Walks the thresholds from index 0 and keeps the last one the percentage does not exceed, so they
// must descend. With 100, 70 and 40, a percentage of 55 passes 100 and 70, stops at 40 and gives
// grade 1. The loop also asks for the index equal to the group count, so GetHpGroup has to answer
// for it.
int UIBattleHudChallenge::GradeOf(const ChallengeBossData* data, float hpPercent) {
    const int count = data ? static_cast<int>(data->HpGroup.size()) : 0;
    int grade = 0;
    for (int i = 0; i <= count; ++i) {
        const float threshold = data ? static_cast<float>(data->GetHpGroup(i)) : 100.0f;
        if (hpPercent > threshold) break;
        grade = i;
    }
    return grade;
}

void UIBattleHudChallenge::SetChallengeGrade(UnitBase* defUnitData, float hpPercent) {
    // The unit serves only to leave out hits on players; the grade comes from the percentage
    // passed in.
    if (!defUnitData || defUnitData->isPlayer) return;
    const int grade = GradeOf(m_ChallengeData, hpPercent);
    auto colors = kGRADE_COLOR.find(grade);
    const engine::Color clear = engine::Color::Clear();
    SetGradient(m_challengeGradeiconBg.Get(), colors == kGRADE_COLOR.end() ? clear : colors->second.first,
                colors == kGRADE_COLOR.end() ? clear : colors->second.second);
    ResourcesLoad::UpdateChallengeGradeIcon(m_challengeGradeicon.Get(), grade);
    if (TextGrade) TextGrade->SetText(kGRADE_TEXT);
    SetChallengeGradeToastPopup(1);
}

void UIBattleHudChallenge::SetChallengeGradeToastPopup(int outputType) {
    // Toasts still waiting from an earlier call are dropped; the one on screen has its own copy of
    // the text and plays to its end.
    _toastQueue.clear();
    const UnitBase* actor = CharacterManager::HasInstance() ? CharacterManager::Instance()->UnitisActionTurn() : nullptr;
    const ActorData* row = actor ? actor->GetActorData() : nullptr;
    if (m_ChallengeData && row) {
        TableManager* tables = TableManager::Instance();
        for (const ChallengeBossData::GroupData& id : m_ChallengeData->ChallengeDamageID) {
            const ChallengeDamageData* bonus = tables->GetChallengeDamageData(id.Group);
            if (!bonus || !Concerns(*bonus, *row) || bonus->OutputType != outputType) continue;
            // Tested after the filter, so rows that do not concern the unit use up none of the
            // four places.
            if (_toastQueue.size() >= kMAX_TOASTS) break;
            _toastQueue.push_back(TextManager::Instance()->GetBundleText(bonus->Challenge_Desc));
        }
    }
    SetShown(challengeEnforceInfoIconEffect, !_toastQueue.empty());
    // A running sequence reads the same queue on its next pass and picks up the new texts. A
    // second routine would fight with it over the one popup.
    if (!_toastQueue.empty() && !_isPlayingToast && GetSceneObject()->ActiveInHierarchy()) StartRoutine(PlayToastSequence());
}

engine::Routine UIBattleHudChallenge::PlayToastSequence() {
    _isPlayingToast = true;
    engine::Animation* clips = m_ChallengeEnforceToastAnimation.Get();
    const auto clip = clips ? clips->GetClip(kTOAST_CLIP) : nullptr;
    const float length = clip ? clip->Length() : 0;
    while (!_toastQueue.empty()) {
        // Copied before the pop, which destroys the queue's front element.
        const std::string text = _toastQueue.front();
        _toastQueue.pop_front();
        if (TextChallengeEnforceToastPopup) TextChallengeEnforceToastPopup->SetText(text);
        SetShown(ChallengeEnforceToastPopup, true);
        if (clip && m_ChallengeEnforceToastAnimation) m_ChallengeEnforceToastAnimation->Play(kTOAST_CLIP);
        co_await engine::Presentation::Wait(length);
        SetShown(ChallengeEnforceToastPopup, false);
        // Keeps the popups apart: with a clip of 1 second, three toasts take 3 * (1 + 0.1) = 3.3
        // seconds.
        co_await engine::Presentation::Wait(kTOAST_GAP);
    }
    SetShown(challengeEnforceInfoIconEffect, false);
    _isPlayingToast = false;
}

void UIBattleHudChallenge::SetChallengeGradeTurnAllam(int type, int allamStringIndex) {
    SetShown(ChallengeTurnAllam, true);
    const AllamColors colors = AllamColorsOf(type);
    SetGradient(m_challengeTurnAllamBg.Get(), Hex(colors.gradientA), Hex(colors.gradientB));
    Paint(m_challengeTurnAllamSpriteStroke.Get(), colors.stroke);
    Paint(SpriteLeftBar.Get(), colors.bars);
    Paint(SpriteRightBar.Get(), colors.bars);
    Paint(TextWarning.Get(), colors.bars);
    for (const auto& effect : LeftEffect) Paint(effect.Get(), colors.effects);
    for (const auto& effect : RightEffect) Paint(effect.Get(), colors.effects);
    if (type >= 1 && type <= 3) {
        if (TextWarning) TextWarning->SetText(kWARNING_TEXT);
        if (TextName) TextName->SetText("");
        if (TextContent) TextContent->SetText(TextManager::Instance()->GetBundleText(allamStringIndex));
    }
    // The type goes into the icon name, so type 2 asks for Challenge_IngameTurnAllam_Icon02.
    ResourcesLoad::UpdateAtlasChallenge(m_challengeTurnAllamIcon.Get(), platform::Format(kTURN_ALLAM_ICON, {type}));
    if (GetSceneObject()->ActiveInHierarchy()) StartRoutine(PlayTurnAllamSequence());
}

engine::Routine UIBattleHudChallenge::PlayTurnAllamSequence() {
    co_await engine::Presentation::Wait(kTURN_ALLAM_SECONDS);
    SetShown(ChallengeTurnAllam, false);
}

// A stopped sequence never reaches its own reset, and a flag left at true would keep
// SetChallengeGradeToastPopup from starting another.
void UIBattleHudChallenge::OnDisable() {
    // The object's routines stop with it: the next toast starts a new sequence.
    _isPlayingToast = false;
    SUI::OnDisable();
}
