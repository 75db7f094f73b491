/*
 * Brings an action to its end: it settles a kill, waits for the death and the buff effects, resets
 * the targets and flags and asks for the TurnResult state. CheckGameState is that path;
 * HandleGuidingAnim plays a short dialogue between an esper and its guide and then joins it
 * without a defender. Deaths are started by SetDying and waited for through a flag of their own
 * with a time limit. Since the routines suspend often, units and screens are held as references
 * and fetched again after a wait, and the action turn tag tells a late check that its turn is
 * over.
 */
#include <algorithm>

#include "client/battle/BattleFormulaHelper.h"
#include "client/battle/BattleLog.h"
#include "client/battle/BuffManager.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/GameStateManager.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudHpBar.h"
#include "client/battle/UISpineCharacter.h"
#include "client/battle/UnitBase.h"
#include "client/battle/UnitSpineModel.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

using Helper::BattleFormulaHelper;
using TextType = CharacterTextData::kCHAR_TEXT_TYPE;

// A skill with no fire type is treated like one that fires after the action; a missing skill never
// fires.
bool FiresAfterAction(const SkillData* skill) {
    return skill && (skill->SkillFireType == BuffManager::SkillFireType::None ||
                     skill->SkillFireType == BuffManager::SkillFireType::AfterAction);
}

bool HoldsCharacter(const CharacterTextData& row, int characterId) {
    return std::any_of(row.MatchingCharacter.begin(), row.MatchingCharacter.end(),
                       [characterId](const MatchingCharacterIndex& entry) { return entry.Character == characterId; });
}

// Returns the first fitting row in table order. A matched line needs one of the two matched types
// and the partner among its characters, while the unmatched line is chosen by type alone and
// ignores the partner.
const CharacterTextData* FindLine(const std::vector<CharacterTextData>* rows, int character, int partner, bool matched) {
    if (!rows) return nullptr;
    for (const CharacterTextData& row : *rows) {
        if (row.CharacterGroup != character) continue;
        if (matched && (row.TextTypeGroup == TextType::GuidingMatched1 || row.TextTypeGroup == TextType::GuidingMatched2) &&
            HoldsCharacter(row, partner))
            return &row;
        if (!matched && row.TextTypeGroup == TextType::GuidingNoMatched) return &row;
    }
    return nullptr;
}

// The text of a line for its partner: the text beside the partner's entry,
// else the first text; -1 for a row without texts.
int LineText(const CharacterTextData* row, int partner) {
    if (!row || row->MatchingText.empty()) return -1;
    // Characters and texts are paired by index: a partner at index 1 gets the second text. If the
    // partner stands at index 2 but the row has just two texts, the first text is used.
    for (size_t i = 0; i < row->MatchingCharacter.size(); ++i)
        if (row->MatchingCharacter[i].Character == partner && i < row->MatchingText.size()) return row->MatchingText[i].Text;
    return row->MatchingText.front().Text;
}

UISpineCharacterAnim* PictureAnim(const engine::Ref<engine::SceneObject>& picture) {
    return picture ? picture->GetComponent<UISpineCharacterAnim>() : nullptr;
}

} // namespace

bool CharacterManager::IsMatched(const CharacterTextData& row, int characterId) {
    return !row.MatchingCharacter.empty() && HoldsCharacter(row, characterId);
}

// The comparison uses the guide's group id, not the esper's own id; an esper without guide data
// matches nothing.
bool CharacterManager::IsMatched(const CharacterTextData& row, const UnitBase& esper) {
    const GuideData* guide = esper.GetGuideData();
    return guide && IsMatched(row, guide->GuideGroupID);
}

