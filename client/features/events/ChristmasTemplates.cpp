/*
 * Builds the object trees of the seasonal page, the catalog slot and the catalog popup, and
 * registers each as a screen template. The builders create children with fixed sizes and
 * positions, and store the parts that later code needs in the component's reference members.
 * Button handlers hold a reference that is checked at the click. Registering the page registers
 * the catalog too, and the slot template comes before the popup, because the popup is filled with
 * instances of it.
 */
#include "client/features/events/Christmas.h"
#include "client/foundation/ui/Palette.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "engine/ui/Button.h"

// The seasonal page and its piece catalog, as a phone screen holds them (1920 x 1080).
namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
// Used both as the size of a slot and as the base of the grid step in BuildBox, so the two stay in
// line.
constexpr Vector2 kPIECE{120, 120};

// Captions ignore raycasts; otherwise a label lying on a button could take the touch meant for the
// button.
engine::Text* Label(Transform* parent, const char* name, Vector2 size, Vector2 position, float fontSize) {
    auto* label = UITextStyle(UIChild(parent, name, size, position)->AddComponent<engine::Text>(), fontSize);
    label->SetRaycastTarget(false);
    return label;
}

// Makes a button that calls `action` on `target`. With a null caption no label is added, and the
// caller puts its own content on the button.
template <typename S>
SceneObject* Tap(Transform* parent, const char* name, Vector2 size, Vector2 position, S* target, void (S::*action)(), const char* caption) {
    // The handler can outlive the target, so it captures a reference and checks it at each click
    // instead of keeping the raw pointer.
    engine::Ref<S> self(target);
    SceneObject* button = UIButtonChild(parent, name, size, position, [self, action] {
        if (S* s = self.Get()) (s->*action)();
    });
    button->GetComponent<engine::Image>()->SetColor(UIPalette::kBUTTON);
    // Leaves 8 units free at the left and right and 4 above and below: a 300 x 110 button gets a
    // 284 x 102 label.
    if (caption) Label(button->GetTransform(), "Text", {size.x - 16, size.y - 8}, {}, 30)->SetText(caption);
    return button;
}

// A box of piece slots in rows of `columns`.
SceneObject* BuildBox(Transform* parent, const char* name, int count, int columns, Vector2 position,
                      std::vector<engine::Ref<ChristmasCatalogSlot>>& slots) {
    // Rounds up so that a partly filled last row still counts: 24 pieces in 6 columns give 29 / 6
    // = 4 rows, and 6 pieces in 2 columns give 7 / 2 = 3. `columns` must not be zero.
    const int rows = (count + columns - 1) / columns;
    // 132 from one slot to the next, which leaves a gap of 12. The box adds another 12 so that its
    // border is as wide as the gaps: 6 columns and 4 rows make 804 x 540.
    const float step = kPIECE.x + 12;
    SceneObject* box = UIChild(parent, name, {columns * step + 12, rows * step + 12}, position);
    box->AddComponent<engine::Image>()->SetColor(UIPalette::kPANEL);
    for (int i = 0; i < count; ++i) {
        // Centres the row on the box: with 6 columns the first slot is at -2.5 * 132 = -330 and
        // the last at 330.
        const float x = (static_cast<float>(i % columns) - (columns - 1) / 2.0f) * step;
        // Rows run downwards from the top: with 4 rows, row 0 is at 1.5 * 132 = 198 and row 3 at
        // -198. The integer division i / columns gives the row and has to happen before the cast.
        const float y = ((rows - 1) / 2.0f - static_cast<float>(i / columns)) * step;
        SceneObject* cell = engine::Instantiate(PrefabPaths::GetPath<ChristmasCatalogSlot>(), box->GetTransform());
        // A slot that cannot be created leaves a hole in the grid and adds no entry, so an index
        // in `slots` matches the place in the box only if none has failed.
        if (!cell) continue;
        cell->SetName("Piece" + std::to_string(i + 1));
        cell->GetTransform()->SetAnchoredPosition({x, y});
        slots.emplace_back(cell->GetComponent<ChristmasCatalogSlot>());
    }
    return box;
}

} // namespace

