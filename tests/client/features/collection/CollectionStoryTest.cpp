/*
 * Tests the story part of the collection: the episode list of a chapter, the replay of its files,
 * the archive with its main and side story tabs, and the side story cards of one esper. Player
 * data is set first, a screen is opened, and its touch handlers are called directly. Results are
 * read from the story manager, the last UI sound, the pending requests and the log. No story
 * really runs to its end; the tests fire the end callback themselves, which moves on to the next
 * file or starts loading the lobby. Story manager, scene loader and censorship setting are shared
 * between tests, so teardown resets them.
 */
#include <string>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/data/tables/CharacterTables.h"
#include "client/features/character/growth/GuidingStoryConnectPopup.h"
#include "client/features/collection/CollectionScreens.h"
#include "client/features/collection/CollectionStorySideSlot.h"
#include "client/foundation/core/Constants.h"
#include "client/ui/badges/RedDotComponents.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/app/SceneLoader.h"
#include "client/stage/StageChapterListFullPopup.h"
#include "client/stage/StageTemplates.h"
#include "client/story/StoryManager.h"
#include "engine/core/Log.h"

namespace {

// The sample world: chapter 1 holds stage groups 101 to 106, whose normal stages are
// 101001 (an opening story), 101002 (an opening story), 101003 (no story), 101004 (both
// files), 101005 (a closing story only) and 101006; group 102's hard stage is 102002.
// Chapter 2's group 201 is the story-battle-story stage 201001. Esper 10101's row has its
// stories at positions 1 and 3 (stages 1010101, 1010102), an empty entry between.
class CollectionStoryTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        RegisterStageHubTemplates();
        RegisterCollectionScreenTemplates();
        GuidingStoryConnectPopup::RegisterTemplate();
        // Starts from no censorship setting, so the tests see the ordinary pictures unless they
        // install one.
        Constants::SetCensorshipSetting(nullptr);
        RedDotTreeConfig config;
        // The red dot tree is declared as patterns with parents. The key
        // GuidingStory.Slot_10105.Book_2, for example, fits the third pattern and hangs under
        // GuidingStory.Slot_10105.
        config.nodes = {{"GuidingStory", ""}, {"GuidingStory.Slot_{0}", "GuidingStory"}, {"GuidingStory.Slot_{0}.Book_{1}", "GuidingStory.Slot_{0}"}};
        RedDotManager::Instance()->Initialization(config);
    }
    // Screens opened from other screens are destroyed before the ones that opened them. The story
    // manager and the scene loader are touched only if they exist, so that cleaning up does not
    // create them, and a lobby load still under way is cancelled before the base fixture goes.
    void TearDown() override {
        UIInstanceManager::Instance()->Destroy<GuidingStoryConnectPopup>();
        UIInstanceManager::Instance()->Destroy<GuidingStory>();
        UIInstanceManager::Instance()->Destroy<CollectionStoryChapterListPopup>();
        UIInstanceManager::Instance()->Destroy<CollectionStory>();
        if (StoryManager::HasInstance()) StoryManager::Instance()->DisposeObject();
        if (SceneLoader::HasInstance()) SceneLoader::Instance()->CancelLoad();
        Constants::SetCensorshipSetting(nullptr);
        Frame();
        PopupTest::TearDown();
    }

    // Takes the list as JSON text and feeds it through the same parser as user data from the
    // server, so tests write only the fields they care about.
    static void SetEspers(const std::string& espers) {
        DataManager::Instance()->ParseToUserData(J(R"({"esperList": )" + espers + "}"));
    }
    // Key of the last clip on the UI player. In these tests 13 goes with a refused touch, 2 with
    // an accepted one and 7 with going back.
    static int LastUISound() { return UIPlayer()->GetKey(); }

    // Creates a new popup on each call, so a test that calls it in a loop has to destroy the
    // previous one first. The result is null if creation failed.
    CollectionStoryChapterListPopup* OpenChapter(int chapter) {
        auto* popup = PrefabCreator::CreateBundleSUI<CollectionStoryChapterListPopup>();
        if (popup) popup->UpdateUI(TableManager::Instance()->GetChapterGroupData(chapter));
        Frame();
        return popup;
    }
    // Finds an episode by its sub group and not by its place in the list, since the two differ
    // once a group is left out. Returns null for an unlisted one, and then leaves the open flag
    // untouched.
    static const StageChapterGroupData* Episode(const CollectionStoryChapterListPopup& popup, int subGroup, bool* open = nullptr) {
        for (const auto& [group, isOpen] : popup.Episodes())
            if (group->StageSubGroup == subGroup) {
                if (open) *open = isOpen;
                return group;
            }
        return nullptr;
    }
    // Like OpenChapter, creates a new screen on each call. The call type says from where it was
    // opened; the collection is the default.
    GuidingStory* OpenGuidingStory(int esper, GuidingStory::kCALL_TYPE callType = GuidingStory::kCALL_TYPE::Collection) {
        auto* story = PrefabCreator::CreateBundleSUI<GuidingStory>();
        if (story) story->UpdateUI(TableManager::Instance()->GetActorData(esper), callType);
        Frame();
        return story;
    }
    // Puts a card into one line so that a whole screen can be compared at once: its position, its
    // state, its episode text and, if locked, the unlock condition. Open and locked cards have
    // separate number labels, so the text is read from the one that belongs to the state.
    static std::vector<std::string> Cards(const GuidingStory& story) {
        std::vector<std::string> out;
        for (GuidingStorySlot* slot : story.Slots()) {
            const bool open = slot->IsOpen();
            const std::string number = (open ? slot->m_TextOfOpenEpisodeNumber : slot->m_TextOfLockEpisodeNumber)->GetText();
            out.push_back(std::to_string(slot->GetData().Index) + (open ? " open " : " locked ") + number +
                          (open ? "" : " / " + slot->m_UnlockCondition->GetText()));
        }
        return out;
    }
    // Keeps the order of the dots, as a test relies on the first one.
    static std::vector<std::string> RedDots(const GuidingStorySlot& slot) {
        std::vector<std::string> out;
        for (const auto& dot : slot.m_RedDot) out.push_back(dot->BoundKey());
        return out;
    }
    // Joins path and body, so one comparison covers the number of requests, their targets and
    // their exact content.
    static std::vector<std::string> Requests(const std::vector<platform::HttpRequest>& pending) {
        std::vector<std::string> out;
        for (const auto& request : pending) out.push_back(Path(request) + " " + Body(request).ToString());
        return out;
    }
};

