/*
 * Decides which espers the character information screen lists and what its grid picker offers,
 * with one rule each for the lobby, a formation being prepared and a gacha preview.
 * RefreshVerticalScroll fills the caller's list of table rows, while RefreshGridLayout pushes
 * player records into the grid popup and then reorders it. The formation and preview rules also
 * join static events in Initialze, keyed by their own address, and leave them in Release and again
 * in the destructor. The grid popup is held by reference and may be gone, so it is checked before
 * each use.
 */
#include "client/features/formation/OverviewRule.h"

#include <algorithm>
#include <array>
#include <map>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/player/UserFormationData.h"
#include "client/data/tables/BattleWaveTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/formation/CharacterInformationEsperList.h"
#include "client/features/character/CharacterInformationTabs.h"
#include "client/features/character/guide/GuideInformation.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/features/formation/BattleReadyPopup.h"
#include "client/features/formation/BattleReadySlot.h"
#include "client/ui/common/CharacterGridListPopup.h"
#include "client/ui/common/SortingHelper.h"

namespace {
using kSORTING_TYPE = SortingHelper::kSORTING_TYPE;
constexpr std::array<kSORTING_TYPE, 4> kLOBBY_ORDER = {kSORTING_TYPE::EsperFavorite, kSORTING_TYPE::EsperGrade,
                                                       kSORTING_TYPE::EsperLevel, kSORTING_TYPE::EsperElemental};

// Null records are dropped, and a store that returns nothing gives an empty list.
UserList<UserEsperData> OwnedEspers() {
    UserList<UserEsperData> espers;
    if (auto all = DataManager::Instance()->GetEsperDatas())
        for (const auto& [index, esper] : *all)
            if (esper) espers.push_back(esper);
    return espers;
}

// The notice keeps its own type, so one helper carries menu, page-button and refresh values to the
// screen.
template <typename T>
void NotifyScreen(T notice) {
    UIInstanceManager::Instance()->Notify<CharacterInformation>(notice);
}
} // namespace

OverviewRule::OverviewRule(CharacterGridListPopup* gridListPopup) : m_GridListPopup(gridListPopup) {}

// An owned id without a table row is left out, so the list can be shorter than the owned ids.
void OverviewRule::LoadAllEsperData(std::vector<const ActorData*>& list) {
    list.clear();
    if (std::optional<std::vector<int>> owned = DataManager::Instance()->GetEsperIndexAll())
        for (int index : *owned)
            if (const ActorData* actor = TableManager::Instance()->GetActorData(index)) list.push_back(actor);
}

void OverviewRule::LoadAllEsperData(std::vector<std::shared_ptr<UserEsperData>>& list) { list = OwnedEspers(); }

// The sort works on player records, not on table rows, so the rows are turned into records,
// sorted, and mapped back through the record's address. The shared pointers in the records list
// keep those addresses valid meanwhile.
void OverviewRule::SortEsperData(std::vector<const ActorData*>& list) {
    UserList<UserEsperData> records;
    std::map<const UserEsperData*, const ActorData*> rowOf;
    for (const ActorData* row : list)
        if (std::shared_ptr<UserEsperData> esper = row ? DataManager::Instance()->GetEsperData(row->Index) : nullptr)
            if (rowOf.emplace(esper.get(), row).second) records.push_back(esper);
    SortingHelper::Sort(records, std::span<const kSORTING_TYPE>(kLOBBY_ORDER));
    list.clear();
    for (const auto& esper : records) list.push_back(rowOf[esper.get()]);
}

// Lobby

void OverviewRuleForLobby::RefreshVerticalScroll(std::vector<const ActorData*>& list) {
    LoadAllEsperData(list);
    // Sorting also drops rows without a player record, so it may shorten the list just loaded.
    SortEsperData(list);
}

void OverviewRuleForLobby::RefreshGridLayout(int onActorIndex) {
    CharacterGridListPopup* grid = GridListPopup();
    if (!grid) return;
    UserList<UserEsperData> espers;
    LoadAllEsperData(espers);
    // Index 0 means no pick and is passed on as an empty optional.
    grid->UpdateList(espers, onActorIndex ? std::optional<int>(onActorIndex) : std::nullopt);
    grid->ReorderGrid();
}

// Formation

