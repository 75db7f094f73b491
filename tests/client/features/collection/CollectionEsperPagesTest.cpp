/*
 * Checks the pages that preview a character or guide card between level 1 and its highest values,
 * and the guide card list with the popup opened from it. A test opens the viewer from a table row,
 * picks a tab through its event and taps buttons by their path. It then compares the preview
 * record held by the page or popup with limits read from the tables, so most expected numbers
 * follow the sample data. The Max buttons are toggles, so they are pressed both up and back down.
 * The player's own state comes in through the list of obtained guide ids, which is set before the
 * viewer opens.
 */
#include <memory>
#include <string>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/player/UserInfoData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/features/character/CharacterInformationCenterTab.h"
#include "client/features/character/CharacterInformationTabs.h"
#include "client/features/character/growth/CharacterInformationMemoryImprintSlot.h"
#include "client/features/collection/CollectionCharacter.h"
#include "client/features/collection/CollectionCharacterCutScene.h"
#include "client/features/collection/CollectionScreens.h"
#include "client/services/render/ColorHelper.h"

namespace {

using PagesE = kCOLLECTION_ESPER_TAB;

// Esper 10101 (level-limit row 1, max-up row 1) and guide group 2101 (cards
// 20101 SSR and 20106 SR) of the sample world.
class CollectionPagesTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        RegisterCollectionScreenTemplates();
        // A fresh state for each test, so guide ids obtained in one don't reach the next.
        User().userState = std::make_shared<UserStateData>();
    }
    // The popups go before the viewer that opened them, and a frame passes before the base
    // teardown. Destroying a type that a test never opened is expected here.
    void TearDown() override {
        UIInstanceManager::Instance()->Destroy<CollectionCharacterGuideInfo>();
        UIInstanceManager::Instance()->Destroy<CollectionCharacterRotation>();
        UIInstanceManager::Instance()->Destroy<CollectionCharacterCutScene>();
        UIInstanceManager::Instance()->Destroy<CollectionCharacter>();
        Frame();
        PopupTest::TearDown();
    }
    // The result is looked up by type after a frame, so callers assert that it is not null before
    // they use it.
    static CollectionCharacter* OpenViewer(int index) {
        const CharacterData* row = TableManager::Instance()->GetCharacterData(index);
        EXPECT_NE(row, nullptr);
        PrefabCreator::CreateBundleSUI<CollectionCharacter>([row](CollectionCharacter* v) { v->UpdateUI(row); });
        Frame();
        return Get<CollectionCharacter>();
    }
    // Sends a real tap instead of calling the handler, so the link from button to page is tested
    // too. A wrong path is reported by name and gives false, which lets the caller's ASSERT_TRUE
    // stop before it checks a page that was never pressed.
    static bool TapChild(SBehaviour& owner, const char* path) {
        engine::Transform* button = owner.CacheTransform()->Find(path);
        EXPECT_NE(button, nullptr) << path;
        return button && engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(button->GetSceneObject()));
    }
    static std::string Text(int id) { return TextManager::Instance()->GetBundleText(id); }
    // Reads the highest level from the last entry, so LimitLevel must hold at least one and end
    // with the highest cap.
    static int LastCap(const LevelLimit& limit) { return limit.LimitLevel.back().AscendCount; }
};

