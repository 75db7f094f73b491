/*
 * Runs the zoom screen, which shows either a character's standing art or a guide card.
 * Initialization turns a config row into evenly spaced scales; UpdateUI then loads the art and
 * sets the starting size, so it has to run second. The slider and the plus and minus buttons all
 * change m_ValueOfSize and end in UpdateImageSize, with slider values snapped to a stop on the
 * way. Closing plays a hide animation if there is one and destroys the screen at its end.
 */
#include <cmath>

#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/features/collection/CollectionCharacter.h"
#include "client/features/collection/CollectionCharacterPages.h"
#include "client/features/collection/UIPanController.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundJukebox.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/animation/Animation.h"

void CollectionCharacterRotation::Initialization() {
    SUI::Initialization();
    // Registered by name so the end of the hide animation can reach OnHideAnimationEnd.
    // OnEscapeEvent depends on this whenever it plays that animation.
    RegisterAction("OnHideAnimationEnd", [this] { OnHideAnimationEnd(); });
    const ConfigData* row = TableManager::Instance()->GetConfigData(kSIZE_CONFIG);
    if (row && row->ConfigValue.size() >= 3) {
        // The row gives the number of stops, and the gaps between them are one fewer. A row of 5,
        // 1, 3 gives 4 gaps of 0.5, so the stops are 1, 1.5, 2, 2.5 and 3. A missing or short row
        // leaves the members' starting values.
        kSTEP = row->ConfigValue[0].Number() - 1;
        kMIN_SIZE = row->ConfigValue[1].Number();
        kMAX_SIZE = row->ConfigValue[2].Number();
    }
    // One stop (or none) leaves a single scale: no step to divide into.
    kONE_STEP = kSTEP >= 1 ? (kMAX_SIZE - kMIN_SIZE) / kSTEP : 0;
    // With no step the range shrinks to the minimum, and the slider is made non-interactive in
    // UpdateUI.
    if (kONE_STEP == 0) kMAX_SIZE = kMIN_SIZE;
    if (engine::Slider* slider = m_SliderOfSize.Get()) {
        // The listener holds a Ref, so a slider event after the popup is gone is ignored.
        engine::Ref<CollectionCharacterRotation> self(this);
        slider->OnValueChanged().AddListener([self](float value) {
            if (CollectionCharacterRotation* popup = self.Get()) popup->OnSliderChanged(value);
        });
    }
    if (engine::Animation* animation = m_RootAnimation.Get()) animation->PlayAndSample(m_AnimationNameShow);
}

void CollectionCharacterRotation::UpdateUI(const CharacterData* data) {
    m_Data = data;
    // Character and guide exclude each other: each overload clears the other's pointer.
    m_Guide = nullptr;
    if (UIPanController* pan = m_UIPan.Get()) {
        // Lets the art be dragged up to half a screen from the centre in each direction.
        pan->SetMaxPosition({kSCREEN_WIDTH / 2, kSCREEN_HEIGHT / 2});
        pan->SetMinPosition({-kSCREEN_WIDTH / 2, -kSCREEN_HEIGHT / 2});
    }
    // These objects are on for a character and off for a guide card. Both overloads set them,
    // because the same screen can be reused for either.
    for (const auto& obj : m_ListOfGuideObject)
        if (engine::SceneObject* o = obj.Get()) o->SetActive(true);
    // The class is cast straight from the character type, so the two enums must keep matching
    // values.
    if (data)
        ResourcesLoad::UpdateCharacterStanding(m_ImageOfCharacter.Get(), static_cast<UserCharacterData::kCLASS>(data->Type), data->Index, true);
    // Each opening starts at the smallest scale, whatever zoom was left before.
    m_ValueOfSize = kMIN_SIZE;
    if (SliderJukebox* sound = m_SoundOfSlider.Get()) sound->SetSliderValue(static_cast<float>(kMIN_SIZE));
    if (engine::Slider* slider = m_SliderOfSize.Get()) {
        slider->SetMinValue(static_cast<float>(kMIN_SIZE));
        slider->SetMaxValue(static_cast<float>(kMAX_SIZE));
        // The range is set first so the value lies inside it, and the value goes in silently so
        // that opening does not run OnSliderChanged and its sound.
        SetSliderValueSilently(kMIN_SIZE);
        slider->SetInteractable(kONE_STEP > 0);
    }
    UpdateImageSize(kMIN_SIZE);
}

void CollectionCharacterRotation::UpdateUI(const GuideData* data) {
    m_Guide = data;
    m_Data = nullptr;
    for (const auto& obj : m_ListOfGuideObject)
        if (engine::SceneObject* o = obj.Get()) o->SetActive(false);
    engine::Image* image = m_ImageOfCharacter.Get();
    // By now the guide objects are already hidden; without a row or image the art itself stays
    // untouched.
    if (!data || !image) return;
    ResourcesLoad::UpdateGuideCardIllust(image, data->Index);
    // The native size comes from the sprite, so this must follow the load. The scale then returns
    // to 1, since a character shown earlier may have left another, and only then is the picture
    // limited by the screen height.
    image->SetNativeSize();
    UpdateImageSize(1);
    ResourcesLoad::UpdateMaxSize(image, static_cast<int>(kSCREEN_HEIGHT), ResourcesLoad::kRECT::Horizontal);
}

