/*
 * Runs the screen shown at the end of a battle. InitData is the entry point: it resets the time
 * scale, prepares the slot pools, stores the outcome and then fills either the win side (art,
 * stars, experience, rewards) or the defeat side (recommended level, elements, a tip). The
 * experience gauge is driven by a tween that feeds StepLevelExp from the figures kept in m_Exp.
 * The two exits, OnTouchGameEnd and OnTouchGoCharacterInformation, share m_IsStartedSceneLoading,
 * so once one of them has started a load further taps are refused. Both end in the lobby scene,
 * with a callback registered beforehand that tells the loader what to open there.
 */
#include "client/battle/UIBattleHudResult.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "client/app/AdjustManager.h"
#include "client/data/tables/SceneKind.h"
#include "client/app/SceneLoader.h"
#include "client/battle/CharacterManager.h"
#include "client/battle/GameInfoBase.h"
#include "client/battle/InGameManager.h"
#include "client/battle/UIBattleHudMissionSlot.h"
#include "client/battle/UnitBase.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/GameManager.h"
#include "client/services/render/SpineAnimationExtension.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/story/StoryManager.h"
#include "client/services/render/ColorHelper.h"
#include "client/ui/common/RewardItem.h"
#include "client/ui/common/UserLevelUPPopup.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/spine/SkeletonGraphic.h"
#include "engine/tween/TweenEngine.h"

// Clears the loading flag and binds the two names that animation clips raise as events. The
// integer set on the clip's event picks the particle or the star; it counts as 0 when no event is
// current.
void UIBattleHudResult::Initialization() {
    SUI::Initialization();
    m_IsStartedSceneLoading = false;
    RegisterAction("OnPlayParticleEvent", [this] {
        const engine::AnimationEvent* event = engine::AnimationEvent::Current();
        OnPlayParticleEvent(event ? event->IntParameter : 0);
    });
    RegisterAction("OnStarEvent", [this] {
        const engine::AnimationEvent* event = engine::AnimationEvent::Current();
        OnStarEvent(event ? event->IntParameter : 0);
    });
}

void UIBattleHudResult::DisposeObject() {
    // The tween goes first, so that it can't step the gauge or open the level popup while the
    // slots are being taken down.
    if (m_ExpTween) m_ExpTween->Kill();
    m_ExpTween.reset();
    GameManager::DisposeObjectList(&m_ListOfMissionSlot);
    // Reward slots are held through references, so one that has already gone yields null and is
    // skipped.
    for (const auto& slot : m_RewardSlots)
        if (SBehaviour* item = slot.Get()) item->DisposeObject();
    m_RewardSlots.clear();
    SUI::DisposeObject();
}

// Must run after the battle result has been stored in the player data: beforeUserInfo is the state
// before the battle, while the state after it is read from DataManager. The current stage row is
// taken from StoryManager here and again in the methods below.
void UIBattleHudResult::InitData(bool isWin, const UserInfoData& beforeUserInfo, const std::vector<ViewRewardItem>& reward) {
    // The battle's double speed ends here.
    engine::Time::SetTimeScale(1);
    UIOrderManager::Instance()->SetTopSUI<UIBattleHudResult>();
    GetTransform()->SetAsLastSibling();
    // Both pools have to exist before UpdateStar and UpdateReward pop slots from them.
    PrefabCreator::CreatePoolBundle<UIBattleHudMissionSlot>(kMISSION_POOL);
    PrefabCreator::CreatePoolBundle<RewardItem>(kREWARD_POOL);

    // Set before any exit can be taken, because LoadNextScene reads it to decide whether a closing
    // story plays.
    m_IsWin = isWin;
    for (const auto& object : m_ListOfWinObject)
        if (engine::SceneObject* o = object.Get()) o->SetActive(isWin);
    for (const auto& object : m_ListOfLoseObject)
        if (engine::SceneObject* o = object.Get()) o->SetActive(!isWin);

    const StageSeqData* stage = StoryManager::Instance()->m_CurrentStageData;
    // Stays null when there is no current stage, and UpdateStar then adds no slots.
    std::shared_ptr<UserStageDataNew::stageInfo> clear;
    if (stage) DataManager::Instance()->TryGetStageClearData(stage->Index, clear);

    const int prologue = TableManager::Instance()->GetConfigDataValue<int>("Prologue_Stage_01", 1);
    // The prologue stage shows no result: the screen hides and moves on at once, through the
    // closing story if the battle was won and the stage has one.
    if (stage && stage->Index == prologue) {
        Hide();
        LoadNextScene();
        return;
    }
    if (isWin) {
        SoundManager::Instance()->PlayEffect(kSOUND_WIN);
        PlayShow(kWIN_SHOW, kWIN_TEXT_LOOP);
        UpdateEsperImage();
        UpdateStageText();
        UpdateStar(clear);
        UpdateLevelExp(beforeUserInfo);
        UpdateReward(reward);
    } else {
        PlayShow(kLOSE_SHOW, kLOSE_TEXT_LOOP);
        UpdateRecommend();
    }
}

