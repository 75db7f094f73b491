/*
 * Boots the sample content and walks its commerce tables by following the ids in one row to the
 * row or text they name. SetUp loads the pack and then the script texts, because the text checks
 * need both, and TearDown puts the resource root back. The tests only read the tables. Many
 * expectations are exact indexes, counts and sets taken from the sample rows, so a change to that
 * content may have to be matched here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "client/app/SampleBoot.h"
#include "client/data/tables/GameDataFixture.h"
#include "client/data/tables/PassTables.h"
#include "client/data/tables/SoundData.h"
#include "engine/core/BuildPaths.h"
#include "client/data/tables/ContentsTables.h"
#include "client/data/tables/GachaTables.h"

namespace {

// The shop, gacha, pass, roulette, mission, attendance, book and sound rows of
// the sample world name only rows and texts that exist, and show each kind of
// thing the client handles.
class SampleCommerceTablesTest : public GameDataTest {
protected:
    // The base fixture is set up first and the sample content is booted on top of it. A fatal
    // assertion here makes GoogleTest skip the test body but still run TearDown.
    void SetUp() override {
        GameDataTest::SetUp();
        ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 1);
        // ExpectTexts looks its ids up in this bundle, so it has to be loaded before any test body
        // runs.
        ASSERT_TRUE(TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts,
                                                                kBUNDLE_TEXT, ".json"));
    }
    // The boot read from the sample directories, so the root returns to the fixture's own before
    // the base class tears down.
    void TearDown() override {
        UseResources(Root());
        GameDataTest::TearDown();
    }

    // An id of 0 means that the row has no text and is skipped. The checks are not fatal, so one
    // run reports each absent id.
    static void ExpectTexts(const std::string& what, std::initializer_list<int> ids) {
        for (int id : ids)
            if (id != 0) {
                EXPECT_FALSE(TextManager::Instance()->GetBundleText(id).empty()) << what << ": text " << id;
            }
    }
    // A template because pass, mission and attendance rewards are different row types that share
    // the field names used here.
    template <typename Row>
    static void ExpectRewardRows(const std::string& what, const std::vector<Row>& rewards) {
        // The cast lets one number be compared across the reward enums of those row types. Only
        // rewards of type 3 are looked up as items; the others pass without a lookup.
        for (const Row& reward : rewards)
            if (static_cast<int>(reward.RewardType) == 3) {
                EXPECT_NE(Tables().GetItem(reward.ItemID), nullptr) << what << ": item " << reward.ItemID;
            }
    }
};

TEST_F(SampleCommerceTablesTest, ShopSellsEveryPaymentKindAndAStepChain) {
    using PAY = ShopData::kPAYMENT_TYPE;
    std::set<PAY> listed;
    for (int group : Tables().GetShopGroups())
        for (int major : Tables().GetShopMajorClasses(group)) {
            // Products are read under the major class alone and again under each of its sub
            // classes. Seeing one twice does no harm, since the set keeps only the payment kind.
            for (const ShopData* product : Tables().GetShopDatas(group, major)) listed.insert(product->BuyType.SelectCurrentBuyType());
            for (int sub : Tables().GetShopSubClasses(group, major))
                for (const ShopData* product : Tables().GetShopDatas(group, major, sub))
                    listed.insert(product->BuyType.SelectCurrentBuyType());
        }
    // The comparison is exact, so both a kind that disappears and an extra one that turns up will
    // fail.
    EXPECT_EQ(listed, (std::set<PAY>{PAY::Free, PAY::IngameCash, PAY::RealCash, PAY::VantrelVcoin}));
    ASSERT_NE(Tables().GetShopData(1004), nullptr);
    EXPECT_TRUE(Tables().GetShopStepDatas(*Tables().GetShopData(1004)).empty());

    // The chain is asked for from its middle step, 2002, and must still come back whole and in
    // order from 2001.
    std::vector<int> chain;
    for (const ShopData* step : Tables().GetShopStepDatas(*Tables().GetShopData(2002))) chain.push_back(step->Index);
    EXPECT_EQ(chain, (std::vector<int>{2001, 2002, 2003}));
    // The store identifier has to lead back to the shop row that sells it, here 1003.
    ASSERT_NE(Tables().GetShopIAPData("vt.brackwen.gem.60"), nullptr);
    EXPECT_EQ(Tables().GetShopIAPData("vt.brackwen.gem.60")->Index, 1003);

    for (int index : {1001, 1002, 1003, 1005, 2001, 2002, 2003, 2101, 3001, 3002, 3003, 3004, 3005}) {
        const ShopData* product = Tables().GetShopData(index);
        ASSERT_NE(product, nullptr) << index;
        ExpectTexts("product " + std::to_string(index), {product->ProductIconName, product->CategoryName});
        // Only this payment kind has its cost item checked, because the price is then paid with an
        // item from the item table.
        if (product->BuyType.SelectCurrentBuyType() == PAY::IngameCash) {
            EXPECT_NE(Tables().GetItem(product->BuyCostItem), nullptr) << index;
        }
        const auto& contents = Tables().GetShopProductContents(product->ProductListGroup);
        EXPECT_FALSE(contents.empty()) << index;
        for (const ShopProductListData& content : contents) {
            using R = ShopProductListData::kREWARD_TYPE;
            // Which table the id belongs to depends on the reward type: an item, an actor, a guide
            // or an attendance board. A type outside these four leaves exists false and fails, so
            // a new kind of content needs a branch here.
            const int id = content.RewardTypeParam;
            const bool exists = (content.RewardType == R::Item && Tables().GetItem(id)) ||
                                (content.RewardType == R::Esper && Tables().GetActorData(id)) ||
                                (content.RewardType == R::Guide && Tables().GetGuideData(id)) ||
                                (content.RewardType == R::Attendance && Tables().GetAttendanceGroup(id));
            EXPECT_TRUE(exists) << "product " << index << " content " << content.Index;
        }
    }
    for (const ShopFlashSaleData& sale : Tables().GetShopFlashSaleDataAll()) {
        // A sale points at the shop product it offers, so that row must exist too.
        EXPECT_NE(Tables().GetShopData(sale.LimitProduct), nullptr) << sale.Index;
        EXPECT_FALSE(sale.GetConditionText().empty()) << "flash sale " << sale.Index << " names an absent row";
        ExpectTexts("flash sale", {sale.OpenText_DESC});
    }
}

TEST_F(SampleCommerceTablesTest, BannersHavePoolsProbabilitiesAndPity) {
    const GachaData* regular = Tables().GetGachaData(1);
    const GachaData* limited = Tables().GetGachaData(2);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(limited, nullptr);
    EXPECT_FALSE(regular->IsLimited());
    EXPECT_TRUE(limited->IsLimited());
    EXPECT_NE(limited->MainCharacter(), nullptr);
    for (const GachaData* banner : {regular, limited}) {
        ExpectTexts("banner", {banner->BannerTitle});
        // Adds up the chances of the banner's pools. They must come to exactly kMAX_PROB, so
        // raising one pool means lowering another.
        int total = 0;
        for (const GachaData::ProbSet& pool : banner->Gacha) {
            total += pool.Prob;
            // The result is optional, so its presence is asserted before it is dereferenced. A
            // pool that exists but is empty is reported separately.
            auto entries = Tables().GetGachaListDatas(pool.List, true);
            ASSERT_TRUE(entries.has_value()) << "pool " << pool.List;
            EXPECT_FALSE(entries->empty()) << "pool " << pool.List;
            for (const GachaListData* entry : *entries) EXPECT_NE(Tables().IndexGachaData(*entry), nullptr) << entry->Index;
        }
        EXPECT_EQ(total, GachaData::kMAX_PROB) << banner->Index;
        // Both start at 0, so the checks for positive values also prove that the call filled them.
        int pity = 0, pityMax = 0;
        EXPECT_NE(banner->GetPityData(pity, pityMax), nullptr) << banner->Index;
        EXPECT_GT(pity, 0);
        EXPECT_GT(pityMax, 0);
    }
    // The popup must lead to banner 2, the limited one, and not to the regular banner.
    ASSERT_NE(Tables().GetGachaPopupData(1), nullptr);
    EXPECT_EQ(Tables().GetGachaPopupData(1)->GACHAID, 2);
}

TEST_F(SampleCommerceTablesTest, PassRouletteMissionsBoardsBooksAndMusicHangTogether) {
    const std::vector<PassData>* levels = Tables().GetPassDatas(1);
    ASSERT_NE(levels, nullptr);
    ASSERT_FALSE(levels->empty());
    // The first total is compared with 0 and each later one with its predecessor. The climb is
    // strict, so a level that needs no experience would fail here.
    for (size_t i = 0; i < levels->size(); ++i) {
        EXPECT_GT((*levels)[i].TotalExp, i == 0 ? 0 : (*levels)[i - 1].TotalExp) << "totals are filled and climb";
        ExpectRewardRows("pass level", (*levels)[i].FreeReward);
        ExpectRewardRows("pass level", (*levels)[i].PaidReward);
    }
    // Follows the pass to the shop product that sells it and to the contents type under which its
    // missions are listed.
    const PassGroupData* pass = Tables().GetPassGroupData(1);
    ASSERT_NE(pass, nullptr);
    EXPECT_NE(Tables().GetShopData(pass->ProductID), nullptr);
    EXPECT_FALSE(Tables().GetMissionDatas(pass->MissionContentsType).empty());
    // Pass 2 is the sample's locked example, so its lock has to stay set.
    EXPECT_NE(Tables().GetPassGroupData(2)->IsLock, 0);

    const RouletteGroupData* roulette = Tables().GetRouletteGroupData(1);
    ASSERT_NE(roulette, nullptr);
    EXPECT_TRUE(TableManager::IsLimitedRoulette(*roulette));
    EXPECT_NE(Tables().GetItem(roulette->RouletteCurrencyItemID), nullptr);
    ASSERT_NE(Tables().GetRoulettePool(1), nullptr);
    EXPECT_FALSE(Tables().GetRoulettePool(1)->empty());

    // A daily mission must resolve in three directions: its class, its description and its item
    // rewards.
    for (const MissionData* mission : Tables().GetMissionDatas(MissionData::kCONTENTS_TYPE::DailyMission)) {
        EXPECT_NE(Tables().GetMissionClassData(mission->MissionClassID), nullptr) << mission->Index;
        ExpectTexts("mission", {mission->Mission_DESC});
        ExpectRewardRows("mission", mission->RewardItem);
    }
    EXPECT_FALSE(Tables().GetMissionDatas(MissionData::kCONTENTS_TYPE::UserAchievement).empty());
    for (const AchievementsData* tab : Tables().GetAchievementsDatas()) ExpectTexts("achievement tab", {tab->Category_DESC});
    for (const MailData* mail : Tables().GetMailDatas()) ExpectTexts("mail", {mail->MailName, mail->MailTitle, mail->MailText});

    // Five boards must yield five different types, so the sample shows each type exactly once.
    std::set<AttendanceGroupData::kATTENDANCE_TYPE> types;
    for (int board = 1; board <= 5; ++board) {
        const AttendanceGroupData* row = Tables().GetAttendanceGroup(board);
        ASSERT_NE(row, nullptr) << board;
        types.insert(row->AttendanceType);
        EXPECT_GT(Tables().GetAttendanceListMaxCount(board), 0) << board;
        ExpectRewardRows("attendance", *Tables().GetAttendanceRewards(board));
    }
    EXPECT_EQ(types.size(), 5u);
    // The three event boards match the attendance windows for 3, 4 and 5 checked next.
    EXPECT_EQ(Tables().GetAvailableEventAttendance().size(), 3u);

    // Without an event window the pass, the roulette and the event boards never open.
    using kEVENT = EventData::kEVENT_TYPE;
    for (const auto& [type, value] : {std::pair{kEVENT::Pass, 1}, std::pair{kEVENT::Roulette, 1}, std::pair{kEVENT::Attendance, 3},
                                      std::pair{kEVENT::Attendance, 4}, std::pair{kEVENT::Attendance, 5}}) {
        const EventData* event = Tables().GetEventDataByType(type, value);
        ASSERT_NE(event, nullptr) << static_cast<int>(type) << "/" << value;
        // Both dates must parse and the window must have a positive length. The order is compared
        // only after both conversions succeed.
        int64_t open = 0;
        int64_t close = 0;
        EXPECT_TRUE(event->OpenDateEpoch(open) && event->CloseDateEpoch(close) && open < close) << event->Index;
    }

    const ConfigData* defaultBackground = Tables().GetConfigData("Lobby_Default_BG");
    ASSERT_NE(defaultBackground, nullptr);
    // The second value is read next, so the list must hold at least two.
    ASSERT_GE(defaultBackground->ConfigValue.size(), 2u);
    EXPECT_NE(Tables().GetLobbyBackgroundData(defaultBackground->ConfigValue[1].ToInt()), nullptr);
    EXPECT_EQ(Tables().GetLobbyBackgroundData(5004), nullptr) << "a restricted entry";
    // A book opens through a stage or an item, so one of the two lists is enough.
    for (const BookData* book : Tables().GetBookDatas())
        EXPECT_FALSE(book->Stage.empty() && book->ItemID.empty()) << "book " << book->Index << " can never open";

    std::vector<int> music;
    for (const SoundData* row : Tables().GetLobbyBgmDatas()) {
        music.push_back(row->Index);
        ExpectTexts("lobby music", {row->Index_DESC});
    }
    // Compares the order as well as the content, so moving a track in the list fails too.
    EXPECT_EQ(music, (std::vector<int>{2002, 2003}));
}

} // namespace
