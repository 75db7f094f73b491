#pragma once
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "client/data/tables/LanguageTexts.h"
#include "client/data/tables/TableManager.h"
#include "client/foundation/core/Singleton.h"
#include "engine/core/SystemLanguage.h"
#include "platform/RecordMapping.h"

// One row of the sound table (in the "Scripts" pack) or of the small sound
// table built into the client: an effect, a music track or a voice line.
class SoundData {
public:
    enum class kSOUND_TYPE { Sfx = 1, Bgm = 2, Voice = 3 };

    // Clip names of a voice line by language.
    using VoicePaths = LanguageTexts;

    int Index = 0;
    int Index_DESC = 0;
    kSOUND_TYPE SoundType{};
    int Sort = 0;
    // Percent.
    int Volume = 0;
    std::string FolderPath;
    std::string Path;
    VoicePaths VoicePath;
    std::string AlbumResource;
    bool IsLobbyBGM = false;
    BRACKWEN_FIELDS(Index, Index_DESC, SoundType, Sort, Volume, FolderPath, Path, VoicePath, AlbumResource, IsLobbyBGM)

    // Not read from the table: true for rows of the pack table.
    bool IS_BUNDLE = false;

    float AudioClipVolume() const { return static_cast<float>(Volume) / 100.0f; }
    // The clip name: voice lines are always the Korean recordings.
    std::string GetPath() const;
    // The voice line's clip name in `language`: the Korean recording for every language.
    std::string GetVoiceAsset(engine::kSYSTEM_LANGUAGE /*language*/) const { return VoicePath.Korean; }
};

// The pack and built-in sound stores, keyed by Index (the first row of a key
// wins). The table store's loading order decides when they are filled.
class SoundTables : public SingletonObject<SoundTables> {
public:
    static constexpr const char* kPATH_OF_SOUND = "Scripts/Table/Sound";
    static constexpr const char* kPATH_OF_LOCAL_SOUND = "Scripts/Table/LocalSound";

    // The pack table at `path` in the "Scripts" pack; the built-in one from the
    // built-in resources. An absent or malformed table leaves an empty store.
    void LoadSoundDatas(const std::string& path = kPATH_OF_SOUND);
    void LoadLocalSoundDatas(const std::string& path = kPATH_OF_LOCAL_SOUND);
    // Adds rows already read; `isBundle` marks them as pack rows.
    void AddSoundDatas(std::vector<SoundData> rows, bool isBundle);
    void ReleaseSoundDatas() {
        m_DictOfSound.clear();
        m_ListOfBgm.clear();
    }
    void ReleaseLocalSoundDatas() {
        m_DictOfLocalSound.clear();
        m_ListOfLocalBgm.clear();
    }

    // The row, or null.
    const SoundData* GetSoundData(int index) const;
    const SoundData* GetLocalSoundData(int index) const;
    // Every pack row, in table order.
    std::vector<const SoundData*> GetSoundDatas() const;
    // The lobby music the picker offers: the pack's playable music rows marked
    // IsLobbyBGM, then the built-in ones.
    std::vector<const SoundData*> GetLobbyBgmDatas() const;
    // Whether the row's clip is there, without loading it.
    static bool HasAudioClip(const SoundData& row, bool isBundleClip);

private:
    tsl::ordered_map<int, SoundData> m_DictOfSound;
    tsl::ordered_map<int, SoundData> m_DictOfLocalSound;
    // Music rows whose clip is present, in table order (a repeated index included).
    std::vector<SoundData> m_ListOfBgm;
    std::vector<SoundData> m_ListOfLocalBgm;
};