// Rounds to the nearest stop. With minimum 1 and step 0.5, 1.7 is 1.4 steps up, rounds to 1 and
// gives 1.5. In the default rounding mode a half goes to the even step, so 1.25 gives 1. The
// result is not clamped; the slider's range keeps the input in bounds.
double CollectionCharacterRotation::FindClosestValue(double value) const {
    if (kONE_STEP <= 0) return kMIN_SIZE;
    const double n = std::nearbyint((value - kMIN_SIZE) / kONE_STEP);
    return kMIN_SIZE + n * kONE_STEP;
}

void CollectionCharacterRotation::SetSliderValueSilently(double value) {
    if (engine::Slider* slider = m_SliderOfSize.Get()) slider->SetValueWithoutNotify(static_cast<float>(value));
}

void CollectionCharacterRotation::OnSliderChanged(float value) {
    const double snapped = FindClosestValue(value);
    m_ValueOfSize = snapped;
    // Written back without notifying; a notifying write would call this method again from inside
    // itself.
    SetSliderValueSilently(snapped);
    if (SliderJukebox* sound = m_SoundOfSlider.Get()) sound->NotifiySliderValue(static_cast<float>(snapped));
    UpdateImageSize(snapped);
}

void CollectionCharacterRotation::OnTouchMinus() {
    if (kONE_STEP <= 0) return;
    const double value = m_ValueOfSize - kONE_STEP;
    // The small tolerance lets the last step land on the minimum even when repeated additions left
    // a rounding error. With minimum 1 and step 0.5, 1.5 may go down to 1, but 0.5 is refused.
    if (value < kMIN_SIZE - kONE_STEP * 1e-6) return;
    m_ValueOfSize = value;
    // Uses the notifying setter, so the slider's listener can snap the value and play the sound.
    // The image is scaled again below so that the button also works without a slider.
    if (engine::Slider* slider = m_SliderOfSize.Get()) slider->SetValue(static_cast<float>(value));
    UpdateImageSize(m_ValueOfSize);
}

void CollectionCharacterRotation::OnTouchPlus() {
    if (kONE_STEP <= 0) return;
    const double value = m_ValueOfSize + kONE_STEP;
    // Mirror of the lower limit: with maximum 3 and step 0.5, 3 is accepted and 3.5 refused.
    if (value > kMAX_SIZE + kONE_STEP * 1e-6) return;
    m_ValueOfSize = value;
    if (engine::Slider* slider = m_SliderOfSize.Get()) slider->SetValue(static_cast<float>(value));
    UpdateImageSize(m_ValueOfSize);
}

void CollectionCharacterRotation::UpdateImageSize(double value) {
    if (engine::Image* image = m_ImageOfCharacter.Get()) {
        const float v = static_cast<float>(value);
        image->GetTransform()->SetLocalScale({v, v, 0});
    }
}

void CollectionCharacterRotation::OnTouchHideUI() {
    m_IsViewMode = !m_IsViewMode;
    // In view mode the image stops taking touches, and the view-mode root comes on as the other
    // controls go off. A second call reverses all of it.
    if (engine::Image* image = m_ImageOfCharacter.Get()) image->SetRaycastTarget(!m_IsViewMode);
    if (engine::SceneObject* root = m_ObjectOfViewModeRoot.Get()) root->SetActive(m_IsViewMode);
    for (const auto& obj : m_ListOfViewModeObject)
        if (engine::SceneObject* o = obj.Get()) o->SetActive(!m_IsViewMode);
}

void CollectionCharacterRotation::OnEscapeEvent() {
    // The screen lives on while its hide animation plays, so a second escape in that time must not
    // repeat the sound and the notice.
    if (m_IsClosing) return;
    m_IsClosing = true;
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    // Sent before the hide animation starts, so the profile's entry animation can run while this
    // screen leaves.
    UIInstanceManager::Instance()->Notify<CollectionCharacter>(CollectionCharacter::kNOTIFY::PlayProfileEntryAnimation);
    engine::Animation* animation = m_RootAnimation.Get();
    // Without a hide state there would be no animation end to wait for, so the screen is destroyed
    // at once.
    if (animation && animation->GetState(m_AnimationNameHide)) animation->PlayAndSample(m_AnimationNameHide);
    else OnHideAnimationEnd();
}

void CollectionCharacterRotation::OnHideAnimationEnd() { UIInstanceManager::Instance()->Destroy<CollectionCharacterRotation>(); }
