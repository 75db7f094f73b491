/*
 * Draws the mailbox from the records DataManager holds and sends the player's actions through
 * NetworkManager. UpdateUI is the full redraw: it reads the tab's mail into m_Mails, refills the
 * list from it and then draws the selected mail. m_SelectData ties the list to the content beside
 * it; a refill with nothing selected picks a mail itself, so clearing the selection before
 * UpdateUI moves it to a fresh row. Server answers that can replace the records go through
 * Reselect before drawing, since the old pointer would no longer be the stored record. Update adds
 * a one-second tick that renews the dates on the rows and fetches the list again when mail
 * expires.
 */
#include "client/foundation/ui/SceneObjects.h"
#include "client/lobby/menu/Mail.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/tables/MissionTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/foundation/core/ServerClock.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/badges/RedDotManager.h"
#include "client/lobby/menu/MailListSlot.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/CommonPopup.h"
#include "client/ui/common/CommonRewardPopup.h"
#include "client/ui/common/RewardItem.h"
#include "engine/core/Time.h"
#include "platform/DateTime.h"

namespace {
// Nine hours in milliseconds (9 * 3,600,000), added to a mail's start time before it is formatted.
// A start at 15:00 UTC is therefore shown as 00:00 of the next day.
constexpr int64_t kKOREAN_OFFSET_MS = 32'400'000;
constexpr float kDECO_ALPHA = 0.2f;

using sceneobjects::SetActive;
using sceneobjects::SetText;
// Opacity is given on a scale where 256 is fully opaque: 256 gives an alpha of 1.0 and 128 gives
// 0.5.
void SetAlpha(const engine::Ref<engine::Image>& image, float opacity) {
    if (engine::Image* i = image.Get()) i->SetAlpha(opacity / 256.0f);
}
std::string MailId(const std::shared_ptr<UserMailData>& mail) { return mail ? mail->mailId : std::string(); }
} // namespace

void Mail::MailToggle::Set(bool on) const {
    SetActive(m_ObjectOfOn, on);
    SetActive(m_ObjectOfOff, !on);
}

// Compares two yes/no answers, so a mail matches when both sides are Character or neither is. A
// new mail type lands on the Normal tab without a change here.
bool Mail::IsSameType(kTAB_TYPE tab, MailData::kTYPE type) {
    return (type == MailData::kTYPE::Character) == (tab == kTAB_TYPE::Character);
}

std::vector<std::shared_ptr<UserMailData>> Mail::GetMailDatas(kTAB_TYPE tab) {
    std::vector<std::shared_ptr<UserMailData>> list;
    if (auto mails = DataManager::Instance()->GetMailDatas())
        for (const auto& [id, mail] : *mails)
            if (mail && IsSameType(tab, mail->type)) list.push_back(mail);
    // The comparator dereferences both records unchecked, which relies on the loop above having
    // left null ones out.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->startDate > b->startDate; });
    return list;
}

void Mail::Initialization() {
    SUI::Initialization();
    if (engine::RecyclingScrollList* list = m_ScrollOfMail.Get())
        if (auto tmpl = engine::Resources::Load(m_ObjectOfMailSlot)) list->SetCellTemplate(*tmpl);
    if (engine::RecyclingScrollList* list = m_ScrollOfReward.Get())
        if (auto tmpl = engine::Resources::Load(m_ObjectOfRewardSlot)) list->SetCellTemplate(*tmpl);
}

// The order matters: m_Mails must be read before the empty state and the rows are drawn from it,
// and UpdateSlot must run before UpdateContent because filling the rows can choose the selection
// that the content shows. The selection is not cleared here, so callers that want a new one reset
// it first.
void Mail::UpdateUI(kTAB_TYPE tabType) {
    m_TabType = tabType;
    ++m_Updates;
    m_ToggleOfNormal.Set(tabType == kTAB_TYPE::Normal);
    m_ToggleOfCharacter.Set(tabType == kTAB_TYPE::Character);
    m_Mails = GetMailDatas(tabType);
    UpdateNonMail(m_Mails.empty());
    UpdateSlot();
    UpdateContent();
}

void Mail::Show() {
    UIOrderManager::Instance()->BeginChangeTopShowSUI();
    SUI::Show();
    UIOrderManager::Instance()->EndChangeTopShowSUI();
}

