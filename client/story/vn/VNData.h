#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/foundation/core/EnumNames.h"
#include "engine/core/Math.h"
#include "platform/RecordMapping.h"

namespace engine {
class Sprite;
class VideoClip;
} // namespace engine

// The records of an episode of the earlier visual-novel layer set. Keys are
// the upper-case field names; after mapping every nested record and list
// exists, and the manager reads them without checking.
namespace Brackwen::VN {

enum class kESCAPE { None = 0, Prologue = 1, Failure = 2 };
BRACKWEN_ENUM_NAMES(kESCAPE, None, Prologue, Failure)

// Every value but None plays on by itself.
enum class kAUTO { None = 0, Fast = 1, Fast2x = 2 };
BRACKWEN_ENUM_NAMES(kAUTO, None, Fast, Fast2x)

class VNTools {
public:
    enum class kRESOURCE_PATH { AseetBundle = 0, ResourcesFolder = 1 };

    static kRESOURCE_PATH ResourcePath() { return s_ResourcePath; }
    static void SetResourcePath(kRESOURCE_PATH value) { s_ResourcePath = value; }
    static void Initialization() { s_ResourcePath = kRESOURCE_PATH::AseetBundle; }

    // With ResourcesFolder the built-in resource at `path`; otherwise `path` +
    // ".png" (".mp4") in the pack named `bundleName` in lower case. Null when missing.
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& bundleName, const std::string& path);
    static std::shared_ptr<engine::VideoClip> LoadVideo(const std::string& bundleName, const std::string& path);
    // The format with every "{0}" replaced by the value.
    static std::string FormatPath(const std::string& format, const std::string& value);
    // The game's reference screen and the device's, in pixels.
    static engine::Vector2 GameScreenSize();
    static engine::Vector2 DeviceScreenSize();

private:
    static inline kRESOURCE_PATH s_ResourcePath = kRESOURCE_PATH::AseetBundle;
};

struct VNSoundData {
    std::string BGM;
    std::string SFX;
    BRACKWEN_FIELDS(BGM, SFX)
};

// The scale a zoom effect leaves its image at once it has run: the row's value where it
// sets one, else 2 for a zoom-in and the layer's own extreme zoom; 4 after the three
// steps in and 1 after any zoom-out.
template <typename EFFECT>
float FinalZoomScale(EFFECT effect, float value, float extremeZoomIn) {
    switch (effect) {
    case EFFECT::ZoomIn:
        return value != 0 ? value : 2;
    case EFFECT::ExtremeZoomIn:
        return value != 0 ? value : extremeZoomIn;
    case EFFECT::ZoomIn3Step:
        return 4;
    default:
        return 1;
    }
}

struct VNBackgroundData {
    enum class kEFFECT {
        None = 0, FadeOut = 1, FadeIn = 2, FadeInOut = 3, FadeOutIn = 4, Flicker = 5, Tilt = 7, ZoomIn = 8, ZoomOut = 9,
        ZoomIn3Step = 10, ZoomOut3Step = 11, ExtremeZoomIn = 12, HorizontalRotate = 13, VerticalRotate = 14, Reset = 15,
        LookLeft = 17, LookRight = 18, LookAround = 19
    };
    std::string IMAGE_NAME;
    kEFFECT EFFECT = kEFFECT::None;
    float DURATION = 0;
    float VALUE = 0;
    BRACKWEN_FIELDS(IMAGE_NAME, EFFECT, DURATION, VALUE)
};
BRACKWEN_ENUM_NAMES(VNBackgroundData::kEFFECT, None, FadeOut, FadeIn, FadeInOut, FadeOutIn, Flicker, Tilt, ZoomIn, ZoomOut,
                    ZoomIn3Step, ZoomOut3Step, ExtremeZoomIn, HorizontalRotate, VerticalRotate, Reset, LookLeft, LookRight,
                    LookAround)

struct VNScreenData {
    enum class kEFFECT { None = 0, FadeOut = 1, FadeIn = 2, FadeInOut = 3, FadeOutIn = 4, Flicker = 5, FlashOut = 7, Bounce = 13, Shaking = 21 };
    std::string IMAGE_NAME;
    kEFFECT EFFECT = kEFFECT::None;
    float DURATION = 0;
    float VALUE = 0;
    BRACKWEN_FIELDS(IMAGE_NAME, EFFECT, DURATION, VALUE)
};
BRACKWEN_ENUM_NAMES(VNScreenData::kEFFECT, None, FadeOut, FadeIn, FadeInOut, FadeOutIn, Flicker, FlashOut, Bounce, Shaking)

