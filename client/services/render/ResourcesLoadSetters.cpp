/*
 * Turns ids, enums and table rows into asset names and puts the matching sprites on UI images.
 * Names reach an image by two main routes: standalone textures are loaded by Sub, Whole or
 * WholePng and assigned by Show, while atlas sprites go through UpdateSprite. The routes differ on
 * a miss: Show clears the sprite or puts the empty one in, and UpdateSprite disables the image.
 * SetSprite is the shared last step of both and enables the image again once a sprite is found.
 * Two function-local statics hold state between calls: the story background finder, which has to
 * be set before story backgrounds can appear, and the element icon cache.
 */
#include <cmath>
#include <unordered_map>

#include "client/foundation/core/Constants.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/BookTables.h"
#include "client/data/tables/DialogueTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ChipsetTables.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/EnumExtension.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/content/BundleKind.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/CutscenePicture.h"
#include "client/services/render/ColorHelper.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "platform/Format.h"

namespace {
using Sprite = std::shared_ptr<engine::Sprite>;
using platform::Format;

// Whether native size is applied before or after the empty fallback.
enum class kNATIVE { None, Before, After };

// Last step for sprites loaded from textures. The caller has already loaded the sprite when this
// runs, so a null image costs a load here but changes nothing. With emptyFallback false, a missing
// sprite leaves the image with no sprite and its enabled state as it was.
void Show(engine::Image* image, Sprite sprite, bool emptyFallback, kNATIVE native = kNATIVE::None) {
    if (!image) return;
    // Read before the move below: a moved-from shared_ptr is null, so testing the sprite
    // afterwards would report each one as missing and put the empty sprite over good art.
    const bool found = sprite != nullptr;
    ResourcesLoad::SetSprite(image, std::move(sprite));
    // Sizing at this point follows the requested sprite; if that is missing, the empty sprite put
    // in next does not resize the image.
    if (native == kNATIVE::Before) image->SetNativeSize();
    if (!found && emptyFallback) ResourcesLoad::SetEmptySprite(image);
    // Sizing at this point follows whatever ended up on the image, so a missing sprite gives it
    // the native size of the empty one.
    if (native == kNATIVE::After) image->SetNativeSize();
}

// Maps a caller's yes/no flag to a moment for Show; a false flag gives None whatever moment was
// passed.
kNATIVE NativeWhen(bool asked, kNATIVE when = kNATIVE::Before) { return asked ? when : kNATIVE::None; }

// A texture pattern filled with the name, and its sub-sprite of that name.
Sprite Sub(const std::string& pattern, const std::string& name, kBUNDLE bundle = kBUNDLE::Textures) {
    // The name is used twice, as the file part of the path and as the key of the sub-sprite
    // inside, so this suits only textures whose sub-sprite is called the same as the file.
    // UpdateCharacterSubImage covers the case where the two differ.
    return ResourcesLoad::LoadSubObject<engine::Sprite>(bundle, Format(pattern, {name}), name);
}

// The path goes in as it stands, with no extension added; WholePng is the variant that passes the
// PNG extension along.
Sprite Whole(const std::string& path, kBUNDLE bundle = kBUNDLE::Textures) { return ResourcesLoad::GetBundleSprite(bundle, path); }

Sprite WholePng(const std::string& path, kBUNDLE bundle = kBUNDLE::Textures) {
    return ResourcesLoad::LoadObject<engine::Sprite>(bundle, path, ResourcesLoad::kEXTENSION_PNG);
}

std::string GradeName(kGRADE grade) { return std::string(EnumToString(grade)); }

// Gives the spelling that goes into elemental icon sprite names. The two enums are matched by
// number alone, so a value renumbered in either one silently selects another element's art.
std::string ElementArtName(kELEMENTAL elemental) {
    const auto art = static_cast<ResourcesLoad::kELEMENTAL_SPRITE>(static_cast<int>(elemental));
    switch (art) {
    case ResourcesLoad::kELEMENTAL_SPRITE::Enforce: return "Enforce";
    case ResourcesLoad::kELEMENTAL_SPRITE::Hetero: return "Hetero";
    case ResourcesLoad::kELEMENTAL_SPRITE::Nature: return "Nature";
    case ResourcesLoad::kELEMENTAL_SPRITE::Corrosion: return "Corrosion";
    case ResourcesLoad::kELEMENTAL_SPRITE::Regulation: return "Regulation";
    case ResourcesLoad::kELEMENTAL_SPRITE::Distortion: return "Distortion";
    case ResourcesLoad::kELEMENTAL_SPRITE::Control: return "Control";
    }
    // Reached only by a value with no case above, since each case returns; the decimal number then
    // stands in for the name.
    return std::to_string(static_cast<int>(elemental));
}

// Side-story stages are the type values 11 to 14, both ends included, so 10 and 15 count as main.
// A new side-story type outside that span needs this range widened, or the stage connectors draw
// it in the main style.
bool IsSideStory(StageSeqData::kSTAGE_TYPE type) {
    const int n = static_cast<int>(type);
    return n >= 11 && n <= 14;
}

// Folder name for character art. A class that is neither Esper nor Guide still yields a usable
// path segment, "None", so the load that follows simply finds or misses that folder.
std::string CharacterClassFolder(UserCharacterData::kCLASS type) {
    switch (type) {
    case UserCharacterData::kCLASS::Esper: return "Esper";
    case UserCharacterData::kCLASS::Guide: return "Guide";
    default: return "None";
    }
}

// The frame of an item: a common frame for index 0, else the item row's icon.
void UpdateFrame(engine::Image* image, int index, bool isSetNativeSize, const char* common) {
    // Tested here, ahead of Show's own test, so that a null image skips the table lookup and the
    // texture load.
    if (!image) return;
    std::string name = common;
    // Index 0 means no frame chosen and does not touch the item table.
    if (index != 0) {
        const Item* row = TableManager::Instance()->GetItem(index);
        if (!row) {
            // A missing row shows the empty sprite, and the size is left alone even when native
            // size was asked for. A row whose texture is missing ends differently: Show is told
            // not to fall back, so the sprite is cleared.
            ResourcesLoad::SetEmptySprite(image);
            return;
        }
        name = row->Icon;
    }
    Show(image, Sub(ResourcesLoad::kSPRITE_PATH_FRAME, name), false, NativeWhen(isSetNativeSize));
}

// Holds the finder in a function-local static, which is built on first use and so is ready however
// early it is set. It returns a reference so that the setter and the reader work on the same
// object.
ResourcesLoad::StoryBackgroundFinder& StoryBackgroundFinderHook() {
    static ResourcesLoad::StoryBackgroundFinder finder;
    return finder;
}

// Without the story layer's finder no story background is found (said once).
Sprite StoryBackground(const std::string& spriteName) {
    // The finder is looked up on each call, so one set later takes effect from the next request
    // on; an unset finder tests as false and falls through to the error.
    if (const ResourcesLoad::StoryBackgroundFinder& finder = StoryBackgroundFinderHook()) return finder(spriteName);
    // The flag is not reset, so screens that ask for many backgrounds log one error in the whole
    // run, even if a finder is set and later removed.
    static bool reported = false;
    if (!reported) {
        reported = true;
        engine::Log::Error("ResourcesLoad: no story background finder is set; story backgrounds show nothing");
    }
    return nullptr;
}
} // namespace

