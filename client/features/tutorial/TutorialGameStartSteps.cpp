/*
 * Builds the step lists for the opening tutorial groups, from naming the player through the
 * prologue battle to chapter nodes 103, 104 and 105. A step's UpdateUI clears its mask and then
 * arms what will end it: a scene loader hook, a button or screen press, or a polled condition.
 * When that fires, control passes to MoveToNext, either directly or through Continue, which some
 * steps override to wait for a load first. Prologue steps also depend on server answers and on
 * battle HUD events, and guard against the tutorial manager or the HUD disappearing in the
 * meantime. AddGameStartSteps ties the steps together in sequence, with the owning vector passed
 * separately from the groups that point into it.
 */
#include "client/features/tutorial/TutorialGameStartSteps.h"

#include "client/app/SceneLoader.h"
#include "client/battle/UIBattleHud.h"
#include "client/battle/UIBattleHudCharacterSlot.h"
#include "client/battle/UIBattleHudHpBar.h"
#include "client/battle/UIBattleHudSkillButton.h"
#include "client/data/player/DataManager.h"
#include "client/data/tables/SceneKind.h"
#include "client/data/tables/DialogueTables.h"
#include "client/data/tables/StageTables.h"
#include "client/features/tutorial/TutorialManager.h"
#include "client/features/tutorial/TutorialUserNamePopup.h"
#include "client/foundation/core/Constants.h"
#include "client/story/StoryModeButtons.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/stage/StageSlot.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace {
using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;
// Used both to look up stage groups and to tell the scene loader which chapter to show, so the two
// stay in step.
constexpr int kSTAGE_MAP_CHAPTER = 1;

// The answer is whether clear data could be fetched for the stage. The fetched record itself is
// discarded.
bool IsStageCleared(int stage) {
    std::shared_ptr<UserStageDataNew::stageInfo> info;
    return DataManager::Instance()->TryGetStageClearData(stage, info);
}

engine::Transform* MarkerRect(const std::string& key) {
    return TutorialData::GetObjectRectTransform<TutorialButton>([&key](const TutorialButton& marker) { return marker.Key == key; });
}

using TutorialSteps::ActiveSceneNumber;
using TutorialSteps::SetBattleHudDisable;
} // namespace

// Turns a chapter node index into its normal stage id. The table row with that Index wins, and
// null rows are skipped. Without a matching row the id is computed, so node 103 gives 1010000 +
// 103 = 1010103.
int GameStartStage(int nodeIndex) {
    for (const StageChapterGroupData* spot : TableManager::Instance()->GetStageGroupDatas(kSTAGE_MAP_CHAPTER))
        if (spot && spot->Index == nodeIndex) return spot->StageNormal;
    return 1010000 + nodeIndex;
}

namespace TutorialSteps {

// Returns the active scene's build index, which callers compare with kSCENE values cast to int, or
// -1 when no scene is active.
int ActiveSceneNumber() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->BuildIndex() : -1;
}

// Polls once per frame until a battle HUD exists, hides its options once and finishes. It can
// therefore be started before the battle has created its HUD.
engine::Routine SetBattleHudDisable() {
    while (true) {
        if (UIInstanceManager::HasInstance())
            if (UIBattleHud* hud = UIInstanceManager::Instance()->GetObject<UIBattleHud>()) {
                hud->SetOptionActive(false);
                co_return;
            }
        co_await engine::NextFrame();
    }
}

// Looks for a TutorialRect with the key first and falls back to a TutorialButton, so the
// TutorialRect wins when both carry the same key.
engine::Transform* MarkedRect(const std::string& key) {
    if (engine::Transform* rect = TutorialData::GetObjectRectTransform<TutorialRect>([&key](const TutorialRect& marker) { return marker.Key == key; }))
        return rect;
    return MarkerRect(key);
}

void SceneToStageMap::UpdateUI() {
    const int scene = ActiveSceneNumber();
    // From a story or a battle this step requests no load of its own. It just waits for the next
    // fade-out to end and moves on there.
    if (scene == static_cast<int>(kSCENE::Story) || scene == static_cast<int>(kSCENE::InGame)) {
        HookLoader(&SceneLoader::OnSceneFadeOutEnd, [] { MoveToNext(); });
        return;
    }
    SceneLoader* loader = SceneLoader::Instance();
    // The chapter is registered before LoadScene, so the request is already in place when the
    // lobby load starts.
    loader->RegistCallbackShowStage(kSTAGE_MAP_CHAPTER);
    // Hooked ahead of LoadScene so that the fade-out of this very load cannot be missed.
    HookLoader(&SceneLoader::OnSceneFadeOutEnd, [] { MoveToNext(); });
    loader->LoadScene(kSCENE::Lobby);
}

