/*
 * Gives the inventory tests a player with known records, ways to open the two screens, and lookups
 * by id. SetUp replaces the player's lists, so a test sees just the records it adds and the three
 * espers made here. The record builders store a record in the player's list and, for guides,
 * chipsets and items, return the same pointer, so a later change reaches the stored record too.
 * Tests add records first, then open a screen, then use Listed for a record and Cell for the slot
 * that draws it.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/UserEntityData.h"
#include "client/features/inventory/Inventory.h"
#include "client/features/inventory/InventoryDecomposition.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/services/render/ColorHelper.h"
#include "client/ui/common/PopupFixture.h"

// The sample world with a player whose espers, guides, chipsets and items each
// test sets itself. Sample guides: 20101 (SSR) pairs with espers 10101 and
// 10102, 20102 (SR) with 10103 and 10108, 20104 (R) with 10105; level-limit
// row 1 caps 20, 30, 40, 50.
class InventoryTest : public PopupTest {
protected:
    // The base SetUp comes first, as the lists are replaced inside the player data it leaves
    // behind. Wear needs its esper to exist, and 10101, 10102 and 10104 are the ones ready for it.
    void SetUp() override {
        PopupTest::SetUp();
        Inventory::RegisterTemplate();
        User().esperList = std::make_shared<UserMap<int, UserEsperData>>();
        User().guideList = std::make_shared<UserMap<std::string, UserGuideData>>();
        User().itemList = std::make_shared<UserMap<int, UserItemData>>();
        User().chipsetList = std::make_shared<UserMap<std::string, UserChipsetData>>();
        for (int tid : {10101, 10102, 10104}) Esper(tid);
    }
    // The frame lets the destroyed screens go before the base takes down what they stand on.
    void TearDown() override {
        UIInstanceManager::Instance()->DestroyAll();
        Frame();
        PopupTest::TearDown();
    }

    // The id is "e" followed by the tid, for example "e10101", and Wear builds the same text, so
    // the two must change together. The six empty entries are chipset places with nothing worn.
    static void Esper(int tid) {
        auto esper = std::make_shared<UserEsperData>();
        esper->tid = tid;
        esper->esperId = "e" + std::to_string(tid);
        esper->level = 1;
        esper->equipChipsetList.assign(6, "");
        (*User().esperList)[tid] = esper;
    }
    // A second guide with the same id takes the place of the first in the player's list; pointers
    // to the first stay valid.
    static std::shared_ptr<UserGuideData> Guide(const std::string& id, int tid, int level = 1, int promotion = 0, int limitBreak = 0) {
        auto guide = std::make_shared<UserGuideData>();
        guide->guideId = id;
        guide->tid = tid;
        guide->level = level;
        guide->promotion = promotion;
        guide->limitBreak = limitBreak;
        (*User().guideList)[id] = guide;
        return guide;
    }
    static std::shared_ptr<UserChipsetData> Chipset(const std::string& id, int tid, int level, int exp = 0) {
        auto chipset = std::make_shared<UserChipsetData>();
        chipset->chipsetId = id;
        chipset->tid = tid;
        chipset->level = level;
        chipset->exp = exp;
        (*User().chipsetList)[id] = chipset;
        return chipset;
    }
    static std::shared_ptr<UserItemData> Item(int tid, int count) {
        auto item = std::make_shared<UserItemData>(tid);
        item->count = count;
        (*User().itemList)[tid] = item;
        return item;
    }
    // The guide worn by the esper of table index `esper`.
    static void Wear(const std::shared_ptr<UserGuideData>& guide, int esper) {
        // Both sides of the link are set, the guide's esper and the esper's guide. The esper must
        // already be in the list, because its entry is used without a check.
        guide->equipEsperId = "e" + std::to_string(esper);
        (*User().esperList)[esper]->equipGuideId = guide->guideId;
    }
    static std::string Text(int id) { return TextManager::Instance()->GetBundleText(id); }
    static std::string Formatted(int id, std::initializer_list<platform::FormatArg> args) {
        return TextManager::Instance()->GetBundleTextFormating(id, args);
    }
    // Compares as Color32, so small float differences that vanish in that form do not count. Alpha
    // is given apart from the hex text.
    static bool SameColor(engine::Color shown, const char* hex, std::uint8_t alpha = 255) {
        return engine::Color32::FromColor(shown) == ColorHelper::HexToColor(hex, alpha);
    }
    // A missing object counts as not active, so a check that something is hidden also passes when
    // it is not there.
    static bool Active(const engine::Ref<engine::SceneObject>& obj) { return obj.Get() && obj->ActiveSelf(); }
    // Entities go by their unique id and other records by their table index as text, so one string
    // lookup serves guides, chipsets and items such as "120104".
    static std::string Id(const UserElementData& data) {
        if (const auto* entity = dynamic_cast<const UserEntityData*>(&data)) return entity->UNIQUE_ID();
        return std::to_string(data.INDEX());
    }
    // An empty entry becomes "-", so it keeps its place and shows up in a comparison.
    static std::vector<std::string> Ids(const UserList<UserElementData>& list) {
        std::vector<std::string> ids;
        for (const auto& entry : list) ids.push_back(entry ? Id(*entry) : "-");
        return ids;
    }

    // The inventory as the lobby makes it (hidden), then shown.
    static Inventory* OpenInventory() {
        // Creation and Show are separate steps, with a frame after each. The result is null when
        // the screen was not made, so callers check it before use.
        PrefabCreator::CreateBundleSUI<Inventory>();
        Frame();
        Inventory* screen = Get<Inventory>();
        if (screen) screen->Show();
        Frame();
        return screen;
    }
    static InventoryDecomposition* OpenDecomposition(Inventory::kTAB_TYPE tab) {
        // The tab is captured by value, so the callback does not depend on when it runs. The
        // screen is put on top before it draws its first tab.
        PrefabCreator::CreateBundleSUI<InventoryDecomposition>([tab](InventoryDecomposition* screen) {
            UIOrderManager::Instance()->SetTopSUI(screen);
            screen->UpdateUI(tab);
        });
        Frame();
        return Get<InventoryDecomposition>();
    }
    // Searches the live slots only, so a listed record that has no slot at the moment gives null.
    template <typename S>
    static InventoryItemSlot* Cell(S* screen, const std::string& id) {
        for (InventoryItemSlot* slot : screen->LiveSlots())
            if (slot->Data() && Id(*slot->Data()) == id) return slot;
        return nullptr;
    }
    // Searches the list behind the slots, so it also finds records that have no cell. Null means
    // the screen does not list the record, which tests use to show that it was left out.
    template <typename S>
    static std::shared_ptr<UserElementData> Listed(S* screen, const std::string& id) {
        for (const auto& entry : screen->ListedItems())
            if (entry && Id(*entry) == id) return entry;
        return nullptr;
    }
};
