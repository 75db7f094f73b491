/*
 * An advert popup is opened from the sample tables and driven by frames, taps and a movable server
 * clock. From the advert control goes two ways: to the gacha screen with the advertised banner, or
 * through its strip of pictures to a story preview. The clock decides when the advert closes by
 * itself, and the local user data keeps the choice to block it for the day. Templates have to be
 * registered before a popup is created, and clock, block list and censorship setting are shared
 * state that is reset around the tests.
 */
#include <string>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/data/player/LocalData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/features/gacha/Gacha.h"
#include "client/features/gacha/GachaBanners.h"
#include "client/features/gacha/GachaGuidingStory.h"
#include "client/features/gacha/GachaGuidingStoryPreview.h"
#include "client/features/gacha/GachaPickupPopup.h"
#include "client/foundation/core/Constants.h"
#include "client/foundation/save/PreferenceManager.h"
#include "client/services/render/SpineAnimationExtension.h"
#include "client/story/StoryCharacterIllust.h"
#include "client/story/StoryTemplates.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/spine/SkeletonGraphic.h"
#include "platform/DateTime.h"

namespace {

// The sample's advert 1 shows banner 2, an esper pick-up of 10105 open until the end of
// 2030 (Korean time), with no featured guide.
class GachaPickupTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        CommonAssetSlot::RegisterTemplate();
        Gacha::RegisterTemplate();
        GachaPickupPopup::RegisterTemplate();
        RegisterStoryTemplates();
        // The setting is global; clearing it keeps a callback from an earlier test out of this
        // one.
        Constants::SetCensorshipSetting(nullptr);
        DataManager::Instance()->ParseToUserData(J(R"({"userInfo": {"userId": "advert-reader", "level": 10}})"));
        // Inside the banner's run. With a later clock the advert would close itself on its first
        // steps.
        SetNowKst(2026, 6, 1);
    }
    // The popups go before the local data, and the data is deleted so that a block stored by one
    // test cannot reach the next. A frame runs between the destroys and the base teardown.
    void TearDown() override {
        UIInstanceManager::Instance()->Destroy<GachaGuidingStoryPreview>();
        UIInstanceManager::Instance()->Destroy<GachaPickupPopup>();
        UIInstanceManager::Instance()->Destroy<Gacha>();
        if (const auto local = DataManager::Instance()->LocalUserData()) local->Delete();
        Constants::SetCensorshipSetting(nullptr);
        Frame();
        PopupTest::TearDown();
    }
    // The date is midnight in Korea, turned into UTC for the server clock. It must be a real
    // calendar date, as the result of FromParts is used without a check.
    static void SetNowKst(int year, int month, int day) {
        DataManager::Instance()->SetServerDT(platform::KoreanToUtcTime(platform::DateTime::FromParts(year, month, day, 0, 0)->ToEpochMilliseconds()));
    }
    // The row is applied in the creation callback, before the first frame runs. Callers check the
    // result for null themselves.
    static GachaPickupPopup* OpenAdvert() {
        auto* popup = PrefabCreator::CreateBundleSUI<GachaPickupPopup>(
            [](GachaPickupPopup* p) { p->UpdatePopup(*TableManager::Instance()->GetGachaPopupData(1)); });
        Frame();
        return popup;
    }
    // The episode counts from zero, and at() throws when it is past the end.
    static const ActorSideStory::AscendPairSideStory& Entry(int esper, size_t episode) {
        return *TableManager::Instance()->GetActorSideStory(esper)->GetActualSideStories().at(episode).second;
    }
    // Returns a copy, and an empty list when there is no local user data.
    static std::vector<std::string> Blocks() {
        const auto local = DataManager::Instance()->LocalUserData();
        return local ? local->BLOCK_GACHA_POPUPS_TODAY : std::vector<std::string>{};
    }
};

TEST_F(GachaPickupTest, TheAdvertShowsItsRowAndIgnoresTheBackKey) {
    GachaPickupPopup* popup = OpenAdvert();
    ASSERT_NE(popup, nullptr);
    TextManager* texts = TextManager::Instance();
    EXPECT_EQ(popup->m_PickupTitle->GetText(), texts->GetBundleText(58312));
    EXPECT_EQ(popup->m_PickupSubtitle->GetText(), texts->GetBundleText(58311));
    // The wording depends on the time left, so the test asks just for some text.
    EXPECT_FALSE(popup->m_PickupRestTime->GetText().empty());
    ASSERT_NE(popup->Data(), nullptr);
    EXPECT_EQ(popup->Data()->Index, 2);
    EXPECT_EQ(popup->m_GuidingStory->EsperIndex(), 10105);
    EXPECT_TRUE(popup->m_GuidingStory->IsScrolling());
    EXPECT_EQ(popup->m_EsperLabel->Pickup(), TableManager::Instance()->GetActorData(10105));
    EXPECT_FALSE(popup->m_GuideLabel->GetSceneObject()->ActiveSelf()) << "the advert features no guide";

    // Waits 0.3 seconds, which in the other tests is enough for a closing advert to be gone. An
    // advert that obeyed the key would therefore be caught here.
    engine::InputDriver::PressBack();
    Run(0.3f);
    EXPECT_EQ(Get<GachaPickupPopup>(), popup);
    EXPECT_FALSE(popup->IsEscaped());
}