TEST_F(CollectionPagesTest, DetailMaxTogglesBetweenLevelOneAndTheLevelLimitRowsHighest) {
    CollectionCharacter* v = OpenViewer(10101);
    ASSERT_NE(v, nullptr);
    v->OnEsperChangeTabEvent(PagesE::Detail);
    CollectionCharacterEsperDetail* page = v->m_Detail.Get();
    ASSERT_NE(page->PreviewData(), nullptr);
    const LevelLimit* limit = TableManager::Instance()->GetActorLevelLimit(*page->PreviewData());
    ASSERT_NE(limit, nullptr);
    // With a cap of 1 the maximum and the reset state would look the same, and the steps below
    // would prove nothing.
    ASSERT_GT(LastCap(*limit), 1);
    ASSERT_FALSE(limit->AscendCostGroup.empty());
    const std::string levelBefore = page->m_EsperLevel.m_TextOfLevel->GetText();

    struct Step {
        int level, promotion, caption;
    };
    // The middle step takes its level from the last cap and its promotion from the number of
    // ascend cost groups; limit break stays 0 throughout. The caption names what the next press
    // does, so it reads as reset at the maximum and as max at level 1.
    const Step steps[] = {{1, 0, CollectionCharacterEsperDetail::kMAX_LEVEL_STRING},
                          {LastCap(*limit), static_cast<int>(limit->AscendCostGroup.size()), CollectionCharacterEsperDetail::kRESET_LEVEL_STRING},
                          {1, 0, CollectionCharacterEsperDetail::kMAX_LEVEL_STRING}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.level);
        // step is a reference into the array, so this is false for the first entry, which checks
        // the page as it opened, before a tap.
        if (&step != steps) {
            ASSERT_TRUE(TapChild(*page, "MaxLevel"));
        }
        // Fetched again after the tap, so the checks don't depend on the page keeping the same
        // record object.
        const UserEsperData& preview = *page->PreviewData();
        EXPECT_TRUE(preview.IsPreviewData);
        EXPECT_EQ(preview.level, step.level);
        EXPECT_EQ(preview.promotion, step.promotion);
        EXPECT_EQ(preview.limitBreak, 0);
        EXPECT_EQ(page->m_TextOfMaxLevel->GetText(), Text(step.caption));
        // Compares two truths: the text must equal the opening one at level 1 and must differ from
        // it at the maximum.
        EXPECT_EQ(page->m_EsperLevel.m_TextOfLevel->GetText() == levelBefore, step.level == 1);
    }
    // The player's own records are never the page's.
    EXPECT_EQ(DataManager::Instance()->GetEsperData(10101), nullptr);
}

