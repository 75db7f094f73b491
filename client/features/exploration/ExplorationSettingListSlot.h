#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "client/data/player/UserData.h"
#include "client/data/player/ViewRewardItem.h"
#include "client/foundation/core/SBehaviour.h"
#include "client/services/net/NetworkManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

struct ExploreData;
class ExplorationPreview;
class UIGradient;

// A small member icon of a batch or reward row: the esper's face chip on its
// grade's colours. Pooled.
class ExplorationCharacterListSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ExplorationCharacterListSlot")
    static constexpr float kSTROKE_ALPHA = 1.0f / 3.0f;

    std::shared_ptr<UserEsperData> EsperData;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<UIGradient> m_Background;
    engine::Ref<engine::Image> m_InnerStroke;
    engine::Ref<engine::Image> m_Deco;

    void UpdateUI(const std::shared_ptr<UserEsperData>& esper);
    // Esper cleared, back to its pool.
    void DisposeObject() override;
};

// One area of the batch popup (a team and a duration to start, with its
// selection toggle) or of the reward popup (the team that went and what it
// brought back). Pooled.
class ExplorationSettingListSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("ExplorationSettingListSlot")

    const ExploreData* Data = nullptr;
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Transform> m_CharacterLayout;
    std::vector<engine::Ref<ExplorationCharacterListSlot>> m_CharacterSlots;
    engine::Ref<ExplorationPreview> m_ExplorationReady;
    engine::Ref<engine::Toggle> m_SeletToggle;

    bool IsSelect() const { return m_SeletToggle && m_SeletToggle->IsOn(); }
    void SetIsSelect(bool isSelect) {
        if (engine::Toggle* toggle = m_SeletToggle.Get()) toggle->SetIsOn(isSelect);
    }

    // Start mode: the toggle shown, the team, and a stepper on the duration.
    void UpdateReadyUI(const UserList<UserEsperData>& esperDatas, const ExploreData& exploreData, int timeIndex);
    // Result mode: the team of `record` (the area's record as it was before
    // the claim's merge; without one, the stored record), what it brought back
    // undimmed and its duration without a stepper.
    void UpdateResultUI(int exploreDataIndex, const std::vector<ViewRewardItem>& rewardItems,
                        const std::shared_ptr<const UserExplorationData>& record);
    void UpdateUI(const ExploreData& exploreData, const UserList<UserEsperData>& formation);
    NetworkManager::ExplorationRequest GetExplorationRequest() const;
    // Area cleared, preview disposed, member icons and itself back to their pools.
    void DisposeObject() override;

private:
    void ReturnCharacterSlots();
    // The toggle as the template set it, read on the row's first use: a row
    // back from the pool starts the same way.
    std::optional<bool> m_TemplateSelect;
};
