#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "engine/ui/Text.h"

class UserEntityData;

// The warning shown before valuable records are used up: the records, a text
// above and below them, and a confirm that alone runs the dispose callback.
class DecompositionAlertPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("DecompositionAlertPopup")
    engine::Ref<engine::Text> m_TextOfTop;
    engine::Ref<engine::Text> m_TextOfBottom;
    engine::Ref<engine::Text> m_TextOfItems;
    // Runs only when the player confirms.
    std::function<void()> m_OnDisposeCallback;

    using SUI::UpdateUI;
    void UpdateUI(std::vector<std::shared_ptr<UserEntityData>> itemDatas, const std::string& topText, const std::string& bottomText);
    void OnTouchConfirm();
    void OnTouchCancel();
    void OnEscapeEvent() override;

    const std::vector<std::shared_ptr<UserEntityData>>& ItemDatas() const { return m_ItemDatas; }
    static void RegisterTemplate();

private:
    std::vector<std::shared_ptr<UserEntityData>> m_ItemDatas;
};
