#pragma once

namespace engine {
class Transform;
}
class GuideInformationLevelUpPage;
class GuideInformationLimitBreakPage;
class GuideInformationPromotionPage;

// The widgets of the growth pages, laid into a page's object (760 x 560, its
// caption along the top).
void BuildGuideLevelUpPage(engine::Transform* page, GuideInformationLevelUpPage& levelUp);
void BuildGuideLimitBreakPage(engine::Transform* page, GuideInformationLimitBreakPage& limitBreak);
void BuildGuidePromotionPage(engine::Transform* page, GuideInformationPromotionPage& promotion);