// Dropping the selection makes the next refill choose a mail again instead of returning to the one
// last read.
void Mail::Hide() {
    m_SelectData.reset();
    UIOrderManager::Instance()->BeginChangeTopShowSUI();
    SUI::Hide();
    UIOrderManager::Instance()->EndChangeTopShowSUI();
}

void Mail::OnEscapeEvent() {
    Hide();
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
}

void Mail::OnTouchBack() { OnEscapeEvent(); }

void Mail::OnTouchHome() { UIInstanceManager::Instance()->EscapeTopAll(true); }

// Touching the open tab does nothing and keeps the selection. On a real change the selection is
// reset first, as it belongs to the tab being left.
void Mail::ChangeTab(kTAB_TYPE tab) {
    if (tab == m_TabType) return;
    m_SelectData.reset();
    UpdateUI(tab);
}

void Mail::OnTouchNormalMailToggle() { ChangeTab(kTAB_TYPE::Normal); }

void Mail::OnTouchCharacterMailToggle() { ChangeTab(kTAB_TYPE::Character); }

void Mail::UpdateNonMail(bool isEmpty) {
    SetAlpha(m_ImageOfListBG, isEmpty ? m_ValueOfListNonOpacity : m_ValueOfListOnOpacity);
    SetAlpha(m_ImageOfContentBG, isEmpty ? m_ValueOfContentNonOpacity : m_ValueOfContentOnOpacity);
    SetActive(m_ObjectOfNonMailList, isEmpty);
    SetActive(m_ObjectOfNonMailContent, isEmpty);
    SetActive(m_ObjectOfScrollbar, !isEmpty);
    for (const auto& object : m_ListOfNonMailObject) SetActive(object, !isEmpty);
    SetActive(m_ObjectOfConfirm, !isEmpty);
}

void Mail::UpdateSlot() {
    engine::RecyclingScrollList* list = m_ScrollOfMail.Get();
    if (!list) return;
    list->ClearCells();
    // The list calls this whenever it binds a cell, also later while scrolling, so it reads
    // m_Mails and m_SelectData as they are at that moment. The index is checked against the
    // current m_Mails, not the size it had when the count was set.
    list->SetFillCallback([this](int index, engine::SceneObject* cell) {
        MailListSlot* slot = cell ? cell->GetComponent<MailListSlot>() : nullptr;
        if (!slot || index < 0 || index >= static_cast<int>(m_Mails.size())) return;
        const std::shared_ptr<UserMailData>& mail = m_Mails[static_cast<size_t>(index)];
        cell->SetName("Mail_" + std::to_string(index));
        slot->UpdateUI(mail);
        slot->UpdateSelect(m_SelectData && m_SelectData->mailId == mail->mailId);
        slot->SetTouchCallback([this](std::shared_ptr<UserMailData> data) { OnTouchMailSlotEvent(std::move(data)); });
        // With nothing selected, the first row bound selects itself as if touched. That also marks
        // the mail read, sends the read request if it was unread, and draws the content; later
        // rows then find a selection and skip this.
        if (!m_SelectData) OnTouchMailSlotEvent(mail);
    });
    list->SetTotalCount(static_cast<int>(m_Mails.size()));
    list->RefillCells(0);
}

