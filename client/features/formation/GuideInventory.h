#pragma once
#include <memory>
#include <string>
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ActorData;
class GuideListSlot;
class UserEsperData;
class UserGuideData;

// A full-screen popup whose entrance and exit its animator plays.
class UIFullPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("UIFullPopup")
    engine::Ref<engine::Animator> m_DirectionAnimator;
    std::string m_TriggerOfShow = "Show";
    std::string m_TriggerOfHide = "Hide";

    void OnEscapeEvent() override { Hide(); }
    // Takes the animator of the popup's own object.
    virtual void Reset();
    // A hide clip's end event may call it.
    virtual void OnEndHideAnimation() { Hide(); }
    void ShowWithDirection();
    // Only the trigger: the popup stays until its hide animation ends.
    void HideWithDirection();

protected:
    void Awake() override;
};

// The player's guides, one to be chosen for an esper.
class GuideInventory : public UIFullPopup {
public:
    BRACKWEN_CLASS_NAME("GuideInventory")
    enum class kUSAGE { None = 0, EditEsperPreset = 1, EditFormation = 2 };
    enum class kNOTIFY { UpdateSlots = 0 };
    static constexpr int kSLOT_POOL_COUNT = 3;
    static constexpr int kTEXT_NO_GUIDE = 357029;

    engine::Ref<engine::Transform> m_SlotRoot;

    void Initialization() override;
    void DisposeObject() override;
    void OnDestroy() override;
    void Notify(const std::any& notice) override;
    void OnEndHideAnimation() override;
    void UpdateSlot(kUSAGE usage, std::shared_ptr<UserEsperData> userEsperData);
    void OnTouchApply();
    void OnSelectSlot(const std::shared_ptr<UserGuideData>& guide);
    void UpdateSlotAll();
    // The edited esper's picture for the guide it wears; empty for any other guide.
    std::string GetEsperName(const std::string& guideUid) const;
    void ApplyEsperPreset(const std::string& guideUid);
    void ApplyFormation(const std::string&) {}
    bool TryGetFormationCharData(const std::string&, const ActorData*& actorData) const {
        actorData = nullptr;
        return false;
    }

    const std::vector<GuideListSlot*>& Slots() const { return m_Slots; }
    const std::shared_ptr<UserGuideData>& CurrentGuide() const { return m_CurrentUserGuide; }

protected:
    bool WantsUpdate() const override { return false; }

private:
    void DisposeSlots();

    std::vector<GuideListSlot*> m_Slots;
    kUSAGE m_Usage = kUSAGE::None;
    std::shared_ptr<UserGuideData> m_CurrentUserGuide;
    std::shared_ptr<UserEsperData> m_UserEsper;
};

// One guide of the picker: its icon, level and name, and the face of the
// esper wearing it when that is the esper being edited.
class GuideListSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("GuideListSlot")
    static engine::Event<const std::shared_ptr<UserGuideData>&>& OnSelect();

    engine::Ref<engine::Image> m_SlotImage;
    engine::Ref<engine::SceneObject> m_CharacterRoot;
    engine::Ref<engine::Image> m_CharacterImage;
    engine::Ref<engine::Text> m_LevelText, m_NameText;

    void UpdateSlot(std::shared_ptr<UserGuideData> guideData, const std::string& esperSpriteName);
    void OnTouch();
    const std::shared_ptr<UserGuideData>& UserGuide() const { return m_UserGuide; }
    void DisposeObject() override;

protected:
    bool WantsUpdate() const override { return false; }

private:
    std::shared_ptr<UserGuideData> m_UserGuide;
};

void RegisterGuideInventoryTemplates();