TEST_F(GachaPickupTest, TheBannersEndClosesTheAdvertOnceAndKeepsTheBlockForToday) {
    GachaPickupPopup* popup = OpenAdvert();
    ASSERT_NE(popup, nullptr);
    // Ticking the box stores nothing yet; the block is written when the advert closes.
    popup->m_ToggleBlockToday->SetIsOn(true);
    Run(0.1f);
    EXPECT_FALSE(popup->IsEscaped());

    // One day past the end of the banner. No button is touched, so the closing below comes from
    // the clock alone.
    SetNowKst(2031, 1, 1);
    Frame();
    EXPECT_TRUE(popup->IsEscaped()) << "the next fixed step finds the banner ended";
    // The advert is already closing, so this second call must not write another block.
    popup->OnEscapeEvent();  // the close button in the same frame
    const std::vector<std::string> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 1u) << "closed once";
    // The prefix matches the advert's row, 1, and not the banner it shows, 2.
    EXPECT_TRUE(blocks[0].starts_with("1|"));
    const auto key = LocalUserData::GetKeyFormat();
    ASSERT_TRUE(key.has_value());
    // Reads the stored text back, so a block kept in memory alone would fail.
    EXPECT_NE(PreferenceManager::Instance()->Load(*key).find("1|"), std::string::npos) << "saved";
    Run(0.3f);
    EXPECT_EQ(Get<GachaPickupPopup>(), nullptr) << "gone at the end of its hide clip";

    // Without the block nothing is stored.
    SetNowKst(2026, 6, 1);
    // The clock had to go back first, or this advert would close by itself. Its box stays
    // unticked, so the list keeps the single block from before.
    popup = OpenAdvert();
    ASSERT_NE(popup, nullptr);
    popup->OnEscapeEvent();
    Run(0.3f);
    EXPECT_EQ(Blocks().size(), 1u);
    EXPECT_EQ(Get<GachaPickupPopup>(), nullptr);
}

TEST_F(GachaPickupTest, GoingToTheGachaOpensTheAdvertisedBannerAndClosesTheAdvert) {
    GachaPickupPopup* popup = OpenAdvert();
    ASSERT_NE(popup, nullptr);
    popup->OnTouchMoveGacha();
    // Looked up without running a frame: the gacha screen has to exist as soon as the touch
    // returns.
    Gacha* gacha = Get<Gacha>();
    ASSERT_NE(gacha, nullptr);
    // The selected tab is a position in the list, while the shown data is found by banner index.
    // The two differ here, so neither can stand in for the other.
    EXPECT_EQ(gacha->SelectedBanner(), 0) << "the list is rebuilt on its first tab";
    ASSERT_NE(gacha->CurrentGachaData(), nullptr);
    EXPECT_EQ(gacha->CurrentGachaData()->Index, 2) << "then the advertised banner shows";
    EXPECT_TRUE(gacha->GetSceneObject()->ActiveSelf());
    // Closing starts at once, but the object lives on until its hide clip has run.
    EXPECT_TRUE(popup->IsEscaped());
    Run(0.3f);
    EXPECT_EQ(Get<GachaPickupPopup>(), nullptr);
}

TEST_F(GachaPickupTest, TheStripScrollsOnePictureAtATimeOnlyWhileActive) {
    GachaPickupPopup* popup = OpenAdvert();
    ASSERT_NE(popup, nullptr);
    GachaGuidingStory* strip = popup->m_GuidingStory.Get();
    engine::Transform* row = strip->m_ScrollGroup->GetTransform();
    // One step is a picture and the gap after it, the distance after which the row can jump back
    // to its start unseen.
    const float step = strip->m_ScrollImages[0]->GetTransform()->SizeDelta().x + strip->m_ScrollLayoutGroup->Spacing();
    Run(strip->m_ScrollTime / 2);
    // Halfway through the time the row is half a step to the left. The 5 percent leaves room for
    // frames that do not end exactly on the half.
    EXPECT_NEAR(row->AnchoredPosition().x, -step / 2, step * 0.05f);
    Run(strip->m_ScrollTime / 2 + 0.05f);
    EXPECT_LT(row->AnchoredPosition().x, 0);
    // Just past the full time. A row that did not jump back would be at about a whole step and
    // fail this bound.
    EXPECT_GT(row->AnchoredPosition().x, -step * 0.1f) << "back at the start, moving again";

    // Switching the object off stops the scrolling and switching it on starts it again, with no
    // call to the strip itself.
    strip->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(strip->IsScrolling());
    strip->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(strip->IsScrolling());
}

