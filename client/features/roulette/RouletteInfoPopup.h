#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/data/player/UserData.h"
#include "client/data/player/UserProgressData.h"
#include "client/data/player/ViewRewardItem.h"
#include "client/data/tables/PassTables.h"
#include "client/foundation/ui/SUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class RewardItem;

// One prize of a board with its chance.
class RouletteInfoDetail : public SUI {
public:
    BRACKWEN_CLASS_NAME("RouletteInfoDetail")
    static constexpr int kTEXT_PROB = 314010;
    static constexpr int kTEXT_NAME = 355007;
    engine::Ref<RewardItem> m_RewardItem;
    engine::Ref<engine::Text> m_NameText;
    engine::Ref<engine::Text> m_ProbText;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_QtyText;

    // Basis points as a percent: "0" without a fraction, else at most five decimals.
    static std::string FormatPercent(int prob);
    using SUI::UpdateUI;
    void UpdateUI(const RouletteData& row);
    const RouletteData* Data() const { return m_Data; }

private:
    const RouletteData* m_Data = nullptr;
};

// One spin of the player's history.
class RouletteHistorySlot : public SUI {
public:
    BRACKWEN_CLASS_NAME("RouletteHistorySlot")
    static constexpr int kTEXT_TIME = 355008;
    static constexpr int kTEXT_ITEM = 355015;
    static constexpr const char* kTIME_FORMAT = "yyyy-MM-dd HH:mm:ss";
    engine::Ref<engine::Text> m_NameText;
    engine::Ref<engine::Text> m_QtyText;
    engine::Ref<engine::Text> m_TimeText;
    engine::Ref<engine::Image> m_Background;
    engine::Color m_BackColorOdd{0.22f, 0.24f, 0.3f, 1};
    engine::Color m_BackColorEven{0.17f, 0.19f, 0.24f, 1};

    // The item with the largest total (the first met on equal totals) and that total.
    static std::optional<std::pair<int, int>> PickItem(const std::vector<ViewRewardItem>& rewards);
    static std::string GetItemName(int tid, int qty);
    void ChangeTextColor(int tid);
    using SUI::UpdateUI;
    void UpdateUI(int64_t createEpochMs, bool isPity, int rouletteGroup, const std::vector<ViewRewardItem>& rewards, int rowIndex);
};

// The prizes of one board with their chances, and the player's spins on it, newest first.
class RouletteInfoPopup : public SUI {
public:
    BRACKWEN_CLASS_NAME("RouletteInfoPopup")
    static constexpr int kPOOL_ROWS = 10;
    static constexpr int kSOUND_CLOSE = 5;
    engine::Ref<engine::Transform> m_Content;
    engine::Ref<engine::SceneObject> m_PercentText;
    engine::Ref<engine::Transform> m_HistoryContent;
    std::vector<engine::Ref<RouletteInfoDetail>> m_Details;
    std::vector<engine::Ref<RouletteHistorySlot>> m_Histories;

    // The board's prizes by chance, highest first, equal chances by index.
    static std::vector<const RouletteData*> OrderedPrizes(int groupId);
    // A multi-spin record becomes one record per spin, a millisecond apart, the last spin at the record's time.
    static std::vector<UserRouletteRecord> ExplodeRecords(int groupId, const UserList<UserRouletteRecord>& records);

    void Show() override;
    void OnEscapeEvent() override;
    void OnTouchBack() { OnEscapeEvent(); }
    void Init(int groupId);
    void SetGroupId(int groupId) { m_GroupId = groupId; }
    int GroupId() const { return m_GroupId; }
    void BuildDetailSlot();
    void BuildHistorySlot();

    static void RegisterTemplate();

private:
    void ReturnRows();
    int m_GroupId = 0;
};
