#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/player/UserProgressData.h"
#include "client/data/player/ViewRewardItem.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Toggle.h"

struct MailData;
class UserElementData;

// The reward picker of the test-mail composer: every item, searchable; a
// touch hands one of it on and hides the picker.
class CheatMailItemPopup : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CheatMailItemPopup")
    using Callback = std::function<void(const ViewRewardItem&)>;

    engine::Ref<engine::InputField> m_InputField;
    engine::Ref<engine::RecyclingScrollList> m_Scroll;
    Callback m_Callback;

    void Initialize();
    void SetEndCallback(Callback callback) { m_Callback = std::move(callback); }
    // Lists every item again; called each time the picker is shown.
    void Refresh();
    void OnItemStrValueChange(const std::string& str);
    void OnSlotTouchEvent(const std::shared_ptr<UserElementData>& data);
    void OnTouchDismiss() { Hide(); }
    // The reward a picked item makes: a guide, a chipset or a plain item, one of it.
    static ViewRewardItem RewardOf(int itemIndex);
    const std::vector<int>& Shown() const { return m_Shown; }

private:
    void Fill(std::vector<int> ids);
    std::vector<int> m_Shown;
};

// The language text editor: a language, a title and a message.
class CheatMailLocalizingPopup : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CheatMailLocalizingPopup")
    using Callback = std::function<void(const UserMailData::Localizing&)>;

    engine::Ref<engine::Dropdown> m_Dropdown;
    engine::Ref<engine::InputField> m_TitleInputField;
    engine::Ref<engine::InputField> m_MessageInputField;
    UserMailData::Localizing m_Data;
    Callback m_Callback;

    // The supported languages' names, then the names of the further languages.
    static std::vector<std::string> LanguageNames();
    void Initialize();
    void SetEndCallback(Callback callback) { m_Callback = std::move(callback); }
    // A fresh entry: first language, empty inputs.
    void Reset();
    void OnLanguageChanged(int index);
    void OnTitleEndEdit(const std::string& str) { m_Data.TITLE = str; }
    void OnMessageEndEdit(const std::string& str) { m_Data.MESSAGE = str; }
    void OnTouchAdd();
    void OnTouchDismiss() { Hide(); }
};

// The test-mail composer: a mail template, rewards, and optionally a period
// with a title and message per language; sends the mail cheat.
class CheatMailPopup : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CheatMailPopup")

    engine::Ref<engine::RecyclingScrollList> m_ScrollOfMail;
    engine::Ref<engine::RecyclingScrollList> m_ScrollOfReward;
    engine::Ref<engine::SceneObject> m_ObjectOfCustom;
    engine::Ref<engine::Toggle> m_ToggleOfCustom;
    engine::Ref<engine::InputField> m_InputFieldOfStartDate;
    engine::Ref<engine::InputField> m_InputFieldOfEndDate;
    engine::Ref<CheatMailLocalizingPopup> m_LocalizingPopup;
    engine::Ref<CheatMailItemPopup> m_ItemPopup;
    int m_SelectMailIndex = 0;
    std::vector<ViewRewardItem> m_ListOfReward;
    bool m_IsCustom = false;
    int64_t m_StartDate = 0;
    int64_t m_EndDate = 0;
    std::vector<UserMailData::Localizing> m_ListOfMessage;

    void Initialize();
    void UpdateUI(bool isAllDefault);
    void UpdateDefault(bool isAllDefault);
    void UpdateSlot();
    void UpdateRewardSlot();
    void OnMailSlotTouchEvent(const std::shared_ptr<UserMailData>& data);
    void OnTouchAddReward();
    void OnItemPopupEvent(const ViewRewardItem& data);
    void OnTouchAddLocalizing();
    void OnLocalizingPopupEvent(const UserMailData::Localizing& data);
    void OnTouchCustomToggle(bool isOn);
    void OnStartDateEndEditEvent(const std::string& str);
    void OnEndDateEndEditEvent(const std::string& str);
    void OnTouchCreateMail();
    static std::shared_ptr<UserMailData> CreateTempData(const MailData& data);
    // A signed 64-bit number written in full, nothing else.
    static std::optional<int64_t> ParseDate(const std::string& str);

protected:
    // Its picker and language editor go with it.
    void OnDisable() override;

private:
    std::vector<const MailData*> m_Templates;
};

// Lays the composer and its two sub-panels out under `root`, hidden; `dismiss` closes the console's popups.
CheatMailPopup* BuildCheatMailPopup(engine::Transform& root, std::function<void()> dismiss);
