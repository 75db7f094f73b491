#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "platform/RecordMapping.h"

// The account's team formations, by number.
class UserFormationData {
public:
    class Formation {
    public:
        int num = 0;
        std::string name;
        // Esper table ids of slots 1 to 4, 0 for an empty slot.
        int form0 = 0;
        int form1 = 0;
        int form2 = 0;
        int form3 = 0;
        BRACKWEN_FIELDS(num, name, form0, form1, form2, form3)

        // Made on the client and not yet saved on the server.
        bool IsLocalOnly = false;

        Formation() = default;
        explicit Formation(bool isLocalOnly) : IsLocalOnly(isLocalOnly) {}

        // The slots as a list of four.
        const std::vector<int>& FORM() const;
        // Ignored for fewer than four entries; otherwise the slots take the
        // first four and the whole list is kept.
        void SetFORM(const std::vector<int>& list);
        // Slots 0 to 3; any other index changes nothing.
        void SetFormationValue(int index, int value);
        // The name, or the numbered default name.
        std::string GetFormationNameOrDefault() const;

    private:
        mutable std::vector<int> m_Form;
    };

    static inline const std::vector<int> kFORMATION{0, 0, 0, 0};
    static constexpr int kFORMATION_COUNT = 4;

    tsl::ordered_map<int, std::shared_ptr<Formation>> FORM;

    // The stored formation; when absent, a new local-only formation of that
    // number with empty slots, which is not stored (a read creates no record).
    std::shared_ptr<Formation> operator[](int number) const;
    void Set(int number, std::shared_ptr<Formation> formation);

    // A working copy of the current formation for the battle preparation
    // screens, made again when the current formation number has changed.
    static std::shared_ptr<Formation> ReadyFormation();
    // Keeps a copy of the formation; none clears the copy.
    static void SetReadyFormation(const Formation* formation);

private:
    static std::shared_ptr<Formation> Copy(const Formation& formation);
    static inline std::shared_ptr<Formation> s_ReadyFormation;
};

// A guest fighter lent by the server.
struct GuestActorData {
    // Its esper table id; what the line-up uses.
    int Actor_Id = 0;
    int Index = 0;
    int NpcCha_Level = 0;
    int NpcGuide_Id = 0;
    int NpcGuide_Level = 0;
    int NpcGuide_Maxup = 0;
    BRACKWEN_FIELDS(Actor_Id, Index, NpcCha_Level, NpcGuide_Id, NpcGuide_Level, NpcGuide_Maxup)
};

// The line-up of the battle being started.
struct InGameUserEsperData {
    std::vector<int> values;
    std::shared_ptr<GuestActorData> actorData;
};

// Records that only carry data.
struct UserFormationInfoData {
    int num = 0;
    std::string name;
    int form0 = 0;
    int form1 = 0;
    int form2 = 0;
    int form3 = 0;
    int64_t updateDate = 0;
    BRACKWEN_FIELDS(num, name, form0, form1, form2, form3, updateDate)
};

struct IndexQtyData {
    int INDEX = 0;
    int QTY = 0;
    BRACKWEN_FIELDS(INDEX, QTY)
};

struct UserLevelData {
    int VALUE = 0;
    int64_t EXP = 0;
    BRACKWEN_FIELDS(VALUE, EXP)
};
