/*
 * Opens the character preview popup on one tab after another and checks what it shows: arrows,
 * stars, titles, cost slots and skill rows. A test builds a bare esper or guide record, hands it
 * to the popup through the fixture's Open, and then drives the popup by calling its touch handlers
 * directly. Owned item counts set beforehand decide how the cost slots read. The popup is a single
 * registered instance, so a test that loops over cases destroys it and runs a frame before it
 * opens the next one.
 */
#include <memory>
#include <string>

#include "client/ui/common/PopupFixture.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/features/character/CharacterPreviewPopup.h"
#include "client/features/inventory/InventoryDetailWidgets.h"
#include "client/features/character/growth/CharacterInformationUpgradePage.h"
#include "engine/core/Log.h"

namespace {

using kTAB = CharacterPreviewPopup::kTAB_TYPE;
constexpr int kPREVIEW_GOLD = 1001001;
constexpr int kPREVIEW_CORE = 120106;

// Esper 10101: promotion steps cost groups 1001 (10000 gold, 5 × 120106), 1002, 1003;
// its imprint row has five steps, its material is 130101. Guides may break their limit 5 times.
class CharacterPreviewPopupTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        engine::Log::SetEchoToStderr(false);
        CharacterPreviewPopup::RegisterTemplate();
    }
    void TearDown() override {
        // The popup goes and one frame runs before the base fixture is torn down, and only after
        // that is the log echo, switched off in SetUp, turned on again.
        UIInstanceManager::Instance()->Destroy<CharacterPreviewPopup>();
        Frame();
        engine::Log::SetEchoToStderr(true);
        PopupTest::TearDown();
    }
    // The record is not put into the user's data; the popup works from the pointer it is given.
    // The skill levels follow the order of the kinds: normal, active, special, passive.
    static std::shared_ptr<UserEsperData> Esper(int promotion, int limitBreak = 0, std::vector<int> skills = {1, 1, 1, 1}) {
        auto esper = std::make_shared<UserEsperData>();
        esper->tid = 10101;
        esper->esperId = "E1";
        esper->level = 20;
        esper->promotion = promotion;
        esper->limitBreak = limitBreak;
        esper->skillLevel = std::move(skills);
        return esper;
    }
    // The tab is filled inside the creation callback, and the popup is then looked up in the
    // registry rather than taken from the callback. A popup that failed to register comes back as
    // null, which is why tests assert on it before use. The optional parameter carries the skill
    // kind for the skill tab.
    CharacterPreviewPopup* Open(kTAB tab, std::shared_ptr<const UserEntityData> data, std::any parameter = {}) {
        PrefabCreator::CreateOrGetBundleSUI<CharacterPreviewPopup>(
            [&](CharacterPreviewPopup* popup) { popup->UpdateUI(tab, data, parameter); });
        return Get<CharacterPreviewPopup>();
    }
    // Reads the object's own active flag, not that of its parents. An empty reference counts as
    // not shown.
    static bool Shown(const engine::Ref<engine::SceneObject>& obj) { return obj.Get() && obj->ActiveSelf(); }
    static std::string Text(int id) { return TextManager::Instance()->GetBundleText(id); }
    static std::string Formatted(int id, std::initializer_list<platform::FormatArg> args) {
        return TextManager::Instance()->GetBundleTextFormating(id, args);
    }
    // Slots follow the order of the cost group: for a promotion, slot 0 is the gold and slot 1 the
    // cores. An index past the list throws instead of reading beyond it.
    static CharacterInformationUpgradeMaterialSlot* Material(CharacterPreviewPopup* popup, size_t i) {
        return popup->m_ListOfItemSlot.at(i).Get();
    }
};

