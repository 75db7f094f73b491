#pragma once
#include <vector>

#include "client/foundation/ui/SUI.h"
#include "engine/ui/ScrollRect.h"

class ExplorationSettingListSlot;

// The batch start: one row per area with a team and a duration; every
// selected row starts with one request. Filled automatically from the free
// espers, or from the areas' last teams.
class ExplorationSettingPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("ExplorationSettingPopup")
    static constexpr int kTEXT_NONE_SELECTED = 335032;
    static constexpr int kSOUND_EXPLORE = 1;
    static constexpr int kSOUND_CLOSE = 5;
    static constexpr int kROW_POOL = 1;
    static constexpr int kMEMBER_POOL = 4;
    // What a row would start.
    struct Proposal {
        int Step = 0;
        int TimeIndex = 0;
        std::vector<int> Form;
    };

    engine::Ref<engine::ScrollRect> m_SettingSlotScroll;
    std::vector<engine::Ref<ExplorationSettingListSlot>> m_ListSlots;

    void Initialization() override;
    // For each ready area, from the last to the first, an automatic team of
    // espers not out exploring, none proposed twice, while a whole team remains.
    void SettingByAutomatic();
    // The areas' last teams and durations, in the given order, unchecked: the server decides.
    void SettingByUserdata(const std::vector<int>& exploreIndexes);
    void OnTouchExplore();
    void OnEscapeEvent() override;
    void DisposeObject() override;

    std::vector<Proposal> Proposals() const;

private:
    ExplorationSettingListSlot* TakeRow();
    void ReturnRows();
};
