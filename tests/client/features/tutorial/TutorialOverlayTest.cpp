/*
 * Tests how the tutorial view draws a step: the cover, the four blockers round the hole, the glow,
 * the bubble and their clips. Draw puts one probe step in place of a group, sets its fields and
 * starts the group, so each check reads the view as the runner left it. Tests that draw more than
 * once dispose the run in between, so that the next step starts afresh.
 */
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "client/foundation/text/TextManager.h"
#include "engine/ui/Screen.h"

namespace {

class TutorialOverlayTest : public TutorialTest {
protected:
    // Draws one probe step with these fields through the runner.
    ProbeStep* Draw(engine::Rect mask, bool noneBlocker, bool noneTouch, int tableIndex) {
        // The fields are set before the group starts, because the view reads them when the step is
        // drawn. Each call replaces the group again, and the fixture's teardown undoes the
        // replacements newest first.
        ProbeStep* step = Probes(kGROUP::HardStage, {{1, 0}})[0];
        step->MaskRect = mask;
        step->IsNoneBlocker = noneBlocker;
        step->IsNoneTouchActive = noneTouch;
        step->TableIndex = tableIndex;
        Runner()->StartTutorialGroup(kGROUP::HardStage);
        return step;
    }
    static constexpr int kLINE = 404;
};

TEST_F(TutorialOverlayTest, TheCoverBlockersAndGlowFollowTheHoleAndTheFlags) {
    // An empty rectangle means no hole. The one at the origin has a size but x and y of 0, which
    // the cover and the glow treat differently.
    const engine::Rect none{}, hole{300, 200, 160, 90}, holeAtOrigin{0, 0, 160, 90};
    struct Row {
        const char* Name;
        engine::Rect Mask;
        bool NoneBlocker, NoneTouch;
        int TableIndex;
        bool Cover, Blockers, Glow;
    };
    // The cover is on with the no-touch flag, or when a line is shown and the mask lies at 0, 0.
    // The blockers need a hole and no glow-only flag, while the glow needs just a hole.
    const Row rows[] = {
        {"no hole, no-touch flag", none, false, true, 0, true, false, false},
        {"no hole, a line", none, false, false, kLINE, true, false, false},
        {"no hole, no line", none, false, false, 0, false, false, false},
        {"hole", hole, false, false, kLINE, false, true, true},
        {"hole, no-touch flag", hole, false, true, 0, true, true, true},
        {"hole, glow only, no-touch flag", hole, true, true, 0, true, false, true},
        {"hole, glow only", hole, true, false, 0, false, false, true},
        {"hole at the origin with a line counts as none for the cover", holeAtOrigin, false, false, kLINE, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        Draw(row.Mask, row.NoneBlocker, row.NoneTouch, row.TableIndex);
        EXPECT_EQ(CoverOn(), row.Cover);
        // The four blockers go on and off together; a single one left out would open a side of the
        // hole.
        for (const auto& blocker : {View()->m_TopBlocker, View()->m_BottomBlocker, View()->m_LeftBlocker, View()->m_RightBlocker})
            EXPECT_EQ(Shown(blocker), row.Blockers);
        EXPECT_EQ(Shown(View()->m_GlowImage), row.Glow);
        Runner()->DisposeObject();
    }
}

TEST_F(TutorialOverlayTest, TheHoleGrowsByAMarginInProportionToTheScreenWidth) {
    const engine::Rect mask{300, 200, 160, 90};
    struct Row {
        int Width;
        float Margin;
    };
    // The margin is 20 at a width of 1560 and doubles with it. At 1560 the left edge is (300 - 20)
    // / 1560, about 0.179, and at 3120 it is (300 - 40) / 3120, about 0.083.
    for (const Row& row : {Row{1560, 20}, Row{3120, 40}}) {
        SCOPED_TRACE(row.Width);
        // Set before the step is drawn, as the anchors are worked out from the screen size at that
        // time.
        engine::Screen::SetResolution(row.Width, 720);
        const float w = static_cast<float>(row.Width), h = 720;
        const engine::Vector2 min{(mask.x - row.Margin) / w, (mask.y - row.Margin) / h};
        // The height stays 720, but the margin follows the width on both axes: the upper edge is
        // 310 / 720 in the first row and 330 / 720 in the second.
        const engine::Vector2 max{(mask.x + mask.width + row.Margin) / w, (mask.y + mask.height + row.Margin) / h};
        Draw(mask, false, false, 0);
        engine::Transform* glow = View()->m_GlowImage.Get();
        EXPECT_FLOAT_EQ(glow->AnchorMin().x, min.x);
        EXPECT_FLOAT_EQ(glow->AnchorMin().y, min.y);
        EXPECT_FLOAT_EQ(glow->AnchorMax().x, max.x);
        EXPECT_FLOAT_EQ(glow->AnchorMax().y, max.y);
        // The blockers close round the hole.
        EXPECT_FLOAT_EQ(View()->m_TopBlocker->AnchorMin().y, max.y);
        EXPECT_FLOAT_EQ(View()->m_BottomBlocker->AnchorMax().y, min.y);
        EXPECT_FLOAT_EQ(View()->m_LeftBlocker->AnchorMax().x, min.x);
        EXPECT_FLOAT_EQ(View()->m_RightBlocker->AnchorMin().x, max.x);
        // The right blocker ends at the hole's upper edge, where the top blocker begins, so the
        // two meet without overlapping.
        EXPECT_FLOAT_EQ(View()->m_RightBlocker->AnchorMax().y, max.y);
        Runner()->DisposeObject();
    }
}

TEST_F(TutorialOverlayTest, TheBubbleShowsTheRowsPortraitAndLineWithRoomForTheArrow) {
    const TutorialDialogueData* row = TableManager::Instance()->GetTutorialData(kLINE);
    ASSERT_NE(row, nullptr);
    Draw({}, false, false, kLINE);
    EXPECT_TRUE(Shown(View()->m_ObjectOfIcon));
    EXPECT_TRUE(Shown(View()->m_ObjectOfText));
    // Three spaces follow the line's text to leave room for the arrow, so a comparison with the
    // bare text would fail.
    EXPECT_EQ(View()->m_TextOfBubble->GetText(), TextManager::Instance()->GetBundleText(row->Index_DESC) + "   ");
    Runner()->DisposeObject();

    // The no-touch flag still gives the step something to draw, but table index 0 leads to no row
    // and so to no bubble.
    Draw({}, false, true, 0);
    EXPECT_FALSE(Shown(View()->m_ObjectOfIcon)) << "a step without a row shows no bubble";
    EXPECT_FALSE(Shown(View()->m_ObjectOfText));
}

TEST_F(TutorialOverlayTest, TheClipsRunFromShowToLoopAndTheShowClipBringsTheBubbleIn) {
    struct Row {
        const char* Name;
        engine::Rect Mask;
        bool PopupLoops;
    };
    for (const Row& row : {Row{"with a hole", {300, 200, 160, 90}, true}, Row{"without a hole", {}, false}}) {
        SCOPED_TRACE(row.Name);
        Draw(row.Mask, false, false, kLINE);
        // One second is enough for the show clips to end and the loops to take over.
        Run(1.0f);
        // The popup's loop belongs to the hole, so without one it must not play, while the bubble
        // loops in both rows.
        EXPECT_EQ(View()->m_AnimationOfPopup->IsPlaying(View()->kTUTORIAL_LOOP), row.PopupLoops);
        EXPECT_TRUE(View()->m_AnimationOfBubble->IsPlaying(View()->kTUTORIAL_BUBBLE_LOOP)) << "the bubble came in and loops";
        Runner()->DisposeObject();
        // Disposing must end both clip routines, the popup's and the bubble's, or one could start
        // a loop after the run is over.
        EXPECT_FALSE(View()->IsClipRoutineRunning(true));
        EXPECT_FALSE(View()->IsClipRoutineRunning(false));
        // The clips are stopped by hand, so that a loop left from the row with a hole is not found
        // playing in the row without one.
        View()->m_AnimationOfPopup->Stop();
        View()->m_AnimationOfBubble->Stop();
    }
}

} // namespace
