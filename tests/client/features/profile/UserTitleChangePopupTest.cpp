/*
 * Opens the title popup through the profile page and checks how edits of its two slots reach the
 * list markers, toasts, sounds, stored titles and server requests. A test writes two item ids into
 * the player state first, since the popup starts from that list. Edits stay inside the popup until
 * it is confirmed; confirming changes the state, redraws the profile and queues requests that the
 * test answers by hand. The popup's event methods take banner ids, while state and requests carry
 * item ids, so the helpers translate between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "ProfileFixture.h"
#include "client/data/tables/ItemTables.h"
#include "client/features/profile/UserTitleChangePopup.h"

namespace {

// Title n of the sample is unlocked by item 1401000 + n; the fixture's player owns 1 and 7.
constexpr int kA = 1401001;
constexpr int kB = 1401007;
constexpr int kNOT_OWNED = 1401002;

// The lookup helpers report absence as 0 or nullptr instead of failing, so a test can compare an
// empty slot or a filtered-out title directly.
class TitlePopupTest : public ProfileTest {
protected:
    // The list is stored before the profile opens because both screens draw from it. The result is
    // null if the profile or the popup did not open, so callers assert it before use.
    static UserTitleChangePopup* OpenPopup(int first, int second) {
        State().titleList = {first, second};
        UserProfile* profile = OpenProfile();
        if (!profile) return nullptr;
        profile->OnTouchTitle();
        Frame();
        return Get<UserTitleChangePopup>();
    }
    // Translates an item id into the banner id that OnTouchSlotEvent, OnTouchMinusEvent and
    // SelectedBannerId work with. An item without a banner row gives 0, which is also the value
    // for no selection.
    static int Banner(int itemId) {
        const BannerData* row = TableManager::Instance()->GetBannerDataByItemId(itemId);
        return row ? row->Index : 0;
    }
    // An empty slot gives 0, the same value the stored title list uses for an empty place, so
    // slots and state compare against one expected number.
    static int ItemIn(const engine::Ref<UserTitleSlot>& slot) { return slot->Data() ? slot->Data()->ItemID : 0; }
    // Look the cell up again after the owned filter changes: the list is then rebuilt with other
    // titles, and a title that was filtered out gives nullptr.
    static UserTitleSlot* Cell(UserTitleChangePopup* popup, int itemId) {
        for (engine::SceneObject* cell : popup->m_ScrollOfTitles->LiveCells())
            if (auto* slot = cell->GetComponent<UserTitleSlot>(); slot && slot->Data() && slot->Data()->ItemID == itemId) return slot;
        return nullptr;
    }
    // The items come in the order of the live cells, not of the two slots, so an expected list has
    // to be written in ascending item id.
    static std::vector<int> Equipped(UserTitleChangePopup* popup) {
        std::vector<int> items;
        for (engine::SceneObject* cell : popup->m_ScrollOfTitles->LiveCells())
            if (auto* slot = cell->GetComponent<UserTitleSlot>(); slot && slot->Data() && slot->m_ObjectOfEquiped->ActiveSelf())
                items.push_back(slot->Data()->ItemID);
        return items;
    }
    // The item is not checked for null, so the id must be one the item table knows.
    static std::string Desc(int itemId) { return TableManager::Instance()->GetItem(itemId)->GetItemDesc(); }
    // The (titleId, slotNumber) of the next request waiting, answered with `answer`; (0, -1) for none.
    std::pair<int, int> AnswerNext(const std::string& answer = "{}", bool isError = false) {
        // Slot numbers start at 0, so -1 cannot be mistaken for a request about the first slot.
        if (Pending().empty()) return {0, -1};
        // A copy, because Answer takes the request off the queue while its body is still needed
        // for the result.
        const platform::HttpRequest request = Pending().front();
        EXPECT_EQ(Path(request), "/api/v1/game/changeTitle");
        const platform::JSONNode body = Body(request);
        Answer(answer, isError);
        return {body["titleId"].AsInt(), body["slotNumber"].AsInt()};
    }
    // Every request, sent one after the other, in order.
    std::vector<std::pair<int, int>> AnswerAll() {
        // The queue is read again after each answer, so a request that is queued only in reaction
        // to an earlier answer is collected as well.
        std::vector<std::pair<int, int>> sent;
        while (!Pending().empty()) sent.push_back(AnswerNext());
        return sent;
    }
};

TEST_F(TitlePopupTest, OpensOnTheStoredTitlesWithEveryListedTitleAndTheOwnedFilter) {
    // The second stored title is one the player does not own: opening shows what is stored without
    // checking ownership.
    UserTitleChangePopup* popup = OpenPopup(kA, kNOT_OWNED);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Updates(), 1);
    EXPECT_EQ(ItemIn(popup->m_FirstTitleSlot), kA);
    EXPECT_EQ(ItemIn(popup->m_SecondTitleSlot), kNOT_OWNED);
    EXPECT_TRUE(popup->m_FirstTitleSlot->m_ObjectOfMinus->ActiveSelf());
    EXPECT_TRUE(popup->m_SecondTitleSlot->m_ObjectOfMinus->ActiveSelf());
    EXPECT_EQ(popup->m_ScrollOfTitles->TotalCount(), 8) << "every sample title has its item";
    EXPECT_EQ(Equipped(popup), (std::vector<int>{kA, kNOT_OWNED}));
    ASSERT_NE(Cell(popup, kNOT_OWNED), nullptr);
    // The lock follows ownership alone, so this title is marked as equipped and as locked at the
    // same time.
    EXPECT_TRUE(Cell(popup, kNOT_OWNED)->m_ObjectOfLock->ActiveSelf());
    EXPECT_FALSE(Cell(popup, kA)->m_ObjectOfLock->ActiveSelf());

    // A tapped title not owned is described; the owned filter then forgets it.
    Cell(popup, kNOT_OWNED)->OnTouch();
    EXPECT_EQ(popup->SelectedBannerId(), Banner(kNOT_OWNED));
    EXPECT_EQ(popup->m_TextOfTitleGetPlace->GetText(), Desc(kNOT_OWNED));
    EXPECT_TRUE(Cell(popup, kNOT_OWNED)->m_ObjectOfSelected->ActiveSelf());
    // With the filter on, eight titles shrink to the two owned ones, 1401001 and 1401007. The
    // selected title is not among them, so the selection falls back to 0 and its description is
    // cleared.
    popup->m_ToggleOfOwned->SetIsOn(true);
    EXPECT_EQ(PlayingUISound(), UserTitleChangePopup::kSOUND_OWNED_ON);
    EXPECT_EQ(popup->m_ScrollOfTitles->TotalCount(), 2);
    EXPECT_EQ(popup->SelectedBannerId(), 0);
    EXPECT_EQ(popup->m_TextOfTitleGetPlace->GetText(), "");
    EXPECT_EQ(Cell(popup, kNOT_OWNED), nullptr);
    popup->m_ToggleOfOwned->SetIsOn(false);
    EXPECT_EQ(PlayingUISound(), UserTitleChangePopup::kSOUND_OWNED_OFF);
    EXPECT_EQ(popup->m_ScrollOfTitles->TotalCount(), 8);
}

TEST_F(TitlePopupTest, ATapPlacesAnOwnedTitleInTheFirstFreeSlotOnly) {
    // The row with both slots full needs a third owned title; without this item the tap would be
    // refused for ownership and never reach the check for room.
    SetItem(1401003, 1);
    struct Case {
        const char* Name;
        int First, Second;  // stored
        int Tapped;
        int EndFirst, EndSecond;
        int Toast;  // 0: none
        int Sound;  // 0: none
    };
    constexpr int kPLACE = UserTitleChangePopup::kSOUND_PLACE;
    constexpr int kREFUSED = UserTitleChangePopup::kSOUND_REFUSED;
    // Ownership is checked before room: with both slots full, 1401002 gives the not-owned toast
    // and not the slots-full one. A title that already sits in either slot is left where it is,
    // with neither toast nor sound.
    const Case cases[] = {
        {"both empty", 0, 0, kA, kA, 0, 0, kPLACE},
        {"the first full", kA, 0, kB, kA, kB, 0, kPLACE},
        {"the second full", 0, kA, kB, kB, kA, 0, kPLACE},
        {"both full", kA, kB, 1401003, kA, kB, UserTitleChangePopup::kTOAST_SLOTS_FULL, kREFUSED},
        {"not owned", 0, 0, kNOT_OWNED, 0, 0, UserTitleChangePopup::kTOAST_NOT_OWNED, kREFUSED},
        {"not owned, both full", kA, kB, kNOT_OWNED, kA, kB, UserTitleChangePopup::kTOAST_NOT_OWNED, kREFUSED},
        {"the first's title again", kA, 0, kA, kA, 0, 0, 0},
        {"the second's title again", 0, kA, kA, 0, kA, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        UserTitleChangePopup* popup = OpenPopup(c.First, c.Second);
        ASSERT_NE(popup, nullptr);
        Run(5);
        // The sound is stopped and the toasts are counted before the tap, so that nothing left
        // from the opening or an earlier row passes for its result.
        UIPlayer()->Stop();
        const size_t toastsBefore = ShownToasts().size();
        popup->OnTouchSlotEvent(Banner(c.Tapped));
        // The description follows the tap in all rows, also where the title is refused or already
        // placed.
        EXPECT_EQ(popup->m_TextOfTitleGetPlace->GetText(), Desc(c.Tapped));
        EXPECT_EQ(ItemIn(popup->m_FirstTitleSlot), c.EndFirst);
        EXPECT_EQ(ItemIn(popup->m_SecondTitleSlot), c.EndSecond);
        EXPECT_EQ(popup->m_FirstTitleSlot->m_ObjectOfMinus->ActiveSelf(), c.EndFirst != 0);
        EXPECT_EQ(popup->m_SecondTitleSlot->m_ObjectOfMinus->ActiveSelf(), c.EndSecond != 0);
        EXPECT_EQ(PlayingUISound(), c.Sound);
        const std::vector<std::string> toasts = ShownToasts();
        if (c.Toast != 0) {
            // Asserted rather than expected, because back() on an empty list would be undefined.
            ASSERT_EQ(toasts.size(), toastsBefore + 1);
            EXPECT_EQ(toasts.back(), Text(c.Toast));
        } else {
            EXPECT_EQ(toasts.size(), toastsBefore);
        }
        std::vector<int> equipped;
        for (int item : {c.EndFirst, c.EndSecond})
            if (item != 0) equipped.push_back(item);
        // Sorted to match the list order: with 1401007 in the first slot and 1401001 in the
        // second, the markers still read 1401001, 1401007.
        std::sort(equipped.begin(), equipped.end());
        EXPECT_EQ(Equipped(popup), equipped);
        EXPECT_EQ(State().FirstTitle(), c.First) << "nothing is stored before the confirmation";
        // Popup and profile are removed before the next row; otherwise the lookup in OpenPopup
        // could find this row's popup with its old slots.
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
    }
}

TEST_F(TitlePopupTest, RemoveAndSwapEditTheSlotsAndConfirmSendsEachChangedSlot) {
    using Sent = std::vector<std::pair<int, int>>;
    struct Case {
        const char* Name;
        int First, Second;
        std::function<void(UserTitleChangePopup&)> Edit;
        // Expected pairs of title id and slot number in sending order, where slot 0 is the first
        // title and slot 1 the second.
        Sent Requests;
        int EndFirst, EndSecond;
    };
    // An emptied slot is sent with the title it held, not with 0: removing 1401001 from the first
    // slot sends (1401001, 0). Swapping (1401001, empty) therefore names the same title twice,
    // once for the slot it leaves and once for the slot it enters. Only the difference between the
    // stored and the final slots counts, so two swaps send nothing. The unknown title 1409999 must
    // survive a confirmation although the table has no row for it.
    const Case cases[] = {
        {"the only first title removed", kA, 0, [](UserTitleChangePopup& p) { p.m_FirstTitleSlot->OnTouchMinus(); }, Sent{{kA, 0}}, 0, 0},
        {"(A, 0) swapped", kA, 0, [](UserTitleChangePopup& p) { p.OnTouchSwitchSlot(); }, Sent{{kA, 0}, {kA, 1}}, 0, kA},
        {"(A, B) swapped", kA, kB, [](UserTitleChangePopup& p) { p.OnTouchSwitchSlot(); }, Sent{{kB, 0}, {kA, 1}}, kB, kA},
        {"swapped twice", kA, kB,
         [](UserTitleChangePopup& p) {
             p.OnTouchSwitchSlot();
             p.OnTouchSwitchSlot();
         },
         Sent{}, kA, kB},
        {"a stored title the table does not know, left alone", kA, 1409999, [](UserTitleChangePopup&) {}, Sent{}, kA, 1409999},
        {"the second removed, another placed", kA, kB,
         [](UserTitleChangePopup& p) {
             // The first slot stays full, so the new title lands in the second. One request covers
             // it, since the removal in between is not sent on its own.
             p.OnTouchMinusEvent(Banner(kB));
             p.OnTouchSlotEvent(Banner(1401003));
         },
         Sent{{1401003, 1}}, kA, 1401003},
    };
    SetItem(1401003, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        UserTitleChangePopup* popup = OpenPopup(c.First, c.Second);
        ASSERT_NE(popup, nullptr);
        UserProfile* profile = Get<UserProfile>();
        c.Edit(*popup);
        popup->OnTouchConfirm();
        // The popup is gone after this frame, so its pointer must not be used below; the profile
        // stays open and is checked instead.
        Frame();
        EXPECT_EQ(Get<UserTitleChangePopup>(), nullptr);
        EXPECT_EQ(PlayingUISound(), UserTitleChangePopup::kSOUND_CLOSE);
        EXPECT_EQ(State().FirstTitle(), c.EndFirst) << "set before the answers";
        EXPECT_EQ(State().SecondTitle(), c.EndSecond);
        TableManager* tables = TableManager::Instance();
        EXPECT_EQ(profile->m_FirstTitleSlot->Data(), tables->GetBannerDataByItemId(c.EndFirst)) << "the profile redraws its titles";
        EXPECT_EQ(profile->m_SecondTitleSlot->Data(), tables->GetBannerDataByItemId(c.EndSecond));
        // Answered only now, so the checks above saw the state and the profile while the requests
        // were still waiting.
        EXPECT_EQ(AnswerAll(), c.Requests);
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
    }
}

TEST_F(TitlePopupTest, SwapAndRemoveSoundsAndMarkersAndTheRemoveButtonsStayThroughASwap) {
    UserTitleChangePopup* popup = OpenPopup(kA, 0);
    ASSERT_NE(popup, nullptr);
    popup->OnTouchSwitchSlot();
    EXPECT_EQ(PlayingUISound(), UserTitleChangePopup::kSOUND_PLACE);
    EXPECT_EQ(ItemIn(popup->m_SecondTitleSlot), kA);
    EXPECT_FALSE(popup->m_FirstTitleSlot->m_ObjectOfMinus->ActiveSelf()) << "an emptied slot hides its markers";
    EXPECT_FALSE(popup->m_SecondTitleSlot->m_ObjectOfMinus->ActiveSelf()) << "the receiving slot keeps its button as it was";
    // The swap freed the first slot, so this tap fills it while 1401001 stays in the second.
    popup->OnTouchSlotEvent(Banner(kB));
    EXPECT_EQ(ItemIn(popup->m_FirstTitleSlot), kB);
    EXPECT_EQ(Equipped(popup), (std::vector<int>{kA, kB}));
    // Silences the placing sound, so the next check can only hear the removal.
    UIPlayer()->Stop();
    // The removal finds its slot by the title: 1401007 leaves the first slot and the second is not
    // touched.
    popup->OnTouchMinusEvent(Banner(kB));
    EXPECT_EQ(PlayingUISound(), UserTitleChangePopup::kSOUND_REMOVE);
    EXPECT_EQ(ItemIn(popup->m_FirstTitleSlot), 0);
    EXPECT_EQ(Equipped(popup), (std::vector<int>{kA}));
    engine::InputDriver::PressBack();
    Frame();
    EXPECT_EQ(Get<UserTitleChangePopup>(), nullptr);
    EXPECT_TRUE(Pending().empty()) << "the back key discards the edits";
    EXPECT_EQ(State().titleList, (std::vector<int>{kA, 0}));
}

TEST_F(TitlePopupTest, ARefusedChangePutsTheStoredTitleBack) {
    UserTitleChangePopup* popup = OpenPopup(kA, 0);
    ASSERT_NE(popup, nullptr);
    UserProfile* profile = Get<UserProfile>();
    // Turns (1401001, empty) into (1401007, 1401001). The removal has to come first, because a tap
    // on a title that is still in a slot does nothing.
    popup->OnTouchMinusEvent(Banner(kA));
    popup->OnTouchSlotEvent(Banner(kB));
    popup->OnTouchSlotEvent(Banner(kA));
    ASSERT_EQ(ItemIn(popup->m_FirstTitleSlot), kB);
    ASSERT_EQ(ItemIn(popup->m_SecondTitleSlot), kA);
    popup->OnTouchConfirm();
    Frame();
    // The error concerns slot 0 only. The state goes back to 1401001 there while slot 1 keeps its
    // unconfirmed 1401001, so the same title stands in both places until the next answer.
    EXPECT_EQ(AnswerNext(R"({"errorCode": 10046})", true), std::make_pair(kB, 0));
    EXPECT_EQ(State().FirstTitle(), kA) << "the refused slot is back";
    EXPECT_EQ(State().SecondTitle(), kA) << "the other waits for its own answer";
    // This answer carries the whole title list, which replaces both places at once, including the
    // one just restored: (1401001, 1401001) becomes (0, 1401001).
    EXPECT_EQ(AnswerNext(R"({"userState": {"titleList": [0, 1401001]}})"), std::make_pair(kA, 1));
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(State().titleList, (std::vector<int>{0, kA})) << "the server's answer holds";
    EXPECT_EQ(ItemIn(profile->m_FirstTitleSlot), 0);
    EXPECT_EQ(ItemIn(profile->m_SecondTitleSlot), kA);
}

} // namespace
