/*
 * Checks how an esper's memory imprint steps are summed, listed, bought and shown. The first test
 * hands built rows straight to the stat collector; the page tests put an esper into the user data,
 * open the character screen on it and read the widgets back. Purchases go through a scripted
 * network that holds requests, so a test can look at the state between the touch and the answer
 * and then choose success or refusal. The last test drives a lone step slot assembled from bare
 * objects.
 */
#include <memory>
#include <string>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/data/tables/CharacterTables.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/character/CharacterInformationPages.h"
#include "client/features/character/CharacterInformationTabs.h"
#include "client/features/character/growth/CharacterGrowthPopup.h"
#include "client/features/character/growth/CharacterInformationMemoryImprint.h"
#include "client/features/character/growth/CharacterInformationMemoryImprintSlot.h"
#include "client/ui/tips/TipPopup.h"
#include "client/services/render/ColorHelper.h"
#include "client/ui/common/AppEventManager.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/features/collection/CollectionScreens.h"
#include "client/ui/common/CharacterGridListPopup.h"
#include "engine/core/Log.h"
#include "support/ScriptedNetwork.h"

namespace {

using StatEntry = CharacterInformationMemoryImprintStat::StatEntry;
constexpr int kIMPRINT_MATERIAL = 130101; // esper 10101's

// Splits each entry over three parallel columns, so index i of a slot's stat, value type and value
// lists together describe step i + 1. Pushing all three in one pass keeps the columns equally
// long.
ActorMaxup MaxupRow(const std::vector<StatEntry>& slot1, const std::vector<StatEntry>& slot2) {
    ActorMaxup row;
    for (const StatEntry& e : slot1) {
        row.AddStatType_1.push_back({e.Stat});
        row.AddValueType_1.push_back({e.ValueType});
        row.AddStatValue_1.push_back({e.Value});
    }
    for (const StatEntry& e : slot2) {
        row.AddStatType_2.push_back({e.Stat});
        row.AddValueType_2.push_back({e.ValueType});
        row.AddStatValue_2.push_back({e.Value});
    }
    return row;
}

TEST(MemoryImprintStatTest, SummingKeepsOneEntryPerStatAndValueTypeInTheOrderTheyFirstAppear) {
    constexpr auto kADD = kVALUE_TYPE::Add;
    constexpr auto kRAGE = kVALUE_TYPE::Rage;
    // Summed to step 3, slot 1 gives ATK Add 10 + 20 + 30 = 60 and slot 2 gives HP Rage 150 + 50 =
    // 200. ATK Rage 100 stays apart from ATK Add because the value type differs, and it follows HP
    // Rage because HP is met first.
    const ActorMaxup row = MaxupRow({{kSTAT::ATK, kADD, 10}, {kSTAT::ATK, kADD, 20}, {kSTAT::ATK, kADD, 30}},
                                    {{kSTAT::HP, kRAGE, 150}, {kSTAT::ATK, kRAGE, 100}, {kSTAT::HP, kRAGE, 50}});
    struct Case {
        const char* Name;
        int Step;
        bool Sum;
        std::vector<StatEntry> Expected;
    };
    // Without summing, step 2 yields just the second entry of the two slots, 20 and 100. Step 0
    // has no entry of its own and must give an empty list.
    const Case cases[] = {
        {"three steps summed", 3, true, {{kSTAT::ATK, kADD, 60}, {kSTAT::HP, kRAGE, 200}, {kSTAT::ATK, kRAGE, 100}}},
        {"one step alone", 2, false, {{kSTAT::ATK, kADD, 20}, {kSTAT::ATK, kRAGE, 100}}},
        {"no step", 0, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharacterInformationMemoryImprintStat::CollectStats(row, c.Step, c.Sum), c.Expected) << c.Name;
}

class MemoryImprintTest : public PopupTest {
protected:
    // Templates are registered before a test creates a screen from them. HoldRequests leaves a
    // sent request pending until the test calls Answer.
    void SetUp() override {
        PopupTest::SetUp();
        engine::Log::SetEchoToStderr(false);
        CharacterInformation::RegisterTemplate();
        CharacterGridListPopup::RegisterTemplate();
        TipPopup::RegisterTemplate();
        RegisterScreenTemplate<GuidingStory>();
        m_Network.HoldRequests();
    }
    // Recording is switched off here as well, because a failed ASSERT leaves a test before its own
    // reset. The frame runs after the Destroy calls and before the base fixture goes down.
    void TearDown() override {
        AppEventManager::SetRecording(false);
        UIInstanceManager::Instance()->Destroy<CharacterGrowthPopup>();
        UIInstanceManager::Instance()->Destroy<CharacterInformation>();
        Frame();
        engine::Log::SetEchoToStderr(true);
        PopupTest::TearDown();
    }
    // Stores the esper under tid 10101, replacing an earlier one, and returns the same shared
    // object the list holds. limitBreak is the number of imprint steps already taken. The map is
    // created only when there is none, so calls in a loop reuse it.
    static std::shared_ptr<UserEsperData> Esper(int limitBreak) {
        auto esper = std::make_shared<UserEsperData>();
        esper->tid = 10101;
        esper->esperId = "E1";
        esper->level = 10;
        esper->limitBreak = limitBreak;
        esper->skillLevel = {1, 1, 1, 1};
        UserData& user = User();
        if (!user.esperList) user.esperList = std::make_shared<UserMap<int, UserEsperData>>();
        (*user.esperList)[esper->tid] = esper;
        return esper;
    }
    // The screen is drawn in the creation callback and then looked up. The result can be null, so
    // callers check it before use.
    CharacterInformation* Screen() {
        PrefabCreator::CreateBundleSUI<CharacterInformation>([](CharacterInformation* s) { s->UpdateUI(); });
        return Get<CharacterInformation>();
    }
    // The page is activated by hand, since no tab is touched here. The step is selected before
    // UpdateUI so that the draw already works from it.
    CharacterInformationMemoryImprintUpgradePage* UpgradePage(std::shared_ptr<UserEsperData> esper, int selected) {
        CharacterInformation* screen = Screen();
        if (!screen) return nullptr;
        CharacterInformationMemoryImprintUpgradePage* page = screen->m_MemoryImprintUpgradeTab.Get();
        page->GetSceneObject()->SetActive(true);
        page->UpdateSelectSlot(selected);
        page->UpdateUI(std::move(esper));
        return page;
    }
    static std::string Formatted(int id, std::initializer_list<platform::FormatArg> args) {
        return TextManager::Instance()->GetBundleTextFormating(id, args);
    }
    // A reference that holds no object reads as hidden instead of being dereferenced.
    static bool Shown(const engine::Ref<engine::SceneObject>& obj) { return obj.Get() && obj->ActiveSelf(); }

    // GoogleTest builds a new fixture for each test, so no test sees another's network object.
    ScriptedNetwork m_Network;
};

TEST_F(MemoryImprintTest, ThePageListsTheTitleAloneAtStepZeroAndTheSkillCapsByKindOnceStepsAreTaken) {
    CharacterInformation* screen = Screen();
    ASSERT_NE(screen, nullptr);
    CharacterInformationMemoryImprintPage* page = screen->m_RightTab->m_MemoryImprintPage.Get();
    ASSERT_NE(page, nullptr);
    page->UpdateUI(Esper(0));
    // A reference into the page, so it shows the redrawn list after the second UpdateUI without
    // being fetched again.
    const auto& lines = page->m_EsperMemoryImprintStat.stringList;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, Formatted(314004, {0}));
    EXPECT_EQ(page->m_EsperMemoryImprintStat.m_ListOfMemoryImprintDescSlot.size(), 1u) << "one row drawn";

    page->UpdateUI(Esper(2));
    // The title and four skill caps make at least 5 lines. Stat lines may stand between them, so
    // the caps are counted back from the end: with 7 lines, row 0 is at index 3.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0].first, Formatted(314004, {2}));
    // Row r caps skill kind r: normal, active, special, passive; 10 + 2 steps × 1.
    const int labels[] = {310009, 310010, 310011, 310008};
    for (size_t r = 0; r < 4; ++r)
        EXPECT_EQ(lines[lines.size() - 4 + r].first, Formatted(314009, {TextManager::Instance()->GetBundleText(labels[r]), "12"})) << r;
    EXPECT_EQ(page->m_EsperMemoryImprintStat.m_ListOfMemoryImprintDescSlot.size(), lines.size());
    // A Rage value is shown divided by 100, so 150 becomes 1.5, while an Add value is printed as
    // it stands.
    EXPECT_EQ(CharacterInformationMemoryImprintStat::GetStatString(kVALUE_TYPE::Rage, 150), Formatted(314010, {1.5}));
    EXPECT_EQ(CharacterInformationMemoryImprintStat::GetStatString(kVALUE_TYPE::Add, 60), "60");
}

TEST_F(MemoryImprintTest, OnlyTheNextStepWithItsMaterialOwnedCanBeBought) {
    struct Case {
        const char* Name;
        int LimitBreak, Selected, Owned;
        bool Ahead, Locked;
    };
    // Ahead means Selected is greater than LimitBreak. The button opens only when Selected is
    // LimitBreak + 1 and a material is owned, as in the last case: 2 = 1 + 1 with one owned.
    const Case cases[] = {
        {"a step further ahead", 1, 3, 1, true, true},
        {"the next step without the material", 1, 2, 0, true, true},
        {"a step reached", 2, 1, 1, false, true},
        {"the next step with the material", 1, 2, 1, true, false},
    };
    const engine::Color red = ColorHelper::HexToColor("#FA3737", 255).ToColor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetItem(kIMPRINT_MATERIAL, c.Owned);
        CharacterInformationMemoryImprintUpgradePage* page = UpgradePage(Esper(c.LimitBreak), c.Selected);
        ASSERT_NE(page, nullptr);
        // Ahead alone decides the lock look, the text colour and which of the upgrade and max
        // objects shows. The step that can be bought therefore still looks locked, because it has
        // not been taken yet.
        EXPECT_EQ(Shown(page->m_MemoryImprintIsLock.m_ObjectOfLock), c.Ahead);
        EXPECT_EQ(Shown(page->m_MemoryImprintIsLock.m_ObjectOfUnLock), !c.Ahead);
        EXPECT_EQ(page->m_MemoryImprintIsLock.m_TextOfLock->GetColor(), c.Ahead ? red : engine::Color::White());
        EXPECT_EQ(Shown(page->m_ObjectOfUpgradeMemoryImprint), c.Ahead);
        EXPECT_EQ(Shown(page->m_ObjectOfMaxMemoryImprint), !c.Ahead);
        EXPECT_EQ(page->m_ItemSlotOfMaterial->CountText(), Formatted(c.Owned < 1 ? 311007 : 51100, {c.Owned, 1}));
        EXPECT_EQ(page->IsButtonLocked(), c.Locked);
        // Recording covers just this touch, so the event count belongs to the purchase attempt.
        AppEventManager::SetRecording(true);
        page->OnTouchMemoryImprint();
        EXPECT_EQ(m_Network.Pending().size(), c.Locked ? 0u : 1u);
        EXPECT_EQ(AppEventManager::BuiltEvents().size(), c.Locked ? 0u : 1u);
        if (!c.Locked) {
            // The event names the step being bought, 2, not the step already reached, 1.
            EXPECT_NE(AppEventManager::BuiltEvents()[0].find("10101_MEMORY_2"), std::string::npos);
        }
        AppEventManager::SetRecording(false);
        if (c.Locked) {
            EXPECT_EQ(PlayingUISound(), 13);
        } else {
            EXPECT_EQ(ScriptedNetwork::Path(m_Network.Pending()[0]), "/api/v1/esper/limitBreak");
            EXPECT_EQ(ScriptedNetwork::Body(m_Network.Pending()[0])["esperId"].Value(), "E1");
            page->OnTouchMemoryImprint();
            EXPECT_EQ(m_Network.Pending().size(), 1u) << "one request in flight";
            // Answered as a refusal, so no growth popup may be open at the end of this case
            // either.
            m_Network.Answer("", true);
        }
        EXPECT_EQ(Get<CharacterGrowthPopup>(), nullptr);
        // Each case starts from a new screen, so no lock or selection state carries over.
        UIInstanceManager::Instance()->Destroy<CharacterInformation>();
        Frame();
    }
}

