/*
 * Composes a mail from a template, a list of rewards and an optional custom period with texts per
 * language, then sends it as a cheat request. The composer owns the draft; the reward picker and
 * the language editor are separate panels that each hand one result back through an end callback.
 * Choosing another template or sending the mail empties the draft. BuildCheatMailPopup creates the
 * widgets, assigns them to the popups and only then calls each Initialize, and UpdateUI must run
 * before the composer has templates to show.
 */
#include "client/tools/CheatTemplateBricks.h"
#include "client/tools/CheatMailPopup.h"

#include <charconv>

#include "client/data/tables/ExploreTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/MissionTables.h"
#include "client/ui/common/InventoryItemSlot.h"
#include "client/foundation/core/EnumNames.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/lobby/menu/MailListSlot.h"
#include "client/lobby/menu/MailTemplates.h"
#include "client/services/net/NetworkManager.h"
#include "client/tools/CheatItemPopup.h"
#include "engine/core/SystemLanguage.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"

// ---- Reward picker -------------------------------------------------------------------

void CheatMailItemPopup::Initialize() {
    engine::RecyclingScrollList* list = m_Scroll.Get();
    engine::Ref<CheatMailItemPopup> self(this);
    // A missing list skips only the cell setup; the search field below is still connected.
    if (list) {
        InventoryItemSlot::RegisterTemplate();
        if (auto cell = engine::Resources::Load(PrefabPaths::GetPath<InventoryItemSlot>())) list->SetCellTemplate(*cell);
        list->SetFillCallback([self](int index, engine::SceneObject* cell) {
            CheatMailItemPopup* popup = self.Get();
            InventoryItemSlot* slot = cell ? cell->GetComponent<InventoryItemSlot>() : nullptr;
            if (!popup || !slot || index < 0 || index >= static_cast<int>(popup->m_Shown.size())) return;
            const int id = popup->m_Shown[static_cast<size_t>(index)];
            cell->SetName("Item_" + std::to_string(id));
            // The slot gets temporary data made from the id, not an item the player owns, so the
            // whole item table can be offered.
            slot->UpdateUI(std::make_shared<UserItemData>(id), InventoryItemSlot::kTEXT_OPTION::Default);
            CheatItemPopup::FitCellText(*slot);
            const Item* item = TableManager::Instance()->GetItem(id);
            // The name is set after UpdateUI so that it is the text left in the cell. An id
            // without a table row shows as a number.
            slot->SetText(item ? TextManager::Instance()->GetBundleText(item->Index_Name) : std::to_string(id));
            slot->SetOnTouchCallback([self](const std::shared_ptr<UserElementData>& data) {
                if (CheatMailItemPopup* p = self.Get()) p->OnSlotTouchEvent(data);
            });
        });
    }
    if (engine::InputField* field = m_InputField.Get())
        field->OnValueChanged().AddListener([self](const std::string& text) {
            if (CheatMailItemPopup* p = self.Get()) p->OnItemStrValueChange(text);
        });
}

void CheatMailItemPopup::Refresh() {
    std::vector<int> ids;
    for (const Item* item : TableManager::Instance()->GetItems())
        if (item) ids.push_back(item->Index);
    Fill(std::move(ids));
}

// An item stays if the text occurs anywhere in its decimal id or its translated name: "10" keeps
// 1001 and also 2105. The comparison is exact, so letter case matters, and empty text matches
// every item.
void CheatMailItemPopup::OnItemStrValueChange(const std::string& str) {
    std::vector<int> ids;
    for (const Item* item : TableManager::Instance()->GetItems())
        if (item && (std::to_string(item->Index).find(str) != std::string::npos ||
                     TextManager::Instance()->GetBundleText(item->Index_Name).find(str) != std::string::npos))
            ids.push_back(item->Index);
    Fill(std::move(ids));
}