TEST_F(CharacterPreviewPopupTest, ThePromotionTabOpensOnTheNextStepAndMovesOneStepAtATime) {
    struct Case {
        const char* Name;
        // Step is the index the tab opens on, counted from 0. It equals the promotion until that
        // reaches 3; there are only steps 0 to 2, so promotion 3 stays on step 2.
        int Promotion, Step, SubTitle;
        bool Left, Right;
    };
    const Case cases[] = {
        {"no promotion yet", 0, 0, 310015, false, true},
        {"one promotion", 1, 1, 310015, true, true},
        {"the highest promotion", 3, 2, 310016, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CharacterPreviewPopup* popup = Open(kTAB::EsperPromotion, Esper(c.Promotion));
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(Shown(popup->m_ObjectOfPromotion));
        EXPECT_FALSE(Shown(popup->m_ObjectOfSkill));
        EXPECT_EQ(popup->CurrentIndex(), c.Step);
        EXPECT_EQ(popup->m_TextOfSubTitle->GetText(), Text(c.SubTitle));
        EXPECT_EQ(Shown(popup->m_ObjectOfLeftButton), c.Left);
        EXPECT_EQ(Shown(popup->m_ObjectOfRightButton), c.Right);
        for (size_t i = 0; i < popup->m_ListOfStarSlot.size(); ++i) {
            const int at = static_cast<int>(i);
            // Stars up to the shown step are open, and those from the current promotion up to that
            // step are marked as a preview. With promotion 1 on step 1, stars 0 and 1 are open and
            // only star 1 is a preview. With promotion 3 on step 2 the preview range is empty.
            EXPECT_EQ(popup->m_ListOfStarSlot[i]->IsOpen(), at <= c.Step) << "star " << i;
            EXPECT_EQ(popup->m_ListOfStarSlot[i]->IsPreview(), at >= c.Promotion && at <= c.Step) << "star " << i;
        }
        // Despite its name, IsValidTouch is expected to return true when there is no step in that
        // direction, so it is the opposite of the arrow being shown.
        EXPECT_EQ(popup->IsValidTouch(-1), !c.Left);
        EXPECT_EQ(popup->IsValidTouch(1), !c.Right);
        UIInstanceManager::Instance()->Destroy<CharacterPreviewPopup>();
        Frame();
    }
    CharacterPreviewPopup* popup = Open(kTAB::EsperPromotion, Esper(0));
    popup->OnTouchLeft();
    EXPECT_EQ(popup->CurrentIndex(), 0) << "no step before the first";
    popup->OnTouchRight();
    EXPECT_EQ(popup->CurrentIndex(), 1);
    EXPECT_EQ(popup->m_TextOfTitle->GetText(), Formatted(310014, {30})) << "step 1 needs the level cap of promotion 1";
    // Index 1 leads to promotion 2, whose level cap is 40, while the title asks for 30, the cap
    // that must be reached first.
    EXPECT_EQ(popup->m_TextOfPreviewInfoDesc->GetText(), Formatted(310020, {2, 40}));
    EXPECT_TRUE(popup->m_ListOfStarSlot[1]->IsPreview());
    EXPECT_EQ(Material(popup, 1)->Data()->tid, kPREVIEW_CORE);
    EXPECT_EQ(Material(popup, 1)->Data()->count, 10) << "the cost of the second promotion";
}

TEST_F(CharacterPreviewPopupTest, AMaterialOwnedInExactlyItsQuantityReadsAsNeeded) {
    struct Case {
        int Owned, Text;
    };
    // The text changes only above the needed 5: with 4 or 5 owned it stays 300029, and with 6 it
    // becomes 311018. Testing 5 itself pins the comparison as strictly greater.
    for (const Case& c : {Case{4, 300029}, Case{5, 300029}, Case{6, 311018}}) {
        SetItem(kPREVIEW_GOLD, 10000);
        SetItem(kPREVIEW_CORE, c.Owned);
        CharacterPreviewPopup* popup = Open(kTAB::EsperPromotion, Esper(0));
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(Material(popup, 1)->IsShown());
        EXPECT_EQ(Material(popup, 1)->CountText(), Formatted(c.Text, {5})) << c.Owned << " owned";
        EXPECT_EQ(Material(popup, 0)->CountText(), Formatted(300029, {10000})) << "gold owned exactly";
        // Group 1001 has two entries, so the third slot has nothing to show.
        EXPECT_FALSE(Material(popup, 2)->IsShown());
        UIInstanceManager::Instance()->Destroy<CharacterPreviewPopup>();
        Frame();
    }
}

TEST_F(CharacterPreviewPopupTest, TheSkillTabStartsAtLevelOneAndNeverGoesBelowIt) {
    // The normal skill is given level 0, so an opening index of 1 proves that the level is raised
    // to the minimum rather than taken as it is.
    CharacterPreviewPopup* popup = Open(kTAB::EsperSkill, Esper(0, 0, {0, 3, 1, 1}), kSkillType::Normal);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->m_ObjectOfSkill));
    EXPECT_EQ(popup->CurrentIndex(), 1);
    EXPECT_FALSE(Shown(popup->m_ObjectOfLeftButton));
    EXPECT_TRUE(popup->IsValidTouch(-1));
    popup->OnTouchLeft();
    EXPECT_EQ(popup->CurrentIndex(), 1);
    EXPECT_TRUE(Shown(popup->m_ListOfSkillSlot[0]->m_ObjectOfOn));
    for (const auto& slot : popup->m_ListOfStatUpgradeSlot) EXPECT_FALSE(slot->GetSceneObject()->ActiveSelf());
    // Another skill keeps the level shown and moves the mark.
    popup->m_ListOfSkillSlot[2]->OnTouch();
    EXPECT_EQ(popup->CurrentSkillType(), kSkillType::Special);
    EXPECT_EQ(popup->CurrentIndex(), 1);
    EXPECT_FALSE(Shown(popup->m_ListOfSkillSlot[0]->m_ObjectOfOn));
    EXPECT_TRUE(Shown(popup->m_ListOfSkillSlot[2]->m_ObjectOfOn));
    // The maximum is both values of the row: 10 + 5.
    for (int i = 0; i < 20; ++i) popup->OnTouchRight();
    EXPECT_EQ(popup->CurrentIndex(), 15);
    EXPECT_FALSE(Shown(popup->m_ObjectOfRightButton));
}

