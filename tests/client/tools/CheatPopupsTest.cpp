// The console's popups: the grant list and its hold counter, the stage list,
// and the test-mail composer with its picker and language editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/common/InventoryItemSlot.h"
#include "client/foundation/core/Constants.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/services/net/NetFixture.h"
#include "client/tools/CheatConsole.h"
#include "client/tools/CheatItemPopup.h"
#include "client/tools/CheatListPopups.h"
#include "client/tools/CheatMailPopup.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputDriver.h"

namespace {

// The rows cover the cases below: a MaxStack of 0 means no limit and 1012001 stops at 99, while
// 40101 and 1111001 are the chipset and the guide that the item list leaves out. The name ids
// match the texts loaded in SetUp.
constexpr const char* kITEMS = R"([
  {"Index": 1001001, "Index_Name": 9001, "ItemType": 1001, "MaxStack": 0},
  {"Index": 1012001, "Index_Name": 9002, "ItemType": 1012, "MaxStack": 99},
  {"Index": 2002, "Index_Name": 9003, "ItemType": 1201, "MaxStack": 0},
  {"Index": 3003, "Index_Name": 9004, "ItemType": 1201, "MaxStack": 0},
  {"Index": 40101, "Index_Name": 9005, "ItemType": 1101, "MaxStack": 0},
  {"Index": 1111001, "Index_Name": 9006, "ItemType": 1111, "MaxStack": 0}])";

// Opens the console's popups on a small item table. The build type is switched to DEV for the test
// and restored after it, as a live build would have no console.
class CheatPopupsTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        m_Build = Constants::kBUILD_TYPE;
        BuildManageTool::SetServer(kBUILD_ENVIRONMENT::DEV);
        if (!engine::EventSystem::Current()) engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // Tables and texts are loaded before the console is placed, so the popups have their rows
        // and names from the first opening.
        LoadBundles({{kITEM, kITEMS}});
        LoadTexts({{9001, "Gold"}, {9002, "Ticket"}, {9003, "Pack of 10"}, {9004, "Box"}, {9005, "Chip"}, {9006, "Guide card"}});
        m_Console = CheatConsole::Place();
        Frame();
        // A fatal failure in SetUp keeps the test body from running, so the tests use m_Console
        // without checking it again.
        ASSERT_NE(m_Console, nullptr);
    }
    void TearDown() override {
        BuildManageTool::SetServer(m_Build);
        NetTest::TearDown();
    }

    // Opens only the item and esper lists; another type would open nothing. Both use the same
    // popup object, so a reference from an earlier call shows the new list after the next one.
    CheatItemPopup& Items(CheatItemPopup::kTYPE type = CheatItemPopup::kTYPE::Item) {
        if (type == CheatItemPopup::kTYPE::Item) m_Console->OnTouchItemAdd();
        else if (type == CheatItemPopup::kTYPE::Esper) m_Console->OnTouchEsperAdd();
        Frame();
        return *m_Console->m_ItemPopup;
    }
    // Searches only the cells the scroll has live at the moment, so a row outside the view gives
    // null just like an id that is not listed.
    InventoryItemSlot* Cell(CheatItemPopup& popup, int id) {
        for (engine::SceneObject* cell : popup.m_Scroll->LiveCells())
            if (auto* slot = cell->GetComponent<InventoryItemSlot>(); slot && slot->Data() && slot->Data()->INDEX() == id) return slot;
        return nullptr;
    }
    // Presses the row for `seconds`, reads what it shows, then releases it; the count the grant sent (0 for none).
    int64_t Hold(CheatItemPopup& popup, int id, float seconds, std::string* shown = nullptr) {
        InventoryItemSlot* cell = Cell(popup, id);
        EXPECT_NE(cell, nullptr) << id;
        // A missing row gives -1, which cannot be mistaken for the 0 of a hold that sent nothing.
        if (!cell) return -1;
        const auto data = cell->Data();
        popup.SlotPointerDownEvent(data);
        // A step that adds up exactly: the counter's waits end on known frames.
        constexpr float kSTEP = 1.0f / 128;
        // The small margin keeps rounding from adding a frame. A hold of 0.05 s runs seven frames,
        // about 0.055 s, and one of 1.66 s runs 213, about 1.664 s.
        for (float t = 0; t < seconds - 1e-4f; t += kSTEP) Frame(kSTEP);
        // Has to be read before the release, which puts the item's name back in place of the
        // count.
        if (shown) *shown = cell->Text();
        popup.SlotPointerUpEvent(data);
        const std::vector<platform::HttpRequest> sent = Pending();
        int64_t count = 0;
        // Reads the last request. The queue is then emptied, so the next hold sees only what it
        // sends itself.
        if (!sent.empty()) count = Body(sent.back())["count"].AsLong();
        while (!Pending().empty()) Answer("{}");
        return sent.empty() ? 0 : count;
    }

    CheatConsole* m_Console = nullptr;
    kBUILD_ENVIRONMENT m_Build = kBUILD_ENVIRONMENT::LIVE;
};

