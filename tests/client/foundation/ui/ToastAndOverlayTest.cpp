/*
 * Checks three pieces of UI feedback by driving real scene objects frame by frame: a blocking
 * overlay whose spinner appears late, toasts that are pooled and restyled, and a tooltip that is
 * moved onto a popup canvas. The toast tests first install a pack whose entries name registered
 * templates, then ask the shared canvas to show toasts and step time until they return to their
 * pool. Bundles, pools, canvases and the overlay's shown state are reached through static calls,
 * so the fixtures rebuild or clear what a test depends on. The tooltip tests find their canvases
 * by tag, which is why the fixture tags them before use.
 */
#include <string>
#include <vector>

#include "client/app/SampleBoot.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/FoundationTemplates.h"
#include "client/foundation/ui/PopUPHelper.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/UIBaseNetworkProgress.h"
#include "client/foundation/ui/UIToastCanvas.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/ui/ToastMessage.h"
#include "client/ui/common/ToastPopup.h"
#include "engine/assets/AssetPack.h"
#include "engine/assets/PackBuilder.h"
#include "engine/core/BuildPaths.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "support/EngineTest.h"
#include "support/TestPacks.h"

using namespace engine;

namespace {

class OverlayTest : public EngineTest {
protected:
    // As on the network manager's template: the overlay waits inactive, its spinner under it.
    UIBaseNetworkProgress* MakeOverlay() {
        SceneObject* obj = SceneObject::CreateUI("NetworkProgress");
        auto* overlay = obj->AddComponent<UIBaseNetworkProgress>();
        // Being a child of the overlay, the spinner cannot be visible while the overlay object is
        // inactive, whatever its own flag says.
        m_Spinner = SceneObject::CreateUI("Root", obj->GetTransform());
        overlay->m_Root = m_Spinner;
        // Deactivated last, with m_Root already set, so that the first Show() starts from a
        // complete but hidden overlay.
        obj->SetActive(false);
        return overlay;
    }
    // Reads the state through the parents, so it turns false both when the spinner itself is off
    // and when the overlay above it is hidden.
    bool SpinnerVisible() const { return m_Spinner->ActiveInHierarchy(); }
    SceneObject* m_Spinner = nullptr;
};

// Quarter seconds add up exactly, so the boundary is exactly half a second.
constexpr float kQUARTER = 0.25f;

// The wait is traced in quarters: 0.25 s hidden, 0.5 s still hidden because the comparison is
// strict, 0.75 s visible. The overlay object itself is active from the first moment.
TEST_F(OverlayTest, TheSpinnerWaitsForStrictlyMoreThanHalfASecond) {
    UIBaseNetworkProgress* overlay = MakeOverlay();
    overlay->Show();
    EXPECT_TRUE(overlay->GetSceneObject()->ActiveSelf()) << "the overlay blocks at once";
    EXPECT_TRUE(UIBaseNetworkProgress::IsAnyShown());
    EXPECT_FALSE(SpinnerVisible());
    Frame(kQUARTER);
    EXPECT_FALSE(SpinnerVisible());
    Frame(kQUARTER);
    EXPECT_FLOAT_EQ(overlay->ShowTime(), 0.5f);
    EXPECT_FALSE(SpinnerVisible()) << "exactly half a second is not more than half a second";
    Frame(kQUARTER);
    EXPECT_TRUE(SpinnerVisible());

    overlay->Hide();
    EXPECT_FALSE(overlay->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(SpinnerVisible());
    EXPECT_FALSE(UIBaseNetworkProgress::IsAnyShown());

    // A fresh show starts the wait again.
    overlay->Show();
    EXPECT_FALSE(SpinnerVisible());
    Frame(kQUARTER);
    EXPECT_FALSE(SpinnerVisible());
}

TEST_F(OverlayTest, ASecondShowDoesNotRestartTheDelay) {
    UIBaseNetworkProgress* overlay = MakeOverlay();
    overlay->Show();
    Frame(kQUARTER);
    overlay->Show(); // a second request while the first is in flight
    EXPECT_TRUE(UIBaseNetworkProgress::IsAnyShown());
    Frame(kQUARTER);
    EXPECT_FALSE(SpinnerVisible());
    Frame(kQUARTER);
    EXPECT_TRUE(SpinnerVisible()) << "three quarters after the first show, a quarter less after the second";
    overlay->Hide();
    EXPECT_FALSE(UIBaseNetworkProgress::IsAnyShown()) << "one hide ends however many shows";
}

// No Hide() is called here, so destruction alone has to take the overlay out of the static shown
// state; otherwise IsAnyShown() would stay true with nothing on screen.
TEST_F(OverlayTest, ADestroyedShownOverlayNoLongerCounts) {
    UIBaseNetworkProgress* overlay = MakeOverlay();
    overlay->Show();
    Object::DestroyImmediate(overlay->GetSceneObject());
    EXPECT_FALSE(UIBaseNetworkProgress::IsAnyShown());
}

class ToastTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterFoundationTemplates();
        // Loaded bundles live in a singleton. A Prefabs pack left from an earlier test would give
        // the canvas a real template and spoil the test that needs it absent, so they are cleared
        // both here and in TearDown().
        BundleManager::Instance()->ClearLoadedBundles();
        AssetBundleSetting::Instance()->SetBundleType(AssetBundleSetting::kBUNDLE_TYPE::Server);
    }
    void TearDown() override {
        BundleManager::Instance()->ClearLoadedBundles();
        EngineTest::TearDown();
    }