// Plays the show clip once and, when it ends, the text loop. Without an animation component
// neither plays, and the rest of the screen is still filled.
void UIBattleHudResult::PlayShow(const char* show, const char* loop) {
    engine::Animation* animation = m_Animation.Get();
    if (!animation) return;
    // The clip may end after the screen is gone, so the callback holds a reference it can test
    // instead of a bare this. The loop name is copied into a string that the callback owns.
    engine::Ref<UIBattleHudResult> self = this;
    const std::string next = loop;
    AnimationExtension::PlayAndInvoke(*animation, show, [self, next] {
        if (UIBattleHudResult* screen = self.Get())
            if (engine::Animation* a = screen->m_Animation.Get()) AnimationExtension::PlayNaturally(*a, next);
    }, true);
}

void UIBattleHudResult::OnPlayParticleEvent(int i) {
    engine::ParticleSystem* particle = i != 0 ? m_ParticleOfWinTitle.Get() : m_ParticleOfWin.Get();
    if (particle) particle->Play();
}

void UIBattleHudResult::OnStarEvent(int i) {
    // The index comes from clip data and there may be fewer slots than star events, or none, so it
    // is checked against both ends of the list.
    if (i >= 0 && i < static_cast<int>(m_ListOfMissionSlot.size()) && m_ListOfMissionSlot[i]) m_ListOfMissionSlot[i]->PlayAnimation();
}

// ---- Win ---------------------------------------------------------------------------

void UIBattleHudResult::UpdateEsperImage() {
    engine::spine::SkeletonGraphic* art = m_CharacterSkeleton.Get();
    if (!art) return;
    // The first unit in the list supplies the art. With no character manager or an empty list the
    // art is switched off.
    const std::vector<UnitBase*> alive = CharacterManager::HasInstance() ? CharacterManager::Instance()->GetUnitType(true)
                                                                         : std::vector<UnitBase*>{};
    if (alive.empty()) {
        art->GetSceneObject()->SetActive(false);
        return;
    }
    const int character = alive.front()->m_Cuid;
    std::shared_ptr<engine::spine::SkeletonData> data = ResourcesLoad::LoadSpinePlayableLD(character);
    if (!data) {
        // Without its full-body data the art shows nothing rather than another character.
        engine::Log::Warning("[UIBattleHudResult] no full-body art for character " + std::to_string(character));
        art->GetSceneObject()->SetActive(false);
        return;
    }
    art->GetSceneObject()->SetActive(true);
    // Kept transparent until FitCharacterNextFrame has fitted it a second time, so the player
    // doesn't see the art change size or place.
    art->SetColor({1, 1, 1, 0});
    art->SetSkeletonDataAsset(std::move(data));
    SpineAnimationExtension::SetSkinFromUserSetting(*art, character);
    // Comes after the data asset and the skin are set, so that the graphic is built from both, and
    // before the animation, which needs the built skeleton.
    art->Initialize(true);
    SpineAnimationExtension::PlayLDAnimation(*art, 0, SpineAnimationExtension::kBODY_TRACK_DEFAULT, false, true);
    MatchCharacterRectTransform();
    StartRoutine(FitCharacterNextFrame());
}

