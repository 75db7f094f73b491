/*
 * Implements the parts from which the tip popups are put together: the topic slot, the category
 * tab, the picture holder and the row of page marks. User input travels outwards, from a toggle's
 * listener to OnToggleChanged and the owning browser, or to the onPage callback of a mark. State
 * set by code travels inwards through calls that do not notify, so a redraw does not come back as
 * a tap. Slots are reused, so Initialize and ResetForPool have to undo what the previous use left
 * behind.
 */
#include "client/ui/tips/TipWidgets.h"

#include "client/ui/tips/TipFullPopup.h"

// The order is data: a tip's Index is the position counted from 1, so 1 is
// "StageDifficultyLevelReward" and 50 is "LobbySetting". Inserting or moving a name shifts the
// picture of the tips after it. The spelling must match the names of the picture objects.
const std::array<const char*, 50> TipImage::kNAMES = {
    "StageDifficultyLevelReward", "StageAutoMode", "EsperDetail", "EsperLevelUP", "EsperSkill",
    "EsperMemoryImprint", "EsperGuidingStory", "ChipInfo", "ChipPotentiality", "ChipOver",
    "GuidCard", "GuideLevelUp", "GuideOverlap", "ItemCombination", "Team",
    "DailyDungeon", "ChallengeInfo", "ChallengeEnforce", "Exploration", "ItemDisassembly",
    "GachaInfo", "GachaSSR", "GachaPoint", "GachaProbability", "UserProfile",
    "BattleTopButton", "BattleTurn", "BattleUltimate", "BattleWeakType", "BattleSP",
    "BattleBP", "BattleDefeat", "ShopItem", "ShopLimit", "ShopStep",
    "ShopTime", "ShopReset", "Mission", "Achievement", "CollectionCharacter",
    "CollectionIllust", "SeasonPassInfo", "SeasonPassTime", "SeasonPassMission", "RouletteReward",
    "RouletteProbability", "MemoryLingkList", "MemoryLingkChat", "MemoryLingkPairPopup", "LobbySetting"};

// ---- TipListSlot ----

void TipListSlot::Initialize(const std::string& label, engine::ToggleGroup* group, bool isOn, int listGroupDesc,
                             TipFullPopup* owner) {
    // Owner and topic are stored before the toggle is touched, because SetIsOn at the end can lead
    // straight into OnToggleChanged, which uses both.
    m_Owner = owner;
    m_ListGroupDesc = listGroupDesc;
    if (engine::Text* t = m_OnText.Get()) t->SetText(label);
    if (engine::Text* t = m_OffText.Get()) t->SetText(label);
    engine::Toggle* toggle = SlotToggle.Get();
    if (!toggle) return;
    // A slot set up twice would otherwise keep its old listener and handle one tap two times.
    if (m_ListenerId >= 0) toggle->OnValueChanged().RemoveListener(m_ListenerId);
    engine::Ref<TipListSlot> self(this);
    m_ListenerId = toggle->OnValueChanged().AddListener([self](bool on) {
        if (TipListSlot* s = self.Get()) s->OnToggleChanged(on);
    });
    toggle->SetGroup(group);
    // Silently off first, so that SetIsOn(true) is a real change and runs the listener, which
    // selects the topic. With isOn false nothing changes and the owner is not called.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(isOn);
}

// Since the listener does not run here, the plates have to be switched by hand.
void TipListSlot::SetIsOnSilently(bool isOn) {
    if (engine::Toggle* toggle = SlotToggle.Get()) toggle->SetIsOnWithoutNotify(isOn);
    ApplyVisual(isOn);
}

void TipListSlot::SetText(const std::string& label) {
    if (engine::Text* t = m_OnText.Get()) t->SetText(label);
    if (engine::Text* t = m_OffText.Get()) t->SetText(label);
}

bool TipListSlot::IsOn() const {
    const engine::Toggle* toggle = SlotToggle.Get();
    return toggle && toggle->IsOn();
}

void TipListSlot::ApplyVisual(bool isOn) {
    if (engine::SceneObject* on = m_OnObj.Get()) on->SetActive(isOn);
    if (engine::SceneObject* off = m_OffObj.Get()) off->SetActive(!isOn);
}

void TipListSlot::OnToggleChanged(bool isOn) {
    if (m_IsLocked) {
        // The toggle has already taken the new value, so writing the opposite restores the old
        // one: a tap that turned it off arrives as false and true is put back. Doing it silently
        // keeps this method from being entered again.
        if (engine::Toggle* toggle = SlotToggle.Get()) toggle->SetIsOnWithoutNotify(!isOn);
        return;
    }
    // A slot that cannot run the unlock (inactive) is not locked, or it would stay locked.
    if (GetSceneObject() && GetSceneObject()->ActiveInHierarchy()) {
        m_IsLocked = true;
        StartRoutine(UnlockLater());
    }
    // An off change starts the lock as well, but it neither switches the plates nor reaches the
    // owner.
    if (!isOn) return;
    ApplyVisual(true);
    if (TipFullPopup* owner = m_Owner.Get()) {
        owner->ListSwitchAnim(this, true);
        owner->OnSelectListGroup(m_ListGroupDesc);
    }
}

engine::Routine TipListSlot::UnlockLater() {
    co_await engine::WaitSeconds(0.5);
    Unlock();
}