TEST_F(CheatPopupsTest, TheHoldCounterStepsUpAndStopsAtTheStackLimit) {
    CheatItemPopup& popup = Items();
    std::string shown;
    EXPECT_EQ(Hold(popup, 1001001, 0.05f), 1) << "a quick release grants one";
    // Ticks come at 0.5 s and about every 0.1 s after: the twelfth before 1.66 s, the thirteenth after.
    EXPECT_EQ(Hold(popup, 1001001, 1.66f, &shown), 30);
    // Twelve ticks come to 30 when ten of them add one each and the last two add ten each.
    EXPECT_EQ(shown, "30개 지급");
    EXPECT_EQ(Cell(popup, 1001001)->Text(), "Gold") << "the release puts the name back";

    // With 95 owned and a limit of 99 there is room for four. The answers to the grants carry no
    // items, so the stock is still 95 when the second hold begins.
    SetItem(1012001, 95);
    EXPECT_EQ(Hold(popup, 1012001, 0.85f, &shown), 4) << "the fourth tick still fits";
    EXPECT_EQ(shown, "4개 지급");
    // A fifth tick comes at about 0.9 s and would ask for five. The amount is cut to the four that
    // fit, and the label changes from a count to the text for the maximum.
    EXPECT_EQ(Hold(popup, 1012001, 0.95f, &shown), 4) << "the fifth passes the limit: what is left";
    EXPECT_EQ(shown, "최대 갯수");
    SetItem(1012001, 99);
    EXPECT_EQ(Hold(popup, 1012001, 0.05f), 0) << "a full stack grants nothing";
    EXPECT_TRUE(Pending().empty());

    // Without a limit the steps grow tenfold; the amount stops at a million.
    EXPECT_EQ(Hold(popup, 1001001, 9.0f, &shown), CheatConsole::kMAX_GIVE_COUNT);
    EXPECT_EQ(shown, "1000000개 지급");
}

TEST_F(CheatPopupsTest, AQuickTapOnTheCellGrantsOneAndAnEsperGrantSendsNoCount) {
    CheatItemPopup& popup = Items();
    // The tap travels through the input system to the cell, whereas Hold calls the popup's
    // handlers directly. This covers the wiring between the two.
    ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(Cell(popup, 2002)->GetSceneObject())));
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/cheat/itemAdd");
    EXPECT_EQ(Body(Pending()[0]).ToString(), R"({"tid":2002,"count":1})");
    Answer("{}");

    // Of the two actors only the one of type 1 is listed.
    LoadBundles({{kITEM, kITEMS}, {kACTOR, R"([{"Index": 10101, "Type": 1}, {"Index": 19001, "Type": 2}])"}});
    CheatItemPopup& espers = Items(CheatItemPopup::kTYPE::Esper);
    EXPECT_EQ(espers.Shown(), std::vector<int>{10101}) << "no enemy";
    espers.SlotPointerDownEvent(Cell(espers, 10101)->Data());
    // Holds for 1.2 s, well past the first tick at 0.5 s, so a counter that ran for espers would
    // have had time to count. The request still carries only the id.
    for (int i = 0; i < 120; ++i) Frame(0.01f);
    espers.SlotPointerUpEvent(Cell(espers, 10101)->Data());
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Body(Pending()[0]).ToString(), R"({"tid":10101})");
}