// Waits one frame, fits the rectangle to the skeleton's bounds again and then makes the art
// opaque. The art is fetched again after the wait because it may have gone in the meantime.
engine::Routine UIBattleHudResult::FitCharacterNextFrame() {
    co_await engine::NextFrame();
    MatchCharacterRectTransform();
    if (engine::spine::SkeletonGraphic* art = m_CharacterSkeleton.Get()) art->SetColor({1, 1, 1, 1});
}

void UIBattleHudResult::MatchCharacterRectTransform() {
    if (engine::spine::SkeletonGraphic* art = m_CharacterSkeleton.Get()) art->MatchRectTransformWithBounds();
}

void UIBattleHudResult::UpdateStageText() {
    const StageSeqData* stage = StoryManager::Instance()->m_CurrentStageData;
    if (engine::Text* text = m_StageTitleText.Get())
        text->SetText(stage ? TextManager::Instance()->GetBundleText(stage->Index_DESC) : std::string());
}

// Adds one slot per battle purpose, pairing stars and purposes by index and stopping at the
// shorter list. Without clear data or a stage row it adds nothing.
void UIBattleHudResult::UpdateStar(const std::shared_ptr<UserStageDataNew::stageInfo>& stageInfo) {
    const StageSeqData* stage = StoryManager::Instance()->m_CurrentStageData;
    if (!stageInfo || !stage) return;
    const std::vector<bool> stars = stageInfo->GetStar();
    TableManager* tables = TableManager::Instance();
    TextManager* texts = TextManager::Instance();
    engine::Transform* parent = m_ObjectOfMissionContent ? m_ObjectOfMissionContent->GetTransform() : nullptr;
    for (size_t i = 0; i < stars.size() && i < stage->BattlePurposeID.size(); ++i) {
        const int purpose = stage->BattlePurposeID[i].Purpose;
        // 0 marks an unused purpose entry, which gets no slot.
        if (purpose == 0) continue;
        const BattlePurposeData* row = tables->GetBattlePurposeData(purpose);
        if (!row) {
            engine::Log::Warning("[UIBattleHudResult] no battle purpose row " + std::to_string(purpose));
            continue;
        }
        // A purpose with a value of 1 or more has that number put into its text; for 0 or less the
        // text is used as it is.
        const std::string text = row->Value >= 1 ? texts->GetBundleTextFormating(row->Index_DESC, {row->Value})
                                                 : texts->GetBundleText(row->Index_DESC);
        UIBattleHudMissionSlot* slot = Pooling::Instance()->Pop<UIBattleHudMissionSlot>(parent);
        if (!slot) continue;
        using kTYPE = UIBattleHudMissionSlot::kTYPE;
        // An unearned star is Off whatever the stage. An earned one is Hard on a main hard stage
        // and Normal on the others.
        const kTYPE type = !stars[i] ? kTYPE::Off : stage->BattleType == StageSeqData::kTYPE::MainHard ? kTYPE::Hard : kTYPE::Normal;
        slot->UpdateUI(type, text);
        slot->Show();
        m_ListOfMissionSlot.push_back(slot);
    }
}