void SceneToLobby::UpdateUI() {
    // Already in the lobby there is no load to wait for, so a hook would leave the step hanging.
    // It moves on at once instead.
    if (ActiveSceneNumber() == static_cast<int>(kSCENE::Lobby)) {
        MoveToNext();
        return;
    }
    HookLoader(&SceneLoader::OnSceneFadeOutEnd, [] { MoveToNext(); });
    SceneLoader::Instance()->LoadScene(kSCENE::Lobby);
}

// Points the player at one stage node. All buttons and the stage popup's scrolling are switched
// off first, then the slot is sought and its button alone is switched back on. OnTouchButton
// undoes the lock when that button is pressed.
void NodeStep::UpdateUI() {
    MaskRect = {};
    SetButtonAllActiveInScene(false);
    SetStageFullPopupScrollActive(false);
    // Copied to a local so the finder captures the index by value and does not need the step
    // itself.
    const int node = m_NodeIndex;
    Seek(
        [node] {
            // Slots whose GroupData is not set are passed over, and a null result tells Seek that
            // the node has not been found.
            StageSlot* slot = FindComponent<StageSlot>([node](const StageSlot& s) { return s.GroupData && s.GroupData->INDEX() == node; });
            return slot ? slot->GetSceneObject()->GetTransform() : nullptr;
        },
        [this](engine::Transform& target) {
            MaskRect = GetScreenRectFromRectTransform(&target);
            auto* button = target.GetSceneObject()->GetComponent<engine::Button>();
            m_Button = button;
            if (!button) return;
            HookClick(*button, [this] { OnTouchButton(); });
            // Needed because the blanket switch-off above also covered this button.
            button->SetInteractable(true);
        });
}

// Buttons and scrolling are restored before moving on, so the lock does not carry over into the
// next step.
void NodeStep::OnTouchButton() {
    SetButtonAllActiveInScene(true);
    SetStageFullPopupScrollActive(true);
    MoveToNext();
}

// Works like NodeStep, but finds its target by marker key and leaves through Continue, so a
// derived step can choose what happens after the press.
void ButtonStep::UpdateUI() {
    MaskRect = {};
    SetButtonAllActiveInScene(false);
    const std::string key = m_Key;
    Seek([key] { return MarkerRect(key); },
         [this](engine::Transform& target) {
             MaskRect = GetScreenRectFromRectTransform(&target);
             // Runs after MaskRect is filled, so code in OnFound can rely on the target's screen
             // area.
             OnFound();
             auto* marker = target.GetSceneObject()->GetComponent<TutorialButton>();
             // With m_OnMarkerObject set, the button is the component on the marker's own object.
             // Otherwise it is the one the marker refers to, which may sit on another object.
             engine::Button* button = m_OnMarkerObject ? target.GetSceneObject()->GetComponent<engine::Button>()
                                                       : (marker ? marker->Button.Get() : nullptr);
             m_Button = button;
             if (!button) return;
             HookClick(*button, [this] { OnTouchButton(); });
             button->SetInteractable(true);
         });
}

// The buttons are released before Continue, because an override such as BattleStartStep's may keep
// the step current until a load completes.
void ButtonStep::OnTouchButton() {
    SetButtonAllActiveInScene(true);
    Continue();
}

void LineStep::UpdateUI() {
    MaskRect = {};
    OnScreenTouch([] { MoveToNext(); });
}

// The stage id is resolved once and captured by value, so the polled condition does no table
// lookup. A stage that is already cleared satisfies it on the first check.
void StageClearWatch::UpdateUI() {
    MaskRect = {};
    const int stage = GameStartStage(m_NodeIndex);
    Watch([stage] { return IsStageCleared(stage); }, [this] { Continue(); });
}

