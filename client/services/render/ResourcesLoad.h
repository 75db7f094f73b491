#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/StageTables.h"
#include "client/data/tables/TableTypes.h"
#include "client/foundation/core/Singleton.h"
#include "client/foundation/content/AssetPathFilter.h"
#include "client/foundation/content/BundleKind.h"
#include "client/foundation/content/BundleManager.h"
#include "client/foundation/content/ResourceManager.h"
#include "client/foundation/content/SpriteKind.h"
#include "client/services/render/StageAchieveGoalBadge.h"
#include "engine/assets/AssetTypes.h"
#include "engine/ui/Text.h"
#include "engine/scene/Component.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "platform/Regex.h"

class SoundData;
class UnitBaseData;
class UIGradient;
class StoryCharacterIllust;
struct SpawnerMonData;
struct BookData;
struct TutorialDialogueData;
namespace engine {
class AudioClip;
class Image;
namespace spine {
class SkeletonData;
}
}
namespace Brackwen::StageNodeTool {
class StageJsonData;
}

// The asset path layer: turns a kind and an id into an asset address, fetches
// the asset and puts pictures on image widgets. Pack assets are at the pack
// settings' resource prefix + path + extension in the pack named by the kind.
class ResourcesLoad : public SingletonObject<ResourcesLoad> {
public:
    enum class kRECT { Vertical = 0, Horizontal = 1 };
    // The art name of an element, by the element's number.
    enum class kELEMENTAL_SPRITE { Enforce = 1, Hetero = 2, Nature = 3, Corrosion = 4, Regulation = 5, Distortion = 6, Control = 7 };
    enum class kSTAGE_NAVI { Off = 1, On = 2, LastStageOn = 3 };
    using ColorPair = std::pair<engine::Color32, engine::Color32>;
    using NamePathMap = std::map<std::string, std::string>;

    static inline const std::string kEMPTY_SPRITE_PATH = "Textures/Empty";
    static inline const std::string kBUNDLE_ATLAS_PATH_FORMAT = "Atlas/{0}";
    static inline const std::string kBUNDLE_ATLAS_PATH_FORMAT_LOCALIZED = "Atlas/{0}_{1}";
    static inline const std::string kSPRITE_PATH_CHARACTER = "Textures/Character/{0}.png";
    static inline const std::string kSPRITE_PATH_GUIDINGSKILL = "Textures/GuidingSkill/{0}.png";
    static inline const std::string kSPRITE_PATH_UI = "Textures/UI/{0}.png";
    static inline const std::string kSPRITE_PATH_COLLECTION = "Textures/Collection/{0}.png";
    static inline const std::string kSPRITE_PATH_GUIDECARD = "Textures/GuideCardIllust/{0}.png";
    static inline const std::string kSPRITE_PATH_BANNER = "Textures/NoticeBanner/{0}.png";
    static inline const std::string kSPRITE_PATH_CHARACTERINFO = "Textures/CharacterInfo/{0}.png";
    static inline const std::string kSPRITE_PATH_GUIDING_STORY = "Textures/GuidingStory/{0}.png";
    static inline const std::string kSPRITE_PATH_PROFILE_ICON = "Textures/ProfileIcon/{0}.png";
    static inline const std::string kSPRITE_PATH_PROFILE_BANNER = "Textures/ProfileBanner/{0}.png";
    static inline const std::string kSPRITE_PATH_FRAME = "Textures/UserProfileFrame/{0}.png";
    static inline const std::string kSPRITE_NAME_CHARACTER_SMALL_FACE = "{0}_smallface";
    static inline const std::string kSPRITE_NAME_CHARACTER_MEDIUM_FACE = "{0}_mediumface";
    static inline const std::string kSPRITE_PATH_STICKER = "Textures/Sticker/{0}.png";
    static inline const std::string kSPRITE_PATH_SEASONPASS = "Textures/SeasonPass/{0}.png";
    static inline const std::string kSPRITE_PATH_ROULETTE = "Textures/Roulette/{0}.png";
    static inline const std::string kSPRITE_PATH_LOBBY_BANNER = "Textures/NoticeBanner/{0}.png";
    static inline const std::string kSPRITE_PATH_BACKGROUND = "Backgrounds/UI/{0}.png";

