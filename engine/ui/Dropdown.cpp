#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    m_Options = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) m_Options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
    m_Options.insert(m_Options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_Options.clear();
    m_Value = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    v = m_Options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(m_Options.size()) - 1);
    if (v == m_Value) return;
    m_Value = v;
    RefreshShownValue();
    if (notify) m_OnValueChanged.Invoke(m_Value);
}

void Dropdown::SetCaptionText(Ref<Text> t) {
    m_CaptionText = std::move(t);
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Ref<Image> i) {
    m_CaptionImage = std::move(i);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const DropdownOption* opt = m_Value >= 0 && m_Value < static_cast<int>(m_Options.size()) ? &m_Options[m_Value] : nullptr;
    if (Text* t = m_CaptionText.Get()) t->SetText(opt ? opt->Text : std::string{});
    if (Image* i = m_CaptionImage.Get()) {
        i->SetSprite(opt ? opt->Image : nullptr);
        i->SetEnabled(opt && opt->Image);
    }
}

void Dropdown::Show() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    m_Expanded = true;
}

void Dropdown::Hide() { m_Expanded = false; }

void Dropdown::SelectOption(int index) {
    if (!m_Expanded) return;
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button != 0) return;
    if (m_Expanded)
        Hide();
    else
        Show();
}

} // namespace engine