// Replaces any finder set before. Passing an empty one goes back to the state in which story
// backgrounds resolve to null.
void ResourcesLoad::SetStoryBackgroundFinder(StoryBackgroundFinder finder) { StoryBackgroundFinderHook() = std::move(finder); }

// ---- Primitives and sizes ----

void ResourcesLoad::SetSprite(engine::Image* image, std::shared_ptr<engine::Sprite> sprite) {
    if (!image) return;
    // Undoes the disabling done by UpdateSprite on an earlier miss; without it a reused image
    // would stay hidden after receiving a valid sprite. A null sprite leaves the enabled state
    // untouched.
    if (sprite) image->SetEnabled(true);
    image->SetSprite(std::move(sprite));
}

void ResourcesLoad::UpdateTexture(engine::Image* image, kBUNDLE bundle, const std::string& path, bool isSetNativeSize) {
    // No fallback is asked for, so a path that is not found clears the image's sprite.
    Show(image, GetBundleSprite(bundle, path), false, NativeWhen(isSetNativeSize));
}

void ResourcesLoad::UpdateSprite(engine::Image* image, kSPRITE sprite, const std::string& spriteName) {
    if (!image) return;
    // Found first and assigned later, because a miss must not clear the image: it keeps its old
    // sprite and is only disabled, until a later SetSprite with a real sprite enables it.
    auto found = LoadSpriteFromAtlas(sprite, spriteName, false);
    if (!found) {
        image->SetEnabled(false);
        return;
    }
    SetSprite(image, std::move(found));
}

void ResourcesLoad::SetEmptySprite(engine::Image* image) { SetSprite(image, EmptySprite()); }

// Shrinks the image to fit a square of the given side, keeping its proportions; an image that
// already fits is not enlarged. For example, 400 by 200 with size 100 gives scales 0.25 and 0.5,
// the smaller wins, and the result is 100 by 50.
void ResourcesLoad::UpdateMaxSize(engine::Image* image, int size) {
    if (!image) return;
    engine::Transform* rect = image->GetSceneObject()->GetTransform();
    const engine::Vector2 current = rect->SizeDelta();
    // Fractions are dropped before the comparison, so a side of 100.9 counts as fitting a size of
    // 100 and is left as it is.
    const float w = std::trunc(current.x), h = std::trunc(current.y);
    if (w <= size && h <= size) return;
    // Both divisions are in floating point because w and h are floats. The smaller ratio is the
    // one that brings both sides within the limit.
    const float scale = std::min(size / w, size / h);
    rect->SetSizeDelta({std::trunc(w * scale), std::trunc(h * scale)});
}

// Fits the image first, then forces the side named by direction to exactly size and scales the
// other by the same ratio. Unlike the plain version this can enlarge: 50 by 25 with size 100 and
// Horizontal becomes 100 by 50. The other side may also pass the limit: 400 by 200 with Vertical
// is fitted to 100 by 50, then becomes 200 by 100.
void ResourcesLoad::UpdateMaxSize(engine::Image* image, int size, kRECT direction) {
    if (!image) return;
    UpdateMaxSize(image, size);
    engine::Transform* rect = image->GetSceneObject()->GetTransform();
    const engine::Vector2 fitted = rect->SizeDelta();
    // The fitted sides are divisors below. Truncation in the first step can bring a very thin side
    // down to 0, and such an image keeps its fitted size.
    if (fitted.x <= 0 || fitted.y <= 0) return;
    if (direction == kRECT::Horizontal)
        rect->SetSizeDelta({std::trunc(static_cast<float>(size)), std::trunc(fitted.y * size / fitted.x)});
    else if (direction == kRECT::Vertical)
        rect->SetSizeDelta({std::trunc(fitted.x * size / fitted.y), std::trunc(static_cast<float>(size))});
}

// Scales the image to the given height in proportion, up as well as down: a native 200 by 100 with
// height 50 becomes 100 by 50.
void ResourcesLoad::UpdateMaxHeight(engine::Image* image, float height) {
    if (!image) return;
    // Has to come before the size is read, because the ratio is taken from the sprite's native
    // size and not from what an earlier call left on the transform.
    image->SetNativeSize();
    engine::Transform* rect = image->GetSceneObject()->GetTransform();
    const engine::Vector2 native = rect->SizeDelta();
    // A zero native height would be divided by below; the image is left at its native size.
    if (native.y <= 0) return;
    rect->SetSizeDelta({native.x / native.y * height, height});
}

// ---- Collection ----

void ResourcesLoad::UpdateCollectionCharacterListIcon(engine::Image* image, int characterIndex) {
    // The inner Format builds the file name and the outer one places it in the UI texture path, so
    // index 12 asks for Collection_CharacterListFace_12. The other nested Format calls work the
    // same way.
    Show(image, Whole(Format(kSPRITE_PATH_UI, {Format("Collection_CharacterListFace_{0}", {characterIndex})})), true);
}

void ResourcesLoad::UpdateCollectionGuideCardSlot(engine::Image* image, int guideIndex) {
    Show(image, Whole(Format(kSPRITE_PATH_UI, {Format("Collection_Guidecard_{0}", {guideIndex})})), false, kNATIVE::Before);
}

void ResourcesLoad::UpdateCollectionStoryChapterImage(engine::Image* image, int chapterIndex) {
    // The chapter number is padded to two digits: chapter 3 asks for Collection_Chapter03.
    Show(image, Whole(Format(kSPRITE_PATH_COLLECTION, {Format("Collection_Chapter{0:D2}", {chapterIndex})})), false);
}

void ResourcesLoad::UpdateCollectionStoryChapterSlotIcon(engine::Image* image, bool isOn) {
    // Both states come from the Collection atlas, so a locked chapter gets a lock icon and not an
    // empty slot.
    UpdateSprite(image, kSPRITE::Collection, isOn ? "Collection_Story_OpenIcon" : "Collection_Illust_LockIcon");
}

void ResourcesLoad::UpdateCollectionStoryGuideSlotCharacter(engine::Image* image, int index) {
    Show(image, Whole(Format(kSPRITE_PATH_UI, {Format("Collection_GuidingStory_{0}", {index})})), true, kNATIVE::Before);
}

