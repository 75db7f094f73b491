/*
 * Opens the chipset upgrade screen once per tab and checks that the tutorial runner starts that
 * tab's first step, with its mask over a marked element of the screen. Each tab is then opened
 * again with its group recorded as seen, and nothing may start. The runner, the screen and the
 * user's tutorial list outlive a single pass, so each pass clears them for the next.
 */
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "client/features/inventory/ChipsetScreens.h"
#include "client/features/tutorial/TutorialData.h"
#include "client/features/tutorial/TutorialManager.h"

namespace {

// The chipset upgrade screen starts its tab's first explanation at every fill,
// over the elements of that tab's page.
class ChipsetTutorialTest : public InventoryTest {
protected:
    using kTAB_TYPE = ChipsetUpgrade::kTAB_TYPE;
    using kGROUP = TutorialDialogueData::kTUTORIAL_GROUP;

    void SetUp() override {
        InventoryTest::SetUp();
        User().userInfo = std::make_shared<UserInfoData>();
        User().userInfo->userId = "chipset-tutorial";
        // The runner the game starts with; the screen asks it only when it is there.
        TutorialManager::Instance();
    }
    // The runner is disposed while the screen its step points at still exists, and the base
    // clean-up comes last.
    void TearDown() override {
        TutorialManager::Instance()->DisposeObject();
        UIInstanceManager::Instance()->Destroy<ChipsetUpgrade>();
        Frame();
        InventoryTest::TearDown();
    }
    // Level 12 is enough to open all three tabs. No frame is run here; the caller lets time pass
    // itself.
    static ChipsetUpgrade* Open(kTAB_TYPE tab) {
        auto chipset = Chipset("c", 40101, 12);
        chipset->subSlotData = {{10101, 300, false}, {20102, 16, false}, {30102, 80, false}};
        std::shared_ptr<const UserChipsetData> shown = chipset;
        PrefabCreator::CreateBundleSUI<ChipsetUpgrade>([tab, shown](ChipsetUpgrade* screen) {
            UIOrderManager::Instance()->SetTopSUI(screen);
            screen->UpdateUI(tab, shown);
        });
        return Get<ChipsetUpgrade>();
    }
};

TEST_F(ChipsetTutorialTest, EachTabStartsItsOwnGroupOverItsPageUnlessSeen) {
    struct Case {
        kTAB_TYPE Tab;
        kGROUP Group;
        int First;
        const char* Key;
    };
    for (const Case& c : {Case{kTAB_TYPE::Levelup, kGROUP::ChipsetLevelUp, 90000, TutorialData::kKEY_CHIPSETINFORMATION_LEVEL_LEVEL_RECT},
                          Case{kTAB_TYPE::Option, kGROUP::ChipsetOption, 100000, TutorialData::kKEY_CHIPSETINFORMATION_OPTION_OPTION_RECT},
                          Case{kTAB_TYPE::Overclock, kGROUP::ChipsetOverclock, 110000, TutorialData::kKEY_CHIPSETINFORMATION_OVERCLOCK_OPTION_RECT}}) {
        SCOPED_TRACE(static_cast<int>(c.Tab));
        ChipsetUpgrade* screen = Open(c.Tab);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->TabType(), c.Tab);
        Run(0.35f);
        TutorialData* step = TutorialManager::Instance()->CurrentData();
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->ID(), c.First);
        // The marker is looked up by key alone, so the parent check below shows that it belongs to
        // the screen just opened.
        const engine::Transform* element =
            TutorialData::GetObjectRectTransform<TutorialRect>([&c](const TutorialRect& marker) { return marker.Key == c.Key; });
        ASSERT_NE(element, nullptr) << c.Key;
        EXPECT_TRUE(element->IsChildOf(screen->GetSceneObject()->GetTransform()));
        const engine::Rect shown = TutorialData::GetScreenRectFromRectTransform(element);
        EXPECT_EQ(step->MaskRect.x, shown.x);
        EXPECT_EQ(step->MaskRect.y, shown.y);
        // Keeps an empty rectangle from passing as a match.
        EXPECT_GT(step->MaskRect.width, 0.0f);
        // Without this the first run could still be playing when the seen case is checked.
        TutorialManager::Instance()->DisposeObject();
        UIInstanceManager::Instance()->Destroy<ChipsetUpgrade>();
        Frame();

        // Seen, the same fill starts nothing.
        DataManager::Instance()->ParseToUserData(
            platform::JSONNode::Parse(R"({"tutorialList": [{"groupId": )" + std::to_string(static_cast<int>(c.Group)) + "}]}"));
        Open(c.Tab);
        // The unseen tab had started its step within the same 0.35 seconds, so silence here comes
        // from the seen record and not from looking too early.
        Run(0.35f);
        EXPECT_FALSE(TutorialManager::Instance()->IsTutorialPlaying());
        UIInstanceManager::Instance()->Destroy<ChipsetUpgrade>();
        Frame();
        DataManager::Instance()->ParseToUserData(platform::JSONNode::Parse(R"({"tutorialList": []})"));
    }
}

} // namespace