TEST_F(MemoryImprintTest, TheResultOpensOnSuccessDrawnFromTheStepBeforeAndARefusalOpensNothing) {
    SetItem(kIMPRINT_MATERIAL, 2);
    CharacterInformationMemoryImprintUpgradePage* page = UpgradePage(Esper(1), 2);
    ASSERT_NE(page, nullptr);
    page->OnTouchMemoryImprint();
    EXPECT_EQ(Get<CharacterGrowthPopup>(), nullptr) << "nothing shows before the answer";
    m_Network.Answer("", true);
    EXPECT_EQ(Get<CharacterGrowthPopup>(), nullptr);
    EXPECT_FALSE(page->IsButtonLocked()) << "a refusal leaves the step to buy again";

    page->OnTouchMemoryImprint();
    // The answer carries the state after the purchase, with limitBreak already 2. The popup must
    // still show 1 as the level before, so that value cannot be read from the updated esper.
    m_Network.Answer(R"({"esperList":[{"esperId":"E1","tid":10101,"level":10,"limitBreak":2,"skillLevel":[1,1,1,1]}],
                        "itemList":[{"tid":130101,"count":1}]})");
    CharacterGrowthPopup* popup = Get<CharacterGrowthPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->CurrentAnim(), CharacterGrowthPopup::kANIMATION::UI_EsperMemoryImprintPopup);
    CharacterGrowthEsperLimitBreak* result = popup->m_EsperMemoryImprint.Get();
    EXPECT_EQ(result->m_BeforLevel->GetText(), Formatted(300008, {1}));
    EXPECT_EQ(result->m_AfterLevel->GetText(), Formatted(300008, {2}));
    EXPECT_EQ(page->Data()->limitBreak, 2) << "the page is drawn afresh";
    // One material is left, but the selected step 2 no longer lies beyond limitBreak 2, so the
    // button locks.
    EXPECT_TRUE(page->IsButtonLocked()) << "step 2 is reached now";
}