// The esper's line decides the tone. Only if it is a matched one is a matched line sought for the
// guide; otherwise both fall back to their unmatched lines. For esper 101 and guide group 7, an
// esper row listing 7 leads to a search for a guide row listing 101, and if there is none, the
// guide still answers with its unmatched line.
CharacterManager::GuidingLines CharacterManager::ChooseGuidingLines(const std::vector<CharacterTextData>* esperRows,
                                                                    const std::vector<CharacterTextData>* guideRows,
                                                                    int esperId, int guideGroupId) {
    GuidingLines lines;
    lines.esperRow = FindLine(esperRows, esperId, guideGroupId, true);
    const bool esperMatched = lines.esperRow != nullptr;
    if (!esperMatched) lines.esperRow = FindLine(esperRows, esperId, guideGroupId, false);
    if (esperMatched) lines.guideRow = FindLine(guideRows, guideGroupId, esperId, true);
    if (!lines.guideRow) lines.guideRow = FindLine(guideRows, guideGroupId, esperId, false);
    // Each text is looked up with the other one as partner, hence the crossed ids.
    lines.esperText = LineText(lines.esperRow, guideGroupId);
    lines.guideText = LineText(lines.guideRow, esperId);
    return lines;
}

engine::Routine CharacterManager::WaitForDeath(std::shared_ptr<bool> done, float timeout, std::string name) {
    float waited = 0;
    // The flag is read before the time, so a death that is already over costs no frame, and one
    // that ends in the very frame the limit is reached is not logged as late. With frames of 0.5
    // seconds and a limit of 3, the routine gives up after six frames.
    while (!*done) {
        if (waited >= timeout) {
            engine::Log::Warning("[CharacterManager] the death of " + name + " did not end: the action goes on");
            co_return;
        }
        co_await engine::NextFrame();
        waited += engine::Time::DeltaTime();
    }
}

engine::Routine CharacterManager::DieAndWait(engine::Ref<UnitBase> unit) {
    auto done = std::make_shared<bool>(false);
    // Taken before the death starts, because the unit may no longer exist when the name is needed
    // for the log.
    const std::string name = unit ? BattleLog::Name(*unit) : std::string("a removed unit");
    SetDying(unit.Get(), [this, done] {
        *done = true;
        dyingDone = true;
    });
    co_await WaitForDeath(done, kDEATH_TIMEOUT, name);
}

// The callback must run on each path, since routines wait for it: at once for a missing unit, for
// the player's side and for a monster without an HP bar, otherwise after the bar has been hidden.
void CharacterManager::SetDying(UnitBase* unit, std::function<void()> onComplete) {
    if (!unit) {
        if (onComplete) onComplete();
        return;
    }
    BuffManager::Instance()->RemoveAllBuffs(unit);
    unit->SetIsAlive(false);
    unit->SetHp(0);
    if (unit->isPlayer) {
        unit->ChangeState(kUnitState::Dying, false);
        if (onComplete) onComplete();
        return;
    }
    engine::Ref<UnitBase> ref = unit;
    // The unit may be destroyed while its bar is hiding, so it is held as a reference. Even then
    // onComplete still runs, and the waiting routine need not run into its time limit.
    auto hidden = [ref, onComplete] {
        if (UnitBase* dying = ref.Get()) {
            dying->SetDyingEffect();
            dying->ChangeState(kUnitState::Dying, false);
        }
        if (onComplete) onComplete();
    };
    UIBattleHudHpBar* bar = unit->m_UIBattleHudHpBar.Get();
    if (!bar) {
        hidden();
        return;
    }
    bar->SeturrentHp(0);
    bar->BattleHpBarHide(hidden);
}

