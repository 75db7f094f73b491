/*
 * Checks the small widgets of the inventory's detail view one at a time, without the inventory
 * screen around them. Most tests build a widget as a local object, hang its fields on bare scene
 * objects from Holder, feed it a record through UpdateUI and read back texts, colours and active
 * states. Tables of cases reuse the same widget from row to row, so a later row also checks that
 * nothing of the earlier one remains. The lock test works with held server requests, and the
 * pair-row test goes on to open a real character screen.
 */
#include "InventoryFixture.h"
#include "client/features/character/CharacterScreenFixture.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/StateHelper.h"
#include "client/features/inventory/InventoryDetailWidgets.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/ui/common/InventoryGetInfoSlot.h"

namespace {

class InventoryWidgetsTest : public InventoryTest {
protected:
    // The result of Find is used unchecked, so an object named UICanvas must be in the scene
    // before the first call.
    static engine::SceneObject* Holder(const char* name) {
        return engine::SceneObject::CreateUI(name, engine::SceneObject::Find("UICanvas")->GetTransform());
    }
};

TEST_F(InventoryWidgetsTest, PairRowsAndTheWornEsperFollowWhoWearsTheGuide) {
    InventoryGuideDesc desc;
    desc.m_Content = Holder("Desc");
    InventoryEsperEquipped worn;
    worn.m_Root = Holder("Worn");
    worn.m_ImageOfItemFrame = worn.m_Root->AddComponent<engine::Image>();
    const struct {
        const char* Name;
        int Wearer;  // 0: nobody
        // Per pair esper 10101, 10102: frame, label colour, text id.
        const char* Frame[2];
        const char* Label[2];
        int TextId[2];
        bool WornShown;
    } cases[] = {
        {"not worn", 0, {"#9DF2FF", "#9DF2FF"}, {"#6D6D6D", "#6D6D6D"}, {320013, 320013}, false},
        {"worn by its second pair", 10102, {"#A0A0A0", "#F77C9F"}, {"#6D6D6D", "#ED2D5E"}, {320014, 320015}, true},
        {"worn by an esper outside its pairs", 10104, {"#A0A0A0", "#A0A0A0"}, {"#6D6D6D", "#6D6D6D"}, {320014, 320014}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh record for each case, so that a wearer set in one case doesn't carry over to the
        // next.
        std::shared_ptr<UserGuideData> guide = Guide("g", 20101);
        if (c.Wearer) Wear(guide, c.Wearer);
        desc.UpdateUI(guide.get());
        worn.UpdateUI(guide.get());
        ASSERT_EQ(desc.PairRows().size(), 2u);
        ASSERT_NE(desc.SkillRow(), nullptr) << "the guiding-skill row follows the pair rows";
        // Two pair rows and one skill row. The content object is shared by all the cases, so the
        // count would grow past 3 if an update added rows without removing the old ones.
        EXPECT_EQ(desc.m_Content->GetTransform()->ChildCount(), 3);
        for (int i = 0; i < 2; ++i) {
            InventoryGuidePairDescSlot* row = desc.PairRows()[i].Get();
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(SameColor(row->m_ImageOfEsperFrame->GetColor(), c.Frame[i])) << i;
            EXPECT_TRUE(SameColor(row->m_ImageOfPairLabel->GetColor(), c.Label[i], 153)) << i;
            // The expected text is built from the row's own CoupleActorID, so this checks the
            // choice of text id and the filling in, not which esper the row stands for.
            EXPECT_EQ(row->m_TextOfGuidePairDesc->GetText(), Formatted(c.TextId[i], {Text(row->CoupleActorID()), std::string()})) << i;
        }
        EXPECT_EQ(Active(worn.m_Root), c.WornShown);
        if (c.WornShown) {
            EXPECT_TRUE(SameColor(worn.m_ImageOfItemFrame->GetColor(), InventoryEsperEquipped::kPAIR_COLOR));
        }
    }
    // A guide with one pair esper: one pair row, then the skill row.
    desc.UpdateUI(Guide("r", 20104).get());
    EXPECT_EQ(desc.PairRows().size(), 1u);
    EXPECT_EQ(desc.m_Content->GetTransform()->ChildCount(), 2);
}

TEST_F(InventoryWidgetsTest, APairRowOpensTheCharacterScreenOnAnOwnedPairEsperOnly) {
    // The second touch below creates the character screen, so its templates are registered
    // beforehand.
    RegisterCharacterScreens();
    InventoryGuideDesc desc;
    desc.m_Content = Holder("Desc");
    desc.UpdateUI(Guide("g", 20102).get());  // pairs 10103 and 10108, neither owned
    ASSERT_EQ(desc.PairRows().size(), 2u);
    desc.PairRows()[0]->OnTouch();
    Frame();
    EXPECT_EQ(Get<CharacterInformation>(), nullptr);

    desc.UpdateUI(Guide("g", 20101).get());  // pairs 10101 and 10102, both owned
    // Row 1 is used because its esper, 10102, is not the first of the pair. A row that opened the
    // screen on a default or on the first pair would be caught.
    desc.PairRows()[1]->OnTouch();
    Frame();
    CharacterInformation* screen = Get<CharacterInformation>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Esper(), nullptr);
    EXPECT_EQ(screen->Esper()->Index, 10102);
    // Open already: the row leaves it on its esper.
    desc.PairRows()[0]->OnTouch();
    Frame();
    EXPECT_EQ(Get<CharacterInformation>()->Esper()->Index, 10102);
}

TEST_F(InventoryWidgetsTest, TheUpgradeButtonNamesPromotionAtAStepsCapAndHidesAtTheFinalLevel) {
    InventoryGuideUpgradeButton button;
    button.m_ObjectOfUpgrade = Holder("Upgrade");
    button.m_TextOfUpgradeButton = button.m_ObjectOfUpgrade->AddComponent<engine::Text>();
    button.m_ObjectOfLimitBreak = Holder("LimitBreak");
    int minLimit = 0, maxLimit = 0;
    // Both limits come back through the reference arguments, and only the maximum is used below.
    // Reading it from the table keeps the fourth case right if the sample's limit changes.
    TableManager::Instance()->Guide_MaxUp_01(minLimit, maxLimit);
    // The label depends on level and promotion together: level 20 with promotion 0 is at its cap
    // and reads 320007, while level 25 with promotion 1 has room again and reads 311004. The
    // limit-break button follows its own count alone, so it hides at maxLimit and still shows at
    // level 50, where the upgrade button is gone.
    const struct {
        int Level, Promotion, LimitBreak;
        int Label;
        bool Shown, LimitBreakShown;
    } cases[] = {
        {10, 0, 0, 311004, true, true},
        {20, 0, 0, 320007, true, true},     // the cap of the first step
        {25, 1, 2, 311004, true, true},
        {40, 2, maxLimit, 320007, true, false},
        {50, 3, 0, 320007, false, true},    // the final level
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Level);
        button.UpdateUI(Guide("g", 20101, c.Level, c.Promotion, c.LimitBreak).get());
        EXPECT_EQ(button.m_TextOfUpgradeButton->GetText(), Text(c.Label));
        EXPECT_EQ(Active(button.m_ObjectOfUpgrade), c.Shown);
        EXPECT_EQ(Active(button.m_ObjectOfLimitBreak), c.LimitBreakShown);
    }
}

