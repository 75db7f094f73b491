/*
 * Checks that two explanations on the character screen find the element they talk about and mask
 * it. A test stores one esper in the user's data, opens the screen and lets time run until the
 * tutorial manager has a current step. It then looks up the marker with the step's key, compares
 * its screen rectangle with the step's mask, and clicks to go on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "client/ui/common/PopupFixture.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/character/CharacterInformationPages.h"
#include "client/features/character/growth/CharacterGrowthPopup.h"
#include "client/ui/tips/TipPopup.h"
#include "client/features/tutorial/TutorialData.h"
#include "client/features/tutorial/TutorialManager.h"
#include "client/ui/common/CharacterGridListPopup.h"
#include "engine/input/Input.h"
#include "support/PointerClick.h"
#include "support/ScriptedNetwork.h"

namespace {

// The character screens' first explanations find their elements: the memory
// imprint page's stats and material, the guide tab's guide.
class CharacterTutorialMarkersTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        CharacterInformation::RegisterTemplate();
        CharacterGridListPopup::RegisterTemplate();
        TipPopup::RegisterTemplate();
        engine::Input::EnsureRegistered();
        m_Network.HoldRequests();
        // The result is dropped; the call serves to have the manager in place before a screen
        // opens.
        TutorialManager::Instance();
    }
    void TearDown() override {
        // The manager goes first, while the screens holding the elements its steps refer to still
        // exist.
        TutorialManager::Instance()->DisposeObject();
        UIInstanceManager::Instance()->Destroy<CharacterGrowthPopup>();
        UIInstanceManager::Instance()->Destroy<CharacterInformation>();
        Frame();
        PopupTest::TearDown();
    }
    ScriptedNetwork m_Network;
};

TEST_F(CharacterTutorialMarkersTest, TheMemoryImprintPageMasksItsStatsThenItsMaterial) {
    auto esper = std::make_shared<UserEsperData>();
    esper->tid = 10101;
    esper->esperId = "E1";
    esper->level = 10;
    esper->limitBreak = 1;
    esper->skillLevel = {1, 1, 1, 1};
    // The whole list is replaced, so the screen, whose UpdateUI gets no esper here, finds just
    // this one.
    User().esperList = std::make_shared<UserMap<int, UserEsperData>>();
    (*User().esperList)[esper->tid] = esper;
    PrefabCreator::CreateBundleSUI<CharacterInformation>([](CharacterInformation* s) { s->UpdateUI(); });
    CharacterInformation* screen = Get<CharacterInformation>();
    ASSERT_NE(screen, nullptr);
    CharacterInformationMemoryImprintUpgradePage* page = screen->m_MemoryImprintUpgradeTab.Get();
    // The page is switched on and filled by hand instead of through a tab touch.
    page->GetSceneObject()->SetActive(true);
    page->UpdateSelectSlot(1);
    page->UpdateUI(esper);
    for (const auto& [id, key] : {std::pair{120000, TutorialData::kKEY_CHARACTERINFORMATION_OVERCLOCK_STAT},
                                  std::pair{120001, TutorialData::kKEY_CHARACTERINFORMATION_OVERCLOCK_MATERIAL}}) {
        SCOPED_TRACE(id);
        // Time must pass before each step is current: once after the page is filled, and again
        // after the click that ends the first step.
        Run(0.55f);
        TutorialData* step = TutorialManager::Instance()->CurrentData();
        ASSERT_NE(step, nullptr);
        ASSERT_EQ(step->ID(), id);
        const engine::Transform* element =
            TutorialData::GetObjectRectTransform<TutorialRect>([key](const TutorialRect& marker) { return marker.Key == key; });
        ASSERT_NE(element, nullptr);
        // Markers are found by key alone, so this makes sure that the one found belongs to this
        // page and not to another part of the screen.
        EXPECT_TRUE(element->IsChildOf(page->GetSceneObject()->GetTransform()));
        const engine::Rect shown = TutorialData::GetScreenRectFromRectTransform(element);
        EXPECT_EQ(step->MaskRect.x, shown.x);
        EXPECT_EQ(step->MaskRect.y, shown.y);
        // An element with an empty rectangle could still match in position, so the mask must also
        // have a width.
        EXPECT_GT(step->MaskRect.width, 0.0f);
        pointer::Click();
    }
    // Steps 120000 and 120001 make up group 1200. The click on the second finishes it, and only
    // then is a single save request expected.
    ASSERT_EQ(m_Network.Pending().size(), 1u) << "the last touch saves the group";
    EXPECT_EQ(ScriptedNetwork::Body(m_Network.Pending()[0])["groupId"].AsInt(), 1200);
}

TEST_F(CharacterTutorialMarkersTest, TheGuideTabExplainsThePairOverTheGuidePage) {
    auto esper = std::make_shared<UserEsperData>();
    esper->tid = 10101;
    esper->esperId = "E1";
    esper->level = 10;
    esper->skillLevel = {1, 1, 1, 1};
    User().esperList = std::make_shared<UserMap<int, UserEsperData>>();
    (*User().esperList)[esper->tid] = esper;
    PrefabCreator::CreateBundleSUI<CharacterInformation>([](CharacterInformation* s) { s->UpdateUI(); });
    CharacterInformation* screen = Get<CharacterInformation>();
    ASSERT_NE(screen, nullptr);
    Run(1.0f);
    // Calls the tab's touch handler directly, after the screen has had a second to settle, and the
    // guide explanation starts from there.
    screen->OnLeftTabTouchEvent(CharacterInformation::kTAB_TYPE::Guide);
    Run(1.0f);
    ASSERT_NE(TutorialManager::Instance()->CurrentData(), nullptr);
    // The first step, 60000, is only checked for its id; the click moves on to 60001, whose mask
    // lies over the pair effect.
    EXPECT_EQ(TutorialManager::Instance()->CurrentData()->ID(), 60000);
    pointer::Click();
    Run(0.35f);
    TutorialData* step = TutorialManager::Instance()->CurrentData();
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->ID(), 60001);
    const engine::Transform* element = TutorialData::GetObjectRectTransform<TutorialRect>(
        [](const TutorialRect& marker) { return marker.Key == TutorialData::kKEY_GUIDING_PAIR_EFFECT_RECT; });
    ASSERT_NE(element, nullptr);
    // Here the marker only has to lie somewhere under the screen, a looser check than the page
    // check in the imprint test.
    EXPECT_TRUE(element->IsChildOf(screen->GetSceneObject()->GetTransform()));
    EXPECT_EQ(step->MaskRect.x, TutorialData::GetScreenRectFromRectTransform(element).x);
    EXPECT_GT(step->MaskRect.width, 0.0f);
}

} // namespace
