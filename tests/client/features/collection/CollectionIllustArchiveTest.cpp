/*
 * Drives the illustration archive screen and its viewer popup as a player would, then reads the
 * resulting widgets, texts, sounds and requests. Most tests put clears, items or a profile picture
 * into the user data first, because cells are checked as open or locked after the archive is
 * shown. A cell is then tapped and the viewer it opens is inspected. Rows that the tables do not
 * hold are made by copying a table row, changing it and handing it straight to the viewer. Frames
 * are run between an action and its checks so that the UI can catch up.
 */
#include <memory>
#include <string>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/player/UserInfoData.h"
#include "client/data/tables/BookTables.h"
#include "client/features/collection/CollectionIllust.h"
#include "client/features/collection/CollectionIllustPlayPopup.h"
#include "client/features/collection/CollectionScreens.h"
#include "client/foundation/core/Constants.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/story/StoryCharacterIllust.h"
#include "client/story/StoryTemplates.h"
#include "engine/spine/SkeletonGraphic.h"

namespace {

using Tab = CollectionIllust::kTAB_TYPE;

// The sample's chapter illustrations are 5001 to 5006: 5001, 5002, 5004 and
// 5006 open by stages 101001, 101002, 101003 and 101005; 5003 by esper 10101;
// 5005 (a five-animation cut-scene skeleton) by gold. 5007 is the guiding one.
class CollectionArchiveTest : public PopupTest {
protected:
    // The base fixture comes first, and the templates are registered before a test asks for a
    // prefab. The new userState gives the profile test an object to write representativeImage into
    // and keeps a value from one test out of the next.
    void SetUp() override {
        PopupTest::SetUp();
        RegisterCollectionScreenTemplates();
        User().userState = std::make_shared<UserStateData>();
    }
    // The censorship setting is global, so it is emptied here or the next test would run under it.
    // Both screens are destroyed and given a frame before the base fixture takes down what they
    // stand on.
    void TearDown() override {
        Constants::SetCensorshipSetting({});
        UIInstanceManager::Instance()->Destroy<CollectionIllustPlayPopup>();
        UIInstanceManager::Instance()->Destroy<CollectionIllust>();
        Frame();
        PopupTest::TearDown();
    }
    // Shows the archive on a tab, reusing one that is already up. The result is looked up after
    // the frame, so it is null if nothing was created and callers assert on it. Passing true for
    // isLobby gives the profile mode, where a row is chosen as the player's picture.
    static CollectionIllust* OpenArchive(Tab tab, bool isLobby = false) {
        PrefabCreator::CreateOrGetBundleSUI<CollectionIllust>([tab, isLobby](CollectionIllust* a) { a->UpdateUI(tab, isLobby); });
        Frame();
        return Get<CollectionIllust>();
    }
    // Keeps the order of the rows, so comparing the result checks the sorting as well as the
    // membership.
    static std::vector<int> Ids(const std::vector<const BookData*>& rows) {
        std::vector<int> ids;
        for (const BookData* row : rows) ids.push_back(row->Index);
        return ids;
    }
    // Looks a cell up by its object name, which carries the row index: 5002 is sought at
    // IllustList/Content/Illust_5002. The result is null when the current tab has no such cell,
    // for instance 5007 on the Chapter tab.
    static CollectionIllustListSlot* Cell(CollectionIllust& archive, int index) {
        engine::Transform* cell = archive.CacheTransform()->Find("IllustList/Content/Illust_" + std::to_string(index));
        return cell ? cell->GetSceneObject()->GetComponent<CollectionIllustListSlot>() : nullptr;
    }
    // Sends a tap through the input driver instead of calling the cell's handler, so the cell must
    // really be reachable by touch. Null can mean a missing cell or a tap that opened no viewer;
    // the expectation on the cell tells the two apart, since only a missing cell fails there.
    static CollectionIllustPlayPopup* Touch(CollectionIllust& archive, int index) {
        CollectionIllustListSlot* cell = Cell(archive, index);
        EXPECT_NE(cell, nullptr) << index;
        if (!cell) return nullptr;
        engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(cell->GetSceneObject()));
        Frame();
        return Get<CollectionIllustPlayPopup>();
    }
    // The animation looping on the skeleton's top track, or "" when none does.
    static std::string Playing(const CollectionIllustPlayPopup& popup) {
        const engine::spine::AnimationState* state = popup.m_SkeletonGraphic->AnimationState();
        if (!state) return {};
        // Goes from track 15 down and lets the first entry that is neither null nor an empty
        // animation decide. If that entry does not loop the answer is empty, even when a lower
        // track is looping something.
        for (int track = 15; track >= 0; --track)
            if (auto entry = state->GetCurrent(track); entry && !entry->IsEmptyAnimation()) return entry->Loop() ? entry->AnimationName() : "";
        return {};
    }
    // Counts toggles by their own active flag, so a hidden parent would not lower the number.
    static int ShownToggles(const CollectionIllustPlayPopup& popup) {
        int shown = 0;
        for (const auto& toggle : popup.m_ListOfStepToggle) shown += toggle->GetSceneObject()->ActiveSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(CollectionArchiveTest, TabsListTheirGroupsRowsAndCellsShowLocks) {
    // This one clear opens 5001, while 5002 waits for stage 101002 and stays locked, which gives
    // the test one cell of each kind.
    SetClear(101001, 3);
    CollectionIllust* archive = OpenArchive(Tab::Chapter);
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(Ids(archive->Rows()), (std::vector<int>{5001, 5002, 5003, 5004, 5005, 5006}));
    EXPECT_TRUE(archive->m_TopTab->m_ObjectOfHome->ActiveSelf());
    CollectionIllustListSlot* open = Cell(*archive, 5001);
    CollectionIllustListSlot* locked = Cell(*archive, 5002);
    ASSERT_NE(open, nullptr);
    ASSERT_NE(locked, nullptr);
    // The enabled and locked objects are separate, so both are checked on both cells; a cell
    // showing the two at once would fail.
    EXPECT_TRUE(open->m_ObjectOfEnable->ActiveSelf());
    EXPECT_FALSE(open->m_ObjectOfLock->ActiveSelf());
    EXPECT_FALSE(locked->m_ObjectOfEnable->ActiveSelf());
    EXPECT_TRUE(locked->m_ObjectOfLock->ActiveSelf());
    EXPECT_TRUE(Cell(*archive, 5005)->m_ObjectOfPlayIcon->ActiveSelf()) << "an animated row";
    EXPECT_FALSE(open->m_ObjectOfPlayIcon->ActiveSelf());

    // A locked row opens nothing: the lock sound and toast.
    EXPECT_EQ(Touch(*archive, 5002), nullptr);
    EXPECT_EQ(PlayingUISound(), CollectionIllust::kSOUND_LOCKED);
    EXPECT_TRUE(Dumped(TextManager::Instance()->GetBundleText(CollectionIllust::kLOCK_ILLUST_STRING)));

    // The tabs: the guiding rows on the Guiding tab, and the same on the Event tab.
    archive->m_LeftTab->m_ListOfSlot[1]->OnTouch();
    EXPECT_EQ(archive->TabType(), Tab::Guiding);
    EXPECT_EQ(Ids(archive->Rows()), (std::vector<int>{5007}));
    // Checks both halves of the switch: the new tab lights up and the old one goes dark.
    EXPECT_TRUE(archive->m_LeftTab->m_ListOfSlot[1]->m_ObjectOfSlotOn->ActiveSelf());
    EXPECT_FALSE(archive->m_LeftTab->m_ListOfSlot[0]->m_ObjectOfSlotOn->ActiveSelf());
    archive->m_LeftTab->m_ListOfSlot[2]->OnTouch();
    // Guiding and Event list the same single row here, so the tab type is what proves that the
    // second touch switched at all.
    EXPECT_EQ(archive->TabType(), Tab::Event);
    EXPECT_EQ(Ids(archive->Rows()), (std::vector<int>{5007}));
}

TEST_F(CollectionArchiveTest, LeftAndRightStepThroughTheOpenRowsWithWrap) {
    // These clears open 5001, 5002 and 5006. Row 5004 needs stage 101003, which is left out, so a
    // closed stretch lies between 5002 and 5006.
    for (int stage : {101001, 101002, 101005}) SetClear(stage, 3);
    CollectionIllust* archive = OpenArchive(Tab::Chapter);
    ASSERT_NE(archive, nullptr);
    CollectionIllustPlayPopup* popup = Touch(*archive, 5002);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Data()->Index, 5002);
    EXPECT_TRUE(popup->m_ObjectOfLeft->ActiveSelf());
    EXPECT_TRUE(popup->m_ObjectOfRight->ActiveSelf());
    struct Step {
        bool right;
        int shown;
    };
    // Starting at 5002, right skips the closed 5003 to 5005 and lands on 5006, right again wraps
    // from the end to 5001, and left wraps back from the start to 5006.
    for (const Step& step : {Step{true, 5006}, Step{true, 5001}, Step{false, 5006}}) {
        if (step.right) popup->OnTouchRightButton();
        else popup->OnTouchLeftButton();
        EXPECT_EQ(Get<CollectionIllustPlayPopup>(), popup) << "updated in place";
        EXPECT_EQ(popup->Data()->Index, step.shown);
        // The archive's selection has to follow the arrows, as it would otherwise still point at
        // the cell that was tapped.
        EXPECT_EQ(archive->SelectedData()->Index, step.shown);
    }
    // A still picture uses the image object alone; the skeleton and the bottom bar with the steps
    // stay off.
    EXPECT_TRUE(popup->m_ObjectOfImage->ActiveSelf());
    EXPECT_FALSE(popup->m_ObjectOfSkeleton->ActiveSelf());
    EXPECT_FALSE(popup->m_ObjectOfBottom->ActiveSelf());

    // With one open row of the group there is nowhere to step to.
    UIInstanceManager::Instance()->Destroy<CollectionIllustPlayPopup>();
    UIInstanceManager::Instance()->Destroy<CollectionIllust>();
    Frame();
    // Without dropping the earlier clears, three rows would still be open and the arrows would
    // rightly be shown.
    User().stageInfoList.reset();
    SetClear(101001, 3);
    archive = OpenArchive(Tab::Chapter);
    popup = Touch(*archive, 5001);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->m_ObjectOfLeft->ActiveSelf());
    EXPECT_FALSE(popup->m_ObjectOfRight->ActiveSelf());
}

