/*
 * Runs tutorial steps one after another from a queue. The constructor lets the step builders fill
 * the owned steps and the group table; a start call then copies a group's pointers into the queue
 * and calls MoveToNext. A routine takes the head, waits out its time, calls its UpdateUI and has
 * the overlay draw it. The step later calls MoveToNext itself, and a request that arrives while
 * the routine is still busy is remembered and served by the same loop. Stopping or skipping resets
 * that state without starting anything, so a MoveToNext has to follow.
 */
#include "client/features/tutorial/TutorialManager.h"

#include <algorithm>
#include <string>

#include "client/app/SceneLoader.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/DialogueTables.h"
#include "client/foundation/ui/SUI.h"
#include "client/features/tutorial/Tutorial.h"
#include "client/features/tutorial/TutorialData.h"
#include "client/features/tutorial/TutorialContentSteps.h"
#include "client/features/tutorial/TutorialGameStartSteps.h"
#include "client/services/net/NetworkManager.h"
#include "engine/core/Log.h"

namespace {
using kTRIGGER = TutorialDialogueData::kTRIGGER_TYPE;

// The group's first row decides for the whole group; a group without rows is not a game-start
// group.
bool IsGameStartGroup(TutorialDialogueData::kTUTORIAL_GROUP group) {
    const std::vector<const TutorialDialogueData*> rows = TableManager::Instance()->GetTutorialDatas(group);
    return !rows.empty() && rows.front() && rows.front()->Trigger == kTRIGGER::GameStart;
}
// Readable names for the log. A value without a case falls out of the switch and is given as its
// number.
std::string GroupName(TutorialDialogueData::kTUTORIAL_GROUP group) {
    using G = TutorialDialogueData::kTUTORIAL_GROUP;
    switch (group) {
    case G::None: return "None";
    case G::Trigger1_1: return "Trigger1_1";
    case G::Trigger1_2: return "Trigger1_2";
    case G::Trigger1_3: return "Trigger1_3";
    case G::Trigger1_4: return "Trigger1_4";
    case G::Trigger1_5: return "Trigger1_5";
    case G::Trigger1_6: return "Trigger1_6";
    case G::Trigger1_7: return "Trigger1_7";
    case G::Trigger1_8: return "Trigger1_8";
    case G::Trigger1_9: return "Trigger1_9";
    case G::HardStage: return "HardStage";
    case G::DailyDungeonGroup: return "DailyDungeonGroup";
    case G::DailyDungeonStage: return "DailyDungeonStage";
    case G::ChallengeDungeon: return "ChallengeDungeon";
    case G::CharacterInfoGuide: return "CharacterInfoGuide";
    case G::CharacterInfoSkill: return "CharacterInfoSkill";
    case G::CharacterInfoChipset: return "CharacterInfoChipset";
    case G::ChipsetLevelUp: return "ChipsetLevelUp";
    case G::ChipsetOption: return "ChipsetOption";
    case G::ChipsetOverclock: return "ChipsetOverclock";
    case G::CharacterInfoMemoryImprint: return "CharacterInfoMemoryImprint";
    case G::InventoryDecomposition: return "InventoryDecomposition";
    case G::Exploration: return "Exploration";
    case G::AIChatting: return "AIChatting";
    case G::GuideLimitBreak: return "GuideLimitBreak";
    }
    return std::to_string(static_cast<int>(group));
}
} // namespace

// A runner that is already awake wins over the prefab. Otherwise the template is registered before
// the singleton is asked to build from its path, and the holder is made once and kept.
TutorialManager* TutorialManager::Instance() {
    if (TutorialManager* live = s_Instance.Get()) return live;
    if (!engine::Resources::HasTemplate(kPREFAB_PATH)) RegisterTemplate();
    if (!m_Singleton) m_Singleton = std::make_unique<PrefabSingleton<TutorialManager>>(kPREFAB_PATH);
    return m_Singleton->Instance();
}

