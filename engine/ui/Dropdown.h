#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Image;
class Sprite;
class Text;

struct DropdownOption {
    std::string Text;
    std::shared_ptr<Sprite> Image;
};

using DropdownEvent = UIEvent<int>;

// A choice among options. The caption shows the chosen option. While shown,
// the list is built below the dropdown, drawn above everything else: a row
// per option ("DropdownList/Item_N"), the chosen one checked, a tap on a row
// choosing it. A clear blocker over the rest of the screen ("DropdownBlocker",
// under the root canvas) hides the list on a tap outside it, choosing nothing.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    // The sorting the shown list draws at, and its blocker just below it.
    static constexpr int kLIST_SORTING_ORDER = 30000;

    const std::vector<DropdownOption>& Options() const { return m_Options; }
    void SetOptions(std::vector<DropdownOption> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<DropdownOption>& options);
    void ClearOptions();

    int Value() const { return m_Value; }
    // Clamped to the options; raises OnValueChanged when it changes.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    DropdownEvent& OnValueChanged() { return m_OnValueChanged; }

    Text* CaptionText() const { return m_CaptionText.Get(); }
    void SetCaptionText(Ref<Text> t);
    Image* CaptionImage() const { return m_CaptionImage.Get(); }
    void SetCaptionImage(Ref<Image> i);
    void RefreshShownValue();

    bool IsExpanded() const { return m_Expanded; }
    void Show();
    void Hide();
    // What a tap on the option's row in the shown list does.
    void SelectOption(int index);

    void OnPointerClick(PointerEventData& eventData) override;
    // The shown list and its blocker; null while hidden.
    SceneObject* List() const { return m_List.Get(); }
    SceneObject* Blocker() const { return m_Blocker.Get(); }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int v, bool notify);
    void BuildList();
    void DropList();

    std::vector<DropdownOption> m_Options;
    int m_Value = 0;
    DropdownEvent m_OnValueChanged;
    Ref<Text> m_CaptionText;
    Ref<Image> m_CaptionImage;
    bool m_Expanded = false;
    Ref<SceneObject> m_List;
    Ref<SceneObject> m_Blocker;
};

} // namespace engine