TEST_F(CollectionArchiveTest, ASkeletonPlaysItsStepsLoopedUnderAFadingVeil) {
    // Row 5005 opens by gold, so this amount has to be in place before the archive is opened and
    // the cell tapped.
    SetItem(1001001, 100);
    CollectionIllust* archive = OpenArchive(Tab::Chapter);
    ASSERT_NE(archive, nullptr);
    CollectionIllustPlayPopup* popup = Touch(*archive, 5005);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_ObjectOfSkeleton->ActiveSelf());
    EXPECT_TRUE(popup->m_ObjectOfBottom->ActiveSelf());
    // Five animations: the steps are named by the five EP2 rows.
    ASSERT_EQ(popup->StepNames().size(), 5u);
    // Step names are keyed from 1, not 0, and the number in the config key is padded to two
    // digits: step 1 reads Book_GU_EP2_Button_01.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(popup->StepNames().at(i), TableManager::Instance()->GetConfigData(platform::Format("Book_GU_EP2_Button_{0:D2}", {i}))->StringValue);
    EXPECT_EQ(ShownToggles(*popup), 5) << "the first toggle and toggles 1 to 4";
    EXPECT_FALSE(popup->m_ListOfStepToggle[5]->GetSceneObject()->ActiveSelf());
    // Showing the row again starts over: the veil black until the first step plays a frame later.
    popup->UpdateUI(archive->SelectedData(), false);
    // Read before any frame has run, so the veil must be exactly opaque here. The next frame
    // starts step 1 and the fade together, which is why the alpha only has to be below 1 after it.
    EXPECT_EQ(popup->m_Veil->GetColor().a, 1.0f);
    Frame();
    EXPECT_EQ(Playing(*popup), popup->StepNames().at(1));
    EXPECT_LT(popup->m_Veil->GetColor().a, 1.0f);
    // Long enough for the fade to run down to almost nothing; the small tolerance avoids depending
    // on the exact last value.
    Run(1.2f);
    EXPECT_LT(popup->m_Veil->GetColor().a, 0.01f);

    // The toggle list counts from 0 and the steps from 1, so toggle 2 plays step 3.
    popup->m_ListOfStepToggle[2]->SetIsOn(true);
    Frame();
    EXPECT_EQ(Playing(*popup), popup->StepNames().at(3));

    // A skeleton of another count takes its own animations' names.
    BookData two = *TableManager::Instance()->GetBookData(5005);
    // Only the copy is changed, which leaves the shared table row as it was for other tests. The
    // viewer is given its address, so the copy has to stay in scope while the viewer may read it.
    two.Image = "Cut_101001_Gate";
    popup->UpdateUI(&two, false);
    Frame();
    // With two animations instead of five the config names do not apply, and the toggles drop from
    // five to two.
    EXPECT_EQ(popup->StepNames(), (std::map<int, std::string>{{1, "Idle"}, {2, "Open"}}));
    EXPECT_EQ(ShownToggles(*popup), 2);
    EXPECT_EQ(Playing(*popup), "Idle");

    // The veil sits on the popup canvas while the viewer is open and goes back with it.
    engine::Transform* popupCanvas = CanvasManager::Instance()->GetCanvas(kTAG::PopupCanvas)->GetTransform();
    // The veil is moved out of the viewer's own hierarchy, so closing the viewer has to deal with
    // it separately or it would stay behind on the canvas.
    EXPECT_EQ(popup->m_ObjectOfForward->GetTransform()->Parent(), popupCanvas);
    ASSERT_TRUE(engine::InputDriver::PressBack());
    Frame();
    // From here the popup pointer must not be used, as the viewer is gone; the veil is therefore
    // searched for by name on the canvas.
    EXPECT_EQ(Get<CollectionIllustPlayPopup>(), nullptr);
    EXPECT_EQ(popupCanvas->Find("Forward"), nullptr);
}

