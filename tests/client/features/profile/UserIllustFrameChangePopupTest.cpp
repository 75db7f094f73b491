/*
 * Follows an illustration frame from its preview in the change popup to the profile behind it and
 * into local storage. Choosing a slot draws the frame on the profile at once, and only a confirm
 * stores it; going back restores the stored one. The popup and the profile are linked by events,
 * so the first two tests open the popup from the profile, and the last creates it alone to see it
 * close without a listener. Frames are compared by sprite name.
 */
#include <gtest/gtest.h>

#include "ProfileFixture.h"

namespace {

class IllustFramePopupTest : public ProfileTest {
protected:
    // Goes through the profile's own touch handler, so the profile is there to receive the
    // previews and the back event.
    static UserIllustFrameChangePopup* OpenPopup(UserProfile* profile) {
        profile->OnTouchIllustFrame();
        Frame();
        return Get<UserIllustFrameChangePopup>();
    }
    // Turns on the toggle of the first slot with this frame. If there is none, ADD_FAILURE marks
    // the test as failed but lets it run on.
    static void Choose(UserIllustFrameChangePopup* popup, int frame) {
        for (const auto& slot : popup->m_Slots)
            if (slot && slot->Index() == frame) {
                slot->m_Toggle->SetIsOn(true);
                return;
            }
        ADD_FAILURE() << "no slot for " << frame;
    }
    // The default of -1 tells nothing stored from the common frame, which is stored as 0.
    static int StoredFrame() { return UserIllustFrameChangePopup::LocalFrameStorage::Load(kUID, -1); }
    // Draws the frame on a loose image with the resource loader and returns the sprite's name, so
    // no sprite names are written into the tests.
    static std::string Drawn(int frame) {
        engine::Image* image = NewImage();
        ResourcesLoad::UpdateFrameImage(image, frame, false);
        return SpriteName(image);
    }
};

TEST_F(IllustFramePopupTest, PreviewsShowOnTheProfileAndBackLeavesTheStoredFrame) {
    UserIllustFrameChangePopup::LocalFrameStorage::Save(kUID, kOWNED_ILLUST_FRAME);
    UserProfile* profile = OpenProfile();
    UserIllustFrameChangePopup* popup = OpenPopup(profile);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(PlayingUISound(), UserIllustFrameChangePopup::kSOUND_OPEN_CLOSE);
    ASSERT_EQ(popup->m_Slots.size(), 3u);
    EXPECT_EQ(popup->m_Slots[0]->m_TextOfIFrame->GetText(), Text(330100));
    EXPECT_EQ(SpriteName(popup->m_Slots[0]->m_FrameOfIcon.Get()), Drawn(0));
    // These two checks give the comparisons below their meaning: with empty or equal sprite names,
    // a preview that never changed could pass.
    EXPECT_FALSE(Drawn(0).empty());
    EXPECT_NE(Drawn(kLOCKED_ILLUST_FRAME), Drawn(kOWNED_ILLUST_FRAME));
    // Moves between ownable and locked frames so that the confirm button has to go on, off, on and
    // off again. It ends on the locked frame, which leaves a preview for the back step to undo.
    for (int frame : {0, kLOCKED_ILLUST_FRAME, kOWNED_ILLUST_FRAME, kLOCKED_ILLUST_FRAME}) {
        Choose(popup, frame);
        EXPECT_EQ(SpriteName(profile->m_IllustFrame.Get()), Drawn(frame)) << "previewed " << frame;
        EXPECT_EQ(popup->m_ConfirmButton->Interactable(), frame != kLOCKED_ILLUST_FRAME);
    }
    popup->OnEscapeEvent();
    Frame();
    EXPECT_EQ(Get<UserIllustFrameChangePopup>(), nullptr) << "the profile closes it";
    EXPECT_EQ(SpriteName(profile->m_IllustFrame.Get()), Drawn(kOWNED_ILLUST_FRAME)) << "the stored frame again";
    EXPECT_EQ(StoredFrame(), kOWNED_ILLUST_FRAME);
    Run(0.5f);
    EXPECT_FALSE(profile->IsBack()) << "cleared when the frame-hide clip ends";
}

TEST_F(IllustFramePopupTest, ConfirmStoresANewFrameAndRefusesTheStoredOne) {
    UserIllustFrameChangePopup::LocalFrameStorage::Save(kUID, kOWNED_ILLUST_FRAME);
    UserProfile* profile = OpenProfile();
    UserIllustFrameChangePopup* popup = OpenPopup(profile);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->SelectedFrameIndex(), kOWNED_ILLUST_FRAME);
    // Nothing has been chosen yet, so the selection still equals the stored frame and the confirm
    // is refused.
    popup->OnTouchConfirm();
    Frame();
    EXPECT_EQ(ShownToasts(), std::vector<std::string>{Text(UserIllustFrameChangePopup::kTOAST_SAME_FRAME)});
    EXPECT_EQ(PlayingUISound(), UserIllustFrameChangePopup::kSOUND_REFUSED);
    ASSERT_EQ(Get<UserIllustFrameChangePopup>(), popup) << "stays open";

    Choose(popup, 0);
    popup->OnTouchConfirm();
    Frame();
    EXPECT_EQ(StoredFrame(), 0) << "the common frame stores 0";
    EXPECT_EQ(Get<UserIllustFrameChangePopup>(), nullptr);
    EXPECT_EQ(SpriteName(profile->m_IllustFrame.Get()), Drawn(0));
}

TEST_F(IllustFramePopupTest, WithNoProfileListeningThePopupClosesItself) {
    PrefabCreator::CreateOrGetBundleSUI<UserIllustFrameChangePopup>([](UserIllustFrameChangePopup* popup) { popup->UpdateUI(); });
    Frame();
    UserIllustFrameChangePopup* popup = Get<UserIllustFrameChangePopup>();
    ASSERT_NE(popup, nullptr);
    // A listener left by an earlier profile would close the popup itself and hide what this test
    // is after.
    ASSERT_TRUE(UserIllustFrameChangePopup::OnIllustFrameBack().Empty());
    popup->OnEscapeEvent();
    Frame();
    EXPECT_EQ(Get<UserIllustFrameChangePopup>(), nullptr);
}

} // namespace