void CheatMailItemPopup::Fill(std::vector<int> ids) {
    // The fill callback indexes m_Shown, so the new ids must be in place before RefillCells. When
    // nothing matches, the list is cleared, its count becomes 0 and no refill is asked for.
    m_Shown = std::move(ids);
    engine::RecyclingScrollList* list = m_Scroll.Get();
    if (!list) return;
    list->ClearCells();
    list->SetTotalCount(static_cast<int>(m_Shown.size()));
    if (!m_Shown.empty()) list->RefillCells(0);
}

ViewRewardItem CheatMailItemPopup::RewardOf(int itemIndex) {
    ViewRewardItem reward;
    reward.tid = itemIndex;
    reward.count = 1;
    const Item* item = TableManager::Instance()->GetItem(itemIndex);
    const Item::kITEM_TYPE type = item ? item->ItemType : Item::kITEM_TYPE::None;
    // Guide and Chipset items need their own reward type. Any other item type, and an id missing
    // from the table, goes out as a plain Item; the count is 1 in every case.
    reward.rewardType = type == Item::kITEM_TYPE::Guide     ? kREWARD_TYPE::Guide
                        : type == Item::kITEM_TYPE::Chipset ? kREWARD_TYPE::Chipset
                                                            : kREWARD_TYPE::Item;
    return reward;
}

void CheatMailItemPopup::OnSlotTouchEvent(const std::shared_ptr<UserElementData>& data) {
    // The cast gives null both for null data and for an element that isn't an item; in either case
    // nothing is reported and the picker stays open.
    const auto* item = dynamic_cast<const UserItemData*>(data.get());
    if (!item) return;
    if (m_Callback) m_Callback(RewardOf(item->tid));
    Hide();
}

// ---- Language editor -----------------------------------------------------------------

std::vector<std::string> CheatMailLocalizingPopup::LanguageNames() {
    // The order here is the dropdown's order: first the languages from the settings, then the
    // members of kLANGUAGE. Without settings only the latter are listed.
    std::vector<std::string> names;
    if (const LocalizationSettings* settings = LocalizationSettings::Instance())
        for (const LocalizationData& language : settings->GetLanguageDataList())
            names.emplace_back(engine::SystemLanguageName(language.m_Language));
    for (const auto& [member, name] : BrackwenEnumNames(UnknownLanguageData::kLANGUAGE{})) names.emplace_back(name);
    return names;
}

void CheatMailLocalizingPopup::Initialize() {
    engine::Ref<CheatMailLocalizingPopup> self(this);
    if (engine::Dropdown* dropdown = m_Dropdown.Get()) {
        // Existing options go first, so that the dropdown holds just the names from
        // LanguageNames().
        dropdown->ClearOptions();
        dropdown->AddOptions(LanguageNames());
        dropdown->OnValueChanged().AddListener([self](int index) {
            if (CheatMailLocalizingPopup* p = self.Get()) p->OnLanguageChanged(index);
        });
    }
    if (engine::InputField* title = m_TitleInputField.Get())
        title->OnEndEdit().AddListener([self](const std::string& text) {
            if (CheatMailLocalizingPopup* p = self.Get()) p->OnTitleEndEdit(text);
        });
    if (engine::InputField* message = m_MessageInputField.Get())
        message->OnEndEdit().AddListener([self](const std::string& text) {
            if (CheatMailLocalizingPopup* p = self.Get()) p->OnMessageEndEdit(text);
        });
}

void CheatMailLocalizingPopup::Reset() {
    m_Data = {};
    if (engine::Dropdown* dropdown = m_Dropdown.Get()) {
        dropdown->SetValueWithoutNotify(0);
        dropdown->RefreshShownValue();
    }
    // SetValueWithoutNotify doesn't run the listener, so the handler is called by hand. Otherwise
    // the fresh m_Data would have no language until the user picked a different one.
    OnLanguageChanged(0);
    if (engine::InputField* title = m_TitleInputField.Get()) title->SetTextWithoutNotify("");
    if (engine::InputField* message = m_MessageInputField.Get()) message->SetTextWithoutNotify("");
}

