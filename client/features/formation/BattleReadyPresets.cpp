/*
 * Shows the player's saved formations as index tabs and as a scrolling list of rows with their
 * members, and edits the name of the ready one. Switching a tab on raises one event shared by the
 * tabs, while switching a row on stores the current formation index in DataManager and then
 * notifies BattleReadyPopup. Tabs and member slots go back to Pooling through DisposeObject, but
 * rows are cells of the scroll list and are refilled in place. The name popup judges the text as
 * it changes, and on confirm writes it into the ready formation before running the callback its
 * opener set.
 */
#include "client/foundation/ui/SceneObjects.h"
#include "client/features/formation/BattleReadyPresets.h"

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/player/UserFormationData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/features/formation/BattleReadyPopup.h"
#include "client/features/formation/BattleReadySlot.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingScrollList.h"
#include "platform/Format.h"
#include "platform/TextUtil.h"

#ifdef BRACKWEN_HAVE_ICU
#include <unicode/uchar.h>
#endif

namespace {
using sceneobjects::SetActive;

// Without user data or a formation list this builds a new formation carrying just the number. That
// object is stored nowhere, so a change made to it is lost.
std::shared_ptr<UserFormationData::Formation> Saved(int number) {
    const auto& user = DataManager::Instance()->UserData();
    if (user && user->formationInfoList) return (*user->formationInfoList)[number];
    auto formation = std::make_shared<UserFormationData::Formation>(true);
    formation->num = number;
    return formation;
}

bool IsSpace(char16_t c) {
#ifdef BRACKWEN_HAVE_ICU
    return u_isUWhiteSpace(c) || c == u'\t' || c == u'\n' || c == u'\r';
#else
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0x3000;
#endif
}

// Judges one UTF-16 unit at a time, so a character stored as a surrogate pair, such as an emoji,
// is refused half by half. Combining marks and punctuation are refused too.
bool IsLetterOrDigit(char16_t c) {
#ifdef BRACKWEN_HAVE_ICU
    switch (u_charType(c)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_DECIMAL_DIGIT_NUMBER: return true;
    default: return false;
    }
#else
    // Without ICU the accepted set is narrower: unaccented Latin letters, the digits 0 to 9,
    // Hangul syllables and Hangul jamo.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3131 && c <= 0x318E);
#endif
}
} // namespace

// ---- Tabs -----------------------------------------------------------------------

engine::Event<int>& BattleReadyPresetTab::OnSelectTab() {
    // One event serves every tab. A listener hears all of them and tells them apart by the index
    // it receives.
    static engine::Event<int> event;
    return event;
}

// The index counts from 0 and the label from 1: tab 0 reads "1".
void BattleReadyPresetTab::UpdateTab(int tabIndex) {
    m_TabIndex = tabIndex;
    for (const auto& text : m_TabIndexTexts)
        if (engine::Text* t = text.Get()) t->SetText(std::to_string(tabIndex + 1));
}

// A tab going off just hides its mark, so moving from one tab to another raises the event once,
// for the tab going on.
void BattleReadyPresetTab::OnToggle(bool isOn) {
    SetActive(m_OnRoot, isOn);
    if (isOn) OnSelectTab().Invoke(m_TabIndex);
}

// The sound belongs to the touch and not to OnToggle, so a tab switched by SetToggle makes no
// sound here.
void BattleReadyPresetTab::OnTouch() {
    if (!IsOn()) SoundManager::Instance()->PlayUI(kSOUND_TOUCH, true, false);
}

void BattleReadyPresetTab::SetToggle(bool isOn) {
    if (engine::Toggle* toggle = m_TabToggle.Get()) toggle->SetIsOn(isOn);
}

void BattleReadyPresetTab::DisposeObject() {
    // A tab taken again must start off, or switching it on would select nothing.
    if (engine::Toggle* toggle = m_TabToggle.Get()) {
        // Leaves the group first, so that a tab waiting in the pool has no tie to the group it
        // served.
        toggle->SetGroup(nullptr);
        toggle->SetIsOnWithoutNotify(false);
    }
    // The toggle was switched off without notice, so OnToggle did not run and the mark has to be
    // hidden here.
    SetActive(m_OnRoot, false);
    Pooling::Instance()->Push<BattleReadyPresetTab>(this);
}

