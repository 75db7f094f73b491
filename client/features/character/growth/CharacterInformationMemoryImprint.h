#pragma once
#include <string>
#include <utility>
#include <vector>

#include "client/data/tables/SkillTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

struct ActorMaxup;
class UserEntityData;
class UserEsperData;

// One pooled row of the memory imprint bonus list: two texts.
class MemoryImprintDescSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("MemoryImprintDescSlot")
    engine::Ref<engine::Text> m_TextOfFirstText;
    engine::Ref<engine::Text> m_TextOfSecondText;
    void UpdateUI(const std::string& firstText, const std::string& secondText);
    void DisposeObject() override;
    // Registers the row's template (once).
    static void RegisterTemplate();
};

// The bonus list of the memory imprint pages: a title, a line per stat bonus and
// a line per skill cap, drawn into pooled rows under the content object.
class CharacterInformationMemoryImprintStat {
public:
    static constexpr int kPASSIVE_STRING = 310008;
    static constexpr int kBASIC_ATK_STRING = 310009;
    static constexpr int kACTIVE_SKILL_STRING = 310010;
    static constexpr int kULTIMATE_STRING = 310011;
    static constexpr int kMEMORY_IMPRINT_STRING = 314004;
    static constexpr int kSTAT_STRING = 314008;
    static constexpr int kUNLOCK_STRING = 314009;
    static constexpr int kRAGE_STRING = 314010;

    struct StatEntry {
        kSTAT Stat = kSTAT::None;
        kVALUE_TYPE ValueType = kVALUE_TYPE::Add;
        int Value = 0;
        bool operator==(const StatEntry&) const = default;
    };

    engine::Ref<engine::SceneObject> m_ObjectOfContent;
    std::vector<engine::Ref<MemoryImprintDescSlot>> m_ListOfMemoryImprintDescSlot;
    std::vector<std::pair<std::string, std::string>> stringList;

    // Step `limitBreak` alone, or with `isSumBeforeStat` every step up to it summed.
    void UpdateUI(const UserEntityData* data, int limitBreak, bool isSumBeforeStat);
    // The bonuses of one step in slot order, or of steps 1 to `limitBreak` with one
    // entry per stat and value type, in the order they first appear.
    static std::vector<StatEntry> CollectStats(const ActorMaxup& row, int limitBreak, bool isSumBeforeStat);
    static std::string GetStatString(kVALUE_TYPE valueType, int value);
    // The label of each skill cap row 1 to 4, named by the kind of skill it caps.
    static int SkillLabel(int row);

private:
    void AddStatString(const UserEsperData& esper, int limitBreak, bool isSumBeforeStat);
    void AddSkillString(int limitBreak);
    void Release();
};

// Whether the selected step is reached: the locked or unlocked look and the step
// in red while it is still ahead.
class CharacterInformationMemoryImprintIsLock {
public:
    static constexpr const char* kLOCK_COLOR = "#FA3737";
    static constexpr const char* kUNLOCK_COLOR = "#FFFFFF";
    static constexpr int kLOCK_STRING = 314001;
    static constexpr int kUNLOCK_STRING = 314001;
    engine::Ref<engine::SceneObject> m_ObjectOfLock;
    engine::Ref<engine::SceneObject> m_ObjectOfUnLock;
    engine::Ref<engine::Text> m_TextOfLock;
    void UpdateUI(const UserEsperData* data, int limitBreak);
};

class CharacterInformationMemoryImprintPage;
class CharacterInformationMemoryImprintUpgradePage;
// The widgets of the two memory imprint pages, laid into the page objects the
// character screen's template made.
void BuildMemoryImprintPage(CharacterInformationMemoryImprintPage& page);
void BuildMemoryImprintUpgradePage(CharacterInformationMemoryImprintUpgradePage& page);