OverviewRuleForFormation::OverviewRuleForFormation(CharacterGridListPopup* gridListPopup, int formationIndex,
                                                   bool isActiveBackgroundEvent)
    : OverviewRule(gridListPopup), m_FormationIndex(formationIndex), m_IsActiveBackgroundEvent(isActiveBackgroundEvent) {}

// The listeners capture this object by raw pointer, so none may stay subscribed after it is gone.
OverviewRuleForFormation::~OverviewRuleForFormation() {
    CharacterGridListPopup::OnBack.Remove(this);
    CharacterGridListPopup::OnHide.Remove(this);
    CharacterInformation::OnAnimationEnd().Remove(this);
}

void OverviewRuleForFormation::Initialze() {
    // Applied for as long as the rule is active; Release turns the background event on again.
    if (CharacterGridListPopup* grid = GridListPopup()) grid->SetActiveBackgroundEvent(m_IsActiveBackgroundEvent);
    CharacterGridListPopup::OnBack.Add(this, [this] {
        // Back is handled by the screen under the grid first, and the grid is hidden afterwards.
        if (CharacterInformation* screen = UIInstanceManager::Instance()->GetObject<CharacterInformation>()) screen->OnTouchBack();
        if (CharacterGridListPopup* grid = GridListPopup()) grid->Hide();
    });
    // The picker lies over the details page: once the screen has opened, copies
    // of the page's growth button and of the guide card take touches through it.
    CharacterInformation::OnAnimationEnd().Add(this, [this](CharacterInformation::kANIMATION animation) {
        // Other animations are ignored, so the copies are made from the page once its entrance has
        // finished.
        if (animation != CharacterInformation::kANIMATION::UI_CharacterInfo_Show) return;
        CharacterGridListPopup* grid = GridListPopup();
        CharacterInformation* screen = UIInstanceManager::Instance()->GetObject<CharacterInformation>();
        if (!grid || !screen) return;
        CharacterInformationRightTab* right = screen->m_RightTab.Get();
        CharacterInformationDetailPage* detail = right ? right->m_EsperInfoPage.Get() : nullptr;
        if (engine::Transform* button = detail ? detail->UpgradeButton() : nullptr) {
            // The copy's callback runs later, when the page may be gone, so it holds a weak
            // reference and checks it on touch.
            engine::Ref<CharacterInformationDetailPage> page(detail);
            grid->MakeCloneButton(kCLONE_UPGRADE_BUTTON, button, {[page] {
                                      CharacterInformationDetailPage* p = page.Get();
                                      if (p && p->Esper()) p->OnTouchUpgrade();
                                  }});
        }
        if (GuideCardSlot* card = screen->GuideCardOfEsperTab())
            grid->MakeCloneButton(kCLONE_GUIDE_CARD, card->CacheTransform(), {[this] {
                                      CharacterGridListPopup* list = GridListPopup();
                                      // Read at the moment of the touch, so the guide screen opens
                                      // for the esper picked then; 0 means none is picked and
                                      // nothing opens.
                                      const int esperIndex = list ? list->CurrentEsperIndex() : 0;
                                      if (esperIndex == 0) return;
                                      // Marked as soon as the guide screen is requested, because
                                      // this rule is not told whether a guide was really changed
                                      // there.
                                      m_IsFormationDirty = true;
                                      PrefabCreator::CreateOrGetBundleSUI<GuideInformation>([esperIndex](GuideInformation* guides) {
                                          UIOrderManager::Instance()->SetTopSUI(guides);
                                          guides->UpdateUI(GuideInformation::kTAB_TYPE::Equip, esperIndex);
                                          guides->Show();
                                      });
                                  }});
        // Checked this late because the guide card comes from the screen itself and gets its copy
        // even without a details page.
        if (!detail) return;
        const std::pair<const char*, engine::Button*> buttons[] = {
            {kDETAIL_PAGE_BUTTONS[0], detail->TypeButton.Get()},
            {kDETAIL_PAGE_BUTTONS[1], detail->FavoriteButton.Get()},
            {kDETAIL_PAGE_BUTTONS[2], detail->StatInfoButton.Get()},
            {kDETAIL_PAGE_BUTTONS[3], detail->PromotionButton.Get()},
        };
        for (const auto& [tag, button] : buttons) {
            if (!button) continue;
            // Remembered by tag so that RemoveCloneButtons asks for the same copies again; a
            // button the page lacks gets neither an entry nor a copy.
            m_DetailPageButtons[tag] = button;
            grid->MakeCloneButton(tag, button->GetTransform(), {[covered = engine::Ref<engine::Button>(button)] {
                                      // Touching the copy fires the covered button's own click
                                      // event, so its existing listeners do the work.
                                      if (engine::Button* b = covered.Get()) b->OnClick().Invoke();
                                  }});
        }
    });
    // Hiding the grid removes the copies but keeps the subscriptions, so the next entrance
    // animation makes them anew.
    CharacterGridListPopup::OnHide.Add(this, [this] { RemoveCloneButtons(); });
}