void Mail::UpdateContent() {
    TextManager* texts = TextManager::Instance();
    TableManager* tables = TableManager::Instance();
    const char* storageKey = m_TabType == kTAB_TYPE::Character ? "Mail_MaxStorage_02" : "Mail_MaxStorage_01";
    const int storage = static_cast<int>(tables->GetConfigDataValue<float>(storageKey, 1));
    SetText(m_TextOfMailCount, texts->GetBundleTextFormating(kMAX_MAIL_STRING, {static_cast<int>(m_Mails.size()), storage}));
    // Nothing is selected, for example on an empty tab, so texts left from the previous mail are
    // blanked and the reward and lock areas hidden.
    if (!m_SelectData) {
        for (const auto* text : {&m_TextOfTitle, &m_TextOfSender, &m_TextOfDate, &m_TextOfMessage}) SetText(*text, "");
        SetActive(m_ObjectOfReward, false);
        SetActive(m_ObjectOfLock, false);
        return;
    }
    const UserMailData& mail = *m_SelectData;
    const std::string pattern = texts->GetBundleText(kTIME_FORMAT);
    SetText(m_TextOfDate, platform::DateTime::FromEpochMilliseconds(mail.startDate + kKOREAN_OFFSET_MS).ToString(pattern));
    // Must stay the same test as in OnTouchConfirm, or the button's label would not match what it
    // does. A mail whose rewards are claimed, or that has none, offers removal; one with unclaimed
    // rewards offers the claim.
    const bool removable = mail.isReward || mail.rewardData.empty();
    SetText(m_TextOfConfirm, texts->GetBundleText(removable ? kREMOVE_STRING : kREWARD_STRING));
    // A template mail takes its texts from the mail table by index, while any other carries its
    // own localized texts. A missing row or localization gives empty texts, so nothing from the
    // previous mail remains.
    if (mail.message.isTemplate) {
        const MailData* row = tables->GetMailData(mail.message.mailIndex);
        SetActive(m_ObjectOfLock, row && row->MailLock);
        SetText(m_TextOfSender, row ? texts->GetBundleText(row->MailName) : std::string());
        SetText(m_TextOfTitle, row ? texts->GetBundleText(row->MailTitle) : std::string());
        SetText(m_TextOfMessage, row ? texts->GetBundleText(row->MailText) : std::string());
    } else {
        const UserMailData::Localizing* local = mail.message.ClientLocalized();
        SetActive(m_ObjectOfLock, mail.isLock);
        SetText(m_TextOfSender, local ? local->SENDER : std::string());
        SetText(m_TextOfTitle, local ? local->TITLE : std::string());
        SetText(m_TextOfMessage, local ? local->MESSAGE : std::string());
    }
    SetActive(m_ObjectOfReward, !mail.rewardData.empty());
    if (engine::RecyclingScrollList* rewards = m_ScrollOfReward.Get()) {
        // The fill callback outlives this call, so it holds its own pointer to the mail. Reward
        // cells bound later still read the mail they were counted for, even if m_SelectData has
        // changed or been reset.
        const std::shared_ptr<UserMailData> shown = m_SelectData;
        rewards->ClearCells();
        rewards->SetFillCallback([shown](int index, engine::SceneObject* cell) {
            RewardItem* icon = cell ? cell->GetComponent<RewardItem>() : nullptr;
            if (!icon || index < 0 || index >= static_cast<int>(shown->rewardData.size())) return;
            const UserMailData::RewardData& reward = shown->rewardData[static_cast<size_t>(index)];
            icon->UpdateRewardSlot(reward.ItemID, reward.Qty, reward.RewardType, kDECO_ALPHA);
            icon->SetActiveTag(shown->isReward ? RewardItem::kTAG::Done : RewardItem::kTAG::Normal);
        });
        rewards->SetTotalCount(static_cast<int>(mail.rewardData.size()));
        rewards->RefillCells(0);
    }
    UpdateLock();
}

// Kept apart from UpdateContent so that a lock touch can switch the two lock objects without
// refilling the reward list. With no selection it shows the unlocked one.
void Mail::UpdateLock() {
    const bool locked = m_SelectData && m_SelectData->isLock;
    SetActive(m_ObjectOfLockOn, locked);
    SetActive(m_ObjectOfLockOff, !locked);
}

// Updates the rows on screen in place, without a refill. Every live row with data is visited, not
// just the matching one, so the previously selected row loses its highlight. Rows off screen need
// nothing, because the fill callback works out their state when they are bound.
void Mail::RebindRow(const std::string& mailId) {
    engine::RecyclingScrollList* list = m_ScrollOfMail.Get();
    if (!list) return;
    for (engine::SceneObject* cell : list->LiveCells()) {
        MailListSlot* slot = cell->GetComponent<MailListSlot>();
        if (!slot || !slot->Data()) continue;
        const bool isThis = slot->Data()->mailId == mailId;
        // The row is handed m_SelectData rather than its old pointer, since the record may have
        // been replaced by a server answer.
        if (isThis && m_SelectData) slot->UpdateUI(m_SelectData);
        slot->UpdateSelect(isThis && m_SelectData);
    }
}

