#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "client/foundation/ui/SUI.h"
#include "engine/animation/Animation.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class TipFullPopup;

// The page marks under a tip's text, shared by both tip popups.
namespace tippages {
// One toggle per page under `parent` (the old ones destroyed), page `current` on;
// a mark switched on calls `onPage` with its page.
void Rebuild(std::vector<engine::Ref<engine::Toggle>>& marks, const std::shared_ptr<const engine::Template>& prefab, engine::Transform* parent,
             int count, int current, const std::function<void(int)>& onPage);
// Page `current`'s mark on, the others off, silently.
void Mark(const std::vector<engine::Ref<engine::Toggle>>& marks, int current);
} // namespace tippages

// One topic in the browser's list; pooled.
class TipListSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("TipListSlot")

    engine::Ref<engine::Text> m_OnText;
    engine::Ref<engine::Text> m_OffText;
    engine::Ref<engine::SceneObject> m_OnObj;
    engine::Ref<engine::SceneObject> m_OffObj;
    engine::Ref<engine::Toggle> SlotToggle;
    engine::Ref<engine::Animation> m_Animation;
    std::string m_OnClip = "Button_Tip_ListSlot_On";
    std::string m_OffClip = "Button_Tip_ListSlot_Off";

    void Initialize(const std::string& label, engine::ToggleGroup* group, bool isOn, int listGroupDesc, TipFullPopup* owner);
    void SetIsOnSilently(bool isOn);
    void SetText(const std::string& label);
    void SetListGroupDesc(int listGroupDesc) { m_ListGroupDesc = listGroupDesc; }
    int ListGroupDesc() const { return m_ListGroupDesc; }
    bool IsOn() const;
    bool IsLocked() const { return m_IsLocked; }
    void ApplyVisual(bool isOn);
    void OnToggleChanged(bool isOn);
    void PlayOnAnim();
    void PlayOffAnim();
    void Unlock() { m_IsLocked = false; }
    // Leaves its owner, its toggle group and its listener, ready to be parked.
    void ResetForPool();
    void DisposeObject() override;

private:
    engine::Routine UnlockLater();

    int m_ListGroupDesc = 0;
    engine::Ref<TipFullPopup> m_Owner;
    bool m_IsLocked = false;
    int m_ListenerId = -1;
};

// The look of the browser's three category buttons.
class TipLeftTab : public SUI {
public:
    BRACKWEN_CLASS_NAME("TipLeftTab")
    enum class TabType { All = 0, Battle = 1, System = 2 };

    engine::Ref<engine::SceneObject> All_On, All_Off, Battle_On, Battle_Off, System_On, System_Off;

    void SetTabState(TabType tab);
    void SetByGroupId(int groupId);
    void OnTouchAll() { SetTabState(TabType::All); }
    void OnTouchBattle() { SetTabState(TabType::Battle); }
    void OnTouchSystem() { SetTabState(TabType::System); }
    TabType State() const { return m_State; }

private:
    TabType m_State = TabType::All;
};

// The tip pictures: children of `root` named by the pictures' names; a tip's Index is its picture.
class TipImage : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("TipImage")
    static const std::array<const char*, 50> kNAMES;

    engine::Ref<engine::Transform> root;

    void Awake() override { CacheChildren(); }
    // Picture `index1Based`; an index without a picture hides every picture.
    void ShowByIndex(int index1Based);
    void ShowOnly(const std::string& targetName);
    void CacheChildren();
    // The name of the picture shown, "" when none is.
    std::string Shown() const;

private:
    std::map<std::string, engine::Ref<engine::SceneObject>> _map;
};