void ResourcesLoad::UpdateCollectionStoryGuideSlotGrade(engine::Image* image, kGRADE grade) {
    // UpdateSprite makes this test for itself; it is repeated for the SetNativeSize call at the
    // end, which would otherwise go through a null pointer.
    if (!image) return;
    // SR and SSR are the only grades given a sprite name; other grades pass an empty name to the
    // atlas lookup.
    const std::string name = grade == kGRADE::SR ? "Collection_GuidingStory_SR" : grade == kGRADE::SSR ? "Collection_GuidingStory_SSR" : "";
    UpdateSprite(image, kSPRITE::Collection, name);
    image->SetNativeSize();
}

// Chooses where the thumbnail is looked up. For the Image type the lobby background group decides
// between cutscene pictures, battle backgrounds and the story finder; two further types read the
// collection textures. None of these branches falls back to the empty sprite.
void ResourcesLoad::UpdateCollectionIllustSlot(engine::Image* image, const BookData& bookData) {
    if (!image) return;
    if (bookData.Type == BookData::kTYPE::Image) {
        switch (bookData.LobbyBackGroundGroup) {
        case BookData::LOBBY_BACKGROUND_GROUP::StoryCutscene:
            SetSprite(image, CutscenePicture::Load(bookData.IsPrevent, bookData.Thumbnail));
            break;
        case BookData::LOBBY_BACKGROUND_GROUP::Battle: SetSprite(image, Instance()->GetLobbyBattleBackground(bookData.Thumbnail)); break;
        case BookData::LOBBY_BACKGROUND_GROUP::StoryBackground:
            SetSprite(image, StoryBackground(bookData.Thumbnail));
            break;
        // A group with no source clears the sprite, so a reused slot does not keep the picture of
        // its previous entry.
        default: image->SetSprite(nullptr); break;
        }
        return;
    }
    // The remaining types are compared by number, so renumbering BookData::kTYPE breaks this check
    // without a compile error. Types other than 2 and 3 leave the image exactly as it was.
    const int type = static_cast<int>(bookData.Type);
    if (type == 2 || type == 3) Show(image, Whole(Format(kSPRITE_PATH_COLLECTION, {bookData.Thumbnail})), false);
}

void ResourcesLoad::UpdateCollectionPrevent(engine::Image* image) { Show(image, Whole("Textures/UI/Profile_Scene_IsPrevent"), false); }

void ResourcesLoad::UpdateCollectionIllustBG(engine::Image* image, const std::string& spriteName) {
    // Goes through the finder, so before one is set this clears the sprite.
    SetSprite(image, StoryBackground(spriteName));
}

void ResourcesLoad::UpdateCollectionMainMenuIcon(engine::Image* image, int index) {
    // Index 1 selects the Esper icon and any other index the Guide icon, with no range check.
    Show(image, Whole(Format(kMAIN_MENU_ICON, {Format("Collection_MainMenuIcon_{0}", {index == 1 ? "Esper" : "Guide"})})), false);
}

// ---- Guiding stories ----

void ResourcesLoad::UpdateGuidingStoryIllust(engine::Image* image, int esperIndex, int storyIndex) {
    Show(image, Whole(Format(kSPRITE_PATH_GUIDING_STORY, {Format("Scene_GuidingStory_{0}_{1}", {esperIndex, storyIndex})})), false);
}

void ResourcesLoad::UpdateGuidingStoryPreventIllust(engine::Image* image, int storyIndex) {
    Show(image, Whole(Format(kSPRITE_PATH_GUIDING_STORY, {Format("Scene_GuidingStory_Common{0:D2}_IsPrevent", {storyIndex})})), false);
}

void ResourcesLoad::UpdateGuidingStoryTeam(engine::Image* image, int esperIndex) {
    if (!image) return;
    const ActorData* actor = TableManager::Instance()->GetActorData(esperIndex);
    // The team is known only through the actor's row, so without a row no name can be built and
    // the empty sprite is shown.
    if (!actor) {
        SetEmptySprite(image);
        return;
    }
    // The literal is a lookup key: its spelling has to equal the texture's name letter for letter,
    // and a changed letter asks for another texture.
    const std::string name = Format("Bg_GuidingStroy_{0}", {EnumExtension::ToAssetString(actor->TeamType)});
    Show(image, Whole(Format(kSPRITE_PATH_GUIDING_STORY, {name})), false);
}

void ResourcesLoad::UpdateGuidingStoryFaceChip(engine::Image* image, int esperIndex, int storyIndex) {
    Show(image, Whole(Format(kSPRITE_PATH_GUIDING_STORY, {Format("Ld_GudingStory_{0}_FC_{1}", {esperIndex, storyIndex})})), false);
}

// ---- Crafting ----

void ResourcesLoad::UpdateCombinationLeftTabIcon(engine::Image* image, const std::string& imageName) {
    // This is an atlas lookup, so an unknown name hides the image. The select icon below takes its
    // name to the UI textures instead, where an unknown name clears the sprite.
    UpdateSprite(image, kSPRITE::Combination, imageName);
}

void ResourcesLoad::UpdateCombinationSelectIcon(engine::Image* image, const std::string& imageName) {
    Show(image, Whole(Format(kSPRITE_PATH_UI, {imageName})), false, kNATIVE::Before);
}

void ResourcesLoad::UpdateCombinationGroupKindIcon(engine::Image* image, const std::string& imageName) {
    UpdateSprite(image, kSPRITE::DailyDungeon, imageName);
}

// ---- Characters ----

void ResourcesLoad::UpdateCharacterImage(engine::Image* image, const std::string& spriteFileName) {
    // Loads the same texture as UpdateInGameCharacterUIImage does for a given name; the two differ
    // only on a miss, where this one shows the empty sprite and the in-game one clears the image.
    Show(image, Sub(kSPRITE_PATH_UI, spriteFileName), true);
}

void ResourcesLoad::UpdateGuidingSkillUIImage(engine::Image* image, const std::string& spriteFileName) {
    Show(image, Sub(kSPRITE_PATH_GUIDINGSKILL, spriteFileName), false);
}

void ResourcesLoad::UpdateInGameCharacterUIImage(engine::Image* image, const std::string& spriteFileName) {
    Show(image, Sub(kSPRITE_PATH_UI, spriteFileName), false);
}

void ResourcesLoad::UpdateInGameUIImage(engine::Image* image, const std::string& path) { UpdateSprite(image, kSPRITE::InGame, path); }

void ResourcesLoad::UpdateAtlasChallenge(engine::Image* image, const std::string& path) { UpdateSprite(image, kSPRITE::Challenge, path); }

void ResourcesLoad::UpdateCharacterSmallFace(engine::Image* image, const std::string& spriteFileName) {
    // Small and medium faces are two sub-sprites of one character texture; the format string
    // passed here is what selects between them.
    UpdateCharacterSubImage(image, spriteFileName, kSPRITE_NAME_CHARACTER_SMALL_FACE);
}

void ResourcesLoad::UpdateCharacterMediumFace(engine::Image* image, const std::string& spriteFileName) {
    UpdateCharacterSubImage(image, spriteFileName, kSPRITE_NAME_CHARACTER_MEDIUM_FACE);
}

