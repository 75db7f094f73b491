#pragma once
#include <vector>

#include "engine/scene/Object.h"

class ActorData;
class CharacterGridListPopup;
class GachaData;

// What an esper list of the character information screen holds, and how its
// grid picker is filled: one rule per screen rule.
class OverviewRule {
public:
    explicit OverviewRule(CharacterGridListPopup* gridListPopup);
    virtual ~OverviewRule() = default;

    virtual void Initialze() {}
    virtual void Release() {}
    // Fills the list in display order.
    virtual void RefreshVerticalScroll(std::vector<const ActorData*>& list) = 0;
    // Fills the grid picker with that esper picked (0 for none) and re-sorts it.
    virtual void RefreshGridLayout(int onActorIndex) = 0;

protected:
    CharacterGridListPopup* GridListPopup() const { return m_GridListPopup.Get(); }
    engine::Ref<CharacterGridListPopup> m_GridListPopup;
};

// Every owned esper, by favourite, grade, level and element.
class OverviewRuleForLobby : public OverviewRule {
public:
    using OverviewRule::OverviewRule;
    void RefreshVerticalScroll(std::vector<const ActorData*>& list) override;
    void RefreshGridLayout(int onActorIndex) override;
};

// The four slots of the formation being prepared; an empty slot lists as the
// empty-slot stand-in of that slot.
class OverviewRuleForFormation : public OverviewRule {
public:
    // The state the formation button of the details page answers for.
    enum class kSTATE { Release = 0, Replace = 1, Equip = 2 };
    static constexpr const char* kCLONE_UPGRADE_BUTTON = "UpgradeButton";
    static constexpr const char* kCLONE_GUIDE_CARD = "GuideCardSlot";

    OverviewRuleForFormation(CharacterGridListPopup* gridListPopup, int formationIndex, bool isActiveBackgroundEvent);
    // Leaves the static events even when the list goes without releasing its rule.
    ~OverviewRuleForFormation() override;
    void Initialze() override;
    void Release() override;
    void RefreshVerticalScroll(std::vector<const ActorData*>& list) override;
    void RefreshGridLayout(int onActorIndex) override;
    int FormationIndex() const { return m_FormationIndex; }
    // Set once a guide may have changed through the guide card; the release
    // then has the battle-ready popup reload its formations.
    bool IsFormationDirty() const { return m_IsFormationDirty; }

private:
    void RemoveCloneButtons();

    int m_FormationIndex = 0;
    bool m_IsFormationDirty = false;
    bool m_IsActiveBackgroundEvent = false;
};

// The characters of a gacha banner shown as if owned.
class OverviewRuleForPreview : public OverviewRule {
public:
    OverviewRuleForPreview(CharacterGridListPopup* gridListPopup, const GachaData* gachaData);
    ~OverviewRuleForPreview() override;
    void Initialze() override;
    void Release() override;
    void RefreshVerticalScroll(std::vector<const ActorData*>& list) override;
    void RefreshGridLayout(int onActorIndex) override;

private:
    std::vector<const ActorData*> Espers() const;
    const GachaData* m_GachaData = nullptr;
};