// Works out the start and end of the gauge, shows the starting figures and starts the tween that
// StepLevelExp follows. For example, level 5 with 80 of 100 exp that becomes level 6 with 30 gives
// Gained 50, FillFrom 0.8 and FillTo 1.3, provided level 6 starts 100 above level 5 in TotalExp.
void UIBattleHudResult::UpdateLevelExp(const UserInfoData& before) {
    TableManager* tables = TableManager::Instance();
    const std::shared_ptr<UserData>& user = DataManager::Instance()->UserData();
    // With no user data the state before the battle stands in, so the gain is 0 and no level-up is
    // shown.
    const UserInfoData after = user && user->userInfo ? *user->userInfo : before;
    // Experience is stored per level, so the two states can be compared only after the level's
    // running total is added.
    auto absolute = [tables](const UserInfoData& info) {
        const LevelData* row = tables->GetAccountLevelData(info.level);
        return (row ? row->TotalExp : 0) + info.exp;
    };
    m_Exp = {};
    m_Exp.BeforeLevel = before.level;
    m_Exp.AfterLevel = after.level;
    m_Exp.AfterExp = after.exp;
    // Never negative, so the gauge doesn't run backwards if the later total is the lower one.
    m_Exp.Gained = std::max(0, absolute(after) - absolute(before));
    const int need = tables->GetAccountNeedExp(before.level);
    // A level that needs no experience is drawn as a full gauge, which also avoids dividing by
    // zero. FillTo may exceed 1; that is how StepLevelExp notices the level-up.
    if (need != 0) {
        m_Exp.FillFrom = static_cast<float>(before.exp) / need;
        m_Exp.FillTo = static_cast<float>(before.exp + m_Exp.Gained) / need;
    } else {
        m_Exp.FillFrom = m_Exp.FillTo = 1;
    }
    TextManager* texts = TextManager::Instance();
    if (engine::Image* gauge = m_ImageOfExpGauge.Get()) gauge->SetFillAmount(m_Exp.FillFrom);
    if (engine::Text* text = m_TextOfLevel.Get()) text->SetText(std::to_string(before.level));
    if (engine::Text* text = m_TextOfGetExp.Get()) text->SetText(texts->GetBundleTextFormating(kADDED_EXP_FORMAT, {0}));
    // This line already shows the state after the battle and isn't animated: with 120 needed and
    // 30 held it reads 90 from the start.
    const LevelData* afterRow = tables->GetAccountLevelData(after.level);
    if (engine::Text* text = m_TextOfNextExp.Get())
        text->SetText(texts->GetBundleTextFormating(kNEXT_LEVEL_FORMAT, {(afterRow ? afterRow->NeedExp : 0) - after.exp}));

    // Two running tweens would both write m_TweenProgress and fight over the gauge, so the earlier
    // one is ended.
    if (m_ExpTween) m_ExpTween->Kill();
    engine::Ref<UIBattleHudResult> self = this;
    // The tween runs m_TweenProgress up to 1, after a delay of m_TweenInterval. Its callbacks test
    // the screen reference; with the screen gone the getter reports 1, the end value.
    m_ExpTween = engine::TweenEngine::To<float>(
                     [self] { return self ? self->m_TweenProgress : 1.0f; },
                     [self](float p) {
                         if (UIBattleHudResult* screen = self.Get()) {
                             screen->m_TweenProgress = p;
                             screen->StepLevelExp(p);
                         }
                     },
                     1.0f, m_TweenDuration)
                     ->SetEase(m_TweenEase)
                     ->SetDelay(m_TweenInterval)
                     ->SetLink(GetSceneObject())
                     ->OnComplete([self] {
                         UIBattleHudResult* screen = self.Get();
                         if (!screen) return;
                         const int beforeLevel = screen->m_Exp.BeforeLevel, afterLevel = screen->m_Exp.AfterLevel;
                         // The level event and the popup wait until the gauge has finished, and
                         // are left out when the level didn't rise.
                         if (afterLevel > beforeLevel) {
                             AdjustManager::Instance()->UserLevelEvent(beforeLevel, afterLevel, {}, false);
                             PrefabCreator::CreateBundleSUI<UserLevelUPPopup>(
                                 [beforeLevel, afterLevel](UserLevelUPPopup* popup) { popup->UpdateUI(beforeLevel, afterLevel); });
                         }
                         // Back to 0 because the tween starts from the stored value; left at 1, a
                         // later run would have no distance to cover.
                         screen->m_TweenProgress = 0;
                         screen->m_ExpTween.reset();
                     });
}