TEST_F(CollectionStoryTest, AChapterListsItsStoryEpisodesOpenByEitherClearButPlaysOnlyAfterTheNormalOne) {
    // Group 1 gets its normal clear, group 2 only the hard one, and the others none, which gives
    // the three states that the list has to tell apart.
    SetClear(101001, 3);
    SetClear(102002, 3);  // group 102: only its hard stage cleared
    CollectionStoryChapterListPopup* popup = OpenChapter(1);
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> listed;
    for (const auto& [group, open] : popup->Episodes()) listed.push_back(std::to_string(group->StageSubGroup) + (open ? " open" : " closed"));
    EXPECT_EQ(listed, (std::vector<std::string>{"1 open", "2 open", "4 closed", "5 closed", "6 closed"}))
        << "101003 has no story file";
    EXPECT_EQ(popup->m_TextOfChapterNumber->GetText(), "CHAPTER01");
    EXPECT_EQ(popup->m_TextOfChapterName->GetText(), TextManager::Instance()->GetBundleText(61901));
    ASSERT_EQ(popup->m_ScrollRect->LiveCells().size(), 5u);
    auto* second = popup->m_ScrollRect->LiveCells()[1]->GetComponent<CollectionStoryChapterListSlot>();
    // The third cell belongs to sub group 4, because group 3 has no story and takes up no cell.
    auto* fourth = popup->m_ScrollRect->LiveCells()[2]->GetComponent<CollectionStoryChapterListSlot>();
    EXPECT_EQ(second->m_TextOfStoryNumber->GetText(), "02");
    EXPECT_TRUE(second->m_ObjectOfPlayButton->ActiveSelf());
    EXPECT_FALSE(fourth->m_ObjectOfPlayButton->ActiveSelf()) << "no play button while closed";

    StoryManager* stories = StoryManager::Instance();
    // Taken before the touch, so the check compares with this count and does not depend on stories
    // entered earlier.
    const int entered = stories->EnteredCount();
    second->OnTouch();
    EXPECT_EQ(LastUISound(), 13);
    EXPECT_TRUE(Dumped(TextManager::Instance()->GetBundleText(330221)));
    EXPECT_EQ(stories->EnteredCount(), entered) << "a hard clear opens the episode but does not play it";

    // Episode 1 has the normal clear, so the same kind of request that was refused for episode 2
    // now plays its file.
    popup->OnTouchSlotEvent(Episode(*popup, 1));
    EXPECT_EQ(LastUISound(), 2);
    EXPECT_TRUE(stories->IsPlayingStory());
    EXPECT_EQ(stories->StoryFile(), "Story_101001");
    EXPECT_FALSE(stories->CanSkipStory(*stories->m_CurrentStageData)) << "a replay is never skipped";
}

