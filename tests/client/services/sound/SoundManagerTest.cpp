/*
 * Tests the sound manager through its players: which player a sound lands on, how loud it is, and
 * what happens to it on fades, layer switches and loss of focus. The rows and clips come from
 * SoundTest, and their lengths and volumes explain most numbers used here. Without a Frame or
 * StepSeconds call no time passes, so sounds started in a row overlap. Fades are checked midway
 * and again just after they should have ended.
 */
#include <optional>

#include "client/services/sound/SoundJukebox.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSettings.h"
#include "client/services/sound/SoundFixture.h"

using namespace engine;

namespace {
// A stopped player reports 0 whatever key it last had. No row of the fixture uses 0, so it can
// stand for silence.
int PlayingKey(SoundPlayer* p) { return p->IsPlaying() ? p->GetKey() : 0; }
} // namespace

TEST_F(SoundTest, TheManagerMakesItsPlayersOnce) {
    SoundManager* manager = SoundManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(SoundManager::Instance(), manager);
    EXPECT_EQ(manager->SfxPool().size(), 10u);
    EXPECT_EQ(manager->StoryEffectPool().size(), 15u);
    EXPECT_EQ(manager->BgmPlayer()->GetSceneObject()->Name(), "BgmSoundPlayer");
    EXPECT_EQ(manager->BgmPlayer()->Layer(), kSoundLayer::BGM);
    EXPECT_EQ(manager->SfxPool()[3]->Type(), kSoundType::Effect);
    EXPECT_EQ(manager->StoryEffectPool()[0]->GetSceneObject()->Name(), "storySfx SoundPlayer");
    EXPECT_EQ(manager->CVBuffer(1)->Layer(), kSoundLayer::CharVoice);
    // The index names the voice player used last, so starting at 1 sends the first voice to player
    // 0.
    EXPECT_EQ(manager->CVBufferIndex(), 1);
    for (auto layer : {kSoundLayer::BGM, kSoundLayer::Ingame, kSoundLayer::UI, kSoundLayer::CharVoice})
        EXPECT_TRUE(manager->IsLayerEnabled(layer));
    EXPECT_FALSE(manager->IsLayerEnabled(kSoundLayer::Direction));
}

TEST_F(SoundTest, EffectsTakeTheFirstFreePlayerAndReuseTheFirstWhenAllAreBusy) {
    SoundManager* m = SoundManager::Instance();
    const auto& pool = m->SfxPool();
    // Alternating ids make a misplaced sound visible, and the 5 s clips all keep playing because
    // the clock stands still.
    for (int i = 0; i < 10; ++i) m->PlayEffect(i % 2 ? kSWISH : kHIT);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(PlayingKey(pool[i].Get()), i % 2 ? kSWISH : kHIT) << i;

    m->PlayEffect(kSWISH);  // the eleventh
    EXPECT_EQ(PlayingKey(pool[0].Get()), kSWISH);
    m->PlayEffect(kHIT);  // and the twelfth: the first again, the rest untouched
    EXPECT_EQ(PlayingKey(pool[0].Get()), kHIT);
    for (int i = 1; i < 10; ++i) EXPECT_TRUE(pool[i]->IsPlaying()) << i;

    // Stopped in the order 5, then 3, so that taking the player freed first would give a different
    // answer from taking the first in pool order.
    pool[5]->Stop();
    pool[3]->Stop();
    m->PlayEffect(kSWISH);
    EXPECT_EQ(PlayingKey(pool[3].Get()), kSWISH) << "the first free one in pool order";
    EXPECT_FALSE(pool[5]->IsPlaying());
}

