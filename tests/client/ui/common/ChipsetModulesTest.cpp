/*
 * Puts the six chipset modules on a bare widget tree, feeds them chipset data and compares what
 * the widgets then show with expected strings. ChipsetPanel owns the modules: UpdateUI hands them
 * a chipset and a slot index, and Read turns the widgets into a map of strings that the tests look
 * up by key. The first fixture runs on small tables written out in SetUp, faulty data included;
 * the second boots the sample content and checks its chipsets in two languages. Tables, texts and
 * player data are loaded before a panel is updated.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/app/SampleBoot.h"
#include "client/data/tables/GameDataFixture.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/content/ResourcesPaths.h"
#include "client/foundation/content/SpriteManager.h"
#include "client/ui/common/ChipsetModules.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"

namespace {

using Shown = std::map<std::string, std::string>;

std::string Hex(engine::Color color) {
    const engine::Color32 c = engine::Color32::FromColor(color);
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

// Two decimals make float results comparable as text: one step of three reads 0.33 and two read
// 0.67, with no tolerance in the expectations.
std::string Fixed(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The six modules of a chipset panel on one widget tree, as a screen's template wires them.
// Every text starts as "old" and the exp block hidden, so that what a module leaves alone shows.
class ChipsetPanel {
public:
    // m_Root comes first because Add falls back on it, and parents are created before their
    // children. The modules' fields are wired by hand, so a widget field added to a module needs
    // its line here too.
    ChipsetPanel() {
        m_Root = engine::SceneObject::CreateUI("ChipsetPanel");
        name.m_TextOfChipsetName = AddText("Name");
        name.m_TextOfSlotPosition = AddText("SlotPosition");

        level.m_TextOfCurrentLevel = AddText("CurrentLevel");
        level.m_TextOfMaxLevel = AddText("MaxLevel");
        level.m_ObjectOfExp = Add("Exp");
        level.m_TextOfCurrentExp = AddText("CurrentExp", level.m_ObjectOfExp.Get());
        level.m_TextOfMaxExp = AddText("MaxExp", level.m_ObjectOfExp.Get());
        level.m_ImageOfExpBar = AddImage("ExpBar", level.m_ObjectOfExp.Get());
        level.m_ObjectOfExp->SetActive(false);

        icon.m_ObjectOfChipset = Add("Chipset");
        icon.m_ImageOfChipset = AddImage("Icon", icon.m_ObjectOfChipset.Get());
        icon.m_GradientOfSlot = icon.m_ImageOfChipset->GetSceneObject()->AddComponent<UIGradient>();
        icon.m_ObjectOfEquipEsper = Add("EquipEsper", icon.m_ObjectOfChipset.Get());
        icon.m_ImageOfEquipEsper = AddImage("Face", icon.m_ObjectOfEquipEsper.Get());

        desc.m_ObjectOfNoneChipset = Add("None");
        desc.m_ObjectOfAbleChipset = Add("Able");
        desc.m_TextOfChipsetDesc = AddText("Desc", desc.m_ObjectOfAbleChipset.Get());

        main.m_ImageOfMainValue = AddImage("MainIcon");
        main.m_TextOfMainStat = AddText("MainStat");
        main.m_TextOfMainValue = AddText("MainValue");

        // One row for each of the three Item_Chipset_SubOpenLv keys. Enable, Disable and Gauge are
        // siblings, so their visibility is switched separately and Option can check that they
        // agree.
        for (int n = 1; n <= 3; ++n) {
            ChipsetSubOptionModule::ChipsetOptionSlot slot;
            engine::SceneObject* row = Add("Option" + std::to_string(n)).Get();
            slot.m_ObjectOfEnable = Add("Enable", row);
            slot.m_ImageOfStatType = AddImage("Stat", slot.m_ObjectOfEnable.Get());
            slot.m_TextOfValue = AddText("Value", slot.m_ObjectOfEnable.Get());
            slot.m_ObjectOfMaxValue = Add("Max", slot.m_ObjectOfEnable.Get());
            slot.m_ObjectOfDisable = Add("Disable", row);
            slot.m_TextOfDisable = AddText("DisableText", slot.m_ObjectOfDisable.Get());
            slot.m_ObjectOfGauge = Add("Gauge", row);
            slot.m_SliderOfGauge = Add("Slider", slot.m_ObjectOfGauge.Get())->AddComponent<engine::Slider>();
            sub.m_OptionSlots.push_back(slot);
        }
    }

    void UpdateUI(const UserChipsetData* data, int slotIndex) {
        // Taken before the icon module runs. Read reports "redrawn" when the count has risen past
        // this mark, so taking it later would hide the redraw.
        m_GradientDirty = icon.m_ImageOfChipset->DirtyCount();
        // Slot index 0 means the chipset is shown outside an esper's slots; 1 and up name a slot.
        name.UpdateUI(data, slotIndex);
        level.UpdateUI(data);
        icon.UpdateUI(data);
        desc.UpdateUI(data);
        main.UpdateUI(data, slotIndex);
        sub.UpdateUI(data);
    }

    // Hidden blocks are read as well, which is how the maximum-level case can see that "exp" kept
    // its "old" text while the block was hidden.
    Shown Read() const {
        Shown shown{{"name", name.m_TextOfChipsetName->GetText()},
                    {"slot", name.m_TextOfSlotPosition->GetText()},
                    {"level", level.m_TextOfCurrentLevel->GetText()},
                    {"maxLevel", level.m_TextOfMaxLevel->GetText()},
                    {"exp", level.m_TextOfCurrentExp->GetText()},
                    {"needExp", level.m_TextOfMaxExp->GetText()},
                    {"expBlock", Visible(level.m_ObjectOfExp)},
                    {"fill", Fixed(level.m_ImageOfExpBar->FillAmount())},
                    {"icon", Visible(icon.m_ObjectOfChipset)},
                    {"esper", Visible(icon.m_ObjectOfEquipEsper)},
                    {"desc", desc.m_TextOfChipsetDesc->GetText()},
                    {"descBlock", Visible(desc.m_ObjectOfAbleChipset) + "/" + Visible(desc.m_ObjectOfNoneChipset)},
                    {"mainStat", main.m_TextOfMainStat->GetText()},
                    {"mainValue", main.m_TextOfMainValue->GetText()}};
        const UIGradient& gradient = *icon.m_GradientOfSlot;
        // The suffix needs both an enabled gradient and a dirty count above the mark of the last
        // UpdateUI. Updating a single module directly does not move that mark.
        shown["gradient"] = Hex(gradient.ColorA) + "-" + Hex(gradient.ColorB) +
                            (gradient.Enabled() && icon.m_ImageOfChipset->DirtyCount() > m_GradientDirty ? " redrawn" : "");
        // Keys follow the slots present, opt1 for index 0. After a resize to one slot there is no
        // opt2, and at("opt2") would throw.
        for (size_t i = 0; i < sub.m_OptionSlots.size(); ++i) shown["opt" + std::to_string(i + 1)] = Option(sub.m_OptionSlots[i]);
        return shown;
    }

    ChipsetNameModule name;
    ChipsetLevelModule level;
    ChipsetSlotIconModule icon;
    ChipsetDescModule desc;
    ChipsetMainOptionModule main;
    ChipsetSubOptionModule sub;

private:
    static std::string Visible(const engine::Ref<engine::SceneObject>& object) {
        return object->ActiveSelf() ? "shown" : "hidden";
    }
    // "line [gauge, max]" when open, "locked: text" when closed.
    static std::string Option(const ChipsetSubOptionModule::ChipsetOptionSlot& slot) {
        // Enable and gauge must be on with disable off, or the reverse. Other combinations read
        // "mixed", which no expectation contains, so an expected option text also vouches for the
        // visibility of all three objects.
        const bool on = slot.m_ObjectOfEnable->ActiveSelf();
        if (slot.m_ObjectOfGauge->ActiveSelf() != on || slot.m_ObjectOfDisable->ActiveSelf() == on) return "mixed";
        if (!on) return "locked: " + slot.m_TextOfDisable->GetText();
        return slot.m_TextOfValue->GetText() + " [" + Fixed(slot.m_SliderOfGauge->Value()) +
               (slot.m_ObjectOfMaxValue->ActiveSelf() ? ", max]" : "]");
    }

    engine::Ref<engine::SceneObject> Add(const std::string& objectName, engine::SceneObject* parent = nullptr) {
        return engine::SceneObject::CreateUI(objectName, (parent ? parent : m_Root)->GetTransform());
    }
    engine::Ref<engine::Text> AddText(const std::string& objectName, engine::SceneObject* parent = nullptr) {
        engine::Text* text = Add(objectName, parent)->AddComponent<engine::Text>();
        text->SetText("old");
        return text;
    }
    engine::Ref<engine::Image> AddImage(const std::string& objectName, engine::SceneObject* parent = nullptr) {
        return Add(objectName, parent)->AddComponent<engine::Image>();
    }

    engine::SceneObject* m_Root = nullptr;
    int m_GradientDirty = 0;
};

// An empty esper means unequipped. An option pairs the index of an option row with its value, and
// its place in the list decides which slot it fills.
std::shared_ptr<UserChipsetData> Chipset(const std::string& id, int tid, int level, int exp, const std::string& esper,
                                         std::vector<ChipsetOptionData> options = {}) {
    auto chipset = std::make_shared<UserChipsetData>();
    chipset->chipsetId = id;
    chipset->tid = tid;
    chipset->level = level;
    chipset->exp = exp;
    chipset->equipEsperId = esper;
    chipset->subSlotData = std::move(options);
    return chipset;
}

class ChipsetModulesTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        if (DataManager::HasInstance()) DataManager::Instance()->DisposeObject();
        // The rows put the cases on edges: group 1 needs 400 exp at level 9 and none at 10, and 15
        // is the maximum level. The third opening level is 10.7 and has to be cut to 10: the tests
        // expect "opens at 10" and an open slot at level 10, where rounding would give 11.
        m_Tables = {
            {kITEM, R"([{"Index": 40101, "Index_Name": 70001, "IndexInfo_DESC": 70101, "ItemType": 1101, "Grade": 3, "ChipsetID": 40101},
                        {"Index": 40201, "Index_Name": 70002, "IndexInfo_DESC": 70102, "ItemType": 1101, "Grade": 4, "ChipsetID": 40201},
                        {"Index": 40001, "Index_Name": 70003, "ItemType": 1101, "Grade": 1, "ChipsetID": 40001}])"},
            {"Scripts/Table/Chipset", R"([{"Index": 40101, "ChipsetTypeGroup": 1}, {"Index": 40201, "ChipsetTypeGroup": 2},
                                          {"Index": 40001, "ChipsetTypeGroup": 0}])"},
            {"Scripts/Table/ChipsetLevel", R"([
                {"Index": 1, "ChipsetTypeGroup": 1, "Level": 9, "NeedExp": 400, "MainStatType": 100, "MainValue": 68},
                {"Index": 2, "ChipsetTypeGroup": 1, "Level": 10, "NeedExp": 0, "MainStatType": 100, "MainValue": 74},
                {"Index": 3, "ChipsetTypeGroup": 1, "Level": 15, "NeedExp": 0, "MainStatType": 100, "MainValue": 110},
                {"Index": 4, "ChipsetTypeGroup": 2, "Level": 10, "NeedExp": 500, "MainStatType": 200, "MainValue": 40}])"},
            {"Scripts/Table/ChipsetOptionGroup", R"([
                {"Index": 1, "SubStatType": 100, "SubValueType": 1, "SubValue_1": 10, "SubValue_2": 15, "SubValue_3": 20},
                {"Index": 2, "SubStatType": 600, "SubValueType": 2, "SubValue_1": 300, "SubValue_2": 450, "SubValue_3": 550}])"},
            {kSTAT_TABLE, R"([{"Index": 100, "Index_DESC": 47001}, {"Index": 200, "Index_DESC": 47002},
                              {"Index": 300, "Index_DESC": 47003}, {"Index": 600, "Index_DESC": 47006}])"},
            {kCONFIG, R"([{"ConfigKey": "Item_Chipset_MaxLevel", "ConfigValue": [{"Value": 15}]},
                          {"ConfigKey": "Item_Chipset_SubOpenLv_1", "ConfigValue": [{"Value": 3}]},
                          {"ConfigKey": "Item_Chipset_SubOpenLv_2", "ConfigValue": [{"Value": 6}]},
                          {"ConfigKey": "Item_Chipset_SubOpenLv_3", "ConfigValue": [{"Value": 10.7}]}])"},
        };
        LoadBundles(m_Tables);
        // 315055 is the plain form of a sub value and 315056 the percent form. Values of type 2
        // are shown divided by 100, so 550 becomes "5.5%", while a type 1 value of 20 stays "20".
        LoadTexts({{315002, "empty slot {0}"}, {315003, "slot {0} {1}"}, {315015, "equipped"}, {315016, "not equipped"},
                   {315018, "lv -"}, {315084, "cur {0}"}, {315086, "max {0}"}, {315006, "{0} +{1}"},
                   {315008, "opens at {0}"}, {315055, "{0}"}, {315056, "{0}%"}, {319009, "-"},
                   {47001, "Attack"}, {47002, "Defense"}, {47003, "Health"}, {47006, "Crit"},
                   {70001, "Attack Chip"}, {70002, "Defense Chip"}, {70003, "Blank Chip"},
                   {70101, "Raises ATK."}, {70102, "Raises DEF."}});

        // The player's map is keyed by tid 10101 while chipsets name their esper by esperId, so
        // "E1" has to be matched against the entries and not the keys. C3 stands at index 2 of the
        // list and reads as slot 3, since slots count from 1.
        auto esper = std::make_shared<UserEsperData>();
        esper->tid = 10101;
        esper->esperId = "E1";
        esper->equipChipsetList = {"C9", "", "C3", "", "", ""};
        User().esperList = std::make_shared<UserMap<int, UserEsperData>>();
        (*User().esperList)[10101] = esper;
    }
    void TearDown() override {
        if (DataManager::HasInstance()) DataManager::Instance()->DisposeObject();
        GameDataTest::TearDown();
    }

    // Kept as a member so that a test can change the rows and load them again.
    Files m_Tables;
};

TEST_F(ChipsetModulesTest, ModulesShowTheChipsetOrTheirPlaceholders) {
    const auto equipped = Chipset("C3", 40101, 9, 100, "E1", {{1, 20}, {2, 550}, {1, 15}});
    // 12 is none of option 1's steps 10, 15 and 20, so its gauge stays at 0.00, while 15 as the
    // second of three gives 0.67.
    const auto loose = Chipset("C4", 40201, 10, 250, "", {{2, 450}, {1, 15}, {1, 12}});
    const auto maxed = Chipset("C5", 40101, 15, 0, "", {{1, 10}, {2, 300}, {1, 20}});
    // Level 10 needs 0 exp but lies below the maximum of 15. The exp block therefore stays shown,
    // and the bar has to read 0.00 instead of the result of 30 / 0.
    const auto noNeed = Chipset("C6", 40101, 10, 30, "");
    // E1 exists but its list has no C7, and E9 on the next line is not among the player's espers.
    // Both have to look unequipped and leave a log message.
    const auto stray = Chipset("C7", 40201, 10, 0, "E1");
    const auto orphan = Chipset("C8", 40201, 10, 0, "E9");
    // No table has a row for 49999, nor is there an option 0. Level 5 still opens the first slot,
    // which then shows an empty line with an empty gauge.
    const auto unknown = Chipset("C10", 49999, 5, 0, "", {{0, 0}});
    const auto blank = Chipset("C11", 40001, 1, 0, "");

    struct Case {
        const char* label;
        const UserChipsetData* data;
        int slotIndex;
        Shown expected;
    };
    // In the first case 100 of 400 exp fills the bar to 0.25, and slot index 0 makes the slot text
    // come from C3's place in E1's list. With an index given, the stat name follows the slot while
    // the value stays the chipset's: slot 3 shows "Defense" with C3's 68, slot 1 "Attack" with
    // C4's 40. C4 reads as equipped in slot 4 although it names no esper, so the given index
    // outranks the chipset's own data.
    const Case cases[] = {
        {"equipped, shown outside a slot", equipped.get(), 0,
         {{"name", "Attack Chip"}, {"slot", "slot 3 equipped"}, {"level", "cur 9"}, {"maxLevel", "max 15"},
          {"exp", "cur 100"}, {"needExp", "max 400"}, {"expBlock", "shown"}, {"fill", "0.25"}, {"icon", "shown"},
          {"esper", "shown"}, {"gradient", "000000-222538 redrawn"}, {"desc", "Raises ATK."}, {"descBlock", "shown/hidden"},
          {"mainStat", "Attack"}, {"mainValue", "68"}, {"opt1", "Attack +20 [1.00, max]"}, {"opt2", "Crit +5.5% [1.00, max]"},
          {"opt3", "locked: opens at 10"}}},
        {"equipped, in the esper's third slot", equipped.get(), 3,
         {{"slot", "slot 3 equipped"}, {"mainStat", "Defense"}, {"mainValue", "68"}}},
        {"unequipped outside a slot", loose.get(), 0,
         {{"name", "Defense Chip"}, {"slot", "not equipped"}, {"esper", "hidden"}, {"gradient", "000000-292338 redrawn"},
          {"fill", "0.50"}, {"mainStat", "Defense"}, {"mainValue", "40"}, {"opt1", "Crit +4.5% [0.67]"},
          {"opt2", "Attack +15 [0.67]"}, {"opt3", "Attack +12 [0.00]"}}},
        {"unequipped in slot 4", loose.get(), 4, {{"slot", "slot 4 equipped"}, {"mainStat", "Defense"}}},
        {"a Def chipset in slot 1", loose.get(), 1, {{"mainStat", "Attack"}, {"mainValue", "40"}}},
        {"the maximum level", maxed.get(), 0,
         {{"level", "cur 15"}, {"expBlock", "hidden"}, {"fill", "1.00"}, {"exp", "old"}, {"needExp", "old"},
          {"mainValue", "110"}, {"opt3", "Attack +20 [1.00, max]"}}},
        {"no chipset outside a slot", nullptr, 0,
         {{"name", "-"}, {"slot", "empty slot 0"}, {"level", "lv -"}, {"maxLevel", "max 15"}, {"exp", "cur 0"},
          {"needExp", "max 0"}, {"expBlock", "hidden"}, {"fill", "0.00"}, {"icon", "hidden"}, {"gradient", "FFFFFF-FFFFFF"},
          {"desc", "old"}, {"descBlock", "hidden/shown"}, {"mainStat", ""}, {"mainValue", "-"},
          {"opt1", "locked: opens at 3"}, {"opt2", "locked: opens at 6"}, {"opt3", "locked: opens at 10"}}},
        {"no chipset in slot 5", nullptr, 5, {{"slot", "empty slot 5"}, {"mainStat", "Health"}, {"mainValue", "-"}}},
        // Faults in the player's data or the tables.
        {"a level that needs no exp", noNeed.get(), 0, {{"expBlock", "shown"}, {"needExp", "max 0"}, {"fill", "0.00"}}},
        {"equipped on an esper that does not hold it", stray.get(), 0, {{"slot", "not equipped"}, {"esper", "hidden"}}},
        {"equipped on an esper the player lacks", orphan.get(), 0, {{"slot", "not equipped"}, {"esper", "hidden"}}},
        {"no rows at all", unknown.get(), 0,
         {{"name", ""}, {"slot", "not equipped"}, {"gradient", "000000-2D2C2C redrawn"}, {"desc", ""},
          {"mainStat", ""}, {"mainValue", "-"}, {"fill", "0.00"}, {"needExp", "max 0"}, {"opt1", " [0.00]"},
          {"opt2", "locked: opens at 6"}}},
        {"a type group that names no stat", blank.get(), 0, {{"name", "Blank Chip"}, {"mainStat", ""}, {"mainValue", "-"}}},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        ChipsetPanel panel;
        panel.UpdateUI(c.data, c.slotIndex);
        const Shown shown = panel.Read();
        // Keys a case does not list go unchecked. A key that Read does not produce makes at throw,
        // so a misspelt one cannot pass unnoticed.
        for (const auto& [key, value] : c.expected) EXPECT_EQ(shown.at(key), value) << c.label << ": " << key;
    }
    EXPECT_TRUE(log.Contains("C7 is not in the slots of esper E1"));
    EXPECT_TRUE(log.Contains("equipping esper E9 is not held"));
    EXPECT_TRUE(log.Contains("chipset 40101 needs no exp at level 10"));
    EXPECT_TRUE(log.Contains("chipset 49999 has no item row"));
}

TEST_F(ChipsetModulesTest, OpeningLevelsAreReachedExactlyAndSlotsFollowTheList) {
    ChipsetPanel panel;
    // List order decides the slot, so option 2 in third place appears as opt3. Its 450 is the
    // second of three steps, hence 0.67; the 10 in front is the first step of option 1, hence
    // 0.33.
    const auto chipset = Chipset("C3", 40101, 9, 0, "E1", {{1, 10}, {1, 15}, {2, 450}});
    panel.sub.UpdateUI(chipset.get());
    EXPECT_EQ(panel.Read().at("opt3"), "locked: opens at 10");
    chipset->level = 10;
    panel.sub.UpdateUI(chipset.get());
    EXPECT_EQ(panel.Read().at("opt3"), "Crit +4.5% [0.67]");
    EXPECT_EQ(panel.Read().at("opt1"), "Attack +10 [0.33]");

    // Without a configuration row the slot stays closed and names no level.
    for (auto& [path, rows] : m_Tables)
        if (path == kCONFIG) rows = R"([{"ConfigKey": "Item_Chipset_SubOpenLv_1", "ConfigValue": [{"Value": 3}]}])";
    // The first key keeps its row, so opt1 still opens, while the level 10 that met the old limit
    // of 6 no longer opens opt2.
    LoadBundles(m_Tables);
    engine::LogCapture log;
    panel.sub.UpdateUI(chipset.get());
    EXPECT_EQ(panel.Read().at("opt1"), "Attack +10 [0.33]");
    EXPECT_EQ(panel.Read().at("opt2"), "locked: ");
    EXPECT_TRUE(log.Contains("no configuration row \"Item_Chipset_SubOpenLv_2\""));

    // A template with fewer slots fills what it has; a module with none does nothing.
    panel.sub.m_OptionSlots.resize(1);
    // Null data closes the slot, but the opening level still comes from the configuration, so the
    // text names level 3.
    panel.sub.UpdateUI(nullptr);
    EXPECT_EQ(panel.Read().at("opt1"), "locked: opens at 3");
    ChipsetSubOptionModule empty;
    EXPECT_TRUE(empty.m_OptionSlots.empty());
    empty.UpdateUI(chipset.get());

    // A description module without its "none" block.
    ChipsetDescModule desc = panel.desc;
    // desc is a copy whose references reach the same widgets. Clearing this one leaves panel.desc
    // intact, and the panel's able block shows what the copy did.
    desc.m_ObjectOfNoneChipset = nullptr;
    desc.UpdateUI(nullptr);
    EXPECT_FALSE(panel.desc.m_ObjectOfAbleChipset->ActiveSelf());
    desc.UpdateUI(chipset.get());
    EXPECT_TRUE(panel.desc.m_ObjectOfAbleChipset->ActiveSelf());
}

// The sample chipsets show completely, texts and pictures, in both languages.
class SampleChipsetModulesTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        // The content is booted before the paths are reloaded and the caches cleared, so that
        // later lookups start from the sample files. If this assertion fails, SetUp ends here and
        // the test body does not run, but TearDown still does.
        ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 1);
        ResourcesPaths::Reload();
        ResourcesLoad::Clear();
        SpriteManager::SetSpritePath();
        SpriteManager::Instance()->Clear();
        if (DataManager::HasInstance()) DataManager::Instance()->DisposeObject();
        DataManager::Instance()->SetUserData(std::make_shared<UserData>());
    }
    void TearDown() override {
        if (DataManager::HasInstance()) DataManager::Instance()->DisposeObject();
        ResourcesLoad::Clear();
        ResourcesPaths::Reload();
        UseResources(Root());
        TablesTest::TearDown();
    }
    // The shared empty sprite does not count as a picture, although an image holding it is enabled
    // and has a sprite.
    static bool ShowsPicture(const engine::Ref<engine::Image>& image) {
        return image->Enabled() && image->GetSprite() && image->GetSprite() != ResourcesLoad::EmptySprite();
    }
};

TEST_F(SampleChipsetModulesTest, EverySampleChipsetShowsInBothLanguages) {
    // The player's map shares this object, so the ids pushed to its list further down reach the
    // player data without another insert.
    auto esper = std::make_shared<UserEsperData>();
    esper->tid = 10101;
    esper->esperId = "E1";
    UserData& user = *DataManager::Instance()->UserData();
    user.esperList = std::make_shared<UserMap<int, UserEsperData>>();
    (*user.esperList)[10101] = esper;

    std::vector<std::shared_ptr<UserChipsetData>> chipsets;
    for (const ChipsetData* row : Tables().GetChipsetDatas()) {
        // Level 9 opens every sub option; each takes the first option of its slot's group at its top step.
        std::vector<ChipsetOptionData> options;
        // The break leaves the inner loop, giving at most one option per slot. Each group needs a
        // matching row, or the later options would move up one slot.
        for (int n = 1; n <= 3; ++n)
            for (const ChipsetOptionGroupData* option : Tables().GetChipsetOptionGroupDatas())
                if (option->SubGroup == row->GetSubGroup(n)) {
                    // The last sub value is the top step, which fills the gauge and brings the max
                    // mark checked for opt1 below.
                    options.push_back({option->Index, option->GetAllSubValue().back()});
                    break;
                }
        // The same id goes into the chipset and the esper's list; without the list entry the
        // chipset would read as not equipped.
        const std::string id = "C" + std::to_string(row->Index);
        chipsets.push_back(Chipset(id, row->Index, 9, 10, "E1", options));
        esper->equipChipsetList.push_back(id);
    }
    // Guards the loops below, which would pass without checking anything if there were no
    // chipsets.
    ASSERT_EQ(chipsets.size(), 3u);

    for (const char* language : {"English", "Korean"}) {
        // Stored before the texts are loaded, because the load is what brings in the texts of the
        // chosen language.
        engine::Preferences::SetString(LocalizationSettings::kPREFERENCE_KEY, language);
        ASSERT_TRUE(TextManager::Instance()->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts,
                                                                kBUNDLE_TEXT, ".json"));
        // Starts after the load, so the warning count at the end covers the panel updates of this
        // language alone.
        engine::LogCapture log;
        for (const auto& chipset : chipsets) {
            const std::string what = std::string(language) + " " + chipset->UNIQUE_ID();
            for (const UserChipsetData* data : std::vector<const UserChipsetData*>{chipset.get(), nullptr}) {
                ChipsetPanel panel;
                panel.UpdateUI(data, 0);
                for (const auto& [key, value] : panel.Read()) {
                    if (key == "desc" && !data) continue;
                    if (key == "mainStat" && !data) continue;  // slot 0 of an empty slot names no stat
                    EXPECT_FALSE(value.empty()) << what << " " << key;
                    // A brace left in a text is a placeholder such as {0} that was not filled in.
                    EXPECT_EQ(value.find('{'), std::string::npos) << what << " " << key << ": " << value;
                }
                if (!data) continue;
                EXPECT_TRUE(ShowsPicture(panel.icon.m_ImageOfChipset)) << what;
                EXPECT_TRUE(ShowsPicture(panel.icon.m_ImageOfEquipEsper)) << what;
                EXPECT_TRUE(ShowsPicture(panel.main.m_ImageOfMainValue)) << what;
                for (const auto& slot : panel.sub.m_OptionSlots) EXPECT_TRUE(ShowsPicture(slot.m_ImageOfStatType)) << what;
                EXPECT_NE(panel.Read().at("opt1").find(", max]"), std::string::npos) << what;
            }
        }
        EXPECT_EQ(log.Count(engine::kLOG_LEVEL::Warning), 0) << (log.Entries().empty() ? "" : log.Entries().front().Message);
    }
}

} // namespace