// The file name fills two patterns: the path of the character's texture and the name of the
// sub-sprite in it. Sub cannot be used here because it expects both names to be equal.
void ResourcesLoad::UpdateCharacterSubImage(engine::Image* image, const std::string& spriteFileName, const std::string& subSpriteFormat) {
    Show(image,
         LoadSubObject<engine::Sprite>(kBUNDLE::Textures, Format(kSPRITE_PATH_CHARACTER, {spriteFileName}),
                                       Format(subSpriteFormat, {spriteFileName})),
         false);
}

void ResourcesLoad::UpdateGuideSlotImage(engine::Image* image, int guideIndex, bool isSetNativeSize) {
    // Native size is applied after the fallback, so a missing guide takes the empty sprite's size.
    // UpdateInventoryGuideImage applies it before, so there the empty sprite does not set the
    // size.
    Show(image, Sub(kSPRITE_PATH_UI, Format("TeamGuide_{0}", {guideIndex})), true, NativeWhen(isSetNativeSize, kNATIVE::After));
}

void ResourcesLoad::UpdateInventoryGuideImage(engine::Image* image, int guideIndex, bool isSetNativeSize) {
    Show(image, Sub(kSPRITE_PATH_UI, Format("GuideItem_{0}", {guideIndex})), true, NativeWhen(isSetNativeSize));
}

void ResourcesLoad::UpdateEsperListSlot(engine::Image* image, int index) {
    Show(image, Sub(kSPRITE_PATH_UI, Format("CharacterInfoSlotFace_{0}", {index})), true);
}

void ResourcesLoad::UpdateInventoryPairEsperImage(engine::Image* image, int guideIndex) {
    // Uses the same CharacterInfoSlotFace art as UpdateEsperListSlot, so renaming those textures
    // affects both setters.
    Show(image, Sub(kSPRITE_PATH_UI, Format("CharacterInfoSlotFace_{0}", {guideIndex})), true);
}

void ResourcesLoad::UpdateGuideCardIllust(engine::Image* image, int index) {
    Show(image, Sub(kSPRITE_PATH_GUIDECARD, Format("GuideCardIllust_{0}", {index})), true);
}

void ResourcesLoad::UpdateGuideCardFrame(engine::Image* image, kGRADE grade) {
    if (!image) return;
    engine::Transform* rect = image->GetSceneObject()->GetTransform();
    // The size is saved before the frame is swapped and written back afterwards, so the slot keeps
    // the size its layout gave it whichever grade is shown.
    const engine::Vector2 size = rect->SizeDelta();
    Show(image, Sub(kSPRITE_PATH_UI, "CharacterInfo_GuideCardSlot_" + GradeName(grade)), false);
    rect->SetSizeDelta(size);
}

void ResourcesLoad::UpdateGudieCardRemoveButton(engine::Image* image, kGRADE grade) {
    UpdateSprite(image, kSPRITE::CharacterInfo, "GuideCard_X_Button_" + GradeName(grade));
}

void ResourcesLoad::UpdateCharacterMemoryImprintFace(engine::Image* image, int index) {
    Show(image, Sub(kSPRITE_PATH_CHARACTERINFO, Format("Ld_MemoryImprint_{0}_FC", {index})), true);
}

void ResourcesLoad::UpdateCharacterMemoryImprintPolygon(engine::Image*, int) {}

void ResourcesLoad::UpdateSkillTabCharacterIcon(engine::Image* image, int index) {
    Show(image, Sub(kSPRITE_PATH_CHARACTERINFO, Format("Ld_Skill_{0}_FC", {index})), true);
}

void ResourcesLoad::UpdateAIChattingGuideImage(engine::Image* image, int index) {
    Show(image, Sub(kSPRITE_PATH_UI, Format("AIChattingFace_{0}", {index})), false);
}

void ResourcesLoad::UpdateCharacterStanding(engine::Image* image, UserCharacterData::kCLASS type, int index, bool isNativeSize) {
    // The index fills both the folder and the file: Esper 7 loads Character/Esper/7/LD/LD_7 from
    // the Character bundle. A missing picture shows the empty sprite, with any native sizing done
    // before that.
    Show(image, WholePng(Format("Character/{0}/{1}/LD/LD_{1}", {CharacterClassFolder(type), index}), kBUNDLE::Character), true,
         NativeWhen(isNativeSize));
}

void ResourcesLoad::UpdateGuidingSkillTexture(engine::Image* image, const std::string& bundleName) {
    // The argument is a file name below the GuidingSkill folder; the bundle itself is fixed to
    // Textures.
    Show(image, WholePng("Textures/GuidingSkill/" + bundleName), true);
}

void ResourcesLoad::UpdateActorGradeImage(engine::Image* image, kGRADE grade, float height) {
    if (!image) return;
    UpdateSprite(image, kSPRITE::CharacterInfo, Format(kSPRITE_NAME_ACTOR_GRADE, {GradeName(grade)}));
    // Runs after the sprite is set because UpdateMaxHeight starts from the native size of the
    // current sprite. A height of 0 means the image keeps its present size.
    if (height != 0) UpdateMaxHeight(image, height);
}

namespace {

// An element's icon: its sprite name and its colour, worked out once per element (both follow
// from the element alone).
struct ElementalIcon {
    std::string spriteName;
    engine::Color color;
};

// Looks the element up and builds the name and colour only on the first request. The returned
// reference stays valid while other elements are added, since an unordered_map does not move its
// elements when it grows and nothing is erased here. The map is filled without a lock, so calls
// have to stay on one thread.
const ElementalIcon& ElementalIconOf(kELEMENTAL elemental) {
    static std::unordered_map<int, ElementalIcon> icons;
    const int key = static_cast<int>(elemental);
    auto it = icons.find(key);
    if (it == icons.end())
        it = icons.emplace(key, ElementalIcon{Format(ResourcesLoad::kSPRITE_NAME_ELEMENTAL_ICON, {ElementArtName(elemental)}),
                                              ColorHelper::ElementalIconColorHelper(elemental).ToColor()})
                 .first;
    return it->second;
}

} // namespace

void ResourcesLoad::UpdateElementalIcon(engine::Image* image, kELEMENTAL elemental, bool applyColor) {
    if (!image) return;
    const ElementalIcon& icon = ElementalIconOf(elemental);
    UpdateSprite(image, kSPRITE::Common, icon.spriteName);
    // The colour is set even when the atlas has no such sprite. With applyColor false the image
    // keeps its present tint, which matters for images reused from a tinted icon.
    if (applyColor) image->SetColor(icon.color);
}