TEST_F(CollectionStoryTest, AReplayPlaysTheFilesItsStageTypeTellsThenLoadsTheLobby) {
    struct Case {
        int Chapter, SubGroup, Stage;
        std::vector<std::string> Files;
    };
    // Each row names a chapter, a sub group in it, the stage to clear, and the files expected in
    // the order they play.
    const Case cases[] = {
        {2, 1, 201001, {"Story_201001", "Story_201001_End"}},  // story, battle, story
        {1, 4, 101004, {"Story_101004_1"}},                    // a story-battle stage of two files plays its opening
        {1, 5, 101005, {"Story_101005_End"}},                  // battle then story: its one file
    };
    for (const Case& c : cases) {
        SetClear(c.Stage, 3);
        CollectionStoryChapterListPopup* popup = OpenChapter(c.Chapter);
        ASSERT_NE(popup, nullptr);
        // A new capture for each case, so the lobby line logged by an earlier case is not found
        // here.
        engine::LogCapture log;
        popup->OnTouchSlotEvent(Episode(*popup, c.SubGroup));
        StoryManager* stories = StoryManager::Instance();
        std::vector<std::string> played;
        // Each turn notes the running file and ends it, which starts the next one or finishes the
        // replay. Stage 201001 takes two turns, the others one. The guard stops after four, so a
        // story that never ends fails the comparison and does not hang the test.
        for (int guard = 0; stories->IsPlayingStory() && guard < 4; ++guard) {
            played.push_back(stories->StoryFile());
            // The lobby may only start loading after the last file; with two files, a load after
            // the first would cut off the second.
            EXPECT_FALSE(log.Contains("scene load: Lobby begins")) << c.Stage << " before " << stories->StoryFile() << " ended";
            stories->TriggerStoryEndCallback();
        }
        EXPECT_EQ(played, c.Files) << c.Stage;
        EXPECT_TRUE(log.Contains("scene load: Lobby begins")) << c.Stage;
        // The load was only needed as proof. It is cancelled, and the popup destroyed, so that the
        // next case starts without either.
        SceneLoader::Instance()->CancelLoad();
        UIInstanceManager::Instance()->Destroy<CollectionStoryChapterListPopup>();
        Frame();
    }
}

