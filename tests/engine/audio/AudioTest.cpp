/*
 * Exercises audio playback by stepping simulated frames and comparing each source's position and
 * state with hand-computed times. MakeSource builds a speaker with a silent start and a clip of
 * known length; a test then calls play, pause or stop and advances with Frame. Position moves by
 * unscaled frame time multiplied by pitch. Later tests cover the shared output settings, the
 * mixer's volume chain and the active listener.
 */
#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class AudioTest : public EngineTest {
protected:
    AudioSource* MakeSource(float clipLength, bool loop = false) {
        auto* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
        // Awake playback is off so that enabling or reactivating the source doesn't start it;
        // tests that want this turn it on themselves.
        source->SetPlayOnAwake(false);
        source->SetClip(std::make_shared<AudioClip>("clip", clipLength));
        source->SetLoop(loop);
        return source;
    }
};

// For the one-second clip used here, HeardLength is 1 / Pitch whatever the time scale: pitch 2
// gives 0.5 seconds.
struct EndCase {
    float TimeScale;
    float Pitch;
    float HeardLength;  // unscaled seconds until the clip ends
};

class AudioEndTest : public AudioTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AudioEndTest, EndsByItselfAfterTheClipOnUnscaledTime) {
    const EndCase c = GetParam();
    Time::SetTimeScale(c.TimeScale);
    AudioSource* source = MakeSource(1.0f);
    source->SetPitch(c.Pitch);
    source->Play();
    ASSERT_TRUE(source->IsPlaying());

    // At pitch 2 this frame lasts 0.375 seconds, and 0.375 * 2 puts the position at 0.75, the same
    // as in the other cases.
    Frame(c.HeardLength * 0.75f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.75f, 1e-4f);

