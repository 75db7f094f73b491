/*
 * Shows one guide in a popup and redraws it on request. UpdateUI looks the guide up by its unique
 * ID and hands the record to the card, then to the name, banner, level and description widgets; a
 * Refresh notice repeats this with the stored ID. The widgets draw through references that
 * RegisterTemplate fills while it builds the object tree. Back tells Inventory to refresh before
 * it closes the popup, and Home goes through Back before it escapes the remaining screens.
 */
#include "client/features/inventory/InventoryGuideDetail.h"

#include "client/data/player/DataManager.h"
#include "client/features/character/CharacterInformationCenterTab.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/features/inventory/Inventory.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/ui/LayoutGroup.h"

void InventoryGuideDetail::UpdateUI(const std::string& guideUniqueID) {
    // The ID is kept even when the lookup fails, so a later Refresh notice can try the same guide
    // again.
    m_GuideUniqueID = guideUniqueID;
    m_Data = DataManager::Instance()->GetGuideData(guideUniqueID);
    // With no record the widgets keep what they last drew, while Data() already returns null.
    if (!m_Data) return;
    if (GuideCardSlot* card = m_Center.Get()) card->UpdateUI(m_Data);
    m_GuideName.UpdateUI(m_Data.get());
    m_GuideBanner.UpdateUI(m_Data.get());
    m_GuideLevel.UpdateUI(m_Data.get());
    m_GuideDesc.UpdateUI(m_Data.get());
}

void InventoryGuideDetail::Notify(const std::any& notice) {
    // The pointer form of any_cast yields null for a notice of another type instead of throwing,
    // so such notices are ignored.
    if (const kNOTIFY* n = std::any_cast<kNOTIFY>(&notice); n && *n == kNOTIFY::Refresh) UpdateUI(m_GuideUniqueID);
}

void InventoryGuideDetail::OnTouchBack() {
    UIInstanceManager::Instance()->Notify<Inventory>(Inventory::kNOTIFY::Refresh);
    OnEscapeEvent();
}

void InventoryGuideDetail::OnTouchHome() {
    // This already asks for the screen's destruction, so the step after it goes through the
    // manager singleton and reads no member.
    OnTouchBack();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

void InventoryGuideDetail::OnEscapeEvent() { UIInstanceManager::Instance()->Destroy<InventoryGuideDetail>(); }

void InventoryGuideDetail::RegisterTemplate() {
    // The pair and skill rows are not built below; they have templates of their own, registered
    // together with the screen's.
    InventoryGuideDesc::RegisterTemplates();
    RegisterScreenTemplate<InventoryGuideDetail>(kTAG::PopupCanvas, [](engine::SceneObject& root, InventoryGuideDetail& screen) {
        using templatebricks::Label;
        using templatebricks::Tap;
        engine::Transform* t = root.GetTransform();
        UIStretch(t);
        root.AddComponent<engine::Image>()->SetColor({0.08f, 0.09f, 0.12f, 0.97f});
        Tap(t, "BackButton", {140, 70}, {-560, 440}, &screen, [](InventoryGuideDetail& s) { s.OnTouchBack(); }, "Back");
        Tap(t, "HomeButton", {140, 70}, {-400, 440}, &screen, [](InventoryGuideDetail& s) { s.OnTouchHome(); }, "Home");
        // The card on the left, the name, level and skill rows on the right.
        engine::SceneObject* cardObj = UIChild(t, "Card", {520, 760}, {-520, -40});
        cardObj->AddComponent<engine::Image>()->SetColor({0.12f, 0.12f, 0.16f, 0.85f});
        auto* card = cardObj->AddComponent<GuideCardSlot>();
        engine::SceneObject* equip = UIChild(cardObj->GetTransform(), "Equip", {520, 760});
        card->m_ObjectOfEquip = equip;
        auto* illust = UIChild(equip->GetTransform(), "Illust", {460, 620}, {0, 40})->AddComponent<engine::Image>();
        illust->SetRaycastTarget(false);
        card->m_ImageOfGuide = illust;
        card->m_TextOfLevel = Label(equip->GetTransform(), "Level", {460, 60}, {0, -330}, 30);
        engine::SceneObject* empty = UIChild(cardObj->GetTransform(), "Empty", {520, 760});
        // Empty starts inactive, so Equip is the half that shows until the card is drawn.
        empty->SetActive(false);
        card->m_ObjectOfEmpty = empty;
        screen.m_Center = card;
        auto* banner = UIChild(t, "Banner", {200, 150}, {-60, 320})->AddComponent<engine::Image>();
        banner->SetRaycastTarget(false);
        screen.m_GuideBanner.m_ImageOfBanner = banner;
        screen.m_GuideName.m_ObjectOfName = UIChild(t, "Name", {620, 70}, {400, 340});
        screen.m_GuideName.m_TextOfName = UITextStyle(Label(screen.m_GuideName.m_ObjectOfName->GetTransform(), "Text", {620, 70}, {}, 40), 40,
                                                      engine::kTEXT_ALIGNMENT::Left);
        screen.m_GuideLevel.m_TextOfLevel =
            UITextStyle(Label(t, "Level", {620, 50}, {400, 280}, 28), 28, engine::kTEXT_ALIGNMENT::Left);
        engine::SceneObject* desc = UIChild(t, "GuideDesc", {760, 400}, {300, -20});
        auto* column = desc->AddComponent<engine::VerticalLayoutGroup>();
        column->SetSpacing(8);
        // With size forcing and size control both off, the rows keep their own width and height;
        // the column only places them, 8 apart, from the top centre.
        column->SetChildForceExpandWidth(false);
        column->SetChildForceExpandHeight(false);
        column->SetChildControlWidth(false);
        column->SetChildControlHeight(false);
        column->SetChildAlignment(engine::kTEXT_ANCHOR::UpperCenter);
        screen.m_GuideDesc.m_Content = desc;
    });
}