// Only looks; unlike Instance it never creates a runner.
bool TutorialManager::HasInstance() { return static_cast<bool>(s_Instance); }

// The order in which the groups are added matters, since StartTutorial queues them in table order.
TutorialManager::TutorialManager() {
    AddGameStartSteps(m_TutorialGroups, m_Steps);
    TutorialSteps::AddContentSteps(m_TutorialGroups, m_Steps);
}

// Hooks are released while the step objects still exist. The shared reference is cleared only if
// it points here, so a second runner's end doesn't take the first one's away.
TutorialManager::~TutorialManager() {
    for (const auto& step : m_Steps) step->ReleaseHooks();
    if (s_Instance.Get() == this) s_Instance.Reset();
}

// The first runner to wake keeps the shared reference.
void TutorialManager::Awake() {
    if (!s_Instance) s_Instance = this;
    HideOverlay();
}

std::vector<TutorialData*> TutorialManager::GroupSteps(kGROUP group) const {
    for (const auto& [id, steps] : m_TutorialGroups)
        if (id == group) return steps;
    return {};
}

// The current step is not among these, because it leaves the queue before it is shown.
std::vector<int> TutorialManager::QueuedIDs() const {
    std::vector<int> ids;
    for (const TutorialData* step : m_TutorialQueue) ids.push_back(step->ID());
    return ids;
}

// The lists hold plain pointers, so the caller must keep its steps alive while they stand here.
// Passing the returned list back restores the group; an unknown group is added unless the new list
// is empty.
std::vector<TutorialData*> TutorialManager::ReplaceGroupSteps(kGROUP group, std::vector<TutorialData*> steps) {
    for (auto& [id, list] : m_TutorialGroups)
        if (id == group) return std::exchange(list, std::move(steps));
    if (!steps.empty()) m_TutorialGroups.emplace_back(group, std::move(steps));
    return {};
}

void TutorialManager::StartTutorial() {
    DataManager* store = DataManager::Instance();
    // Groups are compared by enum number from here on, so everything up to and including this one
    // counts as done.
    const kGROUP last = store->GetLastTutorialClear();
    std::shared_ptr<UserStageDataNew::stageInfo> clear;
    if (store->TryGetStageClearData(GameStartStage(105), clear) && static_cast<int>(last) < static_cast<int>(kGROUP::Trigger1_7)) {
        // The last watched stage is cleared: every game-start group left is marked done.
        std::vector<kGROUP> groups;
        // The table can hold several rows for one group, so the groups are gathered without
        // duplicates and each is saved once.
        for (const TutorialDialogueData* row : TableManager::Instance()->GetTutorialDatas()) {
            if (!row || row->Trigger != kTRIGGER::GameStart) continue;
            if (std::find(groups.begin(), groups.end(), row->Group) == groups.end()) groups.push_back(row->Group);
        }
        for (kGROUP group : groups)
            if (static_cast<int>(group) > static_cast<int>(last)) NetworkManager::Instance()->ReqTutorialSave(group, nullptr);
        DisposeObject();
        SceneLoader::Instance()->LoadScene(kSCENE::Lobby);
        return;
    }
    // Joins the remaining game-start groups into one queue, so the end of one leads straight into
    // the next. Content groups share the table but are left out here. If nothing is left,
    // MoveToNext finds an empty queue and clears the overlay.
    for (const auto& [group, steps] : m_TutorialGroups) {
        if (static_cast<int>(group) <= static_cast<int>(last) || !IsGameStartGroup(group)) continue;
        for (TutorialData* step : steps) m_TutorialQueue.push_back(step);
    }
    MoveToNext();
}

void TutorialManager::StartTutorialGroup(kGROUP groupID) {
    // Tested before the reset, so asking for a cleared group leaves a running tutorial alone.
    if (DataManager::Instance()->IsTutorialClear(groupID)) return;
    ResetAndClearAll();
    const std::vector<TutorialData*> steps = GroupSteps(groupID);
    if (steps.empty()) {
        // Nothing runs: the stopped step must not keep the game thinking a tutorial plays.
        m_CurrentData = nullptr;
        NonTouch(false);
        engine::Log::Warning("'$" + GroupName(groupID) + "' 그룹에 해당하는 튜토리얼 데이터를 찾을 수 없습니다.");
        return;
    }
    for (TutorialData* step : steps) m_TutorialQueue.push_back(step);
    MoveToNext();
}

