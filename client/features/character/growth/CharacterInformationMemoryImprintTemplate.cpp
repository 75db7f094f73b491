/*
 * Builds the widget trees of the two imprint pages in code. Each builder creates children under
 * the page's own transform and stores references to them in the page's fields, through which the
 * page later fills and toggles them. The two pages share the header built by BuildSummary and the
 * list box made by Content, and touches come back through Tap. Run a builder once per page, since
 * the star images are appended to a list.
 */
#include <string>

#include "client/features/character/CharacterInformationPages.h"
#include "client/features/character/growth/CharacterInformationMemoryImprint.h"
#include "client/features/character/growth/CharacterInformationUpgradePage.h"
#include "client/foundation/core/TutorialKeys.h"
#include "client/ui/common/TutorialRect.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateBricks.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace {
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;

// Raycasts are off so that a caption lying over a button does not take the touch meant for it.
engine::Text* Label(Transform* parent, const char* name, Vector2 size, Vector2 position, float fontSize,
                    engine::kTEXT_ALIGNMENT alignment = engine::kTEXT_ALIGNMENT::Center) {
    auto* label = UIChild(parent, name, size, position)->AddComponent<engine::Text>();
    UITextStyle(label, fontSize, alignment);
    label->SetRaycastTarget(false);
    return label;
}

using templatebricks::Box;

template <typename S, typename F>
SceneObject* Tap(Transform* parent, const char* name, Vector2 size, Vector2 position, S* owner, F action, const char* caption) {
    // The click handler holds a Ref instead of the raw owner, so a tap that arrives after the
    // owner is gone does nothing. A null caption leaves the button without a label.
    engine::Ref<S> self(owner);
    SceneObject* button = UIButtonChild(parent, name, size, position, [self, action] {
        if (S* s = self.Get()) action(*s);
    });
    button->GetComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
    if (caption) Label(button->GetTransform(), "Label", size, {}, 20)->SetText(caption);
    return button;
}

// Name, stars, level and the favourite and element buttons at the top of a page.
template <typename P>
void BuildSummary(Transform* t, P& page, float top, float width) {
    page.m_EsperName.m_TextOfName = Label(t, "EsperName", {width - 200, 44}, {-80, top}, 28, engine::kTEXT_ALIGNMENT::Left);
    SceneObject* favorite = Tap(t, "FavoriteButton", {50, 50}, {width / 2 - 120, top}, &page, [](P& p) { p.OnTouchFavorite(); }, nullptr);
    page.m_EsperFavorite.m_Root = favorite;
    page.m_EsperFavorite.m_ObjectOfFavorite = Box(favorite->GetTransform(), "On", {30, 30}, {}, {0.93f, 0.18f, 0.37f, 1})->GetSceneObject();
    SceneObject* element = Tap(t, "ElementalButton", {50, 50}, {width / 2 - 60, top}, &page, [](P& p) { p.OnTouchElemental(); }, nullptr);
    page.m_EsperElemental.m_Root = element;
    page.m_EsperElemental.m_ImageOfElementalIcon = Box(element->GetTransform(), "Icon", {40, 40}, {}, {1, 1, 1, 1});
    // Positions count from the centre of the parent. With a width of 600 the first star sits at x
    // = -300 + 40 = -260 and the sixth at -260 + 5 * 28 = -120.
    for (int i = 0; i < 6; ++i) {
        const std::string star = "Star" + std::to_string(i);
        page.m_EsperPromotion.m_ListOfStarImage.emplace_back(
            Box(t, star.c_str(), {22, 22}, {-width / 2 + 40 + 28.0f * static_cast<float>(i), top - 40}, {0.95f, 0.75f, 0.2f, 1}));
    }
    page.m_EsperLevel.m_TextOfLevel = Label(t, "Level", {200, 36}, {width / 2 - 130, top - 40}, 22, engine::kTEXT_ALIGNMENT::Right);
}

// The bonus list's rows stack down from the top of their box.
SceneObject* Content(Transform* t, Vector2 size, Vector2 position) {
    SceneObject* content = UIChild(t, "Content", size, position);
    // The group only places the rows and leaves their sizes alone, so each row must bring its own
    // height: rows 30 high start 34 apart with the spacing of 4.
    auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(4);
    layout->SetChildControlHeight(false);
    layout->SetChildControlWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildForceExpandWidth(false);
    return content;
}
} // namespace

