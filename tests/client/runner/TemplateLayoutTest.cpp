/*
 * Loads UI templates onto a 2340 by 1080 canvas and fails when CheckLayout reports a problem with
 * how their widgets lie. The first test fills chosen texts with samples in both languages and
 * picks which of a template's views are shown. The second opens a longer list of templates and
 * checks them with the contents they come with. Both build a canvas for each layout and destroy it
 * before the next, since CheckLayout is handed no root to look under. The fixture registers the
 * title templates and switches text measuring to the drawing fonts for the length of a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/AppFixture.h"
#include "client/app/AccountProtectPopup.h"
#include "client/app/AgreetoTermsPopup.h"
#include "client/app/FileAccessPopup.h"
#include "client/app/SettingPopup.h"
#include "client/app/TitleSplash.h"
#include "client/app/TitleUI.h"
#include "client/battle/BattleTemplates.h"
#include "client/battle/UIBattleHudOrderInfoPopup.h"
#include "client/battle/UIBattleHudPause.h"
#include "client/battle/UIBattleHudResult.h"
#include "client/services/net/MaintenancePopup.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/CommonRewardPopup.h"
#include "client/ui/common/InventoryFilteringPopup.h"
#include "client/ui/common/InventorySortingPopup.h"
#include "client/ui/common/ItemInfoPopup.h"
#include "client/ui/common/StaminaChargePopup.h"
#include "client/ui/common/UserLevelUPPopup.h"
#include "client/app/LoginFullPopup.h"
#include "client/app/QueuePopup.h"
#include "client/app/ResourceDownPopup.h"
#include "client/app/UIBundleLoader.h"
#include "client/app/UpdatePopup.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/runner/LayoutCheck.h"
#include "client/ui/common/CommonPopup.h"
#include "client/ui/common/RewardItem.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/wireframe/WireframeRenderer.h"

namespace {

// A template on the phone screen with the sample texts of its widgets, in both languages.
struct TextSample {
    // Looked up from the template's root, which is not part of the path itself; slashes step down
    // through the children.
    const char* Path;
    const char* English;
    const char* Korean;
};
struct TemplateCase {
    std::string Template;
    std::vector<TextSample> Texts;
    // The views that do not show beside these (a popup shows one of its forms at a time).
    std::vector<const char*> Hidden = {};
};

// The font-measuring switch is static in the renderer and outlasts a test, so TearDown has to turn
// it off again or later tests in the same process would measure text differently.
class TemplateLayoutTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        UIBundleLoader::RegisterTemplates();
        engine::WireframeRenderer::MeasureTextWithDrawingFonts(true);
    }
    void TearDown() override {
        engine::WireframeRenderer::MeasureTextWithDrawingFonts(false);
        AppTest::TearDown();
    }
};

TEST_F(TemplateLayoutTest, TheTitleRoadScreensHoldTheirSampleTextsInEnglishAndKorean) {
    // QueuePopup is listed twice because its Failed and Waiting forms are alternatives: each entry
    // fills one and hides the other. LoginFullPopup has no sample texts and is there only to be
    // checked with Connect hidden.
    const std::vector<TemplateCase> cases = {
        {PrefabPaths::GetPath<ResourceDownPopup>(),
         {{"Message", "1024 MB of additional data will be downloaded.", "추가 데이터 1024MB를 내려받습니다."}, {"Confirm/Text", "OK", "확인"}}},
        {PrefabPaths::GetPath<QueuePopup>(),
         {{"Root/Failed/Message", "You left the login queue.", "로그인 대기열에서 나왔습니다."}, {"Root/Failed/Confirm/Text", "OK", "확인"}},
         {"Root/Waiting"}},
        {PrefabPaths::GetPath<QueuePopup>(), {{"Root/Waiting/Cancel/Text", "Cancel", "취소"}}, {"Root/Failed"}},
        {PrefabPaths::GetPath<UpdatePopup>(), {{"Cancel/Text", "Cancel", "취소"}, {"Confirm/Text", "OK", "확인"}}},
        {PrefabPaths::GetPath<RewardItem>(), {{"Count", "99999", "99999"}}},
        {PrefabPaths::GetPath<UIBundleLoader>(),
         {{"Version", "Version 1.4.0", "버전 1.4.0"},
          {"Tip/Title", "Welcome to Brackwen", "브랙웬에 오신 것을 환영합니다"},
          {"Tip/Info", "Preparing additional data.", "추가 데이터를 준비하고 있습니다."},
          {"Progress/Text", "Downloading 1023.5 MB / 1024.0 MB (99%)", "다운로드 중 1023.5 MB / 1024.0 MB (99%)"}}},
        {PrefabPaths::GetPath<CommonPopup>(),
         {{"Window/Title", "Notice", "알림"},
          {"Window/Message", "You left the login queue.", "로그인 대기열에서 나왔습니다."},
          {"Window/TwoButton/Left/Text", "Cancel", "취소"},
          {"Window/TwoButton/Right/Text", "OK", "확인"}},
         {"Window/OneButton"}},
        {PrefabPaths::GetPath<LoginFullPopup>(), {}, {"Connect"}},
    };
    // Each case is laid out twice, English first, so the eight entries make sixteen layouts.
    // Nothing carries over from the English pass to the Korean one.
    for (const TemplateCase& c : cases)
        for (const bool korean : {false, true}) {
            SCOPED_TRACE(c.Template + (korean ? " in Korean" : " in English"));
            engine::Screen::SetResolution(2340, 1080);
            engine::SceneObject* canvas = engine::SceneObject::CreateUI("Canvas");
            canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<engine::GraphicRaycaster>();
            // Loading first tells a template that cannot be found apart from one that fails to
            // instantiate.
            ASSERT_TRUE(engine::Resources::Load(c.Template)) << "no template";
            engine::SceneObject* root = engine::Instantiate(c.Template, canvas->GetTransform());
            ASSERT_TRUE(root);
            root->SetActive(true);
            for (const TextSample& sample : c.Texts) {
                engine::Transform* t = root->GetTransform()->Find(sample.Path);
                ASSERT_TRUE(t) << sample.Path;
                // Turns on the widget and its ancestors up to, but not including, the root, which
                // is already active. For "Root/Failed/Confirm/Text" that is Text, Confirm, Failed
                // and Root; one inactive ancestor would keep the text off the screen and out of
                // the check.
                for (engine::Transform* p = t; p && p != root->GetTransform(); p = p->Parent()) p->GetSceneObject()->SetActive(true);
                engine::Text* text = t->GetSceneObject()->GetComponent<engine::Text>();
                ASSERT_TRUE(text) << sample.Path;
                text->SetText(korean ? sample.Korean : sample.English);
            }
            // Hiding comes after the texts are filled, so it has the last word over the
            // activations above.
            for (const char* hidden : c.Hidden) {
                engine::Transform* t = root->GetTransform()->Find(hidden);
                ASSERT_TRUE(t) << hidden;
                t->GetSceneObject()->SetActive(false);
            }
            // The problems are joined into one string, so a single failure shows the whole list
            // for this template.
            std::string listed;
            for (const LayoutProblem& p : CheckLayout()) listed += "\n  " + p.ToString();
            EXPECT_TRUE(listed.empty()) << listed;
            // Destroyed at once, because the next pass builds its own canvas within the same test.
            // The layout check above is an EXPECT so that a failing template still gets here and
            // the remaining ones are still checked.
            engine::Object::DestroyImmediate(canvas);
        }
}

TEST_F(TemplateLayoutTest, EveryTitleCommonAndBattleTemplateLaysItsWidgetsOutAsItOpens) {
    // SetUp registers only the title side, so the battle templates have to be added before the
    // loop loads them.
    RegisterBattleTemplates();
    const std::vector<std::string> templates = {
        PrefabPaths::GetPath<AccountConnectPopup>(), PrefabPaths::GetPath<AccountProtectPopup>(),
        PrefabPaths::GetPath<AgreetoTermsContentPopup>(), PrefabPaths::GetPath<AgreetoTermsPopup>(),
        PrefabPaths::GetPath<FileAccessPopup>(), PrefabPaths::GetPath<MaintenancePopup>(),
        PrefabPaths::GetPath<SettingPopup>(), PrefabPaths::GetPath<TitleUI>(),
        PrefabPaths::GetPath<Vantrel_Splash>(), PrefabPaths::GetPath<UIBundleLoader>(),
        PrefabPaths::GetPath<CommonRewardPopup>(), PrefabPaths::GetPath<ItemInfoPopup>(),
        PrefabPaths::GetPath<StaminaChargePopup>(), PrefabPaths::GetPath<UserLevelUPPopup>(),
        PrefabPaths::GetPath<InventorySortingPopup>(), PrefabPaths::GetPath<InventoryFilteringPopup>(),
        // The character grid's panel waits off the screen's right edge until it slides in: left out.
        PrefabPaths::GetPath<CommonAssetSlot>(),
        PrefabPaths::GetPath<UIBattleHudPause>(), PrefabPaths::GetPath<UIBattleHudResult>(),
        PrefabPaths::GetPath<UIBattleHudOrderInfoPopup>(),
    };
    for (const std::string& path : templates) {
        SCOPED_TRACE(path);
        // Ends the test at a class that has no template path, before the empty string is used for
        // loading.
        ASSERT_FALSE(path.empty());
        engine::Screen::SetResolution(2340, 1080);
        engine::SceneObject* canvas = engine::SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        ASSERT_TRUE(engine::Resources::Load(path)) << "no template";
        engine::SceneObject* root = engine::Instantiate(path, canvas->GetTransform());
        ASSERT_TRUE(root);
        // Only the root is turned on: nested views keep the state the template gives them and no
        // text is replaced, unlike in the test above.
        root->SetActive(true);
        std::string listed;
        for (const LayoutProblem& p : CheckLayout()) listed += "\n  " + p.ToString();
        EXPECT_TRUE(listed.empty()) << listed;
        engine::Object::DestroyImmediate(canvas);
    }
}

} // namespace