TEST_F(CollectionStoryTest, TheArchiveListsChaptersAndEspersInServiceAndRefusesWhatIsNotOpen) {
    // Only 10101 is owned, so the side story tab shows one usable esper next to others that are
    // missing.
    SetEspers(R"([{"esperId": "E1", "tid": 10101, "promotion": 2}])");
    auto* archive = PrefabCreator::CreateBundleSUI<CollectionStory>();
    ASSERT_NE(archive, nullptr);
    archive->UpdateUI(CollectionStory::kTAB_TYPE::MainStory);
    Frame();
    EXPECT_EQ(archive->Chapters().size(), TableManager::Instance()->GetChapterGroupDatas().size());
    EXPECT_TRUE(archive->m_ObjectOfChapterList->ActiveSelf());
    EXPECT_FALSE(archive->m_ObjectOfSideStory->ActiveSelf());
    // Asserted before the first cell is read below.
    ASSERT_FALSE(archive->m_ScrollOfChapterList->LiveCells().empty());
    EXPECT_NE(archive->m_ScrollOfChapterList->LiveCells()[0]->GetComponent<StageChapterSlot>(), nullptr) << "chapter cards";

    archive->UpdateUI(CollectionStory::kTAB_TYPE::SideStory);
    Frame();
    std::vector<int> espers;
    // Collects the indexes in list order, so the comparison also fixes the sorting.
    for (const ActorData* actor : archive->Espers()) espers.push_back(actor->Index);
    EXPECT_EQ(espers, (std::vector<int>{10101, 10102, 10103, 10104, 10105, 10106, 10107}))
        << "no enemy and not 10108, which is out of service";
    EXPECT_FALSE(archive->m_ObjectOfChapterList->ActiveSelf());
    EXPECT_TRUE(archive->m_ScrollOfChapterList->LiveCells().empty()) << "the other list is cleared";
    const auto& cells = archive->m_ScrollOfSideStory->LiveCells();
    ASSERT_GE(cells.size(), 2u);
    auto* owned = cells[0]->GetComponent<CollectionStorySideSlot>();
    auto* missing = cells[1]->GetComponent<CollectionStorySideSlot>();
    // The esper has stories at positions 1 and 3. With promotion 2 the first is open and the
    // second is not, hence 1 of 2; the esper not owned reads 0 of 2.
    EXPECT_EQ(owned->m_TextOfCount->GetText(), TextManager::Instance()->GetBundleTextFormating(330222, {1, 2}))
        << "promotion 2 opens the story at position 1, not the one at 3";
    EXPECT_EQ(missing->m_TextOfCount->GetText(), TextManager::Instance()->GetBundleTextFormating(330222, {0, 2}));
    EXPECT_FALSE(owned->m_ObjectOfLock->ActiveSelf());
    EXPECT_TRUE(missing->m_ObjectOfLock->ActiveSelf());
    // Owned or not, the cells bind their dot to the Slot_0 key here and not to one with the index
    // of their esper.
    for (auto* cell : cells)
        EXPECT_EQ(cell->GetComponent<CollectionStorySideSlot>()->m_RedDot->BoundKey(), "GuidingStory.Slot_0");
    // Counts the lit tabs, as checking the second one alone would miss a first tab that stayed on.
    const int onTabs = static_cast<int>(std::count_if(archive->m_LeftTab->m_ListOfTabSlots.begin(), archive->m_LeftTab->m_ListOfTabSlots.end(),
                                                      [](const auto& slot) { return slot->IsOn(); }));
    EXPECT_EQ(onTabs, 1);
    EXPECT_TRUE(archive->m_LeftTab->m_ListOfTabSlots[1]->IsOn());

    // The refused esper is touched first. While no story screen exists yet, a null lookup proves
    // that this touch opened nothing.
    missing->OnTouch();
    EXPECT_EQ(LastUISound(), 13);
    EXPECT_EQ(Get<GuidingStory>(), nullptr);
    owned->OnTouch();
    EXPECT_EQ(LastUISound(), 2);
    ASSERT_NE(Get<GuidingStory>(), nullptr);
    EXPECT_EQ(Get<GuidingStory>()->Esper()->Index, 10101);
    EXPECT_EQ(Get<GuidingStory>()->CallType(), GuidingStory::kCALL_TYPE::Collection);

    // Chapter 2 opens with content 1002, which the sample player has not reached.
    archive->OnTouchChapterSlotEvent(TableManager::Instance()->GetChapterGroupData(2));
    // The refusal shows in three ways: the sound, no chapter popup, and the message.
    EXPECT_EQ(LastUISound(), 13);
    EXPECT_EQ(Get<CollectionStoryChapterListPopup>(), nullptr);
    EXPECT_TRUE(Dumped(TextManager::Instance()->GetBundleText(357001)));

    archive->OnEscapeEvent();
    EXPECT_EQ(LastUISound(), 7);
    EXPECT_EQ(Get<CollectionStory>(), nullptr);
}