void CheatMailLocalizingPopup::OnLanguageChanged(int index) {
    const engine::Dropdown* dropdown = m_Dropdown.Get();
    // The language is stored as the option's text, not its index. An index outside the options
    // leaves the earlier language in place.
    if (!dropdown || index < 0 || index >= static_cast<int>(dropdown->Options().size())) return;
    m_Data.LANGUAGE = dropdown->Options()[static_cast<size_t>(index)].Text;
}

void CheatMailLocalizingPopup::OnTouchAdd() {
    // The entry is handed over before the editor hides. The editor closes even when the composer
    // turns the entry down as a repeated language.
    if (m_Callback) m_Callback(m_Data);
    Hide();
}

// ---- Composer ------------------------------------------------------------------------

void CheatMailPopup::Initialize() {
    engine::Ref<CheatMailPopup> self(this);
    // Registration comes before the Load of the mail cell below, which looks its template up by
    // path.
    RegisterMailTemplates();
    if (engine::RecyclingScrollList* list = m_ScrollOfMail.Get()) {
        if (auto cell = engine::Resources::Load(PrefabPaths::GetPath<MailListSlot>())) list->SetCellTemplate(*cell);
        list->SetFillCallback([self](int index, engine::SceneObject* cell) {
            CheatMailPopup* popup = self.Get();
            MailListSlot* slot = cell ? cell->GetComponent<MailListSlot>() : nullptr;
            if (!popup || !slot || index < 0 || index >= static_cast<int>(popup->m_Templates.size())) return;
            // Each cell shows a mail made up from its template at fill time, so the dates on
            // display count from the moment the cell was filled.
            const std::shared_ptr<UserMailData> mail = CreateTempData(*popup->m_Templates[static_cast<size_t>(index)]);
            slot->UpdateUI(mail);
            // Cells that scroll into view get their highlight here; those already live are updated
            // in OnMailSlotTouchEvent.
            slot->UpdateSelect(mail->message.mailIndex == popup->m_SelectMailIndex);
            slot->SetTouchCallback([self](std::shared_ptr<UserMailData> data) {
                if (CheatMailPopup* p = self.Get()) p->OnMailSlotTouchEvent(data);
            });
            // An index of 0 means that nothing is selected yet, and the cell being filled is then
            // touched in the user's place. The touch callback has to be set first for this to
            // reach OnMailSlotTouchEvent. UpdateSlot normally selects the first template before
            // filling, which makes this a fallback.
            if (popup->m_SelectMailIndex == 0) slot->OnTouch();
        });
    }
    if (engine::RecyclingScrollList* list = m_ScrollOfReward.Get()) {
        InventoryItemSlot::RegisterTemplate();
        if (auto cell = engine::Resources::Load(PrefabPaths::GetPath<InventoryItemSlot>())) list->SetCellTemplate(*cell);
        list->SetFillCallback([self](int index, engine::SceneObject* cell) {
            CheatMailPopup* popup = self.Get();
            InventoryItemSlot* slot = cell ? cell->GetComponent<InventoryItemSlot>() : nullptr;
            if (!popup || !slot || index < 0 || index >= static_cast<int>(popup->m_ListOfReward.size())) return;
            const ViewRewardItem& reward = popup->m_ListOfReward[static_cast<size_t>(index)];
            // The reward is only a type, an id and a count, so an item is built around it for the
            // slot to draw.
            auto item = std::make_shared<UserItemData>(reward.tid);
            item->count = reward.count;
            slot->UpdateUI(item, InventoryItemSlot::kTEXT_OPTION::Default);
        });
    }
    // The two helper popups know nothing of the composer; these callbacks are the way their
    // results reach the draft.
    if (CheatMailItemPopup* picker = m_ItemPopup.Get())
        picker->SetEndCallback([self](const ViewRewardItem& reward) {
            if (CheatMailPopup* p = self.Get()) p->OnItemPopupEvent(reward);
        });
    if (CheatMailLocalizingPopup* editor = m_LocalizingPopup.Get())
        editor->SetEndCallback([self](const UserMailData::Localizing& entry) {
            if (CheatMailPopup* p = self.Get()) p->OnLocalizingPopupEvent(entry);
        });
    if (engine::Toggle* toggle = m_ToggleOfCustom.Get())
        toggle->OnValueChanged().AddListener([self](bool isOn) {
            if (CheatMailPopup* p = self.Get()) p->OnTouchCustomToggle(isOn);
        });
    if (engine::InputField* start = m_InputFieldOfStartDate.Get())
        start->OnEndEdit().AddListener([self](const std::string& text) {
            if (CheatMailPopup* p = self.Get()) p->OnStartDateEndEditEvent(text);
        });
    if (engine::InputField* end = m_InputFieldOfEndDate.Get())
        end->OnEndEdit().AddListener([self](const std::string& text) {
            if (CheatMailPopup* p = self.Get()) p->OnEndDateEndEditEvent(text);
        });
}

