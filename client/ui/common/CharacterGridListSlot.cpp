/*
 * Builds the picker's cell and fills it from an esper's table row: face, grade, element, level and
 * background colours. The root toggle turns a tap into OnSlotToggle, which runs the owner's
 * action, raises OnSelected and plays the pick sound. Cells are pooled, so UpdateSlot sets a cell
 * up for its next esper and DisposeObject strips its state before handing it back.
 */
#include "client/ui/common/CharacterGridListSlot.h"

#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/SoundData.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TMPExtension.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/ColorHelper.h"
#include "engine/scene/Resources.h"

namespace {

// Covers start hidden and ignore raycasts, so a covered cell can still be tapped through to the
// toggle on its root.
engine::SceneObject* Cover(engine::Transform* parent, const char* name) {
    engine::SceneObject* cover = UIChild(parent, name, {180, 220});
    cover->AddComponent<engine::Image>()->SetRaycastTarget(false);
    cover->SetActive(false);
    return cover;
}

engine::Image* Picture(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position) {
    auto* image = UIChild(parent, name, size, position)->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    return image;
}

void BuildGridListSlot(engine::SceneObject& root) {
    engine::Transform* t = root.GetTransform();
    t->SetIsRect(true);
    t->SetSizeDelta({180, 220});
    auto* slot = root.AddComponent<CharacterGridListSlot>();
    root.AddComponent<engine::Image>();  // the background taps land on
    slot->m_BackgroundGradient = root.AddComponent<UIGradient>();
    slot->m_CharacterImage = Picture(t, "Face", {170, 170}, {0, 20});
    slot->m_GradeImage = Picture(t, "Grade", {80, 24}, {-40, 90});
    slot->m_ElementalIcon = Picture(t, "Elemental", {36, 36}, {65, 90});
    slot->m_LevelText = UIChild(t, "Level", {170, 36}, {0, -90})->AddComponent<engine::Text>();
    slot->m_GroupBuffObject = Picture(t, "GroupBuff", {36, 36}, {65, 50})->GetSceneObject();
    slot->m_GroupBuffObject->SetActive(false);
    slot->m_FormationCover = Cover(t, "FormationCover");
    slot->m_ExploreFormationCover = Cover(t, "ExploreFormationCover");
    slot->m_ExploringCover = Cover(t, "ExploringCover");
    engine::Image* selected = Picture(t, "Selected", {180, 220}, {});
    // The toggle sits on the root with the background image, so the whole cell is its tap area,
    // and it shows the Selected picture only while on.
    auto* toggle = root.AddComponent<engine::Toggle>();
    toggle->SetCheckGraphic(engine::Ref<engine::Graphic>(selected));
    slot->m_Toggle = toggle;
    engine::Ref<CharacterGridListSlot> self(slot);
    toggle->OnValueChanged().AddPersistentListener([self](bool isOn) {
        if (CharacterGridListSlot* s = self.Get()) s->OnSlotToggle(isOn);
    });
}

} // namespace

void CharacterGridListSlot::RegisterTemplate() {
    const std::string& path = PrefabPaths::GetPath<CharacterGridListSlot>();
    if (!engine::Resources::HasTemplate(path)) engine::Resources::RegisterTemplate(path, BuildGridListSlot);
}

// m_Data is null for a null esper as well as for a missing row, so past the check both can be used
// freely. On that early return the pictures, level and group stay as they were.
void CharacterGridListSlot::UpdateSlot(const std::shared_ptr<UserEsperData>& userEsperData, engine::ToggleGroup* toggleGroup) {
    m_Data = userEsperData ? TableManager::Instance()->GetActorData(userEsperData->INDEX()) : nullptr;
    if (!m_Data) {
        engine::Log::Warning("the esper picker has no actor row for esper " +
                             std::to_string(userEsperData ? userEsperData->INDEX() : 0));
        return;
    }
    ResourcesLoad::UpdateInGameCharacterUIImage(m_CharacterImage.Get(), "GridCharacterFace_" + std::to_string(m_Data->Index));
    ResourcesLoad::UpdateElementalIcon(m_ElementalIcon.Get(), m_Data->Elemental, true);
    if (UIGradient* gradient = m_BackgroundGradient.Get()) {
        const ColorHelper::ColorPair colors = ColorHelper::GradeToSlotColor(m_Data->Grade);
        gradient->ColorA = colors.first.ToColor();
        gradient->ColorB = colors.second.ToColor();
        // The colours are plain fields, so the gradient has to be told to rebuild before they
        // show.
        gradient->SetVerticesDirty();
    }
    // Passes on the picture's present height, 24 as the template builds it, so the grade image is
    // fitted to the layout.
    if (engine::Image* grade = m_GradeImage.Get())
        ResourcesLoad::UpdateActorGradeImage(grade, m_Data->Grade, grade->GetSceneObject()->GetTransform()->RectSize().y);
    TMPExtension::SetBundleTextFormating(m_LevelText.Get(), kTEXT_LEVEL, {userEsperData->level});
    if (engine::Toggle* toggle = m_Toggle.Get()) toggle->SetGroup(engine::Ref<engine::ToggleGroup>(toggleGroup));
}

// Picking cell B while A is on changes both toggles, A to off and B to on. Ignoring the off change
// gives one action and one sound for each pick.
void CharacterGridListSlot::OnSlotToggle(bool isOn) {
    if (!isOn) return;
    if (m_OnTouchCallback) m_OnTouchCallback(m_Data);
    OnSelected.Invoke(this);
    SoundManager::Instance()->PlayUI(kSOUND_PICK, true);
}

// Bypasses OnSlotToggle, so no action, OnSelected or sound follows.
void CharacterGridListSlot::SetToggle(bool isOn) {
    if (engine::Toggle* toggle = m_Toggle.Get()) toggle->SetIsOnWithoutNotify(isOn);
}

void CharacterGridListSlot::SetGroupBuff(bool isOn) {
    if (engine::SceneObject* mark = m_GroupBuffObject.Get()) mark->SetActive(isOn);
}

// The forming, explore forming and exploring covers are separate objects, so several can be on at
// once and each must be cleared by its own setter.
void CharacterGridListSlot::SetFormingSlot(bool isOn) {
    if (engine::SceneObject* cover = m_FormationCover.Get()) cover->SetActive(isOn);
}

void CharacterGridListSlot::SetExploreFormingSlot(bool isOn) {
    if (engine::SceneObject* cover = m_ExploreFormationCover.Get()) cover->SetActive(isOn);
}

void CharacterGridListSlot::SetExploringSlot(bool isOn) {
    if (engine::SceneObject* cover = m_ExploringCover.Get()) cover->SetActive(isOn);
}

// Clears the covers, pick, row and action before the push, so the next user of the cell does not
// inherit them and an idle cell does not keep the owner's callback alive.
void CharacterGridListSlot::DisposeObject() {
    SetFormingSlot(false);
    SetExploreFormingSlot(false);
    SetExploringSlot(false);
    if (engine::Toggle* toggle = m_Toggle.Get()) {
        // Leaves the group before switching off, because the picker's group does not allow its
        // last active member to be turned off.
        toggle->SetGroup(engine::Ref<engine::ToggleGroup>());
        toggle->SetIsOnWithoutNotify(false);
    }
    m_Data = nullptr;
    m_OnTouchCallback = nullptr;
    Pooling::Instance()->Push<CharacterGridListSlot>(this);
    SBehaviour::DisposeObject();
}
