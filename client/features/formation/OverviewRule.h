#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

class ActorData;
class CharacterGridListPopup;
class GachaData;
class UserEsperData;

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
    // The table rows of every owned esper, in the order of the owned ids.
    virtual void LoadAllEsperData(std::vector<const ActorData*>& list);
    // Every owned esper record, in the store's order.
    virtual void LoadAllEsperData(std::vector<std::shared_ptr<UserEsperData>>& list);
    // By favourite, grade, level and element of the owned records; a row
    // without a record (not owned) is left out.
    virtual void SortEsperData(std::vector<const ActorData*>& list);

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
    // The details page's buttons whose copies lie over the grid, by tag.
    static constexpr const char* kDETAIL_PAGE_BUTTONS[] = {"TypeButton", "FavoriteButton", "StatInfoButton", "PromotionButton"};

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

    std::map<std::string, engine::Ref<engine::Button>> m_DetailPageButtons;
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
    // The banner's espers, main then sub characters, by grade down then table id.
    void LoadAllEsperData(std::vector<const ActorData*>& list) override;
    // Those espers as records made for the preview: level 1, or the last level
    // cap while the screen's maximum-level preview is on.
    void LoadAllEsperData(std::vector<std::shared_ptr<UserEsperData>>& list) override;

private:
    const GachaData* m_GachaData = nullptr;
};
