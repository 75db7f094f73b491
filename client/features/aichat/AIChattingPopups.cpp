/*
 * Drives the chat's confirmation popups and the overlay shown after a view change. A popup is
 * filled by its UpdateUI, and its OnTouchConfirm makes its checks, calls the stored handler and
 * starts the hide clip. The clip's end leads to OnEscapeEvent, which closes the popup through
 * DestroySelf; the back key can reach the same place earlier, so a closed flag lets the work run
 * once. Costs come from config rows: FillCost stores item and quantity, and HasCost compares them
 * with what the player holds.
 */
#include "client/features/aichat/AIChattingPopups.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/player/LocalData.h"
#include "client/data/tables/ItemTables.h"
#include "client/foundation/core/ServerClock.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "engine/core/Log.h"
#include "platform/Format.h"

namespace {
// `n` counts from 1, so 2 reads ConfigValue[1]; 0 must not be passed. A missing row or one with
// too few values gives 0.
float ConfigNumber(const std::string& key, size_t n) {
    const ConfigData* row = TableManager::Instance()->GetConfigData(key);
    return row && row->ConfigValue.size() >= n ? row->ConfigValue[n - 1].Value : 0.0f;
}

// An item the tables lack gives an empty name, so the cost line is still written.
std::string ItemName(int item) {
    const Item* row = TableManager::Instance()->GetItem(item);
    return row ? TextManager::Instance()->GetBundleText(row->Index_Name) : std::string();
}

void Face(engine::Image* image, int index) {
    if (image) ResourcesLoad::UpdateInGameCharacterUIImage(image, "ChangeCharacterSlotFace_" + std::to_string(index));
}
} // namespace

// ---- Shared -----------------------------------------------------------------

void AIChattingConfirmPopup::Awake() {
    // Ties the end of the hide clip to the close by this name; a rename must be made wherever the
    // name is called from as well.
    RegisterAction("OnHideAnimationEnd", [this] { OnHideAnimationEnd(); });
}

void AIChattingConfirmPopup::Initialization() {
    SUI::Initialization();
    if (engine::Animation* animation = m_Animation.Get(); animation && animation->HasClip(m_Show)) animation->Play(m_Show);
}

// Starts the close but does not finish it: the popup lives on until OnHideAnimationEnd runs, so
// code after this call may still use its members.
void AIChattingConfirmPopup::PlayHide() {
    engine::Animation* animation = m_Animation.Get();
    if (animation && animation->HasClip(m_Hide)) animation->Play(m_Hide);
    // Without the clip its end never comes.
    else OnHideAnimationEnd();
}

void AIChattingConfirmPopup::OnTouchBack() {
    // Tells OnEscapeEvent that the closing sound has been played, so it is not heard again when
    // the clip ends.
    m_IsButtonEscape = true;
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    PlayHide();
}

void AIChattingConfirmPopup::OnEscapeEvent() {
    // The back key during the hide clip, then the clip's end: one close.
    if (m_Closed) return;
    // Set before the base call and DestroySelf, so that a call coming back in from either of them
    // returns at the guard.
    m_Closed = true;
    SUI::OnEscapeEvent();
    if (!m_IsButtonEscape) SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    // Kept last, because it gives up the popup itself and no member should be touched afterwards.
    DestroySelf();
}

// Also plays the opening sound, so a popup using it must not play its own, and each further
// UpdateUI sounds again. `item` and `qty` are the caller's fields, kept for the HasCost check at
// confirmation.
void AIChattingConfirmPopup::FillCost(const std::string& configKey, engine::Text* property, engine::Text* count,
                                      engine::Image* icon, int& item, int& qty) {
    SoundManager::Instance()->PlayUI(kSOUND_SHOW);
    item = static_cast<int>(ConfigNumber(configKey, 1));
    qty = static_cast<int>(ConfigNumber(configKey, 2));
    // The cost line names the item the row charges.
    if (property) property->SetText(TextManager::Instance()->GetBundleTextFormating(kPROPERTY_TEXT, {ItemName(item)}));
    if (count) count->SetText(platform::Format("{0}", {ConfigNumber(configKey, 2)}));
    if (icon) ResourcesLoad::UpdateItemImage(icon, item, false);
}

// Only compares and takes nothing from the player. Holding exactly the quantity is enough: 3 held
// for a cost of 3 passes. On a refusal the callers return early, so the popup stays open.
bool AIChattingConfirmPopup::HasCost(int item, int qty) {
    if (DataManager::Instance()->GetUserItemQty(item) >= qty) return true;
    SoundManager::Instance()->PlayUI(kSOUND_REFUSED);
    UIToastCanvas::Instance()->ShowToast(kSHORT_TOAST, false);
    return false;
}