TEST_F(CollectionArchiveTest, UnderCensoringAWithheldSkeletonOffersOneStepAndPlaysNothing) {
    // The setting is a function, not a value; TearDown empties it again.
    Constants::SetCensorshipSetting([] { return true; });
    SetItem(1001001, 100);
    CollectionIllust* archive = OpenArchive(Tab::Chapter);
    ASSERT_NE(archive, nullptr);
    // A copy marked as withheld, used for both the cell and the viewer, so the table row itself
    // keeps its flag.
    BookData withheld = *TableManager::Instance()->GetBookData(5005);
    withheld.IsPrevent = true;
    CollectionIllustListSlot* cell = Cell(*archive, 5005);
    ASSERT_NE(cell, nullptr);
    // Censoring alone does not mark the cell. The mark appears only once the cell is given the row
    // with IsPrevent set.
    EXPECT_FALSE(cell->m_ObjectOfCensored->ActiveSelf());
    cell->UpdateUI(&withheld, true, false);
    EXPECT_TRUE(cell->m_ObjectOfCensored->ActiveSelf());

    // Opened directly, because a tap on the cell would go through the archive and not surely show
    // this altered copy. The lambda holds it by reference, which works since it lives until the
    // test ends.
    PrefabCreator::CreateOrGetBundleSUI<CollectionIllustPlayPopup>([&withheld](CollectionIllustPlayPopup* p) { p->UpdateUI(&withheld, false); });
    Frame();
    CollectionIllustPlayPopup* popup = Get<CollectionIllustPlayPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->StepNames().size(), 1u);
    EXPECT_EQ(ShownToggles(*popup), 1);
    Frame();
    // An empty name means that no looping animation was found on the tracks, although the skeleton
    // itself is loaded, as the next checks show.
    EXPECT_EQ(Playing(*popup), "");
    const engine::spine::Skeleton* skeleton = popup->m_SkeletonGraphic->Skeleton();
    ASSERT_NE(skeleton, nullptr);
    // The figure is tinted opaque black, leaving a silhouette, and the Cut_Prevent slot is fully
    // visible.
    EXPECT_EQ(skeleton->FindSlot("figure")->GetColor(), engine::Color(0, 0, 0, 1));
    EXPECT_EQ(skeleton->FindSlot("Cut_Prevent")->GetColor().a, 1.0f);
}

