/*
 * Builds the slide-in esper picker as a template and runs it. An owner calls Initialze first,
 * because it makes the sort options and the cell pool, then UpdateList to create the cells and
 * Show to sort and open. m_Datas holds the wanted order and m_Slots finds the cell of an esper
 * index; sorting changes m_Datas, and ApplyOrder carries that order over to the grid. A tap
 * reaches the owner through the cell's toggle and the action UpdateList copied into it. Show and
 * Hide move the same panel with two slides, so each settles the other's slide before playing its
 * own.
 */
#include "client/ui/common/CharacterGridListPopup.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/SoundData.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/core/InstalledHook.h"
#include "client/ui/common/TutorialButton.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/NonDrawingImage.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/common/InventorySortingPopup.h"
#include "client/ui/common/SortingHelper.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/tween/TweenAnimation.h"

namespace {

// The stage of the open battle-ready screen, if one is open (the stage screens install it).
InstalledHook<const StageSeqData*()>& BattleReadyStageHook() {
    // A function static is built on the first call, so a source can be installed even while other
    // files' statics are still being set up.
    static InstalledHook<const StageSeqData*()> hook("the battle-ready screen's stage");
    return hook;
}

constexpr float kSLIDE_SECONDS = 0.25f;
// The panel rests at the right edge when open and one panel width further out when closed.
constexpr engine::Vector2 kPANEL_SIZE{900, 0};
constexpr engine::Vector2 kPANEL_OPEN{0, 0};
constexpr engine::Vector2 kPANEL_CLOSED{900, 0};

// Each slide sits on a holder of its own and targets the panel, so opening and closing can be
// played, completed or killed separately. Auto generate and auto play are off: the panel does not
// move until CreateAndPlay is called.
DOTweenAnimationArray* AddSlide(engine::Transform* parent, const char* name, engine::Transform* panel, engine::Vector2 to) {
    engine::SceneObject* holder = engine::SceneObject::CreateUI(name, parent);
    auto* slide = holder->AddComponent<engine::TweenAnimation>();
    slide->m_AnimationType = engine::kTWEEN_ANIMATION_TYPE::AnchorPos;
    slide->m_Target = engine::Ref<engine::Component>(panel);
    slide->m_EndValueV3 = {to.x, to.y, 0};
    slide->m_Duration = kSLIDE_SECONDS;
    slide->m_AutoGenerate = false;
    slide->m_AutoPlay = false;
    auto* tweens = holder->AddComponent<DOTweenAnimationArray>();
    tweens->Reset();
    return tweens;
}

// The Image gives taps an area to hit; a button without a graphic would receive none.
engine::Button* AddButton(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position,
                          std::function<void()> tap) {
    engine::SceneObject* object = UIChild(parent, name, size, position);
    object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<engine::Button>();
    button->OnClick().AddPersistentListener(std::move(tap));
    return button;
}

void BuildGridListPopup(engine::SceneObject& root) {
    engine::Transform* t = root.GetTransform();
    t->SetIsRect(true);
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetSizeDelta({0, 0});
    auto* popup = root.AddComponent<CharacterGridListPopup>();
    popup->ParentCanvasTag = kTAG::UICanvas;
    // The callbacks hold this Ref and look the popup up at each tap, so a tap that arrives after
    // the popup is gone does nothing.
    engine::Ref<CharacterGridListPopup> self(popup);
    auto back = [self] {
        if (CharacterGridListPopup* p = self.Get()) p->OnTouchBack();
    };

    engine::SceneObject* background = UIChild(t, "Background", {0, 0});
    background->GetTransform()->SetAnchorMin({0, 0});
    background->GetTransform()->SetAnchorMax({1, 1});
    // Alpha 0 leaves the background unseen while the image still gives the button a tap area
    // across the whole popup, so a tap beside the panel counts as back.
    background->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    auto* backgroundButton = background->AddComponent<engine::Button>();
    backgroundButton->SetTransition(engine::kTRANSITION::None);
    backgroundButton->OnClick().AddPersistentListener(back);
    popup->m_BackgroundButton = backgroundButton;

    engine::SceneObject* topbar = UIChild(t, "Topbar", {0, 120});
    topbar->GetTransform()->SetAnchorMin({0, 1});
    topbar->GetTransform()->SetAnchorMax({1, 1});
    topbar->GetTransform()->SetPivot({0.5f, 1});
    popup->m_TopbarCanvasGroup = topbar->AddComponent<engine::CanvasGroup>();
    AddButton(topbar->GetTransform(), "BackButton", {120, 100}, {0, -10}, back);

    engine::SceneObject* panel = UIChild(t, "Panel", kPANEL_SIZE, kPANEL_CLOSED);
    engine::Transform* p = panel->GetTransform();
    // The anchors pin the panel to the right edge and stretch it from bottom to top, which is why
    // kPANEL_SIZE has a height of 0. With the pivot on the right side, x = 900 puts the left edge
    // of the 900 wide panel on the popup's right edge, just out of view.
    p->SetAnchorMin({1, 0});
    p->SetAnchorMax({1, 1});
    p->SetPivot({1, 0.5f});
    panel->AddComponent<engine::Image>();
    popup->m_RootCanvasGroup = panel->AddComponent<engine::CanvasGroup>();
    // The empty choice keeps the group's one member on while no cell is picked.
    auto* group = panel->AddComponent<engine::ToggleGroup>();
    group->SetAllowSwitchOff(false);
    popup->m_ToggleGroup = group;
    engine::Button* sorting = AddButton(p, "SortingButton", {300, 80}, {-180, 460}, [self] {
        if (CharacterGridListPopup* pp = self.Get()) pp->OnTouchSortingPopup();
    });
    popup->m_SortingButtonText = UIChild(sorting->GetTransform(), "Text", {280, 60})->AddComponent<engine::Text>();
    engine::Button* reverse = AddButton(p, "ReverseButton", {80, 80}, {20, 460}, [self] {
        if (CharacterGridListPopup* pp = self.Get()) pp->OnTouchSortingReverse();
    });
    auto* icon = UIChild(reverse->GetTransform(), "Icon", {60, 60})->AddComponent<engine::Image>();
    icon->SetRaycastTarget(false);
    popup->m_SortingReverseIcon = icon;
    // Zero size keeps the empty choice out of the player's reach. Code turns it on, and picking a
    // cell takes its place in the group.
    auto* empty = UIChild(p, "EmptyToggle", {0, 0})->AddComponent<engine::Toggle>();
    empty->SetIsOnWithoutNotify(true);
    empty->SetGroup(engine::Ref<engine::ToggleGroup>(group));
    popup->m_EmptyToggle = empty;
    engine::SceneObject* grid = UIChild(p, "Grid", {860, 880}, {0, -40});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    // Matches the 180 by 220 root that CharacterGridListSlot builds, so change both together. Four
    // columns need 4 * 180 + 3 * 20 = 780 of the grid's 860 width.
    layout->SetCellSize({180, 220});
    layout->SetSpacing({20, 20});
    layout->SetConstraint(engine::kGRID_CONSTRAINT::FixedColumnCount);
    layout->SetConstraintCount(4);
    popup->m_CharacterSlotLayout = layout;

    popup->m_TweenBegin = AddSlide(t, "TweenBegin", p, kPANEL_OPEN);
    popup->m_TweenEnd = AddSlide(t, "TweenEnd", p, kPANEL_CLOSED);
}

// The title text is looked up here, so an option keeps the text it had when BuildSortingOptions
// ran.
SortingData Option(int title, std::vector<SortingHelper::kSORTING_TYPE> types) {
    return SortingData{TextManager::Instance()->GetBundleText(title), std::move(types)};
}

} // namespace

