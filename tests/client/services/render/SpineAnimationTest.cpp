/*
 * Checks the sprite animation helpers against small skeletons written as JSON, so each expected
 * name, time, scale or colour can be worked out from the text of the test. The usual path is JSON
 * to SkeletonData, then to an AnimationState or Skeleton built on it, then through a static helper
 * whose effect is read back from tracks, slots or transforms. Tests that involve fades or
 * sequences move the engine clock by hand with StepSeconds, and they step slightly past a deadline
 * rather than exactly onto it. The last test drives the same kind of data through components on a
 * scene object.
 */
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client/services/render/SkeletonDataExtension.h"
#include "client/services/render/SpineAnimController.h"
#include "client/services/render/SpineAnimationExtension.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace engine::spine;

namespace {
// A parse failure is recorded with the parser's message but does not stop the test, so the caller
// still receives the empty pointer.
std::shared_ptr<SkeletonData> Data(const std::string& json) {
    std::string error;
    auto data = SkeletonData::FromJson(json, "test", error);
    EXPECT_TRUE(data) << error;
    return data;
}

// Face_06 is left out on purpose for the lookup that must fail, and Idle has to exist because
// several helpers fall back to it.
std::shared_ptr<SkeletonData> CharacterData() {
    return Data(R"({
        "bones": [{"name": "root"}],
        "animations": [{"name": "Face_05", "duration": 1}, {"name": "Face_07", "duration": 1},
                       {"name": "Idle", "duration": 2}, {"name": "Walk", "duration": 2}, {"name": "Run", "duration": 2}]
    })");
}

// Keeps two kinds of silence apart: "(none)" means the track has no entry, while "(empty)" means
// an entry holding the empty animation, which is what clearing a face leaves behind.
std::string NameOn(const AnimationState& state, int track) {
    auto entry = state.GetCurrent(track);
    if (!entry) return "(none)";
    return entry->IsEmptyAnimation() ? "(empty)" : entry->AnimationName();
}

bool Live(const AnimationState& state, int track) {
    auto entry = state.GetCurrent(track);
    return entry && !entry->IsEmptyAnimation();
}
} // namespace

class SpineAnimationTest : public EngineTest {};

// Track 0 carries the face and track 1 the body. Each row builds a new state, so no row depends on
// the one before it.
TEST_F(SpineAnimationTest, FaceAndBodyStateTable) {
    struct Case {
        const char* name;
        const char* setupFace;  // "" leaves the track empty
        const char* setupBody;
        const char* face;
        const char* body;
        bool preventTrackTime;
        const char* expectedFace;
        const char* expectedBody;
        float expectedBodyTime;  // the setup gives every track 0.7 s
    };
    // Compare the third and sixth rows: both change Face_07 to Face_05 while Walk goes on, but the
    // body time drops from 0.7 to 0 in the third and stays 0.7 in the sixth, where
    // preventTrackTime is true.
    const Case cases[] = {
        {"a fresh state takes both and starts them together", "", "", "Face_05", "Walk", false, "Face_05", "Walk", 0},
        {"the same pair changes nothing", "Face_05", "Walk", "Face_05", "Walk", false, "Face_05", "Walk", 0.7f},
        {"an empty body keeps the body that plays", "Face_07", "Walk", "Face_05", "", false, "Face_05", "Walk", 0},
        {"an empty body without a body starts Idle", "", "", "Face_05", "", false, "Face_05", "Idle", 0},
        {"an empty face clears the face and leaves the times", "Face_05", "Walk", "", "Walk", false, "(empty)", "Walk", 0.7f},
        {"a changed face keeps the body's time when asked", "Face_07", "Walk", "Face_05", "Walk", true, "Face_05", "Walk", 0.7f},
        {"a changed body restarts the face too", "Face_05", "Walk", "Face_05", "Run", false, "Face_05", "Run", 0},
    };
    auto data = CharacterData();
    for (const Case& c : cases) {
        AnimationState state(data);
        if (*c.setupFace) state.SetAnimation(0, c.setupFace, true);
        if (*c.setupBody) state.SetAnimation(1, c.setupBody, true);
        // A non-zero start time is what makes a restart visible: afterwards 0 means the track was
        // restarted and 0.7 means it was left running.
        for (const auto& e : state.Tracks())
            if (e) e->SetTrackTime(0.7f);
        // Held from before the call so that the later checks can compare entry identity; a name
        // alone could not tell a kept entry from a new one with the same animation.
        auto faceBefore = state.GetCurrent(0);
        SpineAnimationExtension::PlayLDAnimation(state, c.face, c.body, c.preventTrackTime, true);
        EXPECT_EQ(NameOn(state, 0), c.expectedFace) << c.name;
        EXPECT_EQ(NameOn(state, 1), c.expectedBody) << c.name;
        ASSERT_TRUE(state.GetCurrent(1)) << c.name;
        EXPECT_FLOAT_EQ(state.GetCurrent(1)->TrackTime(), c.expectedBodyTime) << c.name;
        EXPECT_FLOAT_EQ(state.GetCurrent(1)->Alpha(), 1.0f) << c.name;
        // Asking for the face that already plays must keep the very same entry, even in the last
        // row, where the changed body sets the times back.
        if (std::string(c.face) == c.setupFace && *c.face) {
            EXPECT_EQ(state.GetCurrent(0), faceBefore) << c.name;
        }
        // A new Face_05 entry must replace the old face at once. The bound lets the mix duration
        // be a tiny positive number instead of requiring exactly zero.
        if (std::string(c.expectedFace) == "Face_05" && state.GetCurrent(0) != faceBefore) {
            EXPECT_LT(state.GetCurrent(0)->MixDuration(), 1e-30f) << c.name << ": a switch, not a mix";
        }
    }
}