engine::Routine CharacterManager::CheckGameState(engine::Ref<UnitBase> unit, engine::Ref<UnitBase> defender) {
    // Remembers which action turn this check belongs to; the waits below can outlast it.
    const int tag = m_ActionTurnTag;
    BuffManager* buffs = BuffManager::Instance();
    if (UnitBase* actor = unit.Get(); actor && actor->IsAlive()) {
        if (actor->m_SkillType == kSkillType::Special && FiresAfterAction(m_skillData))
            buffs->TriggerBuffsByStage(actor, nullptr, actor->m_SkillType, BuffManager::SkillFireType::AfterAction, 0.2f);
        actor->SetAnimationChange(kUnitState::Idle);
        actor->ChangeState(kUnitState::Idle, false);
    }

    // No defender, as after a guiding action, or a living one skips the whole settlement of a
    // kill.
    if (UnitBase* killed = defender.Get(); killed && !killed->IsAlive()) {
        killed->IsHpDone(true);
        // Cleared before SetDying, which can call back at once. Clearing it afterwards would wipe
        // out a death that has already been reported.
        dyingDone = false;
        killed->SetHp(0);
        killed->SetIsAlive(false);
        BattleLog::Instance()->Kill(unit.Get(), *killed);
        auto done = std::make_shared<bool>(false);
        const std::string name = BattleLog::Name(*killed);
        SetDying(killed, [this, done] {
            *done = true;
            dyingDone = true;
        });
        UnitBase* actor = unit.Get();
        // 0 stands for a missing actor. The range test below shuts it out, so actor is not
        // dereferenced when it is null.
        const int skillType = actor ? static_cast<int>(actor->m_SkillType) : 0;
        if (FiresAfterAction(m_skillData) && skillType >= 1 && skillType <= 6)
            buffs->TriggerBuffsByStage(actor, defender.Get(), actor->m_SkillType, BuffManager::SkillFireType::AfterAction,
                                       0.2f);
        // This unit's own death, not any death: several checks of a wide action wait side by side.
        co_await WaitForDeath(done, kDEATH_TIMEOUT, name);
        // Fetched again, because the actor may have been destroyed during the wait.
        actor = unit.Get();
        // A kill charges the ultimate gauge of a player's unit, except when it was made with a
        // Special skill. The slot on the screen is then set to the new value.
        if (actor && actor->isPlayer && actor->m_SkillType != kSkillType::Special) {
            BattleFormulaHelper::UltimateGauge(UltimateGaugeChargeType::EnemyKill, actor);
            if (UIBattleHudCharacterSlot* slot = actor->GetBattleHudCharacter())
                slot->SetUltimateGauge(actor->UltimateGaugeValue());
        }
    }

    if (const SkillData* skill = m_skillData) {
        // The estimated time is waited first, then the buffs are asked to become idle, with
        // kDEATH_TIMEOUT as the limit. Without a current skill both waits are dropped and only the
        // short pause below remains.
        const float estimate = buffs->EstimateBuffEffectTime(unit.Get(), skill->Index, 0.5f);
        if (estimate > 0) co_await engine::WaitSeconds(estimate);
        co_await buffs->WaitUntilBuffsIdle(kDEATH_TIMEOUT);
    }
    co_await engine::WaitSeconds(0.2);

    // If this check began with tag 4 and BeginActionTurn has since made it 5, the targets and
    // flags belong to the newer turn and must not be cleared here.
    if (tag != m_ActionTurnTag) {
        engine::Log::Info("[CheckGameState] a check of an earlier action turn ended late; the current turn is left alone");
        co_return;
    }
    TargetClear();
    if (UnitBase* actor = unit.Get()) actor->SetAnimationChange(kUnitState::Idle);
    isWeak = false;
    GameInfoBase::Instance()->IsAttack = false;
    co_await engine::WaitSeconds(0.5);
    // Tested a second time, because a new turn can begin during the half second above, and a late
    // TurnResult would cut it short.
    if (tag != m_ActionTurnTag) co_return;
    GameStateManager::Instance()->ChangeState(kGameState::TurnResult);
}

void CharacterManager::GuidingAnim(UnitBase* esper) { StartRoutine(HandleGuidingAnim(esper)); }