// UpdateList asks the source each time it runs, so cells already made keep their buff mark when
// the stage changes later.
void CharacterGridListPopup::SetBattleReadyStageSource(std::function<const StageSeqData*()> source) {
    BattleReadyStageHook().Set(std::move(source));
}

// Checks for the path first, so repeated calls register once. The cell template is registered
// along with it because the popup's pool is made of those cells.
void CharacterGridListPopup::RegisterTemplate() {
    const std::string& path = PrefabPaths::GetPath<CharacterGridListPopup>();
    if (!engine::Resources::HasTemplate(path)) engine::Resources::RegisterTemplate(path, BuildGridListPopup);
    CharacterGridListSlot::RegisterTemplate();
}

void CharacterGridListPopup::Initialization() {
    SUI::Initialization();
    // Not an escape target nor a top screen: the back key passes it by and its own back button closes it.
    UpdateUI(false, false);
    // Jumps the closing slide to its finish so the panel starts in the closed position. The object
    // stays active here; Initialze is what switches it off.
    if (DOTweenAnimationArray* end = m_TweenEnd.Get()) {
        end->CreateAndPlay();
        end->DOCompleteWithOutCallback();
    }
}

// Clearing the map destroys the old lists, so a reference obtained earlier from SortingOptions
// must not be used after this runs.
void CharacterGridListPopup::BuildSortingOptions() {
    using K = kSORTING_TYPE;
    m_SortingOptions.clear();
    m_SortingOptions[kRULE::Default] = {
        Option(kTEXT_SORT_GRADE, {K::EsperFavorite, K::EsperGrade, K::EsperLevel, K::EsperElemental}),
        Option(kTEXT_SORT_LEVEL, {K::EsperFavorite, K::EsperLevel, K::EsperGrade, K::EsperElemental})};
    m_SortingOptions[kRULE::Formation] = {
        Option(kTEXT_SORT_GRADE, {K::EsperFormation, K::EsperFormationNumber, K::EsperGrade, K::EsperLevel, K::EsperElemental}),
        Option(kTEXT_SORT_LEVEL, {K::EsperFormation, K::EsperFormationNumber, K::EsperLevel, K::EsperGrade, K::EsperElemental})};
    m_SortingOptions[kRULE::Preview] = {Option(kTEXT_SORT_GRADE, {K::EsperGrade, K::Index})};
    // The exploration popup orders its own list.
    m_SortingOptions[kRULE::Explore] = {Option(kTEXT_SORT_GRADE, {})};
}

