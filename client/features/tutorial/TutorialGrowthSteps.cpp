/*
 * Builds the step objects for two tutorial groups and lists them in the order they run. The
 * `steps` vector owns the objects, and the group lists hold plain pointers to them. A typical step
 * clears its hole, looks up a marked element, cuts the hole around it, then waits for a press or a
 * condition before it asks the runner for the next step. Two continuations and one screen-touch
 * step look at player data and jump over steps whose work is already done. Each group is saved
 * only by its last step.
 */
#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/DialogueTables.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/character/growth/CharacterGrowthPopup.h"
#include "client/features/gacha/Gacha.h"
#include "client/features/gacha/GachaResult.h"
#include "client/features/collection/GuidingStorySlot.h"
#include "client/features/tutorial/TutorialGameStartSteps.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "engine/core/Log.h"

// Groups 8 and 9: the first ten draws on the gacha screen, then the first
// level-up and promotion on the character information screen, ending on the
// first guiding-story episode.

namespace TutorialSteps {
namespace {

using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;
// One number serves both the banner that gets selected and the draw count that gets read, so the
// two can't drift apart.
constexpr int kTUTORIAL_BANNER = 2;
constexpr int kTUTORIAL_ESPER = 1000;
// Shared by the watch in step 906 and the skip after step 904: level 19 keeps the player at the
// level-up, level 20 passes both.
constexpr int kLEVEL_GOAL = 20;

// Tests the player's espers until one passes. No data, an empty collection and null entries all
// count as no match, so callers need no checks of their own.
bool AnyEsper(const std::function<bool(const UserEsperData&)>& test) {
    const auto espers = DataManager::Instance()->GetEsperDatas();
    if (!espers) return false;
    return std::any_of(espers->begin(), espers->end(), [&test](const auto& entry) { return entry.second && test(*entry.second); });
}
bool AnyLevelGoal() {
    return AnyEsper([](const UserEsperData& esper) { return esper.level >= kLEVEL_GOAL; });
}
bool AnyPromoted() {
    return AnyEsper([](const UserEsperData& esper) { return esper.promotion > 0; });
}
// Both singletons are tested for existence first, so with either one gone the answer is simply
// that no result is on top.
bool GrowthResultOnTop() {
    return UIInstanceManager::HasInstance() && UIOrderManager::HasInstance() && UIOrderManager::Instance()->IsTopSUI<CharacterGrowthPopup>();
}

// A button step whose continuation the step names.
template <int Id>
class PressStep : public Step<ButtonStep, Id> {
public:
    // `then` replaces the move to the next step, so any function given here must call MoveToNext
    // itself; nullptr keeps the plain move. `bubbleBelow` is the only bubble placement this step
    // kind offers.
    PressStep(float wait, int line, const char* key, std::function<void()> then, bool bubbleBelow = false)
        : Step<ButtonStep, Id>(wait, key, false), m_Then(std::move(then)), m_BubbleBelow(bubbleBelow) {
        this->TableIndex = line;
    }

protected:
    // Called through ButtonStep after the pressed button's own handler, so a continuation can look
    // for the screen that press opened.
    void Continue() override {
        if (m_Then) m_Then();
        else TutorialData::MoveToNext();
    }
    void OnFound() override {
        if (m_BubbleBelow) PlaceBubble(*this, kBUBBLE_PLACEMENT::Below);
    }

private:
    std::function<void()> m_Then;
    bool m_BubbleBelow;
};

// A marked element under a glow with the screen covered; a press runs the continuation.
template <int Id>
class ElementStep : public TutorialData {
public:
    // An empty `bubble` means this step does no placing. As with PressStep, a given `then` has to
    // move the tutorial on itself.
    ElementStep(float wait, int line, const char* key, std::optional<kBUBBLE_PLACEMENT> bubble, std::function<void()> then = nullptr)
        : m_Key(key), m_Bubble(bubble), m_Then(std::move(then)) {
        WaitTime = wait;
        TableIndex = line;
        // Keeps the cover on even though the step has a hole: the runner would otherwise lift it
        // as soon as MaskRect has a position, and the player could work the marked element instead
        // of just reading about it.
        IsNoneTouchActive = true;
        IsNoneBlocker = true;
    }
    int ID() const override { return Id; }
    void UpdateUI() override {
        // The same object can run more than once, so the hole of an earlier run is dropped before
        // the search.
        MaskRect = {};
        const std::string key = m_Key;
        Seek([key] { return MarkedRect(key); },
             [this](engine::Transform& target) {
                 MaskRect = GetScreenRectFromRectTransform(&target);
                 if (m_Bubble) PlaceBubble(*this, *m_Bubble);
             });
        // Set up beside the search and not inside its callback, so the press doesn't depend on the
        // marker having been found.
        OnScreenTouch([this] {
            if (m_Then) m_Then();
            else MoveToNext();
        });
    }

protected:
    std::string m_Key;
    std::optional<kBUBBLE_PLACEMENT> m_Bubble;
    std::function<void()> m_Then;
};

// A marked element the player works inside the hole; moves on once the condition holds.
template <int Id>
class GrowthWatch : public TutorialData {
public:
    // `condition` is a plain function pointer, so it can carry no state and has to read the player
    // data or the screens afresh at each call.
    GrowthWatch(int line, const char* key, bool bubbleLeft, bool (*condition)()) : m_Key(key), m_BubbleLeft(bubbleLeft), m_Condition(condition) {
        WaitTime = 0.3f;
        TableIndex = line;
    }
    int ID() const override { return Id; }
    void UpdateUI() override {
        MaskRect = {};
        const std::string key = m_Key;
        Seek([key] { return MarkedRect(key); },
             [this](engine::Transform& target) {
                 MaskRect = GetScreenRectFromRectTransform(&target);
                 if (m_BubbleLeft) PlaceBubble(*this, kBUBBLE_PLACEMENT::Left);
             });
        // The watch is separate from the search: the condition alone ends the step, whether or not
        // the marker turned up.
        Watch(m_Condition, [] { MoveToNext(); });
    }

private:
    std::string m_Key;
    bool m_BubbleLeft;
    bool (*m_Condition)();
};

// Waits until no growth result is on top of its canvas.
template <int Id>
class GrowthPopupClosed : public TutorialData {
public:
    GrowthPopupClosed() { WaitTime = 0; }
    int ID() const override { return Id; }
    // Holds the next line back while the player still looks at the result. With no result open the
    // condition is true from the start, which is why the skips can land on this kind of step.
    void UpdateUI() override {
        MaskRect = {};
        Watch([] { return !GrowthResultOnTop(); }, [] { MoveToNext(); });
    }
};

// The gacha screen's all-results-revealed event after the ten-draw press.
class TutorialData_804 : public TutorialData {
public:
    TutorialData_804() { WaitTime = 0; }
    int ID() const override { return 804; }
    void UpdateUI() override {
        MaskRect = {};
        // The event handler, the test and the continuation each hold this flag, so it outlives
        // UpdateUI. Its address doubles as the subscription key, which lets Remove take off this
        // run's handler and no other.
        auto fired = std::make_shared<bool>(false);
        // The handler only sets the flag; unsubscribing and moving on are left to the watch,
        // outside the event's own call.
        GachaResult::OnShowAllGachaResult().Add(fired.get(), [fired] { *fired = true; });
        Watch([fired] { return *fired; },
              [fired] {
                  GachaResult::OnShowAllGachaResult().Remove(fired.get());
                  MoveToNext();
              });
    }
};

// The episode of lowest order on the guiding-story screen, wherever it sits.
class TutorialData_915 : public TutorialData {
public:
    TutorialData_915() { TableIndex = 901; WaitTime = 0.3f; }
    int ID() const override { return 915; }
    void UpdateUI() override {
        MaskRect = {};
        // The lock has to come before the episode's button is opened below, since a later lock
        // would shut that button as well.
        SetButtonAllActiveInScene(false);
        Seek([]() -> engine::Transform* {
                 GuidingStorySlot* first = FirstEpisode();
                 return first ? first->GetSceneObject()->GetTransform() : nullptr;
             },
             [this](engine::Transform& target) {
                 MaskRect = GetScreenRectFromRectTransform(&target);
                 engine::Button* button = target.GetSceneObject()->GetComponent<engine::Button>();
                 if (!button) {
                     engine::Log::Error("tutorial: the first guiding-story episode has no button");
                     return;
                 }
                 // The press gives the other buttons back their earlier state before the next step
                 // starts and sets its own lock.
                 HookClick(*button, [] {
                     SetButtonAllActiveInScene(true);
                     MoveToNext();
                 });
                 // Opens this one button again after the lock, leaving it the way forward.
                 button->SetInteractable(true);
             });
    }
    // Picks by the data's Index, not by place in the hierarchy: slots with 3, 1 and 2 give the one
    // with 1. Inactive or disabled slots are passed over, the first found wins a tie, and null
    // comes back when there is none.
    static GuidingStorySlot* FirstEpisode() {
        GuidingStorySlot* first = nullptr;
        for (GuidingStorySlot* slot : engine::FindObjectsOfType<GuidingStorySlot>())
            if (slot && slot->IsActiveAndEnabled() && (!first || slot->m_Data.Index < first->m_Data.Index)) first = slot;
        return first;
    }
};

// Runs after the lobby button's own handler, so the gacha screen should be open by now. If it
// isn't, the error is logged and the tutorial still moves on.
void SelectTutorialBanner() {
    if (Gacha* gacha = UIInstanceManager::Instance()->GetObject<Gacha>()) gacha->UpdateBanners(kTUTORIAL_BANNER);
    else engine::Log::Error("tutorial: the lobby's gacha button opened no gacha screen");
    TutorialData::MoveToNext();
}

// With a draw already on the banner, steps 803 to 805 would ask for it a second time, so 806
// becomes the head of the queue. SkipTo only positions the queue, and MoveToNext is what starts
// the step in either case.
void AfterDrawExplained() {
    const std::shared_ptr<const UserGachaInfo> info = DataManager::Instance()->GetGachaInfo(kTUTORIAL_BANNER);
    if (info && info->drawCount > 0) TutorialData::SkipTo(806);
    TutorialData::MoveToNext();
}

// A player with a promoted esper jumps from 901 to 913, past both the level-up and the promotion.
void ShowTutorialEsper() {
    CharacterInformation* screen = UIInstanceManager::Instance()->GetObject<CharacterInformation>();
    const ActorData* actor = TableManager::Instance()->GetActorData(kTUTORIAL_ESPER);
    // Without the tutorial's esper the screen keeps the esper it opened on.
    if (!screen) engine::Log::Error("tutorial: the lobby's character button opened no character information screen");
    else if (!actor) engine::Log::Warning("tutorial: no actor row " + std::to_string(kTUTORIAL_ESPER) + "; the character screen keeps its esper");
    else screen->UpdateEsper(actor, true);
    if (AnyPromoted()) TutorialData::SkipTo(913);
    TutorialData::MoveToNext();
}

// Once an esper has level 20, steps 905 and 906 are dropped and 907 comes next; at level 19 or
// below 905 follows as usual.
void AfterLevelUpPressed() {
    if (AnyLevelGoal()) TutorialData::SkipTo(907);
    TutorialData::MoveToNext();
}

// Both halves are needed: with the promotion alone, step 913 could start before the result is on
// top, find nothing to wait for and let step 914 begin too early.
bool PromotedOnTop() { return AnyPromoted() && GrowthResultOnTop(); }

} // namespace

void AddGrowthSteps(StepGroups& groups, std::vector<std::unique_ptr<TutorialData>>& steps) {
    using kKEY = TutorialData;
    // Makes a continuation that saves the group and moves on from the save's callback. The group
    // is captured by value because the continuation runs long after this function has returned.
    const auto save = [](kGROUP group) {
        return [group] { TutorialData::TutorialSave(group, [] { TutorialData::MoveToNext(); }); };
    };
    // List order is run order. Skips only search forward, so 806 has to stay behind 802; a target
    // placed earlier would not be found and the whole queue would be emptied. The pointers stay
    // valid while `steps` grows, because only the owning unique_ptrs move.
    groups.emplace_back(kGROUP::Trigger1_8, std::vector<TutorialData*>{
        Make<Step<SceneToLobby, 800>>(steps, 0.3f),
        Make<PressStep<801>>(steps, 0.5f, 0, kKEY::kKEY_LOBBY_GACHA_BUTTON, &SelectTutorialBanner),
        Make<ElementStep<802>>(steps, 1.0f, 701, kKEY::kKEY_GACHA_BUTTONS_RECT, kBUBBLE_PLACEMENT::Left, &AfterDrawExplained),
        Make<PressStep<803>>(steps, 0.3f, 0, kKEY::kKEY_GACHA_TEN_BUTTON, nullptr),
        Make<TutorialData_804>(steps),
        Make<PressStep<805>>(steps, 1.5f, 0, kKEY::kKEY_GACHA_ESCAPE_RESULT_BUTTON, nullptr),
        Make<ElementStep<806>>(steps, 0.3f, 704, kKEY::kKEY_GACHA_PROGRESS_RECT, kBUBBLE_PLACEMENT::Above),
        Make<ElementStep<807>>(steps, 0.3f, 705, kKEY::kKEY_GACHA_PROGRESS_RECT, kBUBBLE_PLACEMENT::Above),
        Make<PressStep<808>>(steps, 0.3f, 0, kKEY::kKEY_GACHA_ESCAPE_BUTTON, save(kGROUP::Trigger1_8)),
    });
    // A line under the cover that keeps no blockers of its own.
    TutorialData* line908 = Make<Line<908>>(steps, 0.5f, 806);
    // Built ahead of the list only so this flag can be set on it; its turn is decided by its place
    // in the group below, not by when it was made.
    line908->IsNoneTouchActive = true;
    // Two shortcuts run through this list: 901 to 913 for a player with a promotion, and 904 to
    // 907 for one who has the level. Both targets must stay behind the steps that name them.
    groups.emplace_back(kGROUP::Trigger1_9, std::vector<TutorialData*>{
        Make<Step<SceneToLobby, 900>>(steps, 0.3f),
        Make<PressStep<901>>(steps, 0.3f, 800, kKEY::kKEY_LOBBY_CHARACTERINFORMATION_BUTTON, &ShowTutorialEsper),
        Make<ElementStep<902>>(steps, 0.5f, 801, kKEY::kKEY_CHARACTERINFORMATION_STAT_RECT, kBUBBLE_PLACEMENT::Left),
        Make<ElementStep<903>>(steps, 0.3f, 802, kKEY::kKEY_CHARACTERINFORMATION_STAT_RECT, kBUBBLE_PLACEMENT::Left),
        Make<PressStep<904>>(steps, 0.3f, 803, kKEY::kKEY_CHARACTERINFORMATION_LEVELUP_BUTTON, &AfterLevelUpPressed),
        Make<ElementStep<905>>(steps, 0.3f, 804, kKEY::kKEY_CHARACTERINFORMATION_LEVELUP_ELEMENT_RECT, kBUBBLE_PLACEMENT::Left),
        Make<GrowthWatch<906>>(steps, 805, kKEY::kKEY_CHARACTERINFORMATION_LEVELUP_STAT_ELEMENT_RECT, true, &AnyLevelGoal),
        Make<GrowthPopupClosed<907>>(steps),
        line908,
        Make<Line<909>>(steps, 0.3f, 807),
        Make<ElementStep<910>>(steps, 0.3f, 808, kKEY::kKEY_CHARACTERPROMOTION_STAT_ELEMENT_RECT, std::nullopt),
        Make<ElementStep<911>>(steps, 0.3f, 809, kKEY::kKEY_CHARACTERPROMOTION_GUIDINGSTORY_RECT, std::nullopt),
        Make<GrowthWatch<912>>(steps, 810, kKEY::kKEY_CHARACTERPROMOTION_PROMOTION_ELEMENT_RECT, false, &PromotedOnTop),
        Make<GrowthPopupClosed<913>>(steps),
        Make<PressStep<914>>(steps, 0.5f, 900, kKEY::kKEY_CHARACTERINFORMATION_GUIDINGSTORY_BUTTON, nullptr, true),
        Make<TutorialData_915>(steps),
        Make<PressStep<916>>(steps, 0.3f, 902, kKEY::kKEY_GUIDINGSTORY_PLAY_BUTTON, save(kGROUP::Trigger1_9), true),
    });
}

} // namespace TutorialSteps