// Two digits are a minimum width, not a limit: 5 is padded to 05, while 105 keeps all three
// digits.
TEST_F(SpineAnimationTest, FaceNumbersAreNamedWithTwoDigits) {
    EXPECT_EQ(SpineAnimationExtension::FaceName(5), "Face_05");
    EXPECT_EQ(SpineAnimationExtension::FaceName(12), "Face_12");
    EXPECT_EQ(SpineAnimationExtension::FaceName(105), "Face_105");
    auto data = CharacterData();
    EXPECT_TRUE(SpineAnimationExtension::HasFaceAnmation(*data, 5));
    EXPECT_FALSE(SpineAnimationExtension::HasFaceAnmation(*data, 6));
}

// Each new guiding animation goes on a track above the current one and fades in while the one
// below fades out. Tracks whose fade has finished must be reused, or the count would grow with
// every call.
TEST_F(SpineAnimationTest, GuidingAnimationsStackAFadedTrackAndStayBounded) {
    auto data = CharacterData();
    AnimationState state(data);
    SpineAnimationExtension::PlayGuidingAnimation(state, "Idle", 0.5f, true);
    ASSERT_EQ(state.TrackCount(), 2) << "a state without tracks takes the animation on track 1";
    EXPECT_EQ(NameOn(state, 1), "Idle");
    EXPECT_FLOAT_EQ(state.GetCurrent(1)->Alpha(), 0.0f);
    // The step is 0.05 s longer than the 0.5 s fade, so the alpha must have arrived at exactly 1.
    Engine::StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(state.GetCurrent(1)->Alpha(), 1.0f);

    SpineAnimationExtension::PlayGuidingAnimation(state, "Idle", 0.5f, true);
    SpineAnimationExtension::PlayGuidingAnimation(state, "", 0.5f, true);
    EXPECT_EQ(state.TrackCount(), 2) << "the animation on top, or none, changes nothing";

    SpineAnimationExtension::PlayGuidingAnimation(state, "Walk", 0.5f, true);
    ASSERT_EQ(state.TrackCount(), 3);
    EXPECT_EQ(NameOn(state, 2), "Walk");
    // Half of the 0.5 s fade: both tracks must be partly visible here. The next step of 0.3 s
    // brings the total to 0.55 s and ends it.
    Engine::StepSeconds(0.25f);
    float fadingOut = state.GetCurrent(1)->Alpha(), fadingIn = state.GetCurrent(2)->Alpha();
    EXPECT_GT(fadingOut, 0.0f);
    EXPECT_LT(fadingOut, 1.0f);
    EXPECT_GT(fadingIn, 0.0f);
    Engine::StepSeconds(0.3f);
    EXPECT_FALSE(Live(state, 1)) << "the faded track is emptied";
    EXPECT_FLOAT_EQ(state.GetCurrent(2)->Alpha(), 1.0f);

    // The list starts with Run because Walk is on top at this point; a repeated name would be
    // ignored. Neighbouring names differ, so each of the 30 calls is a real change, and the last
    // one, i = 29, gives 29 % 3 = 2, which is Walk.
    const char* names[] = {"Run", "Idle", "Walk"};
    for (int i = 0; i < 30; ++i) {
        SpineAnimationExtension::PlayGuidingAnimation(state, names[i % 3], 0.2f, true);
        Engine::StepSeconds(0.25f);
    }
    EXPECT_LE(state.TrackCount(), 3) << "settled fades fold back instead of adding a track per call";
    EXPECT_EQ(NameOn(state, state.TrackCount() - 1), "Walk");
    EXPECT_FLOAT_EQ(state.GetCurrent(state.TrackCount() - 1)->Alpha(), 1.0f);

    // No time passes between these calls, so no fade can finish and only the limit holds the count
    // down. The extra 1 allows for track 0, since guiding animations begin on track 1. The last
    // call, i = 30, gives index 0, which is Run.
    for (int i = 0; i < 31; ++i) SpineAnimationExtension::PlayGuidingAnimation(state, names[i % 3], 1.0f, true);
    EXPECT_LE(state.TrackCount(), SpineAnimationExtension::kGUIDING_TRACK_LIMIT + 1) << "even without waiting";
    EXPECT_EQ(NameOn(state, state.TrackCount() - 1), "Run");
}