// A rule without an entry, as before Initialze, gives the shared empty list, so the returned
// reference is valid either way and callers test it with empty().
const std::vector<SortingData>& CharacterGridListPopup::SortingOptions(kRULE rule) const {
    static const std::vector<SortingData> kNONE;
    auto it = m_SortingOptions.find(rule);
    return it == m_SortingOptions.end() ? kNONE : it->second;
}

void CharacterGridListPopup::Initialze(kRULE rule) {
    // The rule and its options must be in place before OnSortingSelect, which searches the options
    // of m_Rule. When no list has been given yet, that call only sets the button text and the keys
    // that Show sorts by later.
    m_Rule = rule;
    BuildSortingOptions();
    PrefabCreator::CreatePoolBundle<CharacterGridListSlot>(3);
    const std::vector<SortingData>& options = SortingOptions(rule);
    if (!options.empty()) OnSortingSelect(options.front());
    DOTweenAnimationArray* end = m_TweenEnd.Get();
    if (!end) {
        CacheGameObject()->SetActive(false);
        return;
    }
    engine::Ref<CharacterGridListPopup> self(this);
    // The callback has to be attached before DOComplete(true), which finishes the slide at once
    // and so switches the object off. Unlike Hide, this plays no sound and raises no OnHide.
    end->CreateAndPlay()->OnComplete([self] {
        if (CharacterGridListPopup* p = self.Get()) p->CacheGameObject()->SetActive(false);
    });
    end->DOComplete(true);
}

// The order manager is told before and after the change, so the two calls must stay paired around
// SetActive.
void CharacterGridListPopup::SetActiveWithTopCheck(bool active) {
    UIOrderManager* order = UIOrderManager::Instance();
    order->BeginChangeTopShowSUI();
    CacheGameObject()->SetActive(active);
    order->EndChangeTopShowSUI();
}

