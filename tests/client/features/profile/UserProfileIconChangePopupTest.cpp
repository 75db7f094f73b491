/*
 * Exercises the popup that picks the profile's icon and frame, which are kept in different places.
 * The frame is saved on the device for each account, while the icon is changed in the user state,
 * sent to the server and put back if refused. Tests open the popup from the profile, pick through
 * tabs, cells and slot toggles, confirm, and then compare the stored frame, the state, the pending
 * requests and the number of change notices.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ProfileFixture.h"

namespace {
using kCLASS = UserCharacterData::kCLASS;

// Counts change notices for the tests. The handler is registered under the fixture's own address,
// which is also the key that removes it.
class IconPopupTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        UserProfileIconChangePopup::OnProfileChanged().Add(this, [this] { ++m_Changes; });
    }
    // The handler captures this fixture, and the event is reached statically, so it must be
    // removed before the fixture is destroyed or a later notice would write into a dead object.
    void TearDown() override {
        UserProfileIconChangePopup::OnProfileChanged().Remove(this);
        ProfileTest::TearDown();
    }
    static UserProfileIconChangePopup* OpenPopup(UserProfile* profile) {
        profile->OnTouchIcon();
        Frame();
        return Get<UserProfileIconChangePopup>();
    }
    // Looks a slot up by frame index, not by place in the list. It gives null when the current tab
    // has no slot for that frame.
    static UserProfileFrameSlot* SlotOf(UserProfileIconChangePopup* popup, int index) {
        for (const auto& slot : popup->m_Slots)
            if (slot && slot->Index() == index) return slot.Get();
        return nullptr;
    }
    // The assertion leaves only this helper when the slot is missing; the calling test is marked
    // failed but carries on.
    static void Choose(UserProfileIconChangePopup* popup, int frame) {
        UserProfileFrameSlot* slot = SlotOf(popup, frame);
        ASSERT_NE(slot, nullptr) << frame;
        slot->m_Toggle->SetIsOn(true);
    }
    // The default of -1 tells "nothing stored" apart from frame 0, the common frame.
    static int StoredFrame() { return UserProfileIconChangePopup::LocalFrameStorage::Load(kUID, -1); }
    int m_Changes = 0;
};

// Guides are listed by group: 20101 and 20106 fall into one cell, 2101, and the first guide of
// that group is 20101. A group without guides gives 0.
TEST_F(IconPopupTest, ListsOwnedEspersAndOneCellPerGuideGroup) {
    EXPECT_EQ(UserProfileIconChangePopup::IconIds(kCLASS::Guide), (std::vector<int>{2101, 2102})) << "20101 and 20106 share group 2101";
    EXPECT_EQ(UserProfileIconChangePopup::FirstGuideOfGroup(2101), 20101);
    EXPECT_EQ(UserProfileIconChangePopup::FirstGuideOfGroup(2105), 0);
    UserProfile* profile = OpenProfile();
    UserProfileIconChangePopup* popup = OpenPopup(profile);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_Icon->CharacterIndex(), 2101) << "the preview starts on the stored icon";
    popup->OnTouchShowGuide();
    Frame();
    EXPECT_EQ(popup->m_ScrollOfIcons->TotalCount(), 2);
    ASSERT_NE(popup->m_ScrollOfIcons->CellAt(0), nullptr);
    auto* cell = popup->m_ScrollOfIcons->CellAt(0)->GetComponent<UserProfileIconSlot>();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->CharacterIndex(), 2101);
    cell->OnTouchIcon();
    EXPECT_EQ(popup->SelectedCharacterId(), 2101);
    EXPECT_TRUE(cell->m_ObjectOfSelected->ActiveSelf());
    EXPECT_EQ(popup->m_TextOfCharacterName->GetText(), Text(TableManager::Instance()->GetCharacterData(2101)->Name_DESC));
}

TEST_F(IconPopupTest, OpeningSwitchesOnTheStoredFrameAndALockedFrameTurnsTheButtonsOff) {
    // Saved before the popup opens, because the stored frame is switched on only when the slots
    // are first built.
    UserProfileIconChangePopup::LocalFrameStorage::Save(kUID, kOWNED_PROFILE_FRAME);
    UserProfileIconChangePopup* popup = OpenPopup(OpenProfile());
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->m_Slots.size(), 3u) << "the common slot and the two sample frames";
    EXPECT_TRUE(popup->m_Slots[0]->IsDefaultSlot());
    EXPECT_EQ(SpriteName(popup->m_Slots[0]->m_FrameOfIcon.Get()), "Frame_Profile_Common_00");
    EXPECT_EQ(popup->SelectedFrameIndex(), kOWNED_PROFILE_FRAME);
    EXPECT_TRUE(SlotOf(popup, kOWNED_PROFILE_FRAME)->m_Toggle->IsOn());
    EXPECT_EQ(popup->m_TextOfFrameName->GetText(), Text(60045));
    EXPECT_TRUE(SlotOf(popup, kLOCKED_PROFILE_FRAME)->m_ObjectOfLock->ActiveSelf());

    struct Case {
        int Frame;
        bool Usable;
    };
    // Going locked, common, locked shows that the buttons come back on after a locked frame and go
    // off again.
    for (const Case c : {Case{kLOCKED_PROFILE_FRAME, false}, Case{0, true}, Case{kLOCKED_PROFILE_FRAME, false}}) {
        Choose(popup, c.Frame);
        EXPECT_EQ(popup->m_FrameButton->Interactable(), c.Usable) << c.Frame;
        EXPECT_EQ(popup->m_IconButton->Interactable(), c.Usable) << c.Frame;
        EXPECT_EQ(popup->m_Frame->FrameIndex(), c.Frame) << "the preview shows the choice";
    }
    // Rebuilds the list with the common and the owned slot only. The locked choice no longer has a
    // slot but stays selected.
    popup->OnTouchShowOwn();
    EXPECT_EQ(popup->m_Slots.size(), 2u);
    EXPECT_EQ(popup->SelectedFrameIndex(), kLOCKED_PROFILE_FRAME) << "the owned tab keeps the choice it cannot show";
    EXPECT_EQ(SlotOf(popup, kOWNED_PROFILE_FRAME)->m_Toggle->IsOn(), false) << "only the first build switches a slot on";
}

// An icon is sent only when one was tapped and it differs from the stored one. A tapped guide
// group is turned into its first guide, so 2101 goes out as 20101. The frame is stored in every
// row, sent or not.
TEST_F(IconPopupTest, ConfirmSendsOnlyAChangedIconAndAlwaysKeepsTheFrame) {
    struct Case {
        const char* Name;
        kCLASS Stored;
        int StoredIndex;
        kCLASS Tab;
        int Tapped;  // 0: nothing tapped
        int Frame;
        std::optional<int> Sent;
    };
    const Case cases[] = {
        {"unchanged esper", kCLASS::Esper, 10101, kCLASS::Esper, 10101, kOWNED_PROFILE_FRAME, std::nullopt},
        {"a guide group", kCLASS::Esper, 10101, kCLASS::Guide, 2101, 0, 20101},
        {"another esper", kCLASS::Guide, 20106, kCLASS::Esper, 10102, kOWNED_PROFILE_FRAME, 10102},
        {"no icon tapped", kCLASS::Guide, 20106, kCLASS::Esper, 0, kOWNED_PROFILE_FRAME, std::nullopt},
        {"no icon tapped on the guide tab", kCLASS::Esper, 10101, kCLASS::Guide, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new list each round makes both espers owned, whatever the previous answer left behind.
        User().esperList = std::make_shared<UserMap<int, UserEsperData>>();
        for (int esper : {10101, 10102}) {
            auto record = std::make_shared<UserEsperData>();
            record->tid = esper;
            (*User().esperList)[esper] = record;
        }
        State().profileCharacterType = c.Stored;
        State().profileCharacterIndex = c.StoredIndex;
        // No row chooses 1234, so finding the row's frame afterwards proves that the confirm wrote
        // it.
        UserProfileIconChangePopup::LocalFrameStorage::Save(kUID, 1234);
        m_Changes = 0;
        UserProfile* profile = OpenProfile();
        UserProfileIconChangePopup* popup = OpenPopup(profile);
        ASSERT_NE(popup, nullptr);
        // The tab comes before the tap because it decides how the id is read: a group on the guide
        // tab, an esper on the other.
        if (c.Tab == kCLASS::Guide) popup->OnTouchShowGuide();
        if (c.Tapped != 0) popup->OnSlotTouchEvent(c.Tapped);
        Choose(popup, c.Frame);
        // Requests are counted from here, so anything already pending does not pass for the icon
        // change.
        const size_t before = Pending().size();
        popup->OnTouchConfirm();
        Frame();
        EXPECT_EQ(Get<UserProfileIconChangePopup>(), nullptr) << "closed";
        EXPECT_EQ(PlayingUISound(), UserProfileIconChangePopup::kSOUND_CLOSE);
        EXPECT_EQ(StoredFrame(), c.Frame);
        // One notice goes out even when only the frame was stored and nothing was sent.
        EXPECT_EQ(m_Changes, 1);
        if (c.Sent) {
            ASSERT_EQ(Pending().size(), before + 1);
            const platform::JSONNode body = Body(Pending().back());
            EXPECT_EQ(Path(Pending().back()).find("game/changeProfile") != std::string::npos, true);
            EXPECT_EQ(body["profileCharacterIndex"].AsInt(), *c.Sent);
            EXPECT_EQ(body["profileCharacterType"].AsInt(), static_cast<int>(c.Tab));
            EXPECT_EQ(State().profileCharacterIndex, *c.Sent) << "set before the answer";
            EXPECT_EQ(State().profileCharacterType, c.Tab);
            // Echoes the values already set, so the answer settles the request without changing
            // the icon.
            Answer(R"({"userState": {"profileCharacterIndex": )" + std::to_string(*c.Sent) +
                   R"(, "profileCharacterType": )" + std::to_string(static_cast<int>(c.Tab)) + "}}");
        } else {
            EXPECT_EQ(Pending().size(), before) << "nothing sent";
            EXPECT_EQ(State().profileCharacterIndex, c.StoredIndex);
        }
        EXPECT_EQ(profile->m_IconSlot->FrameIndex(), c.Frame) << "the profile redraws when the popup goes";
    }
}

// The fixture starts on guide 20106. Tapping group 2102 sets 20102 at once and gives the first
// notice; the refusal restores both index and type and gives the second.
TEST_F(IconPopupTest, ARefusedChangePutsTheOldIconBack) {
    UserProfile* profile = OpenProfile();
    UserProfileIconChangePopup* popup = OpenPopup(profile);
    ASSERT_NE(popup, nullptr);
    popup->OnTouchShowGuide();
    popup->OnSlotTouchEvent(2102);
    popup->OnTouchConfirm();
    Frame();
    EXPECT_EQ(State().profileCharacterIndex, 20102);
    EXPECT_EQ(m_Changes, 1);
    ASSERT_EQ(Pending().size(), 1u);
    Answer(R"({"errorCode": 10021})", true);
    EXPECT_EQ(State().profileCharacterIndex, 20106);
    EXPECT_EQ(State().profileCharacterType, kCLASS::Guide);
    EXPECT_EQ(m_Changes, 2) << "the lobby hears of the icon put back";
}

} // namespace
