#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/tables/StoryTextTables.h"
#include "client/foundation/core/EnumNames.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Math.h"
#include "platform/RecordMapping.h"

// The rows of a story script: one JSON array of rows in the Scripts pack, each
// row mapped by field name (a missing key leaves its field empty, an unknown
// key is ignored). Direction records keep their effect parameters as texts,
// read on demand. A row's choice group and caption (StorySelectData,
// FloatingTextData) sit with the game's text records.

namespace Brackwen::StoryMode {

// Music and sound commands of a row.
struct SoundData {
    // A music id; -1 stops the music, 0 does nothing.
    int Bgm = 0;
    // A one-shot story sound id; 0 does nothing.
    int Sfx = 0;
    // Positive: that story sound loops; negative: the loop of its absolute value stops.
    int SfxLoop = 0;
    BRACKWEN_FIELDS(Bgm, Sfx, SfxLoop)
};

// The line of a row in the talk box.
struct ScriptData {
    enum class kBOX_EFFECT { ScriptHide = 0, FadeOut = 1, FadeIn = 2, ScriptShow = 3, HideAllUI = 4 };
    float Speed = 0;
    // 0 for ordinary rows, else the branch number of a choice.
    int Select_Type = 0;
    int Name_Index = 0;
    int Face_Chip = 0;
    std::string Korean;
    std::string English;
    kBOX_EFFECT BoxEffect = kBOX_EFFECT::ScriptHide;
    bool Is_MsgEffect = false;
    int Script_Index = 0;
    BRACKWEN_FIELDS(Speed, Select_Type, Name_Index, Face_Chip, Korean, English, BoxEffect, Is_MsgEffect, Script_Index)

    // The main-story text of Script_Index, else the guiding-story one, else the
    // row's own Korean (in Korean) or English text.
    std::string Script() const;
    // The pack text of Name_Index; empty without one.
    std::string Name() const;
};

struct CharacterOrderData {
    // A character identifier as written in CharacterData::Index, instance tag included.
    std::string Order;
    BRACKWEN_FIELDS(Order)
};

// A named screen position of a layer template.
struct PositionData {
    enum class kPOSITION { None = 0, Left = 1, HalfLeft = 2, Center = 3, HalfRight = 4, Right = 5 };
    kPOSITION SLOT = kPOSITION::None;
    engine::Vector3 POS;
};

// The base of the four direction records.
class DirectionData {
public:
    std::string ValueA;
    std::string ValueB;
    std::string ValueC;
    int Effect = 0;
    // 0 means the slot's default duration.
    float Duration = 0;
    bool CENSORED = false;

    virtual ~DirectionData() = default;
    // The name field before its first "<" (an instance tag), computed once.
    virtual std::string AssetName() const;
    virtual void SetAssetName(const std::string& value);
    // The key of the record's slot on screen.
    virtual std::string Identifier() const = 0;
    // The name field as written.
    virtual std::string InternalAssetName() const = 0;
    virtual void SetInternalAssetName(const std::string& value) = 0;

    // ValueA as an invariant float; 0 when it does not read (logged once).
    float VALUE() const;
    engine::Vector2 Vertical() const;
    engine::Vector2 Horizontal() const;
    // About z by ValueC degrees; none when ValueC does not read.
    engine::Quaternion Rotation() const;

protected:
    DirectionData() = default;
    DirectionData(const DirectionData&) = default;
    DirectionData& operator=(const DirectionData&) = default;

private:
    mutable std::optional<std::string> m_AssetName;
    mutable bool m_IsValueReported = false;
};

class BackgroundData : public DirectionData {
public:
    enum class kEFFECT {
        None = 0, FadeOut = 1, FadeIn = 2, FadeInOut = 3, FadeOutIn = 4, Flicker = 5, Zoom = 6, Zoom3Step = 7,
        HorizontalRotate = 8, VerticalRotate = 9, Reset = 10, LookLeft = 11, LookRight = 12, ZoomWithMove = 13, Shake = 14,
    };
    std::string Image_Name;
    BRACKWEN_FIELDS(ValueA, ValueB, ValueC, Effect, Duration, CENSORED, Image_Name)