TEST_F(CheatPopupsTest, TheSearchKeepsIdsWhoseDigitsOrNameHoldTheText) {
    CheatItemPopup& popup = Items();
    EXPECT_EQ(popup.Shown(), (std::vector<int>{1001001, 1012001, 2002, 3003})) << "no chipsets nor guides among items";
    struct Case {
        const char* Text;
        std::vector<int> Kept;
    };
    // "10" keeps 1001001 and 1012001 by their digits and 2002 by its name, "Pack of 10". "gold"
    // keeps nothing because case counts.
    const Case cases[] = {
        {"10", {1001001, 1012001, 2002}},
        {"Gold", {1001001}},
        {"gold", {}},
        {"3", {3003}},
        {"", {1001001, 1012001, 2002, 3003}},
    };
    for (const Case& c : cases) {
        // A search starts from the full list, not from the last result: "3" finds its item right
        // after "gold" had left none.
        popup.InputFieldEndEditEvent(c.Text);
        EXPECT_EQ(popup.Shown(), c.Kept) << c.Text;
        // The scroll has its own row count, which must follow the filter, or it would offer rows
        // past the end of the list.
        EXPECT_EQ(static_cast<size_t>(popup.m_Scroll->TotalCount()), c.Kept.size()) << c.Text;
    }
}

TEST_F(CheatPopupsTest, TheStageListHoldsTheNormalMainStagesButThePrologue) {
    // Six stages go in and three are listed. 1000001 is left out because the config names it as
    // the prologue, and 102002 and 201001 because of their battle types.
    LoadBundles({{kITEM, kITEMS},
                 {kSTAGE, R"([{"Index": 1000001, "BattleType": 1}, {"Index": 101001, "BattleType": 1},
                             {"Index": 102002, "BattleType": 2}, {"Index": 101002, "BattleType": 1},
                             {"Index": 201001, "BattleType": 101}, {"Index": 101009, "BattleType": 1}])"},
                 {kSTAGE_GROUP, R"([{"Index": 101, "StageMainGroup": 1, "StageSubGroup": 1, "StageNormal": 101001, "StageHard": 0},
                                   {"Index": 102, "StageMainGroup": 1, "StageSubGroup": 2, "StageNormal": 101002, "StageHard": 102002}])"},
                 {kCONFIG, R"([{"Index": 1, "ConfigKey": "Prologue_Stage_01", "ConfigValue": [{"Value": 1000001}], "StringValue": ""}])"}});
    m_Console->OnTouchStage();
    Frame();
    std::vector<int> stages;
    std::vector<std::string> texts;
    for (const CheatDefaultListPopup::Row& row : m_Console->m_StagePopup->Rows()) {
        stages.push_back(row.Data);
        texts.push_back(row.Text);
    }
    EXPECT_EQ(stages, (std::vector<int>{101001, 101002, 101009}));
    // A label comes from the group whose normal stage it is: 101002 belongs to main group 1, sub
    // group 2, and reads "1 - 2". No group names 101009, so it shows its id.
    EXPECT_EQ(texts, (std::vector<std::string>{"1 - 1", "1 - 2", "101009"}));

    // Cell 1 is the second row, stage 101002.
    auto* slot = m_Console->m_StagePopup->m_Scroll->CellAt(1)->GetComponent<CheatDefaultSlot>();
    ASSERT_NE(slot, nullptr);
    slot->OnTouch();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Body(Pending()[0]).ToString(), R"({"stageId":101002})");
    // The answer lists a second stage on purpose, to show that a reply cannot mark a stage the
    // player did not ask for.
    Answer(R"({"stageClearList": [{"tid": 101002, "starCount": 3, "firstClearDate": 5}, {"tid": 101001, "starCount": 3}]})");
    const auto& cleared = DataManager::Instance()->UserData()->stageInfoList;
    ASSERT_TRUE(cleared);
    EXPECT_TRUE(cleared->contains(101002));
    EXPECT_FALSE(cleared->contains(101001)) << "only the stage asked for is stored";
}

