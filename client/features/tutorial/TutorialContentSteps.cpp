/*
 * Builds the explanation steps for the feature screens and lists them by group in play order. Two
 * small templates cover the plain cases, one marking an element and one showing a line alone; the
 * hard stage and the AI chat add classes of their own where a step has to open a screen, wait for
 * one or be passed over. UpdateUI clears the hole, starts the search for a target if there is one,
 * and hooks what ends the step. The groups hold plain pointers to steps that the separate `steps`
 * vector owns, so that vector has to outlive them.
 */
#include "client/features/tutorial/TutorialContentSteps.h"

#include <string>

#include "client/data/tables/ContentsTables.h"
#include "client/data/tables/DialogueTables.h"
#include "client/data/tables/StageTables.h"
#include "client/features/aichat/AIChatting.h"
#include "client/features/aichat/AIChattingListSlot.h"
#include "client/features/aichat/AIChattingPopups.h"
#include "client/features/tutorial/TutorialManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/stage/StageFullPopup.h"
#include "client/stage/StageInformationPopup.h"
#include "engine/core/Log.h"

// Each content group explains the screen that started it, one element or line
// per touch; its last step saves it and moves on only once the save is answered.

namespace TutorialSteps {
namespace {

using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;
using Then = std::function<void()>;

// Builds a continuation and sends nothing yet; the request goes out when the step's touch runs it.
// The group is captured by value because the closure is stored in the step and runs after
// AddContentSteps has returned. Passing a callback also tells TutorialSave that the run depends on
// the answer, so a failed save ends the run instead of leaving it waiting.
Then Save(kGROUP group) {
    return [group] { TutorialData::TutorialSave(group, [] { TutorialData::MoveToNext(); }); };
}
// An empty continuation is the plain case and moves on at once. A given one replaces that move, so
// it has to call MoveToNext itself, as the one from Save does after the answer.
void Continue(const Then& then) {
    if (then) then();
    else TutorialData::MoveToNext();
}

// A marked element under its glow; a touch anywhere runs the continuation. With
// `covered` (both flags) the cover stays on; without, the blockers leave the
// element touchable.
template <int Id>
class ElementStep : public TutorialData {
public:
    // ElementStep<20000>(0.1f, 10003, key, Save(group)) sets WaitTime to 0.1 and TableIndex to
    // 10003, leaves both flags true and saves at the touch.
    ElementStep(float wait, int line, const char* key, Then then = nullptr, bool covered = true) : m_Key(key), m_Then(std::move(then)) {
        WaitTime = wait;
        TableIndex = line;
        IsNoneTouchActive = covered;
        IsNoneBlocker = covered;
    }
    int ID() const override { return Id; }
    void UpdateUI() override {
        // Cleared before the search, since Seek fills it within this very call when the target is
        // already on screen. A later clear would wipe the hole.
        MaskRect = {};
        const std::string key = m_Key;
        Seek([key] { return MarkedRect(key); }, [this](engine::Transform& target) { MaskRect = GetScreenRectFromRectTransform(&target); });
        // Runs beside the search, so a press counts even while the target is still being looked
        // for. The closures may hold `this` because their routines are tracked, and ReleaseHooks,
        // which the destructor calls too, stops them.
        OnScreenTouch([this] { Continue(m_Then); });
    }

private:
    std::string m_Key;
    Then m_Then;
};

// A line without a target; a touch anywhere runs the continuation.
template <int Id>
class TouchLine : public TutorialData {
public:
    TouchLine(float wait, int line, Then then = nullptr) : m_Then(std::move(then)) {
        WaitTime = wait;
        TableIndex = line;
    }
    int ID() const override { return Id; }
    void UpdateUI() override {
        MaskRect = {};
        OnScreenTouch([this] { Continue(m_Then); });
    }

private:
    Then m_Then;
};

// Null stands for no UI manager, no chat screen, or a screen that is no longer alive, so callers
// have one test to make.
AIChatting* OpenChat() {
    if (!UIInstanceManager::HasInstance()) return nullptr;
    AIChatting* chat = UIInstanceManager::Instance()->GetObject<AIChatting>();
    return chat && chat->IsAlive() ? chat : nullptr;
}

// A group with a record of its own opens its chat at the connect press, with no
// contact popup: the steps that explain the popup have nothing to point at.
bool ChatOpenedWithoutPopup() {
    AIChatting* chat = OpenChat();
    // A chat screen that is open but not yet chatting gives false, and the popup steps then run as
    // usual.
    if (!chat || !chat->m_IsChatting) return false;
    // Instance() needs no test here, because the chat above was found through it. An inactive
    // popup counts as absent: it shows nothing a step could point at.
    AIChattingContactPopup* popup = UIInstanceManager::Instance()->GetObject<AIChattingContactPopup>();
    return !popup || !popup->IsActiveAndEnabled();
}

// Goes on at the first step after the popup, a frame later: the runner is still
// drawing the step that asks.
engine::Routine SkipPastContactPopup(const TutorialData* asking) {
    co_await engine::NextFrame();
    // The pointer is only compared, never followed, so it may outlive the step. If the runner has
    // ended or gone to another step during that frame, a skip would throw it off its place.
    if (!TutorialManager::HasInstance() || TutorialManager::Instance()->CurrentData() != asking) co_return;
    // SkipTo picks the step and MoveToNext goes to it, so both calls are needed, in this order.
    // Asked from 150006, this passes over 150007 as well.
    TutorialData::SkipTo(150008);
    TutorialData::MoveToNext();
}

// Waits while the chat screen's notice shows; the screen gone ends the whole run unsaved.
class TutorialData_150000 : public TutorialData {
public:
    TutorialData_150000() { WaitTime = 0; }
    int ID() const override { return 150000; }
    void UpdateUI() override {
        MaskRect = {};
        // Looked up once and held by Ref, so the wait follows this screen and not a chat opened
        // later. With no chat at all `gone` holds at the first test and the run ends.
        engine::Ref<AIChatting> screen(OpenChat());
        const auto gone = [screen] { return !screen || !screen->IsAlive(); };
        // `gone` is tested first so that the notice is never asked of a missing screen.
        Watch([screen, gone] { return gone() || !screen->IsNoticePopupAlive(); },
              [gone] {
                  // Either cause ends the wait, so the test is repeated to tell them apart.
                  if (gone()) TutorialManager::Instance()->DisposeObject();
                  else MoveToNext();
              });
    }
};

// The chat list's row of lowest group id: its toggle's first change, on or off.
class TutorialData_150004 : public TutorialData {
public:
    TutorialData_150004() {
        WaitTime = 0.3f;
        TableIndex = 10041;
    }
    int ID() const override { return 150004; }
    void UpdateUI() override {
        MaskRect = {};
        // Drops the listener of an earlier pass; otherwise running the step again would leave two,
        // and both would move on.
        Unhook();
        // The lock has to come before Seek: a row already on screen gets its toggle unlocked
        // within that call, and a later lock would shut it again.
        SetButtonAllActiveInScene(false);
        Seek(
            [] {
                AIChattingListSlot* lowest = LowestSlot();
                return lowest ? lowest->GetSceneObject()->GetTransform() : nullptr;
            },
            [this](engine::Transform& target) {
                MaskRect = GetScreenRectFromRectTransform(&target);
                AIChattingListSlot* slot = target.GetSceneObject()->GetComponent<AIChattingListSlot>();
                engine::Toggle* toggle = slot ? slot->m_Toggle.Get() : nullptr;
                if (!toggle) {
                    engine::Log::Error("tutorial: the first chat row has no toggle");
                    return;
                }
                m_Toggle = toggle;
                // This listener is keyed by the step but is not among the base's hooks, so
                // ReleaseHooks leaves it in place. Unhook has to remove it, and OnButtonTouch has
                // to check that the step is still current.
                toggle->OnValueChanged().AddListener(this, [this](bool isOn) { OnButtonTouch(isOn); });
                toggle->SetInteractable(true);
            });
    }
    void OnButtonTouch(bool) {
        // Unhooked first, so that a further change of the toggle while the run moves on is not
        // counted as a second touch.
        Unhook();
        // A run dropped meanwhile leaves the row to the screen.
        if (!TutorialManager::HasInstance() || TutorialManager::Instance()->CurrentData() != this) return;
        // Undoes the lock set in UpdateUI; without this the scene's buttons would stay locked into
        // the next step.
        SetButtonAllActiveInScene(true);
        MoveToNext();
    }
    // Picks by group id, whatever order the scene search yields. Ids 7, 3 and 5 give the row of 3,
    // equal ids keep the first one found, and with no active row the result is null, which keeps
    // Seek looking.
    static AIChattingListSlot* LowestSlot() {
        AIChattingListSlot* lowest = nullptr;
        for (AIChattingListSlot* slot : engine::FindObjectsOfType<AIChattingListSlot>())
            if (slot && slot->IsActiveAndEnabled() && (!lowest || slot->GroupId() < lowest->GroupId())) lowest = slot;
        return lowest;
    }
    // Empty until a row with a toggle has been found, and again after Unhook.
    engine::Ref<engine::Toggle> m_Toggle;

private:
    void Unhook() {
        if (engine::Toggle* toggle = m_Toggle.Get()) toggle->OnValueChanged().RemoveListeners(this);
        m_Toggle.Reset();
    }
};

// The contact popup's viewpoint choice, touchable inside the blockers.
class TutorialData_150006 : public ElementStep<150006> {
public:
    // `covered` is false because the player has to reach the choice itself. With no continuation,
    // a press on the choice or elsewhere moves on to the connect button.
    TutorialData_150006() : ElementStep<150006>(0.3f, 10042, TutorialData::kKEY_AICHATTING_CHARACTER, nullptr, false) {}
    void UpdateUI() override {
        if (ChatOpenedWithoutPopup()) {
            MaskRect = {};
            // Detached, because a tracked routine would be stopped by ReleaseHooks while it
            // carries the run past this step. Returning right after means no touch is hooked that
            // could move the run on as well.
            StartDetached(SkipPastContactPopup(this));
            return;
        }
        ElementStep<150006>::UpdateUI();
    }
};

// The contact popup's connect button; the chat opened at once goes past the popup.
class TutorialData_150007 : public Step<ButtonStep, 150007> {
public:
    TutorialData_150007() : Step<ButtonStep, 150007>(0.3f, TutorialData::kKEY_AICHATTING_POPUP_CONNECT, false) { TableIndex = 10043; }
    void UpdateUI() override {
        // Asked again although 150006 asks too, since the chat may have opened while that step was
        // showing.
        if (ChatOpenedWithoutPopup()) {
            MaskRect = {};
            StartDetached(SkipPastContactPopup(this));
            return;
        }
        ButtonStep::UpdateUI();
    }
};

} // namespace

// A group plays in the order of its list, and the ids rise by one along it. The last step of each
// group carries the Save. Whoever appends a step has to move the Save to it, otherwise the group
// is saved before its last step has been shown.
void AddContentSteps(StepGroups& groups, std::vector<std::unique_ptr<TutorialData>>& steps) {
    using K = TutorialData;
    groups.emplace_back(kGROUP::HardStage, std::vector<TutorialData*>{
        Make<TutorialData_10000>(steps),
        Make<ElementStep<10001>>(steps, 0.3f, 10002, K::kKEY_STAGE_INFORMATION_RECT, Save(kGROUP::HardStage)),
    });
    groups.emplace_back(kGROUP::DailyDungeonGroup, std::vector<TutorialData*>{
        Make<ElementStep<20000>>(steps, 0.1f, 10003, K::kKEY_DAILYDUNGEON_STAGE_RECT, Save(kGROUP::DailyDungeonGroup)),
    });
    // A touch in 30000 finds no continuation and goes straight to 30001; the touch there sends the
    // save, and its answer moves the run on.
    groups.emplace_back(kGROUP::DailyDungeonStage, std::vector<TutorialData*>{
        Make<ElementStep<30000>>(steps, 0.3f, 10004, K::kKEY_DAILYDUNGEON_TEAM_BUTTON_RECT),
        Make<ElementStep<30001>>(steps, 0.3f, 10005, K::kKEY_DAILYDUNGEON_TEAM_BUFF_RECT, Save(kGROUP::DailyDungeonStage)),
    });
    groups.emplace_back(kGROUP::ChallengeDungeon, std::vector<TutorialData*>{
        Make<ElementStep<40000>>(steps, 0.0f, 10006, K::kKEY_CHALLENGEYDUNGEON_NAME_TIME_RECT),
        Make<ElementStep<40001>>(steps, 0.3f, 10007, K::kKEY_CHALLENGEYDUNGEON_GRADE_RECT),
        Make<ElementStep<40002>>(steps, 0.3f, 10008, K::kKEY_CHALLENGEYDUNGEON_MISSION_BUTTON_RECT),
        Make<ElementStep<40003>>(steps, 0.3f, 10009, K::kKEY_CHALLENGEYDUNGEON_UPGRADE_RECT, Save(kGROUP::ChallengeDungeon)),
    });
    groups.emplace_back(kGROUP::CharacterInfoGuide, std::vector<TutorialData*>{
        Make<TouchLine<60000>>(steps, 0.0f, 10017),
        Make<ElementStep<60001>>(steps, 0.3f, 10018, K::kKEY_GUIDING_PAIR_EFFECT_RECT, Save(kGROUP::CharacterInfoGuide)),
    });
    groups.emplace_back(kGROUP::CharacterInfoSkill, std::vector<TutorialData*>{
        Make<TouchLine<70000>>(steps, 0.0f, 10021, Save(kGROUP::CharacterInfoSkill)),
    });
    groups.emplace_back(kGROUP::CharacterInfoChipset, std::vector<TutorialData*>{
        Make<TouchLine<80000>>(steps, 0.0f, 10022),
        Make<TouchLine<80001>>(steps, 0.3f, 10023, Save(kGROUP::CharacterInfoChipset)),
    });
    groups.emplace_back(kGROUP::ChipsetLevelUp, std::vector<TutorialData*>{
        Make<ElementStep<90000>>(steps, 0.0f, 10024, K::kKEY_CHIPSETINFORMATION_LEVEL_LEVEL_RECT),
        Make<ElementStep<90001>>(steps, 0.3f, 10025, K::kKEY_CHIPSETINFORMATION_LEVEL_OPTION_RECT, Save(kGROUP::ChipsetLevelUp)),
    });
    groups.emplace_back(kGROUP::ChipsetOption, std::vector<TutorialData*>{
        Make<ElementStep<100000>>(steps, 0.3f, 10026, K::kKEY_CHIPSETINFORMATION_OPTION_OPTION_RECT, Save(kGROUP::ChipsetOption)),
    });
    groups.emplace_back(kGROUP::ChipsetOverclock, std::vector<TutorialData*>{
        Make<ElementStep<110000>>(steps, 0.3f, 10027, K::kKEY_CHIPSETINFORMATION_OVERCLOCK_OPTION_RECT),
        Make<TouchLine<110001>>(steps, 0.3f, 10028, Save(kGROUP::ChipsetOverclock)),
    });
    groups.emplace_back(kGROUP::CharacterInfoMemoryImprint, std::vector<TutorialData*>{
        Make<ElementStep<120000>>(steps, 0.5f, 10029, K::kKEY_CHARACTERINFORMATION_OVERCLOCK_STAT),
        Make<ElementStep<120001>>(steps, 0.3f, 10030, K::kKEY_CHARACTERINFORMATION_OVERCLOCK_MATERIAL, Save(kGROUP::CharacterInfoMemoryImprint)),
    });
    groups.emplace_back(kGROUP::InventoryDecomposition, std::vector<TutorialData*>{
        Make<TouchLine<130000>>(steps, 0.0f, 10031),
        Make<TouchLine<130001>>(steps, 0.3f, 10032, Save(kGROUP::InventoryDecomposition)),
    });
    // The last two steps mark the same element with two different lines, and the second touch
    // saves.
    groups.emplace_back(kGROUP::Exploration, std::vector<TutorialData*>{
        Make<ElementStep<140000>>(steps, 0.3f, 10033, K::kKEY_EXPLORATION_LIST),
        Make<ElementStep<140001>>(steps, 0.3f, 10034, K::kKEY_EXPLORATION_CHARACTER),
        Make<ElementStep<140002>>(steps, 0.3f, 10035, K::kKEY_EXPLORATION_RECOMAND),
        Make<ElementStep<140003>>(steps, 0.3f, 10036, K::kKEY_EXPLORATION_TIME),
        Make<ElementStep<140004>>(steps, 0.3f, 10037, K::kKEY_EXPLORATION_TIME, Save(kGROUP::Exploration)),
    });
    // SkipPastContactPopup names 150008 by number, so that id has to stay with the first step
    // after the two popup steps.
    groups.emplace_back(kGROUP::AIChatting, std::vector<TutorialData*>{
        Make<TutorialData_150000>(steps),
        Make<TouchLine<150001>>(steps, 0.3f, 10038),
        Make<TouchLine<150002>>(steps, 0.3f, 10039),
        Make<ElementStep<150003>>(steps, 0.3f, 10040, K::kKEY_AICHATTING_LIST),
        Make<TutorialData_150004>(steps),
        Make<Step<ButtonStep, 150005>>(steps, 0.3f, K::kKEY_AICHATTING_CONNECT, false),
        Make<TutorialData_150006>(steps),
        Make<TutorialData_150007>(steps),
        Make<TouchLine<150008>>(steps, 1.0f, 10044),
        Make<TouchLine<150009>>(steps, 0.3f, 10045),
        Make<TouchLine<150010>>(steps, 0.3f, 10046, Save(kGROUP::AIChatting)),
    });
    groups.emplace_back(kGROUP::GuideLimitBreak, std::vector<TutorialData*>{
        Make<TouchLine<160000>>(steps, 0.3f, 10019),
        Make<TouchLine<160001>>(steps, 0.3f, 10020, Save(kGROUP::GuideLimitBreak)),
    });
}

} // namespace TutorialSteps

