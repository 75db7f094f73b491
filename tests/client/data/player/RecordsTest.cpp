/*
 * Checks the player records: what they give for missing slots, rows and dates, and how they derive
 * values from the tables, the bundle texts and the server time. A test feeds state in as JSON
 * through Merge or fills a record's fields directly, then reads the results back through the
 * record's accessors. Tables, texts and the ready formation are reached through singletons or
 * static calls, so they are not tied to one test. TearDown resets the tables, while a test that
 * sets texts or the ready formation clears them itself.
 */
#include <string>
#include <utility>
#include <vector>

#include "PlayerFixture.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/StateHelper.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/content/BundleKind.h"
#include "engine/assets/AssetPack.h"
#include "engine/assets/PackBuilder.h"
#include "engine/core/Log.h"
#include "support/TestPacks.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

class RecordsTest : public PlayerTest {
protected:
    // Runs the loaders against a pack without tables so that rows from this test do not serve the
    // next one. The bundles are cleared after that, because InstallTables installs a bundle
    // itself.
    void TearDown() override {
        InstallTables({});
        BundleManager::Instance()->ClearLoadedBundles();
        PlayerTest::TearDown();
    }

    // A "scripts" pack of the given tables (path below the pack root, without
    // ".json"), loaded into the tables the records read; nothing else.
    static void InstallTables(const Files& files) {
        AssetBundleSetting::Instance()->SetBundleType(AssetBundleSetting::kBUNDLE_TYPE::Server);
        // The pack has to be in place before the loaders below run, since they take their rows
        // from it.
        testpacks::Install(kBUNDLE::Scripts, "scripts", testpacks::JsonAssets(files, ".json"));
        // Tests supply only the tables they need, so loaders regularly find nothing to read. The
        // capture lives until the function returns and so spans every load.
        engine::LogCapture missingTables;
        TableManager& tables = *TableManager::Instance();
        // All loaders run on each call, whichever tables are given, so a test need not know which
        // loader reads its file.
        tables.LoadConfigData();
        tables.LoadActorDatas();
        tables.LoadLevelDatas();
        tables.LoadStageBattleDatas();
        tables.LoadStageWaveDatas();
        tables.LoadChallengeDatas();
        tables.LoadGachaDatas();
        tables.LoadCharacterDatas();
        tables.LoadGuideDatas();
    }

    // Bundle texts of the current language; none given clears them.
    static void InstallTexts(const std::vector<std::pair<int, const char*>>& texts) {
        const std::string language = LocalizationSettings::GetCurrentLanguage();
        std::string table = "[";
        // Each text becomes one row, such as
        // {"Index":333023,"SoundID":0,"Script":{"<language>":"{0}d"}}. The opening bracket makes
        // the size 1, so a comma is written from the second row on. Texts go in unescaped and must
        // not hold quotes or backslashes.
        for (const auto& [id, text] : texts)
            table += std::string(table.size() > 1 ? "," : "") + R"({"Index":)" + std::to_string(id) +
                     R"(,"SoundID":0,"Script":{")" + language + R"(":")" + text + R"("}})";
        table += "]";
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_TRUE(TextManager::Instance()->ParseJsonToDictionary(table, TextManager::kTEXT_TYPE::Bundle, true, false));
    }
};

