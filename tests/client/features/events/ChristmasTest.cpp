/*
 * Tests the seasonal event page: the remaining time it prints, the restart that follows when the
 * event ends, and the puzzle catalog with its preview. The tests get the page from OpenPage, which
 * creates the prefab and fills it for a group, and then read its widgets directly. The event's
 * window comes from the loaded tables and is measured against the server clock, so a test that
 * loads its own window sets the clock afterwards.
 */
#include "EventFixture.h"
#include "client/app/Initializer.h"
#include "client/data/tables/SeasonalTables.h"
#include "client/features/events/Christmas.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/data/tables/ContentsTables.h"

namespace {

// The sample's seasonal group 1, its event row (kind 11, event currency 9001001)
// and its two puzzle pieces.
class ChristmasTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        Christmas::RegisterTemplate();
    }
    // The page is created straight from its prefab path, so UpdateUI is called here by hand. Null
    // means that the prefab or its component was not found, which is why callers assert the result
    // before using it.
    static Christmas* OpenPage(int group) {
        engine::SceneObject* copy = engine::Instantiate(PrefabPaths::GetPath<Christmas>(), CanvasManager::Instance()->GetCanvas(kTAG::UICanvas)->GetTransform());
        Christmas* page = copy ? copy->GetComponent<Christmas>() : nullptr;
        if (page) page->UpdateUI(group);
        return page;
    }
    static void LoadWindow(const std::string& close) {
        // Only the closing time varies. It is spliced into the row as year, month, day, hour and
        // minute in Korean time, the same form as OpenDate.
        LoadBundles({{"Scripts/Table/SeasonalGroup", R"([{"Index": 1, "MinigameType": 1}])"},
                     {kEVENT, R"([{"Index": 1, "EventType": 11, "EventTypeValue": 1, "OpenDate": "202601010000", "CloseDate": ")" + close +
                                  R"(", "CurrencyItemID": 9001001}])"}});
    }
};

TEST_F(ChristmasTest, ThePageShowsTheTimeLeftAndTheEventCurrency) {
    Christmas* page = OpenPage(1);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsTicking());
    EXPECT_EQ(page->m_AssetSlot->AssetIndex(), 9001001);
    EXPECT_EQ(SpriteName(page->m_ButtonIconImage.Get()), "Item_9001001");
    int64_t open = 0, close = 0;
    ASSERT_TRUE(TableManager::TryGetEventWindow(TableManager::Instance()->GetEventDataByType(EventData::kEVENT_TYPE::Seasonal, 1), open, close));
    EXPECT_EQ(page->m_RemainText->GetText(), Christmas::FormatRemain(close - ServerClock::GetKST()));
    EXPECT_EQ(page->m_RemainText->GetText(), Text(Christmas::kTEXT_DAYS, {std::to_string((close - ServerClock::GetKST()) / kDAY)}));

    // The cases sit at the edges where the format changes. Ten full days show days alone, an hour
    // less than that shows "09" days and "23" hours, one full hour still counts as hours with "00"
    // minutes, and 59 seconds show "00" minutes. Zero already counts as ended.
    struct Case {
        int64_t Ms;
        std::string Shown;
    } cases[] = {{10 * kDAY, Text(Christmas::kTEXT_DAYS, {"10"})},
                 {9 * kDAY + 23 * kHOUR, Text(Christmas::kTEXT_DAYS_HOURS, {"09", "23"})},
                 {kHOUR, Text(Christmas::kTEXT_HOURS_MINUTES, {"01", "00"})},
                 {59 * 1000, Text(Christmas::kTEXT_MINUTES_SECONDS, {"00", "59"})},
                 {0, Text(Christmas::kTEXT_ENDED, {})}};
    for (const Case& c : cases) EXPECT_EQ(Christmas::FormatRemain(c.Ms), c.Shown) << c.Ms;

    // Without its group the page says the event is over and stops ticking.
    Christmas* missing = OpenPage(7);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->m_RemainText->GetText(), Text(Christmas::kTEXT_ENDED, {}));
    EXPECT_FALSE(missing->IsTicking());
}

TEST_F(ChristmasTest, AnEventEndingNowShowsItsEndAndRestartsOnTheSameTick) {
    LoadWindow("202606010900");
    // 00:00 UTC is 09:00 in Korea, exactly the closing time loaded above, so the remaining time is
    // 0.
    SetNowUtc(Utc(2026, 6, 1, 0, 0));
    // Taken before the page opens, because filling the page already triggers the restart; no frame
    // is run in between.
    const int restarts = Initializer::Instance()->RestartCount();
    Christmas* page = OpenPage(1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_RemainText->GetText(), Text(Christmas::kTEXT_ENDED, {}));
    EXPECT_FALSE(page->IsTicking());
    EXPECT_EQ(Initializer::Instance()->RestartCount(), restarts + 1);
}

TEST_F(ChristmasTest, TouchingAnotherPieceReplacesThePreview) {
    Christmas* page = OpenPage(1);
    ASSERT_NE(page, nullptr);
    page->OnTouchCatalog();
    ChristmasCatalogPopup* popup = Get<ChristmasCatalogPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->m_Slot24.size(), 24u);
    ASSERT_EQ(popup->m_Slot6.size(), 6u);
    const MinigamePuzzleListData* first = TableManager::Instance()->GetMinigamePuzzleListData(1);
    const MinigamePuzzleListData* second = TableManager::Instance()->GetMinigamePuzzleListData(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // One piece goes into each grid, to show that both grids feed the same preview.
    popup->m_Slot24[0]->UpdateUI(*first);
    popup->m_Slot6[0]->UpdateUI(*second);
    EXPECT_EQ(SpriteName(popup->m_Slot24[0]->m_Image.Get()), "Puzzle_Spring_01");
    EXPECT_FALSE(popup->m_PreviewPopup->ActiveSelf());

    ASSERT_TRUE(engine::InputDriver::Tap(popup->m_Slot24[0]->GetSceneObject()));
    EXPECT_TRUE(popup->m_PreviewPopup->ActiveSelf());
    EXPECT_EQ(popup->Previewed(), first);
    // The preview is still open here, so the second tap must swap its piece rather than close it.
    ASSERT_TRUE(engine::InputDriver::Tap(popup->m_Slot6[0]->GetSceneObject()));
    EXPECT_TRUE(popup->m_PreviewPopup->ActiveSelf());
    EXPECT_EQ(popup->Previewed(), second);
    EXPECT_EQ(SpriteName(popup->m_PreviewImage.Get()), "Puzzle_Spring_02");
    ASSERT_TRUE(engine::InputDriver::Tap(popup->m_PreviewPopup));
    EXPECT_FALSE(popup->m_PreviewPopup->ActiveSelf());
}

} // namespace
