/*
 * Runs a seasonal event page and its piece catalog. UpdateUI looks up the group and its event row,
 * draws the time left and starts a routine that redraws it each second. The page and the routine
 * share m_TickRemain: UpdateRemain clears it when the event is missing or over, and the routine
 * ends when it finds it cleared. In the catalog, a touched slot looks up the open popup and hands
 * it its piece to enlarge.
 */
#include "client/features/events/Christmas.h"

#include "client/app/Initializer.h"
#include "client/data/tables/ContentsTables.h"
#include "client/data/tables/SeasonalTables.h"
#include "client/ui/common/EventRemain.h"
#include "client/foundation/core/ServerClock.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/ui/common/CommonAssetSlot.h"


// ---- The page -------------------------------------------------------------------

std::string Christmas::FormatRemain(int64_t milliseconds) {
    // Zero and negative values end here, so the formatter below gets at least one millisecond.
    if (milliseconds < 1) return TextManager::Instance()->GetBundleText(kTEXT_ENDED);
    return FormatEventRemain(milliseconds, {kTEXT_DAYS, kTEXT_DAYS_HOURS, kTEXT_HOURS_MINUTES, kTEXT_MINUTES_SECONDS});
}

void Christmas::UpdateUI(int groupId) {
    TableManager* tables = TableManager::Instance();
    m_GroupId = groupId;
    m_Group = tables->GetSeasonalGroupData(groupId);
    m_EventData = m_Group ? tables->GetEventDataByType(EventData::kEVENT_TYPE::Seasonal, m_Group->Index) : nullptr;

    // Set before UpdateRemain, which may clear it at once; the check below then starts no routine
    // for an event that is missing or over.
    m_TickRemain = true;
    UpdateRemain(ServerClock::GetKST());
    // A handle that is already set means a ticker is running. It reads the members afresh on each
    // tick, so a second UpdateUI for another group reuses it instead of starting two.
    if (!m_TimeCoroutine && m_TickRemain && GetSceneObject()->ActiveInHierarchy() && Enabled()) m_TimeCoroutine = StartRoutine(RemainTicker());

    // The currency and its pick-up icon need the event row.
    if (!m_EventData) return;
    if (CommonAssetSlot* slot = m_AssetSlot.Get()) {
        slot->SetAssetType(CommonAssetSlot::kASSETS::Custom);
        slot->SetAssetIndex(m_EventData->CurrencyItemID);
        slot->Initialize();
    }
    if (engine::Image* icon = m_ButtonIconImage.Get()) ResourcesLoad::UpdateItemImage(icon, m_EventData->CurrencyItemID);
}

void Christmas::UpdateRemain(int64_t now) {
    engine::Text* text = m_RemainText.Get();
    if (!text) return;
    int64_t open = 0, close = 0;
    if (!m_Group || !m_EventData || !TableManager::TryGetEventWindow(m_EventData, open, close)) {
        text->SetText(TextManager::Instance()->GetBundleText(kTEXT_ENDED));
        m_TickRemain = false;
        return;
    }
    const int64_t remain = close - now;
    text->SetText(FormatRemain(remain));
    // At close == now the difference is 0: the ended text is already written, and the restart
    // follows. The flag is cleared first so that the ticker does not call ReStart again.
    if (remain <= 0) {
        m_TickRemain = false;
        Initializer::Instance()->ReStart();
    }
}

engine::Routine Christmas::RemainTicker() {
    while (m_TickRemain) {
        co_await engine::WaitSeconds(1);
        // The flag may have been cleared during the wait, so it is read again before the page is
        // updated.
        if (!m_TickRemain) break;
        UpdateRemain(ServerClock::GetKST());
    }
    // UpdateUI starts a ticker only while this handle is empty, so it must be dropped when the
    // loop ends.
    m_TimeCoroutine.reset();
}

void Christmas::OnTouchCatalog() {
    PrefabCreator::CreateBundleSUI<ChristmasCatalogPopup>([](ChristmasCatalogPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->Show();
    });
}

void Christmas::DisposeObject() {
    // The ticker is stopped before the base class disposes the page, so that no later tick works
    // on a disposed object.
    m_TickRemain = false;
    if (m_TimeCoroutine) StopRoutine(m_TimeCoroutine);
    m_TimeCoroutine.reset();
    if (CommonAssetSlot* slot = m_AssetSlot.Get()) slot->DisposeObject();
    SBehaviour::DisposeObject();
}

// ---- The catalog --------------------------------------------------------------------

void ChristmasCatalogSlot::UpdateUI(const MinigamePuzzleListData& data) {
    // Keeps the address of the row, not a copy; the row must outlive the slot's use of it.
    m_Data = &data;
    if (engine::Image* image = m_Image.Get()) ResourcesLoad::UpdateInventoryItemImage(image, data.PieceResource, true);
}

void ChristmasCatalogSlot::OnTouchSlot() {
    ChristmasCatalogPopup* popup = UIInstanceManager::Instance()->GetObject<ChristmasCatalogPopup>();
    if (popup && m_Data) popup->UpdatePreviewPopup(*m_Data);
}

void ChristmasCatalogPopup::UpdatePreviewPopup(const MinigamePuzzleListData& data) {
    m_Previewed = &data;
    if (engine::SceneObject* preview = m_PreviewPopup.Get()) preview->SetActive(true);
    if (engine::Image* image = m_PreviewImage.Get()) ResourcesLoad::UpdateInventoryItemImage(image, data.PieceResource, true);
}

void ChristmasCatalogPopup::OnTouchPreviewPopup() {
    // Only hides the picture. m_Previewed keeps the last piece, so Previewed() does not tell
    // whether the preview is open.
    if (engine::SceneObject* preview = m_PreviewPopup.Get()) preview->SetActive(false);
}

void ChristmasCatalogPopup::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    UIInstanceManager::Instance()->Destroy<ChristmasCatalogPopup>();
}