// The first row works out as 0.5 (table) x 0.8 (layer) x 0.5 (master) = 0.2, and a caller volume
// of 0.5 halves it to 0.1. The last row has no table entry and so uses 1 x 0.8 x 0.5 x 0.5 = 0.2.
TEST_F(SoundTest, TheVolumeOfAPlayIsTheProductOfTableCallerLayerAndMaster) {
    struct Case {
        const char* name;
        kSoundLayer layer;
        int key;
        float master, layerVolume;
        std::optional<float> caller;
        float expected;
    };
    const Case cases[] = {
        {"music at half table volume", kSoundLayer::BGM, kTITLE, 0.5f, 0.8f, std::nullopt, 0.2f},
        {"music with a caller volume", kSoundLayer::BGM, kTITLE, 0.5f, 0.8f, 0.5f, 0.1f},
        {"effect at 40 %", kSoundLayer::Ingame, kSWISH, 1.0f, 0.5f, std::nullopt, 0.2f},
        {"interface sound", kSoundLayer::UI, kHIT, 0.5f, 0.4f, 0.5f, 0.1f},
        {"voice at 80 %", kSoundLayer::CharVoice, kVOICE_A, 0.5f, 0.3f, std::nullopt, 0.12f},
        {"an id without a row counts as 100 %", kSoundLayer::Ingame, kNO_ROW, 0.5f, 0.5f, 0.8f, 0.2f},
    };
    for (const Case& c : cases) {
        // Each row starts from a reset engine, so the effect lands on the first pool player and no
        // volume carries over. The manager has to be fetched again afterwards.
        Engine::Reset();
        SoundManager* m = SoundManager::Instance();
        m->SetMasterVolume(c.master);
        SoundPlayer* player = nullptr;
        switch (c.layer) {
        case kSoundLayer::BGM:
            m->SetBGMVolume(c.layerVolume);
            m->PlayBGM(c.key, true, c.caller);
            player = m->BgmPlayer();
            break;
        case kSoundLayer::UI:
            m->SetUIVolume(c.layerVolume);
            m->PlayUI(c.key, true, false, c.caller);
            player = m->UIPlayer();
            break;
        case kSoundLayer::CharVoice:
            m->SetVoiceVolume(c.layerVolume);
            m->PlayCV(c.key, c.caller);
            player = m->CVBuffer(m->CVBufferIndex());
            break;
        default:
            m->SetSFXVolume(c.layerVolume);
            m->PlayEffect(c.key, true, false, c.caller);
            player = m->SfxPool()[0].Get();
            break;
        }
        EXPECT_NEAR(player->GetVolume(), c.expected, 1e-6f) << c.name;
    }
}

TEST_F(SoundTest, SwitchingTheEffectLayerOffSilencesEffectsButNotVoices) {
    SoundManager* m = SoundManager::Instance();
    m->SetBGMVolume(0.5f);
    // Starts at 0.5 x 0.5 x 0.2 = 0.05. Switching another layer later recomputes the volume
    // without the caller's factor, so the music ends up louder, at 0.25.
    m->PlayBGM(kTITLE, true, 0.2f);
    m->PlayEffect(kHIT);
    m->PlayStoryEffect(kSWISH);
    m->PlayCV(kVOICE_B);
    float voice = m->CVBuffer(m->CVBufferIndex())->GetVolume();

    m->SetLayer(kSoundLayer::Ingame, false);
    EXPECT_EQ(m->SfxPool()[0]->GetVolume(), 0.0f);
    EXPECT_EQ(m->StoryEffectPool()[0]->GetVolume(), 0.0f);
    EXPECT_FLOAT_EQ(m->CVBuffer(m->CVBufferIndex())->GetVolume(), voice);
    EXPECT_FLOAT_EQ(m->BgmPlayer()->GetVolume(), 0.25f) << "table 50 % x music 0.5; the caller's 0.2 is not kept";

    m->PlayEffect(kHIT);
    // The second player is the one to look at, since the first was already given the earlier
    // effect.
    EXPECT_EQ(PlayingKey(m->SfxPool()[1].Get()), 0) << "a switched-off layer plays nothing";
    m->SetOnlyLayer(kSoundLayer::UI);
    EXPECT_EQ(m->BgmPlayer()->GetVolume(), 0.0f);
}

// Looping story effects are tracked by id, and a second looping request for a tracked id is
// dropped. A single play of the same id is not tracked and takes another player.
TEST_F(SoundTest, ALoopingStoryEffectIsNotStartedTwice) {
    SoundManager* m = SoundManager::Instance();
    auto playingCount = [&] {
        int n = 0;
        for (const auto& p : m->StoryEffectPool()) n += p->IsPlaying();
        return n;
    };
    m->PlayStoryEffect(kHIT, true, true);
    Frame();
    m->PlayStoryEffect(kHIT, true, true);
    Frame();
    EXPECT_EQ(playingCount(), 1);
    EXPECT_EQ(m->LoopStoryEffects().size(), 1u);
    m->PlayStoryEffect(kHIT, true, false);
    EXPECT_EQ(playingCount(), 2) << "the same id once, not looping, plays beside it";

    m->StopStoryEffectWithFade(kHIT, 0.5f);
    // The id leaves the loop list as soon as the fade begins, not when it ends, so the list cannot
    // be used to tell whether the sound is still audible.
    EXPECT_TRUE(m->LoopStoryEffects().empty());
    Engine::StepSeconds(0.6f);
    // After the fade the same id must be accepted as a new loop, which would fail if the old entry
    // had stayed in the list.
    m->PlayStoryEffect(kHIT, true, true);
    Frame();
    EXPECT_EQ(m->LoopStoryEffects().size(), 1u);
    EXPECT_TRUE(m->LoopStoryEffects().at(kHIT)->IsPlaying());
    EXPECT_TRUE(m->LoopStoryEffects().at(kHIT)->IsLooping());
}