// May run on hide and again on release. The second time the map is empty, so just the two fixed
// tags are asked for again. The map is cleared even when the grid is gone.
void OverviewRuleForFormation::RemoveCloneButtons() {
    if (CharacterGridListPopup* grid = GridListPopup()) {
        grid->RemoveCloneButton(kCLONE_UPGRADE_BUTTON);
        grid->RemoveCloneButton(kCLONE_GUIDE_CARD);
        for (const auto& [tag, button] : m_DetailPageButtons) grid->RemoveCloneButton(tag);
    }
    m_DetailPageButtons.clear();
}

// Leaves the events before anything else, so nothing done below can call back into this rule.
void OverviewRuleForFormation::Release() {
    CharacterGridListPopup::OnBack.Remove(this);
    CharacterInformation::OnAnimationEnd().Remove(this);
    CharacterGridListPopup::OnHide.Remove(this);
    RemoveCloneButtons();
    if (CharacterGridListPopup* grid = GridListPopup()) grid->SetActiveBackgroundEvent(true);
    if (m_IsFormationDirty) {
        // Cleared before the notice goes out, so another Release sends no second refresh unless
        // the guide card was touched again.
        m_IsFormationDirty = false;
        UIInstanceManager::Instance()->Notify<BattleReadyPopup>(BattleReadyPopup::kNOTIFY::RefreshFormations);
    }
}

void OverviewRuleForFormation::RefreshVerticalScroll(std::vector<const ActorData*>& list) {
    list.clear();
    std::shared_ptr<UserFormationData::Formation> ready = UserFormationData::ReadyFormation();
    for (int slot = 0; slot < BattleReadySlot::kSLOT_COUNT; ++slot) {
        const int index = ready ? ready->FORM()[static_cast<size_t>(slot)] : 0;
        const ActorData* actor = index ? TableManager::Instance()->GetActorData(index) : nullptr;
        list.push_back(actor ? actor : BattleReadySlot::EmptyActor(slot));
    }
}

void OverviewRuleForFormation::RefreshGridLayout(int onActorIndex) {
    CharacterGridListPopup* grid = GridListPopup();
    if (!grid) return;
    UserList<UserEsperData> espers;
    LoadAllEsperData(espers);
    // An esper the stage lends as an experience copy is not offered beside it:
    // the popup clears every slot holding one, so every match is left out.
    if (const BattleReadyPopup* ready = UIInstanceManager::Instance()->GetObject<BattleReadyPopup>()) {
        const std::vector<const SpawnerNPCData*> guests = ready->GetExperienceDatas();
        // Matched by table id: a guest with ActorID 205 removes the owned esper whose tid is 205.
        // Null guests are skipped.
        std::erase_if(espers, [&](const std::shared_ptr<UserEsperData>& esper) {
            return std::any_of(guests.begin(), guests.end(), [&](const SpawnerNPCData* guest) { return guest && guest->ActorID == esper->tid; });
        });
    }
    // Here a negative index counts as no pick too, not just 0.
    grid->UpdateList(espers, onActorIndex > 0 ? std::optional<int>(onActorIndex) : std::nullopt);
    // The formation is given to the grid after its list is filled and before it is reordered.
    if (std::shared_ptr<UserFormationData::Formation> ready = UserFormationData::ReadyFormation()) grid->UpdateForming(ready->FORM());
    grid->ReorderGrid();
}

// Preview

OverviewRuleForPreview::OverviewRuleForPreview(CharacterGridListPopup* gridListPopup, const GachaData* gachaData)
    : OverviewRule(gridListPopup), m_GachaData(gachaData) {}

