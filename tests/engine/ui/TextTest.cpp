#include <string>

#include "UITestSupport.h"

using namespace engine;

class TextTest : public UIFixture {};

// Font size 20 on the test font: scale 2, so 10 per character, 5 per space, 20 per wide
// character, and 20 per line.
TEST_F(TextTest, PreferredWidthFollowsTheFontMetricsAndSkipsTags) {
    Text* text = MakeText("Label", Root(), {1000, 100}, 20, "");
    struct Case {
        const char* Source;
        float Width;
    };
    const Case cases[] = {
        {"abc", 30},
        {"ab cd", 45},
        {"ab  ", 20},                                  // trailing spaces take no width
        {"\xEA\xB0\x80\xEB\x82\x98", 40},              // two Hangul syllables are wide
        {"<b>ab</b><color=#FF0000>c</color>", 30},     // tags have no width
        {"a<size=200%>b</size>", 30},                  // a doubled character
        {"a<unknown>", 10 + 9 * 10},                   // an unknown tag is text
        {"ab\ncdef", 40},                              // the longest line
        {"", 0},
    };
    for (const Case& c : cases) {
        text->SetText(c.Source);
        EXPECT_FLOAT_EQ(text->PreferredWidth(), c.Width) << c.Source;
    }
    text->SetText("<b>ab</b>");
    EXPECT_EQ(text->GetText(), "<b>ab</b>") << "the string is kept as given";
    EXPECT_EQ(text->ParsedText(), "ab");
}

TEST_F(TextTest, WrapsWordsInTheRectangleAndCountsLinesAfterLayout) {
    Text* text = MakeText("Label", Root(), {70, 100}, 20, "aaa bbb ccc");
    EXPECT_EQ(text->GetTextInfo().LineCount, 0) << "nothing is laid out until asked";
    text->ForceMeshUpdate();
    const TextInfo& info = text->GetTextInfo();
    ASSERT_EQ(info.LineCount, 2);
    EXPECT_EQ(info.LineInfo[0].CharacterCount, 8) << "\"aaa bbb \"";
    EXPECT_FLOAT_EQ(info.LineInfo[0].Width, 65);
    EXPECT_EQ(info.WordCount, 3);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 40);

    text->SetLineSpacing(10); // a tenth of the font size (2 units) between lines
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 42);

    text->SetText("aaaaaaaaaa"); // one word of 100 in 70 breaks inside the word
    text->ForceMeshUpdate();
    EXPECT_EQ(text->GetTextInfo().LineCount, 2);
    text->SetEnableWordWrapping(false);
    text->ForceMeshUpdate();
    EXPECT_EQ(text->GetTextInfo().LineCount, 1);

    text->SetText("a\n\nb");
    text->ForceMeshUpdate();
    EXPECT_EQ(text->GetTextInfo().LineCount, 3);
}

TEST_F(TextTest, FramePassLaysOutChangedTexts) {
    Text* text = MakeText("Label", Root(), {25, 100}, 20, "ab ab ab");
    Frame();
    EXPECT_EQ(text->GetTextInfo().LineCount, 3);
    text->GetTransform()->SetSizeDelta({1000, 100});
    Frame();
    EXPECT_EQ(text->GetTextInfo().LineCount, 1) << "a new width lays the text out again";
}

TEST_F(TextTest, AutoSizeFindsTheLargestSizeThatFits) {
    Text* text = MakeText("Label", Root(), {100, 20}, 36, "aaaa");
    text->SetEnableAutoSizing(true);
    text->SetFontSizeMin(5);
    text->SetFontSizeMax(40);
    text->ForceMeshUpdate();
    // Four characters need twice the size in width and one line needs the size in height.
    EXPECT_LE(text->ActiveFontSize(), 20.0f);
    EXPECT_GT(text->ActiveFontSize(), 19.9f);
    EXPECT_FLOAT_EQ(text->FontSize(), 36) << "the set size stays";

    text->SetFontSizeMax(12);
    text->ForceMeshUpdate();
    EXPECT_FLOAT_EQ(text->ActiveFontSize(), 12) << "the maximum caps it";
}

TEST_F(TextTest, CharacterQuadsFollowAlignmentAndCarryVertexColours) {
    Text* text = MakeText("Label", Root(), {100, 40}, 20, "a<color=#FF000080>b</color> c");
    text->SetAlignment(kTEXT_ALIGNMENT::Center);
    text->SetColor({1, 1, 1, 0.5f});
    text->ForceMeshUpdate();
    const TextInfo& info = text->GetTextInfo();
    ASSERT_EQ(info.CharacterCount, 4);
    // "ab c" is 35 wide, centred in [-50, 50]; the line (20 high) centred in [-20, 20].
    EXPECT_FLOAT_EQ(info.CharacterInfo[0].BottomLeft.x, -17.5f);
    EXPECT_FLOAT_EQ(info.CharacterInfo[0].TopLeft.y, 10);
    EXPECT_FLOAT_EQ(info.CharacterInfo[0].BottomLeft.y, -10);
    EXPECT_FLOAT_EQ(info.CharacterInfo[3].BottomLeft.x, 7.5f);
    EXPECT_FALSE(info.CharacterInfo[2].IsVisible);
    EXPECT_EQ(info.CharacterInfo[3].VertexIndex, 8);
    ASSERT_EQ(info.MeshInfo[0].VertexCount(), 12);
    EXPECT_EQ(info.MeshInfo[0].Colors32[0], (Color32{255, 255, 255, 128}));
    EXPECT_EQ(info.MeshInfo[0].Colors32[4], (Color32{255, 0, 0, 64})) << "tag colour, faded by the text's alpha";

    TextInfo& edit = text->GetTextInfoMutable();
    int v = edit.CharacterInfo[3].VertexIndex;
    for (int k = 0; k < 4; ++k) edit.MeshInfo[0].Colors32[v + k] = {0, 255, 0, 255};
    text->UpdateVertexData();
    EXPECT_EQ(text->GetTextInfo().MeshInfo[0].Colors32[v + 2], (Color32{0, 255, 0, 255}));
    text->ForceMeshUpdate();
    EXPECT_EQ(text->GetTextInfo().MeshInfo[0].Colors32[v + 2], (Color32{255, 255, 255, 128})) << "a new layout starts over";
}
