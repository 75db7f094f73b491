/*
 * Opens the common popup the way callers do, presses its buttons or the back key, and checks
 * sprites, captions, sounds and which action ran. Open creates the box or shows the existing one
 * again, and its actions write their names to m_Log. A press starts a hide clip, and the box is
 * destroyed when that clip ends, so the tests call FinishHide before they expect it gone or open a
 * new one.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/assets/AssetTypes.h"

namespace {

using kTYPE = CommonPopupButton::kTYPE;
constexpr const char* kBOX = "PopupCanvas/CommonPopup(Clone)";

class CommonPopupTest : public PopupTest {
protected:
    // Opens (or re-shows) the box the way callers do; each button records its action.
    CommonPopup* Open(std::optional<std::pair<kTYPE, kTYPE>> layout, const std::string& tag = "", bool escape = true) {
        // The actions run long after Open has returned, so the lambdas hold their own copy of tag.
        // The box is also made the top popup here, without which escape would not dismiss it.
        PrefabCreator::CreateOrGetSUI<CommonPopup>([this, layout, tag, escape](CommonPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->m_IsBackgroundEscape = escape;
            auto confirm = [this, tag] { m_Log.push_back("confirm" + tag); };
            auto cancel = [this, tag] { m_Log.push_back("cancel" + tag); };
            // The actions are passed confirm first, but the layout pair is left button first.
            // {Cancel, Confirm} therefore puts cancel on the left, and a missing layout selects
            // the one-button form.
            if (layout)
                popup->ShowConfirmCancelPopup(confirm, cancel, "message" + tag, "title", layout->first, layout->second);
            else
                popup->ShowOneButtonPopup("message" + tag, std::nullopt, confirm);
        });
        return Get<CommonPopup>();
    }
    static CommonPopupButton* Button(const std::string& path) {
        engine::SceneObject* obj = engine::SceneObject::Find(std::string(kBOX) + "/Window/" + path);
        return obj ? obj->GetComponent<CommonPopupButton>() : nullptr;
    }
    // Long enough for the hide clip to end.
    static void FinishHide() { Run(0.5f); }

    std::vector<std::string> m_Log;
};

TEST_F(CommonPopupTest, EachLayoutShowsItsSpritesAndCaptionsAndEachButtonRunsItsOwnAction) {
    struct Press {
        const char* Path;
        const char* Sprite;
        const char* Caption;
        const char* Action;
    };
    struct Case {
        const char* Name;
        std::optional<std::pair<kTYPE, kTYPE>> Layout;
        std::vector<Press> Presses;
    } cases[] = {
        {"Cancel/Confirm", std::pair{kTYPE::Cancel, kTYPE::Confirm},
         {{"TwoButton/Left", "Common_PopupButtonBG_02", "Cancel", "cancel"},
          {"TwoButton/Right", "Common_PopupButtonBG_01", "Confirm", "confirm"}}},
        {"Cancel/VantrelAccountConnect", std::pair{kTYPE::Cancel, kTYPE::VantrelAccountConnect},
         {{"TwoButton/Left", "Common_PopupButtonBG_02", "Cancel", "cancel"},
          {"TwoButton/Right", "Common_PopupButtonBG_01", "Connect Account", "confirm"}}},
        {"one button", std::nullopt, {{"OneButton/Confirm", "Common_PopupButtonBG_01", "Confirm", "confirm"}}},
    };
    for (const Case& c : cases) {
        // The box is opened anew for each button, because the press before it has destroyed the
        // last one.
        for (const Press& press : c.Presses) {
            SCOPED_TRACE(std::string(c.Name) + " " + press.Path);
            m_Log.clear();
            CommonPopup* box = Open(c.Layout);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(PlayingUISound(), CommonPopup::kSOUND_SHOW);
            CommonPopupButton* button = Button(press.Path);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(SpriteName(button->m_Background.Get()), press.Sprite);
            EXPECT_EQ(button->m_Text->GetText(), press.Caption);
            EXPECT_TRUE(Dumped(press.Caption));
            EXPECT_EQ(box->m_TwoButton->ActiveSelf(), c.Layout.has_value());
            EXPECT_EQ(box->m_OneButton->ActiveSelf(), !c.Layout.has_value());
            EXPECT_EQ(box->m_Title->GetText(), c.Layout ? "title" : box->m_Title->GetText());

            ASSERT_TRUE(engine::InputDriver::Tap(std::string(kBOX) + "/Window/" + press.Path));
            EXPECT_EQ(m_Log, std::vector<std::string>{press.Action}) << "the action runs as the hide clip starts";
            EXPECT_NE(Get<CommonPopup>(), nullptr) << "the box is still up during its hide clip";
            FinishHide();
            EXPECT_EQ(Get<CommonPopup>(), nullptr) << "the end of the hide clip destroys it";
            EXPECT_EQ(m_Log.size(), 1u);
        }
    }
}

TEST_F(CommonPopupTest, TheBackKeyDismissesOnlyAnAcceptingBoxOnTopAndNeverDecides) {
    // With escape off: nothing at all.
    Open(std::pair{kTYPE::Cancel, kTYPE::Confirm}, "", false);
    // Silences the sound of showing the box, so that a playing sound after the back key could only
    // come from the key.
    SoundManager::Instance()->StopUI();
    ASSERT_TRUE(engine::InputDriver::PressBack());
    FinishHide();
    EXPECT_NE(Get<CommonPopup>(), nullptr);
    EXPECT_EQ(PlayingUISound(), 0) << "no sound";

    // Accepting: the hide clip, sound 5, gone at the clip's end, no callback.
    Get<CommonPopup>()->m_IsBackgroundEscape = true;
    // No time is run between the press and the checks below, so hiding and the escape sound must
    // start within the press itself.
    ASSERT_TRUE(engine::InputDriver::PressBack());
    EXPECT_TRUE(Get<CommonPopup>()->IsHiding());
    EXPECT_EQ(PlayingUISound(), CommonPopup::kSOUND_ESCAPE);

    // While it hides: nothing more.
    SoundManager::Instance()->StopUI();
    ASSERT_TRUE(engine::InputDriver::PressBack());
    EXPECT_EQ(PlayingUISound(), 0);
    FinishHide();
    EXPECT_EQ(Get<CommonPopup>(), nullptr);
    EXPECT_TRUE(m_Log.empty()) << "escape runs neither action";
}

TEST_F(CommonPopupTest, UnderAnotherPopupEscapeOnlyPlaysTheCloseSound) {
    CommonPopup* box = Open(std::pair{kTYPE::Cancel, kTYPE::Confirm});
    // The cover shares the box's canvas tag, so making it the top popup takes that place from the
    // box. It needs no widgets, as nothing in it is pressed.
    engine::Resources::RegisterTemplate("Prefabs/Test/Cover", [](engine::SceneObject& root) {
        root.GetTransform()->SetIsRect(true);
        root.AddComponent<CommonRewardPopup>()->ParentCanvasTag = kTAG::PopupCanvas;
    });
    auto* cover = UIInstanceManager::Instance()->Create<CommonRewardPopup>("Prefabs/Test/Cover");
    ASSERT_NE(cover, nullptr);
    UIOrderManager::Instance()->SetTopSUI(cover);
    ASSERT_EQ(UIOrderManager::Instance()->GetTopSUI(kTAG::PopupCanvas, true), cover);
    // Called directly so that the event reaches the covered box whatever the back key would pick.
    // The box accepts escape, so being covered is what keeps it from hiding.
    box->OnEscapeEvent();
    EXPECT_FALSE(box->IsHiding());
    EXPECT_EQ(PlayingUISound(), CommonPopup::kSOUND_ESCAPE);
    FinishHide();
    EXPECT_NE(Get<CommonPopup>(), nullptr);
}

TEST_F(CommonPopupTest, ASecondPressWhileHidingRunsNothing) {
    Open(std::pair{kTYPE::Cancel, kTYPE::Confirm});
    CommonPopupButton* right = Button("TwoButton/Right");
    right->OnTouchButton();
    // 0.1 seconds lands inside the hide clip: the box still exists and the button pointer is still
    // valid, but further presses must be ignored.
    Run(0.1f);
    ASSERT_TRUE(Get<CommonPopup>()->IsHiding());
    right->OnTouchButton();
    Button("TwoButton/Left")->OnTouchButton();
    EXPECT_EQ(m_Log, std::vector<std::string>{"confirm"});
    EXPECT_TRUE(Get<CommonPopup>()->IsHiding()) << "the hide clip goes on";
    FinishHide();
    EXPECT_EQ(Get<CommonPopup>(), nullptr);
}

TEST_F(CommonPopupTest, ShowingAnOpenBoxAgainForgetsTheEarlierActions) {
    Open(std::pair{kTYPE::Cancel, kTYPE::Confirm}, "-first");
    // The first box was not closed, so this call reuses it. The new actions have to replace the
    // old ones, or the log would hold "confirm-first" as well.
    CommonPopup* box = Open(std::pair{kTYPE::Cancel, kTYPE::Confirm}, "-second");
    EXPECT_EQ(box->m_Message->GetText(), "message-second");
    ASSERT_TRUE(engine::InputDriver::Tap(std::string(kBOX) + "/Window/TwoButton/Right"));
    EXPECT_EQ(m_Log, std::vector<std::string>{"confirm-second"}) << "a stale confirm would buy twice";

    m_Log.clear();
    FinishHide();
    Open(std::pair{kTYPE::Cancel, kTYPE::Confirm}, "-third");
    // The same rule across layouts: the two-button actions must not survive the change to one
    // button.
    Open(std::nullopt, "-fourth");
    ASSERT_TRUE(engine::InputDriver::Tap(std::string(kBOX) + "/Window/OneButton/Confirm"));
    EXPECT_EQ(m_Log, std::vector<std::string>{"confirm-fourth"});
}

TEST_F(CommonPopupTest, AGivenCaptionAndTheConfirmTextReplaceTheDefaults) {
    CommonPopup* box = Open(std::pair{kTYPE::Cancel, kTYPE::Confirm});
    box->ShowConfirmButtonText("Buy");
    EXPECT_EQ(Button("TwoButton/Right")->m_Text->GetText(), "Buy");
    // A given caption changes the text alone; the background still follows the kind, here Cancel
    // with sprite 02.
    Button("TwoButton/Left")->UpdateButton(kTYPE::Cancel, std::string("Later"));
    EXPECT_EQ(Button("TwoButton/Left")->m_Text->GetText(), "Later");
    EXPECT_EQ(SpriteName(Button("TwoButton/Left")->m_Background.Get()), "Common_PopupButtonBG_02");

    // The sprite is loaded only when the kind's name differs from the one shown.
    engine::Image* background = Button("TwoButton/Left")->m_Background.Get();
    // The marker has the name of the Cancel sprite but is a separate object. Finding the same
    // pointer after the update shows that nothing was loaded, while the change to Confirm needs
    // another name and replaces it.
    auto marker = std::make_shared<engine::Sprite>("Common_PopupButtonBG_02", 1, 1);
    background->SetSprite(marker);
    Button("TwoButton/Left")->UpdateButton(kTYPE::Cancel);
    EXPECT_EQ(background->GetSprite(), marker);
    Button("TwoButton/Left")->UpdateButton(kTYPE::Confirm);
    EXPECT_EQ(SpriteName(background), "Common_PopupButtonBG_01");
}

} // namespace