TEST_F(MemoryImprintTest, AStepSlotShowsItsOpenLookAndHandsItsStepOn) {
    // No prefab fills this slot, so its objects are assigned by hand before UpdateUI and
    // UpdateSelect switch them.
    auto* slot = engine::SceneObject::CreateUI("Step")->AddComponent<CharacterInformationMemoryImprintSlot>();
    slot->m_ObjectOfLock = engine::SceneObject::CreateUI("Lock");
    slot->m_ObjectOfUnLock = engine::SceneObject::CreateUI("UnLock");
    slot->m_ListOfSelectObject = {engine::SceneObject::CreateUI("Ring"), engine::SceneObject::CreateUI("Glow")};
    int touched = 0;
    slot->SetCallback([&touched](int step) { touched = step; });
    for (bool open : {true, false}) {
        slot->UpdateUI(2, open);
        EXPECT_EQ(Shown(slot->m_ObjectOfUnLock), open);
        EXPECT_EQ(Shown(slot->m_ObjectOfLock), !open);
    }
    slot->UpdateSelect(true);
    for (const auto& obj : slot->m_ListOfSelectObject) EXPECT_TRUE(obj->ActiveSelf());
    slot->UpdateSelect(false);
    for (const auto& obj : slot->m_ListOfSelectObject) EXPECT_FALSE(obj->ActiveSelf());
    // The slot was last drawn closed, yet the touch still hands on the step given to UpdateUI.
    slot->OnTouch();
    EXPECT_EQ(touched, 2);
}

} // namespace