TEST_F(CollectionStoryTest, CardsSkipEmptyEntriesAndOpenWithThePromotionOfTheirPosition) {
    // 10105's row: an empty first entry, a story at position 2, an empty third entry and its
    // second story at position 4.
    const std::string e1 = TextManager::Instance()->GetBundleTextFormating(330228, {"01"});
    // Episode numbers count the stories and not the positions: the one at position 2 is episode 01
    // and the one at position 4 is episode 02.
    const std::string e2 = TextManager::Instance()->GetBundleTextFormating(330228, {"02"});
    // The promotion that a card asks for equals its position in the row, which is why the locked
    // cards below need 2 and 4.
    auto needs = [](int promotion) { return TextManager::Instance()->GetBundleTextFormating(312004, {promotion}); };
    struct Case {
        int Promotion;
        std::vector<std::string> Cards;
    };
    // Promotion 0 opens neither card, 3 reaches position 2 but not 4, and 4 opens both, so the
    // limit itself counts as enough.
    const Case cases[] = {
        {0, {"2 locked " + e1 + " / " + needs(2), "4 locked " + e2 + " / " + needs(4)}},
        {3, {"2 open " + e1, "4 locked " + e2 + " / " + needs(4)}},
        {4, {"2 open " + e1, "4 open " + e2}},
    };
    for (const Case& c : cases) {
        SetEspers(R"([{"esperId": "E5", "tid": 10105, "promotion": )" + std::to_string(c.Promotion) + "}]");
        GuidingStory* story = OpenGuidingStory(10105);
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(Cards(*story), c.Cards) << "promotion " << c.Promotion;
        const auto slots = story->Slots();
        ASSERT_EQ(slots.size(), 2u);
        // An open card binds its first dot to its own position, a locked one to Book_0. At
        // promotion 0 the card at position 2 therefore gives Book_0, and from promotion 2 on
        // Book_2.
        EXPECT_EQ(RedDots(*slots[0]).front(), c.Promotion >= 2 ? "GuidingStory.Slot_10105.Book_2" : "GuidingStory.Slot_10105.Book_0");
        UIInstanceManager::Instance()->Destroy<GuidingStory>();
        Frame();
    }
}

