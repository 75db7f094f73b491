/*
 * Boots the sample content and follows listed rows of both sound tables to their clips, with the
 * flag passed to LoadAudioClip choosing between bundle and built-in resources. It then plays music
 * and an interface sound through the manager, which needs the tables and bundles from the earlier
 * steps.
 */
#include "client/app/SampleBoot.h"
#include "client/data/tables/SoundData.h"
#include "client/services/sound/SoundManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "engine/core/BuildPaths.h"
#include "support/EngineTest.h"

class SampleSoundTest : public EngineTest {
protected:
    // Bundles and tables live in singletons that outlast the test object, so they are emptied here
    // before the base class finishes.
    void TearDown() override {
        BundleManager::Instance()->ClearLoadedBundles();
        SoundTables::Instance()->ReleaseSoundDatas();
        SoundTables::Instance()->ReleaseLocalSoundDatas();
        EngineTest::TearDown();
    }
};

TEST_F(SampleSoundTest, EverySampleSoundRowFindsItsClip) {
    ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 2);
    SoundTables* tables = SoundTables::Instance();
    // Emptied first, so the rows checked below come from the two load calls that follow.
    tables->ReleaseSoundDatas();
    tables->ReleaseLocalSoundDatas();
    tables->LoadSoundDatas();
    tables->LoadLocalSoundDatas();
    for (int id : {1001, 1002, 1101, 2001, 2002, 2003, 3001}) {
        const SoundData* row = tables->GetSoundData(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_TRUE(row->IS_BUNDLE);
        EXPECT_NE(ResourcesLoad::LoadAudioClip(*row, true), nullptr) << id;
    }
    EXPECT_EQ(tables->GetSoundData(3001)->GetPath(), "Korean/CV_10101_Greeting");
    for (int id : {1, 2}) {
        const SoundData* row = tables->GetLocalSoundData(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_FALSE(row->IS_BUNDLE);
        EXPECT_NE(ResourcesLoad::LoadAudioClip(*row, false), nullptr) << id;
    }

    SoundManager* sound = SoundManager::Instance();
    sound->PlayBGM(2002);
    EXPECT_TRUE(sound->IsPlayingBGM(2002));
    EXPECT_FLOAT_EQ(sound->BgmPlayer()->GetVolume(), 0.7f);
    // False picks the built-in table, where id 1 lives.
    sound->PlayUI(1, false);
    EXPECT_FLOAT_EQ(sound->GetBGMAudioClip()->Length(), 120.0f);
    EXPECT_TRUE(sound->UIPlayer()->IsPlaying()) << "a built-in clip before any pack is needed";
}