void TutorialManager::MoveToNext() {
    // True while a step waits or is being set up, so a step may call MoveToNext from inside its
    // own UpdateUI. The request is a flag and not a count: two calls in that time advance by one
    // step.
    if (m_IsProcessingStep) {
        m_NextRequestPending = true;
        return;
    }
    StartProcessing();
}

void TutorialManager::StartProcessing() {
    if (!GetSceneObject()->ActiveInHierarchy()) {
        engine::Log::Error("tutorial: the runner's object is inactive; no step runs");
        return;
    }
    StartRoutine(ProcessTutorialSteps());
}

// Shows one step and ends, unless a request came in meanwhile, in which case it loops to the next.
// An empty queue is the normal end of a tutorial: overlay and cover go away and no step is
// current.
engine::Routine TutorialManager::ProcessTutorialSteps() {
    while (true) {
        m_IsProcessingStep = true;
        if (m_TutorialQueue.empty()) {
            HideOverlay();
            NonTouch(false);
            m_CurrentData = nullptr;
            m_IsProcessingStep = false;
            co_return;
        }
        TutorialData* step = m_TutorialQueue.front();
        m_TutorialQueue.pop_front();
        m_CurrentData = step;
        // During the wait the old overlay is hidden and the screen is covered, so no tap reaches
        // the game between steps. A step with no wait goes straight to UpdateUI.
        if (step->WaitTime > 0) {
            HideOverlay();
            NonTouch(true);
            co_await engine::WaitSeconds(step->WaitTime);
            NonTouch(false);
        }
        step->UpdateUI();
        // The step may have ended the run from inside (a reset, a disposal): nothing more to draw.
        if (m_CurrentData != step || !m_IsProcessingStep) co_return;
        ApplyNonTouch(*step);
        if (m_Tutorial) m_Tutorial->UpdateUI(step);
        if (!m_NextRequestPending) {
            m_IsProcessingStep = false;
            co_return;
        }
        // Cleared before the loop repeats, or one request would advance two steps.
        m_NextRequestPending = false;
    }
}

// Does nothing while the routine is busy, because the routine draws the step itself once UpdateUI
// returns.
void TutorialManager::RedrawCurrentStep() {
    if (!m_CurrentData || m_IsProcessingStep) return;
    ApplyNonTouch(*m_CurrentData);
    if (m_Tutorial) m_Tutorial->UpdateUI(m_CurrentData);
}

// Covers the screen for a line that has no hole, where x and y both 0 stand for no hole. A step
// with a line is covered while its target is sought; once MaskRect is set to, say, 120 and 300, a
// redraw lifts the cover unless the step asks to keep it.
void TutorialManager::ApplyNonTouch(const TutorialData& step) {
    const TutorialDialogueData* row = TableManager::Instance()->GetTutorialData(step.TableIndex);
    const bool lineWithoutHole = row && row->Index_DESC != 0 && step.MaskRect.x == 0 && step.MaskRect.y == 0;
    NonTouch(lineWithoutHole || step.IsNoneTouchActive);
}

// Leaves the target at the head without starting it. With 803, 804, 805 and 806 queued and 806
// wanted, three steps are dropped. An id that isn't queued empties the queue, and the next
// MoveToNext then ends the tutorial.
void TutorialManager::SkipTo(int targetID) {
    StopCurrentStep();
    while (!m_TutorialQueue.empty()) {
        if (m_TutorialQueue.front()->ID() == targetID) return;
        m_TutorialQueue.front()->ReleaseHooks();
        m_TutorialQueue.pop_front();
    }
    engine::Log::Warning(std::to_string(targetID) + " ID를 가진 튜토리얼을 찾지 못해 모든 튜토리얼을 스킵했습니다.");
}

