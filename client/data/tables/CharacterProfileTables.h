#pragma once
#include <string>
#include <vector>

#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/TableManager.h"
#include "engine/core/Math.h"
#include "platform/RecordMapping.h"

// The character table: what every appearance of a character shares.
struct CharacterData {
    enum class kTYPE { Actor = 1, Guide = 2, OtherNPC = 21 };

    // Placement and scale of the figure in story scenes.
    struct Scenario {
        float PositionX = 0;
        float PositionY = 0;
        float PositionZ = 0;
        float Scale = 0;
        BRACKWEN_FIELDS(PositionX, PositionY, PositionZ, Scale)

        engine::Vector3 GetPosition() const { return {PositionX, PositionY, PositionZ}; }
        // A scale of 0 means unscaled.
        engine::Vector3 GetScale() const { return Scale != 0 ? engine::Vector3(Scale, Scale, 1) : engine::Vector3(1, 1, 1); }
    };
    // The same when the character fights on the enemy side.
    struct BATTLEV {
        float PositionX = 0;
        float PositionY = 0;
        float PositionZ = 0;
        float Scale = 0;
        BRACKWEN_FIELDS(PositionX, PositionY, PositionZ, Scale)

        engine::Vector3 GetPosition() const { return {PositionX, PositionY, PositionZ}; }
        engine::Vector3 GetScale() const { return Scale != 0 ? engine::Vector3(Scale, Scale, 1) : engine::Vector3(1, 1, 1); }
    };
    struct ResourceImgData {
        bool IsOutfit = false;
        std::string Standing;
        std::string Spine;
        BRACKWEN_FIELDS(IsOutfit, Standing, Spine)
    };

    int Index = 0;
    kTYPE Type{};
    int TypeValue = 0;
    int Name_DESC = 0;
    int Desc_DESC = 0;
    int Title_DESC = 0;
    int Age_DESC = 0;
    int Height_DESC = 0;
    int Birth_DESC = 0;
    int Time_DESC = 0;
    int Ability_DESC = 0;
    int Break_DESC = 0;
    int Objective_DESC = 0;
    int Voice_DESC = 0;
    std::vector<Scenario> ScenarioValue;
    std::vector<BATTLEV> BATTLEValue;
    std::vector<ResourceImgData> ResourceImg;
    bool IsService = false;
    BRACKWEN_FIELDS(Index, Type, TypeValue, Name_DESC, Desc_DESC, Title_DESC, Age_DESC, Height_DESC, Birth_DESC,
                    Time_DESC, Ability_DESC, Break_DESC, Objective_DESC, Voice_DESC, ScenarioValue, BATTLEValue,
                    ResourceImg, IsService)

    // Type read as a character class (Actor is Esper, Guide is Guide).
    UserCharacterData::kCLASS Class() const { return static_cast<UserCharacterData::kCLASS>(static_cast<int>(Type)); }
    // The first placement; all zero when there is none.
    Scenario GetScenarioValue() const { return ScenarioValue.empty() ? Scenario{} : ScenarioValue.front(); }

    // The character-table key of a row: a guide's GuideGroupID (0 when the
    // guide table has no such guide), any other id unchanged.
    static int ToCharacterTableIndex(const UserCharacterData& data);
    static int ToCharacterTableIndex(int index, UserCharacterData::kCLASS characterType);
};

struct MatchingCharacterIndex {
    int Character = 0;
    BRACKWEN_FIELDS(Character)
};
struct MatchingTextIndex {
    int Text = 0;
    BRACKWEN_FIELDS(Text)
};

// The character line table, grouped by character and occasion.
struct CharacterTextData {
    using kCHAR_TEXT_TYPE = CharacterTextDataKeys::kCHAR_TEXT_TYPE;

    int Index = 0;
    int CharacterGroup = 0;
    kCHAR_TEXT_TYPE TextTypeGroup{};
    std::vector<::MatchingCharacterIndex> MatchingCharacter;
    std::vector<::MatchingTextIndex> MatchingText;
    int FaceChip = 0;
    BRACKWEN_FIELDS(Index, CharacterGroup, TextTypeGroup, MatchingCharacter, MatchingText, FaceChip)
};

struct PositonData {
    float Positon = 0;
    BRACKWEN_FIELDS(Positon)
};
struct ScaleData {
    float Scale = 0;
    BRACKWEN_FIELDS(Scale)
};

// The placement of a guide's guiding-skill cut-in.
struct CharacterCutsceneData {
    int Index = 0;
    int CharacterType = 0;
    int CharacterTypeValue = 0;
    std::vector<PositonData> Positon;
    std::vector<ScaleData> Scale;
    std::string TimeLineGroup;
    BRACKWEN_FIELDS(Index, CharacterType, CharacterTypeValue, Positon, Scale, TimeLineGroup)
};