// Monsters use track 0 for the body, unlike characters. An empty name starts a looping Idle, and
// asking for Idle again must return the same entry rather than restart it.
TEST_F(SpineAnimationTest, MonstersLoopOneBody) {
    AnimationState state(CharacterData());
    SpineAnimationExtension::PlayMonsterAnimation(state, "");
    auto idle = state.GetCurrent(0);
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->AnimationName(), "Idle");
    EXPECT_TRUE(idle->Loop());
    SpineAnimationExtension::PlayMonsterAnimation(state, "Idle");
    EXPECT_EQ(state.GetCurrent(0), idle);
    SpineAnimationExtension::PlayMonsterAnimation(state, "Run");
    EXPECT_EQ(NameOn(state, 0), "Run");
}

// The order of preference is cos_000, then default, then whatever comes first. The third row lists
// cos_002 before cos_001 to show that list order decides, not the name.
TEST_F(SpineAnimationTest, TheDefaultSkinFallsBackFromCostumeToDefaultToTheFirst) {
    struct Case {
        const char* skins;
        const char* expected;
    };
    const Case cases[] = {
        {R"([{"name": "default"}, {"name": "cos_000"}])", "cos_000"},
        {R"([{"name": "cos_001"}, {"name": "default"}])", "default"},
        {R"([{"name": "cos_002"}, {"name": "cos_001"}])", "cos_002"},
        {"[]", ""},
    };
    for (const Case& c : cases) {
        auto data = Data(std::string(R"({"bones": [{"name": "root"}], "skins": )") + c.skins + "}");
        const Skin* skin = SpineAnimationExtension::GetDefaultSkin(*data);
        // Without skins the helper returns null, which is turned into an empty string so that it
        // can be compared with the table.
        EXPECT_EQ(skin ? skin->Name() : std::string(), c.expected) << c.skins;
        EXPECT_EQ(SpineAnimationExtension::GetSkinFromUserSetting(*data, 1001), c.expected);
    }
}