void Mail::OnTouchMailSlotEvent(std::shared_ptr<UserMailData> data) {
    if (!data) return;
    m_SelectData = data;
    if (!data->isRead) {
        // The callback captures nothing from the panel, so it does not matter if the mailbox is
        // gone by then; the red dot manager is checked for the same reason.
        NetworkManager::Instance()->ReqMailRead(data->mailId, [](const platform::JSONNode&, bool) {
            if (RedDotManager::HasInstance()) RedDotManager::Instance()->LocalRedDot(RedDotManager::Mail);
        });
        // Set without waiting for the answer, so touching the mail again meanwhile sends no second
        // request. It also comes before RebindRow, which passes this record to the row.
        data->isRead = true;
    }
    RebindRow(data->mailId);
    UpdateContent();
}

// MailId gives an empty string when nothing is selected, and the selection then stays empty
// without a lookup.
void Mail::Reselect() {
    const std::string id = MailId(m_SelectData);
    m_SelectData = id.empty() ? nullptr : DataManager::Instance()->GetMailData(id);
}

void Mail::ShowRewards(const platform::JSONNode& answer) {
    // An answer that yields no reward data becomes an empty list, and the popup still opens. The
    // list is moved into the callback so that it stays valid however late the popup is created.
    std::vector<ViewRewardItem> rewards = DataManager::Instance()->ParseToRewardData(answer, true, false).value_or(std::vector<ViewRewardItem>{});
    PrefabCreator::CreateOrGetBundleSUI<CommonRewardPopup>([rewards = std::move(rewards)](CommonRewardPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdatePopupSorting(rewards);
        popup->Show();
    });
}

// One button with two actions: it removes a mail that has nothing left to claim, and otherwise
// claims its rewards. The callbacks hold a Ref instead of a bare pointer and check it, because the
// panel may be gone when the answer arrives.
void Mail::OnTouchConfirm() {
    if (!m_SelectData) return;
    const std::string id = m_SelectData->mailId;
    engine::Ref<Mail> self(this);
    if (m_SelectData->isReward || m_SelectData->rewardData.empty()) {
        NetworkManager::Instance()->ReqMailRemove(id, [self](const platform::JSONNode&, bool) {
            Mail* mail = self.Get();
            if (!mail) return;
            // Cleared before the redraw so that the refill selects another mail in place of the
            // removed one.
            mail->m_SelectData.reset();
            mail->UpdateUI(mail->m_TabType);
        });
        return;
    }
    NetworkManager::Instance()->ReqMailReward(id, [self, id](const platform::JSONNode& answer, bool isError) {
        Mail* mail = self.Get();
        if (isError || !mail) return;
        mail->ShowRewards(answer);
        // The answer replaced the records: follow the claimed one in the new list.
        mail->Reselect();
        // Hide clears the selection, so it can be empty if the panel was closed while the claim
        // was under way. The claimed mail is then found by the id kept from the touch.
        if (!mail->m_SelectData) mail->m_SelectData = DataManager::Instance()->GetMailData(id);
        if (mail->m_SelectData) mail->m_SelectData->isReward = true;
        // The rows read m_Mails when they are bound, so it must hold the new records before the
        // cells are refreshed. UpdateUI is not used here because it refills the list from the
        // first row.
        mail->m_Mails = GetMailDatas(mail->m_TabType);
        if (engine::RecyclingScrollList* list = mail->m_ScrollOfMail.Get()) list->RefreshCells();
        mail->RebindRow(id);
        mail->UpdateContent();
        RedDotManager::Instance()->LocalRedDot(RedDotManager::Mail);
    });
}

void Mail::OnTouchRewardAll() {
    engine::Ref<Mail> self(this);
    // The tab goes out as its enum value, 0 for Normal and 3 for Character, so those numbers are
    // part of the request and must not be renumbered.
    NetworkManager::Instance()->ReqMailRewardAll(static_cast<int>(m_TabType), [self](const platform::JSONNode& answer, bool isError) {
        Mail* mail = self.Get();
        if (isError || !mail) return;
        mail->ShowRewards(answer);
        mail->Reselect();
        // Redraws the tab open when the answer arrives, which may differ from the one the request
        // was sent for.
        mail->UpdateUI(mail->m_TabType);
        RedDotManager::Instance()->LocalRedDot(RedDotManager::Mail);
    });
}