void Christmas::RegisterTemplate() {
    RegisterScreenTemplate<Christmas>(kTAG::UICanvas, [](SceneObject& root, Christmas& page) {
        UIFill(&root, {0.16f, 0.24f, 0.22f, 1});
        Transform* t = root.GetTransform();
        auto* title = UIChild(t, "Title", {900, 200}, {-400, 340})->AddComponent<engine::Image>();
        title->SetRaycastTarget(false);
        page.m_TitleImage = title;
        page.m_RemainText = Label(t, "Remain", {640, 50}, {-530, 210}, 30);
        SceneObject* bar = UIChild(t, "Currency", {500, 72}, {640, 470});
        // May give null. m_AssetSlot then stays empty, which UpdateUI and DisposeObject both check
        // for.
        if (CommonAssetSlot* slot = CommonAssetSlot::InstantiateInRow(bar->GetTransform(), 0)) {
            slot->SetAssetType(CommonAssetSlot::kASSETS::Custom);
            page.m_AssetSlot = slot;
        }
        // No caption, because this button carries an icon with a label of its own below it.
        SceneObject* pickUp = Tap(t, "PickUp", {220, 220}, {700, 220}, &page, &Christmas::OnTouchPickUp, nullptr);
        auto* icon = UIChild(pickUp->GetTransform(), "Icon", {140, 140}, {0, 20})->AddComponent<engine::Image>();
        icon->SetRaycastTarget(false);
        page.m_ButtonIconImage = icon;
        Label(pickUp->GetTransform(), "Text", {200, 40}, {0, -80}, 26)->SetText("Pick-up");
        Tap(t, "Deco", {300, 110}, {-300, -400}, &page, &Christmas::OnTouchDeco, "Decorate");
        Tap(t, "Mission", {300, 110}, {60, -400}, &page, &Christmas::OnTouchMission, "Missions");
        Tap(t, "Catalog", {300, 110}, {420, -400}, &page, &Christmas::OnTouchCatalog, "Catalog");
    });
    // OnTouchCatalog opens the catalog from this page, so its templates are registered together
    // with the page.
    ChristmasCatalogPopup::RegisterTemplate();
}

void ChristmasCatalogPopup::RegisterTemplate() {
    // Registered ahead of the popup, since BuildBox instantiates slots by their prefab path while
    // the popup is being built.
    RegisterScreenTemplate<ChristmasCatalogSlot>(kTAG::PopupCanvas, [](SceneObject& root, ChristmasCatalogSlot& slot) {
        root.GetTransform()->SetSizeDelta(kPIECE);
        root.AddComponent<engine::Image>()->SetColor({0.3f, 0.34f, 0.42f, 1});
        auto* image = UIChild(root.GetTransform(), "Image", {kPIECE.x - 10, kPIECE.y - 10})->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        slot.m_Image = image;
        engine::Ref<ChristmasCatalogSlot> self(&slot);
        root.AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (ChristmasCatalogSlot* s = self.Get()) s->OnTouchSlot();
        });
    });
    RegisterScreenTemplate<ChristmasCatalogPopup>(kTAG::PopupCanvas, [](SceneObject& root, ChristmasCatalogPopup& popup) {
        UIFill(&root, {0, 0, 0, 0.8f}, true);
        SceneObject* board = UIChild(root.GetTransform(), "Board", {1600, 900});
        board->AddComponent<engine::Image>()->SetColor({0.16f, 0.18f, 0.22f, 1});
        Transform* b = board->GetTransform();
        Label(b, "Title", {600, 60}, {0, 400}, 36)->SetText("Catalog");
        // The board reaches 800 to either side of its middle. This box covers x from -772 to 32,
        // the box of 6 from 82 to 358 and the preview from 370 to 770, so widening one means
        // moving the others.
        popup.m_Box24 = BuildBox(b, "Box24", kBOX_24, 6, {-370, -20}, popup.m_Slot24);
        popup.m_Box6 = BuildBox(b, "Box6", kBOX_6, 2, {220, -20}, popup.m_Slot6);
        Tap(b, "Close", {120, 80}, {720, 390}, &popup, &ChristmasCatalogPopup::OnEscapeEvent, "X");
        // Beside the boxes, so that another piece can be touched while one is shown.
        SceneObject* preview = UIButtonChild(b, "Preview", {400, 460}, {570, -20}, [ref = engine::Ref<ChristmasCatalogPopup>(&popup)] {
            if (ChristmasCatalogPopup* p = ref.Get()) p->OnTouchPreviewPopup();
        });
        preview->GetComponent<engine::Image>()->SetColor({0.08f, 0.09f, 0.12f, 1});
        auto* image = UIChild(preview->GetTransform(), "Image", {320, 320})->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        popup.m_PreviewImage = image;
        // Stays hidden until UpdatePreviewPopup has a piece to show.
        preview->SetActive(false);
        popup.m_PreviewPopup = preview;
    });
}