// ---- Preset members -------------------------------------------------------------

void TeamPresetCharacterSlot::UpdateSlot(const ActorData* actor) {
    // A pooled slot still shows its last member, so each root is hidden before the new state is
    // chosen. For an empty member both guide roots stay hidden.
    SetActive(m_RootGuide, false);
    SetActive(m_RootEmptyGuide, false);
    SetActive(m_RootEsper, false);
    const bool empty = !actor || BattleReadySlot::IsEmptyActor(actor);
    SetActive(m_RootEmptyEsper, empty);
    if (empty) return;
    UpdateEsperSlot(*actor);
    // The guide is read from the player's esper and not from the formation, so an esper shows the
    // same guide in each formation that holds it. An esper without player data gets the empty
    // guide mark.
    std::shared_ptr<UserEsperData> esper = DataManager::Instance()->GetEsperData(actor->Index);
    UpdateGuideSlot(esper ? esper->equipGuideId : std::string());
}

void TeamPresetCharacterSlot::UpdateEsperSlot(const ActorData& actor) {
    SetActive(m_RootEsper, true);
    const ColorHelper::ColorPair colours = ColorHelper::GradeToColor(actor.Grade);
    if (engine::Image* gradient = m_EsperGradient.Get()) gradient->SetColor(colours.first.ToColor());
    engine::Color32 faint = colours.first;
    // An alpha of 30 out of 255 leaves about 12% of the grade colour for the decoration and its
    // stroke.
    faint.a = 30;
    if (engine::Image* deco = m_EsperDeco.Get()) deco->SetColor(faint.ToColor());
    if (engine::Image* stroke = m_EsperDecoStroke.Get()) stroke->SetColor(faint.ToColor());
    ResourcesLoad::UpdateElementalIcon(m_ElementIcon.Get(), actor.Elemental, true);
    ResourcesLoad::UpdateInGameCharacterUIImage(m_EsperImage.Get(), "ChangeCharacterSlotFace_" + std::to_string(actor.Index));
    std::shared_ptr<UserEsperData> esper = DataManager::Instance()->GetEsperData(actor.Index);
    if (engine::Text* level = m_EsperLevel.Get()) level->SetText(platform::Format(m_EsperLevelFormat, {esper ? esper->level : 0}));
}

void TeamPresetCharacterSlot::UpdateGuideSlot(const std::string& guideUniqueId) {
    // An empty id and an id with no guide data end the same way, with the empty guide mark.
    std::shared_ptr<UserGuideData> guide = guideUniqueId.empty() ? nullptr : DataManager::Instance()->GetGuideData(guideUniqueId);
    SetActive(m_RootGuide, guide != nullptr);
    SetActive(m_RootEmptyGuide, guide == nullptr);
    if (!guide) return;
    const GuideData* row = TableManager::Instance()->GetGuideData(guide->tid);
    // Stays fully transparent when the guide has no table row or its grade has no pair. Where a
    // grade is listed twice, the first pair wins.
    engine::Color32 stroke{0, 0, 0, 0};
    if (row)
        for (const GradePairStrokeColor& pair : m_GuideStrokeColors)
            if (pair.Grade == row->Grade) {
                stroke = pair.Color;
                break;
            }
    if (engine::Image* image = m_GuideDecoStroke.Get()) image->SetColor(stroke.ToColor());
    if (engine::Text* level = m_GuideLevel.Get()) level->SetText(platform::Format(m_GuideLevelFormat, {guide->level}));
    ResourcesLoad::UpdateGuideSlotImage(m_GuideImage.Get(), guide->tid, false);
}

void TeamPresetCharacterSlot::DisposeObject() { Pooling::Instance()->Push<TeamPresetCharacterSlot>(this); }

// ---- Preset rows ----------------------------------------------------------------

const engine::Color32 TeamPresetListSlot::kON_COLOR{255, 255, 255, 255};
// Black at 40 out of 255, about 16%, so an unselected row is a light shade over what lies behind
// it.
const engine::Color32 TeamPresetListSlot::kOFF_COLOR{0, 0, 0, 40};

