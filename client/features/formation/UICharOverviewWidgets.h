#pragma once
#include <string>

#include "client/data/tables/SkillTables.h"
#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ActorData;
class UserGuideData;

// One promotion step of the character overview: its icon lit or dimmed.
class UICharOverviewPromotionLevel : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UICharOverviewPromotionLevel")
    engine::Ref<engine::Image> m_Icon;
    engine::Color m_DisableColor{0.35f, 0.35f, 0.4f, 1};
    engine::Color m_EnableColor{1, 0.85f, 0.3f, 1};

    void UpdateLevel(bool isActive);

protected:
    bool WantsUpdate() const override { return false; }
};

// One stat of the character overview through its format. A row of the team's
// empty slot shows "-"; other rows and guides keep what the text shows.
class UICharOverviewStatSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("UICharOverviewStatSlot")
    static constexpr const char* kEMPTY_TEXT = "-";
    engine::Ref<engine::Text> m_StatText;
    kSTAT m_StatType = kSTAT::None;
    std::string m_StatFormat = "{0}";

    void UpdateText(float statValue);
    void UpdateText(const ActorData* data);
    void UpdateText(const UserGuideData* data);

protected:
    bool WantsUpdate() const override { return false; }
};