TEST_F(CheatPopupsTest, TheAttendanceListHoldsThePlayersBoardsAndATouchMovesOneOn) {
    LoadBundles({{kITEM, kITEMS},
                 {"Scripts/Table/AttendanceGroup", R"([{"Index": 1, "Index_DESC": 9101, "AttendanceType": 1},
                                                      {"Index": 4, "Index_DESC": 9104, "AttendanceType": 4}])"}});
    LoadTexts({{9101, "Daily"}, {9104, "Newcomer"}});
    User().attendanceList = std::make_shared<UserMap<int, UserAttendanceInfo>>();
    // The ids are out of order so that sorting would show, and 9 has no row in the table.
    for (int group : {4, 1, 9}) {
        auto entry = std::make_shared<UserAttendanceInfo>();
        entry->groupId = group;
        (*User().attendanceList)[group] = entry;
    }
    m_Console->OnTouchAttendance();
    Frame();
    std::vector<int> groups;
    std::vector<std::string> texts;
    for (const CheatDefaultListPopup::Row& row : m_Console->m_AttendancePopup->Rows()) {
        groups.push_back(row.Data);
        texts.push_back(row.Text);
    }
    EXPECT_EQ(groups, (std::vector<int>{4, 1, 9})) << "in the store's order";
    EXPECT_EQ(texts, (std::vector<std::string>{"Newcomer", "Daily", "9"})) << "a board without its row shows its id";
    // The first cell is group 4, the first one stored, so the request must name 4 and not the
    // lowest id.
    m_Console->m_AttendancePopup->m_Scroll->CellAt(0)->GetComponent<CheatDefaultSlot>()->OnTouch();
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Path(Pending()[0]), "/api/v1/cheat/rewindAttendance");
    EXPECT_EQ(Body(Pending()[0]).ToString(), R"({"groupId":4})");
}