void TeamPresetListSlot::DisposeMembers() {
    for (TeamPresetCharacterSlot* member : m_FormationSlots) member->DisposeObject();
    m_FormationSlots.clear();
}

void TeamPresetListSlot::UpdateSlot(int formationIndex, engine::ToggleGroup* group, bool isSelected) {
    // A recycled cell still holds the members of the row it showed before. Without this the new
    // ones would be added beside them.
    DisposeMembers();
    m_FormationIndex = formationIndex;
    if (engine::Toggle* toggle = m_Toggle.Get()) {
        toggle->SetGroup(group);
        // Filling a row must not count as choosing it: a notice would reach OnToggleSlot, which
        // changes the current formation. The background is therefore coloured by hand below.
        toggle->SetIsOnWithoutNotify(isSelected);
    }
    if (engine::Image* background = m_BackgroundImage.Get()) background->SetColor((isSelected ? kON_COLOR : kOFF_COLOR).ToColor());
    const std::vector<int> values = DataManager::Instance()->GetFormationDatas(formationIndex).value_or(UserFormationData::kFORMATION);
    for (int slot = 0; slot < BattleReadySlot::kSLOT_COUNT; ++slot) {
        TeamPresetCharacterSlot* member =
            Pooling::Instance()->Pop<TeamPresetCharacterSlot>(m_MemberRoot.Get() ? m_MemberRoot.Get() : CacheTransform());
        if (!member) break;
        // A short list counts as ending in empty slots. With values {101, 0, 205}, slots 0 and 2
        // look up an actor, while slot 1 holds 0 and slot 3 is past the end, so both take the
        // placeholder. An id the table does not know takes it as well.
        const int value = static_cast<size_t>(slot) < values.size() ? values[static_cast<size_t>(slot)] : 0;
        const ActorData* actor = value != 0 ? TableManager::Instance()->GetActorData(value) : nullptr;
        member->UpdateSlot(actor ? actor : BattleReadySlot::EmptyActor(slot));
        member->Show();
        m_FormationSlots.push_back(member);
    }
    UpdateName();
}

// Reads the name anew on each call, so a rename can be shown without rebuilding the members.
void TeamPresetListSlot::UpdateName() {
    if (engine::Text* name = m_FormationName.Get()) name->SetText(Saved(m_FormationIndex)->GetFormationNameOrDefault());
}

void TeamPresetListSlot::OnToggleSlot(bool isOn) {
    if (engine::Image* background = m_BackgroundImage.Get()) background->SetColor((isOn ? kON_COLOR : kOFF_COLOR).ToColor());
    if (!isOn) return;
    DataManager* store = DataManager::Instance();
    // Compared before the index is stored, since afterwards the two would always match and the
    // sound would never play.
    if (store->GetCurrentFormationIndex() != m_FormationIndex) SoundManager::Instance()->PlayUI(kSOUND_TOUCH, true, false);
    // Stored before the notice, so that whoever handles the notice finds the new index.
    store->SetCurrentFormationIndex(m_FormationIndex);
    UIInstanceManager::Instance()->Notify<BattleReadyPopup>(BattleReadyPopup::kNOTIFY::RefreshFormations);
}

void TeamPresetListSlot::OnTouchFormationName() {
    // Selects this row before asking for the name popup, because that popup edits the ready
    // formation, whichever index it is given.
    if (engine::Toggle* toggle = m_Toggle.Get()) toggle->SetIsOn(true);
    UIInstanceManager::Instance()->Notify<BattleReadyPopup>(BattleReadyPopup::kNOTIFY::ShoFormationNamePopup);
}

// Returns just the members to the pool. The row itself stays with the scroll list as one of its
// cells.
void TeamPresetListSlot::DisposeObject() { DisposeMembers(); }

// ---- Preset list ----------------------------------------------------------------

std::vector<TeamPresetListSlot*> TeamPresetListPopup::Rows() const {
    // Covers the live cells alone. A formation scrolled out of view has no row here and reads its
    // data again when its cell is next filled.
    std::vector<TeamPresetListSlot*> rows;
    if (engine::RecyclingScrollList* scroll = m_Scroll.Get())
        for (engine::SceneObject* cell : scroll->LiveCells())
            if (auto* row = cell->GetComponent<TeamPresetListSlot>()) rows.push_back(row);
    return rows;
}

