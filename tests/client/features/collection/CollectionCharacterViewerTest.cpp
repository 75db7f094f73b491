/*
 * Drives the collection character viewer through its tabs, modes and ways back, and checks what is
 * shown, which clips were blended and which screens stay open. The fixture opens a viewer from a
 * character table row, fills it inside the creation callback and steps a frame before a test uses
 * it. Tests then call the viewer's and its pages' handlers, or send taps and the back key through
 * the input driver. Time is part of most checks: a result read at once is told apart from one that
 * needs a delay, a move or a clip to end. Screens live in a shared instance manager, so teardown
 * destroys them before the base fixture goes down.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/common/PopupFixture.h"
#include "client/data/tables/ConfigData.h"
#include "client/features/character/growth/CharacterInformationMemoryImprintSlot.h"
#include "client/features/collection/CollectionCharacter.h"
#include "client/features/collection/CollectionCharacterCutScene.h"
#include "client/features/collection/CollectionScreens.h"
#include "client/services/render/ResourcesLoad.h"

namespace {

using Mode = CollectionCharacter::kTAB_TYPE;
using E = kCOLLECTION_ESPER_TAB;
using G = kCOLLECTION_GUIDE_TAB;
using Pos = CollectionCharacterStanding::kPOS_TYPE;

// Esper 10101 has a standing skeleton with faces Face_00 to Face_03, a
// face-limit row of 1 to 2, two costumes (the second an outfit) and profile
// texts; guide group 2101 has profile texts and no element.
class CollectionViewerTest : public PopupTest {
protected:
    // The templates must be registered before a test opens a viewer, since creation goes through
    // the prefab creator.
    void SetUp() override {
        PopupTest::SetUp();
        RegisterCollectionScreenTemplates();
    }
    // Runs for types a test may never have opened, so a test that stops at a failed ASSERT needs
    // no clean-up of its own. The frame after the destroys comes before the base teardown, while
    // the fixture is still up.
    void TearDown() override {
        UIInstanceManager::Instance()->Destroy<CollectionCharacterCutScene>();
        UIInstanceManager::Instance()->Destroy<CollectionCharacterRotation>();
        UIInstanceManager::Instance()->Destroy<CollectionCharacter>();
        Frame();
        PopupTest::TearDown();
    }
    // The lambda hands the row over during creation, so the first frame already runs with data. As
    // the function returns a value, gtest's ASSERT macros can't be used here; callers assert on
    // the returned viewer instead.
    static CollectionCharacter* Open(int index) {
        const CharacterData* row = TableManager::Instance()->GetCharacterData(index);
        EXPECT_NE(row, nullptr);
        PrefabCreator::CreateBundleSUI<CollectionCharacter>([row](CollectionCharacter* v) { v->UpdateUI(row); });
        Frame();
        return Get<CollectionCharacter>();
    }
    // An unset reference counts as hidden, so a false result covers both a part that is not there
    // and one whose object is inactive.
    template <typename T>
    static bool Shown(const engine::Ref<T>& part) {
        return part.Get() && part->GetSceneObject()->ActiveSelf();
    }
    // Counts exact matches over the whole recorded list, not just the clips since the last event.
    static int Count(const CollectionCharacter& v, const std::string& clip) {
        return static_cast<int>(std::count(v.BlendedClips().begin(), v.BlendedClips().end(), clip));
    }
    static float StandingX(const CollectionCharacter& v) { return v.m_Standing->GetSceneObject()->GetTransform()->AnchoredPosition().x; }
};

// Each case gets a fresh viewer, so nothing carries over from one row to the next. The ten flags
// are compared as one vector, which also catches a part that stays visible when it should have
// gone.
TEST_F(CollectionViewerTest, PartsShowByModeAndTabs) {
    struct Case {
        int index;
        E esperTab;
        G guideTab;
        Mode mode;
        // standing, top tab, esper tab, guide tab, profile, view mode, detail, skill, imprint, guide list
        std::vector<bool> shown;
    };
    // The flags follow the order in which the parts are read below; a new part needs a place in
    // both. For example, the Skill row has 1 for the top tab, esper tab and skill page and 0 for
    // the rest, so the standing is hidden there, while Detail keeps it.
    const std::vector<Case> cases{
        {10101, E::Profile, G::None, Mode::Profile, {1, 1, 1, 0, 1, 0, 0, 0, 0, 0}},
        {10101, E::Detail, G::None, Mode::Profile, {1, 1, 1, 0, 0, 0, 1, 0, 0, 0}},
        {10101, E::Skill, G::None, Mode::Profile, {0, 1, 1, 0, 0, 0, 0, 1, 0, 0}},
        {10101, E::MemoryImprint, G::None, Mode::Profile, {0, 1, 1, 0, 0, 0, 0, 0, 1, 0}},
        {10101, E::Profile, G::None, Mode::HideUI, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {10101, E::Profile, G::None, Mode::Custom, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2101, E::None, G::Profile, Mode::Profile, {1, 1, 0, 1, 1, 0, 0, 0, 0, 0}},
        {2101, E::None, G::GuideList, Mode::Profile, {0, 1, 0, 1, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        CollectionCharacter* v = Open(c.index);
        ASSERT_NE(v, nullptr);
        // 10101 opens on its profile tab and 2101 on its guide profile, both in profile mode, so
        // events are sent just for cases that differ from that. The tab is chosen before the mode.
        if (c.esperTab != E::Profile && c.esperTab != E::None) v->OnEsperChangeTabEvent(c.esperTab);
        if (c.guideTab == G::GuideList) v->OnGuideChangeTabEvent(c.guideTab);
        if (c.mode != Mode::Profile) v->ChangeTab(c.mode);
        const std::vector<bool> shown{Shown(v->m_Standing), Shown(v->m_TopTab), Shown(v->m_EsperLeftTab), Shown(v->m_GuideLeftTab),
                                      Shown(v->m_Profile), v->m_ObjectOfViewMode->ActiveSelf(), Shown(v->m_Detail),
                                      Shown(v->m_Skill), Shown(v->m_MemoryImprint), Shown(v->m_GuideList)};
        // c is a reference into cases, so the pointer difference is the row's position; looping
        // over copies would make it meaningless.
        EXPECT_EQ(shown, c.shown) << "case " << (&c - cases.data());
        // The old viewer has to be gone before the next Open, which looks the viewer up by type.
        UIInstanceManager::Instance()->Destroy<CollectionCharacter>();
        Frame();
    }
}

// The standing's object goes inactive at once, but its hide clip is blended after a short delay.
// The test follows that pending blend to its end and then through a cancel.
TEST_F(CollectionViewerTest, LeavingTheProfileForSkillHidesTheStandingThenBlendsItsHideClip) {
    CollectionCharacter* v = Open(10101);
    ASSERT_NE(v, nullptr);
    v->OnEsperChangeTabEvent(E::Skill);
    EXPECT_FALSE(Shown(v->m_Standing));
    // The order counts: the new page's show clip comes before the old page's hide clip. Opening
    // has added nothing to the list, and the standing's hide clip is not in it yet.
    EXPECT_EQ(v->BlendedClips(), (std::vector<std::string>{CollectionCharacter::kSKILL_SHOW, CollectionCharacter::kPROFILE_HIDE}));
    EXPECT_TRUE(v->IsStandingHidePending());
    Run(0.1f);
    EXPECT_FALSE(v->IsStandingHidePending());
    EXPECT_EQ(Count(*v, CollectionCharacter::kSTANDING_HIDE), 1);
    ASSERT_NE(v->m_Skill->PreviewData(), nullptr);
    EXPECT_EQ(v->m_Skill->PreviewData()->tid, 10101);

    // A change before the delay ends cancels the pending blend.
    v->OnEsperChangeTabEvent(E::Profile);
    // Profile shows the standing again and MemoryImprint hides it, which starts a new delay.
    // Detail then needs the standing back before that delay has passed.
    v->OnEsperChangeTabEvent(E::MemoryImprint);
    EXPECT_TRUE(v->IsStandingHidePending());
    v->OnEsperChangeTabEvent(E::Detail);
    EXPECT_FALSE(v->IsStandingHidePending());
    // The size is taken after the cancel. Running 0.2, twice the time that let the first blend
    // through, would add an entry if the blend were still waiting.
    const size_t blended = v->BlendedClips().size();
    Run(0.2f);
    EXPECT_EQ(v->BlendedClips().size(), blended);
    EXPECT_EQ(v->BlendedClips().back(), CollectionCharacter::kSTANDING_SHOW);

    // The selected tab again changes nothing, nor refills the page.
    v->m_Detail->OnTouchMaxLevel();
    // The raised level serves as a marker: a refilled page would be back at level 1, so an
    // unchanged maxLevel shows that the page was left alone.
    const int maxLevel = v->m_Detail->PreviewData()->level;
    EXPECT_GT(maxLevel, 1);
    v->OnEsperChangeTabEvent(E::Detail);
    EXPECT_EQ(v->BlendedClips().size(), blended);
    EXPECT_EQ(v->m_Detail->PreviewData()->level, maxLevel);
}

// Calls the static face filter directly on a loaded skeleton, so no viewer is opened.
TEST_F(CollectionViewerTest, TheFaceLimitRowNarrowsTheFaces) {
    auto skeleton = ResourcesLoad::LoadSpinePlayableLD(10101);
    ASSERT_NE(skeleton, nullptr);
    auto row = [](std::vector<float> values) {
        ConfigData config;
        config.ConfigKey = "Book_FaceChip_test";
        for (float value : values) config.ConfigValue.push_back(ConfigValue{value});
        return config;
    };
    // The values are the character's index, then the lowest and highest face number. With 1 and 3,
    // Face_00 falls outside and three faces are left. Without a row, or with a row that stops
    // after the index, all four pass and Face_00 comes last rather than first.
    const ConfigData oneToThree = row({10101, 1, 3});
    const ConfigData noBounds = row({10101});
    struct Case {
        // A pointer, so that null can stand for a character without a limit row.
        const ConfigData* limit;
        std::vector<std::string> faces;
    };
    for (const Case& c : {Case{&oneToThree, {"Face_01", "Face_02", "Face_03"}}, Case{nullptr, {"Face_01", "Face_02", "Face_03", "Face_00"}},
                          Case{&noBounds, {"Face_01", "Face_02", "Face_03", "Face_00"}}}) {
        std::vector<std::string> names;
        for (const auto& [number, name] : CollectionCharacterStanding::FaceAnimations(*skeleton, c.limit)) names.push_back(name);
        EXPECT_EQ(names, c.faces);
    }
}

TEST_F(CollectionViewerTest, CustomModeTriesFacesAndBackReturnsToTheProfile) {
    CollectionCharacter* v = Open(10101);
    ASSERT_NE(v, nullptr);
    // Open has stepped one frame; this makes two, the number after which the standing is fitted
    // and has its face.
    Frame();
    v->m_Profile->OnTouchFace();
    EXPECT_EQ(v->TabType(), Mode::Custom);
    ASSERT_TRUE(Shown(v->m_Custom));
    CollectionCharacterCustom& custom = *v->m_Custom;
    // The sample's row lets Face_01 and Face_02 through: two cells, playing Face_00 and Face_01.
    EXPECT_EQ(custom.Faces().size(), 2u);
    // The cells are read a frame after the mode opens, and one live cell is expected for each
    // face.
    Frame();
    std::vector<engine::SceneObject*> cells = custom.m_ScrollOfFace->LiveCells();
    ASSERT_EQ(cells.size(), 2u);
    // A tap through the input driver covers the cell's own wiring as well. The second cell must
    // set index 1 both in the custom page and on the standing, and take the selection from the
    // first.
    ASSERT_TRUE(engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(cells[1])));
    EXPECT_EQ(custom.CurrentFaceIndex(), 1);
    EXPECT_EQ(v->m_Standing->CurrentFace(), 1);
    EXPECT_TRUE(cells[1]->GetComponent<CollectionFaceCustomSlot>()->IsSelected());
    EXPECT_FALSE(cells[0]->GetComponent<CollectionFaceCustomSlot>()->IsSelected());

    // The costume toggle resets the face and moves the art; the index stays within the costumes.
    custom.m_ToggleOfCostume->SetIsOn(true);
    EXPECT_EQ(custom.CurrentFaceIndex(), 0);
    EXPECT_EQ(v->m_Standing->CurrentFace(), 0);
    // The art moves over time, so its position is read after 0.6 has run.
    Run(0.6f);
    EXPECT_FLOAT_EQ(StandingX(*v), CollectionCharacterStanding::kCOSTUME_STANDING_POS);
    // From index 0 the first press reaches 1, the last of the two costumes. The second press
    // neither goes past it nor wraps round to 0.
    custom.OnTouchCostumeRight();
    EXPECT_EQ(custom.CurrentCostumeIndex(), 1);
    EXPECT_TRUE(custom.m_ObjectOfButton->ActiveSelf());
    custom.OnTouchCostumeRight();
    EXPECT_EQ(custom.CurrentCostumeIndex(), 1);
    custom.m_ToggleOfFace->SetIsOn(true);
    EXPECT_EQ(custom.CurrentCostumeIndex(), 0);
    EXPECT_FALSE(custom.m_ObjectOfButton->ActiveSelf());

    // A face other than 0 is set first, so that the return to 0 on Back is a real change. Back
    // here leaves custom mode and keeps the viewer; the position and the hidden custom page are
    // checked once the move has had time to end.
    custom.OnTouchFaceSlot(1);
    v->OnTouchBack();
    EXPECT_EQ(v->TabType(), Mode::Profile);
    EXPECT_EQ(custom.CurrentFaceIndex(), 0);
    EXPECT_EQ(v->m_Standing->CurrentFace(), 0);
    Run(0.6f);
    EXPECT_FLOAT_EQ(StandingX(*v), CollectionCharacterStanding::kDEFAULT_STANDING_POS);
    EXPECT_FALSE(Shown(v->m_Custom));
    EXPECT_TRUE(Shown(v->m_Profile));
    EXPECT_EQ(Get<CollectionCharacter>(), v);

    // The back key closes the whole viewer, custom mode or not.
    v->m_Profile->OnTouchFace();
    // Unlike OnTouchBack, the key does not step out of custom mode first. The viewer is marked at
    // once and is gone after 0.5.
    ASSERT_TRUE(engine::InputDriver::PressBack());
    EXPECT_TRUE(v->IsMarkingDestroy());
    Run(0.5f);
    EXPECT_EQ(Get<CollectionCharacter>(), nullptr);
}

TEST_F(CollectionViewerTest, HideUIAndTheZoomViewerKeepTheViewerOpen) {
    CollectionCharacter* v = Open(10101);
    ASSERT_NE(v, nullptr);
    v->m_Profile->OnTouchHide();
    EXPECT_EQ(v->TabType(), Mode::HideUI);
    EXPECT_FALSE(Shown(v->m_TopTab));
    v->OnTouchBack();
    EXPECT_EQ(v->TabType(), Mode::Profile);
    EXPECT_TRUE(Shown(v->m_TopTab));

    v->m_Profile->OnTouchRotation();
    // Long enough for a viewer marked for destruction to disappear, so finding the same one
    // afterwards shows that zooming did not close it.
    Run(0.5f);
    ASSERT_EQ(Get<CollectionCharacter>(), v);
    EXPECT_FALSE(v->IsMarkingDestroy());
    CollectionCharacterRotation* zoom = Get<CollectionCharacterRotation>();
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(zoom->Data(), nullptr);
    EXPECT_EQ(zoom->Data()->Index, 10101);
}

// The two characters are opposites: 10101 has a Voice line and no Objective, 2101 an Objective and
// no Voice. Both have a team line, which shows that lines are decided one by one and not by the
// kind of character alone.
TEST_F(CollectionViewerTest, TheProfileShowsOnlyLinesWithTexts) {
    using L = CollectionCharacterProfile::kLINE;
    TextManager* texts = TextManager::Instance();
    CollectionCharacter* v = Open(10101);
    ASSERT_NE(v, nullptr);
    CollectionCharacterProfile* p = v->m_Profile.Get();
    EXPECT_TRUE(p->IsLineShown(L::Age));
    EXPECT_EQ(p->LineText(L::Age), texts->GetBundleText(330130));
    EXPECT_FALSE(p->IsLineShown(L::Objective));
    EXPECT_TRUE(p->IsLineShown(L::Voice));
    EXPECT_EQ(p->LineText(L::Team), *texts->GetTeamTypeText(kTEAM_TYPE::CommandoRegiment));
    EXPECT_EQ(p->m_TextOfElemental->GetText(), "ENFORCE");
    EXPECT_TRUE(p->m_GachaIllustButton->ActiveSelf());
    EXPECT_FALSE(p->m_ObjectOfGuideDeco->ActiveSelf());
    UIInstanceManager::Instance()->Destroy<CollectionCharacter>();
    Frame();

    v = Open(2101);
    ASSERT_NE(v, nullptr);
    // p pointed into the viewer destroyed above, so it has to be fetched again from the new one.
    p = v->m_Profile.Get();
    EXPECT_TRUE(p->IsLineShown(L::Objective));
    EXPECT_FALSE(p->IsLineShown(L::Voice));
    EXPECT_EQ(p->LineText(L::Team), *texts->GetTeamTypeText(kTEAM_TYPE::CommandoRegiment));
    EXPECT_FALSE(p->m_ObjectOfElemental->ActiveSelf());
    EXPECT_FALSE(p->m_GachaIllustButton->ActiveSelf());
    EXPECT_TRUE(p->m_ObjectOfGuideDeco->ActiveSelf());
}

} // namespace

namespace {

TEST_F(CollectionViewerTest, TheCutScenePopupFitsTheIllustrationAndReplaysTheEntryOnClose) {
    CollectionCharacter* v = Open(10101);
    ASSERT_NE(v, nullptr);
    // Lets the viewer's entry clips end; otherwise the replay checked at the end could not be told
    // from the first run.
    Run(0.5f);
    v->m_Profile->OnTouchCutScene();
    Frame();
    CollectionCharacterCutScene* popup = Get<CollectionCharacterCutScene>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_ObjectOfEsperCutScene->ActiveSelf());
    EXPECT_TRUE(popup->m_ObjectOfGuideRoot->ActiveSelf());
    EXPECT_FALSE(popup->m_ObjectOfGuidingCutScene->ActiveSelf());
    ASSERT_NE(popup->m_ImageOfEsperCutScene->GetSprite(), nullptr);
    // The sample's 1400 x 1000 illustration fits the screen's height less the margin.
    const engine::Vector2 size = popup->m_ImageOfEsperCutScene->GetTransform()->SizeDelta();
    // A height of 700 from 1000 is a scale of 0.7, and 1400 x 0.7 gives the width of 980, so the
    // proportions are kept.
    EXPECT_FLOAT_EQ(size.y, 700);
    EXPECT_FLOAT_EQ(size.x, 980);

    // A guide card shows its guiding-skill picture at its own size.
    popup->UpdateUI(TableManager::Instance()->GetGuideData(20101));
    // The same popup is refilled in place, so the esper objects must be switched off as well as
    // the guide picture switched on.
    EXPECT_FALSE(popup->m_ObjectOfEsperCutScene->ActiveSelf());
    EXPECT_FALSE(popup->m_ObjectOfGuideRoot->ActiveSelf());
    EXPECT_TRUE(popup->m_ObjectOfGuidingCutScene->ActiveSelf());
    ASSERT_NE(popup->m_ImageOfGuidingCutScene->GetSprite(), nullptr);
    // The sample's picture is 512 x 1024.
    EXPECT_EQ(popup->m_ImageOfGuidingCutScene->GetTransform()->SizeDelta(), engine::Vector2(512, 1024));

    // Not playing just before the key and playing just after it, so the replay comes from the
    // close itself and does not wait for the popup to go.
    EXPECT_FALSE(v->m_SubAnimation->IsPlaying(v->m_AnimationNameShowEsperLeftTab));
    ASSERT_TRUE(engine::InputDriver::PressBack());
    EXPECT_TRUE(v->m_SubAnimation->IsPlaying(v->m_AnimationNameShowEsperLeftTab));
    Run(0.5f);
    EXPECT_EQ(Get<CollectionCharacterCutScene>(), nullptr);
    EXPECT_EQ(Get<CollectionCharacter>(), v);
}

} // namespace

namespace {

// While a page reports IsHaveToClose, Back is spent on that page's panel and the viewer is not
// marked for destruction. It takes a further Back, with the panel gone, to close the viewer.
TEST_F(CollectionViewerTest, BackClosesAnOpenInfoPanelBeforeTheViewer) {
    CollectionCharacter* v = Open(10101);
    ASSERT_NE(v, nullptr);
    // Skill: a selection opens the info panel; Back clears it and hides the panel when its clip ends.
    v->OnEsperChangeTabEvent(E::Skill);
    CollectionCharacterEsperSkill* skill = v->m_Skill.Get();
    EXPECT_FALSE(skill->IsHaveToClose());
    skill->OnChangeSkillSlotSelectEvent(kSkillType::Active);
    EXPECT_TRUE(skill->IsHaveToClose());
    v->OnTouchBack();
    EXPECT_FALSE(v->IsMarkingDestroy());
    EXPECT_TRUE(skill->IsHaveToClose()) << "the panel stays until its hide clip ends";
    Run(0.5f);
    EXPECT_FALSE(skill->IsHaveToClose());

    // Memory imprint: the same through a step slot's touch.
    v->OnEsperChangeTabEvent(E::MemoryImprint);
    CollectionCharacterEsperMemoryImprint* imprint = v->m_MemoryImprint.Get();
    ASSERT_FALSE(imprint->m_ListOfMemoryImprintSlots.empty());
    imprint->m_ListOfMemoryImprintSlots[0]->OnTouchSlot();
    EXPECT_TRUE(imprint->IsHaveToClose());
    EXPECT_TRUE(imprint->m_ListOfMemoryImprintSlots[0]->IsSelected());
    // The slot loses its selection at once, while the panel's state is read after its clip has had
    // time to end.
    v->OnTouchBack();
    EXPECT_FALSE(v->IsMarkingDestroy());
    EXPECT_FALSE(imprint->m_ListOfMemoryImprintSlots[0]->IsSelected());
    Run(0.5f);
    EXPECT_FALSE(imprint->IsHaveToClose());

    // With the panel closed, Back in the profile mode closes the viewer.
    v->OnTouchBack();
    EXPECT_TRUE(v->IsMarkingDestroy());
}

// Creates the viewer without Open, which would step a frame before the transparent state could be
// read.
TEST_F(CollectionViewerTest, TheStandingStaysTransparentUntilFittedAFrameLater) {
    const CharacterData* row = TableManager::Instance()->GetCharacterData(10101);
    PrefabCreator::CreateBundleSUI<CollectionCharacter>([row](CollectionCharacter* v) { v->UpdateUI(row); });
    CollectionCharacter* v = Get<CollectionCharacter>();
    ASSERT_NE(v, nullptr);
    engine::spine::SkeletonGraphic* graphic = v->m_Standing->m_SkeletonGraphic.Get();
    ASSERT_NE(graphic->SkeletonDataAsset(), nullptr);
    // The skeleton is already assigned at this point, so the zero alpha hides art that is there
    // but not yet fitted.
    EXPECT_EQ(graphic->GetColor().a, 0.0f);
    Frame();
    Frame();
    EXPECT_EQ(graphic->GetColor(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(v->m_Standing->CurrentFace(), 0);
}

} // namespace
