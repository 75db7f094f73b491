#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/data/player/UserProgressData.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"

class ViewRewardItem;

// The mailbox: the player's mail in two tabs, the selected mail's text and
// rewards, and reading, locking, claiming and removing. The server owns the
// mail; the read, lock and claimed flags are also set on the record at once.
class Mail : public SUI {
public:
    BRACKWEN_CLASS_NAME("Mail")
    // A mail of type Character is on the Character tab, every other on Normal.
    enum class kTAB_TYPE { Normal = 0, Character = 3 };
    struct MailToggle {
        engine::Ref<engine::SceneObject> m_ObjectOfOn;
        engine::Ref<engine::SceneObject> m_ObjectOfOff;
        void Set(bool on) const;
    };
    static constexpr int kMAX_MAIL_STRING = 347004;
    static constexpr int kREWARD_STRING = 347009;
    static constexpr int kREMOVE_STRING = 347010;
    static constexpr int kREMOVE_ALL_TOAST_STRING = 347013;
    static constexpr int kTIME_FORMAT = 351004;
    static constexpr int kSOUND_CLOSE = 7;
    static constexpr int kSOUND_POPUP = 5;

    engine::Ref<engine::RecyclingScrollList> m_ScrollOfMail;
    std::string m_ObjectOfMailSlot;
    engine::Ref<engine::Text> m_TextOfMailCount;
    engine::Ref<engine::Text> m_TextOfTitle;
    engine::Ref<engine::Text> m_TextOfSender;
    engine::Ref<engine::Text> m_TextOfDate;
    engine::Ref<engine::Text> m_TextOfMessage;
    engine::Ref<engine::SceneObject> m_ObjectOfLock;
    engine::Ref<engine::SceneObject> m_ObjectOfLockOn;
    engine::Ref<engine::SceneObject> m_ObjectOfLockOff;
    MailToggle m_ToggleOfNormal;
    MailToggle m_ToggleOfCharacter;
    engine::Ref<engine::SceneObject> m_ObjectOfReward;
    engine::Ref<engine::RecyclingScrollList> m_ScrollOfReward;
    std::string m_ObjectOfRewardSlot;
    engine::Ref<engine::Text> m_TextOfConfirm;
    engine::Ref<engine::Image> m_ImageOfListBG;
    float m_ValueOfListOnOpacity = 256;
    float m_ValueOfListNonOpacity = 128;
    engine::Ref<engine::Image> m_ImageOfContentBG;
    float m_ValueOfContentOnOpacity = 256;
    float m_ValueOfContentNonOpacity = 128;
    engine::Ref<engine::SceneObject> m_ObjectOfNonMailList;
    engine::Ref<engine::SceneObject> m_ObjectOfNonMailContent;
    engine::Ref<engine::SceneObject> m_ObjectOfScrollbar;
    std::vector<engine::Ref<engine::SceneObject>> m_ListOfNonMailObject;
    engine::Ref<engine::SceneObject> m_ObjectOfConfirm;

    void Initialization() override;
    void UpdateUI(kTAB_TYPE tabType);
    using SUI::UpdateUI;
    void Show() override;
    void Hide() override;
    void OnEscapeEvent() override;

    void OnTouchBack();
    void OnTouchHome();
    void OnTouchNormalMailToggle();
    void OnTouchCharacterMailToggle();
    void OnTouchConfirm();
    void OnTouchRewardAll();
    void OnTouchRemoveAll();
    void OnTouchLock();
    void OnTouchMailSlotEvent(std::shared_ptr<UserMailData> data);

    // The tab's mail, newest first; equal start dates keep the store's order.
    static std::vector<std::shared_ptr<UserMailData>> GetMailDatas(kTAB_TYPE tab);
    static bool IsSameType(kTAB_TYPE tab, MailData::kTYPE type);

    kTAB_TYPE TabType() const { return m_TabType; }
    int Updates() const { return m_Updates; }
    const std::shared_ptr<UserMailData>& SelectData() const { return m_SelectData; }
    bool IsWaitTick() const { return m_IsWaitTick; }

protected:
    void Update() override;

private:
    void ChangeTab(kTAB_TYPE tab);
    void UpdateNonMail(bool isEmpty);
    void UpdateSlot();
    void UpdateContent();
    void UpdateLock();
    void RebindRow(const std::string& mailId);
    void ShowRewards(const platform::JSONNode& answer);
    // Looks the selection up again by its id after the list was replaced.
    void Reselect();
    void RefreshExpired();

    kTAB_TYPE m_TabType = kTAB_TYPE::Normal;
    std::shared_ptr<UserMailData> m_SelectData;
    std::vector<std::shared_ptr<UserMailData>> m_Mails;
    float m_Tick = 0;
    bool m_IsWaitTick = false;
    // Expired mail already asked about: a server that keeps one is not asked every second.
    std::set<std::string> m_AskedExpired;
    int m_Updates = 0;
};