// The same covered setup as a default ElementStep, written out because this class derives from
// TutorialData directly.
TutorialData_10000::TutorialData_10000() {
    WaitTime = 0.3f;
    TableIndex = 10000;
    IsNoneTouchActive = true;
    IsNoneBlocker = true;
}

void TutorialData_10000::UpdateUI() {
    MaskRect = {};
    TableManager* tables = TableManager::Instance();
    // One number serves twice: as a contents id, whose first value leads to the chapter, and as a
    // stage id for the node. Missing contents or an empty value list leave `chapter` null, which
    // takes the warning path.
    const ContentsData* contents = tables->GetContentsData(kSTAGE_INDEX);
    const ChapterGroupData* chapter = contents && !contents->Value.empty() ? tables->GetChapterGroupData(contents->Value[0].Value) : nullptr;
    const StageChapterGroupData* node = tables->GetStageGroupDataBySequenceIndex(kSTAGE_INDEX);
    // Without its chapter or node the step opens nothing and explains whatever popup is open.
    if (!chapter || !node) {
        engine::Log::Warning("tutorial: no chapter or stage node for stage " + std::to_string(kSTAGE_INDEX) + "; nothing opens");
    } else {
        UIInstanceManager* screens = UIInstanceManager::Instance();
        // A popup that is already open is kept, so a second pass creates no duplicate. The
        // callbacks capture table rows and not the step, so they do not need the step when the
        // popup is ready.
        if (!screens->GetObject<StageFullPopup>())
            PrefabCreator::CreateBundleSUI<StageFullPopup>([chapter, node](StageFullPopup* map) {
                map->UpdateStage(chapter, true);
                map->UpdateScrollToTarget(node->INDEX());
            });
        if (!screens->GetObject<StageInformationPopup>())
            PrefabCreator::CreateBundleSUI<StageInformationPopup>([node](StageInformationPopup* popup) {
                // Brings the popup above the map, which was requested before it. The hard toggle
                // comes last, once UpdatePopup has given the popup its stage.
                UIOrderManager::Instance()->SetTopSUI(popup);
                popup->UpdatePopup(node, false);
                popup->OnToggleHard(true);
            });
    }
    const std::string key = kKEY_STAGE_INFORMATION_RECT;
    // The popup may not be up yet at the first look, so the search goes on over the next frames.
    // If no marked element shows in time the run ends, also when nothing was opened above.
    Seek([key] { return TutorialSteps::MarkedRect(key); },
         [this](engine::Transform& target) { MaskRect = GetScreenRectFromRectTransform(&target); });
    // No save here: that belongs to 10001, the last step of the group.
    OnScreenTouch([] { MoveToNext(); });
}