    // A Prefabs pack whose template entries name the registered toast builders.
    static void InstallPrefabsPack() {
        // For the path Prefabs/Common/ToastPopup this yields an asset named
        // Prefabs/Common/ToastPopup.prefab with the body {"template":
        // "Prefabs/Common/ToastPopup"}. The body has to match a name registered by
        // RegisterFoundationTemplates(), which SetUp() calls beforehand.
        std::vector<PackSourceAsset> assets;
        for (const char* path : {"Prefabs/ToastMessage/ToastCanvas", "Prefabs/ToastMessage/ToastMessage", "Prefabs/Common/ToastPopup"})
            assets.push_back(testpacks::Asset(std::string(path) + ".prefab", kASSET_KIND::Template,
                                              std::string(R"({"template": ")") + path + R"("})"));
        testpacks::Install(kBUNDLE::Prefabs, "prefabs", assets);
    }

    // The styled toast's own band colour, read from a fresh copy of its template.
    static Color TemplateBackground() {
        // When the template cannot be loaded the result is white, so callers need
        // InstallPrefabsPack() first for a meaningful comparison.
        auto toastTemplate = engine::Resources::Load(PrefabPaths::GetPath<ToastPopup>());
        if (!toastTemplate) return Color::White();
        engine::SceneObject* copy = engine::Instantiate(*toastTemplate, nullptr);
        const Color colour = copy->GetComponent<ToastPopup>()->m_SpriteBG->GetColor();
        // The colour is taken by value before the copy goes. Destroying the copy at once keeps it
        // out of later FindObjectsOfType<ToastPopup>() results.
        engine::Object::DestroyImmediate(copy);
        return colour;
    }

    // Walks the content's children in sibling order, so the result runs from oldest to newest as
    // long as new toasts are placed last. Inactive children are skipped, which leaves out parked
    // copies.
    static std::vector<ToastMessage*> ShownToasts(UIToastCanvas* canvas) {
        std::vector<ToastMessage*> out;
        for (Transform* child : canvas->m_Content->GetTransform()->Children())
            if (auto* toast = child->GetSceneObject()->GetComponent<ToastMessage>(); toast && toast->GetSceneObject()->ActiveSelf())
                out.push_back(toast);
        return out;
    }
};

TEST_F(ToastTest, TwoToastsShowTogetherAndTheNextOneReusesTheirPool) {
    InstallPrefabsPack();
    UIToastCanvas* canvas = UIToastCanvas::Instance();
    ASSERT_TRUE(UIToastCanvas::HasCanvas());
    canvas->ShowToast("first");
    canvas->ShowToast("second");
    std::vector<ToastMessage*> shown = ShownToasts(canvas);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->m_Text->GetText(), "first");
    EXPECT_EQ(shown[1]->m_Text->GetText(), "second") << "the newest is the last child";
    // These handles outlive the display time: the later check that both still hold an object shows
    // that expired toasts were parked and not destroyed.
    Ref<ToastMessage> a = shown[0];
    Ref<ToastMessage> b = shown[1];

    // Goes one 0.1 s step beyond the display time, so the toasts are past their end and not right
    // on it.
    Engine::StepSeconds(kTOAST_DISPLAY_SECONDS + 0.1f, 0.1f);
    Pool* pool = nullptr;
    ASSERT_TRUE(Pooling::Instance()->TryGetValue<ToastMessage>(pool));
    EXPECT_EQ(pool->ParkedCount(), 2u);
    EXPECT_TRUE(ShownToasts(canvas).empty());
    ASSERT_TRUE(a && b);