// Opens with the current sort keys but never reversed: the flag is cleared first because
// ReorderGrid would otherwise apply it again.
void CharacterGridListPopup::Show() {
    RevertSortingReverse();
    ReorderGrid(m_CurrentSorting);
    SetActiveWithTopCheck(true);
    // A closing slide may still be running from Hide. Killing it drops its completion, which would
    // otherwise switch off the popup that was just opened.
    if (DOTweenAnimationArray* end = m_TweenEnd.Get()) end->DOKill(false);
    if (DOTweenAnimationArray* begin = m_TweenBegin.Get()) begin->CreateAndPlay();
    SetBlockRaycasts(true);
    OnShow.Invoke();
}

// Starts the close and returns before it is done: OnHide is raised at once, while the object stays
// active until the slide ends. Without a closing slide it is switched off immediately.
void CharacterGridListPopup::Hide() {
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE, true);
    // Finishes a half-played opening first, so the two slides do not pull the same panel in
    // opposite directions.
    if (DOTweenAnimationArray* begin = m_TweenBegin.Get()) begin->DOComplete(false);
    engine::Ref<CharacterGridListPopup> self(this);
    auto close = [self] {
        CharacterGridListPopup* p = self.Get();
        if (!p) return;
        // If the popup was opened again while closing, the opening slide is playing by now and the
        // object must stay active.
        DOTweenAnimationArray* opening = p->m_TweenBegin.Get();
        if (opening && opening->IsPlaying()) return;
        p->SetActiveWithTopCheck(false);
    };
    if (DOTweenAnimationArray* end = m_TweenEnd.Get())
        end->CreateAndPlay()->OnComplete(close);
    else
        close();
    // The top bar and panel stop taking taps from the start of the slide, so no cell can be picked
    // from a closing panel.
    SetBlockRaycasts(false);
    OnHide.Invoke();
}

// Counts as showing during the opening slide but not during the closing one. After Hide it is
// therefore false at once, although the object stays active for another 0.25 seconds.
bool CharacterGridListPopup::IsShowing() const {
    const DOTweenAnimationArray* end = m_TweenEnd.Get();
    return GetSceneObject()->ActiveSelf() && !(end && end->IsPlaying());
}

// With a subscriber on OnBack the popup does not close by itself; the subscriber has to call Hide
// if it wants that.
void CharacterGridListPopup::OnTouchBack() {
    if (!OnBack.Empty())
        OnBack.Invoke();
    else
        Hide();
}

// Covers only the top bar and the panel. The background button lies outside both groups and is
// switched by SetActiveBackgroundEvent.
void CharacterGridListPopup::SetBlockRaycasts(bool isRaycast) {
    if (engine::CanvasGroup* topbar = m_TopbarCanvasGroup.Get()) topbar->SetBlocksRaycasts(isRaycast);
    if (engine::CanvasGroup* root = m_RootCanvasGroup.Get()) root->SetBlocksRaycasts(isRaycast);
}

void CharacterGridListPopup::SetActiveBackgroundEvent(bool isEnable) {
    if (engine::Button* button = m_BackgroundButton.Get()) button->SetEnabled(isEnable);
}

// Returns the cells to the pool and forgets them. m_Datas is left alone; ApplyOrder skips entries
// that have no cell.
void CharacterGridListPopup::DisposeSlots() {
    for (auto& [index, slot] : m_Slots)
        if (CharacterGridListSlot* cell = slot.Get()) cell->DisposeObject();
    m_Slots.clear();
}

