/*
 * Turns ids and names into asset addresses and fetches what lies there. The path builders only
 * format text; the loaders pass their result to LoadObject or the resource manager together with a
 * pack and an extension. State kept between calls includes the atlases by kind, the template
 * copies by address, and two lobby background tables that stay unset until
 * CacheLobbyBackgroundPaths has run. A failed fetch comes back as null or nothing, except that a
 * missing atlas gives the empty sprite.
 */
#include "client/services/render/ResourcesLoad.h"

#include <cctype>
#include <set>

#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/SoundData.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/foundation/content/BundleKind.h"
#include "client/foundation/content/ResourcesPaths.h"
#include "client/data/tables/StageJsonData.h"
#include "client/services/render/StoryCharacterIllust.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/spine/SkeletonData.h"
#include "platform/Format.h"

namespace {
const char* ClassFolder(UserCharacterData::kCLASS character) {
    switch (character) {
    case UserCharacterData::kCLASS::Esper: return "Esper";
    case UserCharacterData::kCLASS::Guide: return "Guide";
    default: return "None";
    }
}

// The extension of the last path segment (".png"), or empty: a dot followed by
// at least one character.
std::string ExtensionOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.find_last_of('.');
    // The dot must lie in the last segment and have something after it: "v1.2/Icon" and "Icon."
    // both give an empty result, "v1.2/Icon.png" gives ".png".
    if (dot == std::string::npos || dot < start || dot + 1 >= path.size()) return {};
    return path.substr(dot);
}

// Drops the folders and the extension: "Backgrounds/Etc/Night.png" gives "Night".
std::string FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string extension = ExtensionOf(name);
    return name.substr(0, name.size() - extension.size());
}

