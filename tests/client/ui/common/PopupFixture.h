/*
 * Builds the world the shared popup tests run in and takes it down again. SetUp works in layers:
 * caches are cleared, then the sample content, texts and sounds are loaded, the canvases are
 * created, the UI managers are set up on their tags, and after that the templates are registered
 * and an icon is pooled. The static helpers go through the same manager singletons, so a test
 * works on the live popup.
 */
#pragma once
#include <string>
#include <vector>

#include "client/app/SampleBoot.h"
#include "client/data/tables/SoundData.h"
#include "client/data/tables/GameDataFixture.h"
#include "client/ui/common/InventoryGetInfoSlot.h"
#include "client/foundation/core/GameManager.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/ui/CanvasManager.h"
#include "client/foundation/ui/FoundationTemplates.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/services/render/ColorHelper.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Time.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/content/SpriteManager.h"
#include "client/foundation/content/ResourcesPaths.h"
#include "client/ui/common/CommonPopup.h"
#include "client/ui/common/CommonRewardPopup.h"
#include "client/ui/common/ItemInfoPopup.h"
#include "client/ui/common/RewardItem.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIDump.h"

// The sample world booted from its packs, with the lobby's two canvases (taps
// land on them), the back key routed by the game manager and the shared popups'
// templates registered.
class PopupTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // An earlier test's atlases, or the atlas paths it read from another
        // resource folder, would stand in for this test's.
        ResourcesLoad::Clear();
        SpriteManager::Instance()->Clear();
        ResourcesPaths::Reload();
        ASSERT_GE(BootSampleContent(BRACKWEN_SAMPLE_PACK_DIR, BRACKWEN_SAMPLE_RESOURCES_DIR), 1);
        TextManager* texts = TextManager::Instance();
        ASSERT_TRUE(texts->LoadBundleTextFile(TextManager::kTEXT_TYPE::Bundle, kBUNDLE::Scripts, kBUNDLE_TEXT, ".json"));
        ASSERT_TRUE(texts->LoadLocalTextFile("Scripts/STRING_LOCAL"));
        SoundTables::Instance()->LoadSoundDatas();
        SoundTables::Instance()->LoadLocalSoundDatas();
        engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // Both canvases are created before the managers below are given their tags. PopupCanvas
        // sorts at 10, above UICanvas at 0, so popups lie over the lobby.
        MakeCanvas("UICanvas", 0);
        MakeCanvas("PopupCanvas", 10);
        std::vector<kTAG> tags{kTAG::PopupCanvas, kTAG::UICanvas};
        CanvasManager::Instance()->Initilaization(tags);
        UIOrderManager::Instance()->Initilaization(tags);
        UIInstanceManager::Instance()->Initialization(kTAG::PopupCanvas, tags);
        RegisterFoundationTemplates();
        CommonPopup::RegisterTemplate();
        RewardItem::RegisterTemplate();
        CommonRewardPopup::RegisterTemplate();
        ItemInfoPopup::RegisterTemplate();
        InventoryGetInfoSlot::RegisterTemplate();
        // Parks one icon in advance; RewardItem's template has to be registered by then.
        PrefabCreator::CreatePoolBundle<RewardItem>(1);
        // These two calls are made for their side effect: the managers exist from here on, the
        // game manager for the back key and the sound manager for its players.
        GameManager::Instance();
        SoundManager::Instance();
        engine::InputDriver::SetFrameSeconds(1.0f / 60);
    }
    void TearDown() override {
        BundleManager::Instance()->ClearLoadedBundles();
        SoundTables::Instance()->ReleaseSoundDatas();
        SoundTables::Instance()->ReleaseLocalSoundDatas();
        ResourcesLoad::Clear();
        SpriteManager::Instance()->Clear();
        // A failed assertion in SetUp ends it early but TearDown still runs, so DataManager is
        // disposed only where an instance exists.
        if (DataManager::HasInstance()) DataManager::Instance()->DisposeObject();
        UseResources(Root());
        GameDataTest::TearDown();
    }

    static engine::SceneObject* MakeCanvas(const std::string& tag, int sorting) {
        auto* o = engine::SceneObject::CreateUI(tag);
        o->SetTag(tag);
        o->AddComponent<engine::Canvas>()->SetSortingOrder(sorting);
        o->AddComponent<engine::GraphicRaycaster>();
        return o;
    }
    // Gives null when no popup of that type is open, which tests use to check that one has closed.
    template <typename T>
    static T* Get() { return UIInstanceManager::Instance()->GetObject<T>(); }
    static SoundPlayer* UIPlayer() { return SoundManager::Instance()->UIPlayer(); }
    // What the interface player plays now (0 when it is silent).
    static int PlayingUISound() { return UIPlayer()->IsPlaying() ? UIPlayer()->GetKey() : 0; }
    static std::string SpriteName(const engine::Image* image) {
        return image && image->GetSprite() ? image->GetSprite()->Name() : std::string();
    }
    // Advances in whole frames of 1/60 second, so 0.3 seconds takes about 18 frames and a shorter
    // remainder still costs a full one.
    static void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) Frame(1.0f / 60);
    }
    static bool Dumped(const std::string& text) { return engine::UIDump::Dump().find(text) != std::string::npos; }
};