// Old cells go back to the pool before new ones are taken, so they can be reused. The cells are
// not sorted here: call ReorderGrid afterwards if the popup is already open, as Show does it only
// on opening.
void CharacterGridListPopup::UpdateList(const UserList<UserEsperData>& datas, std::optional<int> onSlotIndex) {
    DisposeSlots();
    m_Datas.clear();
    TableManager* tables = TableManager::Instance();
    const auto* readyStage = BattleReadyStageHook().Get();
    const StageSeqData* stage = readyStage ? (*readyStage)() : nullptr;
    engine::Transform* layout = m_CharacterSlotLayout ? m_CharacterSlotLayout->GetTransform() : CacheTransform();
    bool matched = false;
    for (const auto& esper : datas) {
        if (!esper) continue;
        const int index = esper->INDEX();
        // One cell per esper: the cells are keyed by the esper's index.
        if (m_Slots.contains(index)) {
            engine::Log::Warning("the esper picker was given esper " + std::to_string(index) + " twice; the repeat is left out");
            continue;
        }
        const ::ActorData* actor = tables->GetActorData(index);
        // Checked before a cell is popped, because UpdateSlot would give up on such an esper and
        // leave the cell with its earlier pictures.
        if (!actor) {
            engine::Log::Warning("the esper picker has no actor row for esper " + std::to_string(index) + "; it is left out");
            continue;
        }
        // The pool comes from Initialze. Without a cell the loop ends, since the remaining espers
        // would fail the same way; cells made so far are kept.
        CharacterGridListSlot* cell = Pooling::Instance()->Pop<CharacterGridListSlot>(layout);
        if (!cell) {
            engine::Log::Error("the esper picker has no cell pool");
            break;
        }
        // Added only once a cell exists, so every entry of m_Datas has its cell in m_Slots when
        // the loop ends.
        m_Datas.push_back(esper);
        cell->UpdateSlot(esper, m_ToggleGroup.Get());
        cell->m_OnTouchCallback = m_SlotAction;
        if (onSlotIndex) {
            // With espers 10, 12 and 15 and onSlotIndex 12, only cell 12 is turned on and matched
            // becomes true. With onSlotIndex 99 no cell matches, and the empty choice is turned on
            // below.
            const bool isOn = index == *onSlotIndex;
            // A preselection is no pick: the owner's action is not run for it.
            cell->SetToggle(isOn);
            matched = matched || isOn;
        }
        // Set for each cell, false included: a pooled cell keeps this mark from its last use, as
        // its DisposeObject does not clear it.
        cell->SetGroupBuff(stage && stage->IsTeamBuff && stage->DungeonConditionTeam == actor->TeamType);
        m_Slots[index] = engine::Ref<CharacterGridListSlot>(cell);
    }
    // Comes after the loop so that a preselected cell is already on when the empty choice is
    // turned off; the group does not allow having no member on.
    SetEmptyToggle(!matched);
    for (auto& [index, slot] : m_Slots)
        if (CharacterGridListSlot* cell = slot.Get()) cell->Show();
}

// Collects the espers into a list of its own before the other overload clears m_Datas, so passing
// Datas() itself works. Records without a matching esper are dropped.
void CharacterGridListPopup::UpdateList(const UserList<UserElementData>& datas) {
    UserList<UserEsperData> espers;
    DataManager* store = DataManager::Instance();
    for (const auto& entry : datas)
        if (entry)
            if (auto esper = store->GetEsperData(entry->INDEX())) espers.push_back(std::move(esper));
    UpdateList(espers, std::nullopt);
}

// Replaces the earlier marks: cells whose index is not in the list have their cover removed, so an
// empty list clears them all.
void CharacterGridListPopup::UpdateForming(const std::vector<int>& formingIndexes) {
    for (auto& [index, slot] : m_Slots)
        if (CharacterGridListSlot* cell = slot.Get())
            cell->SetFormingSlot(std::find(formingIndexes.begin(), formingIndexes.end(), index) != formingIndexes.end());
}

// The two covers are independent: one follows the given set, the other the player's data at the
// time of the call. Call it again after either changes.
void CharacterGridListPopup::UpdateExploreFormation(const std::set<int>& formationHashSet) {
    DataManager* store = DataManager::Instance();
    for (auto& [index, slot] : m_Slots)
        if (CharacterGridListSlot* cell = slot.Get()) {
            cell->SetExploreFormingSlot(formationHashSet.contains(index));
            cell->SetExploringSlot(store->IsExploringEsper(index));
        }
}

