/*
 * Loads the pack and built-in sound tables into separate stores and answers lookups from them.
 * Both loaders pass their parsed rows to AddSoundDatas, which files each row by Index and also
 * copies music whose clip HasAudioClip finds into a list for the lobby picker. The TableManager
 * and SoundQueries methods at the end forward to the one SoundTables instance.
 */
#include "client/data/tables/SoundData.h"

#include "client/data/tables/TableManager.h"
#include "client/foundation/core/UtilManager.h"
#include "client/foundation/content/ResourceManager.h"
#include "engine/scene/Resources.h"

// Voice rows take their name from VoicePath, under a "Korean/" folder; for them Path is ignored.
std::string SoundData::GetPath() const {
    if (SoundType == kSOUND_TYPE::Voice) return "Korean/" + VoicePath.Korean;
    return Path;
}

// Release before loading again: the dictionary skips an Index it already has, but the music list
// would receive its rows a second time.
void SoundTables::LoadSoundDatas(const std::string& path) {
    AddSoundDatas(UtilManager::ParseToBundleJson<SoundData>(kBUNDLE::Scripts, path), true);
}

void SoundTables::LoadLocalSoundDatas(const std::string& path) {
    AddSoundDatas(UtilManager::ParseToResourceJson<SoundData>(path), false);
}

void SoundTables::AddSoundDatas(std::vector<SoundData> rows, bool isBundle) {
    auto& dict = isBundle ? m_DictOfSound : m_DictOfLocalSound;
    auto& music = isBundle ? m_ListOfBgm : m_ListOfLocalBgm;
    for (SoundData& row : rows) {
        // The copy has to be taken before the row is moved into the dictionary below, since the
        // move may leave its strings empty. Clip presence is settled here, at load, and is not
        // checked again by the getters.
        if (row.SoundType == SoundData::kSOUND_TYPE::Bgm && HasAudioClip(row, isBundle)) {
            music.push_back(row);
            music.back().IS_BUNDLE = isBundle;
        }
        row.IS_BUNDLE = isBundle;
        int key = row.Index;
        // try_emplace keeps the existing row: two music rows with Index 7 and present clips give
        // one dictionary entry but two list entries.
        dict.try_emplace(key, std::move(row));
    }
}

const SoundData* SoundTables::GetSoundData(int index) const {
    auto it = m_DictOfSound.find(index);
    return it == m_DictOfSound.end() ? nullptr : &it->second;
}

const SoundData* SoundTables::GetLocalSoundData(int index) const {
    auto it = m_DictOfLocalSound.find(index);
    return it == m_DictOfLocalSound.end() ? nullptr : &it->second;
}

std::vector<const SoundData*> SoundTables::GetSoundDatas() const {
    std::vector<const SoundData*> rows;
    rows.reserve(m_DictOfSound.size());
    for (const auto& [index, row] : m_DictOfSound) rows.push_back(&row);
    return rows;
}

// The pointers lead into the music lists, not the dictionaries, so compare rows by Index rather
// than by address. They dangle once a list is released, and adding rows may reallocate it.
std::vector<const SoundData*> SoundTables::GetLobbyBgmDatas() const {
    std::vector<const SoundData*> rows;
    for (const SoundData& row : m_ListOfBgm)
        if (row.IsLobbyBGM) rows.push_back(&row);
    for (const SoundData& row : m_ListOfLocalBgm)
        if (row.IsLobbyBGM) rows.push_back(&row);
    return rows;
}

bool SoundTables::HasAudioClip(const SoundData& row, bool isBundleClip) {
    // The clip's path as the clip loader builds it; only the packs' index and
    // the resource folder are asked, so no clip is decoded at load.
    std::string name = row.GetPath();
    const size_t first = name.find_first_not_of(" \t\r\n");
    const size_t last = name.find_last_not_of(" \t\r\n");
    // A blank name has no first character to keep, and substr with npos would throw, so it becomes
    // empty. For " a1 " first is 1 and last is 2, which keeps two characters.
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    const std::string path = row.FolderPath + "/" + name;
    if (!isBundleClip) return engine::Resources::HasText(path);
    const AssetBundleSetting* settings = AssetBundleSetting::Instance();
    // With any other bundle type no pack music enters the list, though its rows are still found by
    // Index.
    if (settings->GetBundleType() != AssetBundleSetting::kBUNDLE_TYPE::Server) return false;
    // Pack entries are looked up with the resource prefix and extension, whereas the built-in
    // check above uses the bare path: "Bgm/Title" becomes the prefix followed by "Bgm/Title.ogg".
    return BundleManager::Instance()->ContainsBundleObject(BundleName(kBUNDLE::SOUND), settings->BundleResourcePath() + path + ".ogg");
}

// ---- Sound --------------------------------------------------------------------
// The sound rows live in the sound tables, which the sound player reads; the
// store fills and clears them in its loading order.

void TableManager::ReleaseSoundDatas() { SoundTables::Instance()->ReleaseSoundDatas(); }

void TableManager::LoadSoundDatas() { SoundTables::Instance()->LoadSoundDatas(m_PathOfSound); }

void TableManager::ReleaseLocalSoundDatas() { SoundTables::Instance()->ReleaseLocalSoundDatas(); }

void TableManager::LoadLocalSoundDatas() { SoundTables::Instance()->LoadLocalSoundDatas(m_PathOfLocalSound); }

const SoundData* SoundQueries::GetSoundData(int index) const { return SoundTables::Instance()->GetSoundData(index); }

const SoundData* SoundQueries::GetLocalSoundData(int index) const {
    return SoundTables::Instance()->GetLocalSoundData(index);
}

std::vector<const SoundData*> SoundQueries::GetSoundDatas() const { return SoundTables::Instance()->GetSoundDatas(); }

std::vector<const SoundData*> SoundQueries::GetLobbyBgmDatas() const {
    return SoundTables::Instance()->GetLobbyBgmDatas();
}