// An orthographic size of 5 gives a view 10 high and about 17.78 wide. The 4 x 10 box needs a
// factor of 17.78 / 4 = 4.445 for the width but only 1 for the height, and the larger one is
// applied to both axes.
TEST_F(SpineAnimationTest, MakeFullScreenCoversA16By9ViewOfHeight10) {
    auto* cameraObject = SceneObject::Create("camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    camera->SetAspect(16.0f / 9.0f);
    Transform* t = SceneObject::Create("character")->GetTransform();

    SpineAnimationExtension::MakeFullScreen(*t, {4, 10}, {0.5f, 0.5f}, 1, camera);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 4.445f);
    EXPECT_FLOAT_EQ(t->LocalScale().y, 4.445f);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.0f);

    // With the pivot in the corner, the centre lies half a scaled box away: 4.445 x 4 / 2 = 8.89
    // and 4.445 x 10 / 2 = 22.225, both negated. The transform is still scaled from the first
    // call, so this also shows that repeated calls do not multiply up.
    SpineAnimationExtension::MakeFullScreen(*t, {4, 10}, {0, 0}, 1, camera);
    EXPECT_NEAR(t->LocalPosition().x, -8.89f, 1e-4f) << "the bounds' centre goes to the parent's origin";
    EXPECT_NEAR(t->LocalPosition().y, -22.225f, 1e-4f);

    // Back to 1 first, so that an untouched scale can be told from the 4.445 of the earlier calls.
    t->SetLocalScale({1, 1, 1});
    SpineAnimationExtension::MakeFullScreen(*t, {0, 10}, {0.5f, 0.5f}, 1, camera);
    EXPECT_EQ(t->LocalScale().x, 1.0f) << "an empty size leaves the transform alone";
}

TEST_F(SpineAnimationTest, BonePositionsTurnWithTheirParentsSetupRotation) {
    // At 90 degrees the hand's offset (10, 0) turns into (0, 10), and adding the root's (2, 3)
    // gives (2, 13). At 0 degrees it is simply added, giving (12, 3).
    for (auto [rotation, x, y] : {std::tuple{90.0f, 2.0f, 13.0f}, std::tuple{0.0f, 12.0f, 3.0f}}) {
        auto data = Data(R"({"bones": [{"name": "root", "x": 2, "y": 3, "rotation": )" + std::to_string(rotation) +
                         R"(}, {"name": "hand", "parent": "root", "x": 10, "y": 0}]})");
        Skeleton skeleton(data);
        Vector2 p = SkeletonDataExtension::BoneWorldPosition(skeleton, "hand");
        EXPECT_NEAR(p.x, x, 1e-4f) << rotation;
        EXPECT_NEAR(p.y, y, 1e-4f) << rotation;
    }
    Skeleton skeleton(CharacterData());
    // An unknown bone yields the zero vector, so a caller cannot tell it from a bone that sits at
    // the origin.
    EXPECT_EQ(SkeletonDataExtension::BoneWorldPosition(skeleton, "nothing"), Vector2(0, 0));
}