// Anchors the bubble to the step's MaskRect, so the mask must be set first. For a rect at x 400, y
// 300 with height 80, Left uses the point (350, 340), Above (450, 430) and Below (400, 250), each
// then converted by GetBubbleScreenPoint. The pivot decides which edge or corner of the bubble
// sits on that point.
void PlaceBubble(TutorialData& step, kBUBBLE_PLACEMENT placement) {
    const engine::Rect& r = step.MaskRect;
    switch (placement) {
    case kBUBBLE_PLACEMENT::Left:
        step.BubblePivot = {1, 0.5f};
        step.BubblePosition = TutorialData::GetBubbleScreenPoint({r.x - 50, r.y + r.height * 0.5f});
        break;
    case kBUBBLE_PLACEMENT::Above:
        step.BubblePivot = {1, 0};
        step.BubblePosition = TutorialData::GetBubbleScreenPoint({r.x + 50, r.y + r.height + 50});
        break;
    case kBUBBLE_PLACEMENT::Below:
        step.BubblePivot = {0, 1};
        step.BubblePosition = TutorialData::GetBubbleScreenPoint({r.x, r.y - 50});
        break;
    }
}

} // namespace TutorialSteps

// ---- Group 1: the first naming ------------------------------------------------

void TutorialData_100::UpdateUI() {
    MaskRect = {};
    // The template is registered before the popup is requested on the next line. The popup is
    // given OnNamed as its callback, which carries the step forward.
    TutorialUserNamePopup::RegisterTemplate();
    PrefabCreator::CreateBundleSUI<TutorialUserNamePopup>([](TutorialUserNamePopup* popup) { popup->UpdateUI(&TutorialData_100::OnNamed); });
}

void TutorialData_100::OnNamed() {
    if (Constants::kBUILD_TYPE == kBUILD_ENVIRONMENT::AI_QA) {
        // Test builds skip the whole tutorial once the player has a name.
        NetworkManager::Instance()->ReqCheatTutorialClear([](const platform::JSONNode&, bool) {
            // Both arguments of the answer are ignored, so the lobby load and the disposal of the
            // manager happen whether or not the request succeeded.
            SceneLoader::Instance()->LoadScene(kSCENE::Lobby);
            if (TutorialManager::HasInstance()) TutorialManager::Instance()->DisposeObject();
        });
        return;
    }
    // Moving on is left to the save's callback, unlike step 211, which passes no callback and
    // moves on immediately.
    TutorialSave(kGROUP::Trigger1_1, [] { MoveToNext(); });
}

// ---- Group 2: the prologue --------------------------------------------------

namespace {
void DisableStorySkip() {
    if (UIInstanceManager::HasInstance()) UIInstanceManager::Instance()->Notify<Brackwen::StoryMode::StoryModeButtons>(Brackwen::StoryMode::StoryModeButtons::kNOTIFY::DisableSkip);
}
} // namespace

// Starts the prologue in a fixed order: find the current formation, hook the story's load, save
// the formation if needed, then request the stage start. The step does not move on here; that is
// left to the hook set through InGameOptions.
void TutorialData_200::StartPrologue() {
    MaskRect = {};
    m_StageIndex = TableManager::Instance()->GetConfigDataValue<int>("Prologue_Stage_01", 1);
    DataManager* store = DataManager::Instance();
    const int formationIndex = store->GetCurrentFormationIndex();
    std::shared_ptr<UserFormationData::Formation> formation;
    // The formation stays null when there is no user data, no formation list or no entry for the
    // current index. Those cases share the save path below.
    if (const std::shared_ptr<UserData>& user = store->UserData(); user && user->formationInfoList) {
        auto found = user->formationInfoList->FORM.find(formationIndex);
        if (found != user->formationInfoList->FORM.end()) formation = found->second;
    }
    // The story of the next load is the prologue's opening: it cannot be skipped.
    HookLoader(&SceneLoader::SceneLoadEndCallback, [] { DisableStorySkip(); });
    // The steps live as long as their runner: an answer that finds it gone does nothing.
    engine::Ref<TutorialManager> runner(TutorialManager::Instance());
    // The runner is checked before the request is sent and again when its answer arrives, since
    // the manager may go away during either wait. The raw this pointer is touched only after such
    // a check.
    auto startStage = [this, runner, formationIndex] {
        if (!runner) return;
        NetworkManager::Instance()->ReqStageStart(m_StageIndex, formationIndex, true, [this, runner](const platform::JSONNode& result, bool isError) {
            if (runner) OnStageStarted(result, isError);
        });
    };
    // An existing formation that is not flagged IsLocalOnly needs no save, so the stage is
    // requested directly. Otherwise ReqUpdateFormation goes out first and the stage request
    // follows from its callback.
    if (formation && !formation->IsLocalOnly) {
        startStage();
        return;
    }
    // A local-only formation is sent with its own slots, while a missing one is replaced by the
    // default kFORMATION.
    const std::vector<int> slots = formation ? formation->FORM() : UserFormationData::kFORMATION;
    // The stage starts whatever the formation's save answered.
    NetworkManager::Instance()->ReqUpdateFormation(formationIndex, slots, "", [startStage](const platform::JSONNode&, bool) { startStage(); });
}