engine::Routine CharacterManager::HandleGuidingAnim(engine::Ref<UnitBase> esper) {
    co_await engine::WaitSeconds(1);
    UnitBase* unit = esper.Get();
    // An esper that is gone or has no guide leaves the lines incomplete. The dialogue is then
    // skipped, but the action is still brought to its end below.
    const GuideData* guide = unit ? unit->GetGuideData() : nullptr;
    GuidingLines lines;
    if (unit && guide) {
        const TableManager* tables = TableManager::Instance();
        lines = ChooseGuidingLines(tables->GetCharacterTextDatasGroup(unit->m_Cuid),
                                   tables->GetCharacterTextDatasGroup(guide->GuideGroupID), unit->m_Cuid,
                                   guide->GuideGroupID);
    }
    UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>();
    // The screen may close during the waits, so the raw pointer is renewed from this reference
    // after each of them.
    engine::Ref<UIBattleHud> hudRef = hud;
    if (lines.IsComplete() && hud) {
        // The face and group values are copied out of the rows, so nothing is read from the tables
        // after the waits.
        const int esperFace = lines.esperRow->FaceChip, guideFace = lines.guideRow->FaceChip;
        const int esperGroup = lines.esperRow->CharacterGroup, guideGroup = lines.guideRow->CharacterGroup;
        // Used twice: with the face values of the lines when the dialogue opens, and with state 0
        // for both characters a second after the bubbles have been told to hide.
        auto faces = [](UIBattleHud* screen, int esperState, int esperCharacter, int guideState, int guideCharacter) {
            if (UnitSpineModel* model = screen->GetChoiseSpine())
                model->SetFaceAnimation(static_cast<kLDUnitState>(esperState), esperCharacter);
            if (UISpineCharacter* picture = screen->m_UISpineGuideCharacter.Get())
                if (UnitSpineModel* model = picture->GetUnitSpineModel())
                    model->SetFaceAnimation(static_cast<kLDUnitState>(guideState), guideCharacter);
        };
        faces(hud, esperFace, esperGroup, guideFace, guideGroup);
        TextManager* texts = TextManager::Instance();
        UISpineCharacterAnim* esperAnim = PictureAnim(hud->m_EsperCharacter);
        UISpineCharacterAnim* guideAnim = PictureAnim(hud->m_GuideCharacter);
        if (esperAnim) {
            esperAnim->SetSpeechBubbleText(texts->GetBundleText(lines.esperText));
            esperAnim->BattleSpeechBubbleShow(nullptr);
        }
        if (guideAnim) {
            guideAnim->SetSpeechBubbleText(texts->GetBundleText(lines.guideText));
            guideAnim->BattleSpeechBubbleShow(nullptr);
        }
        co_await engine::WaitSeconds(2);
        hud = hudRef.Get();
        if (hud) {
            // The pictures are looked up anew, since esperAnim and guideAnim may be stale after
            // two seconds.
            if (UISpineCharacterAnim* anim = PictureAnim(hud->m_EsperCharacter)) anim->BattleSpeechBubbleHide(nullptr);
            if (UISpineCharacterAnim* anim = PictureAnim(hud->m_GuideCharacter)) anim->BattleSpeechBubbleHide(nullptr);
        }
        co_await engine::WaitSeconds(1);
        if ((hud = hudRef.Get())) faces(hud, 0, esperGroup, 0, guideGroup);
    } else {
        engine::Log::Info("[HandleGuidingAnim] no guiding lines: the action ends without dialogue");
    }

    engine::Ref<CharacterManager> self = this;
    // Holds references instead of raw pointers because it may run after the hide animation, when
    // the screen or the manager could be gone. It must run on either branch below, as it starts
    // the check that leads on to TurnResult. The null defender means that no kill is settled.
    auto ended = [self, hudRef, esper] {
        if (UIBattleHud* screen = hudRef.Get()) screen->SetGuideCharacterObj(false);
        if (CharacterManager* characters = self.Get()) characters->StartRoutine(characters->CheckGameState(esper, nullptr));
    };
    hud = hudRef.Get();
    if (UISpineCharacterAnim* guideAnim = hud ? PictureAnim(hud->m_GuideCharacter) : nullptr)
        guideAnim->BattleEsperHide(false, ended);
    else
        ended();
}