void TeamPresetListPopup::UpdatePopup() {
    engine::RecyclingScrollList* scroll = m_Scroll.Get();
    if (!scroll) return;
    if (!scroll->HasCellTemplate() && m_RowTemplate) scroll->SetCellTemplate(*m_RowTemplate);
    // The scroll list keeps the callback, so it holds a Ref and checks it on each call instead of
    // relying on a bare pointer to the popup.
    const engine::Ref<TeamPresetListPopup> self(this);
    scroll->SetFillCallback([self](int index, engine::SceneObject* cell) {
        TeamPresetListPopup* popup = self.Get();
        auto* row = cell->GetComponent<TeamPresetListSlot>();
        if (!popup || !row) return;
        // The current index is read at fill time and not captured, so a row scrolled back into
        // view shows the selection as it is then.
        row->UpdateSlot(index, popup->m_ToggleGroup.Get(), index == DataManager::Instance()->GetCurrentFormationIndex());
        row->Show();
    });
    scroll->ClearCells();
    scroll->SetTotalCount(kROW_COUNT);
    scroll->RefillCells(0);
}

void TeamPresetListPopup::Show() {
    SBehaviour::Show();
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->SetBlocksRaycasts(true);
    for (const auto& tween : m_TweenEnd)
        if (engine::TweenAnimation* t = tween.Get()) t->DOComplete();
    for (const auto& tween : m_TweenBegin)
        if (engine::TweenAnimation* t = tween.Get()) t->DORestart();
    if (engine::RecyclingScrollList* scroll = m_Scroll.Get()) {
        // The jump is made with kJUMP_SPACING between the rows, and the template's spacing is put
        // back right after it. An early exit in between would leave the list with the wrong gaps.
        const engine::Vector2 spacing = scroll->Spacing();
        scroll->SetSpacing({spacing.x, kJUMP_SPACING});
        scroll->ScrollToCell(DataManager::Instance()->GetCurrentFormationIndex());
        scroll->SetSpacing(spacing);
    }
    StartRoutine(ClampAfterJump());
}

engine::Routine TeamPresetListPopup::ClampAfterJump() {
    // Waits one frame, so the content's size and position are read after the jump and not in the
    // middle of Show.
    co_await engine::NextFrame();
    engine::RecyclingScrollList* scroll = m_Scroll.Get();
    engine::Transform* content = scroll ? scroll->Content() : nullptr;
    if (!content) co_return;
    const float height = content->SizeDelta().y;
    // With a content height of 900, a position of 1040 is pulled back to 900 and one of 700 is
    // left alone. Movement is stopped so that the list does not drift on from the corrected place.
    if (content->AnchoredPosition().y > height) {
        content->SetAnchoredPosition({content->AnchoredPosition().x, height});
        scroll->StopMovement();
    }
}

void TeamPresetListPopup::Hide() {
    // Touches are cut off at once, while the closing animation is still running. Show turns them
    // on again.
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->SetBlocksRaycasts(false);
    for (const auto& tween : m_TweenBegin)
        if (engine::TweenAnimation* t = tween.Get()) t->DOComplete();
    // The first closing tween found decides when the popup is hidden. The others are restarted
    // too, but nothing waits for them.
    engine::TweenAnimation* closing = nullptr;
    for (const auto& tween : m_TweenEnd)
        if (engine::TweenAnimation* t = tween.Get()) {
            t->DORestart();
            if (!closing) closing = t;
        }
    // With no closing tween there is no completion to wait for, so the popup is hidden directly.
    if (!closing) {
        SBehaviour::Hide();
        return;
    }
    const engine::Ref<TeamPresetListPopup> self(this);
    closing->m_OnComplete.Add(this, [self, closing] {
        // Names the base class's Hide on purpose: this class's own Hide would start the closing
        // animation again. The handler then removes itself, or each closing would add one more.
        if (TeamPresetListPopup* popup = self.Get()) popup->SBehaviour::Hide();
        closing->m_OnComplete.Remove(self.Get());
    });
}