// Draws the gauge and the gained experience for progress p. With FillFrom 0.8 and FillTo 1.3 the
// gauge is full at p = 0.4; if the new level needs 120 and holds 30, the range then becomes 0 to
// 0.25. p isn't restarted, so the gauge still ends at 0.25 when p reaches 1.
void UIBattleHudResult::StepLevelExp(float p) {
    // An ease may overshoot its range, and the gauge and the number must not follow it.
    p = std::clamp(p, 0.0f, 1.0f);
    float fill = m_Exp.FillFrom + p * (m_Exp.FillTo - m_Exp.FillFrom);
    // One wrap at most: a gain of several levels shows as one.
    if (fill >= 1 && !m_Exp.Wrapped && m_Exp.AfterLevel > m_Exp.BeforeLevel) {
        // Without this mark, a new level with a full gauge (FillTo 1) would wrap again at p = 1
        // and end up empty.
        m_Exp.Wrapped = true;
        if (engine::Text* text = m_TextOfLevel.Get()) text->SetText(std::to_string(m_Exp.AfterLevel));
        const int need = TableManager::Instance()->GetAccountNeedExp(m_Exp.AfterLevel);
        m_Exp.FillFrom = 0;
        m_Exp.FillTo = need != 0 ? static_cast<float>(m_Exp.AfterExp) / need : 1;
        fill = 0;
    }
    if (engine::Image* gauge = m_ImageOfExpGauge.Get()) gauge->SetFillAmount(fill);
    // Rounded up, so a small gain shows as soon as progress leaves 0: 1% of 50 reads 1, and p = 1
    // gives exactly 50.
    if (engine::Text* text = m_TextOfGetExp.Get())
        text->SetText(TextManager::Instance()->GetBundleTextFormating(kADDED_EXP_FORMAT,
                                                                      {static_cast<int>(std::ceil(p * m_Exp.Gained))}));
}

void UIBattleHudResult::UpdateReward(const std::vector<ViewRewardItem>& reward) {
    engine::Transform* parent = m_ObjectOfRewardContent ? m_ObjectOfRewardContent->GetTransform() : nullptr;
    for (const ViewRewardItem& item : reward) {
        RewardItem* slot = Pooling::Instance()->Pop<RewardItem>(parent);
        if (!slot) continue;
        slot->UpdateRewardSlot(item, 0.2f);
        slot->SetActiveTag(RewardItem::kTAG::Normal);
        slot->Show();
        // Kept so that DisposeObject can dispose of the slot along with the screen.
        m_RewardSlots.emplace_back(slot);
    }
}

// ---- Defeat ------------------------------------------------------------------------

std::vector<kELEMENTAL> UIBattleHudResult::RecommendElementals(int stageIndex) {
    TableManager* tables = TableManager::Instance();
    // Counts one for each weakness of each spawner in each wave, so a monster placed in two waves
    // weighs twice.
    std::map<int, int> counts;
    for (const auto& [wave, row] : tables->GetBattleWaveDatas(stageIndex))
        for (const auto& spawner : row.SpawnerID) {
            // Position is used here as the key of the monster row, and 0 means an empty entry.
            if (spawner.Position == 0) continue;
            const SpawnerMonData* monster = tables->GetSpawnerMonData(spawner.Position);
            if (!monster) continue;
            for (const auto& weak : monster->Weak) ++counts[static_cast<int>(weak.Elemental)];
        }
    std::vector<std::pair<int, int>> ordered(counts.begin(), counts.end());
    // std::map gives the elements in rising order; the stable sort keeps that order among equal counts.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<kELEMENTAL> result;
    for (const auto& [element, count] : ordered) {
        // The list is cut at kELEMENTAL_COUNT, so the least frequent weaknesses drop out. It is
        // shorter when the stage has fewer, and empty when it has none.
        if (static_cast<int>(result.size()) >= kELEMENTAL_COUNT) break;
        result.push_back(static_cast<kELEMENTAL>(element));
    }
    return result;
}