TEST_F(CollectionArchiveTest, TheProfileChoosesOrClearsItsIllustrationAndTheMergeKeepsTheClear) {
    for (int stage : {101001, 101002}) SetClear(stage, 3);
    // Row 5001 starts as the chosen picture, so its cell carries the equip mark and choosing it
    // again means clearing it.
    User().userState->representativeImage = 5001;
    CollectionIllust* archive = OpenArchive(Tab::Chapter, true);
    ASSERT_NE(archive, nullptr);
    EXPECT_FALSE(archive->m_TopTab->m_ObjectOfHome->ActiveSelf());
    EXPECT_TRUE(Cell(*archive, 5001)->m_ObjectOfProfileEquip->ActiveSelf());
    EXPECT_FALSE(Cell(*archive, 5002)->m_ObjectOfProfileEquip->ActiveSelf());
    EXPECT_FALSE(Cell(*archive, 5005)->m_ObjectOfPlayIcon->ActiveSelf()) << "no play mark in profile mode";

    struct Case {
        int row;
        bool unequip;
        int after;
        int toast;
    };
    // The order matters: the first case clears 5001 and leaves 0, and the second sets 5002 from
    // that empty state.
    const Case cases[] = {{5001, true, 0, CollectionIllustPlayPopup::kUSER_PROFILE_UNEQUIP_ILLUST_STRING},
                          {5002, false, 5002, CollectionIllustPlayPopup::kUSER_PROFILE_EQUIP_ILLUST_STRING}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The first pass refreshes the archive that is already open. The second has to create it
        // anew, because making a choice closes both screens.
        archive = OpenArchive(Tab::Chapter, true);
        CollectionIllustPlayPopup* popup = Touch(*archive, c.row);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->m_ObjectOfUnequip->ActiveSelf(), c.unequip);
        EXPECT_EQ(popup->m_ObjectOfEquip->ActiveSelf(), !c.unequip);
        EXPECT_FALSE(popup->m_ObjectOfBottom->ActiveSelf());
        EXPECT_FALSE(popup->m_TopTab->m_ObjectOfUIHide->ActiveSelf());
        // One handler serves both buttons; whether it sets or clears depends on the row shown
        // being the current picture.
        popup->OnTouchSetLobbyBackGround();
        // The user data changes at once, before the server has answered.
        EXPECT_EQ(User().userState->representativeImage, c.after);
        EXPECT_TRUE(Dumped(TextManager::Instance()->GetBundleText(c.toast)));
        Frame();
        EXPECT_EQ(Get<CollectionIllustPlayPopup>(), nullptr);
        EXPECT_EQ(Get<CollectionIllust>(), nullptr);
        const std::vector<platform::HttpRequest> pending = Pending();
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_NE(Path(pending[0]).find("game/changeImage"), std::string::npos);
        EXPECT_EQ(Body(pending[0])["bookId"].AsInt(), c.row) << "the chosen index, which the server clears";
        // For the first case the answer carries 0. The merge must store that 0 and not take it for
        // an absent value, or the old picture would return.
        Answer(R"({"userState": {"representativeImage": )" + std::to_string(c.after) + "}}");
        Frame();
        EXPECT_EQ(DataManager::Instance()->UserData()->userState->representativeImage, c.after);
    }
}