// Remembers the keys for later calls, then sorts and reverses if needed: a sorted A, B, C is shown
// as C, B, A while m_IsListReverse is set.
void CharacterGridListPopup::ReorderGrid(const std::vector<kSORTING_TYPE>& sorting) {
    m_CurrentSorting = sorting;
    SortingHelper::Sort(m_Datas, std::span<const kSORTING_TYPE>(m_CurrentSorting));
    if (m_IsListReverse) std::reverse(m_Datas.begin(), m_Datas.end());
    ApplyOrder();
}

// Takes the returned list as the new order without applying the reverse flag. The next ReorderGrid
// sorts over it, so call this after sorting.
void CharacterGridListPopup::OrderThenBy(const std::function<UserList<UserElementData>(const UserList<UserElementData>&)>& reorder) {
    if (reorder) m_Datas = reorder(m_Datas);
    ApplyOrder();
}

// Moves each cell to the end in list order, which leaves them all in that order. For cells A, B, C
// and the list C, A, B the grid goes A B C, then B C A, then C A B. A cell missing from m_Datas is
// not moved and ends up in front.
void CharacterGridListPopup::ApplyOrder() {
    for (const auto& data : m_Datas) {
        if (!data) continue;
        auto it = m_Slots.find(data->INDEX());
        if (it != m_Slots.end())
            if (CharacterGridListSlot* cell = it->second.Get()) cell->CacheTransform()->SetAsLastSibling();
    }
}

// Flips the present order instead of sorting again, so an order set by OrderThenBy survives and a
// second tap restores it.
void CharacterGridListPopup::OnTouchSortingReverse() {
    m_IsListReverse = !m_IsListReverse;
    std::reverse(m_Datas.begin(), m_Datas.end());
    if (engine::Image* icon = m_SortingReverseIcon.Get())
        icon->GetTransform()->SetLocalEulerAngles({0, 0, m_IsListReverse ? 180.0f : 0.0f});
    ApplyOrder();
}

// Resets only the flag and the icon. The list itself keeps its order until ReorderGrid runs, which
// both Show and OnSortingSelect do right after.
void CharacterGridListPopup::RevertSortingReverse() {
    if (engine::Image* icon = m_SortingReverseIcon.Get()) icon->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    m_IsListReverse = false;
}

void CharacterGridListPopup::OnSortingSelect(const SortingData& sorting) {
    RevertSortingReverse();
    // Titles alone collide when the texts are missing: the option with the same keys wins.
    const std::vector<SortingData>& options = SortingOptions(m_Rule);
    // If both Default options had the same title and the level one was chosen, byTitle would stop
    // at 0 while the keys match at 1, so 1 is taken. When no title matches, the index stays as it
    // was but the given keys are still applied.
    int byTitle = -1, byOption = -1;
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i].title != sorting.title) continue;
        if (byTitle < 0) byTitle = static_cast<int>(i);
        if (byOption < 0 && options[i].types == sorting.types) byOption = static_cast<int>(i);
    }
    if (byOption >= 0)
        m_CurrentSortingType = byOption;
    else if (byTitle >= 0)
        m_CurrentSortingType = byTitle;
    if (engine::Text* text = m_SortingButtonText.Get()) text->SetText(sorting.title);
    ReorderGrid(sorting.types);
}

void CharacterGridListPopup::OnTouchSortingPopup() {
    engine::Ref<CharacterGridListPopup> self(this);
    // The sort popup hands back one of the options it is given, which must outlive it:
    // the picker may build its own again or go first, so the popup's callback keeps a
    // copy alive, and the picker takes the choice by its keys.
    auto options = std::make_shared<const std::vector<SortingData>>(SortingOptions(m_Rule));
    // Captured together with the copied options, so the index and the list still belong together
    // if the popup is created later.
    const int current = m_CurrentSortingType;
    PrefabCreator::CreateBundleSUI<InventorySortingPopup>([self, options, current](InventorySortingPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(*options, current);
        popup->SetSortingCallback([self, options](const SortingData& sorting) {
            CharacterGridListPopup* p = self.Get();
            if (p && !options->empty()) p->OnSortingSelect(sorting);
        });
        popup->Show();
    });
}