    std::string Identifier() const override { return Image_Name; }
    std::string InternalAssetName() const override { return Image_Name; }
    void SetInternalAssetName(const std::string& value) override { Image_Name = value; }
    kEFFECT EffectEnum() const { return static_cast<kEFFECT>(Effect); }
    engine::Vector3 BeginPos() const;
    engine::Vector3 EndPos() const;
};

class CharacterData : public DirectionData {
public:
    enum class kTYPE { Default = 0, StandingSpine = 1, GuidingSpine = 2, GuidingIllust = 3, MonsterSpine = 4, StandingSprite = 5 };
    enum class kEFFECT {
        None = 0, FadeOut = 1, FadeIn = 2, Zoom = 3, BlackOut = 4, BlackIn = 5, Black = 6, Deactive = 7, MoveFromTo = 8,
        MoveTo = 9, MoveOutsideVer = 10, MoveOutsideHor = 11, ShakeJump = 12, ShakeNormal = 13, Reset = 14, ScaleMoveRotate = 15,
    };
    static constexpr const char* kDEFAULT_SKIN = "default";
    static constexpr const char* kDEFAULT_SKIN_MONSTER = "CH01";
    static constexpr const char* EmotionFolder = "Effect/Scenario";

    std::string Index;
    std::string IndexValue;
    kTYPE Type = kTYPE::Default;
    std::string Body;
    int Face = 0;
    float SpineTransition = 0;
    std::string SpineSpeed;
    PositionData::kPOSITION Poisition = PositionData::kPOSITION::None;
    std::string Emotion;
    bool PartsValueA = false;
    bool PartsValueB = false;
    bool PartsValueC = false;
    bool PartsValueD = false;
    BRACKWEN_FIELDS(ValueA, ValueB, ValueC, Effect, Duration, CENSORED, Index, IndexValue, Type, Body, Face, SpineTransition,
                    SpineSpeed, Poisition, Emotion, PartsValueA, PartsValueB, PartsValueC, PartsValueD)

    // Index followed by the name of Type ("1001<a" drawn as StandingSpine: "1001<aStandingSpine").
    std::string Identifier() const override;
    std::string InternalAssetName() const override { return Index; }
    void SetInternalAssetName(const std::string& value) override { Index = value; }

    std::string IndexString() const;
    // IndexString as an integer, 0 when it does not read; kept once not 0.
    int IndexNumeric() const;
    void SetIndexNumeric(int value);
    const std::string& SkinName() const { return IndexValue; }
    // The number before the first "_" of IndexValue, 0 when it does not read.
    int AnimationNumber() const;
    // What follows the first "_" of IndexValue.
    std::string AnimationName() const;
    std::string EmotionPath() const { return std::string(EmotionFolder) + "/" + Emotion; }
    kEFFECT EffectEnum() const { return static_cast<kEFFECT>(Effect); }
    engine::Vector3 BeginPos() const;
    engine::Vector3 EndPos() const;
    int ShakeCount() const;

private:
    mutable int m_IndexNumeric = 0;
};

class CutsceneData : public DirectionData {
public:
    enum class kTYPE { Image = 0, Video = 1, Spine = 2, FullSizeImage = 3 };
    enum class kEFFECT {
        None = 0, FadeOut = 1, FadeIn = 2, FadeInOut = 3, FadeOutIn = 4, Zoom = 5, Zoom3Step = 6, MoveFromTo = 7, MoveTo = 8,
        MoveOutsideVer = 9, MoveOutsideHor = 10, ScaleMoveRotate = 11, MoveFromTo_Always = 12,
    };
    static constexpr const char* kIMAGE_FILE_PATH = "UI/Story/Cutscene/Image/";
    static constexpr const char* kVIDEO_FILE_PATH = "UI/Story/Cutscene/Video/";
    static constexpr const char* kSPINE_FILE_PATH = "UI/Story/Cutscene/Spine/";
    static constexpr const char* kVIDEO_FILE_EXTENSION = ".mp4";

    kTYPE Type = kTYPE::Image;
    std::string File;
    bool Is_Poisition = false;
    PositionData::kPOSITION Poisition = PositionData::kPOSITION::None;
    std::string Pos_X;
    std::string Pos_Y;
    BRACKWEN_FIELDS(ValueA, ValueB, ValueC, Effect, Duration, CENSORED, Type, File, Is_Poisition, Poisition, Pos_X, Pos_Y)

