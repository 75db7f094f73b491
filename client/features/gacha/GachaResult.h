#pragma once
#include <string>
#include <vector>

#include "client/data/player/ViewRewardItem.h"
#include "client/foundation/ui/SUI.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

class GachaData;

// The draw results. Until the result pages are built it lists what was drawn
// and closes on back or its button; closing runs its dispose callback.
class GachaResult : public SUI {
public:
    BRACKWEN_CLASS_NAME("GachaResult")
    enum class kNOTIFY { CloseResult = 0 };

    static void RegisterTemplate();

    void ReInitialize() { ++m_ReInitializeCount; }
    void UpdateResult(const GachaData* gachaData, const std::vector<ViewRewardItem>& rewards, bool isPity);
    void Notify(const std::any& notice) override;
    void OnEscapeEvent() override;

    int ReInitializeCount() const { return m_ReInitializeCount; }
    int GachaIndex() const { return m_GachaIndex; }
    const std::vector<ViewRewardItem>& Rewards() const { return m_Rewards; }
    bool IsPity() const { return m_IsPity; }

    engine::Ref<engine::Text> m_TextOfRewards;

private:
    int m_ReInitializeCount = 0;
    int m_GachaIndex = 0;
    std::vector<ViewRewardItem> m_Rewards;
    bool m_IsPity = false;
};