TEST_F(CharacterPreviewPopupTest, TheImprintTabShowsEachSkillsCapBeforeAndAfterTheStep) {
    CharacterPreviewPopup* popup = Open(kTAB::EsperLimitBreak, Esper(0, 2));
    ASSERT_NE(popup, nullptr);
    // The index is the number of steps already taken, while the title names the one to come: two
    // taken, so it shows 3. The caps follow the same way, 10 + 2 before and 10 + 3 after.
    EXPECT_EQ(popup->CurrentIndex(), 2);
    EXPECT_FALSE(Shown(popup->m_ObjectOfSubTitle));
    EXPECT_EQ(popup->m_TextOfTitle->GetText(), Formatted(314004, {3}));
    // Rows by skill kind: normal, active, special, passive; 10 + 1 per step.
    const int labels[] = {310009, 310010, 310011, 310008};
    for (size_t i = 0; i < 4; ++i) {
        CharacterPreviewStatSlot* row = popup->m_SkillSlots[i].Get();
        EXPECT_EQ(row->m_TextOfType->GetText(), Text(labels[i])) << i;
        EXPECT_EQ(row->m_TextOfBeforeStat->GetText(), "12") << i;
        EXPECT_EQ(row->m_TextOfAfterStat->GetText(), "13") << i;
    }
    EXPECT_EQ(Material(popup, 0)->Data()->tid, 130101);
    EXPECT_EQ(Material(popup, 0)->CountText(), Formatted(300029, {1}));
}