    // File, but for a skeleton: its asset and the instance tag after the animation ("door|open<b": "door<b").
    std::string Identifier() const override;
    std::string InternalAssetName() const override { return File; }
    void SetInternalAssetName(const std::string& value) override { File = value; }
    std::string SpineAssetName() const;
    std::string SpineAainmation() const;
    kEFFECT EffectEnum() const { return static_cast<kEFFECT>(Effect); }
    // ValueA and ValueB as vectors, times the cutscene canvas scale.
    engine::Vector3 BeginPos() const;
    engine::Vector3 EndPos() const;

    // The cutscene picture: the censored variant when asked and the player's
    // setting calls for one, else (or when the variant is missing) the plain one.
    static std::shared_ptr<engine::Sprite> LoadCutsceneImage(bool censored, const std::string& assetName);
    // 10 over the reference height of the middle story canvas's scaler; 1 until one is found.
    static float CanvasScale();
};

class ScreenData : public DirectionData {
public:
    enum class kEFFECT {
        None = 0, FadeOut = 1, FadeIn = 2, FadeInOut = 3, FadeOutIn = 4, Flicker = 5, FlashOut = 6, Bounce = 7, Shaking = 8,
        FullEffect = 9, PartEffect = 10, CinemaTone = 11, FocusLine = 12, Slide = 13, VerticalGradient = 14, Flashback = 15,
        WhiteFlicker = 16, Curtain = 17,
    };
    static constexpr const char* ParticleFolder = "Effect/Scenario";

    std::string Image_Name;
    BRACKWEN_FIELDS(ValueA, ValueB, ValueC, Effect, Duration, CENSORED, Image_Name)

    std::string Identifier() const override;
    std::string InternalAssetName() const override { return Image_Name; }
    void SetInternalAssetName(const std::string& value) override { Image_Name = value; }
    kEFFECT EffectEnum() const { return static_cast<kEFFECT>(Effect); }
    // ValueC read as a plain number (group separators allowed, no exponent); 0 otherwise.
    float VALUEC() const;
    std::string ParticlePath() const { return std::string(ParticleFolder) + "/" + Image_Name; }
    const std::string& PositionValue() const { return ValueB; }
    void SetPositionValue(const std::string& value) { ValueB = value; }
    engine::Color CinematoneColor() const;
    engine::Vector2 CinematoneSize() const;
    engine::Vector2 VerticalGradientOffset() const;
    float ParticleScale() const;
    int ParticleLifetime() const;
    bool IsOnFlashback() const;
    engine::Vector2 FlashbackFilm() const;
    const std::string& FlashbackFilmRaw() const { return ValueB; }
};

// One row of a story script.
struct StoryData {
    int Index = 0;
    float AutoTouch = 0;
    bool IsScript = false;
    int EffectChainGroup = 0;
    std::vector<SoundData> Sound;
    bool Vib = false;
    std::vector<BackgroundData> Bg;
    std::vector<CutsceneData> Cutscene;
    std::vector<ScreenData> Screen_Effect;
    std::vector<CharacterOrderData> CharacterOrderGroup;
    std::vector<CharacterData> Character;
    StorySelectData Select;
    ScriptData Script;
    FloatingTextData BgName;
    std::string IsPrevent;
    BRACKWEN_FIELDS(Index, AutoTouch, IsScript, EffectChainGroup, Sound, Vib, Bg, Cutscene, Screen_Effect, CharacterOrderGroup,
                    Character, Select, Script, BgName, IsPrevent)

    bool IsAutoTouch() const { return AutoTouch != 0; }
    bool HoldingScript() const { return IsScript; }
    // IsPrevent reads as the integer 1.
    bool IsNeedCensored() const;
    bool IsSelectPoint() const { return Select.Group_Index != 0 && Script.Select_Type == 0; }
    bool IsSelectBranch() const { return Script.Select_Type != 0; }
    bool IsSameSelectBranch(const StoryData& other) const { return Script.Select_Type == other.Script.Select_Type; }
    // The position of the first drawing-order entry naming the identifier; -1 when none.
    int IndexByCharacterOrder(const std::string& index) const;
};

BRACKWEN_ENUM_NAMES(CharacterData::kTYPE, Default, StandingSpine, GuidingSpine, GuidingIllust, MonsterSpine, StandingSprite)
BRACKWEN_ENUM_NAMES(ScreenData::kEFFECT, None, FadeOut, FadeIn, FadeInOut, FadeOutIn, Flicker, FlashOut, Bounce, Shaking, FullEffect,
                    PartEffect, CinemaTone, FocusLine, Slide, VerticalGradient, Flashback, WhiteFlicker, Curtain)

} // namespace Brackwen::StoryMode
