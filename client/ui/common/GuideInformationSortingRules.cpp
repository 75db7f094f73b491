/*
 * Builds the option lists for the guide screen's sort rules and runs the sorts that need more than
 * an option's keys. EquipOptions and LevelUpOptions each return a list by value, which a
 * constructor hands to TableSortingRule. The UpdateSorting overrides then work on the caller's
 * list in place, reading the rule's current option. The level-up rule has no override, so it sorts
 * the way its base class does.
 */
#include "client/ui/common/GuideInformationSortingRules.h"

#include <array>

using T = SortingHelper::kSORTING_TYPE;

namespace {

// Each option opens with the same two keys, the equipped guide and its pair guides, so changing
// the option reorders guides only inside those bands. T::Index closes each key list as the last
// tie-break.
std::vector<SortingData> EquipOptions() {
    std::vector<SortingData> options{
        TableSortingRule::Option(51202, {T::GuideCurrentEquipped, T::GuidePairGuideGrade, T::GuideGrade, T::GuideLevel,
                                         T::GuideLimitBreak, T::Index}),
        TableSortingRule::Option(51203, {T::GuideCurrentEquipped, T::GuidePairGuideGrade, T::GuideLevel, T::GuideGrade,
                                         T::GuideEquipped, T::GuidePromotion, T::Index}),
        TableSortingRule::Option(51204, {T::GuideCurrentEquipped, T::GuidePairGuideGrade, T::GuideGrade, T::GuideName,
                                         T::GuideEquipped, T::Index}),
    };
    const auto& stats = SortingHelper::StatKeysOrder();
    for (size_t i = 0; i < stats.size(); ++i) {
        // Pairs stats[i] with the sorting type i places after GuideStatATK: i = 2 gives stats[2]
        // and GuideStatATK + 2. The GuideStat values must therefore be consecutive and in the
        // order of StatKeysOrder, or an option would sort by a different stat than the one it is
        // built for.
        const auto statKey = static_cast<T>(static_cast<int>(T::GuideStatATK) + static_cast<int>(i));
        options.push_back(TableSortingRule::StatOption(stats[i], {T::GuideCurrentEquipped, T::GuidePairGuideGrade, statKey,
                                                                  T::GuideGrade, T::GuideEquipped, T::GuideLimitBreak, T::Index}));
    }
    return options;
}

std::vector<SortingData> LevelUpOptions() {
    std::vector<SortingData> options{
        TableSortingRule::Option(51201, {T::MaterialExp, T::GuideGrade, T::GuideEquipped, T::GuideLevel, T::GuideTeam, T::Index}),
        TableSortingRule::Option(51203, {T::MaterialExp, T::GuideLevel, T::GuideGrade, T::GuideEquipped, T::GuideTeam, T::Index}),
        TableSortingRule::Option(51204, {T::MaterialExp, T::GuideGrade, T::GuideName, T::GuideTeam, T::GuideEquipped, T::Index}),
    };
    // The ids step by ten with the stat: i = 0 gives 50010 and i = 10 gives 50110, while the
    // sorting type moves by one.
    for (int i = 0; i < 11; ++i) {
        const auto statKey = static_cast<T>(static_cast<int>(T::GuideStatATK) + i);
        options.push_back(TableSortingRule::Option(50010 + 10 * i, {T::MaterialExp, statKey, T::GuideGrade, T::GuideTeam,
                                                                     T::GuideEquipped, T::GuidePromotion, T::Index}));
    }
    return options;
}

} // namespace

GuideInformationSortingEquipRule::GuideInformationSortingEquipRule() : TableSortingRule(EquipOptions()) {}

void GuideInformationSortingEquipRule::UpdateSorting(UserList<UserElementData>& tabItemDatas, const SortingParam& param) {
    if (!GetCurrentSortingData() || tabItemDatas.empty()) return;
    if (!param.esperIndex) {
        // Without the esper there are no bands; the option alone still gives an order.
        LogListRuleOnce("List rules: the guide equip order was given no esper; the guides follow the option alone");
        SortingHelper::Sort(tabItemDatas, *GetCurrentSortingData());
        return;
    }
    SortingHelper::SortGuideEquipPopup(tabItemDatas, *param.esperIndex, *GetCurrentSortingData());
}

GuideInformationSortingLevelUpRule::GuideInformationSortingLevelUpRule() : TableSortingRule(LevelUpOptions()) {}

GuideInformationSortingLimitBreakRule::GuideInformationSortingLimitBreakRule()
    : TableSortingRule({Option(51203, {T::GuideLevel, T::GuideGrade, T::GuideEquipped, T::GuideTeam, T::Index})}) {}

void GuideInformationSortingLimitBreakRule::UpdateSorting(UserList<UserElementData>& tabItemDatas, const SortingParam&) {
    // The option is only tested for presence here; the keys below are fixed.
    if (!GetCurrentSortingData() || tabItemDatas.empty()) return;
    // Anything but a guide has no place in this list; it goes last, in its order.
    auto field = [](int UserGuideData::*member) {
        return SortingHelper::KeyFunc([member](const UserElementData& e) {
            const auto* guide = dynamic_cast<const UserGuideData*>(&e);
            return guide ? SortValue::Int(guide->*member) : SortValue::Unknown();
        });
    };
    // Level is the main key and these two only break ties: a level 1 guide with limit break 2
    // comes before a level 5 guide with limit break 0.
    const SortingHelper::KeyFunc rest[] = {field(&UserGuideData::limitBreak), field(&UserGuideData::exp)};
    SortingHelper::Sort(tabItemDatas, field(&UserGuideData::level), rest);
}

void GuideInformationSortingRule::UpdateSorting(UserList<UserElementData>& tabItemDatas) {
    // The pointer is null until SetSortingData is called, and the list then keeps its order. The
    // rule doesn't own the option, which has to outlive it.
    if (!m_SortingDatas || tabItemDatas.empty()) return;
    SortingHelper::Sort(tabItemDatas, *m_SortingDatas);
}