TEST_F(RecordsTest, SlotsOutsideTheListsReadAsEmpty) {
    Merge(R"({"esperList":[{"esperId":"e1","tid":1,"skillLevel":[2,3],"equipChipsetList":["c1",null],"equipGuideId":null}],
              "chipsetList":[{"chipsetId":"c1","tid":9,"equipEsperId":"e1","subSlotData":[{"optionTid":4,"value":7,"isLock":false}]}],
              "guideList":[{"guideId":"g1","tid":3,"equipEsperId":"e1"}]})");
    auto esper = Store().GetEsperData(1);
    // Active reads the second entry of [2,3]. The other two kinds have no entry in this list and
    // give 0 instead of reading past its end.
    EXPECT_EQ(esper->GetSkillLevel(kSkillType::Active), 3);
    EXPECT_EQ(esper->GetSkillLevel(kSkillType::Special), 0);
    EXPECT_EQ(esper->GetSkillLevel(kSkillType::Passive_SelfTurn), 0);
    // Chipset slots count from 1: slot 1 is "c1", slot 2 holds null, slot 6 lies past the list and
    // slot 0 before it. The last three all count as empty.
    EXPECT_EQ(esper->GetEquipChipsetUniqueId(1), "c1");
    EXPECT_TRUE(esper->IsChipsetEmpty(2));
    EXPECT_TRUE(esper->IsChipsetEmpty(6));
    EXPECT_TRUE(esper->IsChipsetEmpty(0));
    EXPECT_TRUE(esper->IsGuideEmpty());
    EXPECT_EQ(esper->GetEquipGuideIndex(), 0);

    auto chipset = User().chipsetList->at("c1");
    EXPECT_EQ(chipset->GetOptionTid(1), 4);
    EXPECT_FALSE(chipset->IsOptionLock(1));
    // Option slots count from 1 as well, and only slot 1 has data. A slot without data has tid 0
    // but reports itself locked, unlike the real option above with isLock false.
    for (int slot : {0, 2, 4}) {
        EXPECT_EQ(chipset->GetOptionTid(slot), 0);
        EXPECT_TRUE(chipset->IsOptionLock(slot));
    }
    // The owner's id "e1" is resolved to that esper's tid, 1. The guide names e1 although e1 names
    // no guide, so each side's link is read from its own field.
    EXPECT_EQ(chipset->GetEquipEsperIndex(), 1);
    EXPECT_EQ(User().guideList->at("g1")->GetEquipEsperIndex(), 1);
}

TEST_F(RecordsTest, ChipsetsHaveNoFavouriteLimitBreakOrPromotion) {
    Merge(R"({"chipsetList":[{"chipsetId":"c1","tid":9,"isFavorite":true,"limitBreak":3,"promotion":2}]})");
    // The JSON sets all three values, so the false and zeros below come from the chipset's
    // accessors and not from absent input. The name index is simply the tid.
    const UserEntityData& chipset = *User().chipsetList->at("c1");
    EXPECT_FALSE(chipset.IS_FAVORITE());
    EXPECT_EQ(chipset.LIMIT_BREAK(), 0);
    EXPECT_EQ(chipset.PROMOTION(), 0);
    EXPECT_EQ(chipset.NAME_INDEX(), 9);
}