// Compares the party's average level with that of the stage's waves, shows the elements the
// enemies are weak to and picks a single tip.
void UIBattleHudResult::UpdateRecommend() {
    const StageSeqData* stage = StoryManager::Instance()->m_CurrentStageData;
    const int stageIndex = stage ? stage->Index : 0;
    TableManager* tables = TableManager::Instance();
    const auto& waves = tables->GetBattleWaveDatas(stageIndex);
    int levelSum = 0;
    for (const auto& [wave, row] : waves) levelSum += row.SpwawnerLV;
    // Whole-number average: waves of level 10, 11 and 11 add up to 32 and give 10. A stage without
    // waves gives 0 rather than a division by zero.
    const int recommended = waves.empty() ? 0 : levelSum / static_cast<int>(waves.size());

    // Every esper created for the battle counts, fallen ones too: a defeat leaves none standing.
    std::vector<UnitBase*> party;
    if (CharacterManager::HasInstance())
        for (const auto& unit : CharacterManager::Instance()->m_DestroyUnitList)
            if (unit) party.push_back(unit.Get());
    int partySum = 0;
    for (UnitBase* unit : party) partySum += unit->m_Lv;
    // Rounded down like the recommended level. An empty party counts as level 0, which is low for
    // any recommendation above 0.
    const int partyLevel = party.empty() ? 0 : partySum / static_cast<int>(party.size());

    const std::vector<kELEMENTAL> elements = RecommendElementals(stageIndex);
    // Equal levels count as met. The flag decides both the colour of the number and the first
    // choice of tip.
    const bool low = partyLevel < recommended;
    if (engine::Text* text = m_TextOfRecommendLevel.Get()) {
        text->SetText(std::to_string(recommended));
        text->SetColor(ColorHelper::HexToColor(low ? kRECOMMEND_LOW : kRECOMMEND_MET).ToColor());
    }
    // All slots are hidden first, so those beyond the number of elements found stay hidden.
    for (const auto& slot : m_ListOfElementalSlot)
        if (UIBattleHudRecommendElementalSlot* s = slot.Get()) s->Hide();
    for (size_t i = 0; i < elements.size() && i < m_ListOfElementalSlot.size(); ++i)
        if (UIBattleHudRecommendElementalSlot* s = m_ListOfElementalSlot[i].Get()) {
            s->UpdateUI(elements[i]);
            s->Show();
        }

    int tip = kTIP_DEFAULT;
    // One member without guide data is enough to make this true, and one member of a recommended
    // element is enough for the next test. For an empty party both are false.
    const bool anyWithoutGuide = std::any_of(party.begin(), party.end(), [](UnitBase* u) { return u->GetGuideData() == nullptr; });
    const bool anyRecommended = std::any_of(party.begin(), party.end(), [&elements](UnitBase* u) {
        return u->actorDataInfo && std::find(elements.begin(), elements.end(), u->actorDataInfo->Elemental) != elements.end();
    });
    // The first match wins: level, then guide, then element. If the party averages 20 against 25,
    // the level tip shows even when no member has a recommended element. The default remains when
    // none of the three applies.
    if (low) tip = kTIP_LEVEL;
    else if (anyWithoutGuide) tip = kTIP_GUIDE;
    else if (!anyRecommended) tip = kTIP_ELEMENTAL;
    if (engine::Text* text = m_TextOfTip.Get()) text->SetText(TextManager::Instance()->GetBundleText(tip));
}