// Each voice moves to the other player, so the previous one can fade out while the new one is
// already speaking. An id of 0 must not flip the index.
TEST_F(SoundTest, VoicesAlternateBetweenTheTwoPlayers) {
    SoundManager* m = SoundManager::Instance();
    m->PlayCV(0);
    EXPECT_EQ(m->CVBufferIndex(), 1) << "id 0 plays nothing";
    m->PlayCV(kVOICE_A);
    EXPECT_EQ(m->CVBufferIndex(), 0);
    EXPECT_EQ(PlayingKey(m->CVBuffer(0)), kVOICE_A);
    Frame();
    m->PlayCV(kVOICE_B);
    EXPECT_EQ(m->CVBufferIndex(), 1);
    EXPECT_EQ(PlayingKey(m->CVBuffer(1)), kVOICE_B);
    EXPECT_TRUE(m->CVBuffer(0)->IsFading()) << "the first fades out beside the second";
    Engine::StepSeconds(0.3f);
    EXPECT_TRUE(m->CVBuffer(0)->IsPlaying());
    // 0.8 is the table volume of the first voice, so a lower value shows that its fade is under
    // way. It is still playing at 0.3 s and has stopped by 0.6 s.
    EXPECT_LT(m->CVBuffer(0)->GetVolume(), 0.8f);
    Engine::StepSeconds(0.3f);
    EXPECT_FALSE(m->CVBuffer(0)->IsPlaying());
    EXPECT_EQ(PlayingKey(m->CVBuffer(1)), kVOICE_B);
    EXPECT_TRUE(m->IsPlayingCV());
    m->PlayCV(kVOICE_A);
    EXPECT_EQ(m->CVBufferIndex(), 0);
}

// The given time covers both halves of a change: with 2 s, one second to fade out and one to rise.
// From silence only the rise is left, so the volume is full after 0.5 + 0.55 = 1.05 s.
TEST_F(SoundTest, AMusicFadeFromSilenceStartsAtOnceAndRisesOverHalfTheTime) {
    SoundManager* m = SoundManager::Instance();
    SoundPlayer* bgm = m->BgmPlayer();
    m->PlayBGMWithFade(kBATTLE, true, std::nullopt, 2.0f);
    EXPECT_EQ(bgm->GetVolume(), 0.0f);
    Frame();
    EXPECT_TRUE(m->IsPlayingBGM(kBATTLE));
    Engine::StepSeconds(0.5f);
    EXPECT_GT(bgm->GetVolume(), 0.0f);
    EXPECT_LT(bgm->GetVolume(), 1.0f);
    Engine::StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(bgm->GetVolume(), 1.0f);
    EXPECT_FALSE(bgm->IsFading());

    // Over a playing track the old one fades out first, then the new one starts.
    m->PlayBGMWithFade(kTITLE, true, std::nullopt, 2.0f);
    Engine::StepSeconds(0.5f);
    // Halfway through the fade-out the player still holds the old clip; the swap comes at 1 s.
    // Code that asks for the current music during a fade gets the outgoing one.
    EXPECT_EQ(m->GetBGMAudioClip()->Name(), "Battle");
    EXPECT_TRUE(m->IsPlayingBGM());
    EXPECT_LT(bgm->GetVolume(), 1.0f);
    Engine::StepSeconds(0.55f);
    EXPECT_EQ(m->GetBGMAudioClip()->Name(), "Title");
    EXPECT_TRUE(m->IsPlayingBGM(kTITLE));
    Engine::StepSeconds(1.0f);
    // The rise ends at 0.5 and not 1, because the target is the table volume of kTITLE.
    EXPECT_FLOAT_EQ(bgm->GetVolume(), 0.5f);

    m->StopBGMWithFade(1.0f);
    Engine::StepSeconds(1.05f);
    EXPECT_FALSE(m->IsPlayingBGM());
}