// Stops the current step and drops further ones from the queue, so Skip(2) with five queued leaves
// three. A count beyond the queue's length just empties it, and zero or less drops nothing.
void TutorialManager::Skip(int stepsToSkip) {
    StopCurrentStep();
    int dropped = 0;
    while (dropped < stepsToSkip && !m_TutorialQueue.empty()) {
        m_TutorialQueue.front()->ReleaseHooks();
        m_TutorialQueue.pop_front();
        ++dropped;
    }
    engine::Log::Info(std::to_string(dropped) + "개의 튜토리얼을 스킵했습니다. 남은 튜토리얼: " + std::to_string(m_TutorialQueue.size()) + "개");
}

// The stopped routine can't reset its own flags. Left set, the first would turn every later
// MoveToNext into a request that no loop picks up. The current step stays recorded until another
// starts or the caller clears it.
void TutorialManager::StopCurrentStep() {
    StopAllRoutines();
    m_IsProcessingStep = false;
    m_NextRequestPending = false;
    if (m_CurrentData) m_CurrentData->ReleaseHooks();
    HideOverlay();
}

void TutorialManager::ResetAndClearAll() {
    StopCurrentStep();
    for (TutorialData* step : m_TutorialQueue) step->ReleaseHooks();
    m_TutorialQueue.clear();
}

void TutorialManager::SetButtonAllActiveInScene(bool isOn) {
    if (isOn) {
        // Buttons destroyed since the lock give null and are passed over. The others get their
        // recorded state, so one that was shut before the lock stays shut.
        for (auto& [button, wasInteractable] : m_ListOfInteractableButton)
            if (engine::Button* b = button.Get()) b->SetInteractable(wasInteractable);
        m_ListOfInteractableButton.clear();
        return;
    }
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
        if (!button) continue;
        // A button already in the list keeps its first record. Recording it again would store the
        // locked state as the earlier one, and the restore would leave it shut for good.
        if (std::any_of(m_ListOfInteractableButton.begin(), m_ListOfInteractableButton.end(),
                        [button](const auto& locked) { return locked.first.Get() == button; }))
            continue;
        engine::Canvas* canvas = button->GetSceneObject()->GetComponentInParent<engine::Canvas>();
        if (!canvas || canvas->GetSceneObject()->Tag() != *EnumName(kTAG::UICanvas)) continue;
        // The state has to be read before the next line overwrites it.
        m_ListOfInteractableButton.emplace_back(button, button->Interactable());
        button->SetInteractable(false);
    }
}

void TutorialManager::DisposeObject() {
    // Has to run while the list of locked buttons is still filled, since it is emptied at the end.
    SetButtonAllActiveInScene(true);
    // A routine waiting out a step's time would otherwise run a step that is gone.
    StopAllRoutines();
    m_IsProcessingStep = false;
    m_NextRequestPending = false;
    for (const auto& step : m_Steps) step->ReleaseHooks();
    // The current and queued steps may come from ReplaceGroupSteps and so not be among the owned
    // ones released above.
    if (m_CurrentData) m_CurrentData->ReleaseHooks();
    for (TutorialData* step : m_TutorialQueue) step->ReleaseHooks();
    HideOverlay();
    // A routine stopped in the middle of a wait leaves the cover on, so it is lifted here.
    NonTouch(false);
    m_CurrentData = nullptr;
    m_TutorialQueue = {};
    m_ListOfInteractableButton = {};
}

void TutorialManager::HideOverlay() {
    // The clips of a step no longer shown have nothing to bring in.
    if (Tutorial* view = m_Tutorial.Get()) {
        view->StopRoutines();
        view->HideTutorial();
    }
}

// Without an overlay there is nothing to switch, so callers need not test for one.
void TutorialManager::NonTouch(bool isOn) {
    if (Tutorial* view = m_Tutorial.Get()) view->UpdateNonTouch(isOn);
}
