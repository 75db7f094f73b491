/*
 * Checks how SetPlayableDirector picks one track of a timeline by name, both by reading the mute
 * flags it leaves and by watching which clips are processed on later frames. The fixture registers
 * a track kind whose clips append their track's name to a shared log, so the flags and the log can
 * be compared. The helper's last argument separates the two modes tested: false restarts from zero
 * and stops at the end, true carries on from the current time and loops.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/common/TimeLineHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A director over a one-second timeline of three camera tracks; each clip's behaviour writes
// its track's name on every frame it is processed.
class TimeLineHelperTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The factory captures this and hands out references to m_Played, so TearDown has to
        // unregister the kind before the fixture goes.
        TimelineTrackKinds::Register("CameraTrack", [this](const ClipCreateContext& context) {
            return std::make_unique<Recorder>(m_Played, context.Track.Name());
        });
        m_Timeline = std::make_shared<TimelineAsset>("BattleCamera");
        for (const char* name : {"Battle_Start_Up", "Battle_Start_Down", "Battle_Win"})
            m_Timeline->AddTrack(name, "CameraTrack").AddClip({name, 0.0, 1.0});
        m_Director = SceneObject::Create("Camera")->AddComponent<PlayableDirector>();
        m_Director->SetPlayableAsset(m_Timeline);
    }
    void TearDown() override {
        TimelineTrackKinds::Unregister("CameraTrack");
        EngineTest::TearDown();
    }

    class Recorder : public PlayableBehaviour {
    public:
        Recorder(std::vector<std::string>& log, std::string track) : m_Log(log), m_Track(std::move(track)) {}
        void ProcessFrame(const Playable&, const FrameData&, Object*) override { m_Log.push_back(m_Track); }

    private:
        std::vector<std::string>& m_Log;
        std::string m_Track;
    };

    // Flags come in the order the tracks were added: Battle_Start_Up, Battle_Start_Down,
    // Battle_Win.
    std::vector<bool> Muted() const {
        std::vector<bool> muted;
        for (const auto& track : m_Timeline->GetRootTracks()) muted.push_back(track->Muted());
        return muted;
    }
    // The tracks processed over the next frames.
    std::vector<std::string> PlayedOver(int frames) {
        m_Played.clear();
        for (int i = 0; i < frames; ++i) Frame(0.1f);
        return m_Played;
    }

    std::shared_ptr<TimelineAsset> m_Timeline;
    PlayableDirector* m_Director = nullptr;
    std::vector<std::string> m_Played;
};

TEST_F(TimeLineHelperTest, OnlyTheNamedTrackPlaysAndCallsSwitchIt) {
    TimeLineHelper::SetPlayableDirector(m_Director, "Battle_Start_Down", false);
    EXPECT_EQ(Muted(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(PlayedOver(1), (std::vector<std::string>{"Battle_Start_Down"}));

    TimeLineHelper::SetPlayableDirector(m_Director, "Battle_Win", false);
    EXPECT_EQ(Muted(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(PlayedOver(1), (std::vector<std::string>{"Battle_Win"}));

    // Names compare exactly.
    TimeLineHelper::SetPlayableDirector(m_Director, "battle_win", false);
    // No track has the lower-case name, so all three end up muted and the frames that follow have
    // no clip to process.
    EXPECT_EQ(Muted(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(PlayedOver(3).empty());
    EXPECT_TRUE(m_Director->GetClipBehaviours().empty());
}

TEST_F(TimeLineHelperTest, NotNormalRestartsFromZeroAndStopsAtTheEnd) {
    TimeLineHelper::SetPlayableDirector(m_Director, "Battle_Start_Up", true);
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    ASSERT_GT(m_Director->Time(), 0.3);

    int stopped = 0;
    m_Director->Stopped().Add([&](PlayableDirector&) { ++stopped; });
    TimeLineHelper::SetPlayableDirector(m_Director, "Battle_Start_Up", false);
    EXPECT_DOUBLE_EQ(m_Director->Time(), 0.0);
    EXPECT_EQ(m_Director->State(), kPLAY_STATE::Playing);
    EXPECT_EQ(m_Director->ExtrapolationMode(), kDIRECTOR_WRAP_MODE::None);
    stopped = 0;  // the restart itself stops the director once
    // 12 frames of 0.1 s make 1.2 s, past the one-second end, where wrap mode None stops the
    // director.
    for (int i = 0; i < 12; ++i) Frame(0.1f);
    EXPECT_EQ(m_Director->State(), kPLAY_STATE::Stopped);
    EXPECT_EQ(stopped, 1);
}

TEST_F(TimeLineHelperTest, NormalLoopsFromTheCurrentTimeAndMutesOnlyOnceTheGraphExists) {
    // Muting the third track beforehand tells untouched flags from rewritten ones: applying the
    // name would give {false, true, true}.
    m_Timeline->GetRootTracks()[2]->SetMuted(true);
    // No graph yet: the flags stay as they were for this call.
    TimeLineHelper::SetPlayableDirector(m_Director, "Battle_Start_Up", true);
    EXPECT_EQ(Muted(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(m_Director->ExtrapolationMode(), kDIRECTOR_WRAP_MODE::Loop);
    EXPECT_EQ(m_Director->State(), kPLAY_STATE::Playing);

    for (int i = 0; i < 4; ++i) Frame(0.1f);
    const double before = m_Director->Time();
    TimeLineHelper::SetPlayableDirector(m_Director, "Battle_Start_Up", true);
    EXPECT_EQ(Muted(), (std::vector<bool>{false, true, true}));
    EXPECT_DOUBLE_EQ(m_Director->Time(), before);
    // From the kept time another 1.2 s crosses the end at least once, and Loop keeps the state at
    // Playing.
    for (int i = 0; i < 12; ++i) Frame(0.1f);
    EXPECT_EQ(m_Director->State(), kPLAY_STATE::Playing);
    EXPECT_EQ(m_Director->GetClipBehaviours().size(), 1u);

    // A null director changes nothing; had the name been applied, the flags would read {true,
    // true, false}.
    TimeLineHelper::SetPlayableDirector(nullptr, "Battle_Win", false);
    EXPECT_EQ(Muted(), (std::vector<bool>{false, true, true}));
}

} // namespace
