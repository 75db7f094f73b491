/*
 * Counts a pending level-up as shown once when a LevelUp notice arrives, ignoring other notices.
 */
#include "client/features/shop/SeasonPass_Base.h"

void SeasonPass_Base::Notify(const std::any& notice) {
    const auto* kind = std::any_cast<kNOTIFY>(&notice);
    if (!kind || *kind != kNOTIFY::LevelUp || !m_IsPendingLevelUp) return;
    m_IsPendingLevelUp = false;
    ++m_ShownLevelUpCount;
}