void ResourcesLoad::UpdateStatImage(engine::Image* image, kSTAT statType) {
    const char* name = nullptr;
    // Matched on the enum's numeric values, so they are part of the contract here: 700 gives
    // CharacterInfo_Status_CRI_DMG, and a renumbered stat would pick another icon or none.
    switch (static_cast<int>(statType)) {
    case 100: name = "ATK"; break;
    case 200: name = "DEF"; break;
    case 300: name = "HP"; break;
    case 400: name = "SPD"; break;
    case 500: name = "MNT"; break;
    case 600: name = "CRI"; break;
    case 700: name = "CRI_DMG"; break;
    case 800: name = "EFT_HIT"; break;
    case 900: name = "EFT_RES"; break;
    case 1000: name = "HIT"; break;
    case 1100: name = "AVD"; break;
    default: break;
    }
    // The prefix is added only when a case matched; otherwise the lookup gets an empty name and
    // not a bare prefix.
    UpdateSprite(image, kSPRITE::CharacterInfo, name ? std::string("CharacterInfo_Status_") + name : std::string());
}

void ResourcesLoad::UpdateChipsetFrontImage(engine::Image* image, ChipsetData::kTYPE_GROUP type) {
    std::string group;
    switch (type) {
    case ChipsetData::kTYPE_GROUP::Atk: group = "ATK"; break;
    case ChipsetData::kTYPE_GROUP::Def: group = "DEF"; break;
    case ChipsetData::kTYPE_GROUP::Hp: group = "HP"; break;
    case ChipsetData::kTYPE_GROUP::None: group = "NONE"; break;
    // A group with no case uses its number as the prefix, so a chipset type added later is looked
    // up under its number until it gets a case here.
    default: group = std::to_string(static_cast<int>(type)); break;
    }
    UpdateSprite(image, kSPRITE::CharacterInfo, group + "_Chip_Front");
}

void ResourcesLoad::UpdateTeamIcon(engine::Image* image, kTEAM_TYPE teamType) {
    // The team part comes from ToAssetString; UpdateDailyDungeonTeamIcon uses its own list of
    // names because its stickers are named differently.
    UpdateSprite(image, kSPRITE::Common, "Common_Icon_" + EnumExtension::ToAssetString(teamType));
}

void ResourcesLoad::UpdateArabicNumberImage(engine::Image* image, int number) {
    // The number is not padded: 7 asks for Common_Arabic_7.
    UpdateSprite(image, kSPRITE::Common, Format("Common_Arabic_{0}", {number}));
}

void ResourcesLoad::UpdateInventoryLimitBreakIcon(engine::Image* image, int promotion) {
    UpdateSprite(image, kSPRITE::Inventory, Format(kSPRITE_INVENTORY_LIMIT_BREAK_ICON, {promotion}));
}

void ResourcesLoad::UpdateGuideBanner(engine::Image* image, int spriteName) {
    Show(image, Sub(kSPRITE_PATH_UI, Format("GuideBanner_{0}", {spriteName})), false);
}

// ---- Items ----

void ResourcesLoad::UpdateCharacterSticker(engine::Image* image, const std::string& icon, bool isSetNativeSize) {
    UpdateInventoryItemImage(image, icon, isSetNativeSize);
}

// Picks the art by item type, because not all items are drawn from their Icon: guides use their
// GuideID, designated tickets the ActorID of the character they name, and the two frame types
// their own setters. The remaining types use the item icon.
void ResourcesLoad::UpdateItemImage(engine::Image* image, int item, bool isSetNativeSize) {
    if (!image) return;
    const Item* row = TableManager::Instance()->GetItem(item);
    if (!row) {
        // An unknown item shows the empty sprite and skips native sizing, even if it was asked
        // for.
        SetEmptySprite(image);
        return;
    }
    switch (row->ItemType) {
    case Item::kITEM_TYPE::Guide: UpdateInventoryGuideImage(image, row->GuideID, isSetNativeSize); break;
    case Item::kITEM_TYPE::EsperDesignatedTicket:
        // Shows the profile picture of the row's actor: ActorID 7 loads Ld_Profile_7_0. A missing
        // picture clears the sprite here, while UpdateProfileIcon shows the empty one for the same
        // name.
        Show(image, WholePng(Format("Textures/ProfileIcon/Ld_Profile_{0}_0", {row->ActorID})), false, NativeWhen(isSetNativeSize));
        break;
    // The item's own index is passed and not its icon name, because the frame setters look the row
    // up themselves.
    case Item::kITEM_TYPE::ProfileFrame: UpdateProfileFrameImage(image, item, isSetNativeSize); break;
    case Item::kITEM_TYPE::IllustFrame: UpdateFrameImage(image, item, isSetNativeSize); break;
    default: UpdateInventoryItemImage(image, row->Icon, isSetNativeSize); break;
    }
}

void ResourcesLoad::UpdateInventoryItemImage(engine::Image* image, const std::string& spriteName, bool isSetNativeSize) {
    // Shared end point for item icons, stickers and the shop's package fallback, so a change to
    // the folder or to the fallback reaches them all.
    Show(image, Whole(Format("Textures/ItemIcon/{0}", {spriteName})), true, NativeWhen(isSetNativeSize));
}

void ResourcesLoad::UpdateProfileFrameImage(engine::Image* image, int index, bool isSetNativeSize) {
    UpdateFrame(image, index, isSetNativeSize, "Frame_Profile_Common_00");
}

void ResourcesLoad::UpdateFrameImage(engine::Image* image, int index, bool isSetNativeSize) {
    UpdateFrame(image, index, isSetNativeSize, "Frame_Illust_Common_00");
}

void ResourcesLoad::UpdateItemSlot(engine::Image* itemImage, UIGradient* background, int itemID) {
    UpdateItemSlot(itemImage, background, itemID, &ColorHelper::GradeToInventorySlotColor);
}

void ResourcesLoad::UpdateItemSlot(engine::Image* itemImage, UIGradient* background, int itemID,
                                   const std::function<ColorPair(kGRADE)>& getGradeColor) {
    // Done before the checks below, so a slot with no background or no colour function still gets
    // its icon.
    UpdateItemImage(itemImage, itemID, false);
    if (!background || !getGradeColor) return;
    // A missing row shows the empty icon; its slot takes the grade None colours.
    const Item* row = TableManager::Instance()->GetItem(itemID);
    const ColorPair colors = getGradeColor(row ? row->Grade : kGRADE::None);
    background->ColorA = colors.first.ToColor();
    background->ColorB = colors.second.ToColor();
    // Called once both colours are stored, so that the gradient is redrawn with the new pair and
    // not with one old and one new colour.
    background->SetVerticesDirty();
}

void ResourcesLoad::UpdateVantrelVcoinImage(engine::Image* image, bool isSetNativeSize) {
    UpdateInventoryItemImage(image, "Icon_Item_VantrelVcoin", isSetNativeSize);
}

// ---- Enemies and the battle ----

void ResourcesLoad::UpdateEnemyInfoStanding(engine::Image* image, const SpawnerMonData& spawnerMon) {
    // The standing picture is keyed by the id from SpawnerMonsterResourceID, while the list face
    // below is keyed by ActorID, so the numbers in the two names need not agree for one monster.
    const std::string name = Format("Monster_{0}_{1}", {SpawnerMonsterResourceID(spawnerMon), spawnerMon.ActorResourceType});
    // The name is used for the file and for the sub-sprite; the PNG extension is joined onto the
    // path because this load has no separate extension argument.
    Show(image, LoadSubObject<engine::Sprite>(kBUNDLE::Monster, "Monster/LD/" + name + kEXTENSION_PNG, name), true);
}