void TeamPresetListPopup::OnEditiedFormationName() {
    for (TeamPresetListSlot* row : Rows()) row->UpdateName();
}

void TeamPresetListPopup::DisposeObject() {
    for (TeamPresetListSlot* row : Rows()) row->DisposeObject();
}

// ---- Name popup -----------------------------------------------------------------

bool FormationNamePopup::IsValidName(const std::string& text) {
    // "Team 1" passes this loop and "Team-1" fails at the hyphen. Empty text passes too, which
    // leaves the answer to the table's check.
    for (char16_t c : platform::ToUtf16(text))
        if (!IsSpace(c) && !IsLetterOrDigit(c)) return false;
    return TableManager::Instance()->IsValidString(text);
}

int FormationNamePopup::NameLengthLimit() {
    // Uses the last value of the row. A missing row or one without values gives 0, which
    // UpdatePopup hands on unchanged to the field and the placeholder text.
    const ConfigData* row = TableManager::Instance()->GetConfigData("TeamNameLengthLimit");
    if (!row || row->ConfigValue.empty()) return 0;
    return static_cast<int>(row->ConfigValue.back().Value);
}

void FormationNamePopup::UpdatePopup(int formationIndex) {
    m_FormationIndex = formationIndex;
    engine::InputField* input = m_InputField.Get();
    if (!input) return;
    const int limit = NameLengthLimit();
    input->SetCharacterLimit(limit);
    std::shared_ptr<UserFormationData::Formation> ready = UserFormationData::ReadyFormation();
    // Shows the stored name itself, so an unnamed formation opens with an empty field, whereas the
    // list rows fall back to a default name.
    input->SetText(ready ? ready->name : std::string());
    if (auto* placeholder = dynamic_cast<engine::Text*>(input->Placeholder()))
        placeholder->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_PLACEHOLDER, {limit}));
}

void FormationNamePopup::OnValueChanged(const std::string& text) {
    // The verdict is kept for OnConfirm, which does not check the text again. This must therefore
    // run on each change of the field.
    m_IsInvalidInput = !IsValidName(text);
    if (engine::InputField* input = m_InputField.Get())
        if (engine::Text* shown = input->TextComponent()) shown->SetColor((m_IsInvalidInput ? m_InvalidColor : m_DefaultColor).ToColor());
}

void FormationNamePopup::OnConfirm() {
    // With an invalid name the popup stays open and nothing is written.
    if (m_IsInvalidInput) return;
    engine::InputField* input = m_InputField.Get();
    std::shared_ptr<UserFormationData::Formation> ready = UserFormationData::ReadyFormation();
    // An unchanged name closes the popup without running the callback.
    if (input && ready && input->GetText() != ready->name) {
        // Written before the callback, which can then read the new name from the ready formation.
        // The callback in turn has to run before Hide, which clears it.
        ready->name = input->GetText();
        if (OnConfirmCallback) OnConfirmCallback();
    }
    Hide();
}

void FormationNamePopup::OnCancel() { Hide(); }

void FormationNamePopup::Show() {
    if (engine::Transform* background = m_PopupBackground.Get()) {
        // The background is brought under this popup as its first child, ahead of the other
        // children in sibling order, each time the popup is shown.
        background->SetParent(CacheTransform(), false);
        background->SetSiblingIndex(0);
        background->GetSceneObject()->SetActive(true);
    }
    SBehaviour::Show();
}

void FormationNamePopup::Hide() {
    if (engine::Transform* background = m_PopupBackground.Get()) background->GetSceneObject()->SetActive(false);
    // The callback lasts for one opening, so the opener has to set it again each time. The invalid
    // mark and the text colour are reset as well, or a bad name given up by cancelling would carry
    // over to the next opening.
    OnConfirmCallback = nullptr;
    m_IsInvalidInput = false;
    m_FormationIndex = 0;
    if (engine::InputField* input = m_InputField.Get())
        if (engine::Text* shown = input->TextComponent()) shown->SetColor(m_DefaultColor.ToColor());
    SBehaviour::Hide();
}
