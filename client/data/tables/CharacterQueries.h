#pragma once
#include <vector>

#include "client/data/tables/TableKeys.h"
#include "client/data/tables/TableQuery.h"

class ActorData;
class GuideData;
class Item;
class UserCharacterData;
class UserEsperData;
class UserGuideData;
struct ActorAI;
struct ActorMaxup;
struct ActorSideStory;
struct ActorSkillup;
struct CharacterCutsceneData;
struct CharacterData;
struct CharacterTextData;
struct GuideLevelGroup;
struct LevelLimit;

// The queries of the character tables: espers (the actor rows), guides, and the
// character rows with their texts and cutscenes.
class CharacterQueries : public TableQuery<CharacterQueries> {
public:
    // The actor row for Esper, the guide row for Guide, null otherwise.
    const UserCharacterData* GetUserCharacterData(UserCharacterDataKeys::kCLASS type, int index) const;
    template <typename T>
    const T* GetCharacterInfoData(UserCharacterDataKeys::kCLASS type, int index) const {
        return dynamic_cast<const T*>(GetUserCharacterData(type, index));
    }

    const ActorData* GetActorData(int index) const;
    std::vector<const ActorData*> GetActorDatas() const;
    const ActorMaxup* GetActorMaxup(int index) const;
    const LevelLimit* GetActorLevelLimit(int index) const;
    // Null when the esper's actor row is missing.
    const LevelLimit* GetActorLevelLimit(const UserEsperData& esper) const;
    const std::vector<ActorAI>* GetActorAIGroup(int groupId) const;
    const ActorAI* GetActorAI(int groupId, int index) const;
    const ActorSideStory* GetActorSideStory(int index) const;
    std::vector<const ActorSideStory*> GetActorSideStories() const;
    const ActorSkillup* GetActorSkillUpData(int skillUpGroup, int skillLevel) const;
    std::vector<const ActorSkillup*> GetActorSkillUpDatas(int skillUpGroup) const;
    // The item that stands for the esper, guide or chipset in reward lists:
    // the first item row naming it, locked or not.
    const Item* GetItemByActorIndex(int actorIndex) const;
    const Item* GetItemByGuideIndex(int guideIndex) const;
    const Item* GetItemByChipsetIndex(int chipsetIndex) const;

    const GuideData* GetGuideData(int index) const;
    std::vector<const GuideData*> GetGuideDatas() const;
    // The cards of one guide character in table order; empty when the group is absent.
    std::vector<const GuideData*> GetGuideDatasByGroupID(int groupID) const;
    // The guides, in table order, that pair with the esper.
    std::vector<const GuideData*> GetPairGuideData(int esperIndex) const;
    // The actor rows of the guide's pair espers, in pair order, one per pair
    // entry: null at the position of an id without an actor row, so positions
    // still line up with the guide's pair passives. An unknown guide gives none.
    std::vector<const ActorData*> GetPairEsperData(int guideIndex) const;
    std::vector<const GuideLevelGroup*> GetGuideLevelGroup() const;
    const LevelLimit* GetGuideLevelLimit(int index) const;
    // Null when the guide's row is missing.
    const LevelLimit* GetGuideLevelLimit(const UserGuideData& guide) const;

    const CharacterData* GetCharacterData(int index) const;
    std::vector<const CharacterData*> GetCharacterDatas() const;
    std::vector<const CharacterData*> GetCharacterDatas(UserCharacterDataKeys::kCLASS type) const;
    const std::vector<CharacterTextData>* GetCharacterTextDatas(int characterGroup,
                                                                CharacterTextDataKeys::kCHAR_TEXT_TYPE textType) const;
    const std::vector<CharacterTextData>* GetCharacterTextDatasGroup(int characterGroup) const;
    const CharacterCutsceneData* GetCharacterCutsceneData(int index) const;
    const CharacterCutsceneData* GetCharacterCutsceneDataByType(int characterTypeValue) const;
};