void TutorialData_200::OnStageStarted(const platform::JSONNode& result, bool isError) {
    // A refused start keeps the step current: the next start of the tutorial replays the group.
    if (isError) return;
    // The row is needed to enter the battle. If it is missing, the error is logged and the step
    // stays current, as with a refused start.
    const StageSeqData* stage = TableManager::Instance()->GetStageSeqData(m_StageIndex);
    if (!stage) {
        engine::Log::Error("tutorial: no stage row " + std::to_string(m_StageIndex) + " for the prologue");
        return;
    }
    BattleEntry::Enter(*stage, result, InGameOptions());
}

// Passes freshly built options, so entry by this path gets the same runner check, fade-out hook
// and hidden HUD options as entry through OnStageStarted.
void TutorialData_200::EnterInGame() { BattleEntry::EnterInGame(InGameOptions()); }

BattleEntry::Options TutorialData_200::InGameOptions() {
    BattleEntry::Options options;
    // The steps live as long as their runner: an opening story that outlasts it enters no battle.
    engine::Ref<TutorialManager> runner(TutorialManager::Instance());
    // The captured reference turns false once the manager is gone, which is how the battle entry
    // learns that nobody is waiting for it.
    options.IsStillWanted = [runner] { return static_cast<bool>(runner); };
    // The step ends at the fade-out of the battle's load; the hidden options outlive it.
    options.BeforeLoad = [this] { HookLoader(&SceneLoader::OnSceneFadeOutEnd, [] { MoveToNext(); }); };
    options.AfterStart = [] { engine::RoutineRunner::Start(SetBattleHudDisable()); };
    return options;
}