// ---- Contact ----------------------------------------------------------------

void AIChattingContactPopup::Initialization() {
    AIChattingConfirmPopup::Initialization();
    // Played here because this popup has no cost and never calls FillCost.
    SoundManager::Instance()->PlayUI(kSOUND_SHOW);
    BindToggles();
}

void AIChattingContactPopup::BindToggles() {
    for (engine::Ref<engine::Toggle>* ref : {&m_EsperToggle, &m_GuideToggle}) {
        engine::Toggle* toggle = ref->Get();
        if (!toggle) continue;
        // Drops this popup's earlier listeners first, so binding twice does not double the sound.
        // Other owners' listeners stay.
        toggle->OnValueChanged().RemoveListeners(this);
        toggle->OnValueChanged().AddListener(this, [](bool isOn) {
            // When the choice moves, one toggle turns off and the other on; reacting to the on
            // side alone gives one sound per choice.
            if (isOn) SoundManager::Instance()->PlayUI(kSOUND_TOGGLE);
        });
    }
}

// Also takes the toggles out of the group that UpdateUI put them in, undoing both ties before the
// popup is disposed of.
void AIChattingContactPopup::UnbindToggles() {
    for (engine::Ref<engine::Toggle>* ref : {&m_EsperToggle, &m_GuideToggle})
        if (engine::Toggle* toggle = ref->Get()) {
            toggle->OnValueChanged().RemoveListeners(this);
            toggle->SetGroup(nullptr);
        }
}

void AIChattingContactPopup::DisposeObject() {
    UnbindToggles();
    // Releases whatever the handler captured, so the popup does not keep it alive after disposal.
    m_OnConfirm = nullptr;
    SUI::DisposeObject();
}

void AIChattingContactPopup::UpdateUI(int groupId, int esperIndex, int guideIndex) {
    m_GroupId = groupId;
    m_EsperIndex = esperIndex;
    m_GuideIndex = guideIndex;
    Face(m_EsperImage.Get(), esperIndex);
    Face(m_GuideImage.Get(), guideIndex);
    TextManager* texts = TextManager::Instance();
    if (engine::Text* name = m_EsperName.Get()) name->SetText(texts->GetBundleText(esperIndex));
    if (engine::Text* name = m_GuideName.Get()) name->SetText(texts->GetBundleText(guideIndex));
    engine::ToggleGroup* group = m_SelectGroup.Get();
    // With switching off forbidden, touching the chosen toggle again cannot leave the pair without
    // a choice, which OnTouchConfirm relies on.
    if (group) group->SetAllowSwitchOff(false);
    for (engine::Ref<engine::Toggle>* ref : {&m_EsperToggle, &m_GuideToggle})
        if (engine::Toggle* toggle = ref->Get(); toggle && group) toggle->SetGroup(engine::Ref<engine::ToggleGroup>(group));
    // The esper is the default choice. Both states are set without notifying, so opening the popup
    // does not play the toggle sound.
    if (engine::Toggle* toggle = m_GuideToggle.Get()) toggle->SetIsOnWithoutNotify(false);
    if (engine::Toggle* toggle = m_EsperToggle.Get()) toggle->SetIsOnWithoutNotify(true);
}

void AIChattingContactPopup::OnTouchConfirm() {
    const engine::Toggle* esper = m_EsperToggle.Get();
    // Anything but an esper toggle that is on counts as the guide. With esper 11 and guide 22, the
    // handler gets (group, 11, 22) when the esper is on and (group, 22, 11) otherwise.
    const bool esperChosen = esper && esper->IsOn();
    const int chosen = esperChosen ? m_EsperIndex : m_GuideIndex;
    const int other = esperChosen ? m_GuideIndex : m_EsperIndex;
    engine::Log::Info(platform::Format("[ContactPopup] Confirm: Group={0}, Selected={1}, Other={2}", {m_GroupId, chosen, other}));
    if (m_OnConfirm) m_OnConfirm(m_GroupId, chosen, other);
    // This popup plays its closing sound at the touch, hence the flag. The change and reset popups
    // leave it unset, and theirs follows in OnEscapeEvent when the hide clip ends.
    m_IsButtonEscape = true;
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    PlayHide();
}

void AIChattingContactPopup::DestroySelf() { UIInstanceManager::Instance()->Destroy<AIChattingContactPopup>(); }

// ---- Change -----------------------------------------------------------------