// Repeats the removal done in Release for a rule destroyed without it. The listener captures
// nothing, so the address serves purely as the key.
OverviewRuleForPreview::~OverviewRuleForPreview() { CharacterInformationEsperListSlot::OnSelected.Remove(this); }

// Switches the screen to its preview menu and buttons, then has the right tab refreshed whenever
// an esper is selected in the list. Release sends the opposing notices.
void OverviewRuleForPreview::Initialze() {
    NotifyScreen(CharacterInformation::kSHOW_MENU::OnlyBack);
    NotifyScreen(static_cast<CharacterInformation::kPAGE_BUTTON>(212));
    CharacterInformationEsperListSlot::OnSelected.Add(
        this, [](const ActorData*) { NotifyScreen(CharacterInformation::kNOTIFY::RefreshRightTab_Preview); });
}

void OverviewRuleForPreview::Release() {
    NotifyScreen(CharacterInformation::kSHOW_MENU::All);
    NotifyScreen(static_cast<CharacterInformation::kPAGE_BUTTON>(810));
    CharacterInformationEsperListSlot::OnSelected.Remove(this);
}

// Without a banner the list comes back empty.
void OverviewRuleForPreview::LoadAllEsperData(std::vector<const ActorData*>& list) {
    list.clear();
    if (!m_GachaData) return;
    auto add = [&list](const UserCharacterData* character) {
        // The class check is what makes the downcast valid, as a banner may also hold characters
        // that are not espers.
        if (character && character->CLASS() == UserCharacterData::kCLASS::Esper) list.push_back(static_cast<const ActorData*>(character));
    };
    add(m_GachaData->MainCharacter());
    for (const UserCharacterData* sub : m_GachaData->SubCharacters()) add(sub);
    // Higher grade first, then lower index. Grades 3, 4, 3 with indexes 20, 31, 12 come out as 31,
    // 12, 20.
    std::stable_sort(list.begin(), list.end(), [](const ActorData* a, const ActorData* b) {
        if (a->Grade != b->Grade) return static_cast<int>(a->Grade) > static_cast<int>(b->Grade);
        return a->Index < b->Index;
    });
}

void OverviewRuleForPreview::LoadAllEsperData(std::vector<std::shared_ptr<UserEsperData>>& list) {
    list.clear();
    const CharacterInformationRightTab* right = nullptr;
    if (CharacterInformation* screen = UIInstanceManager::Instance()->GetObject<CharacterInformation>())
        right = screen->m_RightTab.Get();
    // With no screen or no right tab this is false, and the previews are made at level 1.
    const bool isMaxLevel = right && right->IsMaxLevel();
    std::vector<const ActorData*> rows;
    LoadAllEsperData(rows);
    for (const ActorData* actor : rows) {
        int level = 1;
        int promotion = 0;
        if (isMaxLevel)
            if (const LevelLimit* limit = TableManager::Instance()->GetActorLevelLimit(actor->ActorLevelLimitID);
                limit && !limit->LimitLevel.empty()) {
                // The last entry gives the level and the number of entries gives the promotion:
                // three entries ending in an AscendCount of 60 make level 60 and promotion 2. An
                // actor without limits stays at level 1 and promotion 0.
                level = limit->LimitLevel.back().AscendCount;
                promotion = static_cast<int>(limit->LimitLevel.size()) - 1;
            }
        list.push_back(UserEsperData::MakePreview(actor->Index, level, 0, promotion, 0));
    }
}

// The list is already in order. SortEsperData would not do here, since it drops espers the player
// does not own.
void OverviewRuleForPreview::RefreshVerticalScroll(std::vector<const ActorData*>& list) { LoadAllEsperData(list); }

// The made-up records go through the same grid calls as owned ones, with 0 again meaning no pick.
void OverviewRuleForPreview::RefreshGridLayout(int onActorIndex) {
    CharacterGridListPopup* grid = GridListPopup();
    if (!grid) return;
    UserList<UserEsperData> previews;
    LoadAllEsperData(previews);
    grid->UpdateList(previews, onActorIndex ? std::optional<int>(onActorIndex) : std::nullopt);
    grid->ReorderGrid();
}