TEST_F(CollectionStoryTest, ALockedCardLeadsToGrowthAnOpenOneIsSelectedAndPlayed) {
    SetEspers(R"([{"esperId": "E1", "tid": 10101, "promotion": 2, "level": 1}])");
    GuidingStory* story = OpenGuidingStory(10101);
    ASSERT_NE(story, nullptr);
    const auto slots = story->Slots();
    ASSERT_EQ(slots.size(), 2u);
    // The enter button stays covered until a card is selected, and pressing it anyway is refused.
    EXPECT_TRUE(story->m_ObjectOfEnterStoryButtonLock->ActiveSelf());
    story->OnTouchEnterStory();
    EXPECT_EQ(LastUISound(), 13) << "nothing selected";
    EXPECT_FALSE(StoryManager::Instance()->IsPlayingStory());

    slots[1]->OnTouch();  // position 3, beyond promotion 2 (the row's second entry is empty)
    auto* connect = Get<GuidingStoryConnectPopup>();
    ASSERT_NE(connect, nullptr);
    const std::string name = TextManager::Instance()->GetBundleText(TableManager::Instance()->GetActorData(10101)->NAME_INDEX());
    // The message names the esper and promotion 3, the position of the touched card, not its place
    // as the second card on screen.
    EXPECT_EQ(connect->m_TextOfMessage->GetText(), TextManager::Instance()->GetBundleTextFormating(300052, {name, 3}));
    // Touching a locked card leads to growth but must not select it, or the enter button would
    // open up for a story that cannot be played.
    EXPECT_FALSE(story->SelectedData().has_value());
    connect->OnTouchCancel();
    Run(0.5f);

    slots[0]->OnTouch();
    EXPECT_EQ(LastUISound(), 2);
    ASSERT_TRUE(story->SelectedData().has_value());
    EXPECT_EQ(story->SelectedData()->Index, 1);
    EXPECT_FALSE(story->m_ObjectOfEnterStoryButtonLock->ActiveSelf());
    // The selected card grows over time, so its scale is read only after a short run.
    Run(0.3f);
    EXPECT_TRUE(slots[0]->IsSelected());
    EXPECT_GT(slots[0]->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_FALSE(slots[1]->IsSelected());

    // First play: the reward is asked for the story's position.
    story->OnTouchEnterStory();
    StoryManager* stories = StoryManager::Instance();
    ASSERT_TRUE(stories->IsPlayingStory());
    EXPECT_EQ(stories->StoryFile(), "SideStory_10101_01");
    // Nothing is sent when the story starts; the reward is requested once it has ended.
    EXPECT_TRUE(Pending().empty());
    engine::LogCapture log;
    stories->TriggerStoryEndCallback();
    // The storyIndex sent is the position in the esper's row, here 1.
    EXPECT_EQ(Requests(Pending()), (std::vector<std::string>{"/api/v1/stage/sideStoryReward {\"esperIndex\":10101,\"storyIndex\":1}"}));
    EXPECT_TRUE(log.Contains("scene load: Lobby begins"));
    // Answering takes the request off the pending list, which has to be empty for the replay check
    // below to mean anything.
    Answer("{}");
    SceneLoader::Instance()->CancelLoad();

    // Seen already: a replay asks nothing.
    SetClear(1010101, 0);
    story->OnTouchEnterStory();
    ASSERT_TRUE(stories->IsPlayingStory());
    stories->TriggerStoryEndCallback();
    EXPECT_TRUE(Pending().empty());
}

TEST_F(CollectionStoryTest, AnEsperNotOwnedShowsEveryCardLockedAndOffersNoWayToGrowth) {
    // With no espers at all, both cards are locked whatever their position.
    SetEspers("[]");
    GuidingStory* story = OpenGuidingStory(10101, GuidingStory::kCALL_TYPE::Lobby);
    ASSERT_NE(story, nullptr);
    const auto slots = story->Slots();
    ASSERT_EQ(slots.size(), 2u);
    for (GuidingStorySlot* slot : slots) EXPECT_FALSE(slot->IsOpen()) << slot->GetData().Index;
    // A card locked by promotion on an owned esper opens the growth popup. Here the esper is
    // missing and the screen was opened from the lobby, so the touch is only refused and selects
    // nothing.
    slots[0]->OnTouch();
    EXPECT_EQ(LastUISound(), 13);
    EXPECT_EQ(Get<GuidingStoryConnectPopup>(), nullptr);
    EXPECT_FALSE(story->SelectedData().has_value());
}

TEST_F(CollectionStoryTest, WithTheCensoredDisplayEveryCardShowsTheCommonPictureOfItsEpisode) {
    SetEspers(R"([{"esperId": "E1", "tid": 10101, "promotion": 2}])");
    // Runs the same screen without and with censoring, so the ordinary pictures serve as a control
    // for the replaced ones.
    for (const bool censored : {false, true}) {
        // Captures the flag by value, because the setting outlives this pass of the loop.
        Constants::SetCensorshipSetting([censored] { return censored; });
        GuidingStory* story = OpenGuidingStory(10101);
        ASSERT_NE(story, nullptr);
        const auto slots = story->Slots();
        ASSERT_EQ(slots.size(), 2u);
        EXPECT_EQ(SpriteName(slots[0]->m_ImageOfOpenIllust.Get()),
                  censored ? "Scene_GuidingStory_Common01_IsPrevent" : "Scene_GuidingStory_10101_1");
        // Promotion 2 leaves the second card locked, so its picture sits in the locked image. Its
        // name ends in 2, the episode number, although the story is at position 3.
        EXPECT_EQ(SpriteName(slots[1]->m_ImageOfLockIllust.Get()),
                  censored ? "Scene_GuidingStory_Common02_IsPrevent" : "Scene_GuidingStory_10101_2");
        // The next pass creates a new screen, so this one has to be gone before then.
        UIInstanceManager::Instance()->Destroy<GuidingStory>();
        Frame();
    }
}

} // namespace
