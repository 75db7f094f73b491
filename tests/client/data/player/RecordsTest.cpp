#include <vector>

#include "PlayerFixture.h"
#include "client/foundation/text/LocalizationSettings.h"

namespace {

class RecordsTest : public PlayerTest {};

TEST_F(RecordsTest, SlotsOutsideTheListsReadAsEmpty) {
    Merge(R"({"esperList":[{"esperId":"e1","tid":1,"skillLevel":[2,3],"equipChipsetList":["c1",null],"equipGuideId":null}],
              "chipsetList":[{"chipsetId":"c1","tid":9,"equipEsperId":"e1","subSlotData":[{"optionTid":4,"value":7,"isLock":false}]}],
              "guideList":[{"guideId":"g1","tid":3,"equipEsperId":"e1"}]})");
    auto esper = Store().GetEsperData(1);
    EXPECT_EQ(esper->GetSkillLevel(kSkillType::Active), 3);
    EXPECT_EQ(esper->GetSkillLevel(kSkillType::Special), 0);
    EXPECT_EQ(esper->GetSkillLevel(kSkillType::Passive_SelfTurn), 0);
    EXPECT_EQ(esper->GetEquipChipsetUniqueId(1), "c1");
    EXPECT_TRUE(esper->IsChipsetEmpty(2));
    EXPECT_TRUE(esper->IsChipsetEmpty(6));
    EXPECT_TRUE(esper->IsChipsetEmpty(0));
    EXPECT_TRUE(esper->IsGuideEmpty());
    EXPECT_EQ(esper->GetEquipGuideIndex(), 0);

    auto chipset = User().chipsetList->at("c1");
    EXPECT_EQ(chipset->GetOptionTid(1), 4);
    EXPECT_FALSE(chipset->IsOptionLock(1));
    for (int slot : {0, 2, 4}) {
        EXPECT_EQ(chipset->GetOptionTid(slot), 0);
        EXPECT_TRUE(chipset->IsOptionLock(slot));
    }
    EXPECT_EQ(chipset->GetEquipEsperIndex(), 1);
    EXPECT_EQ(User().guideList->at("g1")->GetEquipEsperIndex(), 1);
}

TEST_F(RecordsTest, ChipsetsHaveNoFavouriteLimitBreakOrPromotion) {
    Merge(R"({"chipsetList":[{"chipsetId":"c1","tid":9,"isFavorite":true,"limitBreak":3,"promotion":2}]})");
    const UserEntityData& chipset = *User().chipsetList->at("c1");
    EXPECT_FALSE(chipset.IS_FAVORITE());
    EXPECT_EQ(chipset.LIMIT_BREAK(), 0);
    EXPECT_EQ(chipset.PROMOTION(), 0);
    EXPECT_EQ(chipset.NAME_INDEX(), 9);
}

TEST_F(RecordsTest, FormationReadsCreateNothing) {
    Merge(R"({"formationList":[{"num":1,"form":[1,2,3,4]}]})");
    UserFormationData& formations = *User().formationInfoList;
    auto missing = formations[7];
    EXPECT_TRUE(missing->IsLocalOnly);
    EXPECT_EQ(missing->num, 7);
    EXPECT_EQ(missing->FORM(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(formations.FORM.count(7), 0u);
    formations.Set(7, missing);
    EXPECT_EQ(formations[7], missing);

    auto formation = formations[1];
    formation->SetFORM({9, 9, 9});
    EXPECT_EQ(formation->FORM(), (std::vector<int>{1, 2, 3, 4}));
    formation->SetFORM({5, 6, 7, 8, 9});
    EXPECT_EQ(formation->form3, 8);
    // The kept list is not four long, so the next read rebuilds it from the slots.
    EXPECT_EQ(formation->FORM(), (std::vector<int>{5, 6, 7, 8}));
    formation->SetFormationValue(4, 1);
    formation->SetFormationValue(1, 2);
    EXPECT_EQ(formation->FORM(), (std::vector<int>{5, 2, 7, 8}));
}

TEST_F(RecordsTest, ReadyFormationFollowsTheCurrentFormation) {
    UserFormationData::SetReadyFormation(nullptr);
    Merge(R"({"userInfo":{"userId":"u1"},"formationList":[{"num":0,"form":[1,2,3,4]},{"num":2,"form":[5,6,7,8]}]})");
    auto ready = UserFormationData::ReadyFormation();
    EXPECT_EQ(ready->FORM(), (std::vector<int>{1, 2, 3, 4}));
    ready->SetFormationValue(0, 9);
    EXPECT_EQ(User().formationInfoList->FORM.at(0)->form0, 1);
    EXPECT_EQ(UserFormationData::ReadyFormation(), ready);
    Store().LocalUserData()->CURRENT_FORMATION_INDEX = 2;
    EXPECT_EQ(UserFormationData::ReadyFormation()->FORM(), (std::vector<int>{5, 6, 7, 8}));
    UserFormationData::SetReadyFormation(nullptr);
}

TEST_F(RecordsTest, ProgressAndCommerceTimes) {
    Store().SetServerDT(1000);
    UserExplorationData slot;
    EXPECT_FALSE(slot.IsRewardable());
    slot.endDate = 1000;
    EXPECT_TRUE(slot.IsRewardable());
    slot.endDate = 1001;
    EXPECT_FALSE(slot.IsRewardable());
    EXPECT_TRUE(slot.IsExploring());

    UserPurchaseInfo purchase;
    purchase.updateDate = 1000;
    purchase.endDate = 1000;
    EXPECT_FALSE(purchase.IsValidDate());
    purchase.endDate = 1500;
    EXPECT_TRUE(purchase.IsValidDate());
    EXPECT_EQ(purchase.RestEpoch(), 500);
    purchase.endDate = 10;
    EXPECT_EQ(purchase.RestEpoch(), 0);

    UserStageDataNew::stageInfo stage;
    stage.star = "101";
    EXPECT_EQ(stage.GetStar(), (std::vector<bool>{true, false, true}));
    stage.star = "";
    EXPECT_TRUE(stage.GetStar().empty());

    UserMailData::MessageData message;
    message.msgInfoList = {{"Korean", "k", "", ""}, {"English", "e", "", ""}};
    ASSERT_NE(message.ClientLocalized(), nullptr);
    message.msgInfoList = {{"Japanese", "j", "", ""}, {"Korean", "k", "", ""}};
    const std::string current = LocalizationSettings::GetCurrentLanguage();
    if (current != "Korean" && current != "Japanese") {
        EXPECT_EQ(message.ClientLocalized(), nullptr);
    }
}

TEST_F(RecordsTest, TitlesAreReadAndWrittenInPlace) {
    UserStateData state;
    EXPECT_EQ(state.FirstTitle(), 0);
    state.SetSecondTitle(8);
    EXPECT_EQ(state.titleList, (std::vector<int>{0, 8}));
    state.SetFirstTitle(3);
    EXPECT_EQ(state.FirstTitle(), 3);
    EXPECT_EQ(state.SecondTitle(), 8);
}

} // namespace
