/*
 * Fills one mailbox row from a mail and passes touches on. UpdateUI keeps the mail, writes its
 * texts and then picks the marks and one of three icons; the other methods work from that held
 * mail. UpdateOnlyDate rewrites just the time left, so the clock can move on without a full
 * refresh. The selection mark is set through UpdateSelect alone, so giving a row another mail does
 * not change it.
 */
#include "client/foundation/ui/SceneObjects.h"
#include "client/lobby/menu/MailListSlot.h"

#include "client/data/tables/MissionTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/foundation/core/ServerClock.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"
#include "client/ui/common/RewardItem.h"

namespace {
constexpr int64_t kDAY_MS = 86'400'000;
constexpr int64_t kHOUR_MS = 3'600'000;
constexpr int64_t kMINUTE_MS = 60'000;
constexpr float kDECO_ALPHA = 0.2f;

// Rounds up, for values from zero and a positive unit: 90,000,000 ms over kDAY_MS gives 2, so 25
// hours left read as two days.
int64_t CeilDiv(int64_t value, int64_t unit) { return (value + unit - 1) / unit; }

using sceneobjects::SetActive;
using sceneobjects::SetText;
} // namespace

// Takes the largest unit that fits at least once and rounds up within it: 5,400,000 ms is over an
// hour and reads as 2 hours, 30,000 ms reads as 1 minute. Both times are in milliseconds on the
// same clock.
std::string MailListSlot::RemainingText(int64_t endDate, int64_t now) {
    TextManager* texts = TextManager::Instance();
    const int64_t left = endDate - now;
    // A mail without an end, an ended one and the last millisecond all read as "no limit"
    // until the list refresh drops what has ended.
    if (endDate == 0 || left <= 1) return texts->GetBundleText(kMAIL_DATE_INFINITY_STRING);
    if (left >= kDAY_MS) return texts->GetBundleTextFormating(kMAIL_DATE_DAY_STRING, {CeilDiv(left, kDAY_MS)});
    if (left >= kHOUR_MS) return texts->GetBundleTextFormating(kMAIL_DATE_HOUR_STRING, {CeilDiv(left, kHOUR_MS)});
    return texts->GetBundleTextFormating(kMAIL_DATE_MINUTE_STRING, {CeilDiv(left, kMINUTE_MS)});
}

// Reading alone does not settle a mail with rewards; it waits until isReward is set too. Without
// rewards, isRead decides.
bool MailListSlot::IsWaiting(const UserMailData& mail) { return !mail.isRead || (!mail.rewardData.empty() && !mail.isReward); }

void MailListSlot::UpdateUI(std::shared_ptr<UserMailData> data) {
    m_Data = std::move(data);
    // With no mail, the row's texts and marks stay as they were.
    if (!m_Data) return;
    const UserMailData& mail = *m_Data;
    TextManager* texts = TextManager::Instance();
    // Null for a mail that is not a template, and when the table has no row for the index. A
    // template mail then shows an empty title and sender, and a character mail takes its face from
    // the message's characterType.
    const MailData* row = mail.message.isTemplate ? TableManager::Instance()->GetMailData(mail.message.mailIndex) : nullptr;
    if (mail.message.isTemplate) {
        SetText(m_TextOfTitle, row ? texts->GetBundleText(row->MailTitle) : std::string());
        SetText(m_TextOfSender, row ? texts->GetBundleTextFormating(kMAIL_FROM_FORMAT, {texts->GetBundleText(row->MailName)}) : std::string());
    } else {
        const UserMailData::Localizing* local = mail.message.ClientLocalized();
        SetText(m_TextOfTitle, local ? local->TITLE : std::string());
        SetText(m_TextOfSender, local ? local->SENDER : std::string());
    }
    UpdateOnlyDate();
    const bool isCharacter = mail.type == MailData::kTYPE::Character;
    const bool done = !IsWaiting(mail);
    // Character mail gets no red dot; its gift mark tells whether the rewards wait.
    SetActive(m_ObjectOfRedDot, !isCharacter && !done);
    SetActive(m_ObjectOfReadCover, done);
    SetActive(m_ObjectOfLock, mail.isLock);

    const bool hasReward = !mail.rewardData.empty();
    SetActive(m_ObjectOfCharacterIcon, isCharacter);
    SetActive(m_ObjectOfItemIcon, !isCharacter && hasReward);
    SetActive(m_ObjectOfNormalIcon, !isCharacter && !hasReward);
    if (isCharacter) {
        const int esper = row ? row->Character : mail.message.characterType;
        if (engine::Image* face = m_ImageOfCharacter.Get()) ResourcesLoad::UpdateEsperListSlot(face, esper);
        SetActive(m_ObjectOfGiftOn, !mail.isReward);
        SetActive(m_ObjectOfGiftOff, mail.isReward);
    } else if (hasReward) {
        if (RewardItem* icon = m_RewardItem.Get()) {
            // front() relies on the hasReward test above, as it needs a list that is not empty.
            const UserMailData::RewardData& first = mail.rewardData.front();
            icon->UpdateRewardSlot(first.ItemID, first.Qty, first.RewardType, kDECO_ALPHA);
            icon->SetActiveTag(mail.isReward ? RewardItem::kTAG::Done : RewardItem::kTAG::Normal);
        }
    } else {
        SetActive(m_ObjectOfNormalUnread, !mail.isRead);
        SetActive(m_ObjectOfNormalRead, mail.isRead);
    }
}

void MailListSlot::UpdateSelect(bool isSelect) { SetActive(m_ObjectOfSelect, isSelect); }

void MailListSlot::UpdateOnlyDate() {
    if (m_Data) SetText(m_TextOfDate, RemainingText(m_Data->endDate, ServerClock::GetUniversalTime()));
}

void MailListSlot::OnTouch() {
    if (m_OnTouch && m_Data) m_OnTouch(m_Data);
}

void MailListSlot::DisposeObject() {
    m_Data.reset();
    m_OnTouch = nullptr;
}