TEST_F(InventoryWidgetsTest, NameTypeAndStarsDrawByKind) {
    InventoryItemName name;
    name.m_ObjectOfName = Holder("Name");
    name.m_TextOfName = name.m_ObjectOfName->AddComponent<engine::Text>();
    InventoryItemTypeInfo type;
    type.m_ObjectOfItemTypeInfo = Holder("Type");
    type.m_TextOfItemQty = type.m_ObjectOfItemTypeInfo->AddComponent<engine::Text>();
    type.m_ImageOfBG = Holder("Background")->AddComponent<UIGradient>();

    // An SR item (120113): its name in the SR colour, the cell's gradient turned round.
    std::shared_ptr<UserItemData> item = Item(120113, 7);
    name.UpdateUI(item.get());
    type.UpdateUI(item.get());
    EXPECT_TRUE(Active(name.m_ObjectOfName));
    EXPECT_TRUE(SameColor(name.m_TextOfName->GetColor(), InventoryItemName::kRANK_SR_ITEM_NAME_COLOR));
    EXPECT_TRUE(Active(type.m_ObjectOfItemTypeInfo));
    EXPECT_EQ(type.m_TextOfItemQty->GetText(), "7");
    // Turned round means that the first colour of the pair lands in ColorB and the second in
    // ColorA. The widget's floats are converted to Color32 before comparing, so the match is made
    // on 8-bit channels.
    const ColorHelper::ColorPair cell = ColorHelper::GradeToInventorySlotColor(kGRADE::SR);
    EXPECT_EQ(engine::Color32::FromColor(type.m_ImageOfBG->ColorB), cell.first);
    EXPECT_EQ(engine::Color32::FromColor(type.m_ImageOfBG->ColorA), cell.second);

    // An SSR guide: its group name in the SSR colour; the item widgets hide.
    std::shared_ptr<UserGuideData> guide = Guide("g", 20101);
    name.UpdateUI(guide.get());
    type.UpdateUI(guide.get());
    EXPECT_EQ(name.m_TextOfName->GetText(), Text(guide->NAME_INDEX()));
    EXPECT_TRUE(SameColor(name.m_TextOfName->GetColor(), InventoryItemName::kRANK_SSR_ITEM_NAME_COLOR));
    EXPECT_FALSE(Active(type.m_ObjectOfItemTypeInfo));

    // A chipset hides the name area and leaves its text as it was.
    name.UpdateUI(Chipset("c", 40101, 1).get());
    EXPECT_FALSE(Active(name.m_ObjectOfName));
    EXPECT_EQ(name.m_TextOfName->GetText(), Text(guide->NAME_INDEX()));

    InventoryGuidePromotionInfo stars;
    for (int i = 0; i < 3; ++i) stars.m_ListOfStar.emplace_back(Holder("Star")->AddComponent<engine::Image>());
    // A star counts as lit at alpha 255 and as unlit at 153. Promotion 2 lights stars 0 and 1 and
    // leaves star 2 at 153; promotion 0 leaves all three unlit.
    for (int promotion : {0, 2}) {
        stars.UpdateUI(Guide("g", 20101, 1, promotion).get());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(engine::Color32::FromColor(stars.m_ListOfStar[i]->GetColor()).a, i < promotion ? 255 : 153) << promotion << " " << i;
    }
}

