/*
 * Builds the scene that the screen tests run in and supplies numbered dummy screens for them.
 * SetUp makes two tagged canvases; a test then calls one of the two configuration helpers before
 * it opens a screen, since these hand the canvas tags to the managers. TestScreen<N>::Register
 * stores the wanted settings and a template under a path, Open creates from that path, and
 * Initialization applies the flags.
 */
#pragma once
#include <string>
#include <vector>

#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "engine/ui/Canvas.h"
#include "support/EngineTest.h"

// A scene with the UI and popup canvases set up the way the lobby does it.
class ScreenFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_UICanvas = MakeCanvas("UICanvas", 0);
        m_PopupCanvas = MakeCanvas("PopupCanvas", 10);
    }
    static engine::SceneObject* MakeCanvas(const std::string& tag, int sorting) {
        auto* o = engine::SceneObject::CreateUI(tag);
        o->SetTag(tag);
        o->AddComponent<engine::Canvas>()->SetSortingOrder(sorting);
        return o;
    }
    // The lobby's configuration: popups first for the back key.
    static void SetUpLobbyCanvases() {
        // One list goes to the three managers so that they agree on the canvases. The default
        // canvas passed on its own is the popup one here and the UI one in the title set-up.
        std::vector<kTAG> tags{kTAG::PopupCanvas, kTAG::UICanvas};
        CanvasManager::Instance()->Initilaization(tags);
        UIOrderManager::Instance()->Initilaization(tags);
        UIInstanceManager::Instance()->Initialization(kTAG::PopupCanvas, tags);
    }
    static void SetUpTitleCanvases() {
        std::vector<kTAG> tags{kTAG::UICanvas, kTAG::PopupCanvas};
        CanvasManager::Instance()->Initilaization(tags);
        UIOrderManager::Instance()->Initilaization(tags);
        UIInstanceManager::Instance()->Initialization(kTAG::UICanvas, tags);
    }

    engine::SceneObject* m_UICanvas = nullptr;
    engine::SceneObject* m_PopupCanvas = nullptr;
};

// A screen whose template sets its canvas, order and escape behaviour; the
// back key closes it through the registry.
template <int N>
class TestScreen : public SUI {
public:
    // The statics exist once per N, so screens with different numbers keep separate settings. The
    // log is borrowed from a test's local vector, so the test puts it back to null before that
    // vector dies.
    static inline std::vector<std::string>* s_Log = nullptr;
    static inline kTAG s_Canvas = kTAG::PopupCanvas;
    static inline int s_Order = 0;
    static inline bool s_Escape = true;
    static inline bool s_TopCheckable = true;

    static std::string Path() { return "Prefabs/Test/Screen" + std::to_string(N); }
    static void Register(kTAG canvas, int order, bool escape = true, bool topCheckable = true) {
        s_Canvas = canvas;
        s_Order = order;
        s_Escape = escape;
        s_TopCheckable = topCheckable;
        // The lambda captures nothing and reads the statics when it runs, so a later Register for
        // the same N changes what it sees.
        engine::Resources::RegisterTemplate(Path(), [](engine::SceneObject& root) {
            root.GetTransform()->SetIsRect(true);
            auto* s = root.AddComponent<TestScreen<N>>();
            s->ParentCanvasTag = s_Canvas;
            s->SortingOrder = s_Order;
        });
    }
    static TestScreen* Open() { return UIInstanceManager::Instance()->Create<TestScreen<N>>(Path()); }

    void Initialization() override {
        SUI::Initialization();
        UpdateUI(s_Escape, s_TopCheckable);
    }
    void OnEscapeEvent() override {
        if (s_Log) s_Log->push_back("escape " + std::to_string(N));
        // Logging comes first because this call destroys the very screen whose method is running.
        UIInstanceManager::Instance()->Destroy<TestScreen<N>>();
    }
};