struct VNIllustData {
    enum class kTYPE { Illust = 0, CutScene = 1, Video = 2 };
    enum class kEFFECT {
        None = 0, FadeOut = 1, FadeIn = 2, FadeInOut = 3, FadeOutIn = 4, Tilt = 7, ZoomIn = 8, ZoomOut = 9, ZoomIn3Step = 10,
        ZoomOut3Step = 11, ExtremeZoomIn = 12, TurnOn = 13, TurnOff = 14, RotateBottomToRight = 15, AppearLeft = 17,
        AppearRight = 18
    };
    kTYPE TYPE = kTYPE::Illust;
    std::string IMAGE_NAME;
    kEFFECT EFFECT = kEFFECT::None;
    float DURATION = 0;
    int POS_X = 0;
    int POS_Y = 0;
    float VALUE = 0;
    BRACKWEN_FIELDS(TYPE, IMAGE_NAME, EFFECT, DURATION, POS_X, POS_Y, VALUE)
};
BRACKWEN_ENUM_NAMES(VNIllustData::kTYPE, Illust, CutScene, Video)
BRACKWEN_ENUM_NAMES(VNIllustData::kEFFECT, None, FadeOut, FadeIn, FadeInOut, FadeOutIn, Tilt, ZoomIn, ZoomOut, ZoomIn3Step,
                    ZoomOut3Step, ExtremeZoomIn, TurnOn, TurnOff, RotateBottomToRight, AppearLeft, AppearRight)

struct VNCharacterData {
    enum class kEFFECT { None = 0, FadeOut = 1, FadeIn = 2, DarkIn = 3, DarkOut = 4, ZoomIn = 8, ZoomOut = 9 };
    enum class kPOSITION { Center = 0, Left = 1, Right = 2, Torso = 3 };
    int INDEX = 0;
    int BODY = 0;
    int FACE = 0;
    // True: the character has no mouth images.
    bool MOUTH = false;
    int EMOTION = 0;
    int COSTUME_INDEX = 0;
    kEFFECT EFFECT = kEFFECT::None;
    kPOSITION POSITION = kPOSITION::Center;
    float DURATION = 0;
    int CODE() const { return INDEX; }
    BRACKWEN_FIELDS(INDEX, BODY, FACE, MOUTH, EMOTION, COSTUME_INDEX, EFFECT, POSITION, DURATION)
};
BRACKWEN_ENUM_NAMES(VNCharacterData::kEFFECT, None, FadeOut, FadeIn, DarkIn, DarkOut, ZoomIn, ZoomOut)
BRACKWEN_ENUM_NAMES(VNCharacterData::kPOSITION, Center, Left, Right, Torso)

struct VNScriptData {
    enum class kTYPE { CenterTalkBox = 0, BottomTalkBox = 1, NoneTalkBox = 2 };
    float SPEED = 0;
    int SELECT_TYPE = 0;
    int NAME_CODE = 0;
    int FACE_CHIP = 0;
    std::string KOREAN;
    std::string ENGLISH;
    int GOTO = 0;
    // The line cannot be finished early by a tap.
    bool AUTO = false;
    kTYPE TYPE = kTYPE::CenterTalkBox;
    BRACKWEN_FIELDS(SPEED, SELECT_TYPE, NAME_CODE, FACE_CHIP, KOREAN, ENGLISH, GOTO, AUTO, TYPE)

    // The line in the current language: Korean for Korean, English otherwise.
    const std::string& Script() const;
    void SetScript(std::string value);
    // The pack text of the speaker's name.
    std::string Name() const;
};
BRACKWEN_ENUM_NAMES(VNScriptData::kTYPE, CenterTalkBox, BottomTalkBox, NoneTalkBox)

struct VNStorySelectData {
    int GROUP_CODE = 0;
    float TIME_LIMIT = 0;
    BRACKWEN_FIELDS(GROUP_CODE, TIME_LIMIT)
};