TEST_F(GachaPickupTest, APictureOpensTheIllustrationOfSceneOneAndLaterScenesTheirAnimation) {
    GachaPickupPopup* popup = OpenAdvert();
    ASSERT_NE(popup, nullptr);
    // Pictures count from zero and scenes from one, so picture 0 opens scene 1, a still
    // illustration with the spine object hidden.
    popup->m_GuidingStory->OnTouch(0);
    GachaGuidingStoryPreview* preview = Get<GachaGuidingStoryPreview>();
    ASSERT_NE(preview, nullptr);
    TextManager* texts = TextManager::Instance();
    EXPECT_EQ(preview->m_TitleText->GetText(), texts->GetBundleTextFormating(300053, {1, texts->GetBundleText(52051)}));
    EXPECT_EQ(preview->m_SummaryText->GetText(), texts->GetBundleText(52052));
    EXPECT_FALSE(preview->m_GuidingSpine->GetSceneObject()->ActiveSelf());
    EXPECT_NE(preview->m_GuidingIllustRoot->GetComponentInChildren<Brackwen::StoryMode::StoryCharacterIllust>(), nullptr)
        << "Illust_GuidingStory_10105_01";
    // The veil starts opaque and has cleared completely after 1.1 seconds.
    EXPECT_EQ(preview->m_Veil->GetColor().a, 1.0f);
    Run(1.1f);
    EXPECT_EQ(preview->m_Veil->GetColor().a, 0.0f);
    const engine::Vector2 offset = preview->FlimOffset();
    EXPECT_GT(offset.x, 0) << "the films move";
    EXPECT_LT(offset.x, 1);
    preview->OnTouchBack();
    Frame();
    EXPECT_EQ(Get<GachaGuidingStoryPreview>(), nullptr);

    struct Case {
        bool Censored;
        std::string Animation, Strip;
    };
    // Uncensored, scene 3 plays its animation and the strip shows the character's own thumbnail.
    // Censored, no animation plays and the strip falls back to the shared thumbnail.
    const Case cases[] = {{false, "GuidingStory_Scene_03", "Gacha_10105_Thumbnail_UnCensored"}, {true, "", "Gacha_Thumbnail_Censored"}};
    for (const Case& c : cases) {
        // The flag is captured by value because the callback stays installed beyond this pass of
        // the loop, until TearDown clears it.
        Constants::SetCensorshipSetting([censored = c.Censored] { return censored; });
        // The strip picks its pictures when it is updated, so the update has to follow the change
        // of setting.
        popup->m_GuidingStory->UpdateGuidingStory(10105);
        EXPECT_EQ(SpriteName(popup->m_GuidingStory->m_ScrollImages[0].Get()), c.Strip);
        preview = PrefabCreator::CreateBundleSUI<GachaGuidingStoryPreview>();
        ASSERT_NE(preview, nullptr);
        // The strip shows 10105 but the preview is given 10101, directly and without a touch.
        preview->UpdateUI(10101, 3, Entry(10101, 1));
        Frame();
        Frame();
        engine::spine::SkeletonGraphic* spine = preview->m_GuidingSpine.Get();
        ASSERT_TRUE(spine->GetSceneObject()->ActiveSelf());
        ASSERT_TRUE(spine->IsValid()) << "the skeleton of 10101's scene 3";
        const auto track = spine->AnimationState()->GetCurrent(0);
        // Spine names its placeholder animation "<empty>". A track holding it counts as playing
        // nothing, just like a missing track.
        std::string playing;
        if (track && track->Animation().Name() != "<empty>") playing = track->Animation().Name();
        EXPECT_EQ(playing, c.Animation) << c.Censored;
        const auto covers = SpineAnimationExtension::CutsceneSlots(*spine->Skeleton());
        ASSERT_FALSE(covers.empty());
        EXPECT_EQ(covers[0]->GetColor().a > 0, c.Censored) << "the cut-in cover shows only when censored";
        // False in both passes, even in the one with an animation on the track, so it cannot be
        // used to ask whether a track is set.
        EXPECT_FALSE(preview->IsPlayingGuidingSpine());
        preview->OnTouchBack();
        Frame();
    }
}

} // namespace