    UIToastCanvas::Instance()->ShowToast("third");
    shown = ShownToasts(canvas);
    ASSERT_EQ(shown.size(), 1u);
    // Either of the two copies is accepted, so the test does not fix the order in which the pool
    // hands them out. One of two parked copies leaves, hence the count of 1 below.
    EXPECT_TRUE(shown[0] == a.Get() || shown[0] == b.Get()) << "a parked copy is reused, none is made";
    EXPECT_EQ(pool->ParkedCount(), 1u);
}

TEST_F(ToastTest, BeforeThePrefabsPackToastsAreDroppedWithAWarning) {
    LogCapture log;
    // Without the pack, Instance() still returns a usable object, so callers need no null check;
    // HasCanvas() is what tells the two situations apart.
    UIToastCanvas* standIn = UIToastCanvas::Instance();
    ASSERT_NE(standIn, nullptr);
    EXPECT_FALSE(UIToastCanvas::HasCanvas());
    standIn->ShowToast("too early");
    standIn->ShowToastPopup("too early", ToastStyle::AIChat, 3);
    // One warning for each of the two calls above, the plain toast and the styled one.
    EXPECT_EQ(log.CountContaining("toast dropped", kLOG_LEVEL::Warning), 2);
    EXPECT_TRUE(FindObjectsOfType<UIToast>(true).empty());

    InstallPrefabsPack();
    // Instance() is asked again instead of reusing the earlier pointer, because the object handed
    // out before the pack was installed drops its toasts.
    UIToastCanvas* canvas = UIToastCanvas::Instance();
    EXPECT_TRUE(UIToastCanvas::HasCanvas());
    canvas->ShowToast("in time");
    EXPECT_EQ(ShownToasts(canvas).size(), 1u);
}

TEST_F(ToastTest, AnAIChatToastTakesTheChatLookAndADefaultOneDoesNot) {
    InstallPrefabsPack();
    UIToastCanvas::Instance()->ShowToastPopup("plain", ToastStyle::Default);
    UIToastCanvas::Instance()->ShowToastPopup("chat", ToastStyle::AIChat, 5);
    std::vector<ToastPopup*> popups;
    for (auto* p : FindObjectsOfType<ToastPopup>()) popups.push_back(p);
    ASSERT_EQ(popups.size(), 2u);
    // The order of the search result is not relied on: the text decides which popup is the plain
    // one, and the other must be the chat one.
    ToastPopup* plain = popups[0]->m_Text->GetText() == "plain" ? popups[0] : popups[1];
    ToastPopup* chat = plain == popups[0] ? popups[1] : popups[0];
    EXPECT_FALSE(plain->m_SpriteBlur->ActiveSelf());
    EXPECT_FALSE(plain->m_AIChatCharacter->ActiveSelf());
    EXPECT_TRUE(chat->m_SpriteBlur->ActiveSelf());
    EXPECT_TRUE(chat->m_AIChatCharacter->ActiveSelf());
    // Channels are bytes scaled to 0..1, for example 0xC4 is 196, and 196 / 255 is about 0.769.
    // They are written as the same division so that the comparison with the component's colour can
    // be exact.
    const Color body{0xC4 / 255.0f, 0x30 / 255.0f, 0x5A / 255.0f, 1};
    const Color edge{0xFF / 255.0f, 0x82 / 255.0f, 0xA5 / 255.0f, 1};
    EXPECT_EQ(chat->m_SpriteBG->GetColor(), body);
    EXPECT_EQ(plain->m_SpriteBG->GetColor(), TemplateBackground());
    // An empty decoration list would let the loop below pass without checking anything, so both
    // lists must hold images first.
    ASSERT_FALSE(chat->m_TopDeco.empty());
    ASSERT_FALSE(chat->m_BottomDeco.empty());
    for (auto* list : {&chat->m_TopDeco, &chat->m_BottomDeco})
        for (auto& image : *list) EXPECT_EQ(image->GetColor(), edge);
}