void BuildMemoryImprintPage(CharacterInformationMemoryImprintPage& page) {
    Transform* t = page.CacheTransform();
    BuildSummary(t, page, 300, 600);
    page.m_EsperMemoryImprintStat.m_ObjectOfContent = Content(t, {540, 440}, {0, 0});
    Tap(t, "PreviewButton", {150, 70}, {-215, -360}, &page, [](CharacterInformationMemoryImprintPage& p) { p.OnTouchPreview(); },
        "Preview");
}

void BuildMemoryImprintUpgradePage(CharacterInformationMemoryImprintUpgradePage& page) {
    Transform* t = page.CacheTransform();
    BuildSummary(t, page, 290, 860);
    SceneObject* marker = UIChild(t, "Step", {400, 50}, {-190, 200});
    Transform* m = marker->GetTransform();
    SceneObject* lock = Box(m, "Lock", {40, 40}, {-170, 0}, {0.98f, 0.22f, 0.22f, 1})->GetSceneObject();
    page.m_MemoryImprintIsLock.m_ObjectOfLock = lock;
    SceneObject* unlock = Box(m, "UnLock", {40, 40}, {-170, 0}, {1, 1, 1, 1})->GetSceneObject();
    // Both marks lie on the same spot, so one of them has to be off; the locked look is the
    // starting state until the page updates it.
    unlock->SetActive(false);
    page.m_MemoryImprintIsLock.m_ObjectOfUnLock = unlock;
    page.m_MemoryImprintIsLock.m_TextOfLock = Label(m, "Label", {320, 50}, {30, 0}, 26, engine::kTEXT_ALIGNMENT::Left);
    SceneObject* stats = Content(t, {520, 400}, {-150, -50});
    stats->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_CHARACTERINFORMATION_OVERCLOCK_STAT;
    page.m_EsperMemoryImprintStat.m_ObjectOfContent = stats;
    SceneObject* slotObject = UIChild(t, "Material", {200, 240}, {300, -20});
    slotObject->AddComponent<TutorialRect>()->Key = TutorialKeys::kKEY_CHARACTERINFORMATION_OVERCLOCK_MATERIAL;
    auto* slot = slotObject->AddComponent<CharacterInformationUpgradeMaterialSlot>();
    SceneObject* icon = UIChild(slotObject->GetTransform(), "Icon", {150, 150}, {0, 30});
    icon->AddComponent<engine::Image>()->SetColor({0.24f, 0.26f, 0.34f, 1});
    // The button sits on the icon while the slot sits on its parent, so Bind links the two and the
    // slot component has to exist first.
    icon->AddComponent<CharacterInformationUpgradeMaterialButton>()->Bind(slot);
    slot->m_TextOfName = Label(slotObject->GetTransform(), "Name", {200, 60}, {0, 30}, 20);
    slot->m_TextOfCount = Label(slotObject->GetTransform(), "Count", {200, 40}, {0, -80}, 22);
    // A hidden object without a handler, present so that the slot's SetActiveMinus and
    // IsMinusShown have something to work on.
    SceneObject* minus = UIChild(slotObject->GetTransform(), "Minus", {1, 1});
    minus->SetActive(false);
    slot->m_ObjectOfMinus = minus;
    page.m_ItemSlotOfMaterial = slot;
    SceneObject* ahead = UIChild(t, "Upgrade", {300, 40}, {300, -200});
    Label(ahead->GetTransform(), "Label", {300, 40}, {}, 22)->SetText("Imprint this step");
    page.m_ObjectOfUpgradeMemoryImprint = ahead;
    SceneObject* reached = UIChild(t, "Max", {300, 40}, {300, -200});
    Label(reached->GetTransform(), "Label", {300, 40}, {}, 22)->SetText("Imprinted");
    // This label shares its place with the "Imprint this step" label above, so only one of the two
    // may be active at a time.
    reached->SetActive(false);
    page.m_ObjectOfMaxMemoryImprint = reached;
    Tap(t, "PreviewButton", {200, 70}, {-300, -360}, &page, [](CharacterInformationMemoryImprintUpgradePage& p) { p.OnTouchPreview(); },
        "Preview");
    // The confirm button is not created here but looked up by name among what the page already
    // has. Without it the lock field stays unset. The shade covers the whole button yet ignores
    // raycasts, so a locked button still receives the touch.
    if (Transform* confirm = t->Find("ConfirmButton")) {
        SceneObject* shade = UIChild(confirm, "Lock", confirm->SizeDelta());
        auto* image = shade->AddComponent<engine::Image>();
        image->SetColor({0, 0, 0, 0.55f});
        image->SetRaycastTarget(false);
        page.m_ObjectOfMemoryImprintLock = shade;
    }
}