TEST_F(CollectionArchiveTest, AStoryIllustrationRowShowsItsObjectWithEveryPart) {
    RegisterStoryTemplates();
    // Borrows a table row and turns it into a prefab one; Image then names the story template to
    // create, so those templates have to be registered first.
    BookData row = *TableManager::Instance()->GetBookData(5001);
    row.Type = BookData::kTYPE::Prefab;
    row.Image = "Illust_GuidingStory_10101_01";
    PrefabCreator::CreateOrGetBundleSUI<CollectionIllustPlayPopup>([&row](CollectionIllustPlayPopup* p) { p->UpdateUI(&row, false); });
    Frame();
    CollectionIllustPlayPopup* popup = Get<CollectionIllustPlayPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_ObjectOfPrefab->ActiveSelf());
    EXPECT_FALSE(popup->m_ObjectOfImage->ActiveSelf());
    Brackwen::StoryMode::StoryCharacterIllust* illust = popup->PrefabSlot();
    ASSERT_NE(illust, nullptr);
    EXPECT_EQ(illust->CacheTransform()->Parent(), popup->m_ObjectOfPrefab->GetTransform());
    // Asserted so that the loop below cannot pass by having no parts to look at.
    ASSERT_FALSE(illust->m_Parts.empty());
    for (const auto& part : illust->m_Parts) EXPECT_TRUE(part.Root->ActiveSelf());

    // Shown again, the object is replaced, not added to.
    popup->UpdateUI(&row, false);
    Frame();
    EXPECT_EQ(popup->m_ObjectOfPrefab->GetTransform()->ChildCount(), 1);
    // A template the packs lack leaves the object as it was.
    BookData missing = row;
    missing.Image = "Illust_GuidingStory_99999_01";
    popup->UpdateUI(&missing, false);
    Frame();
    EXPECT_EQ(popup->m_ObjectOfPrefab->GetTransform()->ChildCount(), 1);
}