void Mail::OnTouchRemoveAll() {
    engine::Ref<Mail> self(this);
    // The tab is taken at the touch, so confirming the popup removes mail from the tab the player
    // was asked about.
    const int tab = static_cast<int>(m_TabType);
    PrefabCreator::CreateOrGetSUI<CommonPopup>([self, tab](CommonPopup* popup) {
        popup->SetEscapeEvent(true);
        popup->ShowConfirmCancelPopup(
            [self, tab] {
                SoundManager::Instance()->PlayUI(kSOUND_POPUP);
                NetworkManager::Instance()->ReqMailRemoveAll(tab, [self](const platform::JSONNode&, bool isError) {
                    Mail* mail = self.Get();
                    if (isError || !mail) return;
                    mail->Reselect();
                    mail->UpdateUI(mail->m_TabType);
                });
            },
            [] { SoundManager::Instance()->PlayUI(kSOUND_POPUP); }, TextManager::Instance()->GetBundleText(kREMOVE_ALL_TOAST_STRING),
            std::nullopt, CommonPopupButton::kTYPE::Cancel, CommonPopupButton::kTYPE::Confirm);
    });
}

void Mail::OnTouchLock() {
    if (!m_SelectData) return;
    NetworkManager::Instance()->ReqMailLock(m_SelectData->mailId, nullptr);
    // Flipped before the two calls below, since both draw from the record. The request above
    // carries just the mail's id, not the new state.
    m_SelectData->isLock = !m_SelectData->isLock;
    RebindRow(m_SelectData->mailId);
    UpdateLock();
}

void Mail::Update() {
    if (m_IsWaitTick) return;
    m_Tick += engine::Time::DeltaTime();
    if (m_Tick < 1) return;
    // Subtracting 1 instead of resetting keeps the remainder, so the ticks do not drift: 1.02
    // leaves 0.02. After a long frame, say 3.5 seconds, the surplus is worked off at one tick per
    // frame.
    m_Tick -= 1;
    if (engine::RecyclingScrollList* list = m_ScrollOfMail.Get())
        for (engine::SceneObject* cell : list->LiveCells())
            if (MailListSlot* slot = cell->GetComponent<MailListSlot>()) slot->UpdateOnlyDate();
    RefreshExpired();
}

void Mail::RefreshExpired() {
    const int64_t now = ServerClock::GetUniversalTime();
    bool expired = false;
    // With whole numbers, a difference below 1 means endDate has been reached: an end of 1000
    // counts as expired at 1000 but not at 999. The insert comes last so that only expired ids are
    // recorded, and its result is true just the first time. The loop does not stop at the first
    // hit, so one request covers all the mail that has expired by now.
    for (const auto& mail : GetMailDatas(m_TabType))
        if (!mail->IsInfinity() && mail->endDate - now < 1 && m_AskedExpired.insert(mail->mailId).second) expired = true;
    if (!expired) return;
    // Stops Update until the answer arrives, so no second list request is sent from the tick in
    // the meantime.
    m_IsWaitTick = true;
    engine::Ref<Mail> self(this);
    NetworkManager::Instance()->ReqMailList([self](const platform::JSONNode&, bool isError) {
        Mail* mail = self.Get();
        if (!mail) return;
        // Cleared on any answer: a failed refresh must not stop the countdown for good.
        mail->m_IsWaitTick = false;
        if (isError) return;
        mail->Reselect();
        mail->UpdateUI(mail->m_TabType);
        // If the selected mail is gone, the refill has normally chosen another, so an empty
        // selection here means no row was there to take it.
        if (!mail->m_SelectData) return;
        // UpdateUI has refilled the list from the first row, so it is scrolled back to the
        // selected mail. A position in m_Mails is also the cell's index: the third mail gives 2.
        const auto found = std::find_if(mail->m_Mails.begin(), mail->m_Mails.end(),
                                        [&](const auto& m) { return m->mailId == mail->m_SelectData->mailId; });
        if (found != mail->m_Mails.end())
            if (engine::RecyclingScrollList* list = mail->m_ScrollOfMail.Get())
                list->ScrollToCell(static_cast<int>(found - mail->m_Mails.begin()));
    });
}