std::shared_ptr<UserMailData> CheatMailPopup::CreateTempData(const MailData& data) {
    auto mail = std::make_shared<UserMailData>();
    const int64_t now = ServerClock::GetUniversalTime();
    mail->type = data.MailType;
    mail->startDate = now;
    // The lifetime is in seconds and the clock in milliseconds: with now at 1700000000000 and a
    // lifetime of 3600, the end is 1700003600000. A lifetime of 0 gives an end date of 0, not one
    // equal to the start.
    mail->endDate = data.MailLifeTime == 0 ? 0 : now + data.MailLifeTime * 1000;
    mail->isRead = false;
    mail->isReward = false;
    mail->message.isTemplate = true;
    mail->message.mailIndex = data.Index;
    return mail;
}

std::optional<int64_t> CheatMailPopup::ParseDate(const std::string& str) {
    int64_t value = 0;
    const char* end = str.data() + str.size();
    const auto [stop, error] = std::from_chars(str.data(), end, value);
    // The whole text must be one decimal number that fits 64 bits. "1700000000000" passes; "17a"
    // stops at the letter and fails, as do empty text, a leading space or plus sign, and a number
    // too large. A leading minus is accepted.
    if (str.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

void CheatMailPopup::UpdateUI(bool isAllDefault) {
    // The order matters: the defaults clear the selection before UpdateSlot chooses one, and empty
    // the rewards before UpdateRewardSlot draws them.
    UpdateDefault(isAllDefault);
    UpdateSlot();
    UpdateRewardSlot();
}

void CheatMailPopup::UpdateDefault(bool isAllDefault) {
    // With false the chosen template survives and only the draft around it is emptied, which is
    // what a template change and a sent mail need.
    if (isAllDefault) m_SelectMailIndex = 0;
    m_ListOfReward = {};
    m_ListOfMessage = {};
    if (engine::Toggle* toggle = m_ToggleOfCustom.Get()) toggle->SetIsOnWithoutNotify(false);
    // The toggle was switched off without notifying, so the handler is called directly to bring
    // m_IsCustom and the custom block into line with it.
    OnTouchCustomToggle(false);
    m_StartDate = 0;
    m_EndDate = 0;
}

void CheatMailPopup::UpdateSlot() {
    m_Templates = TableManager::Instance()->GetMailDatas();
    // Only a missing selection is replaced by the first template; an earlier choice is kept. This
    // runs before the refill because the fill callback compares each cell with m_SelectMailIndex.
    if (m_SelectMailIndex == 0 && !m_Templates.empty() && m_Templates.front()) m_SelectMailIndex = m_Templates.front()->Index;
    engine::RecyclingScrollList* list = m_ScrollOfMail.Get();
    if (!list) return;
    list->ClearCells();
    list->SetTotalCount(static_cast<int>(m_Templates.size()));
    if (!m_Templates.empty()) list->RefillCells(0);
}

void CheatMailPopup::OnMailSlotTouchEvent(const std::shared_ptr<UserMailData>& data) {
    if (!data) return;
    // Set before the loop, which compares every live cell with it. Repainting those cells, rather
    // than refilling the list, leaves the scroll position alone.
    m_SelectMailIndex = data->message.mailIndex;
    if (engine::RecyclingScrollList* list = m_ScrollOfMail.Get())
        for (engine::SceneObject* cell : list->LiveCells())
            if (auto* slot = cell ? cell->GetComponent<MailListSlot>() : nullptr; slot && slot->Data())
                slot->UpdateSelect(slot->Data()->message.mailIndex == m_SelectMailIndex);
    // Rewards, texts and dates belong to one template's draft, so touching a template drops them,
    // even when it is the one already selected.
    UpdateDefault(false);
    UpdateRewardSlot();
}

void CheatMailPopup::UpdateRewardSlot() {
    engine::RecyclingScrollList* list = m_ScrollOfReward.Get();
    if (!list) return;
    // The list is rebuilt from scratch, so this has to follow each change to m_ListOfReward. With
    // no rewards it stays cleared.
    list->ClearCells();
    list->SetTotalCount(static_cast<int>(m_ListOfReward.size()));
    if (!m_ListOfReward.empty()) list->RefillCells(0);
}

void CheatMailPopup::OnTouchAddReward() {
    CheatMailItemPopup* picker = m_ItemPopup.Get();
    if (!picker) return;
    // The picker is built inactive, so it is shown before its list is filled.
    picker->Show();
    picker->Refresh();
}

void CheatMailPopup::OnItemPopupEvent(const ViewRewardItem& data) {
    // Repeats aren't merged: picking the same item twice gives two entries with a count of 1 each.
    m_ListOfReward.push_back(data);
    UpdateRewardSlot();
}

void CheatMailPopup::OnTouchAddLocalizing() {
    CheatMailLocalizingPopup* editor = m_LocalizingPopup.Get();
    if (!editor) return;
    editor->Show();
    // Each opening starts from a blank entry, so text typed for one language doesn't carry over to
    // the next.
    editor->Reset();
}

void CheatMailPopup::OnLocalizingPopupEvent(const UserMailData::Localizing& data) {
    // One text per language, and the first one wins: a second entry with the same LANGUAGE is
    // dropped without a message.
    for (const UserMailData::Localizing& entry : m_ListOfMessage)
        if (entry.LANGUAGE == data.LANGUAGE) return;
    m_ListOfMessage.push_back(data);
}

void CheatMailPopup::OnTouchCustomToggle(bool isOn) {
    // Switching off only hides the block and sets the flag. Dates and texts entered so far stay in
    // the draft, and come back into use if the toggle is switched on again before a reset.
    m_IsCustom = isOn;
    if (engine::SceneObject* custom = m_ObjectOfCustom.Get()) custom->SetActive(isOn);
}

void CheatMailPopup::OnStartDateEndEditEvent(const std::string& str) {
    if (const auto value = ParseDate(str)) m_StartDate = *value;
    else if (engine::InputField* field = m_InputFieldOfStartDate.Get()) field->SetTextWithoutNotify("");
}

void CheatMailPopup::OnEndDateEndEditEvent(const std::string& str) {
    if (const auto value = ParseDate(str)) m_EndDate = *value;
    else if (engine::InputField* field = m_InputFieldOfEndDate.Get()) field->SetTextWithoutNotify("");
}

void CheatMailPopup::OnDisable() {
    // Both helpers are placed under the root beside the composer's panel, not inside it, so they
    // wouldn't disappear along with it.
    if (CheatMailItemPopup* picker = m_ItemPopup.Get()) picker->Hide();
    if (CheatMailLocalizingPopup* editor = m_LocalizingPopup.Get()) editor->Hide();
}

void CheatMailPopup::OnTouchCreateMail() {
    // Dates and texts count only while the custom toggle is on; otherwise zeros and an empty list
    // are sent, whatever the draft holds. Rewards are sent either way.
    NetworkManager::Instance()->ReqCheatMailAdd(m_SelectMailIndex, m_ListOfReward, m_IsCustom ? m_StartDate : 0,
                                                m_IsCustom ? m_EndDate : 0,
                                                m_IsCustom ? m_ListOfMessage : std::vector<UserMailData::Localizing>{}, nullptr);
    // The draft is emptied at once, without waiting for an answer. The template stays selected, so
    // another mail can be made from it straight away.
    UpdateDefault(false);
    UpdateRewardSlot();
}

// ---- Template ------------------------------------------------------------------------

namespace {

using engine::SceneObject;
using engine::Transform;
using namespace UIAnchor;
using namespace cheattemplate;

SceneObject* Panel(Transform* parent, const char* name, engine::Vector2 size, const std::string& title) {
    SceneObject* panel = UIPlace(SceneObject::CreateUI(name, parent), kCENTER, size);
    UIPopupFrame(panel->GetTransform());
    // The title is 240 narrower than the panel to leave room for the dismiss button. At 1400 by
    // 680 it is 1160 wide and centred at y 300, so it ends at x 580, while the button at 640 with
    // a width of 90 starts at 595.
    Caption(panel->GetTransform(), "Title", {size.x - 240, 60}, {0, size.y / 2 - 40}, title, 32);
    return panel;
}

} // namespace

CheatMailPopup* BuildCheatMailPopup(Transform& root, std::function<void()> dismiss) {
    SceneObject* panel = Panel(&root, "MailPopup", {1400, 680}, "메일 보내기");
    Transform* p = panel->GetTransform();
    auto* popup = panel->AddComponent<CheatMailPopup>();
    engine::Ref<CheatMailPopup> self(popup);
    // Turns a member function into a click handler that looks the popup up through its Ref at each
    // click and does nothing if it is gone.
    auto on = [self](void (CheatMailPopup::*command)()) {
        return [self, command] {
            if (CheatMailPopup* m = self.Get()) (m->*command)();
        };
    };
    Button(p, "Dismiss", {90, 70}, {640, 295}, "X", std::move(dismiss));

    // Left: the templates. Right: rewards, period, texts and the send button.
    Caption(p, "TemplatesLabel", {600, 40}, {-360, 240}, "템플릿", 26, engine::kTEXT_ALIGNMENT::Left);
    // Positions count from the panel's centre. This list covers x from -680 to -40 and the reward
    // list from 20 to 680, which leaves a gap of 60 between the columns.
    popup->m_ScrollOfMail = List(p, "Scroll", {640, 520}, {-360, -40}, false);
    popup->m_ScrollOfMail->SetSpacing({0, 8});
    Caption(p, "RewardsLabel", {300, 40}, {190, 240}, "보상", 26, engine::kTEXT_ALIGNMENT::Left);
    Button(p, "AddReward", {200, 60}, {530, 240}, "보상 추가", on(&CheatMailPopup::OnTouchAddReward));
    popup->m_ScrollOfReward = List(p, "RewardScroll", {660, 160}, {350, 120}, true);
    popup->m_ScrollOfReward->SetSpacing({10, 0});

    SceneObject* toggleObject = UIChild(p, "CustomToggle", {330, 60}, {190, -10});
    auto* background = toggleObject->AddComponent<engine::Image>();
    background->SetColor({0.30f, 0.34f, 0.42f, 1});
    auto* toggle = toggleObject->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(engine::Ref<engine::Graphic>(background));
    SceneObject* check = UIChild(toggleObject->GetTransform(), "Check", {44, 44}, {-130, 0});
    auto* checkImage = check->AddComponent<engine::Image>();
    checkImage->SetColor({0.85f, 0.35f, 0.25f, 1});
    toggle->SetCheckGraphic(engine::Ref<engine::Graphic>(checkImage));
    Caption(toggleObject->GetTransform(), "Label", {250, 50}, {30, 0}, "기간·문구 지정", 24);
    popup->m_ToggleOfCustom = toggle;

    // The date fields and the text button share this parent, so that OnTouchCustomToggle can show
    // or hide them with a single SetActive.
    SceneObject* custom = UIChild(p, "Custom", {660, 150}, {350, -110});
    Transform* c = custom->GetTransform();
    popup->m_InputFieldOfStartDate = Input(c, "StartDate", {320, 60}, {-165, 40}, "시작 (epoch ms)", 26);
    popup->m_InputFieldOfEndDate = Input(c, "EndDate", {320, 60}, {165, 40}, "종료 (epoch ms)", 26);
    Button(c, "AddLocalizing", {320, 60}, {-165, -40}, "언어 문구 추가", on(&CheatMailPopup::OnTouchAddLocalizing));
    popup->m_ObjectOfCustom = custom;
    Button(p, "Create", {300, 80}, {350, -270}, "메일 생성", on(&CheatMailPopup::OnTouchCreateMail));

    // The reward picker, over the composer.
    SceneObject* pickerPanel = Panel(&root, "MailItemPopup", {1000, 660}, "보상 선택");
    auto* picker = pickerPanel->AddComponent<CheatMailItemPopup>();
    engine::Ref<CheatMailItemPopup> pickerRef(picker);
    Button(pickerPanel->GetTransform(), "Dismiss", {90, 70}, {440, 285}, "X", [pickerRef] {
        if (CheatMailItemPopup* m = pickerRef.Get()) m->OnTouchDismiss();
    });
    picker->m_InputField = Input(pickerPanel->GetTransform(), "Search", {600, 70}, {0, 215}, "id 또는 이름", 26);
    picker->m_Scroll = List(pickerPanel->GetTransform(), "Scroll", {940, 440}, {0, -70}, false);
    picker->m_Scroll->SetConstraintCount(6);
    picker->m_Scroll->SetSpacing({14, 14});
    // Initialize must follow the assignments above: it skips a null list or field silently, which
    // would leave the picker without cells or search.
    picker->Initialize();
    pickerPanel->SetActive(false);
    popup->m_ItemPopup = picker;

    // The language editor, over the composer.
    SceneObject* editorPanel = Panel(&root, "MailLocalizingPopup", {900, 520}, "언어 문구");
    Transform* e = editorPanel->GetTransform();
    auto* editor = editorPanel->AddComponent<CheatMailLocalizingPopup>();
    engine::Ref<CheatMailLocalizingPopup> editorRef(editor);
    Button(e, "Dismiss", {90, 70}, {390, 215}, "X", [editorRef] {
        if (CheatMailLocalizingPopup* m = editorRef.Get()) m->OnTouchDismiss();
    });
    SceneObject* dropdownObject = UIChild(e, "Language", {500, 70}, {0, 120});
    auto* dropdownImage = dropdownObject->AddComponent<engine::Image>();
    dropdownImage->SetColor({0.9f, 0.9f, 0.92f, 1});
    auto* dropdown = dropdownObject->AddComponent<engine::Dropdown>();
    dropdown->SetTargetGraphic(engine::Ref<engine::Graphic>(dropdownImage));
    // The caption starts blank; Reset refreshes it from the selected option when the editor is
    // opened.
    auto* caption = Caption(dropdownObject->GetTransform(), "Label", {470, 60}, {}, "", 28);
    caption->SetColor({0.1f, 0.1f, 0.12f, 1});
    dropdown->SetCaptionText(caption);
    editor->m_Dropdown = dropdown;
    editor->m_TitleInputField = Input(e, "TitleInput", {760, 70}, {0, 30}, "제목", 26);
    editor->m_MessageInputField = Input(e, "MessageInput", {760, 70}, {0, -60}, "본문", 26);
    Button(e, "Add", {260, 80}, {0, -180}, "추가", [editorRef] {
        if (CheatMailLocalizingPopup* m = editorRef.Get()) m->OnTouchAdd();
    });
    // As with the picker, the dropdown and both fields have to be assigned by now. This call also
    // fills the dropdown with the languages.
    editor->Initialize();
    editorPanel->SetActive(false);
    popup->m_LocalizingPopup = editor;

    // The composer comes last because its Initialize hooks the end callbacks onto m_ItemPopup and
    // m_LocalizingPopup, which must be set by then.
    popup->Initialize();
    custom->SetActive(false);
    // The popup is returned hidden and without templates; they are read from the table when
    // UpdateUI runs.
    panel->SetActive(false);
    return popup;
}