    static constexpr const char* kEXTENSION_ASSET = ".asset";
    static constexpr const char* kEXTENSION_PNG = ".png";
    static constexpr const char* kEXTENSION_JSON = ".json";
    static constexpr const char* kMAIN_MENU_ICON = "Textures/UI/{0}.png";
    static constexpr const char* kTEXTURE_GACHA_RESOURCE_PATH = "Textures/Gacha/{0}.png";
    static constexpr const char* kSPRITE_GACHA_ILLUST_PATH = "Textures/GachaIllust/{0}.png";
    static constexpr const char* kPATH_ESPER_GACHA_TEXTURE = "Character/Esper/{0}/Gacha";
    static constexpr const char* kPATH_GUIDE_GACHA_TEXTURE = "Character/Guide/{0}/Gacha";
    static constexpr const char* kPATH_STAGE_NODE_JSON = "Scripts/StageNodePlace/{0}";
    static constexpr const char* PATH_PREFAB_STORY_CHARACTER_ILLUST = "Prefabs/Story/GuidingIllust";
    static constexpr const char* NAME_PREFAB_STORY_CHARACTER_ILLUST = "Illust_GuidingStory_{0}_{1:D2}";
    static constexpr const char* kSRPITE_PATH_CHAPTER_THUMBNAIL = "Textures/UI/ChapterListImage_{0:D2}.png";
    static constexpr const char* kSRPITE_NAME_CHAPTER_EDGE = "ChapterList_ListBG_{0:D2}";
    static constexpr const char* kSPRITE_NAME_STAGE_BADGE = "Stage_ClearIcon_{0:D2}";
    static constexpr const char* kSPRITE_NAME_ELEMENTAL_ICON = "Common_{0}";
    static constexpr const char* kSPRITE_NAME_ACTOR_GRADE = "CharacterInfo_Grade_{0}";
    static constexpr const char* kSPRITE_INVENTORY_LIMIT_BREAK_ICON = "Guide_Overlap_0{0}";
    static constexpr const char* kSPRITE_STAGE_CONNECTOR_MAIN = "Stage_StageLine_01_LineOnly";
    static constexpr const char* kSPRITE_STAGE_CONNECTOR_NEXT_MAIN = "Stage_StageLine_01";
    static constexpr const char* kSPRITE_STAGE_CONNECTOR_SIDE = "Stage_StageLine_03_LineOnly";
    static constexpr const char* kSPRITE_STAGE_CONNECTOR_NEXT_SIDE = "Stage_StageLine_03";
    static constexpr const char* kSPRITE_STAGE_NAVIGATION_ICON = "Stage_NavigationButtonIcon_{0:D2}";
    static constexpr const char* kSPRITE_STAGE_NAVIGATION_BUTTON = "Stage_NavigationButtonBG_{0:D2}";

    // One atlas per kind, shared by every caller; filled on the first
    // successful load of a kind, emptied by Clear.
    static inline std::map<kSPRITE, std::shared_ptr<engine::SpriteAtlas>> kDICT_SPRITES;

    ResourcesLoad();

    // ---- Generic fetches ----

