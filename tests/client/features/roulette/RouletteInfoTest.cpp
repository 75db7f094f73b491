/*
 * Checks the roulette's information popup, which lists a board's prizes with their chances and the
 * player's spin history. The rules for order, percent text, record splitting and line naming are
 * tested through static functions without a popup. The remaining checks open the popup, whose Init
 * fills the prize list and requests the spin records; history rows exist only after the test has
 * answered that request.
 */
#include "client/features/events/EventFixture.h"
#include "client/features/roulette/RouletteInfoPopup.h"

namespace {

// The sample's limited board 1 (prizes 101..105) and its information popup.
class RouletteInfoTest : public EventTest {
protected:
    // The rewards are built for board 1 whatever the test shows, and from the record's own list,
    // because the argument has been moved from by then. A record without hits, such as a milestone
    // claim, keeps empty rewards.
    static std::shared_ptr<UserRouletteRecord> Record(bool isPity, int spinCount, std::vector<int> hits, int64_t createDate) {
        auto record = std::make_shared<UserRouletteRecord>();
        record->isPity = isPity;
        record->spinCount = spinCount;
        record->rouletteList = std::move(hits);
        record->createDate = createDate;
        if (!record->rouletteList.empty()) record->rewards = DataManager::Instance()->BuildRewardsFromRouletteList(1, record->rouletteList);
        return record;
    }
    // Init also sends the request for the spin records, so a test finds one request waiting after
    // this call. Callers assert the result before they use it.
    static RouletteInfoPopup* Open(int group) {
        PrefabCreator::CreateOrGetBundleSUI<RouletteInfoPopup>([group](RouletteInfoPopup* popup) {
            popup->Show();
            popup->Init(group);
        });
        return Get<RouletteInfoPopup>();
    }
    static ViewRewardItem Item(int tid, int count) {
        ViewRewardItem reward;
        reward.tid = tid;
        reward.count = count;
        return reward;
    }
};

TEST_F(RouletteInfoTest, ChancesAreShownAsPercentsWithoutTrailingZeros) {
    // Chances are stored in hundredths of a percent: 10000 is the whole, 125 is 1.25 percent and 3
    // is 0.03 percent.
    struct Case {
        int Prob;
        std::string Shown;
    } cases[] = {{2500, "25"}, {125, "1.25"}, {3, "0.03"}, {10000, "100"}, {1, "0.01"}, {0, "0"}};
    for (const Case& c : cases) EXPECT_EQ(RouletteInfoDetail::FormatPercent(c.Prob), c.Shown) << c.Prob;
}

TEST_F(RouletteInfoTest, PrizesGoByChanceThenIndexAndTheHeaderShowsOnALimitedBoard) {
    // The rows are deliberately out of order and hold two pairs of equal chances. On board 1, the
    // chance of 300 puts 12 and 13 first and the chance of 100 puts 11 and 14 after them; row 21
    // belongs to board 2 and must not appear.
    LoadBundles({{"Scripts/Table/RouletteGroup", R"([{"Index": 1, "RouletteGroup": 1, "RouletteType": 2}, {"Index": 2, "RouletteGroup": 2, "RouletteType": 1}])"},
                 {"Scripts/Table/RouletteList", R"([{"Index": 14, "RouletteGroup": 1, "Prob": 100, "RandomReward": [{"RewardType": 3, "ItemID": 1001001, "Qty": 1}]},
                                                     {"Index": 12, "RouletteGroup": 1, "Prob": 300, "RandomReward": [{"RewardType": 3, "ItemID": 1001001, "Qty": 2}]},
                                                     {"Index": 11, "RouletteGroup": 1, "Prob": 100, "RandomReward": [{"RewardType": 3, "ItemID": 1001001, "Qty": 3}]},
                                                     {"Index": 13, "RouletteGroup": 1, "Prob": 300, "RandomReward": [{"RewardType": 3, "ItemID": 1001001, "Qty": 4}]},
                                                     {"Index": 21, "RouletteGroup": 2, "Prob": 10000, "RandomReward": [{"RewardType": 3, "ItemID": 1001001, "Qty": 5}]}])"}});
    std::vector<int> order;
    for (const RouletteData* row : RouletteInfoPopup::OrderedPrizes(1)) order.push_back(row->Index);
    EXPECT_EQ(order, (std::vector<int>{12, 13, 11, 14}));

    RouletteInfoPopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->m_Details.size(), 4u);
    // The first line is prize 12, whose chance of 300 reads as 3 percent.
    EXPECT_EQ(popup->m_Details[0]->m_ProbText->GetText(), Text(RouletteInfoDetail::kTEXT_PROB, {"3"}));
    EXPECT_TRUE(popup->m_PercentText->ActiveSelf());
    EXPECT_EQ(popup->m_PercentText->GetTransform()->GetSiblingIndex(), 0) << "the header heads the list";
    // The first board's request is answered before the popup is set to another board, so no old
    // answer is left waiting.
    Answer(R"({"spinLog":[]})");

    // The same popup is reused: four lines give way to one, and the header goes because board 2 is
    // of type 1.
    popup->Init(2);
    EXPECT_EQ(popup->m_Details.size(), 1u) << "a new board empties the list first";
    EXPECT_FALSE(popup->m_PercentText->ActiveSelf());
}

TEST_F(RouletteInfoTest, MultiSpinRecordsBecomeOneLinePerSpinNewestFirst) {
    // Both records of ten spins test the split: the first has ten hits and becomes ten lines, the
    // second has a single hit and stays one line that keeps its spin count of 10. The claim has no
    // hits but still gets its line.
    UserList<UserRouletteRecord> records{Record(false, 10, {105, 104, 105, 103, 105, 105, 101, 105, 102, 104}, 5000),
                                         Record(false, 10, {103}, 4000), Record(true, 1, {}, 6000), Record(false, 1, {105}, 4995)};
    const std::vector<UserRouletteRecord> lines = RouletteInfoPopup::ExplodeRecords(1, records);
    ASSERT_EQ(lines.size(), 13u) << "ten spins, the single-entry ten-spin record, the pity claim and one spin";
    std::vector<int64_t> times;
    for (const UserRouletteRecord& line : lines) times.push_back(line.createDate);
    // The last of ten spins keeps the record's time and each earlier one lies 1 lower, so 5000
    // runs down to 4991. The sixth from the end falls on 4995, the time of the separate single
    // spin.
    EXPECT_EQ(times, (std::vector<int64_t>{6000, 5000, 4999, 4998, 4997, 4996, 4995, 4995, 4994, 4993, 4992, 4991, 4000}));
    EXPECT_EQ(lines[1].rouletteList, std::vector<int>{104}) << "the last spin of ten on top";
    EXPECT_EQ(lines[6].rouletteList, std::vector<int>{105});
    EXPECT_EQ(lines[7].rouletteList, std::vector<int>{105}) << "equal times keep their order";
    EXPECT_EQ(lines[7].spinCount, 1);
    // A split line carries the reward of its own prize, here 104, and not those of the whole
    // record.
    ASSERT_EQ(lines[1].rewards.size(), 1u);
    EXPECT_EQ(lines[1].rewards[0].tid, 120103);
    EXPECT_EQ(lines[1].rewards[0].count, 5);
    EXPECT_EQ(lines[12].spinCount, 10);
}

TEST_F(RouletteInfoTest, ALineNamesItsLargestItemAndAPityLineItsFirstMilestone) {
    EXPECT_EQ(RouletteHistorySlot::PickItem({Item(1001001, 3), Item(1006001, 3)}), (std::pair{1001001, 3})) << "ties name the first";
    // Counts of the same item are added before the comparison: 2 + 2 makes 4 for 1006001, against
    // 1 for the other item.
    EXPECT_EQ(RouletteHistorySlot::PickItem({Item(1006001, 2), Item(1001001, 1), Item(1006001, 2)}), (std::pair{1006001, 4}));
    EXPECT_EQ(RouletteHistorySlot::PickItem({Item(1006001, 2), Item(1001001, 3)}), (std::pair{1001001, 3}));
    EXPECT_FALSE(RouletteHistorySlot::PickItem({}));

    RouletteInfoPopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(Path(Pending()[0]), "/api/v1/roulette/spinRecord");
    // The ten-spin record holds two hits, so it splits into two lines and three rows result. Its
    // last hit, 101, comes first with time 8000, and 105 follows with 7999.
    Answer(R"({"spinLog":[{"isPity":true,"spinCount":1,"createDate":9000,"rouletteList":[]},
                           {"isPity":false,"spinCount":10,"createDate":8000,"rouletteList":[105,101]}]})");
    ASSERT_EQ(popup->m_Histories.size(), 3u);
    // The pity line names the first milestone's reward whichever one was claimed.
    EXPECT_EQ(popup->m_Histories[0]->m_NameText->GetText(), RouletteHistorySlot::GetItemName(1006001, 1));
    EXPECT_EQ(popup->m_Histories[1]->m_NameText->GetText(), RouletteHistorySlot::GetItemName(1002001, 300));
    EXPECT_EQ(popup->m_Histories[2]->m_NameText->GetText(), RouletteHistorySlot::GetItemName(1001001, 1000));
    // Colours alternate by row position counted from 0, so the top row takes the even colour.
    EXPECT_EQ(popup->m_Histories[0]->m_Background->GetColor(), popup->m_Histories[0]->m_BackColorEven);
    EXPECT_EQ(popup->m_Histories[1]->m_Background->GetColor(), popup->m_Histories[1]->m_BackColorOdd);
    EXPECT_EQ(popup->m_Histories[0]->CacheTransform()->GetSiblingIndex(), 0);

    // Escaping returns the rows to their pools and closes the popup.
    popup->OnEscapeEvent();
    Frame();
    EXPECT_EQ(Get<RouletteInfoPopup>(), nullptr);
    EXPECT_EQ(PlayingUISound(), RouletteInfoPopup::kSOUND_CLOSE);
}

} // namespace
