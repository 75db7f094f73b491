#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/data/player/UserProgressData.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class RewardItem;

// One row of the mailbox: title, sender, time left, its marks and an icon by kind.
class MailListSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("MailListSlot")
    static constexpr int kMAIL_FROM_FORMAT = 347001;
    static constexpr int kMAIL_DATE_INFINITY_STRING = 347003;
    static constexpr int kMAIL_DATE_DAY_STRING = 347017;
    static constexpr int kMAIL_DATE_HOUR_STRING = 347018;
    static constexpr int kMAIL_DATE_MINUTE_STRING = 347019;

    engine::Ref<engine::SceneObject> m_ObjectOfRedDot;
    engine::Ref<engine::SceneObject> m_ObjectOfReadCover;
    engine::Ref<engine::SceneObject> m_ObjectOfSelect;
    engine::Ref<engine::SceneObject> m_ObjectOfLock;
    engine::Ref<engine::Text> m_TextOfTitle;
    engine::Ref<engine::Text> m_TextOfSender;
    engine::Ref<engine::Text> m_TextOfDate;
    // Normal mail: unread and read envelopes.
    engine::Ref<engine::SceneObject> m_ObjectOfNormalIcon;
    engine::Ref<engine::SceneObject> m_ObjectOfNormalUnread;
    engine::Ref<engine::SceneObject> m_ObjectOfNormalRead;
    // Mail with rewards: its first reward.
    engine::Ref<engine::SceneObject> m_ObjectOfItemIcon;
    engine::Ref<RewardItem> m_RewardItem;
    // Character mail: the esper's face and a gift mark while its rewards wait.
    engine::Ref<engine::SceneObject> m_ObjectOfCharacterIcon;
    engine::Ref<engine::Image> m_ImageOfCharacter;
    engine::Ref<engine::SceneObject> m_ObjectOfGiftOn;
    engine::Ref<engine::SceneObject> m_ObjectOfGiftOff;

    void UpdateUI(std::shared_ptr<UserMailData> data);
    void UpdateSelect(bool isSelect);
    void UpdateOnlyDate();
    void SetTouchCallback(std::function<void(std::shared_ptr<UserMailData>)> callback) { m_OnTouch = std::move(callback); }
    void OnTouch();
    void DisposeObject() override;
    const std::shared_ptr<UserMailData>& Data() const { return m_Data; }

    // The time-left text of a mail ending at `endDate`, seen at `now`.
    static std::string RemainingText(int64_t endDate, int64_t now);
    // Whether the mail still waits for the player: unread, or rewards not taken.
    static bool IsWaiting(const UserMailData& mail);

private:
    std::shared_ptr<UserMailData> m_Data;
    std::function<void(std::shared_ptr<UserMailData>)> m_OnTouch;
};