struct VNStoryInferenceData {
    int GROUP_CODE = 0;
    std::string IMAGE_NAME;
    float TIME_LIMIT = 0;
    BRACKWEN_FIELDS(GROUP_CODE, IMAGE_NAME, TIME_LIMIT)
};

struct VNRewardData {
    int TYPE = 0;
    int ITEM_CODE = 0;
    int QTY = 0;
    BRACKWEN_FIELDS(TYPE, ITEM_CODE, QTY)
    bool IsPostive() const { return QTY > 0; }
    bool IsEmpty() const { return ITEM_CODE == 0 || QTY == 0; }
};

struct VNIfData {
    int NEED_TYPE = 0;
    int NEED_INDEX = 0;
    int NEED_QTY = 0;
    BRACKWEN_FIELDS(NEED_TYPE, NEED_INDEX, NEED_QTY)
};

struct VNSelectPayData {
    int NEED_INDEX = 0;
    int NEED_QTY = 0;
    BRACKWEN_FIELDS(NEED_INDEX, NEED_QTY)
};

// One option of a choice group.
struct VNSelectData {
    enum class REWARD_TYPE { FAVOR = 1, ILLUST = 2, NOTE = 3, Piece = 4 };
    int GROUP_CODE = 0;
    // The option's identity, recorded when it is picked.
    int SELECT_INDEX = 0;
    // The step at which the option's branch begins.
    int BUTTON_INDEX = 0;
    bool AD = false;
    bool OR = false;
    std::vector<VNIfData> IF;
    VNSelectPayData PAY;
    std::vector<VNRewardData> REWARD;
    BRACKWEN_FIELDS(GROUP_CODE, SELECT_INDEX, BUTTON_INDEX, AD, OR, IF, PAY, REWARD)
};

// One tappable region of an inference image, in game-screen pixels from the top-left.
struct VNInferenceData {
    int GROUP_CODE = 0;
    int INDEX = 0;
    int X = 0;
    int Y = 0;
    int WIDTH = 0;
    int HEIGHT = 0;
    BRACKWEN_FIELDS(GROUP_CODE, INDEX, X, Y, WIDTH, HEIGHT)
};

// One step of an episode.
struct VNStoryData {
    int INDEX = 0;
    VNSoundData SOUND;
    int VIB = 0;
    VNBackgroundData BG;
    std::vector<VNIllustData> ILLUST;
    VNScriptData SCRIPT;
    VNScreenData SCREEN_EFFECT;
    VNStorySelectData SELECT;
    std::vector<VNCharacterData> CHARACTER;
    VNStoryInferenceData INFERENCE;
    VNRewardData REWARD;
    kESCAPE ESCAPE = kESCAPE::None;
    BRACKWEN_FIELDS(INDEX, SOUND, VIB, BG, ILLUST, SCRIPT, SCREEN_EFFECT, SELECT, CHARACTER, INFERENCE, REWARD, ESCAPE)

    int GOTO() const { return SCRIPT.GOTO; }

    // The step read from "{}": every field at its default.
    static VNStoryData Empty();
};

// Reads an array of records (a single object counts as one); elements that are
// not objects or do not map are skipped and reported once. False when the text
// is not JSON or not an array or object; `out` is then left as it was.
template <typename T>
bool ParseVNList(std::string_view json, std::vector<T>& out, std::string* error = nullptr) {
    platform::JSONNode node;
    if (!platform::JSONNode::TryParse(json, node, error)) return false;
    if (!node.IsArray() && !node.IsObject()) {
        if (error) *error = "not an array of records";
        return false;
    }
    std::vector<T> list;
    std::string firstError;
    auto add = [&](const platform::JSONNode& element) {
        std::string elementError;
        if (!element.IsObject()) {
            if (firstError.empty()) firstError = "not an object";
            return;
        }
        if (auto row = platform::MapJSON<T>(element, &elementError)) list.push_back(std::move(*row));
        else if (firstError.empty()) firstError = elementError;
    };
    if (node.IsArray())
        for (int i = 0; i < node.Count(); ++i) add(node[i]);
    else
        add(node);
    if (error) *error = firstError;
    out = std::move(list);
    return true;
}

} // namespace Brackwen::VN
