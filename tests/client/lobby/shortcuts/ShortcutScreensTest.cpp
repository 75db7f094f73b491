/*
 * Follows shortcut ids with integer arguments through ShortcutManager and checks which screen
 * opens, what it was told to show, and whether a screen that is already open is touched. SetUp
 * installs a prefab pack and small data tables before it initializes the manager. The tests then
 * put espers and guides into the user data, call Follow, and read the result from the live screen
 * with Get. User data has to be in place before Follow, because the choice of esper or guide
 * depends on it. Loops that need a newly opened screen for each case destroy the old one at the
 * end of the pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/SceneLoader.h"
#include "client/features/character/growth/CharacterPromotion.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/features/collection/CollectionMenuFullPopup.h"
#include "client/features/shop/Shop.h"
#include "client/ui/tips/TipFullPopup.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/lobby/MissionMain.h"
#include "client/ui/common/PopupFixture.h"
#include "engine/scene/SceneManager.h"

namespace {

using Args = std::vector<int>;

// Each screen a shortcut opens here comes from a pack entry naming a bare
// template of its class: the screen factory hands out plain components.
template <typename T>
engine::PackSourceAsset Fake() {
    // SetUp runs before each test and would register the same name again, so the registry is asked
    // first. The class name keeps the templates of different screens apart.
    const std::string fake = "Test/Shortcut/" + std::string(T::ClassName());
    if (!engine::Resources::HasTemplate(fake))
        engine::Resources::RegisterTemplate(fake, [](engine::SceneObject& root) {
            root.GetTransform()->SetIsRect(true);
            root.AddComponent<T>()->ParentCanvasTag = kTAG::UICanvas;
        });
    // The raw string stops right after the opening quote of the value, and the last piece closes
    // quote and brace, so the entry reads {"template": "Test/Shortcut/..."}.
    return testpacks::Asset(PrefabPaths::GetPath<T>() + ".prefab", engine::kASSET_KIND::Template, R"({"template": ")" + fake + "\"}");
}

// Esper 10101 caps at level 20 before its first promotion; guide 20101 caps at 10, then 20.
class ShortcutScreensTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // The tips browser is its real template: the test reads what it shows.
        TipFullPopup::RegisterTemplate();
        // Here the template field holds the prefab path itself, while the asset name is that path
        // plus ".prefab".
        const engine::PackSourceAsset tips = testpacks::Asset(PrefabPaths::GetPath<TipFullPopup>() + ".prefab", engine::kASSET_KIND::Template,
                                                              R"({"template": ")" + PrefabPaths::GetPath<TipFullPopup>() + "\"}");
        testpacks::Install(kBUNDLE::Prefabs, "prefabs", {Fake<Shop>(), Fake<CharacterPromotion>(), Fake<GuideInformationPromotion>(), Fake<MissionMain>(), Fake<CollectionMenuFullPopup>(), tips});
        // Both espers share limit row 1, and 10103 is left out of the table. In the shop, category
        // 4 has sub tab 7 and category 5 has 8 before 9, so 7 and 8 are the first sub tabs the
        // shop test expects. No row has category 6.
        LoadBundles({{kACTOR, R"([{"Index": 10101, "Type": 1, "ActorLevelLimitID": 1}, {"Index": 10102, "Type": 1, "ActorLevelLimitID": 1}])"},
                     {"Scripts/Table/ActorLevelLimit", R"([{"Index": 1, "LimitLevel": [{"AscendCount": 20}, {"AscendCount": 40}]}])"},
                     {kGUIDE, R"([{"Index": 20101, "GuideLevelLimit": 2}])"},
                     {"Scripts/Table/GuideLevelLimit", R"([{"Index": 2, "LimitLevel": [{"AscendCount": 10}, {"AscendCount": 20}]}])"},
                     {"Scripts/Table/Shop", R"([{"Index": 1, "IsProductOnFlag": true, "IsPlatformType": {"Vantrel": 1}, "ShopGroup": 1000, "CategoryNo": 4, "IsSubCategoryUse": true, "SubCategoryNo": 7},
                                               {"Index": 2, "IsProductOnFlag": true, "IsPlatformType": {"Vantrel": 1}, "ShopGroup": 1000, "CategoryNo": 5, "IsSubCategoryUse": true, "SubCategoryNo": 8},
                                               {"Index": 3, "IsProductOnFlag": true, "IsPlatformType": {"Vantrel": 1}, "ShopGroup": 1000, "CategoryNo": 5, "IsSubCategoryUse": true, "SubCategoryNo": 9}])"}});
        ShortcutManager::Instance()->Initialization();
    }
    // Creates the list on first use. Records are keyed by tid, so a second call with the same tid
    // replaces the esper.
    static void AddEsper(int tid, int level) {
        UserData& user = User();
        if (!user.esperList) user.esperList = std::make_shared<UserMap<int, UserEsperData>>();
        auto esper = std::make_shared<UserEsperData>();
        esper->esperId = "e" + std::to_string(tid);
        esper->tid = tid;
        esper->level = level;
        (*user.esperList)[tid] = esper;
    }
    // Guides are keyed by their own id, not by tid, so several guides of index 20101 can stand
    // side by side and compete for promotion.
    static void AddGuide(const std::string& id, int level, int limitBreak = 0) {
        UserData& user = User();
        if (!user.guideList) user.guideList = std::make_shared<UserMap<std::string, UserGuideData>>();
        auto guide = std::make_shared<UserGuideData>();
        guide->guideId = id;
        guide->tid = 20101;
        guide->level = level;
        guide->limitBreak = limitBreak;
        (*user.guideList)[id] = guide;
    }
    static void Follow(int id, const Args& args) { ShortcutManager::Instance()->MoveToAcquireLocation(id, args); }
};

TEST_F(ShortcutScreensTest, TheShopOpensOnGroup1000AndTheTabsItsArgumentsName) {
    struct Case {
        int id;
        Args args;
        int major;
        // Empty when the tab offers no sub tab: with {6} the table has no row to take a first one
        // from.
        std::optional<int> sub;
    };
    // One value: the tab's first sub tab; two: the second value, even one the tab does not hold.
    for (const Case& c : {Case{1100000, {}, 4, 7}, Case{1110000, {5}, 5, 8}, Case{1110000, {5, 9}, 5, 9},
                          Case{1110000, {5, 3}, 5, 3}, Case{1110000, {6}, 6, std::nullopt}}) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.args.size());
        // The loop does not close the shop between cases, so from the second case on the shortcut
        // must also bring a shop opened earlier to the newly named tabs.
        Follow(c.id, c.args);
        Shop* shop = Get<Shop>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->ShopGroup(), 1000);
        EXPECT_EQ(shop->MajorTab(), c.major);
        EXPECT_EQ(shop->SubTab(), c.sub);
        EXPECT_EQ(UIOrderManager::Instance()->GetTopSUI(kTAG::UICanvas, true), shop);
    }
}

TEST_F(ShortcutScreensTest, AnEsperAtItsLevelCapIsPromotedNotLevelled) {
    // Level 20 equals the first AscendCount of limit row 1, so this esper sits exactly on its cap,
    // and 10102 is one level short of it.
    AddEsper(10101, 20);
    AddEsper(10102, 19);
    ShortcutManager* shortcuts = ShortcutManager::Instance();
    struct Case {
        int esper;
        bool levelUp, promotion;
    };
    // At most one of the two shortcuts is valid for an esper. 10103 is not owned, so neither is.
    for (Case c : {Case{10101, false, true}, Case{10102, true, false}, Case{10103, false, false}}) {
        SCOPED_TRACE(c.esper);
        EXPECT_EQ(shortcuts->IsValidShortcut(510110, {c.esper}), c.levelUp);
        EXPECT_EQ(shortcuts->IsValidShortcut(510111, {c.esper}), c.promotion);
    }
    Follow(510111, {10101});
    ASSERT_NE(Get<CharacterPromotion>(), nullptr);
    ASSERT_NE(Get<CharacterPromotion>()->Data(), nullptr);
    EXPECT_EQ(Get<CharacterPromotion>()->Data()->tid, 10101);
}

TEST_F(ShortcutScreensTest, ANewScreenAlreadyOpenIsLeftAsItIs) {
    AddEsper(10101, 20);
    // Opened directly, the screen has no esper. Data() can therefore only become non-null below if
    // the shortcut fills the open screen.
    PrefabCreator::CreateBundleSUI<CharacterPromotion>();
    ASSERT_NE(Get<CharacterPromotion>(), nullptr);
    Follow(510111, {10101});
    EXPECT_EQ(Get<CharacterPromotion>()->Data(), nullptr) << "the open screen is not given the esper";
}

TEST_F(ShortcutScreensTest, GuidePromotionTakesTheBestGuideBelowEveryCapAndNothingWhenAllSitAtOne) {
    // Levels 10 and 20 are exactly the two AscendCount values of the guide's limit row, so neither
    // guide can be picked.
    AddGuide("g10", 10);
    AddGuide("g20", 20);
    // The shortcut counts as valid once a guide of the index is owned, even though following it
    // opens nothing here. Validity and the choice of a guide are separate checks.
    EXPECT_TRUE(ShortcutManager::Instance()->IsValidShortcut(620211, {20101}));
    Follow(620211, {20101});
    EXPECT_EQ(Get<GuideInformationPromotion>(), nullptr);

    // g20 has the highest level but sits at a cap and is passed over. Of the rest, level 15 beats
    // 12 whatever the limit break, so g12's 3 does not help, and between the two at 15 a limit
    // break of 1 beats 0.
    AddGuide("g15", 15);
    AddGuide("g15b", 15, 1);
    AddGuide("g12", 12, 3);
    Follow(620211, {20101});
    ASSERT_NE(Get<GuideInformationPromotion>(), nullptr);
    ASSERT_NE(Get<GuideInformationPromotion>()->Data(), nullptr);
    EXPECT_EQ(Get<GuideInformationPromotion>()->Data()->guideId, "g15b") << "level first, then limit break";
    EXPECT_FALSE(ShortcutManager::Instance()->IsValidShortcut(620211, {20102})) << "no guide of that index";
}

TEST_F(ShortcutScreensTest, TheMissionsExistHiddenWhileTheirListIsAskedForAndShowTheTypeGiven) {
    struct Case {
        int id;
        Args args;
        MissionData::kCONTENTS_TYPE type;
    };
    for (const Case& c : {Case{900000, {}, MissionData::kCONTENTS_TYPE::DailyMission},
                          Case{910000, {2}, MissionData::kCONTENTS_TYPE::WeeklyMission}}) {
        SCOPED_TRACE(c.id);
        Follow(c.id, c.args);
        MissionMain* missions = Get<MissionMain>();
        ASSERT_NE(missions, nullptr);
        EXPECT_FALSE(missions->GetSceneObject()->ActiveSelf()) << "hidden until the list answers";
        // The screen waits on this one request. Answering it with an error shows that a failed
        // list does not leave the missions hidden for good.
        ASSERT_TRUE(m_Network.Answer("", true)) << "an error still opens it";
        Frame();
        EXPECT_TRUE(missions->GetSceneObject()->ActiveSelf());
        EXPECT_EQ(missions->ContentsType(), c.type);
        EXPECT_EQ(UIOrderManager::Instance()->GetTopSUI(kTAG::UICanvas, true), missions);
        // The next case must start from a screen that does not exist yet, or the check that it is
        // hidden at first would see the one already shown.
        UIInstanceManager::Instance()->Destroy<MissionMain>();
        Frame();
    }
}

// A screen that counts its escapes.
class EscapeProbe : public SUI {
public:
    BRACKWEN_CLASS_NAME("EscapeProbe")
    void OnEscapeEvent() override { ++m_Escapes; }
    // Stays 0 unless the shortcut sends an escape to this screen.
    int m_Escapes = 0;
};

TEST_F(ShortcutScreensTest, TheLobbyShortcutClosesTheScreensOnTopInTheLobbyAndLoadsTheLobbyElsewhere) {
    constexpr const char* kPROBE = "Test/Shortcut/EscapeProbe";
    if (!engine::Resources::HasTemplate(kPROBE))
        engine::Resources::RegisterTemplate(kPROBE, [](engine::SceneObject& root) {
            root.GetTransform()->SetIsRect(true);
            root.AddComponent<EscapeProbe>()->ParentCanvasTag = kTAG::UICanvas;
        });
    struct Case {
        const char* scene;
        int index;
        bool inLobby;
    };
    // Title comes second because its shortcut leaves the loader busy. No frame runs in this loop
    // to finish the load, and the Lobby case expects IsLoading() to be false.
    for (const Case& c : {Case{"Lobby", 1, true}, Case{"Title", 0, false}}) {
        SCOPED_TRACE(c.scene);
        engine::SceneManager::RegisterScene(c.scene, c.index, [](engine::Scene&) {});
        engine::Scene* scene = engine::SceneManager::LoadScene(c.scene, engine::kLOAD_SCENE_MODE::Additive);
        ASSERT_NE(scene, nullptr);
        // The scene is loaded additively, so it is made the active one explicitly before the
        // shortcut looks at where it is.
        engine::SceneManager::SetActiveScene(scene);
        auto* probe = UIInstanceManager::Instance()->Create<EscapeProbe>(kPROBE);
        ASSERT_NE(probe, nullptr);
        UIOrderManager::Instance()->SetTopSUI(probe);
        Follow(100000, {});
        // In the lobby the top screen gets exactly one escape and no load starts. Elsewhere the
        // screen is left alone and the loader starts.
        EXPECT_EQ(probe->m_Escapes, c.inLobby ? 1 : 0);
        EXPECT_EQ(SceneLoader::Instance()->IsLoading(), !c.inLobby);
        UIInstanceManager::Instance()->Destroy<EscapeProbe>();
    }
}

TEST_F(ShortcutScreensTest, TheTipsIdsOpenTheBrowserOnAllOnACategoryOrOnATipsOwnPage) {
    // Row 30 is listed before row 20. Page 1 for tip 30 therefore holds only if the browser orders
    // a topic by index, as table order would give page 0.
    LoadBundles({{kTIP_LIST, R"([{"Index": 30, "TipGroup": 2, "ListGroup": 1, "ListGroup_DESC": 77}, {"Index": 20, "TipGroup": 2, "ListGroup": 1, "ListGroup_DESC": 77},
                                 {"Index": 25, "TipGroup": 1, "ListGroup": 2, "ListGroup_DESC": 78}])"}});
    const struct {
        int Id;
        Args Arguments;
        // 0 stands for All, which is also where an unknown tip or a missing argument ends up.
        int Group;
        int Topic;  // 0: no check
        // Counted from 0.
        int Page;
    } cases[] = {
        {1820000, {30}, 2, 77, 1},  // tip 30 is its topic's second row by index
        {1820000, {31}, 0, 0, 0},   // no such tip: All
        {1810000, {1}, 1, 78, 0},
        {1810000, {}, 0, 0, 0},
        {1800000, {}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.Id) + " " + (c.Arguments.empty() ? "-" : std::to_string(c.Arguments[0]));
        Follow(c.Id, c.Arguments);
        Run(1.0f);
        TipFullPopup* browser = Get<TipFullPopup>();
        ASSERT_NE(browser, nullptr) << what;
        EXPECT_EQ(browser->CurrentGroup(), c.Group) << what;
        if (c.Topic) {
            EXPECT_EQ(browser->SelectedListGroupDesc(), c.Topic) << what;
        }
        EXPECT_EQ(browser->CurrentPage(), c.Page) << what;
        // The browser is a new screen: with one open already the id goes no further.
        Follow(1810000, {c.Group == 1 ? 2 : 1});
        // The id just followed names another category than the open one (1 becomes 2, while 0 and
        // 2 become 1), so a browser that reacted to it would report a different group below.
        Run(1.0f);
        EXPECT_EQ(Get<TipFullPopup>(), browser) << what;
        EXPECT_EQ(browser->CurrentGroup(), c.Group) << what << ": the open browser is left as it was";
        UIInstanceManager::Instance()->Destroy<TipFullPopup>();
        Run(0.2f);
    }
}

TEST_F(ShortcutScreensTest, TheCollectionIdOpensANewMenuOnTopAndLeavesAnOpenOneAlone) {
    Follow(1300000, {});
    Run(0.2f);
    CollectionMenuFullPopup* menu = Get<CollectionMenuFullPopup>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Updates(), 1);
    EXPECT_TRUE(UIOrderManager::Instance()->IsTopSUI<CollectionMenuFullPopup>());
    Follow(1300000, {});
    Run(0.2f);
    // The pointer is compared as well as the counter, since a menu closed and opened again would
    // also report a single update.
    EXPECT_EQ(Get<CollectionMenuFullPopup>(), menu);
    EXPECT_EQ(menu->Updates(), 1) << "a new screen: the open one is not filled again";
}

} // namespace