namespace {
// Returns null both when there is no UI manager and when it holds no battle HUD, so finders can
// simply retry.
UIBattleHud* OpenHud() { return UIInstanceManager::HasInstance() ? UIInstanceManager::Instance()->GetObject<UIBattleHud>() : nullptr; }

// Moves on after the next raise of a battle event. The handler holds only its
// own flag, so one left behind by a dropped step does no harm.
template <int Id>
class HudEventStep : public TutorialData {
public:
    // The event comes from a plain function, not from a HUD object, so the step can subscribe
    // before any HUD exists.
    HudEventStep(float wait, int line, engine::Event<>& (*event)(), bool noneTouch) : m_Event(event) {
        WaitTime = wait;
        TableIndex = line;
        IsNoneTouchActive = noneTouch;
    }
    int ID() const override { return Id; }
    void UpdateUI() override {
        MaskRect = {};
        // The flag's address doubles as the key for Add and Remove. The handler holds its own
        // share of the flag, so that address cannot be reused while the handler is registered.
        // Raises from before this point are not counted.
        auto fired = std::make_shared<bool>(false);
        m_Event().Add(fired.get(), [fired] { *fired = true; });
        Watch([fired] { return *fired; },
              [fired, event = m_Event] {
                  // The handler only sets the flag. Removal and MoveToNext happen here in the
                  // watch, outside the event's own raise.
                  event().Remove(fired.get());
                  MoveToNext();
              });
    }

private:
    engine::Event<>& (*m_Event)();
};

// A part of the battle HUD shown under a glow with the screen covered; a press moves on.
template <int Id>
class HudElementStep : public TutorialData {
public:
    HudElementStep(float wait, int line, std::function<engine::Transform*()> find) : m_Find(std::move(find)) {
        WaitTime = wait;
        TableIndex = line;
        IsNoneTouchActive = true;
        IsNoneBlocker = true;
    }
    int ID() const override { return Id; }
    void UpdateUI() override {
        MaskRect = {};
        Seek(m_Find, [this](engine::Transform& target) { MaskRect = GetScreenRectFromRectTransform(&target); });
        // Armed outside the Seek callback, so the press does not depend on the element having been
        // found.
        OnScreenTouch([] { MoveToNext(); });
    }

private:
    std::function<engine::Transform*()> m_Find;
};

// The predicate accepts any HP bar, so the icons shown are those of whichever bar FindComponent
// returns first.
engine::Transform* WeaknessIcons() {
    UIBattleHudHpBar* bar = TutorialData::FindComponent<UIBattleHudHpBar>([](const UIBattleHudHpBar&) { return true; });
    return bar ? bar->m_weaknessRoot.Get() : nullptr;
}
engine::Transform* FirstElement() {
    UIBattleHud* hud = OpenHud();
    // The HUD can exist before its character slots are filled, so the list and its first entry are
    // checked before use.
    if (!hud || hud->m_BattleHudCharacter.empty() || !hud->m_BattleHudCharacter[0]) return nullptr;
    engine::Image* image = hud->m_BattleHudCharacter[0]->m_ElementalImage.Get();
    return image ? image->GetSceneObject()->GetTransform() : nullptr;
}
engine::Transform* SkillPoints() {
    UIBattleHud* hud = OpenHud();
    return hud ? hud->m_SkillPointRoot.Get() : nullptr;
}

// One skill button of the HUD, the other one locked until the pointed one is used.
template <int Id>
class HudSkillStep : public TutorialData {
public:
    // The button index must be 0 or 1, because the other button is computed as 1 minus it. The
    // action is a pointer to an event member, so it belongs to one HUD object, unlike the events
    // of HudEventStep.
    HudSkillStep(float wait, int line, int button, engine::Event<> UIBattleHud::*action) : m_Index(button), m_Action(action) {
        WaitTime = wait;
        TableIndex = line;
    }
    int ID() const override { return Id; }
    void UpdateUI() override {
        MaskRect = {};
        Seek(
            [this]() -> engine::Transform* {
                UIBattleHud* hud = OpenHud();
                // Both buttons must be present before the step begins, since one is pointed at and
                // the other is locked. With fewer than two the finder returns null.
                if (!hud || static_cast<int>(hud->m_BattleHudAtkBtn.size()) < 2) return nullptr;
                UIBattleHudSkillButton* target = hud->m_BattleHudAtkBtn[m_Index].Get();
                return target && target->BtnOnTouch ? target->BtnOnTouch->GetSceneObject()->GetTransform() : nullptr;
            },
            [this](engine::Transform& target) {
                UIBattleHud* hud = OpenHud();
                // Index 0 gives 1 and index 1 gives 0.
                const int other = 1 - m_Index;
                SetOtherTouchable(hud->m_BattleHudAtkBtn[other].Get(), false);
                MaskRect = GetScreenRectFromRectTransform(&target);
                auto fired = std::make_shared<bool>(false);
                (hud->*m_Action).Add(fired.get(), [fired] { *fired = true; });
                // The wait holds no handle of the HUD: it may outlive the battle's objects
                // (the run ending mid-battle), so the HUD is looked up again when it fires.
                Watch([fired] { return *fired; },
                      [fired, other, action = m_Action] {
                          // If the HUD is gone, its buttons and its event went with it, so there
                          // is nothing to unlock or unsubscribe. The step still moves on.
                          if (UIBattleHud* h = OpenHud()) {
                              // The bound is tested again because the HUD found now need not be
                              // the one that was locked.
                              if (other < static_cast<int>(h->m_BattleHudAtkBtn.size())) SetOtherTouchable(h->m_BattleHudAtkBtn[other].Get(), true);
                              (h->*action).Remove(fired.get());
                          }
                          MoveToNext();
                      });
            });
    }

private:
    // Sets both the off and the on touch buttons, so the skill is locked whichever of the two is
    // showing.
    static void SetOtherTouchable(UIBattleHudSkillButton* button, bool isOn) {
        if (!button) return;
        if (TouchEventButton* off = button->BtnOffTouch.Get()) off->SetInteractable(isOn);
        if (TouchEventButton* on = button->BtnOnTouch.Get()) on->SetInteractable(isOn);
    }
    int m_Index;
    engine::Event<> UIBattleHud::*m_Action;
};

// Waits for the configured prologue stage's clear, then for the load that
// leaves the battle, whose story cannot be skipped.
class TutorialData_210 : public TutorialData {
public:
    TutorialData_210() { WaitTime = 0.1f; }
    int ID() const override { return 210; }
    void UpdateUI() override {
        MaskRect = {};
        // Read from the same config entry as StartPrologue rather than from step 200, so this step
        // does not rely on that one's state.
        const int stage = TableManager::Instance()->GetConfigDataValue<int>("Prologue_Stage_01", 1);
        Watch([stage] { return IsStageCleared(stage); },
              [this] {
                  // Hooked only after the clear is seen, so a load that completes earlier cannot
                  // end the step.
                  HookLoader(&SceneLoader::SceneLoadEndCallback, [] {
                      DisableStorySkip();
                      MoveToNext();
                  });
              });
    }
};

// Saves group 2 as the next scene begins to activate; the group does not wait for the answer.
class TutorialData_211 : public TutorialData {
public:
    TutorialData_211() { WaitTime = 0; }
    int ID() const override { return 211; }
    void UpdateUI() override {
        MaskRect = {};
        HookLoader(&SceneLoader::SceneLoadBeginCallback, [] {
            TutorialSave(kGROUP::Trigger1_2, nullptr);
            MoveToNext();
        });
    }
};
} // namespace

