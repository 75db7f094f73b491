// Table loading through a scripts pack: the first byte picks one table of a
// spread of record types (configuration lists, nested groups, enumerations,
// dates, texts), the rest is its text. The whole load of the game tables runs
// over the pack twice; a table that does not read is an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/runner/GameWiring.h"
#include "fuzz/FuzzClient.h"

namespace {

constexpr const char* kTABLES[] = {
    "Scripts/Table/ConfigData",     "Scripts/Table/ActorData",        "Scripts/Table/Character",
    "Scripts/Table/SkillData",      "Scripts/Table/Item",             "Scripts/Table/Reward",
    "Scripts/Table/RewardGroup",    "Scripts/Table/StageSequence",    "Scripts/Table/StageGroup",
    "Scripts/Table/ChapterGroup",   "Scripts/Table/GachaData",        "Scripts/Table/Shop",
    "Scripts/Table/Mission",        "Scripts/Table/PassList",         "Scripts/Table/Explore",
    "Scripts/Table/Sound",          "Scripts/Table/StaminaCharge",    "Scripts/Table/ChargingPeriod",
    "Scripts/Table/BuffData",       "Scripts/Table/EffectData",       "Scripts/Table/AttendanceList",
    "Scripts/Table/DungeonGroup",   "Scripts/Table/Chipset",          "Scripts/Table/GuideData",
    "Scripts/Table/StageBattleWave", "Scripts/Table/EventList",       "Scripts/Table/ContentsList",
    "Scripts/Table/Stat",           "Scripts/STRING/STRING_BUNDLE",
};
constexpr size_t kTABLE_COUNT = sizeof kTABLES / sizeof kTABLES[0];

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WireGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpClient();
    if (size == 0) return 0;
    const std::string path = kTABLES[data[0] % kTABLE_COUNT];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::InstallScripts({{path, text}});
    TableManager* tables = TableManager::Instance();
    tables->LoadDefaultBundles();
    tables->LoadDefaultBundles();
    return 0;
}
