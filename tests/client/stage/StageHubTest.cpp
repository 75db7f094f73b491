/*
 * Drives the stage hub through its public handlers and reads the state of the cards, tabs and
 * popups it leads to. Each hub test opens the hub on the chapter tab and looks its cards up by
 * chapter number, since the cards are made by the hub. What is locked follows from the clear
 * records, so a test sets them before it opens or refills a screen. Entrances, unlocks and
 * closings are timed clips: checks before a Run see the state at the call, checks after it the
 * state once time has passed. Two tests leave the hub out and check the goal badges and the reward
 * popup directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageFixture.h"
#include "client/foundation/save/PreferenceManager.h"
#include "client/stage/StageRewardInformaiton.h"

namespace {

using kSTAGE_TYPE = StageChapterListFullPopup::kSTAGE_TYPE;

class StageHubTest : public StageTest {
protected:
    // The second callback counts how often the opener is told that the hub is done, which the back
    // button test reads.
    StageChapterListFullPopup* OpenHub() {
        return PrefabCreator::CreateBundleSUI<StageChapterListFullPopup>([](StageChapterListFullPopup* hub) { hub->UpdateUI(kSTAGE_TYPE::Chapter); },
                                                                           [this] { ++m_HubDisposed; });
    }
    // Cards without data are passed over, and a chapter that has no card gives null.
    static StageChapterSlot* Card(StageChapterListFullPopup& hub, int chapter) {
        for (StageChapterSlot* card : hub.m_MainStagePopup->ChapterSlots())
            if (card->m_Data && card->m_Data->StageMainGroup == chapter) return card;
        return nullptr;
    }
    // A toggle has two objects, and the look counts only when they disagree the right way: on
    // shown and off hidden. A type without a toggle gives false.
    static bool OnLook(const StageChapterListFullPopup& hub, kSTAGE_TYPE type) {
        for (const auto& toggle : hub.m_ButtonList)
            if (toggle.StageType == type) return toggle.OnObject->ActiveSelf() && !toggle.OffObject->ActiveSelf();
        return false;
    }
    int m_HubDisposed = 0;
};

TEST_F(StageHubTest, ChapterTitlesSplitBeforeTheirLastWordAndGoOnOneLineWhenTheyFit) {
    using L = engine::kSYSTEM_LANGUAGE;
    // The cut falls after the last space, which stays with the head, so head and tail joined give
    // the name back. "A  B" keeps both spaces in "A  ". A name without a space goes wholly to the
    // tail and leaves the head empty.
    const struct {
        const char* Name;
        const char* Head;
        const char* Tail;
    } splits[] = {{"Chapter 1: The Fallen City", "Chapter 1: The Fallen ", "City"}, {"Prologue", "", "Prologue"}, {"A  B", "A  ", "B"}, {"", "", ""}};
    for (const auto& row : splits) {
        const auto [head, tail] = StageChapterSlot::SplitTitle(row.Name);
        EXPECT_EQ(head, row.Head) << row.Name;
        EXPECT_EQ(tail, row.Tail) << row.Name;
    }
    // A measured single line is enough in English. The Japanese and Chinese rows take the one-line
    // layout even at 2 or 3 lines, while English at 2 and Korean at 3 do not.
    const struct {
        int Lines;
        L Language;
        bool OneLine;
    } layouts[] = {{1, L::English, true},          {2, L::English, false},          {3, L::Korean, false},
                   {2, L::Japanese, true},          {2, L::ChineseSimplified, true}, {3, L::ChineseTraditional, true}};
    for (const auto& row : layouts)
        EXPECT_EQ(StageChapterSlot::IsOneLineTitle(row.Lines, row.Language), row.OneLine) << row.Lines << " " << static_cast<int>(row.Language);

    // The first chapter's name fits one line: head and tail in the one-line row, a space apart.
    StageChapterListFullPopup* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    StageChapterSlot* card = Card(*hub, 1);
    ASSERT_NE(card, nullptr);
    const auto* oneLine = card->m_OpenSlot.GetTitle(StageChapterSlot::SlotTitleType::OneLine);
    const auto* twoLine = card->m_OpenSlot.GetTitle(StageChapterSlot::SlotTitleType::TwoLine);
    EXPECT_TRUE(oneLine->Root->ActiveSelf());
    EXPECT_FALSE(twoLine->Root->ActiveSelf());
    EXPECT_EQ(oneLine->Head->GetText(), "Chapter 1: The Fallen ");
    EXPECT_EQ(oneLine->Tail->GetText(), "City");
    // Two dots with a space between them, less the two dots alone, leave the width of the space.
    // The layout must put exactly this between head and tail.
    const float space = oneLine->Head->GetPreferredValues(". .").x - oneLine->Head->GetPreferredValues("..").x;
    EXPECT_GT(space, 0);
    EXPECT_FLOAT_EQ(card->m_OpenSlotOneLineTitleLayout->Spacing(), space);
    // This text only measures how many lines the name needs, so it must not stay visible.
    EXPECT_FALSE(card->m_LineCountSimulateText->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(card->m_OpenSlot.Index->GetText(), "01");
    EXPECT_EQ(SpriteName(card->m_OpenSlot.Thumbnail.Get()), "ChapterListImage_01");

    // Too long for its box, the name takes two lines.
    auto* wide = const_cast<StageChapterSlot::SlotTitle*>(twoLine);
    // The measuring text is narrowed to 200, so the same name now wraps. The slot has to be filled
    // again, because the line count is taken during UpdateSlot.
    card->m_LineCountSimulateText->GetTransform()->SetSizeDelta({200, 160});
    card->UpdateSlot(Tables().GetChapterGroupData(1));
    EXPECT_FALSE(oneLine->Root->ActiveSelf());
    EXPECT_TRUE(wide->Root->ActiveSelf());
    // The split is the same as on one line; only the row that carries it changes.
    EXPECT_EQ(wide->Head->GetText(), "Chapter 1: The Fallen ");
    EXPECT_EQ(wide->Tail->GetText(), "City");
}

TEST_F(StageHubTest, ALockedChapterIsRefusedAndAnOpenOneOpensItsMapOverTheHiddenHub) {
    StageChapterListFullPopup* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    // Lets the cards finish coming in before one is touched.
    Run(1);
    StageChapterSlot* second = Card(*hub, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->m_LockSlot.m_Root->ActiveSelf());
    second->OnTouch();
    EXPECT_TRUE(Dumped("This chapter is still locked."));
    EXPECT_EQ(UIPlayer()->GetKey(), MainChapterList::kSOUND_LOCKED);
    // The refusal must stop before any map is made, not merely show the notice.
    EXPECT_EQ(Get<StageFullPopup>(), nullptr);

    Card(*hub, 1)->OnTouch();
    StageFullPopup* map = Get<StageFullPopup>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->ChapterData(), Tables().GetChapterGroupData(1));
    EXPECT_EQ(map->LastClearScrolls(), 1);
    EXPECT_FALSE(hub->GetSceneObject()->ActiveSelf());
    CloseMap();
    EXPECT_TRUE(hub->GetSceneObject()->ActiveSelf()) << "the map's end shows the hub again";

    // A chapter row without a map: a notice of the text table, nothing opens.
    ChapterGroupData mapless;
    mapless.StageMainGroup = 9;
    // No card stands for this row, so the list's touch handler is called directly with it.
    hub->m_MainStagePopup->OnTouchSlotEvent(&mapless);
    EXPECT_TRUE(Dumped(TextManager::Instance()->GetBundleText(MainChapterList::kTEXT_NO_MAP)));
    EXPECT_EQ(Get<StageFullPopup>(), nullptr);
}

TEST_F(StageHubTest, ANewlyOpenedChapterPresentsItsUnlockOncePerPlayerButNeverTheFirst) {
    // The second chapter opens with the first chapter's boss.
    Clears({{101005, ""}});
    StageChapterListFullPopup* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    StageChapterSlot* first = Card(*hub, 1);
    StageChapterSlot* second = Card(*hub, 2);
    EXPECT_FALSE(first->IsNeedUnlockDirection());
    EXPECT_TRUE(second->IsNeedUnlockDirection());
    // The key joins the user id "p", a fixed text and the chapter number 2, so the mark belongs to
    // one player and one chapter. That is why player "q" below sees the unlock again.
    EXPECT_EQ(second->UnlockDirectionKey(), "p.StageChapterSlot.ChapterOpend.2");
    EXPECT_TRUE(hub->AnyMainChapterDirection());
    // Although the records already open the chapter, the card starts with its locked look and a
    // dead button, and changes only when the unlock plays.
    EXPECT_TRUE(second->m_LockSlot.m_Root->ActiveSelf());
    EXPECT_FALSE(second->m_OpenSlot.m_Root->ActiveSelf());
    EXPECT_FALSE(second->m_Button->Interactable());
    Run(0.7f);
    EXPECT_TRUE(second->m_OpenSlot.m_Root->ActiveSelf()) << "its show clip has ended";
    EXPECT_TRUE(second->m_RootAnimation->IsPlaying(second->m_AnimationUnlock));
    // The mark is already saved while the unlock clip is still playing; the button comes back only
    // later, after the next Run.
    EXPECT_TRUE(PreferenceManager::Instance()->HasKey(second->UnlockDirectionKey()));
    Run(1);
    EXPECT_TRUE(second->m_Button->Interactable());
    EXPECT_FALSE(hub->AnyMainChapterDirection());
    UIInstanceManager::Instance()->Destroy<StageChapterListFullPopup>();

    // Reopened: the open look at once.
    hub = OpenHub();
    // The earlier card pointers belonged to the destroyed hub, so the card is looked up again.
    second = Card(*hub, 2);
    EXPECT_TRUE(second->m_OpenSlot.m_Root->ActiveSelf());
    EXPECT_FALSE(second->m_LockSlot.m_Root->ActiveSelf());
    EXPECT_TRUE(second->m_Button->Interactable());
    UIInstanceManager::Instance()->Destroy<StageChapterListFullPopup>();

    // Another player sees it again; hiding the hub while cards appear counts it as shown.
    DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"userInfo": {"userId": "q"}})"));
    hub = OpenHub();
    second = Card(*hub, 2);
    // The new player's JSON has no stage list, yet the chapter still counts as newly open, so the
    // earlier record of 101005 stays in force.
    EXPECT_TRUE(second->IsNeedUnlockDirection());
    // No time has run since the hub opened, so the unlock has not played yet. Hiding has to bring
    // the card to its end state at once: marked as shown, open look, button alive.
    hub->Hide();
    EXPECT_FALSE(second->IsNeedUnlockDirection());
    EXPECT_TRUE(second->m_OpenSlot.m_Root->ActiveSelf());
    EXPECT_TRUE(second->m_Button->Interactable());
}

TEST_F(StageHubTest, CardsComeInOneByOneEachTimeTheChapterTabBecomesActive) {
    StageChapterListFullPopup* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->StageType(), kSTAGE_TYPE::Chapter);
    // A copy of the list, so the same cards can be followed through the tab changes below.
    std::vector<StageChapterSlot*> cards = hub->m_MainStagePopup->ChapterSlots();
    ASSERT_EQ(cards.size(), 2u);
    // Alpha returns -1 for a card without a CanvasGroup, so 0 means the group is there and fully
    // transparent.
    EXPECT_EQ(Alpha(cards[0]), 0);
    Run(0.25f);
    EXPECT_GT(Alpha(cards[0]), 0);
    EXPECT_EQ(Alpha(cards[1]), 0) << "the second card follows after the interval";
    Run(1);
    EXPECT_EQ(Alpha(cards[1]), 1);
    EXPECT_FALSE(hub->m_MainStagePopup->IsShowingSlots());

    hub->OnTouchTab(static_cast<int>(kSTAGE_TYPE::DailyDungeon));
    EXPECT_EQ(hub->StageType(), kSTAGE_TYPE::DailyDungeon);
    EXPECT_TRUE(OnLook(*hub, kSTAGE_TYPE::DailyDungeon));
    EXPECT_FALSE(OnLook(*hub, kSTAGE_TYPE::Chapter));
    EXPECT_FALSE(hub->m_MainStagePopup->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(hub->m_DailyDungeonPopup->GetSceneObject()->ActiveSelf());
    // The rewind happens when the tab is left, so a card does not flash at full alpha when the tab
    // comes back.
    EXPECT_EQ(Alpha(cards[0]), 0) << "back on the first frame";
    hub->UpdateUI(kSTAGE_TYPE::Chapter);
    // The entrance starts again although these cards have already come in once.
    EXPECT_TRUE(hub->m_MainStagePopup->IsShowingSlots());
    Run(1.5f);
    EXPECT_EQ(Alpha(cards[1]), 1);

    // The tab on show again: nothing happens, not even the toggles.
    const auto& chapterToggle = hub->m_ButtonList.front();
    // Put out of step by hand: an update that did any work would switch this object on again, so
    // finding it still off shows that the call returned early.
    chapterToggle.OnObject->SetActive(false);
    hub->UpdateUI(kSTAGE_TYPE::Chapter);
    EXPECT_FALSE(chapterToggle.OnObject->ActiveSelf());
    // The event tab shows no body.
    hub->UpdateUI(kSTAGE_TYPE::Event);
    EXPECT_TRUE(OnLook(*hub, kSTAGE_TYPE::Event));
    EXPECT_FALSE(hub->m_MainStagePopup->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(hub->m_DailyDungeonPopup->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(hub->m_ChallengeDungeonPopup->GetSceneObject()->ActiveSelf());
    // The challenge boss's stage opens with chapter 2's boss: refused with its toast.
    hub->UpdateUI(kSTAGE_TYPE::ChallengeDungeon);
    // The type is still that of the tab before, so a refused tab must not be stored as the current
    // one.
    EXPECT_EQ(hub->StageType(), kSTAGE_TYPE::Event);
    EXPECT_FALSE(hub->m_ChallengeDungeonPopup->GetSceneObject()->ActiveSelf());
}

TEST_F(StageHubTest, TheBackButtonTellsTheOpenerAtOnceAndTheHubGoesWhenItsClipEnds) {
    StageChapterListFullPopup* hub = OpenHub();
    ASSERT_NE(hub, nullptr);
    hub->OnTouchBack();
    EXPECT_EQ(m_HubDisposed, 1);
    EXPECT_EQ(UIPlayer()->GetKey(), StageChapterListFullPopup::kSOUND_CLOSE);
    EXPECT_NE(Get<StageChapterListFullPopup>(), nullptr) << "still fading out";
    Run(0.5f);
    EXPECT_EQ(Get<StageChapterListFullPopup>(), nullptr);
    // Counted again after the hub is gone, because the destruction must not tell the opener a
    // second time.
    EXPECT_EQ(m_HubDisposed, 1) << "disposed once";
}

TEST_F(StageHubTest, GoalBadgesShowOnePerGoalWithTheRecordsFlags) {
    engine::SceneObject* root = engine::SceneObject::CreateUI("Badges");
    std::vector<engine::Ref<engine::Image>> images;
    for (int i = 0; i < 3; ++i) images.emplace_back(UIChild(root->GetTransform(), "Badge", {40, 40})->AddComponent<engine::Image>());
    // Gives one entry per image: the sprite's name when its object is active, "-" when it is
    // hidden.
    auto look = [&] {
        std::vector<std::string> out;
        for (const auto& image : images) out.push_back(image->GetSceneObject()->ActiveSelf() ? SpriteName(image.Get()) : "-");
        return out;
    };
    using kBADGE = StageAchieveGoalBadge::kBADGE;
    UserStageDataNew::stageInfo record;
    // Flags are read by position: '1' gives the cleared sprite, '0' the empty one. With 2 goals
    // the third image has nothing to show and is hidden.
    record.star = "10";
    StageAchieveGoalBadge::UpdateBadgeSprite(2, &record, kBADGE::NormalClear, images);
    EXPECT_EQ(look(), (std::vector<std::string>{"Stage_ClearIcon_01", "Stage_ClearIcon_03", "-"}));
    // One flag for three goals: the goals past the end of the string count as not achieved. The
    // hard kind changes only the cleared sprite, from 01 to 02.
    record.star = "1";
    StageAchieveGoalBadge::UpdateBadgeSprite(3, &record, kBADGE::HardClear, images);
    EXPECT_EQ(look(), (std::vector<std::string>{"Stage_ClearIcon_02", "Stage_ClearIcon_03", "Stage_ClearIcon_03"}));
    // Without a record the one goal shows the empty sprite, and the two images left on by the call
    // before must be hidden again.
    StageAchieveGoalBadge::UpdateBadgeSprite(1, nullptr, kBADGE::NormalClear, images);
    EXPECT_EQ(look(), (std::vector<std::string>{"Stage_ClearIcon_03", "-", "-"}));

    // The goal lines: the badge of the stage's kind, the text formatted once its value is 1 or more.
    Clears({{102002, "101"}});
    auto* line = engine::SceneObject::CreateUI("Goal")->AddComponent<StageAchieveGoalElement>();
    line->m_BadgeImage = UIChild(line->GetTransform(), "Badge", {40, 40})->AddComponent<engine::Image>();
    line->m_GoalText = UIChild(line->GetTransform(), "Text", {400, 40})->AddComponent<engine::Text>();
    // The purpose picks the flag by position: in "101", 0 and 2 find '1' and get the badge of a
    // hard stage, while 1 finds '0' and gets Fail.
    const struct {
        int Purpose;
        int Id;
        kBADGE Badge;
        const char* Text;
    } goals[] = {{0, 1, kBADGE::HardClear, "Hit weak points 3 times or more"},
                 {1, 2, kBADGE::Fail, "Win within 10 turns"},
                 {2, 3, kBADGE::HardClear, "Win without losing an ally"}};
    for (const auto& goal : goals) {
        line->UpdateGoal(102002, goal.Purpose, goal.Id, true);
        EXPECT_EQ(line->Badge(), goal.Badge);
        EXPECT_EQ(line->m_GoalText->GetText(), goal.Text);
        EXPECT_EQ(line->m_GoalText->GetColor(), goal.Badge == kBADGE::Fail ? line->m_NotAchievedColor : line->m_AchievedColor);
    }
    line->UpdateGoal(101002, 0, 1, false);
    EXPECT_EQ(line->Badge(), kBADGE::Fail) << "no record of that stage";
}

TEST_F(StageHubTest, RewardGroupsListAllGoalsFirstThenEveryClearTaggedByWhatIsReceived) {
    auto* info = PrefabCreator::CreateBundleSUI<StageRewardInformaiton>([](StageRewardInformaiton* popup) {
        popup->UpdateReward(101002);
        popup->Show();
    });
    ASSERT_NE(info, nullptr);
    // Builds one string per group: the title, a colon, then the number of each active tag in cell
    // order.
    auto groups = [&] {
        std::vector<std::string> out;
        for (StageRewardScroll* scroll : info->RewardScrolls()) {
            std::string tags;
            for (RewardItem* cell : scroll->Cells())
                for (const auto& tag : cell->m_Tags)
                    if (tag.Root && tag.Root->ActiveSelf()) tags += " " + std::to_string(static_cast<int>(tag.Tag));
            out.push_back(scroll->TitleText() + ":" + tags);
        }
        return out;
    };
    const std::vector<std::string> fresh = groups();
    // Asserted, because the next lines index all three groups.
    ASSERT_EQ(fresh.size(), 3u);
    // Only the part before the colon is compared, so these lines check titles and order, not the
    // tags.
    EXPECT_EQ(fresh[0].substr(0, fresh[0].find(':')), "All goals reward");
    EXPECT_EQ(fresh[1].substr(0, fresh[1].find(':')), "First clear reward");
    EXPECT_EQ(fresh[2].substr(0, fresh[2].find(':')), "Clear reward");
    // The flag tells whether the reward was received. Before that, only the all-goals group has a
    // tag of its own; a received reward turns to Done, as the last of these lines shows for a
    // normal clear.
    EXPECT_EQ(StageRewardScroll::TagOf(kSTAGE_REWARD_GROUPS::Purpose_Allclear, false), RewardItem::kTAG::Achieve3Star);
    EXPECT_EQ(StageRewardScroll::TagOf(kSTAGE_REWARD_GROUPS::First_Clear, false), RewardItem::kTAG::Normal);
    EXPECT_EQ(StageRewardScroll::TagOf(kSTAGE_REWARD_GROUPS::Normal_Clear, false), RewardItem::kTAG::Normal);
    EXPECT_EQ(StageRewardScroll::TagOf(kSTAGE_REWARD_GROUPS::Normal_Clear, true), RewardItem::kTAG::Done);
    for (StageRewardScroll* scroll : info->RewardScrolls()) {
        ASSERT_FALSE(scroll->Cells().empty());
        // One cell for each reward row, so none is dropped or doubled.
        EXPECT_EQ(scroll->Cells().size(), scroll->m_RewardDatas.size());
    }

    // After the first clear its group reads received; a stage without an all-goals group lists two.
    Clears({{101002, "000"}});
    // Refills the open popup after the new record is in place. The three groups from before must
    // shrink to two, with no leftover row.
    info->UpdateReward(1002, 0, 1004);
    ASSERT_EQ(info->RewardScrolls().size(), 2u);
    // With no all-goals group the first clear moves up to index 0, so a group is told by its
    // division and not by its position.
    EXPECT_EQ(info->RewardScrolls()[0]->Division(), kSTAGE_REWARD_GROUPS::First_Clear);
    EXPECT_EQ(info->RewardScrolls()[1]->Division(), kSTAGE_REWARD_GROUPS::Normal_Clear);
    ASSERT_FALSE(info->RewardScrolls()[0]->Cells().empty());
    for (RewardItem* cell : info->RewardScrolls()[0]->Cells()) {
        // An empty tag list would let the loop below pass without checking anything.
        ASSERT_FALSE(cell->m_Tags.empty());
        for (const auto& tag : cell->m_Tags)
            if (tag.Root) {
                // Checked both ways: Done must be on and each other tag off, so a normal tag left
                // over from the first fill would fail here.
                EXPECT_EQ(tag.Root->ActiveSelf(), tag.Tag == RewardItem::kTAG::Done);
            }
    }

    // The back key fades it out, then it goes.
    info->OnEscapeEvent();
    // The flag drops at once, while the popup itself still exists and fades.
    EXPECT_FALSE(info->IsEscapeEvent);
    EXPECT_NE(Get<StageRewardInformaiton>(), nullptr);
    // After this run the popup is gone and `info` must not be used, so the last check asks Get
    // instead.
    Run(0.5f);
    EXPECT_EQ(Get<StageRewardInformaiton>(), nullptr);
}

} // namespace