// ---- Groups 5 to 7: chapter 1's nodes 103, 104 and 105 -------------------------

namespace {
using namespace TutorialSteps;

// The battle-start press: the step ends when the load it starts completes.
template <int Id>
class BattleStartStep : public Step<ButtonStep, Id> {
public:
    // The final true selects the button on the marker's own object, where the enter-stage steps
    // pass false and use the button the marker refers to.
    BattleStartStep() : Step<ButtonStep, Id>(0.5f, TutorialData::kKEY_ENTER_BATTLE_BUTTON, true) {}

protected:
    // Replaces the immediate move after the press. Steps that follow therefore begin once the
    // battle scene has loaded.
    void Continue() override {
        this->HookLoader(&SceneLoader::SceneLoadEndCallback, [] { TutorialData::MoveToNext(); });
    }
};

// Waits for the next completed load, then hides the battle's options for that battle.
class TutorialData_504 : public TutorialData {
public:
    TutorialData_504() { WaitTime = 0.1f; }
    int ID() const override { return 504; }
    void UpdateUI() override {
        MaskRect = {};
        HookLoader(&SceneLoader::SceneLoadEndCallback, [this] {
            // Started detached because the step ends on the next line, while the routine may still
            // have to wait some frames for the HUD to appear.
            StartDetached(SetBattleHudDisable());
            MoveToNext();
        });
    }
};

// Group 7's clear: the save goes out and the group moves on at the fade-out that leaves the battle.
class TutorialData_708 : public Step<StageClearWatch, 708> {
public:
    TutorialData_708() : Step<StageClearWatch, 708>(0.3f, 105) {}

protected:
    // The fade-out hook is set before the save is sent. The save has no callback, so a slow or
    // failed answer does not hold the group back.
    void Continue() override {
        HookLoader(&SceneLoader::OnSceneFadeOutEnd, [] { MoveToNext(); });
        TutorialSave(kGROUP::Trigger1_7, nullptr);
    }
};

// The battle HUD's option buttons, with the bubble to their left.
template <int Id>
class HudOptionStep : public Step<TutorialData, Id> {
public:
    HudOptionStep(float wait, int line) : Step<TutorialData, Id>(wait) {
        this->TableIndex = line;
        this->IsNoneTouchActive = true;
        this->IsNoneBlocker = true;
    }
    void UpdateUI() override {
        this->MaskRect = {};
        this->Seek(
            [] {
                UIBattleHud* hud = UIInstanceManager::HasInstance() ? UIInstanceManager::Instance()->GetObject<UIBattleHud>() : nullptr;
                // Yields null until the HUD and its option root both exist, which keeps Seek
                // looking.
                return hud && hud->m_RootOption ? hud->m_RootOption->GetTransform() : nullptr;
            },
            [this](engine::Transform& target) {
                this->MaskRect = TutorialData::GetScreenRectFromRectTransform(&target);
                // Must follow the MaskRect assignment, since the bubble's position is computed
                // from that rect.
                PlaceBubble(*this, kBUBBLE_PLACEMENT::Left);
            });
        this->OnScreenTouch([] { TutorialData::MoveToNext(); });
    }
};

} // namespace