// A silhouette slot is picked by its bone or any bone above it: finger qualifies through Finger,
// Hand and Arm_Prevent. The slot leg_Prevent does not, because the mark is in its own name and not
// in its bone chain. The result keeps slot order.
TEST_F(SpineAnimationTest, SilhouetteSlotsFollowMarkedBonesAndCoverSlotsTheirNames) {
    Skeleton skeleton(Data(R"({
        "bones": [{"name": "root"}, {"name": "Arm_Prevent", "parent": "root"}, {"name": "Hand", "parent": "Arm_Prevent"},
                  {"name": "Finger", "parent": "Hand"}, {"name": "Leg", "parent": "root"}],
        "slots": [{"name": "finger", "bone": "Finger"}, {"name": "leg_Prevent", "bone": "Leg"},
                  {"name": "arm", "bone": "Arm_Prevent"}, {"name": "Cut_Prevent_01", "bone": "root"}]
    })"));
    auto silhouette = SpineAnimationExtension::SilhouetteSlots(skeleton);
    ASSERT_EQ(silhouette.size(), 2u);
    EXPECT_EQ(silhouette[0]->Name(), "finger");
    EXPECT_EQ(silhouette[1]->Name(), "arm");
    auto covers = SpineAnimationExtension::CutsceneSlots(skeleton);
    ASSERT_EQ(covers.size(), 1u);

    // Silhouettes switch between opaque black and white, cover slots between fully transparent and
    // white. Turning either state back writes plain white.
    SpineAnimationExtension::SetSilhouette(silhouette, true);
    EXPECT_EQ(silhouette[0]->GetColor(), Color(0, 0, 0, 1));
    SpineAnimationExtension::SetSilhouette(silhouette, false);
    EXPECT_EQ(silhouette[1]->GetColor(), Color(1, 1, 1, 1));
    SpineAnimationExtension::SetCutscene(covers, false);
    EXPECT_EQ(covers[0]->GetColor(), Color(0, 0, 0, 0));
    SpineAnimationExtension::SetCutscene(covers, true);
    EXPECT_EQ(covers[0]->GetColor(), Color(1, 1, 1, 1));
}

TEST_F(SpineAnimationTest, TheControllerRepeatsASequenceOfTwoAndFitsTheSkeleton) {
    auto* obj = SceneObject::Create("character");
    auto* skeleton = obj->AddComponent<SkeletonAnimation>();
    skeleton->SetSkeletonDataAsset(Data(R"({
        "bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
        "skins": [{"name": "default", "attachments": [{"slot": "body", "name": "body", "x": 1, "y": 2, "width": 4, "height": 10}]}],
        "animations": [{"name": "Greet", "duration": 0.5}, {"name": "Wave", "duration": 0.25}, {"name": "Idle", "duration": 1}]
    })"));
    skeleton->Initialize(true);
    auto* controller = obj->AddComponent<SpineAnimController>();
    // The selected indices count in this list, not in the skeleton data: 1 and 2 mean Greet and
    // Wave here, but would mean Wave and Idle in the data's own order.
    controller->animationNames = {"Idle", "Greet", "Wave"};
    controller->selectedAnimationIndices = {1, 2};
    controller->alphaValue = 0.5f;
    // One frame lets the controller apply its alpha to the slots and create its render texture
    // before anything is played.
    Frame();
    EXPECT_FLOAT_EQ(skeleton->Skeleton()->Slots()[0]->GetColor().a, 0.5f);
    ASSERT_TRUE(controller->RenderTexture());
    EXPECT_FALSE(controller->RenderTexture()->Enabled());

    controller->PlayerStart();
    EXPECT_EQ(NameOn(*skeleton->AnimationState(), 0), "Greet");
    EXPECT_EQ(controller->animationDurations, (std::vector<float>{0.5f, 0.25f}));
    // Greet lasts 0.5 s, so 0.6 s lands in Wave. Another 0.25 s makes 0.85 s, past the combined
    // 0.75 s, and the sequence is back at Greet.
    Engine::StepSeconds(0.6f);
    EXPECT_EQ(NameOn(*skeleton->AnimationState(), 0), "Wave");
    Engine::StepSeconds(0.25f);
    EXPECT_EQ(NameOn(*skeleton->AnimationState(), 0), "Greet") << "the end of the second starts the sequence again";

    controller->StopAnimation();
    EXPECT_FALSE(controller->isPlaying);
    EXPECT_EQ(skeleton->TimeScale(), 0.0f);

    Vector2 size, pivot;
    // The box is centred on (1, 2) and measures 4 x 10, so its lower left corner is (-1, -3). The
    // origin is therefore 1 / 4 = 0.25 across and 3 / 10 = 0.3 up.
    SpineAnimationExtension::GetBounds(*skeleton, size, pivot);
    EXPECT_EQ(size, Vector2(4, 10));
    EXPECT_NEAR(pivot.x, 0.25f, 1e-5f) << "the origin sits left of the box's centre";
    EXPECT_NEAR(pivot.y, 0.3f, 1e-5f);
}
