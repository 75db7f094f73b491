/*
 * Builds small stage maps as JSON, opens the map screen on them, and checks which nodes and lines
 * show, how far the map scrolls, and what its background, navigation and reveal do. InstallMap and
 * Clears come before OpenMap, because the screen is laid out from both when it opens; a test that
 * changes them for the layout closes the map and opens it again. The saved preferences outlast a
 * closed map, which is how a reveal happens once. One test links a single line without a map, and
 * the last one works on the tutorial manager alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "client/foundation/save/PreferenceManager.h"

namespace {

// The followers go in as raw list text: "" for none, "102,103" for two. They are group ids, as the
// node's own index is.
std::string Node(int index, const std::string& next, float x, float y = 0) {
    return R"({"StageIndex": )" + std::to_string(index) + R"(, "NextStageIndex": [)" + next + R"(], "AnchoredPosition": {"X": )" +
           std::to_string(x) + R"(, "Y": )" + std::to_string(y) + "}}";
}
// The backgrounds take their order from 0 and alternate between two pictures: 0 and 2 use _01, 1
// and 3 use _02. With 0 backgrounds the list is left empty, which the scroll test uses.
std::string Map(const std::vector<std::string>& nodes, int backgrounds = 1) {
    std::string list;
    for (const std::string& node : nodes) list += (list.empty() ? "" : ",") + node;
    std::string pictures;
    for (int i = 0; i < backgrounds; ++i)
        pictures += (i ? "," : "") + std::string(R"({"Order": )") + std::to_string(i) +
                    R"(, "Path": "Backgrounds/UI/StageMap_Chapter01_0)" + std::to_string(i % 2 + 1) + R"(.png", "AssetBundle": "Backgrounds"})";
    return R"({"Background": [)" + pictures + R"(], "Node": [)" + list + "]}";
}

using StageMapTest = StageTest;

// Groups 101-106 of the first chapter: 101 the prologue (101001), 102 and 103
// with hard stages (102002, 1020102), 104 a story, 105 the boss, 106 a side story.
TEST_F(StageMapTest, NodesShowFromTheStartNodesAndTheFollowersOfClearedNodesEachOnce) {
    // Nodes and Shown hold group ids, while Clears holds stage ids, each with its star string; an
    // empty string is a clear without a star.
    struct Row {
        const char* Name;
        std::vector<std::string> Nodes;
        std::vector<std::pair<int, std::string>> Clears;
        std::vector<int> Shown;
    };
    // A start node is one that no other node leads to, so in the second row 104 shows beside 101
    // with nothing cleared. In the hard-clear row 102002 alone brings out 103, without 101002. In
    // the loop 103 leads back to 102, which must neither be listed twice nor keep the search going
    // for ever.
    const std::vector<Row> rows = {
        {"one start node, nothing cleared", {Node(101, "102", 0), Node(102, "103", 500), Node(103, "", 900)}, {}, {101}},
        {"two start nodes", {Node(101, "102", 0), Node(104, "102", 300), Node(102, "", 600)}, {}, {101, 104}},
        {"a normal clear", {Node(101, "102", 0), Node(102, "103", 500), Node(103, "", 900)}, {{101001, ""}}, {101, 102}},
        {"a hard clear", {Node(101, "102", 0), Node(102, "103", 500), Node(103, "", 900)}, {{101001, ""}, {102002, ""}}, {101, 102, 103}},
        {"a node after two nodes",
         {Node(101, "102,103", 0), Node(102, "103", 500), Node(103, "", 900)},
         {{101001, ""}, {101002, ""}, {101003, ""}},
         {101, 102, 103}},
        {"a loop", {Node(101, "102", 0), Node(102, "103", 500), Node(103, "102", 900)}, {{101001, ""}, {101002, ""}, {101003, ""}}, {101, 102, 103}},
        {"a link to a node off the map", {Node(101, "107", 0)}, {{101001, ""}}, {101}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        InstallMap(Map(row.Nodes));
        Clears(row.Clears);
        StageFullPopup* map = OpenMap(&m_Chapter, false);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(Shown(*map), row.Shown);
        // Lines run only to followers on show.
        for (StageSlot* slot : map->StageSlots())
            for (int next : slot->NodeData->NextStageIndex) {
                // A slot exists just for a node on show. The last row links to 107, which has no
                // node at all, so the lookup gives null and that line must stay hidden too.
                const bool shown = map->FindSlotByGroup(next) != nullptr;
                EXPECT_EQ(Active(slot->LineConnector(next)), shown) << slot->NodeData->StageIndex << " to " << next;
            }
        CloseMap();
    }
}

TEST_F(StageMapTest, TheContentHoldsTheNodesOnShowAndScrollsNoFurtherThanTheRightmost) {
    // 103 waits for a clear of 102, so it counts for the width of the whole map (4000) but not for
    // the nodes on show (3000). The scroll limit is the ratio of the two: 3000 / 4000 = 0.75.
    InstallMap(Map({Node(101, "102", 0), Node(102, "103", 3000, 50), Node(103, "", 4000)}));
    Clears({{101001, ""}});
    StageFullPopup* map = OpenMap(&m_Chapter, false);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->JsonLimitX(), 4000);
    EXPECT_EQ(map->SlotLimitX(), 3000);
    const float width = map->m_StageScroll->Content()->SizeDelta().x;
    // 4560 is the rightmost node on show plus 1560. A wider viewport wins, so the content never
    // gets narrower than what it is seen through.
    EXPECT_EQ(width, std::max(map->m_StageScroll->Viewport()->RectWidth(), 4560.0f));
    // Nodes shift left by half of what the width has beyond 1560. At a width of 4560 that is 1500,
    // which puts 102 at 1500 instead of 3000.
    const float shift = (width - 1560) / 2;
    EXPECT_EQ(map->FindSlotByGroup(102)->SelfRectTransform->AnchoredPosition(), engine::Vector2(3000 - shift, 50));
    EXPECT_FLOAT_EQ(map->StageScrollLimit(), 0.75f);
    // A position is a share of the full 4000, not of the part that can be reached. Asking for 1.0
    // is cut to 0.75, and 0.75 * 4000 moves the content to -3000.
    map->SetStageScrollPosition(1.0f);
    EXPECT_FLOAT_EQ(map->StageScrollPosition(), 0.75f);
    EXPECT_FLOAT_EQ(ContentX(*map), -3000);
    map->SetStageScrollPosition(-1);
    EXPECT_FLOAT_EQ(ContentX(*map), 0);
    // Dragged past either end, the place still reads inside the map.
    map->m_StageScroll->Content()->SetAnchoredPosition({200, 0});
    EXPECT_EQ(map->StageScrollPosition(), 0);
    // -3900 alone would read as 0.975; the reading is cut to the same limit as the setting.
    map->m_StageScroll->Content()->SetAnchoredPosition({-3900, 0});
    EXPECT_FLOAT_EQ(map->StageScrollPosition(), 0.75f);
    CloseMap();

    // Every node at X 0 and no background: nowhere to scroll, nothing to change.
    InstallMap(Map({Node(101, "102", 0), Node(102, "", 0)}, 0));
    map = OpenMap(&m_Chapter, true);
    ASSERT_NE(map, nullptr);
    // The rightmost node is at 0, so there is no distance to divide by. Limit and position have to
    // come out as a plain 0, and with an empty background list the index stays at -1.
    EXPECT_EQ(map->StageScrollLimit(), 0);
    map->SetStageScrollPosition(0.5f);
    EXPECT_EQ(map->StageScrollPosition(), 0);
    EXPECT_EQ(ContentX(*map), 0);
    map->UpdateBackground(0.5f);
    EXPECT_EQ(map->CurrentBackgroundIndex(), -1);
}

TEST_F(StageMapTest, TheNearestNavigationLightsAndTheLastOneHasItsOwnLook) {
    // 102 is the rightmost node of the map and is on show, so the limit is 1 and the last
    // navigation can be reached.
    InstallMap(Map({Node(101, "102", 0), Node(102, "", 1000)}));
    Clears({{101001, ""}});
    StageFullPopup* map = OpenMap(&m_Chapter, false);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->m_Navigations.size(), 3u);
    // Gives the button and icon sprites of each navigation as one string, so a button lit without
    // its icon would fail as well.
    auto looks = [&] {
        std::vector<std::string> out;
        for (const auto& navigation : map->m_Navigations) out.push_back(SpriteName(navigation.Button.Get()) + " " + SpriteName(navigation.Icon.Get()));
        return out;
    };
    // 0.6 is nearer to the middle button at 0.5 than to the last one at 1. The lights are
    // refreshed in OnScrolled, which the test calls itself after each jump.
    map->SetStageScrollPosition(0.6f);
    map->OnScrolled();
    EXPECT_EQ(looks(), (std::vector<std::string>{"Stage_NavigationButtonBG_01 Stage_NavigationButtonIcon_01",
                                                 "Stage_NavigationButtonBG_02 Stage_NavigationButtonIcon_02",
                                                 "Stage_NavigationButtonBG_01 Stage_NavigationButtonIcon_01"}));
    map->SetStageScrollPosition(1);
    map->OnScrolled();
    EXPECT_EQ(looks()[2], "Stage_NavigationButtonBG_03 Stage_NavigationButtonIcon_03");
    EXPECT_EQ(looks()[1], "Stage_NavigationButtonBG_01 Stage_NavigationButtonIcon_01");

    // A touch glides there, never past the rightmost node on show, in at least 0.6 s.
    map->SetStageScrollPosition(0);
    map->OnTouchNavigation(0.5f);
    ASSERT_TRUE(map->NavigationTween());
    // Two samples of one glide: at 0.3 s it has to be on its way, and at 0.8 s, past the least
    // duration, it has to have arrived exactly.
    Run(0.3f);
    EXPECT_GT(map->StageScrollPosition(), 0);
    EXPECT_LT(map->StageScrollPosition(), 0.5f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(map->StageScrollPosition(), 0.5f);
    // OnScrolled is not called by hand here, so the glide itself has to keep the lights up to
    // date.
    EXPECT_EQ(looks()[1], "Stage_NavigationButtonBG_02 Stage_NavigationButtonIcon_02");
}

TEST_F(StageMapTest, TheBackgroundFollowsTheScrollAndCrossFadesThroughTheBuffer) {
    InstallMap(Map({Node(101, "", 0)}, 4));
    StageFullPopup* map = OpenMap(&m_Chapter, false);
    ASSERT_NE(map, nullptr);
    // The index is the scroll times the number of pictures, rounded down: 0.5 * 4 = 2 and 0.999 *
    // 4 gives 3. At 1.0 the product is 4, one past the end, and has to be held at 3. The last row
    // jumps back from 3 to 0, which sets up the fade checked below.
    const struct {
        float Scroll;
        int Index;
    } rows[] = {{0.5f, 2}, {0.999f, 3}, {1.0f, 3}, {0.0f, 0}};
    for (const auto& row : rows) {
        map->UpdateBackground(row.Scroll);
        EXPECT_EQ(map->CurrentBackgroundIndex(), row.Index) << row.Scroll;
    }
    // Index 0 took over from 3: the buffer holds 3's picture at full alpha and fades out.
    EXPECT_EQ(SpriteName(map->m_BackgroundImage.Get()), "StageMap_Chapter01_01");
    engine::Image* buffer = map->BackgroundImageBuffer();
    ASSERT_NE(buffer, nullptr);
    // Picture 3 uses the file _02 (3 % 2 + 1 = 2) and picture 0 uses _01, so the two images can be
    // told apart by name.
    EXPECT_EQ(SpriteName(buffer), "StageMap_Chapter01_02");
    EXPECT_FLOAT_EQ(buffer->GetColor().a, 1);
    Run(0.6f);
    EXPECT_FLOAT_EQ(buffer->GetColor().a, 0);
    // The picture drifts across its spare width as the map scrolls.
    const engine::Vector2 min = map->BackgroundMoveMin();
    const engine::Vector2 max = map->BackgroundMoveMax();
    // 0.1 * 4 is still index 0, so the picture stays and just its place changes, by a tenth of the
    // way from min to max.
    map->UpdateBackground(0.1f);
    EXPECT_EQ(map->m_BackgroundImage->GetTransform()->AnchoredPosition(), min + (max - min) * 0.1f);
}

TEST_F(StageMapTest, TheLastClearedNodeIsFocusedAndANewMainStoryFollowerRevealedOnce) {
    // 103 leads to the side story 106 first, then to the main story 104.
    InstallMap(Map({Node(101, "102", 0), Node(102, "103", 400), Node(103, "106,104", 800), Node(106, "", 1000, -200), Node(104, "", 1200)}));
    // With 103 cleared, both of its followers come on show in this one opening. The reveal has to
    // pass over 106, although it is listed first.
    Clears({{101001, ""}, {101002, "111"}, {101003, ""}});
    StageFullPopup* map = OpenMap(&m_Chapter, true);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Shown(*map), (std::vector<int>{101, 102, 103, 106, 104}));
    const std::string key = StageFullPopup::StageOpenedKey(104);
    EXPECT_EQ(key, "p.StageFullPopup.StageOpend.104");
    // The key is already there right after opening, before the line has been drawn, so closing the
    // map halfway does not bring the reveal back. 106 gets no key, because the side story was not
    // revealed.
    EXPECT_TRUE(PreferenceManager::Instance()->HasKey(key));
    EXPECT_FALSE(PreferenceManager::Instance()->HasKey(StageFullPopup::StageOpenedKey(106)));
    EXPECT_FLOAT_EQ(ContentX(*map), -1200) << "focused on the revealed node";
    StageSlot* revealed = map->FindSlotByGroup(104);
    StageLineConnect* line = map->FindSlotByGroup(103)->LineConnector(104);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(Alpha(revealed), 0) << "hidden until its line is drawn";
    EXPECT_TRUE(line->m_RootAnimation->IsPlaying(line->m_AnimationShow));
    EXPECT_FALSE(line->ConnectorRootDefault().IsZero()) << "the line's pieces are re-rooted for the drawing";
    Run(1.5f);
    EXPECT_EQ(Alpha(revealed), 1) << "the line's end shows the node";
    CloseMap();

    // Again: the same focus, no second reveal.
    map = OpenMap(&m_Chapter, true);
    ASSERT_NE(map, nullptr);
    // -1200 is the place of 104; the last cleared node, 103, would give -800. So the focus still
    // goes to the follower, though its saved key now stops the drawing of the line.
    EXPECT_FLOAT_EQ(ContentX(*map), -1200);
    line = map->FindSlotByGroup(103)->LineConnector(104);
    EXPECT_FALSE(line->m_RootAnimation->IsPlaying(line->m_AnimationShow));
    EXPECT_TRUE(line->ConnectorRootDefault().IsZero()) << "a pooled line comes back with its root restored";
    CloseMap();

    // Nothing cleared: the last node on show is focused and nothing is revealed.
    Clears({});
    map = OpenMap(&m_Chapter, true);
    EXPECT_EQ(ContentX(*map), 0);
    EXPECT_FALSE(PreferenceManager::Instance()->HasKey(StageFullPopup::StageOpenedKey(102)));
}

TEST_F(StageMapTest, ALineRunsFromTheStartCapToTheTargetAndTakesTheTargetsSprites) {
    // The pool is emptied and refilled with a single line, so Pop hands out a new one and not one
    // that an earlier map has already linked.
    Pooling::Instance()->Clear<StageLineConnect>();
    PrefabCreator::CreatePoolBundle<StageLineConnect>(1);
    engine::SceneObject* parent = engine::SceneObject::CreateUI("Parent");
    parent->GetTransform()->SetSizeDelta({2000, 2000});
    engine::SceneObject* target = UIChild(parent->GetTransform(), "Target", {200, 200});
    StageLineConnect* line = Pooling::Instance()->Pop<StageLineConnect>(parent->GetTransform());
    ASSERT_NE(line, nullptr);
    // The figures in the table below are worked out from these two prefab values, so a change to
    // either stops the test here instead of in the arithmetic.
    ASSERT_EQ(line->m_ConnectorSpriteBorder, 8);
    ASSERT_EQ(line->m_GapOfNextNode, engine::Vector2(-110, 0));
    // First row: the line starts at 12 - 4 = 8 and ends at 500 - 110 - 32 + 4 = 362, so its middle
    // is 185 and its length 354. The border of 8 is added to the width so that the piece reaches
    // under both caps. Second row: the end is at 300 - 110 - 28 = 162, so the run is 154 across
    // and 400 up, with the middle at 85, 200.
    const struct {
        engine::Vector2 Target;
        StageSeqData::kSTAGE_TYPE Type;
        engine::Vector2 Middle;
        float Angle;
        float Width;
        const char* Line;
        engine::kIMAGE_TYPE Drawn;
        const char* End;
    } rows[] = {
        // Start: the start cap's right edge (12) less b/2; end: the end cap (at 500 - 110) left edge (-32) plus b/2.
        {{500, 0}, StageSeqData::kSTAGE_TYPE::BossBattle, {185, 0}, 0, 354 + 8, "Stage_StageLine_01_LineOnly", engine::kIMAGE_TYPE::Sliced,
         "Stage_StageLine_01"},
        {{300, 400}, StageSeqData::kSTAGE_TYPE::SideStory, {85, 200}, std::atan2(400.0f, 154.0f) * 57.29578f,
         std::sqrt(154.0f * 154 + 400 * 400) + 8, "Stage_StageLine_03_LineOnly", engine::kIMAGE_TYPE::Tiled, "Stage_StageLine_03"},
    };
    for (const auto& row : rows) {
        target->GetTransform()->SetAnchoredPosition(row.Target);
        // The same line is linked again for the second row, so LinkConnector has to replace all
        // that the first one set, including the change from a sliced to a tiled image.
        line->LinkConnector(target->GetTransform(), row.Type);
        engine::Transform* piece = line->Connector();
        EXPECT_NEAR(piece->LocalPosition().x, row.Middle.x, 1e-3);
        EXPECT_NEAR(piece->LocalPosition().y, row.Middle.y, 1e-3);
        EXPECT_NEAR(piece->LocalEulerAngles().z, row.Angle, 1e-2);
        EXPECT_NEAR(piece->RectWidth(), row.Width, 1e-3);
        // Half of the border of 8 on either side: the line meets each cap 4 inside its edge.
        EXPECT_EQ(line->ConnectFromOffset(), engine::Vector2(-4, 0));
        EXPECT_EQ(line->ConnectNextOffset(), engine::Vector2(4, 0));
        EXPECT_EQ(SpriteName(line->ConnectorImage()), row.Line);
        // The start cap shares the picture of the line; the end cap has the full one of the
        // target's type.
        EXPECT_EQ(SpriteName(line->ConnectorFromImage()), row.Line);
        EXPECT_EQ(line->ConnectorImage()->Type(), row.Drawn);
        EXPECT_EQ(SpriteName(line->ConnectorNextImage()), row.End);
    }
    // The bounding rectangle of the pieces, in the parent's space.
    const engine::Rect none = StageLineConnect::GetBoundingRectOfRects(nullptr, {line->Connector()});
    EXPECT_EQ(none.width, 0);
    // The target still stands at 300, 400 from the second row. It is 200 wide and high around its
    // centre, so its lower left corner is at 200, 300.
    const engine::Rect one = StageLineConnect::GetBoundingRectOfRects(parent->GetTransform(), {target->GetTransform()});
    EXPECT_NEAR(one.x, 200, 1e-3);
    EXPECT_NEAR(one.y, 300, 1e-3);
    EXPECT_NEAR(one.width, 200, 1e-3);
}

TEST_F(StageMapTest, ATouchedNodeIsSelectedWithItsLineAndTheClosedPopupDeselectsIt) {
    InstallMap(Map({Node(101, "102", 0), Node(102, "", 500)}));
    Clears({{101001, ""}});
    StageFullPopup* map = OpenMap(&m_Chapter, false);
    ASSERT_NE(map, nullptr);
    StageSlot* node = map->FindSlotByGroup(102);
    node->OnTouch();
    auto* popup = Get<StageInformationPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GroupData(), node->GroupData);
    EXPECT_TRUE(node->m_RootAnimation->IsPlaying(node->m_AnimationSelectOn));
    // The line that lights up is the one leading into the node, so it belongs to the slot of 101
    // and not to the touched 102.
    StageLineConnect* line = map->FindSlotByGroup(101)->LineConnector(102);
    EXPECT_TRUE(line->m_RootAnimation->IsPlaying(line->m_AnimationSelect));
    // Another node refreshes the open popup.
    map->FindSlotByGroup(101)->OnTouch();
    EXPECT_EQ(Get<StageInformationPopup>(), popup);
    EXPECT_EQ(popup->GroupData()->INDEX(), 101);
    // The popup is closed from outside, not through the map. The map still has to notice it and
    // deselect the node that was touched last, which is 101 by now.
    UIInstanceManager::Instance()->Destroy<StageInformationPopup>();
    EXPECT_TRUE(map->FindSlotByGroup(101)->m_RootAnimation->IsPlaying(node->m_AnimationSelectOff));
    // A message of another kind is ignored.
    map->ReceiveObject(std::any(7), node);
    // The pair switches horizontal dragging off and on again, and no other test covers the way
    // back.
    map->Notify(StageFullPopup::kNOTIFY::DisableScroll);
    EXPECT_FALSE(map->m_StageScroll->Horizontal());
    map->Notify(StageFullPopup::kNOTIFY::ActiveScroll);
    EXPECT_TRUE(map->m_StageScroll->Horizontal());
}

TEST_F(StageMapTest, TheHardRowAndTheHardTutorialWaitForHardMode) {
    // The sample map: group 102 has a hard battle; hard mode opens with the first star of chapter 1.
    const ChapterGroupData* chapter = Tables().GetChapterGroupData(1);
    ASSERT_NE(chapter, nullptr);
    Clears({{101001, ""}});
    // Made before the map opens, so that it also catches warnings logged while the map is being
    // built.
    engine::LogCapture closed;
    StageFullPopup* map = OpenMap(chapter, false);
    EXPECT_EQ(closed.CountContaining("'$HardStage'", engine::kLOG_LEVEL::Warning), 0);
    StageSlot* node = map->FindSlotByGroup(102);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(Active(node->m_ClearBadge->m_BadgeRootNormal.Get()));
    EXPECT_FALSE(Active(node->m_ClearBadge->m_BadgeRootHard.Get()));
    EXPECT_FALSE(Active(node->m_BadgeDivideLine.Get()));
    CloseMap();

    // 101005 is cleared with an empty star string. This separates the two conditions: hard mode
    // asks for a star, and one more clear does not stand in for it.
    Clears({{101001, ""}, {101005, ""}});
    map = OpenMap(chapter, false);
    EXPECT_FALSE(Active(map->FindSlotByGroup(102)->m_ClearBadge->m_BadgeRootHard.Get())) << "a clear without a star opens nothing";
    EXPECT_FALSE(TutorialManager::Instance()->IsTutorialPlaying());
    CloseMap();
    // Now 101002 has its stars. The badge and the dividing line are read from a newly opened map,
    // with the slot looked up again, since the old one went with the closed map.
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(
        R"({"stageList": [{"tid": 101001, "firstClearDate": 1}, {"tid": 101002, "star": "111", "starCount": 3, "firstClearDate": 1}]})"));
    map = OpenMap(chapter, false);
    node = map->FindSlotByGroup(102);
    EXPECT_TRUE(Active(node->m_ClearBadge->m_BadgeRootHard.Get()));
    EXPECT_TRUE(Active(node->m_BadgeDivideLine.Get()));
    // The hard stages' explanation starts with the map, once.
    EXPECT_TRUE(TutorialManager::Instance()->IsTutorialPlaying());
    // The manager is shared, so a tutorial left playing would run on into the map opened next and
    // into later tests.
    TutorialManager::Instance()->DisposeObject();
    // The side story after 103 is a sub node; the boss its own look.
    Clears({{101001, ""}, {101002, ""}, {101003, ""}, {101004, ""}});
    CloseMap();
    map = OpenMap(chapter, false);
    // A slot carries three looks and points to the one in use, so comparing the pointers tells
    // which was chosen.
    EXPECT_EQ(map->FindSlotByGroup(106)->CurrentSlot.Get(), map->FindSlotByGroup(106)->m_StageSub.Get());
    EXPECT_EQ(map->FindSlotByGroup(105)->CurrentSlot.Get(), map->FindSlotByGroup(105)->m_StageLast.Get());
    EXPECT_EQ(map->FindSlotByGroup(102)->CurrentSlot.Get(), map->FindSlotByGroup(102)->m_StageMain.Get());
}

TEST_F(StageMapTest, ATutorialGroupStartsOnceUnlessCleared) {
    using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;
    TutorialManager* tutorial = TutorialManager::Instance();
    ScopedTutorialStep step(kGROUP::Exploration);
    ASSERT_FALSE(tutorial->IsTutorialPlaying());
    step.Start();
    EXPECT_TRUE(tutorial->IsTutorialPlaying());
    // A second Start while the group is playing must not stack up: a single End has to be enough
    // to finish it.
    step.Start();
    step.End();
    EXPECT_FALSE(tutorial->IsTutorialPlaying()) << "asked twice, the group restarts and its one step ends it";
    // The record marks the group as done on the player's side. Start reads it at the time of the
    // call, so the same step object that worked above now does nothing.
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"tutorialList": [{"groupId": 1400}]})"));
    step.Start();
    EXPECT_FALSE(tutorial->IsTutorialPlaying()) << "cleared";
}

} // namespace
