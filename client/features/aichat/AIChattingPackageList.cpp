/*
 * Runs the strip of ticket products: folding it, showing the purchase limit and opening the buy
 * popups. UpdateUI reads the three products from the shop tables, and the first one alone decides
 * the period label and the sold-out cover. Folding is separate: OnTouchButton reads m_IsClose,
 * opens at once when it is set, and otherwise closes through the button clip and
 * OnEndPackageListAnim.
 */
#include "client/features/aichat/AIChattingPackageList.h"

#include "client/data/tables/ShopTables.h"
#include "client/services/render/ColorHelper.h"
#include "client/foundation/text/TextManager.h"

namespace {
void SetShown(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(on);
}
} // namespace

void AIChattingPackageList::Awake() {
    RegisterAction("OnEndPackageListAnim", [this] { OnEndPackageListAnim(); });
}

// None and Custom share one text. The 0 after the switch is a signal to UpdateUI, which then
// leaves both label texts untouched.
int AIChattingPackageList::PeriodText(kRESET_TYPE type) {
    switch (type) {
    case kRESET_TYPE::None: return 333004;
    case kRESET_TYPE::Daily: return 333001;
    case kRESET_TYPE::Weekly: return 333003;
    case kRESET_TYPE::Monthly: return 333002;
    case kRESET_TYPE::Custom: return 333004;
    }
    return 0;
}

void AIChattingPackageList::UpdateUI() {
    TableManager* tables = TableManager::Instance();
    m_Package1Data = tables->GetShopData(m_Package1Index);
    m_Package2Data = tables->GetShopData(m_Package2Index);
    m_Package3Data = tables->GetShopData(m_Package3Index);
    // A product the tables lack cannot be sold: its button goes.
    for (auto [animation, data] : {std::pair{&m_Package1Animation, m_Package1Data}, std::pair{&m_Package2Animation, m_Package2Data},
                                   std::pair{&m_Package3Animation, m_Package3Data}})
        if (engine::Animation* button = animation->Get()) button->GetSceneObject()->SetActive(data != nullptr);
    // Shown first so that a refresh undoes an earlier hiding; the branches below hide it again
    // when there is no first product or no limit.
    SetShown(m_PeriodLabelRoot, true);
    const ShopData* first = m_Package1Data;
    if (!first) {
        SetShown(m_PeriodLabelRoot, false);
        SetSoldOut(false);
        return;
    }
    if (const int period = PeriodText(first->BuyLimitResetType)) {
        // A BuyLimitType of 0 means no limit to show. Otherwise the same field is the second
        // number of the text: with 2 purchases left and a value of 5, the arguments are 2 and 5.
        if (first->BuyLimitType == 0) {
            SetShown(m_PeriodLabelRoot, false);
        } else {
            TextManager* texts = TextManager::Instance();
            if (engine::Text* available = m_PeriodLabelAvailable.Get())
                available->SetText(texts->GetBundleTextFormating(kAVAILABLE_TEXT, {first->RestPurchaseCount(), first->BuyLimitType}));
            if (engine::Text* label = m_PeriodLabel.Get()) label->SetText(texts->GetBundleText(period));
        }
    }
    // Decided apart from the label, so it also runs when the label was hidden or its texts were
    // skipped.
    SetSoldOut(first->RestPurchaseCount() == 0);
}

void AIChattingPackageList::SetSoldOut(bool soldOut) {
    SetShown(m_SpritePackageBlack, soldOut);
    SetShown(m_BlackBG, soldOut);
    engine::Text* caption = m_PackageText.Get();
    // Taken once, before the first recolouring. Reading it on every call would store the sold-out
    // grey as the original after the first sold-out refresh.
    if (caption && !m_CaptionColour) m_CaptionColour = caption->GetColor();
    if (soldOut) {
        if (caption) caption->SetColor(ColorHelper::HexToColor(kSOLD_OUT_CAPTION, 255).ToColor());
        // Drawn above the cover.
        if (engine::SceneObject* label = m_PeriodLabelRoot.Get()) label->GetTransform()->SetAsLastSibling();
    } else if (caption) {
        // The optional holds a value here, because the capture above fills it whenever the caption
        // exists.
        caption->SetColor(*m_CaptionColour);
    }
}

// Reads the cover's own active flag instead of a stored state, so the answer follows the last
// SetSoldOut. Without a cover object it is false.
bool AIChattingPackageList::IsSoldOut() const {
    const engine::SceneObject* cover = m_SpritePackageBlack.Get();
    return cover && cover->ActiveSelf();
}

// The strip counts as open at the start, so the first touch closes it. While the button clip runs
// m_IsClose is still false, and another touch takes the closing path again.
void AIChattingPackageList::OnTouchButton() {
    engine::Animation* animation = m_Animation.Get();
    if (!m_IsClose) {
        if (animation && animation->HasClip(m_PackageListAnim)) animation->Play(m_PackageListAnim);
        // Without the clip nothing would end it.
        else OnEndPackageListAnim();
        return;
    }
    if (animation && animation->HasClip(m_Open)) animation->Play(m_Open);
    m_IsClose = false;
}

void AIChattingPackageList::OnEndPackageListAnim() {
    if (engine::Animation* animation = m_Animation.Get(); animation && animation->HasClip(m_Close)) animation->Play(m_Close);
    // Set even when the close clip is missing, so the next touch opens the strip.
    m_IsClose = true;
}

// Looks the product up by index at the touch instead of using the pointers UpdateUI stored. An
// index the tables lack still plays the button clip but opens no popup.
void AIChattingPackageList::TouchPackage(const engine::Ref<engine::Animation>& button, int index) {
    if (engine::Animation* animation = button.Get(); animation && animation->HasClip(m_PackageAnim)) animation->Play(m_PackageAnim);
    if (const ShopData* product = TableManager::Instance()->GetShopData(index)) product->CreateBuyPopup();
}
