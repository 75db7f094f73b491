/*
 * Tests the character screen's widgets by drawing them from user records built in memory, then
 * reading back texts, colours, visibility, sounds and queued server requests. The shared fixture
 * gives each test fresh user lists and opens the screen on one esper, with enough simulated time
 * for its opening clip. Some tests build a widget by hand and set its references, while others
 * reach it through the right or centre tab of the opened screen. Where a touch sends a request,
 * local state is checked while the request is still pending, and Answer() then supplies the reply.
 * Records are shared pointers, so a test can change one after a draw and see whether a touch reads
 * it again.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/features/character/CharacterScreenFixture.h"
#include "client/data/tables/StateHelper.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/character/CharacterInformationPages.h"
#include "client/features/character/CharacterInformationTabs.h"
#include "client/features/character/CharacterPreviewPopup.h"
#include "client/features/character/growth/CharacterInformationMemoryImprintSlot.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/foundation/ui/Pooling.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/spine/SkeletonGraphic.h"
#include "client/ui/common/AppEventManager.h"

namespace {

using kTAB_TYPE = CharacterInformation::kTAB_TYPE;
using kNOTIFY = CharacterInformation::kNOTIFY;

// Base unit for the waits: opening runs one clip plus 0.1 s (0.3 s), and a tab change runs two
// clips plus 0.2 s (0.6 s).
constexpr float kSHOW_CLIP = 0.2f;

// Sample espers 10101 (SSR, has a standing skeleton, pairs with guide 20101) and
// 10102; level-limit row 1 for espers and guides: caps 20, 30, 40, 50.
// Chipsets: 40101 attack, 40201 defence, 40301 hit points; slots 1-2, 3-4, 5-6 by group.
class CharacterWidgetsTest : public PopupTest {
protected:
    // The base fixture is set up first. The three user lists are then replaced outright, so
    // records stored earlier cannot leak into a test. Espers 10101 and 10102 start at level 1
    // without promotion, guide or chipsets; a test that needs another state stores its own record
    // over them.
    void SetUp() override {
        PopupTest::SetUp();
        RegisterCharacterScreens();
        User().esperList = std::make_shared<UserMap<int, UserEsperData>>();
        User().guideList = std::make_shared<UserMap<std::string, UserGuideData>>();
        User().chipsetList = std::make_shared<UserMap<std::string, UserChipsetData>>();
        Esper(10101, 1);
        Esper(10102, 1);
    }
    // The popups and the guide screen go before the character screen, and a frame runs before the
    // base fixture is torn down. Event recording is switched through a static call, so it is
    // turned off here to keep it from carrying over into the next test.
    void TearDown() override {
        UIInstanceManager* screens = UIInstanceManager::Instance();
        screens->Destroy<CharacterInformationStatPopup>();
        screens->Destroy<CharacterInformationTypePopup>();
        screens->Destroy<GuideInformation>();
        screens->Destroy<CharacterPreviewPopup>();
        screens->Destroy<CharacterInformation>();
        AppEventManager::SetRecording(false);
        Frame();
        PopupTest::TearDown();
    }

    // The list is keyed by tid, so a second call for the same tid stores a new object. A pointer
    // kept from the earlier call then no longer refers to the stored esper. The id is "e" plus the
    // tid, for example "e10101", which the request checks compare against.
    static std::shared_ptr<UserEsperData> Esper(int tid, int level, int promotion = 0, int exp = 0) {
        auto esper = std::make_shared<UserEsperData>();
        esper->tid = tid;
        esper->esperId = "e" + std::to_string(tid);
        esper->level = level;
        esper->promotion = promotion;
        esper->exp = exp;
        // One empty id for each of the six slots means that nothing is worn.
        esper->equipChipsetList.assign(6, "");
        (*User().esperList)[tid] = esper;
        return esper;
    }
    // Keyed by the id string, not the tid, so reusing an id replaces the stored guide. Promotion,
    // limit break and lock keep their defaults, and tests set them on the returned record.
    static std::shared_ptr<UserGuideData> Guide(const std::string& id, int tid, int level, int exp = 0) {
        auto guide = std::make_shared<UserGuideData>();
        guide->guideId = id;
        guide->tid = tid;
        guide->level = level;
        guide->exp = exp;
        (*User().guideList)[id] = guide;
        return guide;
    }
    static void Pair(int esper, const std::string& guide) { DataManager::Instance()->SetEsperEquipGuide(esper, guide); }
    // A chipset whose sub-options add up to `subSum` (in its first option).
    static std::shared_ptr<UserChipsetData> Chipset(const std::string& id, int tid, int level, int subSum = 0) {
        auto chipset = std::make_shared<UserChipsetData>();
        chipset->chipsetId = id;
        chipset->tid = tid;
        chipset->level = level;
        // A sum of 0 adds no option at all, so such a chipset has an empty sub-option list rather
        // than an option worth 0.
        if (subSum) {
            ChipsetOptionData option;
            option.optionTid = 1;
            option.value = subSum;
            chipset->subSlotData.push_back(option);
        }
        (*User().chipsetList)[id] = chipset;
        return chipset;
    }
    // Slots are numbered from 1 to 6 here, although equipChipsetList and the slot widgets are
    // indexed from 0.
    static void Wear(int esper, int slot, const std::string& chipset) { DataManager::Instance()->SetEsperEquipChipset(esper, slot, chipset); }

    // Creates the screen, points it at the esper's table row in the creation callback, and runs
    // 0.3 s so that the opening clip has ended before a test looks at it. User records must be
    // stored first if the opening draw is to show them.
    CharacterInformation* OpenOn(int esper) {
        PrefabCreator::CreateBundleSUI<CharacterInformation>([esper](CharacterInformation* screen) {
            screen->UpdateEsper(TableManager::Instance()->GetActorData(esper), true);
        });
        Run(kSHOW_CLIP + 0.1f);
        return Get<CharacterInformation>();
    }
    static std::string Text(int id) { return TextManager::Instance()->GetBundleText(id); }
    std::vector<std::string> PendingPaths() const {
        std::vector<std::string> paths;
        for (const auto& request : Pending()) paths.push_back(Path(request));
        return paths;
    }
    // Compares only the end of a request path, so the part before the endpoint does not matter.
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the tail.
    static bool EndsWith(const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }
};

TEST_F(CharacterWidgetsTest, TheFirstStateWhoseConditionHoldsDecidesLookAndTouchAndTheConditionsAreAskedAgainAtTouch) {
    engine::SceneObject* object = engine::SceneObject::CreateUI("Button");
    engine::Text* label = engine::SceneObject::CreateUI("Label", object->GetTransform())->AddComponent<engine::Text>();
    CharacterInformationButton button;
    button.m_Object = object;
    button.m_Text = label;
    std::vector<std::string> touches;
    // A null record makes the condition false instead of being dereferenced.
    auto level = [](int at) { return [at](const UserEntityData* d) { return d && d->LEVEL() >= at; }; };
    // The name is captured by value because the handler outlives this call; the list is captured
    // by reference so that all handlers append to the same one.
    auto touch = [&touches](std::string name) { return [&touches, name](const UserEntityData*) { touches.push_back(name); }; };
    // States are tried in the order they are added, so the stricter condition has to come first.
    // At level 35 all three conditions hold and "thirty" wins; with level(10) in front, "thirty"
    // could not be reached.
    button.AddState(level(30), false, "thirty", touch("thirty"));
    button.AddState(level(10), true, "ten", touch("ten"));
    button.AddState(level(10), true, "ten again", touch("ten again"));

    auto esper = std::make_shared<UserEsperData>();
    esper->level = 35;
    button.UpdateUI(esper.get());
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(label->GetText(), "thirty");
    esper->level = 12;
    button.UpdateUI(esper.get());
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_EQ(label->GetText(), "ten") << "the earlier of two true states";
    esper->level = 5;
    button.UpdateUI(esper.get());
    EXPECT_TRUE(object->ActiveSelf()) << "no state holds: the look stays";
    EXPECT_EQ(label->GetText(), "ten");
    // At level 5 no condition holds, so no handler runs, although the button still shows "ten"
    // from the earlier draw.
    button.OnTouch(esper.get());
    EXPECT_TRUE(touches.empty());
    // Drawn at 12, touched at 40: the touch follows the record as it is now.
    esper->level = 12;
    button.UpdateUI(esper.get());
    esper->level = 40;
    // The look still comes from level 12, but at 40 the first condition holds and its handler
    // runs. That state is also the hidden one, so the visible flag does not block OnTouch.
    button.OnTouch(esper.get());
    EXPECT_EQ(touches, (std::vector<std::string>{"thirty"}));
    button.ClearState();
    // With the states cleared, the touch at level 40 finds no condition to ask, and the count
    // stays at 1.
    button.OnTouch(esper.get());
    EXPECT_EQ(touches.size(), 1u);
    EXPECT_EQ(button.GetRectTransform(), object->GetTransform());
}

TEST_F(CharacterWidgetsTest, TheGrowthButtonOffersLevelUpBelowTheCapPromotionAtALowerCapAndNothingAtTheLastStepsCap) {
    CharacterInformation* screen = OpenOn(10101);
    ASSERT_NE(screen, nullptr);
    CharacterInformationDetailPage* page = screen->m_RightTab->m_EsperInfoPage.Get();
    std::vector<std::string> calls;
    // The first callback is the level-up and the second the promotion. Both only record their
    // name, so the list shows which one a touch reached.
    page->InitUpgradeButton([&] { calls.push_back("level-up"); }, [&] { calls.push_back("promotion"); });
    engine::SceneObject* button = page->m_EsperUpgradeButton.m_Object.Get();
    engine::Text* label = page->m_EsperUpgradeButton.m_Text.Get();
    struct Row {
        const char* Name;
        int Level, Promotion;
        bool Visible;
        int Label;  // 0: the look stays as the previous row left it
        const char* Touch;
    };
    // The cap follows the promotion: 0 gives 20, 1 gives 30, 2 gives 40 and 3 gives 50. Level 30
    // with promotion 1 is exactly at a cap that has a next step, so promotion is offered; level 50
    // with promotion 3 has none left. Level 35 with promotion 1 lies above its cap of 30 and
    // matches neither offer.
    const Row rows[] = {
        {"below the first cap", 5, 0, true, 311004, "level-up"},
        {"at a lower cap", 30, 1, true, 320007, "promotion"},
        {"below the last cap", 45, 3, true, 311004, "level-up"},
        {"at the last step's cap", 50, 3, false, -1, nullptr},
        {"past the cap", 35, 1, false, -1, nullptr},
    };
    for (const Row& row : rows) {
        calls.clear();
        // Stores a new record for each row, so nothing carries over between rows except the
        // button's own look.
        std::shared_ptr<UserEsperData> esper = Esper(10101, row.Level, row.Promotion);
        page->UpdateUI(esper);
        EXPECT_EQ(button->ActiveSelf(), row.Visible) << row.Name;
        // Only a positive label id is compared. The two hidden rows use -1 and check visibility
        // and touch alone.
        if (row.Label > 0) {
            EXPECT_EQ(label->GetText(), Text(row.Label)) << row.Name;
        }
        page->OnTouchUpgrade();
        // A null Touch stands for "no callback ran", so the expected list is empty.
        EXPECT_EQ(calls, row.Touch ? std::vector<std::string>{row.Touch} : std::vector<std::string>{}) << row.Name;
    }
    // A level-up that lands on the cap turns the same touch into a promotion.
    std::shared_ptr<UserEsperData> esper = Esper(10101, 19, 0);
    page->UpdateUI(esper);
    // The record is changed in place and the page is not drawn again. Level 19 is below the cap of
    // 20 and 20 reaches it, so the touch must read the level afresh to choose promotion.
    esper->level = 20;
    calls.clear();
    page->OnTouchUpgrade();
    EXPECT_EQ(calls, (std::vector<std::string>{"promotion"}));
}

TEST_F(CharacterWidgetsTest, TheFormationTableKeepsThePreviousLookWhenNoChoiceApplies) {
    CharacterInformation* screen = OpenOn(10101);
    CharacterInformationDetailPage* page = screen->m_RightTab->m_EsperInfoPage.Get();
    using kSTATE = OverviewRuleForFormation::kSTATE;
    kSTATE offered = kSTATE::Equip;
    bool any = true;
    std::vector<kSTATE> touched;
    // Both callbacks capture by reference, so changing `offered` or `any` later changes the page's
    // next answer without a second Init call.
    page->InitFormationEquipButton([&](const UserEntityData*, kSTATE s) { return any && s == offered; },
                                   [&](const UserEntityData*, kSTATE s) { touched.push_back(s); });
    std::shared_ptr<UserEsperData> esper = DataManager::Instance()->GetEsperData(10101);
    page->UpdateUI(esper);
    // The formation choices appear on the same button widget that level-up and promotion use.
    EXPECT_EQ(page->m_EsperUpgradeButton.m_Text->GetText(), Text(357021));
    offered = kSTATE::Release;
    page->UpdateUI(esper);
    EXPECT_EQ(page->m_EsperUpgradeButton.m_Text->GetText(), Text(320005));
    // From here no state is accepted, so the draw leaves the text of Release and the visible
    // button as they were.
    any = false;
    page->UpdateUI(esper);
    EXPECT_EQ(page->m_EsperUpgradeButton.m_Text->GetText(), Text(320005));
    EXPECT_TRUE(page->m_EsperUpgradeButton.m_Object->ActiveSelf());
    // This touch happens while nothing applies and records nothing. The next one follows a change
    // to Replace without a redraw, so it reports Replace although the label still reads Release.
    // One entry in the list proves both.
    page->OnTouchUpgrade();
    any = true;
    offered = kSTATE::Replace;
    page->OnTouchUpgrade();
    EXPECT_EQ(touched, (std::vector<kSTATE>{kSTATE::Replace}));
}

TEST_F(CharacterWidgetsTest, TheDetailPageDrawsTheEsperAndItsEmptyLookWithoutOne) {
    // Level 30 with promotion 1 sits exactly on its cap, which is why the bar is expected full in
    // spite of the stored 100 experience.
    std::shared_ptr<UserEsperData> esper = Esper(10101, 30, 1, 100);
    esper->isFavorite = true;
    CharacterInformation* screen = OpenOn(10101);
    CharacterInformationDetailPage* page = screen->m_RightTab->m_EsperInfoPage.Get();
    page->UpdateUI(esper);
    EXPECT_EQ(page->m_EsperName.m_TextOfName->GetText(), Text(10101));
    EXPECT_TRUE(page->m_EsperFavorite.m_ObjectOfFavorite->ActiveSelf());
    // The two numbers are the current level and the current cap.
    EXPECT_EQ(page->m_EsperLevel.m_TextOfLevel->GetText(), TextManager::Instance()->GetBundleTextFormating(311000, {30, 30}));
    EXPECT_EQ(page->m_EsperLevel.m_ImageOfExp->FillAmount(), 1) << "an esper at its current cap shows a full bar";
    const std::vector<engine::Ref<CharacterInformationStatSlot>>& slots = page->m_EsperStat.m_ListOfSlot;
    ASSERT_FALSE(slots.empty());
    // The expected value is looked up by the stat each slot says it shows, so the check does not
    // depend on the order of the stats.
    for (const auto& slot : slots) {
        const double value = StateHelper::StateSingleDouble(*esper, slot->StatType());
        EXPECT_EQ(slot->m_TextOfValue->GetText(), CharacterInformationNumberText(value));
    }
    EXPECT_TRUE(page->m_EsperElemental.m_Root->ActiveSelf());
    // The element's tint is carried by the two gradients, which must match, while the icon image
    // itself stays white.
    EXPECT_NE(page->m_EsperElemental.m_GradientOfElementalFrame->ColorA, engine::Color::White());
    EXPECT_EQ(page->m_EsperElemental.m_GradientOfElementalFrame->ColorA, page->m_EsperElemental.m_GradientOfElementalIcon->ColorA);
    EXPECT_EQ(page->m_EsperElemental.m_ImageOfElementalIcon->GetColor(), engine::Color::White());

    // Without an esper the page must reset each part instead of keeping the last one: placeholder
    // name, dashes for stats, hidden buttons and element, empty bar.
    page->UpdateUI(nullptr);
    EXPECT_EQ(page->m_EsperName.m_TextOfName->GetText(), Text(320010));
    for (const auto& slot : slots) EXPECT_EQ(slot->m_TextOfValue->GetText(), "-");
    for (const auto& obj : page->m_NeedEsperButtons) EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_FALSE(page->m_EsperElemental.m_Root->ActiveSelf());
    EXPECT_EQ(page->m_EsperLevel.m_ImageOfExp->FillAmount(), 0);
    // Drawing an esper again must also bring back the buttons that the empty look hid.
    page->UpdateUI(esper);
    for (const auto& obj : page->m_NeedEsperButtons) EXPECT_TRUE(obj->ActiveSelf());
}

TEST_F(CharacterWidgetsTest, TheExpBarIsFullForAnEsperAtAnyCapAndForAGuideOnlyAtItsFinalCap) {
    // The level widget is tested on its own, with only its text and bar image set.
    CharacterInformationLevel level;
    level.m_TextOfLevel = engine::SceneObject::CreateUI("Level")->AddComponent<engine::Text>();
    level.m_ImageOfExp = engine::SceneObject::CreateUI("Exp")->AddComponent<engine::Image>();
    TableManager* tables = TableManager::Instance();
    const ActorData* actor = tables->GetActorData(10101);
    const GuideData* guideRow = tables->GetGuideData(20101);
    ASSERT_NE(actor, nullptr);
    ASSERT_NE(guideRow, nullptr);
    // A missing table row becomes 0 here, and the assertions below stop the test before 0 could be
    // used as a divisor.
    const int esperNeed = tables->GetActorNeedExp(actor->Grade, 25).value_or(0);
    const int guideNeed = tables->GetGuideNeedExp(guideRow->Grade, 20).value_or(0);
    ASSERT_GT(esperNeed, 0);
    ASSERT_GT(guideNeed, 0);

    // Level 20 without promotion is at the first cap, so the stored 40 experience is ignored and
    // the bar is full.
    level.UpdateUI(Esper(10101, 20, 0, 40).get());
    EXPECT_EQ(level.m_ImageOfExp->FillAmount(), 1);
    // Level 25 is below the cap of 30 that promotion 1 gives, so the bar shows a fraction. The
    // integer halving is repeated in the expected value: a need of 101 would store 50 and expect
    // 50/101.
    level.UpdateUI(Esper(10101, 25, 1, esperNeed / 2).get());
    EXPECT_FLOAT_EQ(level.m_ImageOfExp->FillAmount(), static_cast<float>(esperNeed / 2) / esperNeed);
    // A guide at level 20 of 20 still shows progress towards the next level, where an esper at the
    // same cap shows a full bar.
    level.UpdateUI(Guide("g", 20101, 20, guideNeed / 4).get());
    EXPECT_FLOAT_EQ(level.m_ImageOfExp->FillAmount(), static_cast<float>(guideNeed / 4) / guideNeed) << "a guide at an intermediate cap";
    EXPECT_EQ(level.m_TextOfLevel->GetText(), TextManager::Instance()->GetBundleTextFormating(311000, {20, 20}));
    // Level 50 with promotion 3 is the last step's cap. Only there does the guide's bar fill, and
    // the text switches from id 311000 to 311001.
    std::shared_ptr<UserGuideData> top = Guide("h", 20101, 50);
    top->promotion = 3;
    level.UpdateUI(top.get());
    EXPECT_EQ(level.m_ImageOfExp->FillAmount(), 1);
    EXPECT_EQ(level.m_TextOfLevel->GetText(), TextManager::Instance()->GetBundleTextFormating(311001, {50, 50}));
}

TEST_F(CharacterWidgetsTest, StarsLightThePromotionCountAndTheFavouriteOfAPreviewChangesTheStoredEsper) {
    CharacterInformationPromotion stars;
    for (int i = 0; i < 5; ++i) stars.m_ListOfStarImage.emplace_back(engine::SceneObject::CreateUI("Star")->AddComponent<engine::Image>());
    // Converts each star's alpha to a rounded whole number from 0 to 255, so the lists can be
    // compared exactly. A lit star reads 255 and an unlit one 76, about 0.3 opacity.
    auto alphas = [&] {
        std::vector<int> out;
        for (const auto& star : stars.m_ListOfStarImage) out.push_back(static_cast<int>(std::lround(star->GetColor().a * 255)));
        return out;
    };
    std::shared_ptr<UserEsperData> esper = Esper(10101, 1, 0);
    stars.UpdateUI(esper.get());
    EXPECT_EQ(alphas(), (std::vector<int>{76, 76, 76, 76, 76}));
    esper->promotion = 5;
    stars.UpdateUI(esper.get());
    EXPECT_EQ(alphas(), (std::vector<int>{255, 255, 255, 255, 255}));
    auto guide = Guide("g", 20101, 1);
    // Stars light from the front of the list, so 2 lights the first two and leaves three dim.
    guide->promotion = 2;
    stars.UpdateUI(guide.get());
    EXPECT_EQ(alphas(), (std::vector<int>{255, 255, 76, 76, 76}));
    stars.UpdateUI(nullptr);
    EXPECT_EQ(alphas(), (std::vector<int>{76, 76, 76, 76, 76}));

    CharacterInformationFavorite favorite;
    favorite.m_ObjectOfFavorite = engine::SceneObject::CreateUI("Mark");
    int callbacks = 0;
    favorite.SetFavoriteCallback([&] { ++callbacks; });
    // The preview is a separate record for index 10101. The touch has to look up the stored esper
    // with that index, flip it there, and send its id, leaving the preview's own flag alone.
    std::shared_ptr<UserEsperData> preview = UserEsperData::MakePreview(10101, 50, 0, 3, 0);
    favorite.OnTouch(preview.get());
    EXPECT_TRUE(esper->isFavorite) << "the stored esper of the same index";
    EXPECT_FALSE(preview->isFavorite);
    EXPECT_TRUE(favorite.m_ObjectOfFavorite->ActiveSelf());
    EXPECT_EQ(callbacks, 1);
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_TRUE(EndsWith(Path(Pending()[0]), "esper/updateFavorite"));
    EXPECT_EQ(Body(Pending()[0])["esperId"].Value(), "e10101");
    EXPECT_TRUE(Body(Pending()[0])["isFavorite"].AsBool());
    // The flag was flipped when the request was sent and is not tied to the reply. Answering also
    // leaves nothing pending, which the count of 1 after the lock touch relies on.
    Answer("{}", true);
    EXPECT_TRUE(esper->isFavorite) << "a refused request does not undo the flip";

    CharacterInformationLock lock;
    lock.m_ObjectOfLock = engine::SceneObject::CreateUI("Lock");
    lock.m_ObjectOfLockIcon = engine::SceneObject::CreateUI("Icon");
    lock.UpdateUI(guide.get());
    EXPECT_FALSE(lock.m_ObjectOfLockIcon->ActiveSelf());
    // Unlike the favourite above, the record that gets flipped here is the very one passed in.
    // Locking plays sound 29 and unlocking plays 30.
    lock.OnTouch(guide.get());
    EXPECT_TRUE(guide->isLock);
    EXPECT_TRUE(lock.m_ObjectOfLockIcon->ActiveSelf());
    EXPECT_EQ(PlayingUISound(), 29);
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_TRUE(EndsWith(Path(Pending()[0]), "guide/updateLock"));
    EXPECT_TRUE(Body(Pending()[0])["isLock"].AsBool());
    // The first lock request is still unanswered, yet the second touch flips the guide back at
    // once.
    lock.OnTouch(guide.get());
    EXPECT_FALSE(guide->isLock);
    EXPECT_EQ(PlayingUISound(), 30);
    // A null record hides the whole lock object, not just the icon inside it.
    lock.UpdateUI(nullptr);
    EXPECT_FALSE(lock.m_ObjectOfLock->ActiveSelf());
}

TEST_F(CharacterWidgetsTest, ThePopupsShowAnEspersStatsAndListItsElementFirst) {
    std::shared_ptr<UserEsperData> esper = Esper(10101, 30, 1);
    CharacterInformation* screen = OpenOn(10101);
    CharacterInformationDetailPage* page = screen->m_RightTab->m_EsperInfoPage.Get();
    // The popups opened below take their data from the page, so the page must hold the esper
    // first.
    page->UpdateUI(esper);
    page->OnTouchStat();
    CharacterInformationStatPopup* stats = Get<CharacterInformationStatPopup>();
    ASSERT_NE(stats, nullptr);
    ASSERT_FALSE(stats->m_ListOfSlots.empty());
    for (const auto& slot : stats->m_ListOfSlots)
        EXPECT_EQ(slot->m_TextOfValue->GetText(), CharacterInformationNumberText(StateHelper::StateSingleDouble(*esper, slot->StatType())));
    const std::string before = stats->m_ListOfSlots[0]->m_TextOfValue->GetText();
    // The popup draws espers only. A guide leaves the values already shown in place rather than
    // clearing them.
    stats->UpdateUI(Guide("g", 20101, 10).get());
    EXPECT_EQ(stats->m_ListOfSlots[0]->m_TextOfValue->GetText(), before) << "a guide is not drawn";
    stats->OnEscapeEvent();
    EXPECT_EQ(PlayingUISound(), 5);
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<CharacterInformationStatPopup>());

    page->OnTouchElemental();
    CharacterInformationTypePopup* types = Get<CharacterInformationTypePopup>();
    ASSERT_NE(types, nullptr);
    const kELEMENTAL own = TableManager::Instance()->GetActorData(10101)->Elemental;
    // The second pass changes the element of an open popup, so the mark and the first place have
    // to move from the old slot to the new one.
    for (kELEMENTAL element : {own, kELEMENTAL::Handling}) {
        types->UpdateUI(element);
        int marked = 0;
        for (const auto& slot : types->m_ListOfSlots) {
            // Adds each mark as 0 or 1. The total must be 1, which also catches an element that no
            // slot stands for or that two slots share.
            marked += slot->m_ObjectOfSelect->ActiveSelf();
            EXPECT_EQ(slot->m_ObjectOfSelect->ActiveSelf(), slot->ElementalType() == element);
        }
        EXPECT_EQ(marked, 1);
        // List entry 0 is used only to reach the common parent. The first place is decided by the
        // order of the children, so the check reads child 0 and not the list.
        engine::Transform* first = types->m_ListOfSlots[0]->CacheTransform()->Parent()->GetChild(0);
        EXPECT_EQ(first->GetSceneObject()->GetComponent<CharacterInformationTypeSlot>()->ElementalType(), element);
    }
    types->OnEscapeEvent();
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<CharacterInformationTypePopup>());

    // Opening the preview twice keeps one popup.
    page->OnTouchPreview();
    CharacterPreviewPopup* preview = Get<CharacterPreviewPopup>();
    ASSERT_NE(preview, nullptr);
    page->OnTouchPreview();
    EXPECT_EQ(Get<CharacterPreviewPopup>(), preview);
    EXPECT_EQ(preview->Tab(), CharacterPreviewPopup::kTAB_TYPE::EsperPromotion);
    // Comparing raw pointers shows that the popup holds the page's own record and not a copy.
    EXPECT_EQ(preview->Data().get(), esper.get());
}

TEST_F(CharacterWidgetsTest, ASkillStatRowShowsTheArrowAndAfterValueOnlyWithAnAfterText) {
    PrefabCreator::CreatePoolBundle<CharacterInformationSkillStatUpgradeSlot>(1);
    CharacterInformationSkillStatUpgradeSlot* row = Pooling::Instance()->Pop<CharacterInformationSkillStatUpgradeSlot>();
    ASSERT_NE(row, nullptr);
    // An empty after text means there is no later value: the row itself is shown, but the arrow
    // and the after part are hidden.
    row->UpdateUI("ATK", "10", "");
    EXPECT_TRUE(row->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(row->m_ObjectOfArrow->ActiveSelf());
    EXPECT_FALSE(row->m_ObjectOfAfter->ActiveSelf());
    row->UpdateUI("ATK", "10", "12");
    EXPECT_TRUE(row->m_ObjectOfArrow->ActiveSelf());
    EXPECT_EQ(row->m_TextOfAfter->GetText(), "12");
    // Disposing hides the row and hands it back to the pool without destroying it, so the pointer
    // can still be read below and the next Pop returns it.
    row->DisposeObject();
    EXPECT_FALSE(row->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Pooling::Instance()->Pop<CharacterInformationSkillStatUpgradeSlot>(), row) << "back in its pool";
}

TEST_F(CharacterWidgetsTest, AStatRowNamesItsStatFromTheStatTableAndWritesBothValuesAsPlainNumbers) {
    engine::SceneObject* obj = engine::SceneObject::CreateUI("Row");
    auto* row = obj->AddComponent<CharacterInformationStatUpgradeSlot>();
    // Builds a text under the row, which stands in for the row's prefab; the references are then
    // assigned by hand before UpdateUI uses them.
    auto text = [obj](const char* name) { return engine::SceneObject::CreateUI(name, obj->GetTransform())->AddComponent<engine::Text>(); };
    row->m_ImageOfStatIcon = engine::SceneObject::CreateUI("Icon", obj->GetTransform())->AddComponent<engine::Image>();
    row->m_TextOfStatName = text("Name");
    row->m_TextOfBefore = text("Before");
    row->m_TextOfAfter = text("After");
    // The after object is the after text's own scene object, so switching it hides just that
    // value.
    row->m_ObjectOfAfter = row->m_TextOfAfter->GetSceneObject();
    const StatData* stat = TableManager::Instance()->GetStatData(kSTAT::CRI);
    ASSERT_NE(stat, nullptr);
    // A fraction is kept and a whole number gets no decimals: 15.2 reads "15.2" and 17 reads "17".
    row->UpdateUI(kSTAT::CRI, 15.2, 17);
    EXPECT_EQ(row->m_TextOfStatName->GetText(), Text(stat->Index_DESC));
    EXPECT_EQ(row->m_TextOfBefore->GetText(), "15.2");
    EXPECT_EQ(row->m_TextOfAfter->GetText(), "17");
    EXPECT_TRUE(row->m_ObjectOfAfter->ActiveSelf()) << "the after value's visibility is set apart";
    row->AfterSetActive(false);
    EXPECT_FALSE(row->m_ObjectOfAfter->ActiveSelf());
    // Four digits are written without a thousands separator.
    EXPECT_EQ(CharacterInformationNumberText(4095), "4095");
    EXPECT_EQ(CharacterInformationNumberText(150.5), "150.5");
}

TEST_F(CharacterWidgetsTest, TheGuideCardOpensTheEquipViewOnlyWhenEmptyAndTintsItsFrameByGrade) {
    // Esper 10102 starts without a guide, so its card is empty and can be used to test the touch
    // that opens the guide screen.
    CharacterInformation* screen = OpenOn(10102);
    CharacterInformationCenterTab* center = screen->m_CenterTab.Get();
    GuideCardSlot* card = center->m_GuideCardOfEsperTab.Get();
    ASSERT_EQ(card->Data(), nullptr);
    EXPECT_TRUE(card->m_ObjectOfEmpty->ActiveSelf());
    card->OnTouchSlot();
    GuideInformation* guideScreen = Get<GuideInformation>();
    ASSERT_NE(guideScreen, nullptr);
    ASSERT_NE(guideScreen->PairingEsper(), nullptr);
    EXPECT_EQ(guideScreen->PairingEsper()->Index, 10102);
    EXPECT_EQ(guideScreen->TabType(), GuideInformation::kTAB_TYPE::Equip);
    // The guide screen has to be gone here, because the last check of this test takes its absence
    // as proof that a touch opened nothing.
    guideScreen->OnEscapeEvent();
    Frame();

    struct Row {
        int Guide;
        const char* Tint;
    };
    for (const Row& row : {Row{20101, "#E3A235"}, Row{20102, "#784BCA"}, Row{20104, "#45ACF2"}}) {
        // A preview is drawn from a guide's table id alone. No user guide is stored at this point,
        // and the level text shows 0.
        card->UpdatePreview(row.Guide);
        EXPECT_TRUE(card->m_ObjectOfEquip->ActiveSelf());
        EXPECT_EQ(card->m_ImageOfFrameDeco->GetColor(), ColorHelper::HexToColor(row.Tint).ToColor()) << row.Guide;
        EXPECT_EQ(card->m_TextOfLevel->GetText(), TextManager::Instance()->GetBundleTextFormating(321009, {0}));
    }
    // The guide is stored while the argument is evaluated, so it is already in the list when the
    // pairing is made. The card takes over the new pairing only with the redraw that follows.
    Pair(10102, Guide("g", 20102, 7)->guideId);
    center->UpdateUI(TableManager::Instance()->GetActorData(10102), kTAB_TYPE::Esper);
    ASSERT_NE(card->Data(), nullptr);
    card->OnTouchSlot();
    EXPECT_FALSE(UIInstanceManager::Instance()->IsCreated<GuideInformation>()) << "a card with a guide does nothing";
}

TEST_F(CharacterWidgetsTest, RemovingTheGuideNamesItOnTheServerClearsThePairingAtOnceAndStaysOffAfterTheAnswer) {
    // The pairing is made before the screen opens, so the first draw already has the guide.
    Pair(10101, Guide("g", 20101, 3)->guideId);
    CharacterInformation* screen = OpenOn(10101);
    screen->OnLeftTabTouchEvent(kTAB_TYPE::Guide);
    // A tab change is given two clip lengths and a margin, 0.6 s in all, before the card is read.
    Run(2 * kSHOW_CLIP + 0.2f);
    CharacterInformationCenterTab* center = screen->m_CenterTab.Get();
    GuideCardSlot* card = center->m_GuideCardOfGuideTab.Get();
    ASSERT_NE(card->Data(), nullptr);
    EXPECT_TRUE(card->m_ObjectOfRemove->ActiveSelf());
    EXPECT_TRUE(center->m_ObjectOfGuideGlow->ActiveSelf()) << "guide 20101 pairs with esper 10101";
    EXPECT_TRUE(center->m_ObjectOfGuideBG->ActiveSelf());
    EXPECT_TRUE(center->m_ObjectOfGuideGlow->GetComponent<engine::ParticleSystem>()->IsPlaying());

    // Counts from here, so that the draws made while opening and switching tabs do not matter; the
    // removal must add exactly one.
    const int redraws = screen->m_RightTab->Redraws();
    // One touch sends the request, clears the link on both the esper and the guide, and redraws
    // the centre and right tabs. The checks up to Answer() run with the request still pending, so
    // none of this waits for the server.
    card->OnTouchRemove();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_TRUE(EndsWith(Path(Pending()[0]), "esper/equipGuide"));
    EXPECT_EQ(Body(Pending()[0])["esperId"].Value(), "e10101");
    EXPECT_EQ(Body(Pending()[0])["guideId"].Value(), "g") << "the guide it holds";
    EXPECT_EQ(DataManager::Instance()->GetEsperEquipGuide(10101), nullptr);
    EXPECT_TRUE(DataManager::Instance()->GetGuideData("g")->IsEsperEmpty());
    EXPECT_EQ(card->Data(), nullptr) << "the centre was redrawn";
    EXPECT_TRUE(card->m_ObjectOfEmpty->ActiveSelf());
    EXPECT_FALSE(card->m_ObjectOfRemove->ActiveSelf());
    EXPECT_FALSE(center->m_ObjectOfGuideGlow->ActiveSelf());
    EXPECT_EQ(screen->m_RightTab->Redraws(), redraws + 1);
    // The reply carries both records with empty links, and applying it must not restore the
    // pairing.
    Answer(R"({"esperList":[{"esperId":"e10101","tid":10101,"level":1,"equipGuideId":"","equipChipsetList":["","","","","",""]}],)"
           R"("guideList":[{"guideId":"g","tid":20101,"level":3,"equipEsperId":""}]})");
    EXPECT_EQ(DataManager::Instance()->GetEsperEquipGuide(10101), nullptr);
    card->OnTouchRemove();
    EXPECT_TRUE(Pending().empty()) << "nothing to take off";
}

TEST_F(CharacterWidgetsTest, TheAutomaticEquipRanksByMainValueThenSubOptionsAndNeverGivesOneChipsetTwice) {
    // Attack chipsets: a2 and a3 tie on level and sub-options (owned order decides), a4 has the highest level.
    Chipset("a1", 40101, 1, 5);
    Chipset("a2", 40101, 3, 0);
    Chipset("a3", 40101, 3, 0);
    Chipset("a4", 40101, 5, 0);
    Chipset("d1", 40201, 1, 0);
    // Both defence chipsets are level 1, so the sub-option total of 9 puts d2 ahead of d1. Among
    // the attack ones the level comes first: a1 has 5 in sub-options but still ranks below the
    // level 3 pair.
    Chipset("d2", 40201, 1, 9);
    Chipset("h1", 40301, 2, 0);
    // At level 9 this would be the first choice for slot 5 if it were free, so its absence from
    // the result shows that worn chipsets are left out.
    Chipset("worn", 40301, 9, 0);
    Wear(10102, 1, "worn");
    // The tie between a2 and a3 follows the order in which the data manager lists the chipsets.
    // The test reads that order instead of assuming the map keeps insertion order.
    std::vector<std::string> owned;
    for (const auto& chipset : DataManager::Instance()->GetChipsetDatas()) owned.push_back(chipset->chipsetId);
    const auto before = [&](const std::string& a, const std::string& b) {
        return std::find(owned.begin(), owned.end(), a) < std::find(owned.begin(), owned.end(), b);
    };
    const std::string tieFirst = before("a2", "a3") ? "a2" : "a3";
    std::shared_ptr<UserEsperData> esper = DataManager::Instance()->GetEsperData(10101);
    using Pairs = std::vector<std::pair<int, std::string>>;
    // Slots 1 and 2 take a4 (level 5) and the winner of the tie, 3 and 4 take d2 and d1, and 5
    // takes h1. The call only proposes pairs: nothing is worn afterwards until the Wear calls
    // below.
    EXPECT_EQ(CharacterInformationCenterTab::ChooseChipsetPairs(*esper),
              (Pairs{{1, "a4"}, {2, tieFirst}, {3, "d2"}, {4, "d1"}, {5, "h1"}}))
        << "the chipset another esper wears is not free; slot 6 finds nothing left";

    // A slot whose own chipset ranks at least as high keeps it; a weaker one is replaced.
    Wear(10101, 1, "a4");
    // Slot 1 already holds the best attack chipset and drops out of the result. Slot 2 holds a1 at
    // level 1, which the level 3 tie winner beats, so it is listed for replacement.
    Wear(10101, 2, "a1");
    EXPECT_EQ(CharacterInformationCenterTab::ChooseChipsetPairs(*esper), (Pairs{{2, tieFirst}, {3, "d2"}, {4, "d1"}, {5, "h1"}}));
}

TEST_F(CharacterWidgetsTest, TheAutomaticEquipSendsOneRequestThatMatchesTheLocalSlotsAndNothingWhenAllIsInPlace) {
    Chipset("a1", 40101, 1);
    Chipset("a2", 40101, 3);
    // Two attack chipsets and one defence chipset fill three of the six slots, which gives the
    // expected pair count of 3.
    Chipset("d1", 40201, 1);
    CharacterInformation* screen = OpenOn(10101);
    screen->OnLeftTabTouchEvent(kTAB_TYPE::Chipset);
    Run(2 * kSHOW_CLIP + 0.2f);
    CharacterInformationCenterTab* center = screen->m_CenterTab.Get();
    EXPECT_EQ(center->CurrentSelectChipsetSlotIndex(), 1) << "entering the tab selects slot 1";
    EXPECT_EQ(PlayingUISound(), 2);
    // Slot numbers start at 1 and the widget list at 0, so slot 1 is entry 0 and slot 4, touched
    // below, is entry 3.
    EXPECT_TRUE(center->m_ChipsetSlots[0]->m_ObjectOfSelect->ActiveSelf());
    EXPECT_TRUE(center->m_ObjectOfNonChipset->ActiveSelf());
    // Moves the selection away from the default, so that a reset to slot 1 during the automatic
    // equip would show.
    center->m_ChipsetSlots[3]->OnTouchSlot();
    ASSERT_EQ(center->CurrentSelectChipsetSlotIndex(), 4);

    // Recording must be on before the touch, since the event is built during it.
    AppEventManager::SetRecording(true);
    center->OnTouchChipsetAutoRegister();
    EXPECT_EQ(AppEventManager::BuiltEvents(), (std::vector<std::string>{"CHAR_10101_CHIPSET"}));
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_TRUE(EndsWith(Path(Pending()[0]), "esper/equipChipsetPairs"));
    const platform::JSONNode body = Body(Pending()[0]);
    EXPECT_EQ(body["esperId"].Value(), "e10101");
    std::shared_ptr<UserEsperData> esper = DataManager::Instance()->GetEsperData(10101);
    ASSERT_EQ(body["pairList"].Count(), 3);
    // Checks each pair sent against the local data from both sides: the esper's slot holds that
    // chipset, and the chipset names that esper.
    for (int i = 0; i < body["pairList"].Count(); ++i) {
        const platform::JSONNode pair = body["pairList"][i];
        const std::string id = pair["chipsetId"].Value();
        EXPECT_EQ(esper->GetEquipChipsetUniqueId(static_cast<int>(pair["slotNumber"].AsLong())), id);
        EXPECT_EQ(DataManager::Instance()->GetChipsetData(id)->equipEsperId, "e10101");
    }
    EXPECT_EQ(esper->GetEquipChipsetUniqueId(1), "a2");
    EXPECT_EQ(esper->GetEquipChipsetUniqueId(2), "a1");
    EXPECT_EQ(esper->GetEquipChipsetUniqueId(3), "d1");
    EXPECT_TRUE(center->m_ObjectOfChipset->ActiveSelf()) << "redrawn at once";
    EXPECT_TRUE(center->m_ObjectOfChipsetAtkEquipped->ActiveSelf());
    // Only slot 3 of the defence group is filled, so one chipset is enough to light a group's
    // mark. The hit point group has none and stays dark.
    EXPECT_TRUE(center->m_ObjectOfChipsetDefEquipped->ActiveSelf());
    EXPECT_FALSE(center->m_ObjectOfChipsetHpEquipped->ActiveSelf());
    EXPECT_TRUE(center->m_ChipsetSlots[0]->m_ObjectOfChipset->ActiveSelf());
    EXPECT_EQ(center->CurrentSelectChipsetSlotIndex(), 4) << "the selected slot stays";
    // The first request is answered so that anything pending after the second touch could only
    // come from that touch.
    Answer("{}");

    center->OnTouchChipsetAutoRegister();
    EXPECT_TRUE(Pending().empty()) << "every slot already holds its best free chipset";
    // With no pair to send there is no new event either; the count stays at the one from the first
    // touch.
    EXPECT_EQ(AppEventManager::BuiltEvents().size(), 1u);
}

TEST_F(CharacterWidgetsTest, GuideWidgetsShowTheNicknameTheLimitBreakAndTheEquipStateAndKeepTheirLookForOtherRecords) {
    CharacterInformationSubName subName;
    subName.m_TextOfSubName = engine::SceneObject::CreateUI("SubName")->AddComponent<engine::Text>();
    CharacterInformationLimitBreak limitBreak;
    limitBreak.m_ObjectOfLimitBreak = engine::SceneObject::CreateUI("LimitBreak");
    limitBreak.m_TextOfGuideLimitBreak = engine::SceneObject::CreateUI("Count")->AddComponent<engine::Text>();
    limitBreak.m_ImageOfGuideLimitBreak = engine::SceneObject::CreateUI("Icon")->AddComponent<engine::Image>();
    CharacterInformationEquip equip;
    equip.m_ObjectOfEquip = {engine::SceneObject::CreateUI("A"), engine::SceneObject::CreateUI("B")};
    CharacterInformationUnEquip unEquip;
    unEquip.m_ObjectOfUnEquip = engine::SceneObject::CreateUI("None");
    const GuideData* row = TableManager::Instance()->GetGuideData(20102);
    ASSERT_NE(row, nullptr);

    std::shared_ptr<UserGuideData> guide = Guide("g", 20102, 10);
    subName.UpdateUI(guide.get());
    EXPECT_EQ(subName.m_TextOfSubName->GetText(), Text(row->GuideNickname));
    // The two cases differ: a record of the other kind is ignored and leaves the nickname, while
    // null writes the placeholder text.
    subName.UpdateUI(Esper(10101, 1).get());
    EXPECT_EQ(subName.m_TextOfSubName->GetText(), Text(row->GuideNickname)) << "an esper leaves the nickname";
    subName.UpdateUI(nullptr);
    EXPECT_EQ(subName.m_TextOfSubName->GetText(), Text(320010));

    // A count of 0 hides the widget, yet its text is still written with the 0.
    for (int count : {0, 2}) {
        guide->limitBreak = count;
        limitBreak.UpdateUI(guide.get());
        EXPECT_EQ(limitBreak.m_ObjectOfLimitBreak->ActiveSelf(), count != 0) << count;
        EXPECT_EQ(limitBreak.m_TextOfGuideLimitBreak->GetText(), TextManager::Instance()->GetBundleTextFormating(320000, {count}));
    }
    // The guide still has limit break 2 from the loop, so the widget is visible and the null draw
    // has something to hide.
    limitBreak.UpdateUI(guide.get());
    limitBreak.UpdateUI(nullptr);
    EXPECT_FALSE(limitBreak.m_ObjectOfLimitBreak->ActiveSelf());

    // This guide is not paired with an esper, yet the equip marks show. What counts is whether
    // there is a record at all, and the two widgets are exact opposites.
    equip.UpdateUI(guide.get());
    unEquip.UpdateUI(guide.get());
    for (const auto& obj : equip.m_ObjectOfEquip) EXPECT_TRUE(obj->ActiveSelf());
    EXPECT_FALSE(unEquip.m_ObjectOfUnEquip->ActiveSelf());
    equip.UpdateUI(nullptr);
    unEquip.UpdateUI(nullptr);
    for (const auto& obj : equip.m_ObjectOfEquip) EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_TRUE(unEquip.m_ObjectOfUnEquip->ActiveSelf());
    // The reference was left unset, so UpdateUI must cope with a missing object.
    CharacterInformationUnEquip unset;
    unset.UpdateUI(nullptr);
    EXPECT_EQ(unset.m_ObjectOfUnEquip.Get(), nullptr);
}

TEST_F(CharacterWidgetsTest, MemoryImprintStepsSelectTheReachedStepOrTheFirstAndCountTouchesOnlyWhileTheUpgradePageIsOpen) {
    CharacterInformation* screen = OpenOn(10101);
    CharacterInformationCenterTab* center = screen->m_CenterTab.Get();
    std::vector<int> selections;
    bool open = false;
    // The callbacks are set after the screen has opened, so the list holds only the selections
    // made from here on.
    center->m_MemoryImprintSelectChangeCallback = [&](int step) { selections.push_back(step); };
    center->m_MemoryImprintSlotTouchValidFunc = [&] { return open; };
    // Collects the steps of all selected slots, so comparing with a single number also proves that
    // no second slot stays selected.
    auto selected = [&] {
        std::vector<int> out;
        for (const auto& slot : center->m_ListOfMemoryImprintSlots)
            if (slot->IsSelected()) out.push_back(slot->Index());
        return out;
    };
    std::shared_ptr<UserEsperData> esper = DataManager::Instance()->GetEsperData(10101);
    for (int limitBreak : {0, 2}) {
        esper->limitBreak = limitBreak;
        selections.clear();
        // Drawing selects the reached step and reports it although `open` is still false; the
        // validity callback holds back touches, not draws.
        center->UpdateUI(TableManager::Instance()->GetActorData(10101), kTAB_TYPE::MemoryImprint);
        const int expected = limitBreak ? limitBreak : 1;
        EXPECT_EQ(selected(), (std::vector<int>{expected})) << limitBreak;
        EXPECT_EQ(selections, (std::vector<int>{expected}));
        // The gauge is indexed by the limit break and not by the selected step. At limit break 0
        // it uses entry 0 while step 1 is selected.
        EXPECT_FLOAT_EQ(center->m_ImageOfMemoryImprintGauge->FillAmount(), center->kMEMORY_IMPRINT_GAUGE_VALUE[limitBreak]);
        EXPECT_EQ(center->m_ListOfMemoryImprintSlots[1]->IsUnlocked(), limitBreak >= 2);
    }
    selections.clear();
    // List entry 3 is step 4. The limit break is 2 at this point, yet once the page is open the
    // touch selects step 4, so a step does not have to be reached to be selected.
    center->m_ListOfMemoryImprintSlots[3]->OnTouchSlot();
    EXPECT_TRUE(selections.empty()) << "the upgrade page is closed";
    EXPECT_EQ(selected(), (std::vector<int>{2}));
    open = true;
    center->m_ListOfMemoryImprintSlots[3]->OnTouchSlot();
    EXPECT_EQ(selections, (std::vector<int>{4}));
    EXPECT_EQ(selected(), (std::vector<int>{4}));
}

TEST_F(CharacterWidgetsTest, TheStandingCharacterIsBuiltOnceShowsAFrameLaterAndIsHiddenWithTheTabWithoutSkeleton) {
    // Supplies a third esper with a standing skeleton of its own, so that the change from one
    // skeleton to another can be seen.
    Esper(10105, 1);
    CharacterInformation* screen = OpenOn(10101);
    CharacterInformationCenterTab* center = screen->m_CenterTab.Get();
    engine::spine::SkeletonGraphic* graphic = center->m_EsperStanding.Get();
    ASSERT_NE(graphic->SkeletonDataAsset(), nullptr);
    EXPECT_EQ(graphic->GetColor(), engine::Color::White());
    const auto data = graphic->SkeletonDataAsset();
    // No frame runs before the colour is read. A rebuilt skeleton would still be transparent here,
    // so white shows that it was left alone.
    center->UpdateUI(TableManager::Instance()->GetActorData(10101), kTAB_TYPE::Esper);
    EXPECT_EQ(graphic->GetColor(), engine::Color::White()) << "the same skeleton keeps its animation and look";
    EXPECT_EQ(graphic->SkeletonDataAsset(), data);

    center->UpdateUI(TableManager::Instance()->GetActorData(10105), kTAB_TYPE::Esper);
    // The data changes at once, but the graphic stays transparent until later frames have run,
    // which the two Frame() calls provide.
    EXPECT_NE(graphic->SkeletonDataAsset(), data);
    EXPECT_EQ(graphic->GetColor(), engine::Color::Clear()) << "hidden until fitted";
    Frame();
    Frame();
    EXPECT_EQ(graphic->GetColor(), engine::Color::White());

    // Without a skeleton the whole centre object is switched off, not just the graphic.
    center->UpdateUI(TableManager::Instance()->GetActorData(10102), kTAB_TYPE::Esper);
    EXPECT_FALSE(center->GetSceneObject()->ActiveSelf()) << "10102 has no standing skeleton";
}

} // namespace