// Follows one skill through select, raise, reset and a change of tab, and checks the whole level
// list each time so that a change to another skill would show.
TEST_F(CollectionPagesTest, SkillMaxRaisesOnlyTheSelectedSkillToItsConfiguredHighest) {
    CollectionCharacter* v = OpenViewer(10101);
    ASSERT_NE(v, nullptr);
    v->OnEsperChangeTabEvent(PagesE::Skill);
    CollectionCharacterEsperSkill* page = v->m_Skill.Get();
    const ConfigData* row = TableManager::Instance()->GetConfigData("Skill_MaxLevel_02");
    ASSERT_NE(row, nullptr);
    ASSERT_GE(row->ConfigValue.size(), 2u);
    // The highest level is the sum of the row's first two values: a row starting with 5 and 3
    // would give 8. The size check above keeps both reads in range.
    const int highest = row->ConfigValue[0].ToInt() + row->ConfigValue[1].ToInt();
    EXPECT_EQ(CollectionCharacterEsperSkill::MaxSkillLevel(kSkillType::Active), highest);

    // Before a selection the button has no skill to raise.
    page->OnTouchMaxLevel();
    // The press comes before a slot is chosen, so all four levels stay at 1 and no info panel
    // opens.
    EXPECT_EQ(page->PreviewData()->skillLevel, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_FALSE(page->IsHaveToClose());

    // Touching the Active slot selects it and opens the info panel through the viewer's clip.
    page->m_SkillTab->m_ListOfSkillSlots[1]->OnTouchSlot();
    // The slot at position 1 is the Active skill, and its level is at the same position in
    // skillLevel.
    EXPECT_EQ(page->SkillType(), kSkillType::Active);
    EXPECT_TRUE(page->IsHaveToClose());
    EXPECT_TRUE(v->m_SubAnimation->IsPlaying("UI_CollectionSkillInfo_Show"));
    EXPECT_FALSE(page->m_TextOfSkillName->GetText().empty());

    ASSERT_TRUE(TapChild(*page, "SkillInfo/MaxLevel"));
    // The whole list is compared, so the other three skills must still be at 1.
    EXPECT_EQ(page->PreviewData()->skillLevel, (std::vector<int>{1, highest, 1, 1}));
    EXPECT_EQ(page->m_TextOfMaxLevel->GetText(), Text(CollectionCharacterEsperSkill::kRESET_LEVEL_STRING));
    EXPECT_TRUE(page->m_SkillTab->m_ListOfSkillSlots[1]->IsSelected()) << "the selection survives the redraw";
    EXPECT_FALSE(page->m_SkillDescAfter.m_ObjectOfSkillDesc->ActiveSelf()) << "no next level past the highest";
    // The second press puts the skill back to 1. There is a next level again, so the second
    // description returns.
    ASSERT_TRUE(TapChild(*page, "SkillInfo/MaxLevel"));
    EXPECT_EQ(page->PreviewData()->skillLevel, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(page->m_TextOfMaxLevel->GetText(), Text(CollectionCharacterEsperSkill::kMAX_LEVEL_STRING));
    EXPECT_TRUE(page->m_SkillDescAfter.m_ObjectOfSkillDesc->ActiveSelf());

    // Choosing the tab again starts from level 1.
    ASSERT_TRUE(TapChild(*page, "SkillInfo/MaxLevel"));
    // The skill was left at its highest on purpose, so the level 1 found below comes from the
    // refill and not from the button. The detour through Detail is needed, because choosing the
    // tab that is already selected changes nothing.
    v->OnEsperChangeTabEvent(PagesE::Detail);
    v->OnEsperChangeTabEvent(PagesE::Skill);
    EXPECT_EQ(page->PreviewData()->skillLevel, (std::vector<int>{1, 1, 1, 1}));
}

// Limit break is what this page previews: the gauge, the unlocked slots and the caption must agree
// with it after each press.
TEST_F(CollectionPagesTest, ImprintGaugeAndSlotsFollowThePreviewsLimitBreak) {
    CollectionCharacter* v = OpenViewer(10101);
    ASSERT_NE(v, nullptr);
    v->OnEsperChangeTabEvent(PagesE::MemoryImprint);
    CollectionCharacterEsperMemoryImprint* page = v->m_MemoryImprint.Get();
    const ActorData* actor = TableManager::Instance()->GetActorData(10101);
    const ActorMaxup* maxup = TableManager::Instance()->GetActorMaxup(actor->MaxUpStat);
    ASSERT_NE(maxup, nullptr);
    // The number of first-stat entries in the max-up row is the highest limit break.
    const int highest = static_cast<int>(maxup->AddStatType_1.size());
    ASSERT_GT(highest, 0);
    // The gauge needs one entry more than there are steps, as limit break 0 has its own.
    ASSERT_GT(page->kMEMORY_IMPRINT_GAUGE_VALUE.size(), static_cast<size_t>(highest));
    // A gauge list of its own shows which entry the page reads.
    page->kMEMORY_IMPRINT_GAUGE_VALUE.assign(static_cast<size_t>(highest) + 1, 0);
    // Gives entry 0 the value 0.05, entry 1 0.10 and so on. They all differ and none is zero, so
    // reading a neighbouring entry, or leaving the fill empty, would fail the check.
    for (size_t k = 0; k < page->kMEMORY_IMPRINT_GAUGE_VALUE.size(); ++k) page->kMEMORY_IMPRINT_GAUGE_VALUE[k] = 0.05f * static_cast<float>(k + 1);

    auto check = [&](int k, int caption) {
        SCOPED_TRACE(k);
        EXPECT_EQ(page->PreviewData()->limitBreak, k);
        EXPECT_FLOAT_EQ(page->m_ImageOfGauge->FillAmount(), page->kMEMORY_IMPRINT_GAUGE_VALUE[static_cast<size_t>(k)]);
        // Slot indexes start at 1: with k at 0 no slot is unlocked, and with k at 3 slots 1 to 3
        // are.
        for (const auto& slot : page->m_ListOfMemoryImprintSlots) EXPECT_EQ(slot->IsUnlocked(), slot->Index() <= k) << slot->Index();
        EXPECT_EQ(page->m_TextOfMaxLevel->GetText(), Text(caption));
    };
    // The gauge was drawn before the list was replaced, so the page is redrawn before the first
    // check.
    page->UpdateCenterTab();
    check(0, CollectionCharacterEsperMemoryImprint::kMAX_LEVEL_STRING);
    ASSERT_TRUE(TapChild(*page, "Center/MaxLevel"));
    check(highest, CollectionCharacterEsperMemoryImprint::kRESET_LEVEL_STRING);
    ASSERT_TRUE(TapChild(*page, "Center/MaxLevel"));
    check(0, CollectionCharacterEsperMemoryImprint::kMAX_LEVEL_STRING);

    // A step's touch marks only that slot and lists the bonuses up to it.
    page->m_ListOfMemoryImprintSlots[2]->OnTouchSlot();
    // Position 2 in the list is step 3, since positions start at 0 and slot indexes at 1.
    EXPECT_EQ(page->SelectLimitBreak(), 3);
    for (const auto& slot : page->m_ListOfMemoryImprintSlots) EXPECT_EQ(slot->IsSelected(), slot->Index() == 3);
    EXPECT_TRUE(page->IsHaveToClose());
    EXPECT_TRUE(v->m_SubAnimation->IsPlaying("UI_CollectionMemoryImprint_Show"));
    EXPECT_FALSE(page->m_MemoryImprintStat.m_ObjectOfContent->GetTransform()->ChildCount() == 0);
}

// Calls the static sort directly on rows built here, so the order does not depend on the sample
// tables.
TEST_F(CollectionPagesTest, GuideCardsPutObtainedFirstThenGradeThenIndexFalling) {
    auto guide = [](int index, kGRADE grade) {
        GuideData row;
        row.Index = index;
        row.Grade = grade;
        return row;
    };
    // Two SR and two R rows make the last rule visible: within a grade the higher index comes
    // first, so 4 stands before 3 and 5 before 1.
    const GuideData a = guide(1, kGRADE::R), b = guide(2, kGRADE::SSR), c = guide(3, kGRADE::SR), d = guide(4, kGRADE::SR),
                    e = guide(5, kGRADE::R);
    struct Case {
        const char* name;
        std::vector<int> obtained;
        std::vector<int> order;
    };
    // With 3 and 5 obtained, these two lead, the SR before the R. The rest follow as SSR 2, SR 4
    // and R 1. An obtained id that matches no row, such as 99, leaves the order as if nothing were
    // obtained.
    const Case cases[] = {
        {"none obtained", {}, {2, 4, 3, 5, 1}},
        {"an R obtained", {1}, {1, 2, 4, 3, 5}},
        {"two obtained", {3, 5}, {3, 5, 2, 4, 1}},
        {"unknown ids", {99}, {2, 4, 3, 5, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Built anew for each case because the sort works in place; otherwise a case would start
        // from the order left by the one before.
        std::vector<const GuideData*> list{&a, &b, &c, &d, &e};
        CollectionCharacterGuideCardList::SortGuideCard(list, k.obtained);
        std::vector<int> order;
        for (const GuideData* row : list) order.push_back(row->Index);
        EXPECT_EQ(order, k.order);
    }
}

TEST_F(CollectionPagesTest, GuideListShowsTheGroupsCardsWithLocksAndGradeColours) {
    // Set before the viewer opens, so the list is sorted and the locks are drawn with 20106
    // obtained.
    User().userState->getGuideTidList = {20106};
    CollectionCharacter* v = OpenViewer(2101);
    ASSERT_NE(v, nullptr);
    v->OnGuideChangeTabEvent(kCOLLECTION_GUIDE_TAB::GuideList);
    Frame();
    CollectionCharacterGuideCardList* page = v->m_GuideList.Get();
    std::vector<int> ids;
    for (const GuideData* row : page->Guides()) ids.push_back(row->Index);
    EXPECT_EQ(ids, (std::vector<int>{20106, 20101})) << "the obtained SR before the SSR";

    // Finds a cell by the card index in its object name, whatever its place in the list. It gives
    // null when the cell is not there, which the callers assert on.
    auto card = [&](int index) -> CollectionGuideCardListSlot* {
        engine::Transform* cell = page->CacheTransform()->Find("CardList/Content/Card_" + std::to_string(index));
        return cell ? cell->GetSceneObject()->GetComponent<CollectionGuideCardListSlot>() : nullptr;
    };
    CollectionGuideCardListSlot* sr = card(20106);
    CollectionGuideCardListSlot* ssr = card(20101);
    ASSERT_NE(sr, nullptr);
    ASSERT_NE(ssr, nullptr);
    EXPECT_FALSE(sr->m_ObjectOfLock->ActiveSelf());
    EXPECT_TRUE(ssr->m_ObjectOfLock->ActiveSelf());
    EXPECT_NE(ssr->m_ImageOfCard->GetSprite(), nullptr);
    EXPECT_EQ(ssr->m_TextOfName->GetText(), Text(TableManager::Instance()->GetGuideData(20101)->GuideNickname));
    struct Colour {
        CollectionGuideCardListSlot* slot;
        const char* deco;
        const char* bottom;
    };
    // The decoration takes the grade's colour at full alpha, 255. The gradient runs from black at
    // alpha 0 to the second of the grade's gradient colours at 50.
    for (const Colour& c : {Colour{ssr, CollectionGuideCardListSlot::SSR_COLOR, CollectionGuideCardListSlot::SSR_GRADE_COLOR[1]},
                            Colour{sr, CollectionGuideCardListSlot::SR_COLOR, CollectionGuideCardListSlot::SR_GRADE_COLOR[1]}}) {
        EXPECT_EQ(c.slot->m_ImageOfGradeDeco->GetColor(), ColorHelper::HexToColor(c.deco, 255).ToColor());
        EXPECT_EQ(c.slot->m_GradientOfDeco->ColorA, ColorHelper::HexToColor("#000000", 0).ToColor());
        EXPECT_EQ(c.slot->m_GradientOfDeco->ColorB, ColorHelper::HexToColor(c.bottom, 50).ToColor());
    }

    // A grade without colours of its own keeps what the cell had.
    GuideData odd = *TableManager::Instance()->GetGuideData(20101);
    // odd is a copy, so the table's row keeps its grade. It is drawn into the SR cell, whose
    // colours are read first and must come through the update unchanged.
    odd.Grade = kGRADE::UC;
    const engine::Color deco = sr->m_ImageOfGradeDeco->GetColor();
    const engine::Color bottom = sr->m_GradientOfDeco->ColorB;
    sr->UpdateUI(&odd);
    EXPECT_EQ(sr->m_ImageOfGradeDeco->GetColor(), deco);
    EXPECT_EQ(sr->m_GradientOfDeco->ColorB, bottom);
}

TEST_F(CollectionPagesTest, TheCardPopupsLevelAndLimitBreakButtonsToggleApart) {
    CollectionCharacter* v = OpenViewer(2101);
    ASSERT_NE(v, nullptr);
    v->OnGuideChangeTabEvent(kCOLLECTION_GUIDE_TAB::GuideList);
    Frame();
    v->m_GuideList->OnTouchSlotEvent(TableManager::Instance()->GetGuideData(20101));
    Frame();
    CollectionCharacterGuideInfo* popup = Get<CollectionCharacterGuideInfo>();
    ASSERT_NE(popup, nullptr);
    const LevelLimit* limit = TableManager::Instance()->GetGuideLevelLimit(*popup->PreviewData());
    ASSERT_NE(limit, nullptr);
    const int top = LastCap(*limit);
    ASSERT_NE(popup->m_GuideCard->Data(), nullptr);
    // Holding the shared pointer keeps the first record alive, so its address can't be reused and
    // an equal pointer later really means the same record.
    const std::shared_ptr<const UserGuideData> shownCard = popup->m_GuideCard->Data();

    struct Step {
        const char* button;
        int level, promotion, limitBreak, levelCaption, limitCaption;
    };
    using P = CollectionCharacterGuideInfo;
    // The steps build on each other. Limit break goes to 6 while the level stays 1, then the level
    // goes to the top and brings promotion 6 with it. Limit break returns to 0 without touching
    // the level, and the last press resets level and promotion together.
    const Step steps[] = {
        {nullptr, 1, 0, 0, P::kMAX_LEVEL_STRING, P::kMAX_LIMIT_BREAK_STRING},
        {"Frame/Right/MaxLimitBreak", 1, 0, 6, P::kMAX_LEVEL_STRING, P::kRESET_LIMIT_BREAK_STRING},
        {"Frame/Right/MaxLevel", top, 6, 6, P::kRESET_LEVEL_STRING, P::kRESET_LIMIT_BREAK_STRING},
        {"Frame/Right/MaxLimitBreak", top, 6, 0, P::kRESET_LEVEL_STRING, P::kMAX_LIMIT_BREAK_STRING},
        {"Frame/Right/MaxLevel", 1, 0, 0, P::kMAX_LEVEL_STRING, P::kMAX_LIMIT_BREAK_STRING},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button ? step.button : "opened");
        // The first entry has no button and checks the popup as it opened.
        if (step.button) {
            ASSERT_TRUE(TapChild(*popup, step.button));
        }
        const UserGuideData& preview = *popup->PreviewData();
        EXPECT_TRUE(preview.IsPreviewData);
        EXPECT_EQ(preview.tid, 20101);
        EXPECT_EQ(preview.level, step.level);
        EXPECT_EQ(preview.promotion, step.promotion);
        EXPECT_EQ(preview.limitBreak, step.limitBreak);
        EXPECT_EQ(popup->m_TextOfMaxLevel->GetText(), Text(step.levelCaption));
        EXPECT_EQ(popup->m_TextOfMaxLimitBreak->GetText(), Text(step.limitCaption));
        EXPECT_EQ(popup->m_GuideCard->Data(), shownCard) << "the card keeps the record it opened with";
    }

    // A second card reuses the open popup.
    v->m_GuideList->OnTouchSlotEvent(TableManager::Instance()->GetGuideData(20106));
    // The same object with a new tid: the popup is refilled, not created a second time.
    EXPECT_EQ(Get<CollectionCharacterGuideInfo>(), popup);
    EXPECT_EQ(popup->PreviewData()->tid, 20106);

    // The zoom viewer shows the card; the back key closes the popup at once.
    ASSERT_TRUE(TapChild(*popup, "Frame/Rotation"));
    Frame();
    CollectionCharacterRotation* zoom = Get<CollectionCharacterRotation>();
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->GuideRow(), TableManager::Instance()->GetGuideData(20106));
    // The zoom viewer is removed first, so that the back key below is met by the popup and not by
    // the screen above it.
    UIInstanceManager::Instance()->Destroy<CollectionCharacterRotation>();
    Frame();
    ASSERT_TRUE(engine::InputDriver::PressBack());
    // One frame is enough here, so this popup does not wait for a closing clip, and the viewer
    // below it stays open.
    Frame();
    EXPECT_EQ(Get<CollectionCharacterGuideInfo>(), nullptr);
    EXPECT_EQ(Get<CollectionCharacter>(), v);
}

} // namespace