TEST_F(InventoryWidgetsTest, ALockFlipsAtOnceAndCallsBackOnlyWhenTheServerAgrees) {
    // Holding the requests keeps each one pending until Answer is called, which makes the state
    // between the touch and the server's reply observable.
    m_Network.HoldRequests();
    std::shared_ptr<UserGuideData> guide = Guide("g", 20101);
    std::shared_ptr<UserChipsetData> chipset = Chipset("c", 40101, 1);
    InventoryItemLock lock;
    lock.m_ObjectOfLock = Holder("Lock");
    lock.m_ObjectOfUnLock = Holder("Unlock");
    std::vector<std::string> called;
    lock.m_Callback = [&called](const std::shared_ptr<UserElementData>& data) { called.push_back(Id(*data)); };
    const struct {
        // A plain pointer into the shared records above, which have to stay alive for the whole
        // loop.
        UserEntityData* Record;
        const char* Path;
        bool Refused;
    } cases[] = {
        {guide.get(), "/api/v1/guide/updateLock", true},
        {chipset.get(), "/api/v1/chipset/updateLock", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        // The list is shared by both cases and has to be empty again before the next count.
        called.clear();
        const bool before = c.Record->IS_LOCK();
        lock.OnTouch(c.Record);
        EXPECT_NE(c.Record->IS_LOCK(), before) << "flipped before the answer";
        EXPECT_EQ(Active(lock.m_ObjectOfLock), !before);
        // Sound 30 goes with unlocking and 29 with locking, judged by the state before the touch.
        EXPECT_EQ(PlayingUISound(), before ? 30 : 29);
        ASSERT_EQ(Pending().size(), 1u);
        EXPECT_EQ(Path(Pending()[0]), c.Path);
        // The request carries the new state, not the one it replaces.
        EXPECT_EQ(Body(Pending()[0])["isLock"].AsBool(), !before);
        EXPECT_TRUE(called.empty());
        // Settles the single pending request. The next case expects exactly one again, so none may
        // be left over.
        Answer("{}", c.Refused);
        EXPECT_EQ(called.size(), c.Refused ? 0u : 1u);
        EXPECT_NE(c.Record->IS_LOCK(), before) << "a refused lock stays flipped until the next merge";
    }
}

TEST_F(InventoryWidgetsTest, AnAcquisitionRowFollowsOnlyAValidShortcut) {
    InventoryGetInfoSlot::RegisterTemplate();
    const ::Item* row = TableManager::Instance()->GetItem(120104);
    ASSERT_NE(row, nullptr);
    // front() on an empty vector is undefined behaviour, so the test has to stop here if the item
    // has no acquisition entry.
    ASSERT_FALSE(row->GetInfo.empty());
    engine::SceneObject* obj = engine::Instantiate(PrefabPaths::GetPath<InventoryGetInfoSlot>(), Holder("Rows")->GetTransform());
    auto* slot = obj->GetComponent<InventoryGetInfoSlot>();
    // Sets a known starting value, so that reading 0 after the touch shows the slot left the
    // shared manager alone.
    ShortcutManager::Instance()->SetItemId(0);
    ::Item::GetInfoData nowhere = row->GetInfo.front();
    // Changes a copy of the entry, which leaves the shared item table as it was for other tests.
    nowhere.SceneID = 999999;
    slot->UpdateUI(nowhere, *row);
    EXPECT_FALSE(slot->IsValid());
    EXPECT_TRUE(Active(slot->m_ObjectOfLock));
    EXPECT_FALSE(Active(slot->m_ObjectOfUnlock));
    slot->OnTouchSlot();
    EXPECT_EQ(ShortcutManager::Instance()->ItemId(), 0) << "an invalid row does nothing";
}

TEST_F(InventoryWidgetsTest, AGuidesBannerShowsItsStatLinesAndGradeMarkAndItsItemFormDescribesIt) {
    InventoryGuideBannerInfo banner;
    banner.m_ObjectOfGuideBanner = Holder("Banner");
    banner.m_ImageOfBanner = banner.m_ObjectOfGuideBanner->AddComponent<engine::Image>();
    for (int i = 0; i < 3; ++i)
        banner.m_ListOfStat.push_back({Holder("StatIcon")->AddComponent<engine::Image>(), Holder("StatText")->AddComponent<engine::Text>()});
    banner.m_ImageOfRGrade = Holder("R")->AddComponent<engine::Image>();
    banner.m_ImageOfSRGrade = Holder("SR")->AddComponent<engine::Image>();
    banner.m_ImageOfSSRGrade = Holder("SSR")->AddComponent<engine::Image>();
    InventoryItemDesc desc;
    desc.m_TextOfDesc = Holder("Desc")->AddComponent<engine::Text>();
    InventoryItemStory story;
    story.m_Root = Holder("Story");
    story.m_TextOfStory = story.m_Root->AddComponent<engine::Text>();
    const struct {
        int Guide;
        // The item row that describes the same guide: the description of guide 20101, for example,
        // is read from item 1111001.
        int ItemForm;
        bool R, SR, SSR;
        int Story;  // 0: none, the story hides
    } cases[] = {
        {20101, 1111001, false, false, true, 60204},
        {20102, 1111002, false, true, false, 0},
        {20104, 1111004, true, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Guide);
        std::shared_ptr<UserGuideData> guide = Guide("g", c.Guide, 12, 1);
        banner.UpdateUI(guide.get());
        desc.UpdateUI(guide.get());
        story.UpdateUI(guide.get());
        EXPECT_TRUE(Active(banner.m_ObjectOfGuideBanner));
        const kSTAT lines[] = {kSTAT::HP, kSTAT::ATK, kSTAT::DEF};
        // The expected strings come from StateHelper for the same record, so this checks that each
        // line shows the right stat, not how the stat is calculated.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(banner.m_ListOfStat[i].text->GetText(), StateHelper::StateGuideString(guide.get(), lines[i])) << i;
        EXPECT_NE(banner.m_ListOfStat[0].text->GetText(), banner.m_ListOfStat[2].text->GetText()) << "the sample tells HP from DEF";
        EXPECT_EQ(banner.m_ImageOfRGrade->GetSceneObject()->ActiveSelf(), c.R);
        EXPECT_EQ(banner.m_ImageOfSRGrade->GetSceneObject()->ActiveSelf(), c.SR);
        EXPECT_EQ(banner.m_ImageOfSSRGrade->GetSceneObject()->ActiveSelf(), c.SSR);
        const ::Item* form = TableManager::Instance()->GetItem(c.ItemForm);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(desc.m_TextOfDesc->GetText(), form->GetItemDesc());
        // Without this, a description missing on both sides would pass the comparison above as two
        // equal empty strings.
        EXPECT_FALSE(desc.m_TextOfDesc->GetText().empty());
        EXPECT_EQ(Active(story.m_Root), c.Story != 0);
        if (c.Story) {
            EXPECT_EQ(story.m_TextOfStory->GetText(), Text(c.Story));
        }
    }
    // An item is no guide: the banner hides, and the description is the item's own.
    std::shared_ptr<UserItemData> item = Item(120113, 1);
    // The banner is still showing from the last guide, so this update really has to hide it.
    banner.UpdateUI(item.get());
    desc.UpdateUI(item.get());
    EXPECT_FALSE(Active(banner.m_ObjectOfGuideBanner));
    EXPECT_EQ(desc.m_TextOfDesc->GetText(), TableManager::Instance()->GetItem(120113)->GetItemDesc());
}

} // namespace