    // Together the two frames cover 1.05 times the heard length, so the clip ends inside this one
    // and the position returns to zero.
    Frame(c.HeardLength * 0.3f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

// Time scales of 0, 0.25 and 4 share the same heard length, so any influence of scaled time would
// fail a case.
INSTANTIATE_TEST_SUITE_P(Cases, AudioEndTest,
                         ::testing::Values(EndCase{1, 1, 1.0f}, EndCase{0, 1, 1.0f}, EndCase{0.25f, 1, 1.0f},
                                           EndCase{4, 1, 1.0f}, EndCase{1, 2, 0.5f}));

TEST_F(AudioTest, LoopingNeverStopsAndWrapsItsPosition) {
    AudioSource* source = MakeSource(1.0f, true);
    source->Play();
    // Ten frames add up to 3.5 seconds: three full passes and half of the fourth.
    for (int i = 0; i < 10; ++i) Frame(0.35f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 1e-3f);
    // One long frame over several lengths.
    Frame(7.25f);
    // From 0.5 the long frame reaches 7.75, and dropping the seven whole lengths leaves 0.75.
    // Subtracting a single length would not be enough.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.75f, 1e-3f);
}

TEST_F(AudioTest, PauseHoldsThePositionAndUnpauseGoesOn) {
    AudioSource* source = MakeSource(1.0f);
    source->Play();
    Frame(0.4f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // Ten seconds would finish a one-second clip many times over if the pause let time through.
    for (int i = 0; i < 10; ++i) Frame(1.0f);
    EXPECT_NEAR(source->Time(), 0.4f, 1e-5f);

    source->UnPause();
    Frame(0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.9f, 1e-4f);
    // The position would reach 1.1, past the end, so the resumed play stops by itself.
    Frame(0.2f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, PlayResumesFromASetPositionAndRestartsWhilePlaying) {
    AudioSource* source = MakeSource(2.0f);
    source->Play();
    Frame(0.5f);
    source->Pause();
    // The position has to be read before Stop, which sets it back to zero.
    float remembered = source->Time();
    source->Stop();
    EXPECT_EQ(source->Time(), 0.0f);

    // The game's resume: position back, then play.
    source->SetTime(remembered);
    source->Play();
    // Play on a stopped source starts from the position set beforehand: 0.5 + 0.25 = 0.75.
    Frame(0.25f);
    EXPECT_NEAR(source->Time(), 0.75f, 1e-4f);

    // Here the source is already playing, so Play starts over from zero instead of keeping the
    // position.
    source->Play();
    EXPECT_EQ(source->Time(), 0.0f);
    // A position beyond the clip is clamped to its length, 2 seconds.
    source->SetTime(99);
    EXPECT_EQ(source->Time(), 2.0f);
}

TEST_F(AudioTest, PlayDelayedWaitsThenPlaysTheWholeClip) {
    Time::SetTimeScale(0);  // the delay is unscaled too
    AudioSource* source = MakeSource(1.0f);
    source->PlayDelayed(0.5f);
    Frame(0.3f);
    // A source waiting out its delay already counts as playing, though its position stays at zero.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    // After 0.6 seconds the delay of 0.5 is over, and the remaining 0.1 of this frame goes into
    // the clip rather than being lost.
    Frame(0.3f);
    EXPECT_NEAR(source->Time(), 0.1f, 1e-4f);
    // The position is now 0.9; the last frame takes it to 1.1 and ends the play.
    Frame(0.8f);
    EXPECT_TRUE(source->IsPlaying());
    Frame(0.2f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, PauseDuringTheDelayKeepsTheDelay) {
    AudioSource* source = MakeSource(1.0f);
    source->PlayDelayed(0.5f);
    // Half of the delay has passed. The five paused seconds don't count, so after UnPause a
    // further 0.25 is waited and the 0.3 frame leaves 0.05 for the clip.
    Frame(0.25f);
    source->Pause();
    Frame(5.0f);
    source->UnPause();
    Frame(0.3f);
    EXPECT_NEAR(source->Time(), 0.05f, 1e-4f);
}

TEST_F(AudioTest, DisablingStopsAndPlayOnAwakePlaysWhenEnabled) {
    AudioSource* source = MakeSource(1.0f);
    source->Play();
    Frame(0.5f);
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);

    LogCapture log;
    // Play on a disabled source is refused with one warning and no change of state.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(log.Count(kLOG_LEVEL::Warning), 1);

    source->SetPlayOnAwake(true);
    // With awake playback on, enabling is enough to start the clip, with no call to Play.
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying());
    source->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

// However a play ended (by itself, by Stop, by disabling, beside a source destroyed while it
// played), the next play advances from the start like the first one.
TEST_F(AudioTest, EveryWayAPlayEndsLeavesTheNextPlayAdvancing) {
    // The lambdas capture nothing, so they convert to plain function pointers and receive the
    // source as an argument.
    struct Case {
        const char* Name;
        void (*End)(AudioSource&);
    };
    const Case cases[] = {
        {"by itself", [](AudioSource&) { Frame(1.5f); }},
        {"stopped", [](AudioSource& s) { s.Stop(); }},
        {"paused then stopped", [](AudioSource& s) { s.Pause(); Frame(0.25f); s.Stop(); }},
        {"disabled", [](AudioSource& s) { s.SetEnabled(false); Frame(0.25f); s.SetEnabled(true); }},
        {"its object deactivated", [](AudioSource& s) { s.GetSceneObject()->SetActive(false); Frame(0.25f); s.GetSceneObject()->SetActive(true); }},
        {"beside one destroyed", [](AudioSource& s) {
             // The second source sits on the same object and is destroyed in mid-play. The first
             // has only reached 0.35 by then and still needs its own Stop.
             auto* other = s.GetSceneObject()->AddComponent<AudioSource>();
             other->SetClip(s.Clip());
             other->Play();
             Frame(0.1f);
             Object::DestroyImmediate(other);
             s.Stop();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        AudioSource* source = MakeSource(1.0f);
        source->Play();
        Frame(0.25f);
        c.End(*source);
        // The cases that enable or reactivate the source rely on MakeSource having turned awake
        // playback off; otherwise it would be playing again here.
        ASSERT_FALSE(source->IsPlaying());
        // Both ways of starting are tried on the same source. After a half-second frame a plain
        // play stands at 0.5, and a play delayed by 0.25 stands at 0.25.
        for (bool delayed : {false, true}) {
            if (delayed) source->PlayDelayed(0.25f);
            else source->Play();
            Frame(0.5f);
            EXPECT_TRUE(source->IsPlaying());
            EXPECT_NEAR(source->Time(), delayed ? 0.25f : 0.5f, 1e-4f);
            source->Stop();
        }
        Object::DestroyImmediate(source->GetSceneObject());
    }
}

TEST_F(AudioTest, WithoutAClipNothingPlays) {
    auto* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    source->Play();
    source->PlayDelayed(1.0f);
    EXPECT_FALSE(source->IsPlaying());
    Frame();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ChangingTheClipStops) {
    AudioSource* source = MakeSource(1.0f);
    source->Play();
    Frame(0.5f);
    source->SetClip(std::make_shared<AudioClip>("other", 3.0f));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioTest, ResettingTheOutputStopsEverySourceAndKeepsABadConfiguration) {
    AudioSource* playing = MakeSource(5.0f);
    AudioSource* paused = MakeSource(5.0f);
    playing->Play();
    paused->Play();
    Frame(1.0f);
    paused->Pause();

    int changes = 0;
    AudioSettings::OnAudioConfigurationChanged().Add([&](bool deviceChanged) {
        EXPECT_FALSE(deviceChanged);
        ++changes;
    });
    AudioConfiguration config = AudioSettings::GetConfiguration();
    // Resetting with the current configuration is still a full reset: it raises the event, is
    // counted and silences the sources.
    EXPECT_TRUE(AudioSettings::Reset(config));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(AudioSettings::ResetCount(), 1);
    EXPECT_FALSE(playing->IsPlaying());
    // A paused source loses its pause too, so a later UnPause has nothing held to continue.
    EXPECT_FALSE(paused->IsPaused());

    LogCapture log;
    AudioConfiguration bad = config;
    // One bad value rejects the configuration as a whole; the new buffer size isn't taken over
    // either, and no change event is raised.
    bad.SampleRate = 0;
    bad.DspBufferSize = 256;
    EXPECT_FALSE(AudioSettings::Reset(bad));
    EXPECT_EQ(AudioSettings::GetConfiguration(), config);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(log.Count(kLOG_LEVEL::Error), 1);
}

TEST_F(AudioTest, MixerGroupsAndExposedVolumes) {
    AudioMixer mixer("Main");
    auto music = mixer.AddGroup("Music");
    auto battle = mixer.AddGroup("Battle", music);
    ASSERT_TRUE(music && battle);
    EXPECT_EQ(battle->Path(), "Master/Music/Battle");
    EXPECT_EQ(mixer.FindGroup("Battle"), battle);
    // The search ignores case and finds two groups: Music itself and Battle, whose path runs
    // through it.
    EXPECT_EQ(mixer.FindMatchingGroups("music").size(), 2u);

    ASSERT_TRUE(mixer.ExposeVolume("MusicVolume", music));
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -20.0f));
    float db = 0;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -20.0f);

    AudioSource* source = MakeSource(1.0f);
    source->SetVolume(0.5f);
    source->SetOutputAudioMixerGroup(battle);
    // The source plays into Battle, yet the volume set on its parent Music applies: 0.5 *
    // 10^(-20/20) = 0.05.
    EXPECT_NEAR(source->EffectiveVolume(), 0.05f, 1e-5f);  // -20 dB is a tenth
    mixer.SetFloat("MusicVolume", -200.0f);                  // clamped to silence
    EXPECT_EQ(source->EffectiveVolume(), 0.0f);
    // Clearing the exposed value takes the -200 away again, which is why the source is back at its
    // own 0.5 once unmuted.
    EXPECT_TRUE(mixer.ClearFloat("MusicVolume"));
    source->SetMute(true);
    EXPECT_EQ(source->EffectiveVolume(), 0.0f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.5f);

    LogCapture log;
    EXPECT_FALSE(mixer.SetFloat("Nope", 1.0f));
    EXPECT_FALSE(mixer.GetFloat("Nope", db));
    // A failed read leaves the caller's variable as it was.
    EXPECT_FLOAT_EQ(db, -20.0f);
    EXPECT_EQ(mixer.AddGroup("Music"), nullptr);
    EXPECT_EQ(mixer.AddGroup(""), nullptr);
    EXPECT_FALSE(mixer.ExposeVolume("MusicVolume", battle));
    AudioMixer other("Other");
    // A parent must belong to the same mixer, so another mixer's master group is refused.
    EXPECT_EQ(mixer.AddGroup("Foreign", other.Master()), nullptr);
    // Six calls above are refused but four errors are logged, so two of them report failure
    // through their result alone.
    EXPECT_EQ(log.Count(kLOG_LEVEL::Error), 4);
}

TEST_F(AudioTest, ListenerOnTheCameraCanBeSwitchedOff) {
    auto* listener = SceneObject::Create("Main Camera")->AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::Current(), listener);
    listener->SetEnabled(false);
    EXPECT_EQ(AudioListener::Current(), nullptr);
}

} // namespace
