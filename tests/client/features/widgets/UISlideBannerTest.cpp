/*
 * Steps a sliding banner frame by frame and checks how its queues of images and markers turn,
 * where its row of images stands and what remains when it is destroyed in the middle of a slide.
 * SetUp fills in an inactive banner, Begin activates it and records the first order of both
 * queues, and Slides then advances time until a given number of slides have ended. Later
 * expectations are indices into that recorded order, so Begin must come before Slides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "client/features/widgets/UISlideBanner.h"
#include "engine/input/InputTestSupport.h"

namespace {
using engine::Color;
using engine::Image;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;

// A banner of three copies over 1/8 s frames (exact in binary): a hold of one
// second, then a slide of half a second.
class UISlideBannerTest : public UITest {
public:
    static constexpr float kFRAME = 0.125f;
    const Color kTEMPLATE{0.5f, 0.5f, 0.5f, 1}, kENABLE{1, 0, 0, 1}, kDISABLE{0, 0, 1, 1};

    void SetUp() override {
        UITest::SetUp();
        obj = SceneObject::CreateUI("SlideBanner", Root());
        // Kept inactive while the fields below are filled in, so the banner does not start on half
        // of its settings. Begin switches it on.
        obj->SetActive(false);
        banner = obj->AddComponent<UISlideBanner>();
        // Beside the banner's object, so that the row outlives it.
        row = SceneObject::CreateUI("Row", Root())->GetTransform();
        SceneObject* bars = SceneObject::CreateUI("Bars", obj->GetTransform());
        auto image = [this](const char* path) {
            return std::make_shared<engine::Template>(path, [this](SceneObject& root) {
                root.GetTransform()->SetIsRect(true);
                root.AddComponent<Image>()->SetColor(kTEMPLATE);
            });
        };
        banner->m_BannerImageTemplate = image("Test/Banner");
        banner->m_SlideBarImageTemplate = image("Test/Bar");
        banner->m_BannerImage = engine::Instantiate(*banner->m_BannerImageTemplate, row)->GetComponent<Image>();
        banner->m_SlideBarImage = engine::Instantiate(*banner->m_SlideBarImageTemplate, bars->GetTransform())->GetComponent<Image>();
        banner->m_BannerButton = MakeButton("Button", obj->GetTransform());
        banner->m_RootBanner = row;
        banner->m_BannerHoldTime = 1;
        banner->m_BannerSlideTime = 0.5f;
        banner->m_SlideEndPosition = {-100, 0, 0};
        banner->m_SlideBarEnableColor = kENABLE;
        banner->m_SlideBarDisableColor = kDISABLE;
    }
    void Begin() {
        obj->SetActive(true);
        Frame(kFRAME);
        // Copies of the starting order, needed because the banner's own queues turn with every
        // slide. The loops append, so a second Begin in one test needs empty vectors.
        for (const auto& b : banner->QueueOfBannerImages()) banners.push_back(b);
        for (const auto& m : banner->QueueOfSlideBarImages()) markers.push_back(m);
    }
    // Steps until `count` more slides ended (the front marker turns last), noting
    // the row's position after each frame.
    void Slides(int count) {
        // One hold and slide take 1.5 s, or 12 frames, so 200 frames leave ample room for the few
        // slides asked for. The cap ends the loop when the banner stands still, and the count left
        // over then fails the check below.
        for (int frames = 0; count > 0 && frames < 200; ++frames) {
            const Image* front = banner->QueueOfSlideBarImages().front().Get();
            Frame(kFRAME);
            positions.push_back(row->AnchoredPosition());
            if (banner->QueueOfSlideBarImages().front().Get() != front) --count;
        }
        ASSERT_EQ(count, 0) << "the banner stopped sliding";
    }

    SceneObject* obj = nullptr;
    UISlideBanner* banner = nullptr;
    engine::Transform* row = nullptr;
    std::vector<Ref<Image>> banners, markers;
    std::vector<Vector2> positions;
};

TEST_F(UISlideBannerTest, AfterEachSlideTheQueuesTurnByOneAndOnlyTurnedMarkersTakeTheDisableColour) {
    Begin();
    ASSERT_EQ(banners.size(), 3u);
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_FALSE(banner->m_BannerImage->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(banner->m_SlideBarImage->GetSceneObject()->ActiveSelf());
    for (const auto& b : banners) EXPECT_EQ(b->GetTransform()->Parent(), row);
    for (int n = 0; n <= 4; ++n) {
        SCOPED_TRACE("after " + std::to_string(n) + " slides");
        if (n > 0) Slides(1);
        for (int i = 0; i < 3; ++i) {
            // After n slides the place i holds what began at (n + i) % 3: after 4 slides the front
            // is number 1, followed by 2 and 0. Going up to 4 takes the queue past one full round.
            EXPECT_EQ(banner->QueueOfBannerImages()[i], banners[(n + i) % 3]);
            EXPECT_EQ(banner->QueueOfSlideBarImages()[i], markers[(n + i) % 3]);
            // The front marker is tested first because it may also have turned before: with n = 4,
            // marker 1 satisfies i < n yet must show the enable colour. After one slide, marker 0
            // is disabled, 1 enabled and 2 still has the template's colour.
            const Color expected = i == n % 3 ? kENABLE : i < n ? kDISABLE : kTEMPLATE;
            EXPECT_EQ(markers[i]->GetColor(), expected) << "marker " << i;
        }
        // The banner that slid last is drawn last; the button follows the new front.
        if (n > 0) {
            EXPECT_EQ(row->GetChild(row->ChildCount() - 1), banners[(n - 1) % 3]->GetTransform());
            EXPECT_EQ(banner->m_BannerButton->TargetGraphic(), banners[n % 3].Get());
            EXPECT_EQ(row->AnchoredPosition(), Vector2(0, 0));
        }
    }
}

TEST_F(UISlideBannerTest, EachSlideStartsAtTheBeginPositionWhichTheResetToZeroLeaves) {
    struct Case {
        const char* name;
        float slideTime;
        Vector2 begin;
    };
    const Case cases[] = {{"no slide time", 0, {0, 0}}, {"begin off zero", 0.5f, {30, 10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        banner->m_BannerSlideTime = c.slideTime;
        banner->m_SlideBeginPosition = {c.begin.x, c.begin.y, 0};
        // Overshooting past 1 is held at the end position.
        banner->m_BannerSlideCurve = engine::AnimationCurve::Linear(0, 0, 1, 2);
        // The curve reaches 2 at the end of the slide. Unchecked, a slide from 30 to -100 would
        // run on to 30 - 2 * 130 = -230, which the lower bound on x below would catch.
        Begin();
        Slides(2);
        EXPECT_EQ(banner->QueueOfBannerImages().front(), banners[2]);
        int starts = 0;
        for (size_t i = 0; i < positions.size(); ++i) {
            EXPECT_GE(positions[i].x, -100.0f) << "frame " << i;
            // A start is counted on the first frame at the begin position, not on the frames that
            // stay there. Between slides the row rests at zero, so with a begin of (30, 10) two
            // slides give two separate arrivals.
            const bool atBegin = positions[i] == c.begin;
            if (atBegin && (i == 0 || positions[i - 1] != c.begin)) ++starts;
        }
        if (c.slideTime <= 0) {
            // With no slide time the queues still turn, but the row must not be seen anywhere
            // except at zero.
            for (const Vector2& p : positions) EXPECT_EQ(p, Vector2(0, 0));
        } else {
            EXPECT_EQ(starts, 2) << "the row jumps to the begin position at each slide";
            EXPECT_NE(std::find(positions.begin(), positions.end(), Vector2(-100, 0)), positions.end());
        }
        TearDown();
        // The vectors belong to the fixture and outlast SetUp, so images of the finished case
        // would otherwise keep the first three places.
        banners.clear();
        markers.clear();
        positions.clear();
    }
}

TEST_F(UISlideBannerTest, DestroyedMidSlideTheRowStaysWhereItWas) {
    Begin();
    // Runs through the hold and into the first slide, stopping once the row is more than 10 along.
    // The queue has not turned yet, so banners[2] is still the last child of the row.
    for (int i = 0; i < 200 && row->AnchoredPosition().x > -10; ++i) Frame(kFRAME);
    const Vector2 at = row->AnchoredPosition();
    ASSERT_LT(at.x, -10.0f);
    ASSERT_GT(at.x, -100.0f);
    ASSERT_TRUE(banner->IsSliding());
    const Ref<Image> last = banners[2];
    engine::Object::DestroyImmediate(obj);
    // These 40 frames make 5 s, longer than three full rounds of hold and slide, so a slide that
    // survived the destroy would show.
    for (int i = 0; i < 40; ++i) Frame(kFRAME);
    EXPECT_EQ(row->AnchoredPosition(), at);
    EXPECT_EQ(row->GetChild(row->ChildCount() - 1), last->GetTransform()) << "no banner moved after the destroy";
}

} // namespace