TEST_F(CheatPopupsTest, TheComposerSendsTheChosenTemplateRewardsAndTextsAndStartsOver) {
    LoadBundles({{kITEM, kITEMS},
                 {"Scripts/Table/Mail", R"([{"Index": 4, "MailType": 1, "MailLifeTime": 60}, {"Index": 7, "MailType": 3, "MailLifeTime": 0}])"}});
    m_Console->OnTouchMailAdd();
    Frame();
    CheatMailPopup& mail = *m_Console->m_MailPopup;
    EXPECT_EQ(mail.m_SelectMailIndex, 4) << "the first template is chosen";

    // Two templates that differ only in their life time. Zero gives an end date of 0, meaning no
    // end, while 60 puts the end 60000 after the start: the life time is in seconds and the dates
    // in milliseconds.
    MailData forever;
    forever.Index = 7;
    forever.MailLifeTime = 0;
    MailData minute = forever;
    minute.MailLifeTime = 60;
    const auto endless = CheatMailPopup::CreateTempData(forever);
    const auto timed = CheatMailPopup::CreateTempData(minute);
    EXPECT_EQ(endless->endDate, 0);
    EXPECT_EQ(timed->endDate - timed->startDate, 60000);
    EXPECT_TRUE(endless->message.isTemplate);
    EXPECT_EQ(endless->message.mailIndex, 7);

    struct Case {
        const char* Name;
        bool Custom;
        const char* Start;
        const char* End;
        std::string Message;
    };
    // Dates and texts are sent only for a custom mail. The first row enters both and still sends a
    // start of 0 and an empty message; in the last row the zero start date is enough to leave the
    // message empty.
    const Case cases[] = {
        {"no custom period", false, "100", "200", "{}"},
        {"custom with texts", true, "100", "200",
         R"({"msgInfoList":[{"LANGUAGE":"Korean","MESSAGE":"본문","TITLE":"제목"}],"IsTemplate":false,"mailIndex":4})"},
        {"custom with a zero date", true, "0", "200", "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The same reward is added twice and goes out as two entries, not as one with a quantity
        // of 2.
        mail.OnItemPopupEvent(CheatMailItemPopup::RewardOf(2002));
        mail.OnItemPopupEvent(CheatMailItemPopup::RewardOf(2002));
        mail.OnTouchCustomToggle(c.Custom);
        mail.OnStartDateEndEditEvent(c.Start);
        mail.OnEndDateEndEditEvent(c.End);
        mail.OnLocalizingPopupEvent({"Korean", "제목", "본문", ""});
        // A second text for a language already in the mail is dropped, so the first title and body
        // are the ones sent.
        mail.OnLocalizingPopupEvent({"Korean", "again", "again", ""});
        mail.OnTouchCreateMail();
        ASSERT_EQ(Pending().size(), 1u);
        const platform::JSONNode body = Body(Pending()[0]);
        EXPECT_EQ(body["mailIndex"].AsInt(), 4);
        EXPECT_EQ(body["rewardData"].ToString(), R"([{"RewardType":3,"ItemID":2002,"Qty":1},{"RewardType":3,"ItemID":2002,"Qty":1}])");
        EXPECT_EQ(body["startDate"].AsLong(), c.Custom ? std::stoll(c.Start) : 0);
        EXPECT_EQ(body["message"].ToString(), c.Message);
        // The reset happens on the answer, and the next row depends on it: rewards left over would
        // be sent again with the next mail.
        Answer("{}");
        EXPECT_TRUE(mail.m_ListOfReward.empty());
        EXPECT_TRUE(mail.m_ListOfMessage.empty());
        EXPECT_FALSE(mail.m_IsCustom);
        EXPECT_EQ(mail.m_SelectMailIndex, 4) << "the template stays for the next mail";
    }
    // Opens the picker from the composer, so that dismissing the console's popups has a nested one
    // to close.
    mail.OnTouchAddReward();
    m_Console->OnTouchPopupDismiss();
    EXPECT_FALSE(mail.m_ItemPopup->GetSceneObject()->ActiveSelf()) << "the picker goes with the composer";
    mail.UpdateUI(true);
    EXPECT_EQ(mail.m_SelectMailIndex, 4) << "opening again chooses the first template anew";
}

TEST_F(CheatPopupsTest, DatesAreWholeNumbersOrTheInputIsEmptied) {
    m_Console->OnTouchMailAdd();
    Frame();
    CheatMailPopup& mail = *m_Console->m_MailPopup;
    struct Case {
        const char* Text;
        int64_t Kept;
        bool Emptied;
    };
    // The rows run in order on one popup. After -5 is accepted, the refused texts leave it in
    // place, which is why they all expect -5. The row of twenty nines does not fit in 64 bits, and
    // "12a" shows that a number at the start is not enough.
    const Case cases[] = {{"1767225600000", 1767225600000, false}, {"-5", -5, false}, {"12a", -5, true},
                          {"", -5, true}, {"99999999999999999999", -5, true}, {"1.5", -5, true}};
    for (const Case& c : cases) {
        // Sets the text without raising the field's event, so the handler runs once, by the call
        // below.
        mail.m_InputFieldOfStartDate->SetTextWithoutNotify(c.Text);
        mail.OnStartDateEndEditEvent(c.Text);
        EXPECT_EQ(mail.m_StartDate, c.Kept) << c.Text;
        EXPECT_EQ(mail.m_InputFieldOfStartDate->GetText().empty(), c.Emptied || std::string(c.Text).empty()) << c.Text;
    }
}

TEST_F(CheatPopupsTest, ThePickerMakesRewardsByItemKindAndTheEditorListsEveryLanguage) {
    struct Case {
        int Item;
        kREWARD_TYPE Type;
    };
    // The reward type follows the item's row in the table: 1111001 is a guide and 40101 a chipset.
    // Item 555 has no row and falls back to a plain item.
    for (const Case c : {Case{1111001, kREWARD_TYPE::Guide}, Case{40101, kREWARD_TYPE::Chipset}, Case{1001001, kREWARD_TYPE::Item},
                         Case{555, kREWARD_TYPE::Item}}) {
        const ViewRewardItem reward = CheatMailItemPopup::RewardOf(c.Item);
        EXPECT_EQ(reward.rewardType, c.Type) << c.Item;
        EXPECT_EQ(reward.count, 1);
        EXPECT_EQ(reward.tid, c.Item);
    }

    m_Console->OnTouchMailAdd();
    Frame();
    CheatMailPopup& mail = *m_Console->m_MailPopup;
    mail.OnTouchAddReward();
    Frame();
    CheatMailItemPopup& picker = *mail.m_ItemPopup;
    EXPECT_EQ(picker.Shown().size(), 6u) << "every item, chipsets and guides too";
    picker.OnItemStrValueChange("10");
    // Unlike the grant list, this search also finds the chipset and the guide, as both ids contain
    // the digits 1 and 0 side by side.
    EXPECT_EQ(picker.Shown(), (std::vector<int>{1001001, 1012001, 2002, 40101, 1111001}));
    picker.OnSlotTouchEvent(std::make_shared<UserItemData>(40101));
    EXPECT_FALSE(picker.GetSceneObject()->ActiveSelf()) << "a pick hides the picker";
    ASSERT_EQ(mail.m_ListOfReward.size(), 1u);
    EXPECT_EQ(mail.m_ListOfReward[0].rewardType, kREWARD_TYPE::Chipset);

    const std::vector<std::string> names = CheatMailLocalizingPopup::LanguageNames();
    const size_t supported = LocalizationSettings::Instance()->GetLanguageDataList().size();
    // Makes sure that at least two further languages follow the supported ones, so the first and
    // the last of them checked below are different entries.
    ASSERT_GT(names.size(), supported + 1);
    EXPECT_EQ(names[supported], "Albanian") << "the further languages follow the supported ones";
    EXPECT_EQ(names.back(), "Yoruba");
    EXPECT_EQ(names[0], "Korean") << "the sample's first supported language, by its name";
    mail.OnTouchAddLocalizing();
    CheatMailLocalizingPopup& editor = *mail.m_LocalizingPopup;
    EXPECT_EQ(editor.m_Dropdown->Options().size(), names.size());
    // The dropdown index counts through the same list as the names, so the number of supported
    // languages is the index of the first further one.
    editor.OnLanguageChanged(static_cast<int>(supported));
    editor.OnTitleEndEdit("Title");
    editor.OnMessageEndEdit("Body");
    editor.OnTouchAdd();
    ASSERT_EQ(mail.m_ListOfMessage.size(), 1u);
    EXPECT_EQ(mail.m_ListOfMessage[0].LANGUAGE, "Albanian") << "a language goes by its name";
    EXPECT_EQ(mail.m_ListOfMessage[0].TITLE, "Title");
    // The entry just added must not show through: the reopened editor is back on the first
    // language with an empty title.
    mail.OnTouchAddLocalizing();
    EXPECT_EQ(editor.m_Data.LANGUAGE, names[0]) << "each opening starts a fresh entry";
    EXPECT_TRUE(editor.m_Data.TITLE.empty());
}

} // namespace