// ---- Exits -------------------------------------------------------------------------

void UIBattleHudResult::OnTouchGameEnd() {
    StoryManager* story = StoryManager::Instance();
    if (m_IsStartedSceneLoading || !story->m_CurrentStageData) return;
    // The closing story and the reopened stage map read the battle's own row.
    if (GameInfoBase::HasInstance() && GameInfoBase::Instance()->m_StageSeqData)
        story->m_CurrentStageData = GameInfoBase::Instance()->m_StageSeqData;
    m_fadeinOut = SceneLoader::Instance()->m_FadeInHoldingTime;
    LoadNextScene();
}

// A won stage that names a second direction file plays that story first and opens the map when it
// ends; otherwise the map opens directly.
void UIBattleHudResult::LoadNextScene() {
    const StageSeqData* stage = StoryManager::Instance()->m_CurrentStageData;
    if (m_IsWin && stage && !stage->DirectionFile2.empty()) {
        // Set before the story starts, so the exit buttons are refused while it is being entered.
        m_IsStartedSceneLoading = true;
        engine::Ref<UIBattleHudResult> self = this;
        // Copied, so the callback doesn't depend on the table pointer or on the screen. If the
        // screen has gone by the time the story ends, the static LoadStageMapOf opens the map from
        // the copied index.
        const StageSeqData row = *stage;
        StoryManager::Instance()->EnterStory(row, row.DirectionFile2, [self, row] {
            if (UIBattleHudResult* screen = self.Get()) screen->LoadStageMap();
            else UIBattleHudResult::LoadStageMapOf(row.Index);
        });
        return;
    }
    LoadStageMap();
}

void UIBattleHudResult::LoadStageMap() {
    const StageSeqData* stage = StoryManager::Instance()->m_CurrentStageData;
    // Without a current stage the index is 0, which goes through the same lookups.
    LoadStageMapOf(stage ? stage->Index : 0);
    m_IsStartedSceneLoading = true;
}

// Needs no screen, so the story callback can call it after this one is gone. The target is
// registered before LoadScene is called; an index that matches no case registers nothing, and the
// lobby is loaded all the same.
void UIBattleHudResult::LoadStageMapOf(int stageIndex) {
    TableManager* tables = TableManager::Instance();
    SceneLoader* loader = SceneLoader::Instance();
    const int prologue = tables->GetConfigDataValue<int>("Prologue_Stage_01", 1);
    // The prologue is tested ahead of the table lookups and leads to main group 1.
    if (stageIndex == prologue) {
        loader->RegistCallbackShowStage(1);
    } else if (const StageChapterGroupData* chapter = tables->GetStageGroupDataBySequenceIndex(stageIndex)) {
        loader->RegistCallbackShowStage(chapter->StageMainGroup);
    } else if (const DungeonStageGroupData* dungeon = tables->GetDungeonStageGroupData(stageIndex)) {
        loader->RegistCallbackShowDailyDungeon(dungeon->SubGroup);
    }
    // The battle's data is cleared before the lobby load is requested, after the stage index has
    // already been read.
    if (InGameManager::HasInstance()) InGameManager::Instance()->InGameDataClear();
    loader->LoadScene(kSCENE::Lobby);
}

void UIBattleHudResult::GameResultClear() {
    if (InGameManager::HasInstance()) InGameManager::Instance()->InGameDataClear();
}

// The other way out: it skips the closing story and the stage map, clears the battle data and has
// the lobby open the character information.
void UIBattleHudResult::OnTouchGoCharacterInformation() {
    if (m_IsStartedSceneLoading) return;
    m_fadeinOut = SceneLoader::Instance()->m_FadeInHoldingTime;
    GameResultClear();
    SceneLoader::Instance()->RegistCallbackShowCharacterInformation();
    SceneLoader::Instance()->LoadScene(kSCENE::Lobby);
    m_IsStartedSceneLoading = true;
}