// Turning it on makes the group switch the picked cell off, after which CurrentEsperIndex returns
// 0.
void CharacterGridListPopup::SetEmptyToggle(bool isOn) {
    if (engine::Toggle* empty = m_EmptyToggle.Get()) empty->SetIsOn(isOn);
}

int CharacterGridListPopup::CurrentEsperIndex() const {
    for (const auto& [index, slot] : m_Slots)
        if (const CharacterGridListSlot* cell = slot.Get(); cell && cell->IsOn()) return index;
    return 0;
}

CharacterGridListSlot* CharacterGridListPopup::Slot(int esperIndex) const {
    auto it = m_Slots.find(esperIndex);
    return it == m_Slots.end() ? nullptr : it->second.Get();
}

// Reads the order from the grid's children rather than from m_Datas, leaving out inactive cells
// and children that are not cells.
std::vector<CharacterGridListSlot*> CharacterGridListPopup::SlotsInOrder() const {
    std::vector<CharacterGridListSlot*> out;
    if (!m_CharacterSlotLayout) return out;
    engine::Transform* layout = m_CharacterSlotLayout->GetTransform();
    for (int i = 0; i < layout->ChildCount(); ++i)
        if (auto* cell = layout->GetChild(i)->GetSceneObject()->GetComponent<CharacterGridListSlot>())
            if (cell->GetSceneObject()->ActiveSelf()) out.push_back(cell);
    return out;
}

void CharacterGridListPopup::MakeCloneButton(const std::string& tag, engine::Transform* rect,
                                             const std::vector<std::function<void()>>& callbacks) {
    // While the tagged clone is alive, a repeated call is ignored, new callbacks and rectangle
    // included; use RemoveCloneButton first to change them. A clone destroyed elsewhere is built
    // anew.
    if (m_CloneButtons.contains(tag) && m_CloneButtons[tag]) return;
    engine::SceneObject* clone = engine::SceneObject::CreateUI(tag, CacheTransform());
    auto* button = clone->AddComponent<engine::Button>();
    clone->AddComponent<NonDrawingImage>();
    if (tag == kCLONE_UPGRADE_BUTTON) {
        auto* tutorial = clone->AddComponent<TutorialButton>();
        tutorial->Button = button;
        tutorial->Key = kTUTORIAL_KEY_UPGRADE;
    }
    button->SetTransition(engine::kTRANSITION::None);
    for (const auto& callback : callbacks)
        if (callback) button->OnClick().AddListener(callback);
    // Copied once: the clone does not follow later layout changes of the original.
    if (rect) {
        engine::Transform* t = clone->GetTransform();
        // Anchors and pivot go first, because the size is set relative to the current anchors and
        // the position refers to the pivot.
        t->SetAnchorMin(rect->AnchorMin());
        t->SetAnchorMax(rect->AnchorMax());
        t->SetPivot(rect->Pivot());
        const engine::Vector2 size = rect->RectSize();
        t->SetSizeWithCurrentAnchors(0, size.x);
        t->SetSizeWithCurrentAnchors(1, size.y);
        t->SetPosition(rect->Position());
        t->SetLocalScale(rect->LocalScale());
        t->SetLocalRotation(rect->LocalRotation());
    }
    m_CloneButtons[tag] = engine::Ref<engine::SceneObject>(clone);
}

// The entry is erased even if the clone is already gone, so the tag is free for the next
// MakeCloneButton.
void CharacterGridListPopup::RemoveCloneButton(const std::string& tag) {
    auto it = m_CloneButtons.find(tag);
    if (it == m_CloneButtons.end()) return;
    if (engine::SceneObject* clone = it->second.Get()) engine::Object::Destroy(clone);
    m_CloneButtons.erase(it);
}

engine::SceneObject* CharacterGridListPopup::CloneButton(const std::string& tag) const {
    auto it = m_CloneButtons.find(tag);
    return it == m_CloneButtons.end() ? nullptr : it->second.Get();
}

// OnShow and OnHide are static, so this drops the subscribers of every instance, not only those
// interested in this one.
void CharacterGridListPopup::DisposeObject() {
    OnShow.Clear();
    OnHide.Clear();
    DisposeSlots();
    SUI::DisposeObject();
}