void TipListSlot::PlayOnAnim() {
    engine::Animation* animation = m_Animation.Get();
    if (animation && !m_OnClip.empty()) animation->Play(m_OnClip);
}

void TipListSlot::PlayOffAnim() {
    engine::Animation* animation = m_Animation.Get();
    if (animation && !m_OffClip.empty()) animation->Play(m_OffClip);
}

// Detaches the slot from its listener, toggle group and owner so that the next Initialize starts
// clean. Stopping the routines also cancels a pending UnlockLater, which is why the lock is
// cleared here directly.
void TipListSlot::ResetForPool() {
    if (engine::Toggle* toggle = SlotToggle.Get()) {
        if (m_ListenerId >= 0) toggle->OnValueChanged().RemoveListener(m_ListenerId);
        toggle->SetGroup(nullptr);
    }
    m_ListenerId = -1;
    m_Owner = nullptr;
    m_IsLocked = false;
    StopAllRoutines();
}

// The reset runs before the base class disposes of the object, while the toggle can still be
// reached to remove the listener.
void TipListSlot::DisposeObject() {
    ResetForPool();
    SBehaviour::DisposeObject();
}

// ---- TipLeftTab ----

void TipLeftTab::SetTabState(TabType tab) {
    m_State = tab;
    auto set = [](engine::Ref<engine::SceneObject>& obj, bool on) {
        if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
    };
    set(All_On, tab == TabType::All);
    set(All_Off, tab != TabType::All);
    set(Battle_On, tab == TabType::Battle);
    set(Battle_Off, tab != TabType::Battle);
    set(System_On, tab == TabType::System);
    set(System_Off, tab != TabType::System);
}

// Any id other than 1 and 2, including 0, selects All.
void TipLeftTab::SetByGroupId(int groupId) {
    SetTabState(groupId == 1 ? TabType::Battle : groupId == 2 ? TabType::System : TabType::All);
}

// ---- TipImage ----

void TipImage::CacheChildren() {
    _map.clear();
    engine::Transform* holder = root.Get();
    if (!holder) {
        // Without an assigned root the component's own object serves as the holder, and it is
        // stored in root for later calls.
        holder = GetSceneObject() ? GetSceneObject()->GetTransform() : nullptr;
        root = holder;
    }
    if (!holder) return;
    // Keyed by object name, so of two children with the same name the later one stays in the map.
    for (engine::Transform* child : holder->Children()) _map[child->GetSceneObject()->Name()] = child->GetSceneObject();
}

void TipImage::ShowByIndex(int index1Based) {
    // Index 1 reads kNAMES[0] and 50 reads kNAMES[49]. The range check keeps 0, negative values
    // and 51 upwards away from the array.
    ShowOnly(index1Based >= 1 && index1Based <= static_cast<int>(kNAMES.size()) ? kNAMES[static_cast<size_t>(index1Based - 1)] : "");
}

void TipImage::ShowOnly(const std::string& targetName) {
    // Fills the map on first use. Once it holds entries, children added later stay unknown until
    // CacheChildren is called again.
    if (_map.empty()) CacheChildren();
    // Walks the known names, not the children, so an object under the holder with any other name
    // is left as it is.
    for (const char* name : kNAMES) {
        auto it = _map.find(name);
        if (it == _map.end()) continue;
        if (engine::SceneObject* obj = it->second.Get()) obj->SetActive(targetName == name);
    }
}

std::string TipImage::Shown() const {
    for (const char* name : kNAMES) {
        auto it = _map.find(name);
        // Looks at the picture's own active flag, so the answer does not depend on whether a
        // parent is hidden.
        if (it != _map.end() && it->second.Get() && it->second.Get()->ActiveSelf()) return name;
    }
    return "";
}

namespace tippages {

void Rebuild(std::vector<engine::Ref<engine::Toggle>>& marks, const std::shared_ptr<const engine::Template>& prefab, engine::Transform* parent,
             int count, int current, const std::function<void(int)>& onPage) {
    for (engine::Ref<engine::Toggle>& ref : marks)
        if (engine::Toggle* toggle = ref.Get()) engine::Object::Destroy(toggle->GetSceneObject());
    // The list is emptied before the check below, so a missing prefab or parent leaves no marks
    // instead of stale ones.
    marks.clear();
    if (!prefab || !parent) return;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* obj = engine::Instantiate(*prefab, parent);
        engine::Toggle* toggle = obj ? obj->GetComponent<engine::Toggle>() : nullptr;
        if (!toggle) continue;
        // Set before the listener is added and without notifying, so building the row does not
        // trigger a page change.
        toggle->SetIsOnWithoutNotify(i == current);
        // The handler outlives this call, so it takes its own copies of the callback and the page
        // number.
        toggle->OnValueChanged().AddListener([onPage, i](bool on) {
            if (on) onPage(i);
        });
        marks.push_back(toggle);
    }
}

// Silent on purpose: a notifying change would call onPage, and the popup's handler calls Mark
// again.
void Mark(const std::vector<engine::Ref<engine::Toggle>>& marks, int current) {
    for (size_t i = 0; i < marks.size(); ++i)
        if (engine::Toggle* toggle = marks[i].Get()) toggle->SetIsOnWithoutNotify(static_cast<int>(i) == current);
}

} // namespace tippages
