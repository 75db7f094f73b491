#pragma once
#include <functional>
#include <map>

#include "client/foundation/core/SBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The currency counter of a top bar: icon and owned amount of one currency,
// redrawn after every merged server answer; a tap charges or informs.
class CommonAssetSlot : public SBehaviour {
public:
    BRACKWEN_CLASS_NAME("CommonAssetSlot")
    enum class kASSETS {
        Leptonium = 0, Gold = 1, Stamina = 2, DailyDungeonTicket = 3, GreenLeptonium = 4, Custom = 5,
        ChallengeDungeonTicket = 6, AIChattingTicket = 7, BlueChip = 8, PurpleChip = 9
    };
    // The fixed item code of each kind; Custom and ChallengeDungeonTicket use m_AssetIndex.
    static const std::map<kASSETS, int>& kITEM_CODES();
    static constexpr int kTEXT_NO_CHAT_CHARGE = 51002;

    engine::Ref<engine::Image> m_AssetIcon;
    engine::Ref<engine::Text> m_AssetText;

    // Registers the slot's template (once).
    static void RegisterTemplate();
    // A copy of the slot's template in a top bar's row, held by its right edge at `x`
    // from the row's right; null when the template cannot be made.
    static CommonAssetSlot* InstantiateInRow(engine::Transform* row, float x);
    // A tap while the lobby is the top screen also names the lobby's event; the
    // lobby sits above the widgets, so the game's wiring sets how to tell.
    static void SetIsLobbyOnTop(std::function<bool()> isLobbyOnTop);

    kASSETS AssetType() const { return m_AssetType; }
    void SetAssetType(kASSETS value) { m_AssetType = value; }
    int AssetIndex() const { return m_AssetIndex; }
    void SetAssetIndex(int value) { m_AssetIndex = value; }

    void Initialize();
    void Refresh();
    void DisposeObject() override;
    void OnDestroy() override;
    int GetItemCode(kASSETS assetType) const;
    void OnTouchSlot();

private:
    kASSETS m_AssetType = kASSETS::Gold;
    int m_AssetIndex = 0;
};
