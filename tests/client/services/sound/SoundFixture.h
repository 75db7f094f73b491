/*
 * Gives sound tests a known set of rows and clips without real audio. SetUp fills the pack table
 * and the built-in table, then installs a pack whose asset paths match the folder and clip name of
 * each row; a row and its clip must be changed together. The built-in clip is a small file in a
 * temporary folder shared by the tests of one process.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/data/tables/SoundData.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/content/ResourceManager.h"
#include "engine/assets/PackBuilder.h"
#include "engine/scene/Resources.h"
#include "support/EngineTest.h"
#include "support/TestPacks.h"

// Sound rows over a "sound" pack of described clips and one built-in clip
// whose id is also a pack id.
class SoundTest : public EngineTest {
protected:
    static constexpr int kHIT = 101;       // effect, 5 s, 100 %
    static constexpr int kSWISH = 102;     // effect, 5 s, 40 %
    static constexpr int kTITLE = 201;     // music, 60 s, 50 %
    static constexpr int kBATTLE = 202;    // music, 60 s, 100 %
    static constexpr int kVOICE_A = 301;   // voice, 3 s, 80 %
    static constexpr int kVOICE_B = 302;   // voice, 3 s, 100 %
    static constexpr int kNO_ROW = 999;

    // The folder is made on the first call and removed when the process exits. The process id in
    // its name keeps test runs going on at the same time from deleting each other's files.
    static std::filesystem::path Root() {
        struct Folder {
            std::filesystem::path Path;
            Folder() : Path(std::filesystem::temp_directory_path() / ("brackwen_sound_" + std::to_string(::getpid()))) {
                std::filesystem::create_directories(Path / "Sound/UI");
                std::ofstream(Path / "Sound/UI/Click.json") << R"({"length": 0.25})";
            }
            ~Folder() {
                // This overload reports failure through the argument instead of throwing, which
                // matters inside a destructor.
                std::error_code ignored;
                std::filesystem::remove_all(Path, ignored);
            }
        };
        static const Folder folder;
        return folder.Path;
    }

    // Voice rows store their clip name per language, so it goes into the Korean field and Path
    // stays unset.
    static SoundData Row(int index, SoundData::kSOUND_TYPE type, int volume, std::string folder, std::string path) {
        SoundData row;
        row.Index = index;
        row.SoundType = type;
        row.Volume = volume;
        row.FolderPath = std::move(folder);
        if (type == SoundData::kSOUND_TYPE::Voice)
            row.VoicePath.Korean = std::move(path);
        else
            row.Path = std::move(path);
        return row;
    }

    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetResourceRoot(Root().string());
        using T = SoundData::kSOUND_TYPE;
        SoundTables* tables = SoundTables::Instance();
        tables->ReleaseSoundDatas();
        tables->ReleaseLocalSoundDatas();
        // The blanks in " Swish " are deliberate: the packed file is Swish.ogg, so the clip is
        // found only if the name is trimmed.
        tables->AddSoundDatas({Row(kHIT, T::Sfx, 100, "Sound/SFX", "Hit"), Row(kSWISH, T::Sfx, 40, "Sound/SFX", " Swish "),
                               Row(kTITLE, T::Bgm, 50, "Sound/BGM", "Title"), Row(kBATTLE, T::Bgm, 100, "Sound/BGM", "Battle"),
                               Row(kVOICE_A, T::Voice, 80, "Sound/CV", "VoiceA"),
                               Row(kVOICE_B, T::Voice, 100, "Sound/CV", "VoiceB")},
                              true);
        // The same id as the pack's Hit but with another clip, so a lookup that ignores the table
        // flag returns the wrong one.
        tables->AddSoundDatas({Row(kHIT, T::Sfx, 100, "Sound/UI", "Click")}, false);

        const std::string root = ResourceManager::Instance()->BundleResourceRoot();
        auto clip = [&](const std::string& path, double length) {
            return engine::PackSourceAsset{root + path, engine::kASSET_KIND::Audio, {{"length", length}}, std::nullopt};
        };
        AssetBundleSetting::Instance()->SetBundleType(AssetBundleSetting::kBUNDLE_TYPE::Server);
        // Voice clips sit in a Korean subfolder that their rows do not mention; the lookup has to
        // add it.
        testpacks::Install(kBUNDLE::SOUND, "sound",
                           {clip("Sound/SFX/Hit.ogg", 5), clip("Sound/SFX/Swish.ogg", 5), clip("Sound/BGM/Title.ogg", 60),
                            clip("Sound/BGM/Battle.ogg", 60), clip("Sound/CV/Korean/VoiceA.ogg", 3),
                            clip("Sound/CV/Korean/VoiceB.ogg", 3)});
    }

    void TearDown() override {
        BundleManager::Instance()->ClearLoadedBundles();
        SoundTables::Instance()->ReleaseSoundDatas();
        SoundTables::Instance()->ReleaseLocalSoundDatas();
        EngineTest::TearDown();
    }
};