// The chat look is applied to the object itself, so a reused popup keeps it unless showing a
// default toast undoes each part: blur, character, band colour and decorations.
TEST_F(ToastTest, APooledToastLeavesTheChatLookBehind) {
    InstallPrefabsPack();
    UIToastCanvas::Instance()->ShowToastPopup("chat", ToastStyle::AIChat, 5);
    std::vector<ToastPopup*> shown = FindObjectsOfType<ToastPopup>();
    ASSERT_EQ(shown.size(), 1u);
    Ref<ToastPopup> chat = shown[0];
    ASSERT_TRUE(chat->m_SpriteBlur->ActiveSelf());
    Engine::StepSeconds(kTOAST_DISPLAY_SECONDS + 0.1f, 0.1f);
    ASSERT_TRUE(FindObjectsOfType<ToastPopup>().empty()) << "back in the pool";

    UIToastCanvas::Instance()->ShowToastPopup("plain", ToastStyle::Default);
    shown = FindObjectsOfType<ToastPopup>();
    ASSERT_EQ(shown.size(), 1u);
    // This has to be the same object. A newly made popup would have the template's look anyway,
    // and the checks below would then prove nothing about the reset.
    ASSERT_EQ(shown[0], chat.Get()) << "the pooled one is reused";
    EXPECT_FALSE(chat->m_SpriteBlur->ActiveSelf());
    EXPECT_FALSE(chat->m_AIChatCharacter->ActiveSelf());
    EXPECT_EQ(chat->m_SpriteBG->GetColor(), TemplateBackground());
    for (auto* list : {&chat->m_TopDeco, &chat->m_BottomDeco})
        for (auto& image : *list) EXPECT_EQ(image->GetColor(), Color::White());
}

// Over the sample world: the toasts come from its Prefabs pack entries.
class SampleToastTest : public EngineTest {
protected:
    // Booting the sample content fills static state in both the bundle manager and ResourcesLoad,
    // so both are emptied before the engine fixture is torn down.
    void TearDown() override {
        BundleManager::Instance()->ClearLoadedBundles();
        ResourcesLoad::Clear();
        EngineTest::TearDown();
    }
};

TEST_F(SampleToastTest, TheAIChatPortraitIsTheGuideChatFaceForAGuideAndTheListFaceForAnEsper) {
    // Templates are registered before booting, since the pack entries refer to them by name.
    RegisterFoundationTemplates();
    ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 1);
    // The expected sprite name is a prefix picked by the kind of character followed by its id, so
    // 2101 gives AIChattingFace_2101 and 10101 gives CharacterInfoSlotFace_10101.
    struct Case {
        int Character;
        const char* Portrait;
    } cases[] = {{2101, "AIChattingFace_2101"}, {10101, "CharacterInfoSlotFace_10101"}};
    for (const Case& c : cases) {
        UIToastCanvas::Instance()->ShowToastPopup("sent", ToastStyle::AIChat, c.Character);
        ToastPopup* shown = nullptr;
        for (auto* p : FindObjectsOfType<ToastPopup>())
            if (p->GetSceneObject()->ActiveSelf()) shown = p;
        ASSERT_NE(shown, nullptr) << c.Character;
        ASSERT_TRUE(shown->m_OtherIcon->GetSprite()) << c.Character;
        EXPECT_EQ(shown->m_OtherIcon->GetSprite()->Name(), c.Portrait);
        // Ends the toast by hand instead of waiting out its display time, so the next case's
        // search for an active popup is not confused by this one.
        shown->EndCallback();
    }
}

// Gives the tests a UI canvas to hold anchors and a separate popup canvas as the destination; both
// are found through their tags, not passed to the helper.
class TooltipTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_UICanvas = MakeCanvas("UICanvas");
        m_PopupCanvas = MakeCanvas("PopupCanvas");
    }
    static SceneObject* MakeCanvas(const std::string& tag) {
        auto* o = SceneObject::CreateUI(tag);
        o->SetTag(tag);
        o->AddComponent<Canvas>();
        return o;
    }
    // Starts with no parent and with values that all differ from the centred result: a corner
    // anchor, a corner pivot, an offset, double scale and a 30 degree turn. A property the helper
    // forgot to reset would therefore show.
    static Transform* MakeTooltip() {
        Transform* t = SceneObject::CreateUI("Tooltip")->GetTransform();
        t->SetAnchorMin({0, 1});
        t->SetAnchorMax({0, 1});
        t->SetPivot({0, 0});
        t->SetAnchoredPosition({35, -12});
        t->SetLocalScale({2, 2, 2});
        t->SetLocalEulerAngles({0, 0, 30});
        return t;
    }
    SceneObject* m_UICanvas = nullptr;
    SceneObject* m_PopupCanvas = nullptr;
};