void ResourcesLoad::UpdateEnemyInfoFace(engine::Image* image, const SpawnerMonData& spawnerMon) {
    Show(image, Sub(kSPRITE_PATH_UI, Format("MonsterListFace_{0}_{1}", {spawnerMon.ActorID, spawnerMon.ActorResourceType})), true);
}

// ---- Exploration, season pass, roulette, lobby, shop, profile ----

void ResourcesLoad::UpdateExplorationCharacterIcon(engine::Image* image, int index) {
    Show(image, Whole(Format("Textures/UI/Exploration_SettingSlot_Facechip_{0}", {index})), true, kNATIVE::Before);
}

void ResourcesLoad::UpdateExplorationCharacterSlot(engine::Image* image, int index) {
    Show(image, Whole(Format("Textures/UI/Exploration_Detail_Facechip_{0}", {index})), true, kNATIVE::Before);
}

void ResourcesLoad::UpdateSeasonPass(engine::Image* image, const std::string& name, bool isSetNativeSize) {
    Show(image, Sub(kSPRITE_PATH_SEASONPASS, name), false, NativeWhen(isSetNativeSize));
}

void ResourcesLoad::UpdateRouletteResource(engine::Image* image, const std::string& name, bool isSetNativeSize) {
    Show(image, Sub(kSPRITE_PATH_ROULETTE, name), false, NativeWhen(isSetNativeSize));
}

void ResourcesLoad::UpdateLobbyBanner(engine::Image* image, const std::string& name, bool isSetNativeSize) {
    Show(image, Sub(kSPRITE_PATH_LOBBY_BANNER, name), false, NativeWhen(isSetNativeSize));
}

void ResourcesLoad::UpdateDailyRewardBackground(engine::Image* image, const std::string& imageName) {
    // Loaded from the Backgrounds bundle, not from the Textures bundle that Whole uses by default.
    Show(image, Whole(Format(kSPRITE_PATH_BACKGROUND, {imageName}), kBUNDLE::Backgrounds), true);
}

void ResourcesLoad::UpdateShopPackageIcon(engine::Image* image, const std::string& spriteName, bool isSetNativeSize) {
    if (!image) return;
    // Tries the package art first. If there is none, the same name is tried as an item icon, and
    // if that is missing too the empty sprite is shown, so a shop entry can name either kind of
    // picture.
    Sprite package = Whole(Format("Textures/PackageIcon/{0}", {spriteName}));
    if (!package) {
        UpdateInventoryItemImage(image, spriteName, isSetNativeSize);
        return;
    }
    Show(image, std::move(package), false, NativeWhen(isSetNativeSize));
}

void ResourcesLoad::UpdateShopFlashIllust(engine::Image* image, const std::string& illustName, bool isSetNativeSize) {
    Show(image, Whole(Format("Textures/FlashSale/{0}", {illustName})), true, NativeWhen(isSetNativeSize));
}

void ResourcesLoad::UpdateShopFlashItem(engine::Image* image, int itemIndex) {
    Show(image, Whole(Format("Textures/FlashSale/FlashSale_Item_{0}", {itemIndex})), true, kNATIVE::Before);
}

void ResourcesLoad::UpdateAlbumCover(engine::Image* image, const std::string& fileName) {
    // With no file name the path would end at the folder, so the empty sprite is shown without a
    // load. A name that is given but not found clears the sprite instead.
    if (fileName.empty()) {
        SetEmptySprite(image);
        return;
    }
    Show(image, WholePng("Textures/BGM/" + fileName), false);
}

void ResourcesLoad::UpdateProfileIcon(engine::Image* image, int index) {
    Show(image, Sub(kSPRITE_PATH_PROFILE_ICON, Format("Ld_Profile_{0}_0", {index})), true);
}

void ResourcesLoad::UpdateUserTitleFaceChip(engine::Image* image, int index, int faceChip) {
    Show(image, Sub(kSPRITE_PATH_PROFILE_BANNER, Format("Ld_Banner_{0}_FC_{1}", {index, faceChip})), true);
}

// ---- Gacha ----

void ResourcesLoad::UpdateGachaTexture(engine::Image* image, const std::string& spriteFileName, bool ifNullEmptySprite) {
    Show(image, Sub(kTEXTURE_GACHA_RESOURCE_PATH, spriteFileName), ifNullEmptySprite);
}

void ResourcesLoad::UpdateGachaIllustTexture(engine::Image* image, const std::string& spriteFileName, bool ifNullEmptySprite) {
    Show(image, Sub(kSPRITE_GACHA_ILLUST_PATH, spriteFileName), ifNullEmptySprite);
}

void ResourcesLoad::UpdateGachaEsper(engine::Image* image, const UserCharacterData& data) {
    UpdateGachaTexture(image, Format("Tmp_{0}_ChaOnly", {data.INDEX()}), false);
}

void ResourcesLoad::UpdateGachaResult(engine::Image* image, int index) {
    UpdateGachaTexture(image, Format("GachaResultSlot_{0}", {index}), true);
}

namespace {
// The character's gacha folder; nothing for a guide without a row.
std::optional<std::string> GachaFolder(UserCharacterData::kCLASS type, int index) {
    // Gives three kinds of result: a folder ending in a slash, nothing for a guide missing from
    // the table, and an empty string for a class that is neither Guide nor Esper. In the last case
    // the asset name is used with no folder in front.
    switch (type) {
    case UserCharacterData::kCLASS::Guide: {
        const GuideData* guide = TableManager::Instance()->GetGuideData(index);
        if (!guide) return std::nullopt;
        // Guides are filed by group id and not by their own index, so guides of one group share a
        // folder.
        return Format(ResourcesLoad::kPATH_GUIDE_GACHA_TEXTURE, {guide->GuideGroupID}) + "/";
    }
    case UserCharacterData::kCLASS::Esper: return Format(ResourcesLoad::kPATH_ESPER_GACHA_TEXTURE, {index}) + "/";
    default: return std::string();
    }
}

void EsperGachaArt(engine::Image* image, int index, const std::string& assetName, bool emptyAndNativeAfter) {
    if (!image) return;
    // Can be dereferenced without a test because the Esper branch of GachaFolder returns a folder
    // for any index. A class other than Esper here would need the check that
    // UpdateCharGachaTexture makes.
    auto folder = GachaFolder(UserCharacterData::kCLASS::Esper, index);
    // One flag drives two behaviours: when true, missing art becomes the empty sprite and native
    // size is applied last; when false, missing art clears the sprite and the size is not touched.
    Show(image, WholePng(*folder + assetName, kBUNDLE::Character), emptyAndNativeAfter,
         emptyAndNativeAfter ? kNATIVE::After : kNATIVE::None);
}
} // namespace