void EraseAll(std::string& text, const std::string& what) {
    // An empty search text is found at every position and erases nothing, so the loop below would
    // never end.
    if (what.empty()) return;
    // The search resumes where the text was cut, because the remainder has moved up to that
    // position.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

// Built-in clips are descriptions in JSON, as the packs' index describes theirs.
std::shared_ptr<engine::AudioClip> ReadBuiltInAudioClip(const engine::AssetBytes& bytes, std::string& error) {
    // With exceptions turned off, malformed JSON yields a discarded value, which fails the object
    // test below and is reported through the error text.
    auto doc = nlohmann::json::parse(bytes.Text(), nullptr, false);
    if (!doc.is_object() || !doc.contains("length") || !doc["length"].is_number() || doc["length"].get<double>() < 0) {
        error = "an audio clip description needs a 'length' in seconds";
        return nullptr;
    }
    auto readInt = [&](const char* key, int fallback) {
        // A missing key or a non-integer number such as 2.0 takes the fallback instead of failing
        // the clip; only the length is mandatory.
        return doc.contains(key) && doc[key].is_number_integer() ? doc[key].get<int>() : fallback;
    };
    return std::make_shared<engine::AudioClip>(std::string(bytes.Name), doc["length"].get<float>(),
                                               readInt("frequency", 44100), readInt("channels", 2));
}

// Narrows a range from both ends; text made of blanks alone ends with both bounds equal and gives
// an empty string. The casts to unsigned char are needed because isspace is undefined for negative
// char values.
std::string TrimBlanks(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

// Dormant copies of the templates asked for by component type, one per
// address, under an inactive root that survives scene changes.
struct TemplateCopies {
    engine::Ref<engine::SceneObject> Root;
    // Each entry holds its template as well as the copy. Keeping the template alive means its
    // address cannot be reused, so comparing pointers reliably tells whether the copy still
    // belongs to the template just loaded.
    std::map<std::string, std::pair<std::shared_ptr<const engine::Template>, engine::Ref<engine::SceneObject>>> Copies;
};
TemplateCopies& Copies() {
    // Built on the first call, so it does not depend on the order in which other static objects
    // are initialised.
    static TemplateCopies copies;
    return copies;
}
} // namespace

// What ".*[Bb]ackgrounds/[Bb]attle[Mm]ap.*" and ".*[Bb]ackgrounds/[Ee]tc.*" find.
ResourcesLoad::ResourcesLoad() : CachingLobbyBattleBackgroundPath({"Backgrounds/BattleMap"}), CachingLobbyEtcBackgroundPath({"Backgrounds/Etc"}) {}

// Backs LoadObject for component types. Every caller asking for the same address gets the same
// copy, so a change made to it is seen by all of them; the copy belongs to this cache and not to
// the caller.
engine::SceneObject* ResourcesLoad::LoadTemplateObject(kBUNDLE bundle, const std::string& path, const std::string& extension) {
    auto prefab = LoadObject<engine::Template>(bundle, path, extension);
    if (!prefab) return nullptr;
    TemplateCopies& copies = Copies();
    const std::string key = BundleName(bundle) + ":" + path + extension;
    auto it = copies.Copies.find(key);
    // A cached copy is reused only if the loader returned the same template as before and the copy
    // still exists; otherwise a new one replaces the entry.
    if (it != copies.Copies.end() && it->second.first == prefab && it->second.second) return it->second.second.Get();
    if (!copies.Root) {
        engine::SceneObject* root = engine::SceneObject::Create("ResourcesLoad.Templates");
        // The root is switched off before anything is placed under it, which keeps the copies
        // dormant from the start.
        root->SetActive(false);
        engine::SceneObject::DontDestroyOnLoad(root);
        copies.Root = root;
    }
    engine::SceneObject* copy = engine::Instantiate(*prefab, copies.Root->GetTransform());
    copies.Copies[key] = {prefab, engine::Ref<engine::SceneObject>(copy)};
    return copy;
}

std::shared_ptr<engine::Sprite> ResourcesLoad::GetBundleSprite(kBUNDLE bundle, const std::string& path) {
    // A path that already names its extension must not get a second one: "UI/Icon" is fetched as
    // "UI/Icon.png", and "UI/Icon.png" stays as it is.
    const std::string extension = ExtensionOf(path).empty() ? kEXTENSION_PNG : "";
    return ResourceManager::Instance()->LoadBundle<engine::Sprite>(bundle, path, extension);
}

const std::shared_ptr<engine::Sprite>& ResourcesLoad::EmptySprite() {
    // A failed load leaves the pointer null, so the next call tries again.
    if (!m_NullSprite) m_NullSprite = ResourceManager::LoadResourceSprite(kEMPTY_SPRITE_PATH);
    return m_NullSprite;
}

// Looks up the atlas by kind, fetching and caching it on first use, then asks it for the sprite.
// The last parameter is not read.
std::shared_ptr<engine::Sprite> ResourcesLoad::LoadSpriteFromAtlas(kSPRITE sprite, const std::string& spriteName, bool) {
    if (spriteName.empty()) return EmptySprite();
    auto it = kDICT_SPRITES.find(sprite);
    if (it == kDICT_SPRITES.end()) {
        const std::string path = ResourcesPaths::Instance()->GetAtlasPath(sprite);
        auto atlas = ResourceManager::Instance()->LoadBundle<engine::SpriteAtlas>(kBUNDLE::Atlas, path, ".spriteatlas");
        if (!atlas) {
            // The insert succeeds only the first time for a kind, which limits the warning to one
            // until Clear. The failure itself is not cached, so later calls still try the fetch.
            if (s_ReportedMissingAtlases.insert(sprite).second)
                engine::Log::Warning("no sprite atlas of kind " + std::string(EnumToString(sprite)) + " at \"" + path + "\"");
            return EmptySprite();
        }
        it = kDICT_SPRITES.emplace(sprite, std::move(atlas)).first;
    }
    return it->second->GetSprite(spriteName);
}

void ResourcesLoad::Clear() {
    // Sprites and atlases that callers hold through their own shared pointers outlive this. The
    // empty sprite and the template copies are not dropped here.
    kDICT_SPRITES.clear();
    s_ReportedMissingAtlases.clear();
}

std::shared_ptr<const engine::Template> ResourcesLoad::LoadEffect(const std::string& FolderPath, const std::string& skillName) {
    return LoadObject<engine::Template>(kBUNDLE::Effect, platform::Format("{0}/{1}", {FolderPath, skillName}), ".prefab");
}

std::shared_ptr<const engine::Template> ResourcesLoad::LoadUltimateSkillEffect(bool isPlayer, int characterNumber) {
    // The two sides differ in pack as well as in folder layout, so the same number leads to
    // unrelated addresses.
    if (isPlayer)
        return LoadObject<engine::Template>(
            kBUNDLE::Character, platform::Format("Character/Esper/{0}/Effect/FX_UltimateSkill_{1}", {characterNumber, characterNumber}),
            ".prefab");
    return LoadObject<engine::Template>(
        kBUNDLE::Monster, platform::Format("Monster/Effect/{0}/FX_UltimateSkill_{1}", {characterNumber, characterNumber}), ".prefab");
}

std::shared_ptr<const engine::Template> ResourcesLoad::LoadUltimateCutInSkillEffect(int characterNumber) {
    return LoadObject<engine::Template>(
        kBUNDLE::Character, platform::Format("Character/Esper/{0}/Effect/FX_UltCutIn_{1}", {characterNumber, characterNumber}),
        ".prefab");
}

std::shared_ptr<engine::AudioClip> ResourcesLoad::LoadAudioClip(const SoundData& soundData, bool isBundleClip) {
    std::string path = soundData.FolderPath + "/" + TrimBlanks(soundData.GetPath());
    if (isBundleClip) return ResourceManager::Instance()->LoadBundle<engine::AudioClip>(kBUNDLE::SOUND, path, ".ogg");
    // The JSON reader has to be registered before the first built-in clip is loaded. The static
    // initialiser does that once, and the comma expression merely gives it a value to store.
    static const bool registered =
        (engine::AssetLoaders::Register<engine::AudioClip>(engine::kASSET_KIND::Json, &ReadBuiltInAudioClip), true);
    (void)registered;
    return ResourceManager::LoadResource<engine::AudioClip>(path);
}

std::string ResourcesLoad::SpinePlayableLDPath(UserCharacterData::kCLASS character, int characterIndex) {
    // Placeholders may repeat: Esper with index 12 gives
    // "Character/Esper/12/Spine/Spine_LD_12_SkeletonData".
    return platform::Format("Character/{0}/{1}/Spine/Spine_LD_{1}_SkeletonData", {ClassFolder(character), characterIndex});
}

std::string ResourcesLoad::SpineNPCPath(int characterIndex) {
    return platform::Format("Character/Others/{0}/Spine/Spine_LD_{0}_SkeletonData", {characterIndex});
}

// Takes the animation number first, the reverse of LoadSpineGuidingStory; both are ints, so the
// compiler will not catch a swap. Animation 3 of character 12 gives
// "Character/Esper/12/Story/Ep_3/Spine_GuidingStory_12_03_SkeletonData", with the number padded in
// the file name but not in the folder.
std::string ResourcesLoad::SpineGuidingStoryPath(int animationNumber, int characterIndex) {
    return platform::Format("Character/Esper/{1}/Story/Ep_{0}/Spine_GuidingStory_{1}_{0:D2}_SkeletonData",
                            {animationNumber, characterIndex});
}

std::string ResourcesLoad::SpineMonsterLDPath(int monsterIndex) {
    return platform::Format("Monster/Spine/{0}/Spine_Monster_{0}_SkeletonData", {monsterIndex});
}

std::string ResourcesLoad::SpineBossLDPath(int monsterIndex) {
    return platform::Format("Monster/Spine/{0}/Spine_Monster_Boss_{0}_SkeletonData", {monsterIndex});
}

std::shared_ptr<engine::spine::SkeletonData> ResourcesLoad::LoadSpinePlayableLD(CharacterData::kTYPE character, int characterIndex) {
    std::string path;
    // The table's Actor type maps to the Esper folder, and any type other than Guide or Actor is
    // looked up under Others.
    switch (character) {
    case CharacterData::kTYPE::Guide: path = SpinePlayableLDPath(UserCharacterData::kCLASS::Guide, characterIndex); break;
    case CharacterData::kTYPE::Actor: path = SpinePlayableLDPath(UserCharacterData::kCLASS::Esper, characterIndex); break;
    default: path = SpineNPCPath(characterIndex); break;
    }
    return LoadObject<engine::spine::SkeletonData>(kBUNDLE::Character, path, kEXTENSION_ASSET);
}

std::shared_ptr<engine::spine::SkeletonData> ResourcesLoad::LoadSpinePlayableLD(int characterIndex) {
    const CharacterData* row = TableManager::Instance()->GetCharacterData(characterIndex);
    return row ? LoadSpinePlayableLD(row->Type, characterIndex) : nullptr;
}

std::shared_ptr<engine::spine::SkeletonData> ResourcesLoad::LoadSpineCharacterLD(bool isPlayable, int characterNumber) {
    if (isPlayable) return LoadSpinePlayableLD(characterNumber);
    // The number alone does not tell a monster from a boss, so the boss address is tried only
    // after the monster address yields nothing.
    if (auto monster = LoadObject<engine::spine::SkeletonData>(kBUNDLE::Monster, SpineMonsterLDPath(characterNumber), kEXTENSION_ASSET))
        return monster;
    return LoadObject<engine::spine::SkeletonData>(kBUNDLE::Monster, SpineBossLDPath(characterNumber), kEXTENSION_ASSET);
}

std::shared_ptr<engine::spine::SkeletonData> ResourcesLoad::LoadSpineGuidingStory(int characterNumber, int animationNumber) {
    return LoadObject<engine::spine::SkeletonData>(kBUNDLE::Character, SpineGuidingStoryPath(animationNumber, characterNumber),
                                                   kEXTENSION_ASSET);
}

// Answers by actually loading the skeleton, so it costs a fetch. It is also true for an index
// without a row in the character table.
bool ResourcesLoad::IsNoSkeletonData(int playableCharacterIndex) { return LoadSpinePlayableLD(playableCharacterIndex) == nullptr; }

std::optional<Brackwen::StageNodeTool::StageJsonData> ResourcesLoad::GetStageJsonData(const std::string& stageNodeFileName) {
    const std::string path = platform::Format(kPATH_STAGE_NODE_JSON, {stageNodeFileName});
    auto asset = ResourceManager::Instance()->LoadBundle<engine::TextAsset>(kBUNDLE::Scripts, path, kEXTENSION_JSON);
    // A missing file is passed over silently here, while one that is present but unreadable is
    // logged below.
    if (!asset) return std::nullopt;
    Brackwen::StageNodeTool::StageJsonData data;
    std::string error;
    if (!platform::FromJSONText(asset->Text(), data, &error)) {
        engine::Log::Error("stage map " + path + ".json cannot be read: " + error);
        return std::nullopt;
    }
    return data;
}

StoryCharacterIllust* ResourcesLoad::LoadStoryCharacterIllustPrefab(const std::string& characterIndex, int sceneNumber) {
    // Index "12" and scene 3 give the prefab name "Illust_GuidingStory_12_03".
    return LoadStoryCharacterIllustPrefab(platform::Format(NAME_PREFAB_STORY_CHARACTER_ILLUST, {characterIndex, sceneNumber}));
}

StoryCharacterIllust* ResourcesLoad::LoadStoryCharacterIllustPrefab(const std::string& prefabName) {
    // The result is a component of the shared dormant template copy, so it should be instantiated
    // rather than changed or destroyed.
    return LoadObject<StoryCharacterIllust>(kBUNDLE::Prefabs, std::string(PATH_PREFAB_STORY_CHARACTER_ILLUST) + "/" + prefabName,
                                            ".prefab");
}

std::shared_ptr<engine::Sprite> ResourcesLoad::GetCharacterStanding(CharacterData::kTYPE type, int index) {
    std::string folder;
    switch (type) {
    case CharacterData::kTYPE::Actor: folder = "Esper"; break;
    case CharacterData::kTYPE::Guide: folder = "Guide"; break;
    case CharacterData::kTYPE::OtherNPC: folder = "Others"; break;
    // Other types use their numeric value as the folder name.
    default: folder = std::to_string(static_cast<int>(type)); break;
    }
    return LoadObject<engine::Sprite>(kBUNDLE::Character, platform::Format("Character/{0}/{1}/LD/LD_{1}", {folder, index}),
                                      kEXTENSION_PNG);
}

std::shared_ptr<engine::Sprite> ResourcesLoad::GetDefaultBanner() {
    static constexpr const char* kDEFAULT_BANNER = "NoticeBanner_1_KR";
    // The name serves twice, as the texture's file name and as the name of the sprite inside it.
    // LoadSubObject gives null unless the bundle type is Server.
    return LoadSubObject<engine::Sprite>(kBUNDLE::Textures, platform::Format(kSPRITE_PATH_BANNER, {kDEFAULT_BANNER}), kDEFAULT_BANNER);
}

std::shared_ptr<engine::Sprite> ResourcesLoad::GetLobbyBackground(const std::optional<NamePathMap>& table,
                                                                  const std::string& fileName) const {
    if (fileName.empty() || !table) return nullptr;
    // The table's keys are lower-case, so the name is lowered to make the lookup ignore case.
    auto it = table->find(ResourceManager::ToLowerInvariant(fileName));
    if (it == table->end()) return nullptr;
    return LoadObject<engine::Sprite>(kBUNDLE::Backgrounds, it->second, kEXTENSION_PNG);
}

std::shared_ptr<engine::Sprite> ResourcesLoad::GetLobbyBattleBackground(const std::string& fileName) const {
    return GetLobbyBackground(m_LobbyBattleBackgroundPaths, fileName);
}

std::shared_ptr<engine::Sprite> ResourcesLoad::GetLobbyEtcBackground(const std::string& fileName) const {
    return GetLobbyBackground(m_LobbyEtcBackgroundPaths, fileName);
}

// Rebuilds both tables from the pack's current names. Until it has run, the two lobby getters
// return null.
void ResourcesLoad::CacheLobbyBackgroundPaths() {
    if (!m_LobbyBattleBackgroundPaths) m_LobbyBattleBackgroundPaths.emplace();
    if (!m_LobbyEtcBackgroundPaths) m_LobbyEtcBackgroundPaths.emplace();
    // Old entries must go first: AddResourcePaths never overwrites a key, so a stale path would
    // win over a new one.
    m_LobbyBattleBackgroundPaths->clear();
    m_LobbyEtcBackgroundPaths->clear();
    CacheResourcePath(kBUNDLE::Backgrounds, CachingLobbyBattleBackgroundPath, {"Backgrounds/BattleMap"}, *m_LobbyBattleBackgroundPaths);
    CacheResourcePath(kBUNDLE::Backgrounds, CachingLobbyEtcBackgroundPath, {"Backgrounds/Etc"}, *m_LobbyEtcBackgroundPaths);
}

void ResourcesLoad::CacheResourcePath(kBUNDLE bundle, const platform::Regex& regex, const std::vector<std::string>&,
                                      NamePathMap& result, const std::vector<std::string>* paths) {
    // Names passed in by the caller are taken as they are; the pattern applies only when the
    // bundle manager supplies the list.
    AddResourcePaths(paths ? *paths : BundleManager::Instance()->GetAllBundleNames(bundle, &regex), result);
}

void ResourcesLoad::CacheResourcePath(kBUNDLE bundle, const AssetPathFilter& filter, const std::vector<std::string>&,
                                      NamePathMap& result, const std::vector<std::string>* paths) {
    AddResourcePaths(paths ? *paths : BundleManager::Instance()->GetAllBundleNames(bundle, filter), result);
}

void ResourcesLoad::AddResourcePaths(const std::vector<std::string>& names, NamePathMap& result) {
    // Lowered like the asset names below, otherwise the prefix would not match them.
    const std::string prefix = ResourceManager::ToLowerInvariant(AssetBundleSetting::Instance()->BundleResourcePath());
    for (const std::string& asset : names) {
        if (asset.empty()) continue;
        const std::string name = ResourceManager::ToLowerInvariant(asset);
        // With the resource prefix "Assets/Res/", the asset "Assets/Res/Backgrounds/Etc/Night.png"
        // is stored as "night" -> "backgrounds/etc/night". Prefix and extension are removed
        // because the loader adds both again.
        std::string value = name;
        EraseAll(value, prefix);
        EraseAll(value, ExtensionOf(name));
        result.emplace(FileNameOf(name), std::move(value));
    }
}

bool ResourcesLoad::ContainsActiveSkill(const std::string& input) { return input.find("_ActiveSkill_") != std::string::npos; }

// Inserts the mark after the first underscore-separated piece: "12_Fire_Big" becomes
// "12_ActiveSkill_Fire_Big". Text that already has the mark gets a second one, so
// ContainsActiveSkill is the test to make beforehand.
std::string ResourcesLoad::AddActiveSkill(const std::string& input) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = input.find('_'); at != std::string::npos; at = input.find('_', start)) {
        pieces.push_back(input.substr(start, at - start));
        start = at + 1;
    }
    // The part after the last underscore, or the whole input when there is none; in that case the
    // single piece makes the function return the input unchanged.
    pieces.push_back(input.substr(start));
    if (pieces.size() < 2) return input;
    std::string rest;
    for (size_t i = 1; i < pieces.size(); ++i) rest += (i > 1 ? "_" : "") + pieces[i];
    return pieces[0] + "_ActiveSkill_" + rest;
}

int ResourcesLoad::SpawnerMonsterResourceID(const SpawnerMonData& spawnerMon) {
    // The || binds tighter than the ?:, so either condition alone selects ActorResourceID.
    return spawnerMon.IsBoss || spawnerMon.MonsterType == 1 ? spawnerMon.ActorResourceID : spawnerMon.ActorID;
}