TEST_F(CollectionArchiveTest, AGuidingIllustrationOpensWithTheEsperItsStageAndThePromotion) {
    // 1010101 is the second side story of esper 10101.
    struct Case {
        const char* what;
        bool owned;
        int promotion;
        bool cleared;
        bool open;
    };
    // Three cases each lack exactly one condition and the last has them all, so a failing line
    // names the condition that was not honoured.
    const Case cases[] = {
        {"not owned", false, 6, true, false},
        {"not cleared", true, 6, false, false},
        {"promotion too low", true, 0, true, false},
        {"all three", true, 6, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Espers and clears are both emptied for each case; otherwise an esper or a clear from an
        // earlier case would satisfy a condition that this one means to leave out.
        User().esperList = std::make_shared<UserMap<int, UserEsperData>>();
        User().stageInfoList.reset();
        if (c.owned) {
            auto esper = std::make_shared<UserEsperData>();
            esper->esperId = "e1";
            esper->tid = 10101;
            esper->level = 1;
            esper->promotion = c.promotion;
            (*User().esperList)[10101] = esper;
        }
        if (c.cleared) SetClear(1010101, 3);
        EXPECT_EQ(CollectionIllust::CheckGuidingIllustOpen(1010101), c.open);
    }
    // The data of the last case is still in place, with the esper, the promotion and the clear all
    // given, so the refusal comes from the unknown stage alone.
    EXPECT_FALSE(CollectionIllust::CheckGuidingIllustOpen(424242)) << "no side story holds it";
}

} // namespace