int64_t AIChattingChangePopup::CooldownRest(int64_t lastChange, int cooldownMinutes, int64_t nowKst) {
    // Both times must be milliseconds on the same clock. A change at 1,000,000 with a 10-minute
    // cool-down, asked at 1,300,000, gives 1,000,000 + 600,000 - 1,300,000 = 300,000, or five
    // minutes.
    return lastChange + static_cast<int64_t>(cooldownMinutes) * kMINUTE_MS - nowKst;
}

// Rounds down, then lifts to 1 so that the toast never names zero minutes: 150,000 gives 2, while
// 59,999 gives 0 and becomes 1.
int AIChattingChangePopup::RestMinutes(int64_t rest) { return static_cast<int>(std::max<int64_t>(1, rest / kMINUTE_MS)); }

void AIChattingChangePopup::UpdateUI(int target) {
    Face(m_TargetImage.Get(), target);
    TextManager* texts = TextManager::Instance();
    // The character's index doubles as the key of its name, which fills both the name line and the
    // info sentence.
    const std::string name = texts->GetBundleText(target);
    if (engine::Text* text = m_TargetName.Get()) text->SetText(name);
    if (engine::Text* text = m_InfoText.Get()) text->SetText(texts->GetBundleTextFormating(kINFO_TEXT, {name}));
    FillCost("ChatViewChangeCost", m_Property.Get(), m_PropertyCount.Get(), m_PropertyIcon.Get(), m_ItemIndex, m_ItemQty);
}

// The cool-down is tested before the cost, so a player who fails both sees only the cool-down
// toast. Either refusal returns before the handler and leaves the popup open.
void AIChattingChangePopup::OnTouchConfirm() {
    const std::shared_ptr<LocalUserData> local = DataManager::Instance()->LocalUserData();
    const int minutes = static_cast<int>(ConfigNumber("ChatViewChangeCooldown", 1));
    // Without local data the last change counts as time 0, which leaves the cool-down long past.
    const int64_t rest = CooldownRest(local ? local->CHANGE_AI_COOLTIME : 0, minutes, ServerClock::GetKST());
    if (rest >= 1) {
        UIToastCanvas::Instance()->ShowToast(
            TextManager::Instance()->GetBundleTextFormating(kBUNDLE_COOLDOWN_TOAST, {RestMinutes(rest)}));
        return;
    }
    if (!HasCost(m_ItemIndex, m_ItemQty)) return;
    // Runs while the popup still exists; hiding starts after it returns.
    if (m_OnConfirm) m_OnConfirm();
    PlayHide();
}

void AIChattingChangePopup::DestroySelf() { UIInstanceManager::Instance()->Destroy<AIChattingChangePopup>(); }

// ---- Reset ------------------------------------------------------------------

void AIChattingResetPopup::UpdateUI() {
    FillCost("ChatResetCost", m_Property.Get(), m_PropertyCount.Get(), m_PropertyIcon.Get(), m_ItemIndex, m_ItemQty);
}

void AIChattingResetPopup::OnTouchConfirm() {
    // Checked against the item and quantity UpdateUI stored, so UpdateUI must have run first.
    // There is no cool-down on this path.
    if (!HasCost(m_ItemIndex, m_ItemQty)) return;
    if (m_OnConfirm) m_OnConfirm();
    PlayHide();
}

void AIChattingResetPopup::DestroySelf() { UIInstanceManager::Instance()->Destroy<AIChattingResetPopup>(); }

// ---- Change overlay ---------------------------------------------------------

void AIChattingChangeAnimation::Awake() {
    // The overlay has no button of its own here: the end of its clip reaches OnEscapeEvent through
    // this name.
    RegisterAction("OnAnimationEnd", [this] { OnAnimationEnd(); });
}

void AIChattingChangeAnimation::Show() {
    SBehaviour::Show();
    engine::Animation* animation = m_Animation.Get();
    if (animation && animation->HasClip(m_Change)) animation->Play(m_Change);
    else engine::Log::Warning("AIChattingChangeAnimation: no clip " + m_Change);
}

void AIChattingChangeAnimation::UpdateUI(int index) {
    if (engine::Image* image = m_Image.Get()) ResourcesLoad::UpdateProfileIcon(image, index);
}

void AIChattingChangeAnimation::OnEscapeEvent() {
    // The clip's end and an escape event may both arrive; the second one stops here.
    if (m_Closed) return;
    m_Closed = true;
    SUI::OnEscapeEvent();
    // Has to come before Destroy, since it hands over `this` while the overlay still exists.
    UIOrderManager::Instance()->UnRegisterSUI(this);
    UIInstanceManager::Instance()->Destroy<AIChattingChangeAnimation>();
}