void ResourcesLoad::UpdateCharGachaTexture(engine::Image* image, UserCharacterData::kCLASS type, int index, const std::string& assetName) {
    if (!image) return;
    auto folder = GachaFolder(type, index);
    // Only a guide without a table row gets here and shows the empty sprite. A folder that exists
    // but lacks the asset leads to a cleared image.
    if (!folder) {
        SetEmptySprite(image);
        return;
    }
    Show(image, WholePng(*folder + assetName, kBUNDLE::Character), false);
}

void ResourcesLoad::UpdateGachaOtherPickup(engine::Image* image, UserCharacterData::kCLASS type, int index) {
    UpdateCharGachaTexture(image, type, index, Format("GachaOtherPickup_{0}", {index}));
}

void ResourcesLoad::UpdateGachaOtherPickupEsper(engine::Image* image, int index) {
    UpdateCharGachaTexture(image, UserCharacterData::kCLASS::Esper, index, Format("Ld_GachaResult_{0}_FC", {index}));
}

void ResourcesLoad::UpdateGachaIllust(engine::Image* image, int index) {
    EsperGachaArt(image, index, Format("Illust_Gacha_{0}", {index}), true);
}

void ResourcesLoad::UpdateGachaIllustEsperCut(engine::Image* image, int index) {
    EsperGachaArt(image, index, Format("Illust_Gacha_{0}_Cha", {index}), true);
}

void ResourcesLoad::UpdateGachaIllustEsperCutBG(engine::Image* image, int index) {
    EsperGachaArt(image, index, Format("Illust_Gacha_{0}_Bg", {index}), true);
}

void ResourcesLoad::UpdateGachaIllust(engine::Image* image, int index, int resultPhotoIndex) {
    // Loads one numbered photo, for example Illust_Gacha_7_2 for index 7 and photo 2. Unlike the
    // overload without a photo number, it keeps the image's size and clears the sprite on a miss.
    EsperGachaArt(image, index, Format("Illust_Gacha_{0}_{1}", {index, resultPhotoIndex}), false);
}

void ResourcesLoad::UpdateGachaBestCut(engine::Image* image, int index) {
    Show(image, Whole(Format("Textures/GachaBestCut/{0}", {Format("Illust_Gacha_BestCut_{0}", {index})})), true);
}

void ResourcesLoad::UpdateGachaGuidingStory(engine::Image* image, int index) {
    // With censoring on, one common thumbnail serves all indices and the index is ignored.
    UpdateGachaTexture(image, Constants::IsCensored() ? std::string("Gacha_Thumbnail_Censored")
                                                      : Format("Gacha_{0}_Thumbnail_UnCensored", {index}),
                       true);
}

void ResourcesLoad::UpdateGachaResultSlot(engine::Image* image, UserCharacterData::kCLASS type, int index) {
    if (!image) return;
    std::string path;
    if (type == UserCharacterData::kCLASS::Guide) {
        const GuideData* guide = TableManager::Instance()->GetGuideData(index);
        if (!guide) {
            SetEmptySprite(image);
            return;
        }
        // The folder comes from the guide's group and the file from the guide itself: group 3 and
        // index 12 give Character/Guide/3/Gacha/GuideCard_GachaResult_12. Without the row the
        // group is unknown, hence the early return above.
        path = Format("Character/Guide/{0}/Gacha/GuideCard_GachaResult_{1}", {guide->GuideGroupID, index});
    } else if (type == UserCharacterData::kCLASS::Esper) {
        path = Format("Character/Esper/{0}/Gacha/Ld_GachaResult_{1}_FC", {index, index});
    }
    Show(image, Whole(path, kBUNDLE::Character), false);
}

void ResourcesLoad::UpdateGachaTeamBG(engine::Image* image, kTEAM_TYPE teamType) {
    if (!image) return;
    // The fallback has to stay off here: a miss then leaves the sprite null, which is what the
    // next line tests. With the empty sprite in place, the common background might not be tried.
    UpdateGachaIllustTexture(image, "Gacha_Background_" + EnumExtension::ToAssetString(teamType), false);
    // A miss has just replaced the earlier sprite with null, so a picture left from a previous
    // team cannot be mistaken for a hit. Only this second try may end in the empty sprite.
    if (!image->GetSprite()) UpdateGachaIllustTexture(image, "Gacha_CommonBackground", true);
}

void ResourcesLoad::UpdateTeamLogo(engine::Image* image, kTEAM_TYPE teamType, bool setNativeSize) {
    Show(image, WholePng("Textures/Gacha/TeamLogo_" + EnumExtension::ToAssetString(teamType)), false, NativeWhen(setNativeSize));
}

// ---- Stages ----

void ResourcesLoad::UpdateChapterThumbnail(engine::Image* image, int index) {
    const std::string path = Format(kSRPITE_PATH_CHAPTER_THUMBNAIL, {index});
    // Takes the sub-sprite's name from the path: a path ending in /A_3.png gives the file A_3.png
    // and then the name A_3. With no slash, find_last_of returns npos and adding 1 wraps to 0, so
    // the whole path is kept; with no dot the whole file name is kept.
    const std::string file = path.substr(path.find_last_of('/') + 1);
    Show(image, LoadSubObject<engine::Sprite>(kBUNDLE::Textures, path, file.substr(0, file.find_last_of('.'))), false);
}

void ResourcesLoad::UpdateChapterEdge(engine::Image* image, int index) {
    UpdateSprite(image, kSPRITE::Stage, Format(kSRPITE_NAME_CHAPTER_EDGE, {index}));
}

void ResourcesLoad::UpdateClearBadge(engine::Image* image, StageAchieveGoalBadge::kBADGE badge) {
    // The badge goes into the name as its enum number, so renumbering kBADGE changes which art is
    // asked for.
    UpdateSprite(image, kSPRITE::Stage, Format(kSPRITE_NAME_STAGE_BADGE, {static_cast<int>(badge)}));
}

void ResourcesLoad::UpdateStageConnector(engine::Image* image, StageSeqData::kSTAGE_TYPE stageType) {
    if (!image) return;
    const bool side = IsSideStory(stageType);
    UpdateSprite(image, kSPRITE::Stage, side ? kSPRITE_STAGE_CONNECTOR_SIDE : kSPRITE_STAGE_CONNECTOR_MAIN);
    // The type is set on each call and not only for side stories, because an image reused from the
    // other kind of stage would keep the wrong drawing mode.
    image->SetType(side ? engine::kIMAGE_TYPE::Tiled : engine::kIMAGE_TYPE::Sliced);
}