// StopFading completes a fade rather than dropping it. The fade to kTITLE is still waiting when
// kBATTLE starts, so ending it starts kTITLE over the newer music and sets its final volume of
// 0.5.
TEST_F(SoundTest, EndingAFadeEarlyRunsItsRemainingSteps) {
    SoundManager* m = SoundManager::Instance();
    m->PlayBGMWithFade(kTITLE, true, std::nullopt, 2.0f);
    m->PlayBGM(kBATTLE);
    m->BgmPlayer()->StopFading();
    EXPECT_TRUE(m->IsPlayingBGM(kTITLE)) << "the fade's own start of its clip runs when it is cut short";
    EXPECT_FLOAT_EQ(m->BgmPlayer()->GetVolume(), 0.5f);
}

// Both tables have id 101, so a clip is identified by id and table together. Asking for the
// built-in one again after the pack one must return the same object, which shows that neither
// replaced the other.
TEST_F(SoundTest, AClipOfTheBuiltInTableIsNotTakenForThePackClipOfTheSameId) {
    SoundPlayer* player = SoundManager::Instance()->UIPlayer();
    auto builtIn = player->GetAudioClip(kHIT, false);
    auto pack = player->GetAudioClip(kHIT, true);
    ASSERT_TRUE(builtIn && pack);
    EXPECT_EQ(builtIn->Name(), "Click");
    EXPECT_FLOAT_EQ(builtIn->Length(), 0.25f);
    EXPECT_EQ(pack->Name(), "Hit");
    EXPECT_EQ(player->GetAudioClip(kHIT, false), builtIn);
    EXPECT_EQ(player->GetAudioClip(kSWISH, true)->Name(), "Swish") << "blanks around the clip name are dropped";
    EXPECT_EQ(player->GetAudioClip(kNO_ROW, true), nullptr);
}

TEST_F(SoundTest, FocusReturnResumesOnlyWhatWasPlayingPastItsStart) {
    SoundManager* m = SoundManager::Instance();
    m->PlayBGM(kTITLE);
    m->PlayEffect(kHIT);
    Engine::StepSeconds(1.0f);
    // Stopped by hand before the focus goes, this effect must stay silent on return, although its
    // 5 s clip was not finished.
    m->SfxPool()[0]->Stop();
    Engine::SetApplicationFocus(false);
    EXPECT_FALSE(m->IsPlayingBGM());
    int resets = AudioSettings::ResetCount();
    Engine::SetApplicationFocus(true);
    // Regaining focus resets the audio settings exactly once, and the music has to survive that
    // reset.
    EXPECT_EQ(AudioSettings::ResetCount(), resets + 1);
    EXPECT_TRUE(m->IsPlayingBGM(kTITLE));
    float playback = 0, length = 0;
    ASSERT_TRUE(m->TryGetPlayingInfo(kSoundLayer::BGM, playback, length));
    // Playback goes on from the 1 s already heard instead of starting over; the tolerance leaves
    // room for the length of a frame.
    EXPECT_NEAR(playback, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(length, 60.0f);
    EXPECT_FALSE(m->SfxPool()[0]->IsPlaying());
    EXPECT_FALSE(m->TryGetPlayingInfo(kSoundLayer::UI, playback, length));
}

// Both controls remember their last value and sound only when it changes. StopUI silences the
// player without touching that memory, so a key of 0 after the next call proves that nothing new
// was started.
TEST_F(SoundTest, JukeboxesPlayOnTurningOnAndOnChangesOfValue) {
    SoundManager* m = SoundManager::Instance();
    auto* obj = SceneObject::Create("controls");
    auto* toggle = obj->AddComponent<ToggleJukebox>();
    auto* slider = obj->AddComponent<SliderJukebox>();
    toggle->SoundIndex = kHIT;
    slider->SoundIndex = kHIT;
    slider->SoundIndexB = kSWISH;

    toggle->PlaySound(true);
    EXPECT_EQ(PlayingKey(m->UIPlayer()), kHIT);
    m->StopUI();
    toggle->PlaySound(true);
    EXPECT_EQ(PlayingKey(m->UIPlayer()), 0) << "already on";

    slider->NotifiySliderValue(0.5f);
    EXPECT_EQ(PlayingKey(m->UIPlayer()), kHIT);
    m->StopUI();
    slider->NotifiySliderValue(0.5f);
    EXPECT_EQ(PlayingKey(m->UIPlayer()), 0) << "the same value twice plays once";
    // Moving down from 0.5 to 0.2 plays SoundIndexB, while the first change to 0.5 played
    // SoundIndex.
    slider->NotifiySliderValue(0.2f);
    EXPECT_EQ(PlayingKey(m->UIPlayer()), kSWISH);
}