TEST_F(RecordsTest, FormationReadsCreateNothing) {
    Merge(R"({"formationList":[{"num":1,"form":[1,2,3,4]}]})");
    UserFormationData& formations = *User().formationInfoList;
    // Unlike operator[] of std::map, reading a missing number adds nothing to FORM. It gives a
    // placeholder marked IsLocalOnly, with the requested number and four zero slots.
    auto missing = formations[7];
    EXPECT_TRUE(missing->IsLocalOnly);
    EXPECT_EQ(missing->num, 7);
    EXPECT_EQ(missing->FORM(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(formations.FORM.count(7), 0u);
    // Set is what stores a formation; after it, the read returns this same object.
    formations.Set(7, missing);
    EXPECT_EQ(formations[7], missing);

    auto formation = formations[1];
    // Fewer than four values are refused as a whole, so no slot changes.
    formation->SetFORM({9, 9, 9});
    EXPECT_EQ(formation->FORM(), (std::vector<int>{1, 2, 3, 4}));
    // With five values the first four fill the slots, which puts 8 in form3, and the 9 reaches no
    // slot.
    formation->SetFORM({5, 6, 7, 8, 9});
    EXPECT_EQ(formation->form3, 8);
    // The kept list is not four long, so the next read rebuilds it from the slots.
    EXPECT_EQ(formation->FORM(), (std::vector<int>{5, 6, 7, 8}));
    // The arguments are slot, then value. Slot 4 does not exist and is ignored; the next call puts
    // 2 into slot 1.
    formation->SetFormationValue(4, 1);
    formation->SetFormationValue(1, 2);
    EXPECT_EQ(formation->FORM(), (std::vector<int>{5, 2, 7, 8}));
}

TEST_F(RecordsTest, ReadyFormationFollowsTheCurrentFormation) {
    // The ready formation is static, so one left from earlier is dropped first and the next read
    // builds it from the formations merged here.
    UserFormationData::SetReadyFormation(nullptr);
    Merge(R"({"userInfo":{"userId":"u1"},"formationList":[{"num":0,"form":[1,2,3,4]},{"num":2,"form":[5,6,7,8]}]})");
    auto ready = UserFormationData::ReadyFormation();
    EXPECT_EQ(ready->FORM(), (std::vector<int>{1, 2, 3, 4}));
    // The ready formation is a working copy: slot 0 becomes 9 in it while the stored formation
    // keeps 1. Further reads return the same copy as long as the current index stays the same.
    ready->SetFormationValue(0, 9);
    EXPECT_EQ(User().formationInfoList->FORM.at(0)->form0, 1);
    EXPECT_EQ(UserFormationData::ReadyFormation(), ready);
    // Changing the current index makes the next read build a new copy from formation 2, which
    // discards the edit above.
    Store().LocalUserData()->CURRENT_FORMATION_INDEX = 2;
    EXPECT_EQ(UserFormationData::ReadyFormation()->FORM(), (std::vector<int>{5, 6, 7, 8}));
    UserFormationData::SetReadyFormation(nullptr);
}

TEST_F(RecordsTest, ProgressAndCommerceTimes) {
    Store().SetServerDT(1000);
    UserExplorationData slot;
    EXPECT_FALSE(slot.IsRewardable());
    // The end time itself already counts as finished: with the clock at 1000, an end of 1000 is
    // rewardable, while 1001 is still exploring. A slot whose end was never set is not rewardable.
    slot.endDate = 1000;
    EXPECT_TRUE(slot.IsRewardable());
    slot.endDate = 1001;
    EXPECT_FALSE(slot.IsRewardable());
    EXPECT_TRUE(slot.IsExploring());

    UserPurchaseInfo purchase;
    purchase.updateDate = 1000;
    // An end equal to the current time is no longer valid. An end of 1500 is, with 500 left; an
    // end in the past gives 0 rather than -990.
    purchase.endDate = 1000;
    EXPECT_FALSE(purchase.IsValidDate());
    purchase.endDate = 1500;
    EXPECT_TRUE(purchase.IsValidDate());
    EXPECT_EQ(purchase.RestEpoch(), 500);
    purchase.endDate = 10;
    EXPECT_EQ(purchase.RestEpoch(), 0);

    UserStageDataNew::stageInfo stage;
    // Each character stands for one star, and '1' means earned. An empty string gives an empty
    // list, not three false entries.
    stage.star = "101";
    EXPECT_EQ(stage.GetStar(), (std::vector<bool>{true, false, true}));
    stage.star = "";
    EXPECT_TRUE(stage.GetStar().empty());

    UserMailData::MessageData message;
    // This list must yield a message in whatever language the client runs, because English serves
    // as the fallback.
    message.msgInfoList = {{"Korean", "k", "", ""}, {"English", "e", "", ""}};
    ASSERT_NE(message.ClientLocalized(), nullptr);
    message.msgInfoList = {{"Japanese", "j", "", ""}, {"Korean", "k", "", ""}};
    const std::string current = LocalizationSettings::GetCurrentLanguage();
    // Without an English entry there is no fallback, so the result is null unless the current
    // language is itself in the list. The guard leaves out those two languages.
    if (current != "Korean" && current != "Japanese") {
        EXPECT_EQ(message.ClientLocalized(), nullptr);
    }
}

TEST_F(RecordsTest, TitlesAreReadAndWrittenInPlace) {
    UserStateData state;
    EXPECT_EQ(state.FirstTitle(), 0);
    // Writing the second title into an empty list pads the first place with 0, which also reads as
    // no title. Setting the first title later must not disturb the second.
    state.SetSecondTitle(8);
    EXPECT_EQ(state.titleList, (std::vector<int>{0, 8}));
    state.SetFirstTitle(3);
    EXPECT_EQ(state.FirstTitle(), 3);
    EXPECT_EQ(state.SecondTitle(), 8);
}

} // namespace

namespace {

TEST_F(RecordsTest, AccountLevelProgress) {
    InstallTables({{"Scripts/Table/AccountLevel", R"([{"Index":3,"Level":3,"NeedExp":200},{"Index":4,"Level":4,"NeedExp":0}])"}});
    UserInfoData info;
    // Experience is measured against NeedExp of the current level's row: 91 / 200 = 0.455. As
    // text, 45.5 becomes "46%" and is not cut to 45.
    info.level = 3;
    info.exp = 91;
    EXPECT_FLOAT_EQ(info.LevelUpProgress(), 0.455f);
    EXPECT_EQ(info.LevelUpPercentage(), "46%");
    info.exp = 0;
    EXPECT_EQ(info.LevelUpPercentage(), "0%");
    // A row that needs no experience does not divide by zero.
    info.level = 4;
    info.exp = 5;
    EXPECT_EQ(info.LevelUpProgress(), 0.0f);
}

TEST_F(RecordsTest, PurchaseWindowTextByTimeLeft) {
    InstallTexts({{333023, "{0}d"}, {333024, "{0}d {1}h"}, {333025, "{0}h {1}m"}, {333026, "{0}m {1}s"}});

    constexpr int64_t kSecond = 1000, kMinute = 60 * kSecond, kHour = 60 * kMinute, kDay = 24 * kHour;
    // The clock stands at one day so that endDate stays positive even in the case that ended an
    // hour ago.
    Store().SetServerDT(kDay);
    // The two largest units are shown, except that 11 days and 3 hours gives days alone, while 10
    // days and 5 hours still shows the hours. A smaller unit of zero is kept, as in "1d 0h", and
    // time already past reads as "0m 0s".
    const std::pair<int64_t, const char*> cases[] = {
        {11 * kDay + 3 * kHour, "11d"},      {10 * kDay + 5 * kHour, "10d 5h"}, {kDay, "1d 0h"},
        {5 * kHour + 3 * kMinute, "5h 3m"}, {59 * kMinute + 59 * kSecond, "59m 59s"}, {0, "0m 0s"},
        {-kHour, "0m 0s"},
    };
    for (const auto& [left, expected] : cases) {
        UserPurchaseInfo purchase;
        purchase.endDate = kDay + left;
        EXPECT_EQ(purchase.RestTimeText(), expected) << left << " ms left";
    }
    // TearDown does not touch the texts, so they are cleared here.
    InstallTexts({});
}

TEST_F(RecordsTest, NamesComeFromTheTables) {
    // A guide's name takes two steps: tid 21 leads through Index_DESC to character 9021, whose
    // Name_DESC is 77001. Character row 21 is a decoy that would give 5 if the tid were used
    // directly.
    InstallTables({{"Scripts/Table/GuideData", R"([{"Index":21,"Index_DESC":9021}])"},
                   {"Scripts/Table/Character", R"([{"Index":9021,"Type":2,"Name_DESC":77001},{"Index":21,"Type":2,"Name_DESC":5}])"}});
    UserGuideData guide;
    guide.tid = 21;
    EXPECT_EQ(guide.NAME_INDEX(), 77001);
    guide.tid = 22;
    EXPECT_EQ(guide.NAME_INDEX(), 0);
    UserEsperData esper;
    // An esper's name index is its own tid, even though character row 9021 exists and has a
    // Name_DESC.
    esper.tid = 9021;
    EXPECT_EQ(esper.NAME_INDEX(), 9021);

    InstallTexts({{357019, "Team {0}"}});
    UserFormationData::Formation formation;
    // The default name shows num + 1, so 0 reads as "Team 1" and 2 as "Team 3". A name set on the
    // formation replaces it.
    EXPECT_EQ(formation.GetFormationNameOrDefault(), "Team 1");
    formation.num = 2;
    EXPECT_EQ(formation.GetFormationNameOrDefault(), "Team 3");
    formation.name = "Raid";
    EXPECT_EQ(formation.GetFormationNameOrDefault(), "Raid");
    InstallTexts({});
}

TEST_F(RecordsTest, GachaDrawsSinceTheLastPity) {
    InstallTables({{"Scripts/Table/ConfigData", R"([{"Index":1,"ConfigKey":"Gacha_Pity_Regular","ConfigValue":[{"Value":80},{"Value":100}]},
                                                  {"Index":2,"ConfigKey":"Gacha_Pity_Event","ConfigValue":[{"Value":70},{"Value":90}]}])"},
                   {"Scripts/Table/GachaData", R"([{"Index":1},{"Index":2,"CloseDate":"203001010000"}])"}});
    // Draws already used up by pities are subtracted, using the first ConfigValue: 250 - 2 * 80 =
    // 90 for the regular gacha. Row 2 has a CloseDate and takes the event value: 250 - 2 * 70 =
    // 110. A tid without a row gives the full 250.
    UserGachaInfo info;
    info.drawCount = 250;
    info.pityCount = 2;
    info.tid = 1;
    EXPECT_EQ(info.DrawCount(), 90);
    info.tid = 2;
    EXPECT_EQ(info.DrawCount(), 110);
    info.tid = 9;
    EXPECT_EQ(info.DrawCount(), 250);
}

TEST_F(RecordsTest, ChallengeDamageAgainstTheBossOfTheFirstWave) {
    UserChallengeInfo info;
    info.tid = 1;
    // No damage: the tables are not even needed.
    EXPECT_EQ(info.GetDamagedHpPercent(), 0);
    info.maxDamage = 600;
    EXPECT_EQ(info.GetDamagedHpPercent(), 0) << "no rows at all";

    // The boss is found from challenge row 1 through stage 700, its wave with WaveCount 1 and
    // spawner 5 to actor 50. Position 0 is skipped as empty. Spawner 6, later in that wave and
    // alone in wave 2, leads to actor 51, whose much lower HP would expose a wrong choice.
    InstallTables({
        {"Scripts/Table/ConfigData", R"([{"Index":1,"ConfigKey":"GrowType1_HP","ConfigValue":[{"Value":0},{"Value":0},{"Value":1}]}])"},
        {"Scripts/Table/ActorData", R"([{"Index":50,"Type":1,"GrowType":1,"StatValueGroup":{"HpValue":2400}},
                                        {"Index":51,"Type":1,"GrowType":1,"StatValueGroup":{"HpValue":100}}])"},
        {"Scripts/Table/StageSpawnerMon", R"([{"Index":5,"ActorID":50},{"Index":6,"ActorID":51}])"},
        {"Scripts/Table/StageBattleWave", R"([{"Index":1,"StageID":700,"WaveCount":1,"SpwawnerLV":10,"SpawnerID":[{"Position":0},{"Position":5},{"Position":6}]},
                                              {"Index":2,"StageID":700,"WaveCount":2,"SpwawnerLV":10,"SpawnerID":[{"Position":6}]}])"},
        {"Scripts/Table/ChallengeBoss", R"([{"Index":1,"StageSeqID":700}])"},
    });
    const ActorData* boss = TableManager::Instance()->GetActorData(50);
    ASSERT_NE(boss, nullptr);
    // The expected HP comes from the same stat helper at the wave's level 10, so this test checks
    // which boss is found and not the growth formula.
    const double hp = StateHelper::StateSingleDouble(*boss, 10, 0, 0, kSTAT::HP, false, false);
    ASSERT_GT(hp, 0);
    // The result is a fraction of the boss's HP, not a number scaled to 100.
    EXPECT_DOUBLE_EQ(info.GetDamagedHpPercent(), 600 / hp);
    info.tid = 2;
    EXPECT_EQ(info.GetDamagedHpPercent(), 0) << "a boss without its row";
}

} // namespace