// Appends the groups in order, with the helper calls filling in the groups before and after
// numbers 5 to 7. The groups hold raw pointers to steps kept in the unique_ptr vector, so that
// vector must outlive them. Its growth is harmless, because only the owners move and not the
// steps.
void AddGameStartSteps(std::vector<std::pair<kGROUP, std::vector<TutorialData*>>>& groups, std::vector<std::unique_ptr<TutorialData>>& steps) {
    using kKEY = TutorialData;
    groups.emplace_back(kGROUP::Trigger1_1, std::vector<TutorialData*>{Make<TutorialData_100>(steps)});
    // Event waits alternate with pointers at parts of the HUD. Step 204 points at button 0 and
    // locks button 1 until a normal attack, and step 209 does the reverse until a skill attack.
    // Step 211 saves the group at its end.
    groups.emplace_back(kGROUP::Trigger1_2, std::vector<TutorialData*>{
        Make<TutorialData_200>(steps),
        Make<HudEventStep<201>>(steps, 0.3f, 101, &UIBattleHud::OnTurnStart, false),
        Make<HudElementStep<202>>(steps, 0.3f, 102, &WeaknessIcons),
        Make<HudElementStep<203>>(steps, 0.3f, 103, &FirstElement),
        Make<HudSkillStep<204>>(steps, 0.6f, 104, 0, &UIBattleHud::OnActionNormalAttack),
        Make<HudEventStep<205>>(steps, 0.3f, 105, &UIBattleHud::OnWaveEnd, false),
        Make<HudEventStep<206>>(steps, 0.3f, 0, &UIBattleHud::OnTurnStart, true),
        Make<HudElementStep<207>>(steps, 0.3f, 106, &SkillPoints),
        Make<HudElementStep<208>>(steps, 0.3f, 107, &SkillPoints),
        Make<HudSkillStep<209>>(steps, 0.6f, 108, 1, &UIBattleHud::OnActionSkillAttack),
        Make<TutorialData_210>(steps),
        Make<TutorialData_211>(steps),
    });
    TutorialSteps::AddFirstStageSteps(groups, steps);
    // The node number appears both in the step that selects it and in the one that watches for its
    // clear. The two must match, here 103 in steps 501 and 506, or the group would wait on a
    // different stage from the one it opened.
    groups.emplace_back(kGROUP::Trigger1_5, std::vector<TutorialData*>{
        Make<Step<SceneToStageMap, 500>>(steps, 0.3f),
        Make<Step<NodeStep, 501>>(steps, 0.3f, 103),
        Make<Step<ButtonStep, 502>>(steps, 0.8f, kKEY::kKEY_ENTER_STAGE_BUTTON, false),
        Make<BattleStartStep<503>>(steps),
        Make<TutorialData_504>(steps),
        Make<Line<505>>(steps, 4.0f, 404),
        Make<SaveOnClear<506>>(steps, 0.3f, 103, kGROUP::Trigger1_5),
    });
    // This group has no in-battle steps. After the enter-stage press it goes straight to watching
    // for node 104's clear.
    groups.emplace_back(kGROUP::Trigger1_6, std::vector<TutorialData*>{
        Make<Step<SceneToStageMap, 600>>(steps, 0.3f),
        Make<Step<NodeStep, 601>>(steps, 0.3f, 104),
        Make<Step<ButtonStep, 602>>(steps, 0.8f, kKEY::kKEY_ENTER_STAGE_BUTTON, false),
        Make<SaveOnClear<603>>(steps, 0.3f, 104, kGROUP::Trigger1_6),
    });
    // Steps 704 to 706 point at the same option buttons with three successive lines, one press
    // each. The group's save is sent by step 708, so it does not depend on the home button press
    // of step 709.
    groups.emplace_back(kGROUP::Trigger1_7, std::vector<TutorialData*>{
        Make<Step<SceneToStageMap, 700>>(steps, 0.3f),
        Make<Step<NodeStep, 701>>(steps, 0.3f, 105),
        Make<Step<ButtonStep, 702>>(steps, 0.8f, kKEY::kKEY_ENTER_STAGE_BUTTON, false),
        Make<BattleStartStep<703>>(steps),
        Make<HudOptionStep<704>>(steps, 5.0f, 603),
        Make<HudOptionStep<705>>(steps, 0.3f, 604),
        Make<HudOptionStep<706>>(steps, 0.3f, 605),
        Make<Line<707>>(steps, 0.3f, 606),
        Make<TutorialData_708>(steps),
        Make<Step<ButtonStep, 709>>(steps, 0.3f, kKEY::kKEY_HOME_STAGEMAP_BUTTON, false),
    });
    TutorialSteps::AddGrowthSteps(groups, steps);
}