TEST_F(CharacterPreviewPopupTest, TheGuideLimitBreakTabStartsAtStepOneAndIgnoresALeftMoveThere) {
    auto guide = std::make_shared<UserGuideData>();
    guide->tid = 20101;
    guide->guideId = "G1";
    CharacterPreviewPopup* popup = Open(kTAB::GuideLimitBreak, guide);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->m_ObjectOfGuideLimitBreak));
    // A guide without any limit break starts at 1, since steps are counted from 1 here and not
    // from 0 as on the promotion tab.
    EXPECT_EQ(popup->CurrentIndex(), 1);
    EXPECT_FALSE(Shown(popup->m_ObjectOfLeftButton));
    popup->OnTouchLeft();
    EXPECT_EQ(popup->CurrentIndex(), 1);
    EXPECT_EQ(popup->m_TextOfTitle->GetText(), Formatted(320000, {1}));
    EXPECT_EQ(Material(popup, 0)->CountText(), Formatted(300029, {1})) << "no second copy owned";
    // The material is the guide itself, drawn as an inventory cell draws a guide: no item row is asked for.
    CharacterInformationUpgradeMaterialSlot* material = Material(popup, 0);
    EXPECT_TRUE(material->IsShown());
    EXPECT_EQ(material->m_TextOfName->GetText(), Text(guide->NAME_INDEX()));
    EXPECT_FALSE(material->m_TextOfName->GetText().empty());
    ASSERT_NE(material->m_ImageOfItem->GetSprite(), nullptr);
    EXPECT_EQ(material->m_ImageOfItem->GetSprite()->Name(), "GuideItem_20101");
    // A guide is no item, so the slot is shown with a name and picture while its item data stays
    // null. Code that reads Data() from a slot has to allow for that.
    EXPECT_EQ(material->Data(), nullptr);
    // Only four moves lead from step 1 to step 5, the limit, so the other six must change nothing.
    for (int i = 0; i < 10; ++i) popup->OnTouchRight();
    EXPECT_EQ(popup->CurrentIndex(), 5);
    EXPECT_FALSE(Shown(popup->m_ObjectOfRightButton));
    // A record of the other kind leaves the tab as it was.
    popup->UpdateGuideLimitBreak(-1);
    // The call before brought the tab from step 5 back to 1. A promotion would show index 0, so an
    // index still at 1 proves that the guide record was refused here.
    popup->UpdateEsperPromotion(0);
    EXPECT_EQ(popup->CurrentIndex(), 1);
}

TEST_F(CharacterPreviewPopupTest, TheGuideLimitBreakTabDescribesThePairAndGuidingSkillsAtTheStepShown) {
    auto guide = std::make_shared<UserGuideData>();
    guide->tid = 20101;
    guide->guideId = "G1";
    CharacterPreviewPopup* popup = Open(kTAB::GuideLimitBreak, guide);
    ASSERT_NE(popup, nullptr);
    const GuideData* row = TableManager::Instance()->GetGuideData(20101);
    ASSERT_NE(row, nullptr);
    const SkillData* guiding = TableManager::Instance()->GetSkillData(row->BaseSkillGroup.Guiding);
    const SkillData* passive = TableManager::Instance()->GetSkillData(row->CoupleSkillID[0].Passive);
    ASSERT_NE(guiding, nullptr);
    ASSERT_NE(passive, nullptr);
    // The steps must rise, because the loop below only moves right. Going from 1 to 3 also
    // rebuilds the rows, which the count of active rows at the end relies on.
    for (int step : {1, 3}) {
        SCOPED_TRACE(step);
        while (popup->CurrentIndex() < step) popup->OnTouchRight();
        const auto& rows = popup->GuideDescSlots();
        ASSERT_EQ(rows.size(), row->CoupleActorID.size() + 1) << "one row per pair esper, then the guiding skill";
        auto* first = dynamic_cast<InventoryGuidePairDescSlot*>(rows.front().Get());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->CoupleActorID(), row->CoupleActorID[0].ID);
        EXPECT_EQ(first->m_TextOfDesc->GetText(), passive->GetSkillDesc(step));
        auto* last = dynamic_cast<InventoryGuideSkillDescSlot*>(rows.back().Get());
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->m_TextOfDesc->GetText(), guiding->GetSkillDesc(step));
        int shown = 0;
        engine::Transform* content = popup->m_ObjectOfContent->GetTransform();
        // Rows handed back to a pool may stay under the content object while inactive, so active
        // children are counted and not all children.
        for (int i = 0; i < content->ChildCount(); ++i) shown += content->GetChild(i)->GetSceneObject()->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, static_cast<int>(rows.size())) << "the rows of the step before went back to their pools";
    }
}

TEST_F(CharacterPreviewPopupTest, EscapeClosesWithItsSoundAndLeavesTheRegistry) {
    CharacterPreviewPopup* popup = Open(kTAB::EsperPromotion, Esper(0));
    ASSERT_NE(popup, nullptr);
    popup->OnEscapeEvent();
    EXPECT_EQ(PlayingUISound(), 5);
    // The popup is out of the registry at once, before any frame has run. The frame that follows
    // precedes the reopening, which must start from step 0 again.
    EXPECT_EQ(Get<CharacterPreviewPopup>(), nullptr);
    Frame();
    EXPECT_EQ(Open(kTAB::EsperPromotion, Esper(0))->CurrentIndex(), 0) << "a fresh popup opens again";
}

} // namespace