void ResourcesLoad::UpdateStageConnectorNext(engine::Image* image, StageSeqData::kSTAGE_TYPE stageType) {
    if (!image) return;
    UpdateSprite(image, kSPRITE::Stage, IsSideStory(stageType) ? kSPRITE_STAGE_CONNECTOR_NEXT_SIDE : kSPRITE_STAGE_CONNECTOR_NEXT_MAIN);
    // Runs whether or not the atlas lookup succeeded; after a miss the image is disabled and still
    // holds its previous sprite.
    image->SetNativeSize();
}

void ResourcesLoad::UpdateStageNavigation(engine::Image* image, engine::Image* iconImage, kSTAGE_NAVI navi) {
    // One number selects both the button and its icon, so the two stay in step. UpdateSprite tests
    // each image separately, so either pointer may be null without affecting the other.
    const int number = static_cast<int>(navi);
    UpdateSprite(image, kSPRITE::Stage, Format(kSPRITE_STAGE_NAVIGATION_BUTTON, {number}));
    UpdateSprite(iconImage, kSPRITE::Stage, Format(kSPRITE_STAGE_NAVIGATION_ICON, {number}));
}

void ResourcesLoad::UpdateDailyDungeonTab(engine::Image* image, int dungeonType) {
    const char* name = "CharacterInfo_Tab_Chipset";
    switch (dungeonType) {
    case 1: name = "CharacterInfo_Tab_Detail"; break;    // Exp
    case 2: name = "CharacterInfo_Tab_LimitBreak"; break; // Promotion
    case 3: name = "CharacterInfo_Tab_Skill"; break;     // Skill
    default: break;                                      // Gold and any other kind
    }
    UpdateSprite(image, kSPRITE::CharacterInfo, name);
}

void ResourcesLoad::UpdateDailyDungeonContentSlotBG(engine::Image* image, const std::string& spriteName) {
    Show(image, Sub(kSPRITE_PATH_UI, spriteName), false);
}

void ResourcesLoad::UpdateDailyDungeonContentSlotItem(engine::Image* image, const std::string& spriteName) {
    Show(image, Sub(kSPRITE_PATH_UI, spriteName), false);
}

void ResourcesLoad::UpdateDailyDungeonBanner(engine::Image* image, DungeonMainGroupData::kMAIN_GROUP mainGroup) {
    std::string name;
    // Spelled out case by case because the art names do not follow the enum names: EsperPromotion
    // uses EsperAdvancement and EsperSkill uses SkillEnhancement. A group with no case leaves the
    // name empty.
    switch (mainGroup) {
    case DungeonMainGroupData::kMAIN_GROUP::Gold: name = "DailyDungeon_BannerBG_Gold"; break;
    case DungeonMainGroupData::kMAIN_GROUP::EsperExp: name = "DailyDungeon_BannerBG_EsperExp"; break;
    case DungeonMainGroupData::kMAIN_GROUP::EsperPromotion: name = "DailyDungeon_BannerBG_EsperAdvancement"; break;
    case DungeonMainGroupData::kMAIN_GROUP::EsperSkill: name = "DailyDungeon_BannerBG_SkillEnhancement"; break;
    case DungeonMainGroupData::kMAIN_GROUP::GuideExp: name = "DailyDungeon_BannerBG_GuideExp"; break;
    case DungeonMainGroupData::kMAIN_GROUP::GuidePromotion: name = "DailyDungeon_BannerBG_GuideAdvancement"; break;
    default: break;
    }
    Show(image, Sub(kSPRITE_PATH_UI, name), false);
}

void ResourcesLoad::UpdateDailyDungeonTeamIcon(engine::Image* image, kTEAM_TYPE type) {
    std::string name;
    // These sticker names cannot be derived from the enum, as CommandoRegiment maps to the
    // 710thRegiment sticker. Each string is an atlas key and has to match its sprite exactly,
    // spelling included.
    switch (type) {
    case kTEAM_TYPE::CommandoRegiment: name = "Common_Icon_710thRegimentSticker"; break;
    case kTEAM_TYPE::Taeul: name = "Common_Icon_TaeulSticker"; break;
    case kTEAM_TYPE::DaybreakDragon: name = "Common_Icon_DaybreakDragonSticker"; break;
    case kTEAM_TYPE::NewTiger: name = "Common_Icon_NewTigerSticker"; break;
    case kTEAM_TYPE::Wanderer: name = "Common_Icon_WandererSticker"; break;
    case kTEAM_TYPE::ResearchInstitute: name = "Common_Icon_RewearchInstituteSticker"; break;
    default: break;
    }
    UpdateSprite(image, kSPRITE::Common, name);
}

void ResourcesLoad::UpdateChallengeGradeIcon(engine::Image* image, int grade) {
    // Grade 0 has art of its own; other grades are written with at least two digits, so grade 3
    // asks for Challenge_Grade_03. The gauge below follows the same rule.
    UpdateSprite(image, kSPRITE::Challenge, grade == 0 ? std::string("Challenge_Grade_None") : Format("Challenge_Grade_{0:00}", {grade}));
}

void ResourcesLoad::UpdateChallengeGauge(engine::Image* image, int grade) {
    UpdateSprite(image, kSPRITE::Challenge,
                 grade == 0 ? std::string("Challenge_GradeGaugeBar_None") : Format("Challenge_GradeGaugeBar_{0:00}", {grade}));
}

void ResourcesLoad::UpdateChallengeResultBg(const std::vector<engine::Image*>& images, bool isWin) {
    const char* pattern = isWin ? "BG_ChallengeClear_{0:D2}" : "BG_ChallengeDefeat_{0:D2}";
    // There are two background pieces, numbered from 1, so images[0] gets 01 and images[1] gets
    // 02. A shorter list is filled as far as it goes, entries past the second are left alone, and
    // a null entry is skipped by Show.
    for (size_t i = 0; i < images.size() && i < 2; ++i)
        Show(images[i], Whole(Format(kSPRITE_PATH_UI, {Format(pattern, {static_cast<int>(i) + 1})})), false, kNATIVE::Before);
}

// ---- Tutorial ----

void ResourcesLoad::UpdateTutorialPortrait(engine::Image* image, const TutorialDialogueData& data) {
    switch (data.PortraitType) {
    // Reuses the character list face, so the portrait needs no art of its own and a missing face
    // shows the empty sprite. The atlas icons below hide the image on a miss instead.
    case TutorialDialogueData::kPORTRAIT_TYPE::Character: UpdateEsperListSlot(image, data.PortraitCharacter); break;
    case TutorialDialogueData::kPORTRAIT_TYPE::Icon: UpdateSprite(image, kSPRITE::Tutorial, "Tutorial_Bubble_Icon02"); break;
    case TutorialDialogueData::kPORTRAIT_TYPE::LightBulbOn:
    // The on and off states of the light bulb share one icon, so this setter does not make them
    // look different.
    case TutorialDialogueData::kPORTRAIT_TYPE::LightBulbOff: UpdateSprite(image, kSPRITE::Tutorial, "Tutorial_Bubble_Icon01"); break;
    default: SetEmptySprite(image); break;
    }
}
