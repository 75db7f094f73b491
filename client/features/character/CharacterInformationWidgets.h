#pragma once
#include <functional>
#include <string>
#include <vector>

#include "client/data/tables/SkillTables.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIGradient;
class UserElementData;
class UserEntityData;
class UserEsperData;
class UserGuideData;
class CharacterInformationStatSlot;

// The display widgets of the character screens. Each draws the record it is
// given and keeps none of it; null draws the empty look.

class CharacterInformationName {
public:
    engine::Ref<engine::Text> m_TextOfName;
    void UpdateUI(const UserEntityData* data);
};

class CharacterInformationSubName {
public:
    engine::Ref<engine::Text> m_TextOfSubName;
    // Any record but a guide leaves the text as it is.
    void UpdateUI(const UserEntityData* data);
};

class CharacterInformationFavorite {
public:
    engine::Ref<engine::SceneObject> m_Root;
    engine::Ref<engine::SceneObject> m_ObjectOfFavorite;
    std::function<void()> m_Callback;

    void UpdateUI(const UserEsperData* esper);
    void SetActive(bool isActive);
    void SetFavoriteCallback(std::function<void()> callback) { m_Callback = std::move(callback); }
    // Flips the player's stored esper of the same table index (a preview copy is
    // never changed), then tells the server silently. A refused request does not
    // undo the flip: the request layer reports it.
    void OnTouch(const UserEsperData* esper);
};

class CharacterInformationLock {
public:
    engine::Ref<engine::SceneObject> m_ObjectOfLock;
    engine::Ref<engine::SceneObject> m_ObjectOfLockIcon;

    void UpdateUI(const UserGuideData* guide);
    void SetActive(bool isActive);
    // Flips the player's stored guide, plays the lock or unlock sound and tells the server silently.
    void OnTouch(const UserGuideData* guide);
};

class CharacterInformationPromotion {
public:
    static constexpr std::uint8_t kACTIVE_ALPHA = 255;
    static constexpr std::uint8_t kDISABLE_ALPHA = 76;
    std::vector<engine::Ref<engine::Image>> m_ListOfStarImage;
    // Espers and guides; any other record leaves the stars as they are.
    void UpdateUI(const UserElementData* data);
};

class CharacterInformationElemental {
public:
    engine::Ref<engine::SceneObject> m_Root;
    engine::Ref<engine::Image> m_ImageOfElementalIcon;
    engine::Ref<UIGradient> m_GradientOfElementalIcon;
    engine::Ref<UIGradient> m_GradientOfElementalFrame;
    void UpdateUI(const UserEsperData* esper);
    // Opens the element type popup on the esper's element.
    void OnTouch(const UserEsperData* esper);
};

class CharacterInformationLevel {
public:
    engine::Ref<engine::Text> m_TextOfLevel;
    engine::Ref<engine::Image> m_ImageOfExp;
    // An esper's bar is full at its current cap, a guide's only at its final cap.
    void UpdateUI(const UserEntityData* data);
    void UpdateLevelText(int currentLevel, int maxLevel, bool isMax);
};

class CharacterInformationStat {
public:
    std::vector<engine::Ref<CharacterInformationStatSlot>> m_ListOfSlot;
    void UpdateUI(const UserEntityData* data);
    // Opens the stat popup on the record.
    void OnTouch(const UserEntityData* data);
};

class CharacterInformationLimitBreak {
public:
    engine::Ref<engine::SceneObject> m_ObjectOfLimitBreak;
    engine::Ref<engine::Text> m_TextOfGuideLimitBreak;
    engine::Ref<engine::Image> m_ImageOfGuideLimitBreak;
    void UpdateUI(const UserGuideData* guide);
};

class CharacterInformationEquip {
public:
    std::vector<engine::Ref<engine::SceneObject>> m_ObjectOfEquip;
    void UpdateUI(const UserGuideData* guide);
};

class CharacterInformationUnEquip {
public:
    engine::Ref<engine::SceneObject> m_ObjectOfUnEquip;
    void UpdateUI(const UserEntityData* data);
};

// The shortest decimal text of a number ("12", "12.5"), as the stat lists write them.
std::string CharacterInformationNumberText(double value);