TEST_F(TooltipTest, TheTooltipIsCentredOnThePopupCanvasWhateverItsAnchor) {
    struct Anchor {
        Vector2 AnchorMin, AnchorMax, Pivot, Position;
    };
    // The anchors sit at the bottom left, the top right and the centre, and the last one stretches
    // along the bottom edge. The expected result is the same for all four, so the anchor's own
    // layout must not leak into the tooltip.
    for (const Anchor& a : {Anchor{{0, 0}, {0, 0}, {0, 0}, {40, 40}}, Anchor{{1, 1}, {1, 1}, {1, 1}, {-300, -20}},
                            Anchor{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}}, Anchor{{0, 0}, {1, 0}, {0.5f, 0}, {0, 90}}}) {
        SceneObject* anchorObject = SceneObject::CreateUI("Anchor", m_UICanvas->GetTransform());
        Transform* anchor = anchorObject->GetTransform();
        anchor->SetAnchorMin(a.AnchorMin);
        anchor->SetAnchorMax(a.AnchorMax);
        anchor->SetPivot(a.Pivot);
        anchor->SetAnchoredPosition(a.Position);
        // Tooltips from earlier passes stay under the popup canvas, so in later passes being the
        // last child means being placed after those already there.
        Transform* tooltip = MakeTooltip();
        PopUPHelper::CenterTooltipOn(anchor, tooltip, {0, 0});
        EXPECT_EQ(tooltip->Parent(), m_PopupCanvas->GetTransform());
        EXPECT_EQ(tooltip->AnchorMin(), Vector2(0.5f, 0.5f));
        EXPECT_EQ(tooltip->AnchorMax(), Vector2(0.5f, 0.5f));
        EXPECT_EQ(tooltip->Pivot(), Vector2(0.5f, 0.5f));
        EXPECT_EQ(tooltip->AnchoredPosition(), Vector2(0, 0));
        EXPECT_EQ(tooltip->LocalScale(), Vector3(1, 1, 1));
        EXPECT_EQ(tooltip->LocalRotation(), Quaternion::Identity());
        EXPECT_EQ(tooltip->GetSiblingIndex(), m_PopupCanvas->GetTransform()->ChildCount() - 1) << "the last child";
        EXPECT_EQ(tooltip->Position(), m_PopupCanvas->GetTransform()->Position());
    }
}

TEST_F(TooltipTest, AnAnchorOutsideEveryCanvasOrNoPopupCanvasLeavesTheTooltipAlone) {
    Transform* outside = SceneObject::CreateUI("Loose")->GetTransform();
    Transform* tooltip = MakeTooltip();
    // The loose object has no canvas above it, so the helper must return before touching the
    // tooltip: its parent stays null and its position stays at (35, -12).
    PopUPHelper::CenterTooltipOn(outside, tooltip, {0, 0});
    EXPECT_EQ(tooltip->Parent(), nullptr);
    EXPECT_EQ(tooltip->AnchoredPosition(), Vector2(35, -12));

    // Now the anchor does lie under a canvas, which leaves the absent popup canvas as the reason
    // for doing nothing. m_PopupCanvas dangles from here on and must not be used below.
    Object::DestroyImmediate(m_PopupCanvas);
    Transform* inside = SceneObject::CreateUI("Anchor", m_UICanvas->GetTransform())->GetTransform();
    PopUPHelper::CenterTooltipOn(inside, tooltip, {0, 0});
    EXPECT_EQ(tooltip->Parent(), nullptr);
    // Null arguments have no expectation after them; the calls only have to return.
    PopUPHelper::CenterTooltipOn(nullptr, tooltip, {0, 0});
    PopUPHelper::CenterTooltipOn(inside, nullptr, {0, 0});
}

TEST_F(TooltipTest, TheCanvasManagersPopupCanvasComesFirst) {
    SceneObject* registered = MakeCanvas("PopupCanvas");
    registered->SetName("RegisteredPopupCanvas");
    // For a moment two objects carry the PopupCanvas tag. The fixture's one is destroyed before
    // the manager is initialised, so the tag can only lead to the renamed canvas.
    Object::DestroyImmediate(m_PopupCanvas);
    CanvasManager::Instance()->Initilaization({kTAG::UICanvas, kTAG::PopupCanvas});
    Transform* anchor = SceneObject::CreateUI("Anchor", m_UICanvas->GetTransform())->GetTransform();
    Transform* tooltip = MakeTooltip();
    PopUPHelper::CenterTooltipOn(anchor, tooltip, {0, 0});
    EXPECT_EQ(tooltip->Parent(), registered->GetTransform()) << "found by tag, though not named PopupCanvas";
}

} // namespace
