/*
 * Checks the tutorial groups of the feature screens against one table of expected steps, first as
 * held data and then by playing them. A start makes the group's first step current, its wait
 * passes, a mask is drawn on the element with the step's key, and a click leads on. The click on
 * the last step sends a save, and the group ends and counts as cleared only when the scripted
 * network answers it. The hard stage tests instead look at which screens the first step opens by
 * itself. Groups, markers and popups live in shared managers and on the shared canvas, so teardown
 * takes them away before the base fixture goes down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "TutorialFixture.h"
#include "client/features/tutorial/TutorialContentSteps.h"
#include "client/stage/StageInformationPopup.h"
#include "engine/input/Input.h"
#include "support/PointerClick.h"
#include "client/data/tables/ContentsTables.h"

namespace {

using K = TutorialData;

// The first-visit groups of the feature screens: what each step shows and
// waits for, and the hard stages' opening of the stage screens.
class TutorialContentStepsTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        // The play-through test begins its cleared list with the same nine ids, so the two have to
        // change together.
        Tutorials("[1, 2, 3, 4, 5, 6, 7, 8, 9]");
        engine::Input::EnsureRegistered();
    }
    void TearDown() override {
        for (const auto& [group, steps] : m_Saved) Runner()->ReplaceGroupSteps(group, steps);
        // The markers hang on the shared screen canvas and would be found by key in a later test;
        // the check passes over those already destroyed.
        for (auto& marker : m_Markers)
            if (marker) engine::Object::DestroyImmediate(marker.Get());
        if (UIInstanceManager::HasInstance()) {
            UIInstanceManager::Instance()->Destroy<StageInformationPopup>();
            UIInstanceManager::Instance()->Destroy<StageFullPopup>();
        }
        TutorialTest::TearDown();
    }
    // A marked element of its own place and size on the screen canvas.
    engine::Transform* Marker(const std::string& key, int place) {
        engine::SceneObject* canvas = nullptr;
        for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>())
            if (c->GetSceneObject()->Tag() == "UICanvas") canvas = c->GetSceneObject();
        // The place number feeds both pairs, so no two markers share a rect: place 3 gives {130,
        // 60} and {90, 60}. A mask on the wrong element therefore cannot match by chance.
        engine::SceneObject* object = UIChild(canvas->GetTransform(), key.c_str(), {100.0f + place * 10, 60}, {place * 30.0f, place * 20.0f});
        object->AddComponent<TutorialRect>()->Key = key;
        m_Markers.emplace_back(object);
        return object->GetTransform();
    }
    // Plays a group from the step with the id, the earlier steps left out.
    void PlayOnly(kGROUP group, int id) {
        std::vector<TutorialData*> steps = Runner()->GroupSteps(group);
        auto first = std::find_if(steps.begin(), steps.end(), [id](TutorialData* s) { return s->ID() == id; });
        ASSERT_NE(first, steps.end());
        if (!m_Saved.contains(group)) m_Saved[group] = steps;
        Runner()->ReplaceGroupSteps(group, std::vector<TutorialData*>(first, steps.end()));
        Runner()->StartTutorialGroup(group);
    }
    // Compares floats exactly, which holds because both sides are expected to come from the same
    // conversion of the same transform.
    static bool SameRect(const engine::Rect& a, const engine::Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }

    std::map<kGROUP, std::vector<TutorialData*>> m_Saved;
    std::vector<engine::Ref<engine::SceneObject>> m_Markers;
};

struct StepRow {
    TutorialDialogueData::kTUTORIAL_GROUP Group;
    int Id;
    // Seconds until the step is drawn; with 0 it is drawn within the start call.
    float Wait;
    // Index of the text line in the tutorial table; 0 marks a step without a line, such as 150000
    // and 150005.
    int Line;
    // Both flags: the glow only, under the cover.
    bool Covered;
    // The marked element; null for a line or a step of its own kind.
    const char* Key;
};
using G = TutorialDialogueData::kTUTORIAL_GROUP;
// Rows of one group must stand in play order, because the tests build the expected sequence from
// the row order. A key may appear in several rows, as with 140003 and 140004, which point at the
// same element.
const std::vector<StepRow> kSTEPS = {
    {G::HardStage, 10000, 0.3f, 10000, true, K::kKEY_STAGE_INFORMATION_RECT},
    {G::HardStage, 10001, 0.3f, 10002, true, K::kKEY_STAGE_INFORMATION_RECT},
    {G::DailyDungeonGroup, 20000, 0.1f, 10003, true, K::kKEY_DAILYDUNGEON_STAGE_RECT},
    {G::DailyDungeonStage, 30000, 0.3f, 10004, true, K::kKEY_DAILYDUNGEON_TEAM_BUTTON_RECT},
    {G::DailyDungeonStage, 30001, 0.3f, 10005, true, K::kKEY_DAILYDUNGEON_TEAM_BUFF_RECT},
    {G::ChallengeDungeon, 40000, 0, 10006, true, K::kKEY_CHALLENGEYDUNGEON_NAME_TIME_RECT},
    {G::ChallengeDungeon, 40001, 0.3f, 10007, true, K::kKEY_CHALLENGEYDUNGEON_GRADE_RECT},
    {G::ChallengeDungeon, 40002, 0.3f, 10008, true, K::kKEY_CHALLENGEYDUNGEON_MISSION_BUTTON_RECT},
    {G::ChallengeDungeon, 40003, 0.3f, 10009, true, K::kKEY_CHALLENGEYDUNGEON_UPGRADE_RECT},
    {G::CharacterInfoGuide, 60000, 0, 10017, false, nullptr},
    {G::CharacterInfoGuide, 60001, 0.3f, 10018, true, K::kKEY_GUIDING_PAIR_EFFECT_RECT},
    {G::CharacterInfoSkill, 70000, 0, 10021, false, nullptr},
    {G::CharacterInfoChipset, 80000, 0, 10022, false, nullptr},
    {G::CharacterInfoChipset, 80001, 0.3f, 10023, false, nullptr},
    {G::ChipsetLevelUp, 90000, 0, 10024, true, K::kKEY_CHIPSETINFORMATION_LEVEL_LEVEL_RECT},
    {G::ChipsetLevelUp, 90001, 0.3f, 10025, true, K::kKEY_CHIPSETINFORMATION_LEVEL_OPTION_RECT},
    {G::ChipsetOption, 100000, 0.3f, 10026, true, K::kKEY_CHIPSETINFORMATION_OPTION_OPTION_RECT},
    {G::ChipsetOverclock, 110000, 0.3f, 10027, true, K::kKEY_CHIPSETINFORMATION_OVERCLOCK_OPTION_RECT},
    {G::ChipsetOverclock, 110001, 0.3f, 10028, false, nullptr},
    {G::CharacterInfoMemoryImprint, 120000, 0.5f, 10029, true, K::kKEY_CHARACTERINFORMATION_OVERCLOCK_STAT},
    {G::CharacterInfoMemoryImprint, 120001, 0.3f, 10030, true, K::kKEY_CHARACTERINFORMATION_OVERCLOCK_MATERIAL},
    {G::InventoryDecomposition, 130000, 0, 10031, false, nullptr},
    {G::InventoryDecomposition, 130001, 0.3f, 10032, false, nullptr},
    {G::Exploration, 140000, 0.3f, 10033, true, K::kKEY_EXPLORATION_LIST},
    {G::Exploration, 140001, 0.3f, 10034, true, K::kKEY_EXPLORATION_CHARACTER},
    {G::Exploration, 140002, 0.3f, 10035, true, K::kKEY_EXPLORATION_RECOMAND},
    {G::Exploration, 140003, 0.3f, 10036, true, K::kKEY_EXPLORATION_TIME},
    {G::Exploration, 140004, 0.3f, 10037, true, K::kKEY_EXPLORATION_TIME},
    {G::AIChatting, 150000, 0, 0, false, nullptr},
    {G::AIChatting, 150001, 0.3f, 10038, false, nullptr},
    {G::AIChatting, 150002, 0.3f, 10039, false, nullptr},
    {G::AIChatting, 150003, 0.3f, 10040, true, K::kKEY_AICHATTING_LIST},
    {G::AIChatting, 150004, 0.3f, 10041, false, nullptr},
    {G::AIChatting, 150005, 0.3f, 0, false, nullptr},
    {G::AIChatting, 150006, 0.3f, 10042, false, nullptr},
    {G::AIChatting, 150007, 0.3f, 10043, false, nullptr},
    {G::AIChatting, 150008, 1.0f, 10044, false, nullptr},
    {G::AIChatting, 150009, 0.3f, 10045, false, nullptr},
    {G::AIChatting, 150010, 0.3f, 10046, false, nullptr},
    {G::GuideLimitBreak, 160000, 0.3f, 10019, false, nullptr},
    {G::GuideLimitBreak, 160001, 0.3f, 10020, false, nullptr},
};

TEST_F(TutorialContentStepsTest, TheGroupTableHoldsEveryContentStepInOrderWithItsWaitLineAndFlags) {
    std::map<kGROUP, std::vector<int>> expected;
    for (const StepRow& row : kSTEPS) expected[row.Group].push_back(row.Id);
    for (const auto& [group, ids] : expected) {
        std::vector<int> held;
        // The whole id list is compared, so a step that is missing, added or moved within a listed
        // group fails here, before the values of single steps are looked at.
        for (TutorialData* step : Runner()->GroupSteps(group)) held.push_back(step->ID());
        EXPECT_EQ(held, ids) << static_cast<int>(group);
    }
    for (const StepRow& row : kSTEPS) {
        SCOPED_TRACE(row.Id);
        std::vector<TutorialData*> steps = Runner()->GroupSteps(row.Group);
        auto it = std::find_if(steps.begin(), steps.end(), [&row](TutorialData* s) { return s->ID() == row.Id; });
        ASSERT_NE(it, steps.end());
        EXPECT_FLOAT_EQ((*it)->WaitTime, row.Wait);
        EXPECT_EQ((*it)->TableIndex, row.Line);
        // One column stands for two flags: the step must have both set or both clear, and a mixed
        // pair fails one of these checks.
        EXPECT_EQ((*it)->IsNoneTouchActive, row.Covered);
        EXPECT_EQ((*it)->IsNoneBlocker, row.Covered);
        // Index 0 means no line, so there is no table entry to ask for.
        if (row.Line != 0) {
            EXPECT_NE(TableManager::Instance()->GetTutorialData(row.Line), nullptr) << "the sample world has the line";
        }
    }
}

// Every group but the two with steps of their own kinds, played through with a touch per step.
TEST_F(TutorialContentStepsTest, EachExplainingStepMasksItsOwnElementOrNoneAndOnlyTheLastSavesItsGroup) {
    std::map<std::string, engine::Transform*> markers;
    int place = 0;
    // A repeated key gets one marker only. A second one would leave it open which of the two
    // elements the step's search finds. All markers exist before the first group starts.
    for (const StepRow& row : kSTEPS)
        if (row.Key && !markers.contains(row.Key)) markers[row.Key] = Marker(row.Key, ++place);
    std::map<kGROUP, std::vector<StepRow>> groups;
    for (const StepRow& row : kSTEPS)
        if (row.Group != kGROUP::HardStage && row.Group != kGROUP::AIChatting) groups[row.Group].push_back(row);
    // The closing bracket is left off so that each finished group can be appended; it is added
    // only when the text is parsed for an answer.
    std::string cleared = "[1, 2, 3, 4, 5, 6, 7, 8, 9";
    for (const auto& [group, rows] : groups) {
        SCOPED_TRACE(static_cast<int>(group));
        Runner()->StartTutorialGroup(group);
        for (size_t i = 0; i < rows.size(); ++i) {
            const StepRow& row = rows[i];
            SCOPED_TRACE(row.Id);
            // A step without a wait is drawn in the frame of the screen's start call.
            if (row.Wait > 0) Run(row.Wait + 0.05f);
            ASSERT_EQ(CurrentID(), row.Id);
            // Read after the wait, since the mask rect is filled only when the step is drawn.
            const engine::Rect hole = Runner()->CurrentData()->MaskRect;
            if (row.Key) EXPECT_TRUE(SameRect(hole, TutorialData::GetScreenRectFromRectTransform(markers[row.Key]))) << row.Key;
            else EXPECT_TRUE(SameRect(hole, {})) << "a line points at nothing";
            EXPECT_TRUE(CoverOn()) << "the touch that ends the step reaches no control";
            EXPECT_EQ(Shown(View()->m_GlowImage), row.Key != nullptr);
            EXPECT_FALSE(Shown(View()->m_TopBlocker));
            // The click ends this step; the wait of the next one then passes at the top of the
            // following round.
            pointer::Click();
            // Only the last row goes on to the save checks. In a group of two, the round with i =
            // 0 must leave the network idle and the round with i = 1 must find exactly one
            // request.
            if (i + 1 < rows.size()) {
                EXPECT_TRUE(m_Network->Pending().empty()) << "only the last step saves";
                continue;
            }
            ASSERT_EQ(m_Network->Pending().size(), 1u);
            EXPECT_EQ(ScriptedNetwork::Body(m_Network->Pending()[0])["groupId"].AsInt(), static_cast<int>(group));
            EXPECT_EQ(CurrentID(), row.Id) << "the group ends only once its save is answered";
            // The group joins the list before the answer is built, so the answer already reports
            // it as cleared.
            cleared += ", " + std::to_string(static_cast<int>(group));
            // The answer names every group cleared so far, not just the new one. After a first
            // group N the list holds {"groupId": 1} to {"groupId": 9} and then {"groupId": N}; the
            // comma goes in front of each entry but the first.
            m_Network->Answer(R"({"tutorialList": [)" + [&] {
                std::string list;
                for (const platform::JSONNode& id : platform::JSONNode::Parse(cleared + "]").Children())
                    list += (list.empty() ? "" : ",") + std::string(R"({"groupId": )") + std::to_string(id.AsInt()) + "}";
                return list;
            }() + "]}");
            EXPECT_FALSE(Runner()->IsTutorialPlaying());
            EXPECT_TRUE(DataManager::Instance()->IsTutorialClear(group));
        }
        // Started again with the clear on record, the group must be refused, unlike an unsaved
        // group, which plays again.
        Runner()->StartTutorialGroup(group);
        EXPECT_FALSE(Runner()->IsTutorialPlaying()) << "a saved group's start does nothing";
    }
}

TEST_F(TutorialContentStepsTest, ASecondStartOfAnUnsavedGroupPlaysItAgainFromItsFirstStep) {
    // Only the first two steps are drawn in this test, so only their elements need markers.
    Marker(K::kKEY_EXPLORATION_LIST, 1);
    Marker(K::kKEY_EXPLORATION_CHARACTER, 2);
    Runner()->StartTutorialGroup(kGROUP::Exploration);
    Run(0.35f);
    pointer::Click();
    Run(0.35f);
    ASSERT_EQ(CurrentID(), 140001);
    Runner()->StartTutorialGroup(kGROUP::Exploration);
    // Right after the restart the first step has already left the queue to become the current one,
    // so four of the five ids remain.
    EXPECT_EQ(Runner()->QueuedIDs(), (std::vector<int>{140001, 140002, 140003, 140004}));
    Run(0.35f);
    EXPECT_EQ(CurrentID(), 140000);
    EXPECT_TRUE(m_Network->Pending().empty());
}

TEST_F(TutorialContentStepsTest, AFailedSaveEndsTheRunUnsavedAndTheNextStartReplaysTheGroup) {
    Runner()->StartTutorialGroup(kGROUP::CharacterInfoSkill);
    // This step has no wait and no element, so it can be clicked straight after the start, without
    // a marker or any time passing.
    pointer::Click();
    ASSERT_EQ(m_Network->Pending().size(), 1u);
    // The second argument makes the answer a failure: the run ends and the cover goes, but the
    // group is not marked as cleared.
    m_Network->Answer("{}", true);
    EXPECT_FALSE(Runner()->IsTutorialPlaying());
    EXPECT_FALSE(CoverOn());
    EXPECT_FALSE(DataManager::Instance()->IsTutorialClear(kGROUP::CharacterInfoSkill));
    Runner()->StartTutorialGroup(kGROUP::CharacterInfoSkill);
    EXPECT_EQ(CurrentID(), 70000);
}

// The hard stages' first step opens the map of the contents row's chapter and
// the information popup of stage 1020102's node on its hard stage, unless they are open.
TEST_F(TutorialContentStepsTest, TheHardStageStepOpensWhatIsNotOpenAndMasksTheOpenPopup) {
    const ChapterGroupData* chapter = TableManager::Instance()->GetChapterGroupData(1);
    ASSERT_NE(chapter, nullptr);
    const StageChapterGroupData* node = TableManager::Instance()->GetStageGroupDataBySequenceIndex(TutorialData_10000::kSTAGE_INDEX);
    ASSERT_NE(node, nullptr);
    // The popup opened by hand below shows group 102. The step's own target being 103 is what lets
    // the checks tell a popup it opened from one it left alone.
    ASSERT_EQ(node->INDEX(), 103);
    const StageChapterGroupData* other = TableManager::Instance()->GetStageGroupData(102);
    ASSERT_NE(other, nullptr);
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
        R"({"stageList": [{"tid": 101001, "firstClearDate": 1}, {"tid": 101002, "star": "111", "starCount": 3, "firstClearDate": 1}]})"));
    // Asserted up front, so that a stage still locked shows as a failed precondition and not as a
    // wrong popup in one of the cases.
    ASSERT_TRUE(TableManager::Instance()->IsUnlockConditionAchieved(TutorialData_10000::kSTAGE_INDEX)) << "a star in chapter 1 opens it";
    struct Case {
        const char* Name;
        bool MapOpen;
        bool PopupOpen;
    };
    for (const Case& c : {Case{"nothing open", false, false}, Case{"from the map's show", true, false}, Case{"a popup open", true, true}}) {
        SCOPED_TRACE(c.Name);
        // Either pointer staying null means the case did not open that screen, so the step has to;
        // the checks further down branch on this.
        StageFullPopup* map = nullptr;
        StageInformationPopup* popup = nullptr;
        // The popup has to come before the map, because showing the map already starts the group.
        if (c.PopupOpen)
            popup = PrefabCreator::CreateBundleSUI<StageInformationPopup>([other](StageInformationPopup* p) { p->UpdatePopup(other, false); });
        // The map's own show starts the group.
        if (c.MapOpen) map = OpenMap(chapter, false);
        else Runner()->StartTutorialGroup(kGROUP::HardStage);
        // Taken before the step runs, so that any scrolling it did on a map already open would
        // show.
        const float scrolled = map ? ContentX(*map) : 0;
        Run(0.35f);
        ASSERT_EQ(CurrentID(), 10000);
        StageFullPopup* shownMap = Get<StageFullPopup>();
        StageInformationPopup* shownPopup = Get<StageInformationPopup>();
        ASSERT_TRUE(shownMap && shownPopup);
        if (map) {
            EXPECT_EQ(shownMap, map) << "no second map";
            EXPECT_FLOAT_EQ(ContentX(*map), scrolled) << "the open map keeps its place";
        }
        EXPECT_EQ(shownMap->ChapterData(), chapter);
        if (popup) {
            EXPECT_EQ(shownPopup, popup) << "no second popup";
            EXPECT_EQ(shownPopup->GroupIndex(), 102) << "the open popup is left as it is";
            EXPECT_EQ(shownPopup->SeqIndex(), 101002);
        } else {
            EXPECT_EQ(shownPopup->GroupIndex(), 103);
            EXPECT_EQ(shownPopup->SeqIndex(), TutorialData_10000::kSTAGE_INDEX) << "on the hard stage";
        }
        const engine::Transform* element =
            TutorialData::GetObjectRectTransform<TutorialRect>([](const TutorialRect& r) { return r.Key == K::kKEY_STAGE_INFORMATION_RECT; });
        ASSERT_NE(element, nullptr);
        // The element was looked up by key alone; this ties it to the popup on show, so a leftover
        // element with the same key cannot satisfy the mask check.
        EXPECT_TRUE(element->GetSceneObject()->GetComponentInParent<StageInformationPopup>() == shownPopup);
        EXPECT_TRUE(SameRect(Runner()->CurrentData()->MaskRect, TutorialData::GetScreenRectFromRectTransform(element)));
        EXPECT_GT(Runner()->CurrentData()->MaskRect.width, 0.0f);
        pointer::Click();
        Run(0.35f);
        EXPECT_EQ(CurrentID(), 10001);
        // The next case must meet neither a running group nor an open screen. The group was never
        // saved, so it can be started again.
        Runner()->DisposeObject();
        UIInstanceManager::Instance()->Destroy<StageInformationPopup>();
        UIInstanceManager::Instance()->Destroy<StageFullPopup>();
        Frame();
    }
}

TEST_F(TutorialContentStepsTest, WithoutItsContentsRowTheHardStageStepOpensNothingAndMasksAnOpenPopupOrEnds) {
    // The row belongs to the shared table, so the constness is cast away and what is changed here
    // would reach later tests unless put back.
    ContentsData* row = const_cast<ContentsData*>(TableManager::Instance()->GetContentsData(TutorialData_10000::kSTAGE_INDEX));
    ASSERT_NE(row, nullptr);
    // The row without its condition values, for this test only.
    struct Restore {
        ContentsData* Row;
        std::vector<ContentsData::ConditionValue> Kept;
        // Runs on every way out of the test, also when a failed ASSERT returns early, so the table
        // gets its values back.
        ~Restore() { Row->Value = Kept; }
    } restore{row, row->Value};
    // Must follow the construction of the guard, which copies the values; cleared earlier, there
    // would be nothing to restore.
    row->Value.clear();
    const StageChapterGroupData* other = TableManager::Instance()->GetStageGroupData(102);
    for (bool popupOpen : {true, false}) {
        SCOPED_TRACE(popupOpen);
        // Opened by hand, because without the row's values the step has no chapter to open a map
        // for and opens no popup either.
        if (popupOpen) PrefabCreator::CreateBundleSUI<StageInformationPopup>([other](StageInformationPopup* p) { p->UpdatePopup(other, false); });
        Runner()->StartTutorialGroup(kGROUP::HardStage);
        Run(0.35f);
        EXPECT_EQ(Get<StageFullPopup>(), nullptr) << "no map without its chapter";
        if (popupOpen) {
            ASSERT_EQ(CurrentID(), 10000);
            EXPECT_EQ(Get<StageInformationPopup>()->GroupIndex(), 102);
            EXPECT_GT(Runner()->CurrentData()->MaskRect.width, 0.0f);
        } else {
            EXPECT_EQ(Get<StageInformationPopup>(), nullptr);
            // With no popup there is no element with the key. The step keeps searching for the set
            // number of seconds, and the added 0.2 carries the run past that limit.
            Run(TutorialData::kTARGET_SEARCH_SECONDS + 0.2f);
            EXPECT_FALSE(Runner()->IsTutorialPlaying()) << "nothing to point at ends the run";
            // A run that ends for want of a target leaves the group uncleared, as a failed save
            // does.
            EXPECT_FALSE(DataManager::Instance()->IsTutorialClear(kGROUP::HardStage));
        }
        Runner()->DisposeObject();
        UIInstanceManager::Instance()->Destroy<StageInformationPopup>();
        Frame();
    }
}

} // namespace