    // The asset at prefix + path + extension in the kind's pack. For a
    // component type, the template at that address and the component of that
    // type of its (dormant, shared) copy; null when either is missing.
    template <typename T>
    static auto LoadObject(kBUNDLE bundle, const std::string& path, const std::string& extension) {
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            engine::SceneObject* copy = LoadTemplateObject(bundle, path, extension);
            return copy ? copy->GetComponent<T>() : static_cast<T*>(nullptr);
        } else {
            return ResourceManager::Instance()->LoadBundle<T>(bundle, path, extension);
        }
    }
    // The first sub-asset of type T named `name` (exactly) of the asset at
    // prefix + path (which carries its extension).
    template <typename T>
    static std::shared_ptr<T> LoadSubObject(kBUNDLE bundle, const std::string& path, const std::string& name) {
        const AssetBundleSetting* settings = AssetBundleSetting::Instance();
        if (settings->GetBundleType() != AssetBundleSetting::kBUNDLE_TYPE::Server) return nullptr;
        return BundleManager::Instance()->LoadBundleSubObject<T>(BundleName(bundle), settings->BundleResourcePath() + path, name);
    }
    // The sprite of a whole texture; ".png" is added when the path's last
    // segment has no extension.
    static std::shared_ptr<engine::Sprite> GetBundleSprite(kBUNDLE bundle, const std::string& path);
    // The sprite of that name in the kind's atlas (path from ResourcesPaths).
    // An empty name, or an atlas that cannot be fetched (retried next time),
    // gives the empty sprite; a name the atlas lacks gives null.
    static std::shared_ptr<engine::Sprite> LoadSpriteFromAtlas(kSPRITE sprite, const std::string& spriteName, bool isLocalized = false);
    // Empties the atlas cache (on restart); a missing atlas is logged again.
    static void Clear();
    // The shared empty sprite: the whole built-in texture "Textures/Empty",
    // pivot at the centre; made on first use of the layer.
    static const std::shared_ptr<engine::Sprite>& EmptySprite();

    // ---- Object loaders ----

    static std::shared_ptr<const engine::Template> LoadEffect(const std::string& FolderPath, const std::string& skillName);
    static std::shared_ptr<const engine::Template> LoadUltimateSkillEffect(bool isPlayer, int characterNumber);
    static std::shared_ptr<const engine::Template> LoadUltimateCutInSkillEffect(int characterNumber);
    // FolderPath + "/" + GetPath() (blanks around the name dropped): an ".ogg"
    // of the SOUND pack, or the built-in resource at that path (a description
    // {"length", "frequency"?, "channels"?}). Null when it cannot be loaded.
    static std::shared_ptr<engine::AudioClip> LoadAudioClip(const SoundData& soundData, bool isBundleClip);
    static std::string SpinePlayableLDPath(UserCharacterData::kCLASS character, int characterIndex);
    static std::string SpineNPCPath(int characterIndex);
    static std::string SpineGuidingStoryPath(int animationNumber, int characterIndex);
    static std::string SpineMonsterLDPath(int monsterIndex);
    static std::string SpineBossLDPath(int monsterIndex);
    static std::shared_ptr<engine::spine::SkeletonData> LoadSpinePlayableLD(CharacterData::kTYPE character, int characterIndex);
    // Null when the character table has no row of that index.
    static std::shared_ptr<engine::spine::SkeletonData> LoadSpinePlayableLD(int characterIndex);
    // A non-playable unit: the monster skeleton, else the boss skeleton of the number.
    static std::shared_ptr<engine::spine::SkeletonData> LoadSpineCharacterLD(bool isPlayable, int characterNumber);
    static std::shared_ptr<engine::spine::SkeletonData> LoadSpineGuidingStory(int characterNumber, int animationNumber);
    static bool IsNoSkeletonData(int playableCharacterIndex);
    // The stage map "Scripts/StageNodePlace/<name>.json" of the Scripts pack
    // (include client/data/tables/StageJsonData.h to use it); nothing when the file is
    // missing, or when it does not read as a stage map (logged).
    static std::optional<Brackwen::StageNodeTool::StageJsonData> GetStageJsonData(const std::string& stageNodeFileName);
    static StoryCharacterIllust* LoadStoryCharacterIllustPrefab(const std::string& characterIndex, int sceneNumber);
    static StoryCharacterIllust* LoadStoryCharacterIllustPrefab(const std::string& prefabName);
    static std::shared_ptr<engine::Sprite> GetCharacterStanding(CharacterData::kTYPE type, int index);
    static std::shared_ptr<engine::Sprite> GetDefaultBanner();

    // ---- Lobby background tables (kept by the instance) ----

    // Nothing for an empty name, a name not in the table, or before the tables exist.
    std::shared_ptr<engine::Sprite> GetLobbyBattleBackground(const std::string& fileName) const;
    std::shared_ptr<engine::Sprite> GetLobbyEtcBackground(const std::string& fileName) const;
    void CacheLobbyBackgroundPaths();
    const std::optional<NamePathMap>& LobbyBattleBackgroundPaths() const { return m_LobbyBattleBackgroundPaths; }
    const std::optional<NamePathMap>& LobbyEtcBackgroundPaths() const { return m_LobbyEtcBackgroundPaths; }
    // Adds lower-case file name -> pack path (prefix and extension removed)
    // for each asset name (the pack's names matching `regex` when none are
    // given); the first asset of a file name wins. `folderPathEDITOR` is not read.
    static void CacheResourcePath(kBUNDLE bundle, const platform::Regex& regex, const std::vector<std::string>& folderPathEDITOR,
                                  NamePathMap& result, const std::vector<std::string>* paths = nullptr);
    // The same for the names the filter takes: the path caches' own filters, which read each
    // name without a regular expression.
    static void CacheResourcePath(kBUNDLE bundle, const AssetPathFilter& filter, const std::vector<std::string>& folderPathEDITOR,
                                  NamePathMap& result, const std::vector<std::string>* paths = nullptr);

    static bool ContainsActiveSkill(const std::string& input);
    static std::string AddActiveSkill(const std::string& input);
    static int SpawnerMonsterResourceID(const SpawnerMonData& spawnerMon);

    // ---- Image setters: primitives and sizes ----

    // Sets the sprite; a sprite (not null) also enables the widget.
    static void SetSprite(engine::Image* image, std::shared_ptr<engine::Sprite> sprite);
    static void UpdateTexture(engine::Image* image, kBUNDLE bundle, const std::string& path, bool isSetNativeSize = false);
    // Nothing found: the widget is disabled and keeps its sprite.
    static void UpdateSprite(engine::Image* image, kSPRITE sprite, const std::string& spriteName);
    static void SetEmptySprite(engine::Image* image);
    static void UpdateMaxSize(engine::Image* image, int size);
    static void UpdateMaxSize(engine::Image* image, int size, kRECT direction);
    static void UpdateMaxHeight(engine::Image* image, float height);

    // ---- Image setters ----

    static void UpdateCollectionCharacterListIcon(engine::Image* image, int characterIndex);
    static void UpdateCollectionGuideCardSlot(engine::Image* image, int guideIndex);
    static void UpdateCollectionStoryChapterImage(engine::Image* image, int chapterIndex);
    static void UpdateCollectionStoryChapterSlotIcon(engine::Image* image, bool isOn);
    static void UpdateCollectionStoryGuideSlotCharacter(engine::Image* image, int index);
    static void UpdateCollectionStoryGuideSlotGrade(engine::Image* image, kGRADE grade);
    static void UpdateCollectionIllustSlot(engine::Image* image, const BookData& bookData);
    static void UpdateCollectionPrevent(engine::Image* image);
    static void UpdateCollectionIllustBG(engine::Image* image, const std::string& spriteName);
    // The story's background of a file name, as the story player finds it; the
    // story layer sets it at start-up.
    using StoryBackgroundFinder = std::function<std::shared_ptr<engine::Sprite>(const std::string& spriteName)>;
    static void SetStoryBackgroundFinder(StoryBackgroundFinder finder);
    static void UpdateCollectionMainMenuIcon(engine::Image* image, int index);
    static void UpdateGuidingStoryIllust(engine::Image* image, int esperIndex, int storyIndex);
    static void UpdateGuidingStoryPreventIllust(engine::Image* image, int storyIndex);
    static void UpdateGuidingStoryTeam(engine::Image* image, int esperIndex);
    static void UpdateGuidingStoryFaceChip(engine::Image* image, int esperIndex, int storyIndex);
    static void UpdateCombinationLeftTabIcon(engine::Image* image, const std::string& imageName);
    static void UpdateCombinationSelectIcon(engine::Image* image, const std::string& imageName);
    static void UpdateCombinationGroupKindIcon(engine::Image* image, const std::string& imageName);
    static void UpdateCharacterImage(engine::Image* image, const std::string& spriteFileName);
    static void UpdateGuidingSkillUIImage(engine::Image* image, const std::string& spriteFileName);
    static void UpdateInGameCharacterUIImage(engine::Image* image, const std::string& spriteFileName);
    static void UpdateInGameUIImage(engine::Image* image, const std::string& path);
    static void UpdateAtlasChallenge(engine::Image* image, const std::string& path);
    static void UpdateCharacterSmallFace(engine::Image* image, const std::string& spriteFileName);
    static void UpdateCharacterMediumFace(engine::Image* image, const std::string& spriteFileName);
    static void UpdateCharacterSubImage(engine::Image* image, const std::string& spriteFileName, const std::string& subSpriteFormat);
    static void UpdateGuideSlotImage(engine::Image* image, int guideIndex, bool isSetNativeSize = false);
    static void UpdateInventoryGuideImage(engine::Image* image, int guideIndex, bool isSetNativeSize = false);
    static void UpdateEsperListSlot(engine::Image* image, int index);
    static void UpdateInventoryPairEsperImage(engine::Image* image, int guideIndex);
    static void UpdateGuideCardIllust(engine::Image* image, int index);
    static void UpdateGuideCardFrame(engine::Image* image, kGRADE grade);
    static void UpdateGudieCardRemoveButton(engine::Image* image, kGRADE grade);
    static void UpdateCharacterMemoryImprintFace(engine::Image* image, int index);
    static void UpdateCharacterMemoryImprintPolygon(engine::Image* image, int index);
    static void UpdateSkillTabCharacterIcon(engine::Image* image, int index);
    static void UpdateAIChattingGuideImage(engine::Image* image, int index);
    static void UpdateCharacterStanding(engine::Image* image, UserCharacterData::kCLASS type, int index, bool isNativeSize = false);
    static void UpdateGuidingSkillTexture(engine::Image* image, const std::string& bundleName);
    static void UpdateActorGradeImage(engine::Image* image, kGRADE grade, float height = 0);
    static void UpdateElementalIcon(engine::Image* image, kELEMENTAL elemental, bool applyColor = false);
    static void UpdateStatImage(engine::Image* image, kSTAT statType);
    static void UpdateChipsetFrontImage(engine::Image* image, ChipsetData::kTYPE_GROUP type);
    static void UpdateTeamIcon(engine::Image* image, kTEAM_TYPE teamType);
    static void UpdateArabicNumberImage(engine::Image* image, int number);
    static void UpdateInventoryLimitBreakIcon(engine::Image* image, int promotion);
    static void UpdateGuideBanner(engine::Image* image, int spriteName);
    static void UpdateCharacterSticker(engine::Image* image, const std::string& icon, bool isSetNativeSize = false);
    static void UpdateItemImage(engine::Image* image, int item, bool isSetNativeSize = false);
    static void UpdateInventoryItemImage(engine::Image* image, const std::string& spriteName, bool isSetNativeSize = false);
    static void UpdateProfileFrameImage(engine::Image* image, int index, bool isSetNativeSize = false);
    static void UpdateFrameImage(engine::Image* image, int index, bool isSetNativeSize = false);
    static void UpdateItemSlot(engine::Image* itemImage, UIGradient* background, int itemID);
    static void UpdateItemSlot(engine::Image* itemImage, UIGradient* background, int itemID,
                               const std::function<ColorPair(kGRADE)>& getGradeColor);
    static void UpdateVantrelVcoinImage(engine::Image* image, bool isSetNativeSize = false);
    static void UpdateEnemyInfoStanding(engine::Image* image, const SpawnerMonData& spawnerMon);
    static void UpdateEnemyInfoFace(engine::Image* image, const SpawnerMonData& spawnerMon);
    // Defined with the battle's unit records (client/battle/ResourcesLoadBattle.cpp).
    static void UpdateInGameStanding(bool isPlayer, engine::Image* image, const UnitBaseData& unitBase);
    static void UpdateExplorationCharacterIcon(engine::Image* image, int index);
    static void UpdateExplorationCharacterSlot(engine::Image* image, int index);
    static void UpdateSeasonPass(engine::Image* image, const std::string& name, bool isSetNativeSize = false);
    static void UpdateRouletteResource(engine::Image* image, const std::string& name, bool isSetNativeSize = false);
    static void UpdateLobbyBanner(engine::Image* image, const std::string& name, bool isSetNativeSize = false);
    static void UpdateDailyRewardBackground(engine::Image* image, const std::string& imageName);
    static void UpdateShopPackageIcon(engine::Image* image, const std::string& spriteName, bool isSetNativeSize = false);
    static void UpdateShopFlashIllust(engine::Image* image, const std::string& illustName, bool isSetNativeSize = false);
    static void UpdateShopFlashItem(engine::Image* image, int itemIndex);
    static void UpdateAlbumCover(engine::Image* image, const std::string& fileName);
    static void UpdateProfileIcon(engine::Image* image, int index);
    static void UpdateUserTitleFaceChip(engine::Image* image, int index, int faceChip);
    static void UpdateGachaTexture(engine::Image* image, const std::string& spriteFileName, bool ifNullEmptySprite = true);
    static void UpdateGachaIllustTexture(engine::Image* image, const std::string& spriteFileName, bool ifNullEmptySprite = true);
    static void UpdateGachaEsper(engine::Image* image, const UserCharacterData& data);
    static void UpdateGachaResult(engine::Image* image, int index);
    static void UpdateCharGachaTexture(engine::Image* image, UserCharacterData::kCLASS type, int index, const std::string& assetName);
    static void UpdateGachaOtherPickup(engine::Image* image, UserCharacterData::kCLASS type, int index);
    static void UpdateGachaOtherPickupEsper(engine::Image* image, int index);
    static void UpdateGachaIllust(engine::Image* image, int index);
    static void UpdateGachaIllustEsperCut(engine::Image* image, int index);
    static void UpdateGachaIllustEsperCutBG(engine::Image* image, int index);
    static void UpdateGachaIllust(engine::Image* image, int index, int resultPhotoIndex);
    static void UpdateGachaBestCut(engine::Image* image, int index);
    static void UpdateGachaGuidingStory(engine::Image* image, int index);
    static void UpdateGachaResultSlot(engine::Image* image, UserCharacterData::kCLASS type, int index);
    static void UpdateGachaTeamBG(engine::Image* image, kTEAM_TYPE teamType);
    static void UpdateTeamLogo(engine::Image* image, kTEAM_TYPE teamType, bool setNativeSize = false);
    static void UpdateChapterThumbnail(engine::Image* image, int index);
    static void UpdateChapterEdge(engine::Image* image, int index);
    static void UpdateClearBadge(engine::Image* image, StageAchieveGoalBadge::kBADGE badge);
    static void UpdateStageConnector(engine::Image* image, StageSeqData::kSTAGE_TYPE stageType);
    static void UpdateStageConnectorNext(engine::Image* image, StageSeqData::kSTAGE_TYPE stageType);
    static void UpdateStageNavigation(engine::Image* image, engine::Image* iconImage, kSTAGE_NAVI navi);
    // The dungeon kind is the stage screen's DailyDungeonStage::DungeonType; only its value is read.
    template <typename DungeonType>
    static void UpdateDailyDungeonTabType(engine::Image* image, DungeonType type) {
        UpdateDailyDungeonTab(image, static_cast<int>(type));
    }
    static void UpdateDailyDungeonTab(engine::Image* image, int dungeonType);
    static void UpdateDailyDungeonContentSlotBG(engine::Image* image, const std::string& spriteName);
    static void UpdateDailyDungeonContentSlotItem(engine::Image* image, const std::string& spriteName);
    static void UpdateDailyDungeonBanner(engine::Image* image, DungeonMainGroupData::kMAIN_GROUP mainGroup);
    static void UpdateDailyDungeonTeamIcon(engine::Image* image, kTEAM_TYPE type);
    static void UpdateChallengeGradeIcon(engine::Image* image, int grade);
    static void UpdateChallengeGauge(engine::Image* image, int grade);
    static void UpdateChallengeResultBg(const std::vector<engine::Image*>& images, bool isWin);
    static void UpdateTutorialPortrait(engine::Image* image, const TutorialDialogueData& data);

private:
    static engine::SceneObject* LoadTemplateObject(kBUNDLE bundle, const std::string& path, const std::string& extension);
    std::shared_ptr<engine::Sprite> GetLobbyBackground(const std::optional<NamePathMap>& table, const std::string& fileName) const;

    static void AddResourcePaths(const std::vector<std::string>& names, NamePathMap& result);

    AssetPathFilter CachingLobbyBattleBackgroundPath;
    AssetPathFilter CachingLobbyEtcBackgroundPath;
    std::optional<NamePathMap> m_LobbyBattleBackgroundPaths;
    std::optional<NamePathMap> m_LobbyEtcBackgroundPaths;
    static inline std::shared_ptr<engine::Sprite> m_NullSprite;
    // Kinds whose missing atlas was logged since the last Clear.
    static inline std::set<kSPRITE> s_ReportedMissingAtlases;
};
