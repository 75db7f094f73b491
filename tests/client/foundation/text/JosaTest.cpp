#include <string>
#include <vector>

#include "TextFixture.h"
#include "client/foundation/text/Josa.h"

using JosaTest = TextTest;

TEST_F(JosaTest, ParticlesFollowTheLastSyllable) {
    struct Case {
        std::string Input, Expected;
    };
    const std::vector<Case> cases = {
        {"사람(이)가", "사람이"},
        {"나무(이)가", "나무가"},
        {"책(와)과 펜", "책과 펜"},
        {"나(와)과 너", "나와 너"},
        {"검(을)를", "검을"},
        {"바다(을)를", "바다를"},
        {"물(은)는", "물은"},
        {"민준(아)야", "민준아"},
        {"철수(아)야", "철수야"},
        {"별(이)여", "별이여"},
        {"말(이)라", "말이라"},
        {"바다(이)라", "바다라"},
        {"집(이)에", "집이에"},
        {"친구(이)랑", "친구랑"},
        {"사람(이가)가", "사람이가"},
        {"나무(이와)와", "나무와"},
        // (으)로 treats a final ㄹ like a vowel.
        {"길(으)로", "길로"},
        {"집(으)로", "집으로"},
        {"바다(으)로", "바다로"},
        // Tags between the word and the marker are looked through.
        {"<color=#ff0000>검</color>(을)를", "<color=#ff0000>검</color>을"},
        {"<b><color=#ff0000>검</color></b>(을)를", "<b><color=#ff0000>검</color></b>을"},
        {"<b>바다</b>(으)로", "<b>바다</b>로"},
        {"<b>검</b>(을)를", "<b>검</b>을"},
        // Not a Hangul syllable: the vowel form.
        {"3(이)가", "3가"},
        {"HP(이)가", "HP가"},
        {"ㄱ(이)가", "ㄱ가"},
        // Nothing before the marker: the consonant form.
        {"(이)가 먼저", "이 먼저"},
        // The search for a tag's start stops at the third character; without one the first
        // character decides, here the "<" of a tag.
        {"<b></b>(이)가", "<b></b>가"},
        {"<b>(이)가", "<b>가"},
        {"검>(을)를", "검>을"},
        {"a>(을)를", "a>를"},
        {"<i>검</i>(을)를", "<i>검</i>을"},
        {"검(을)를 바다(으)로 물(와)과", "검을 바다로 물과"},
        {"(이) 가 (으로)", "(이) 가 (으로)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Josa::ReplaceJosa(c.Input), c.Expected) << c.Input;
}

TEST_F(JosaTest, OnlyKoreanReplacesMarkers) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Korean", "사람이"}, {"English", "사람(이)가"}, {"Japanese", "사람(이)가"}};
    for (const auto& [language, expected] : cases) {
        StoreLanguage(language);
        EXPECT_EQ(Josa::ReplaceJosa("사람(이)가"), expected) << language;
    }
    Josa josa;
    EXPECT_EQ(josa.Replace("사람(이)가"), "사람이");
}

TEST(JosaHangulTest, FinalConsonants) {
    EXPECT_TRUE(Josa::HasJong(U'집'));
    EXPECT_TRUE(Josa::HasJongExceptRieul(U'집'));
    EXPECT_TRUE(Josa::HasJong(U'길'));
    EXPECT_FALSE(Josa::HasJongExceptRieul(U'길'));
    EXPECT_FALSE(Josa::HasJong(U'바'));
    EXPECT_FALSE(Josa::HasJong(U'가' - 1));
    EXPECT_TRUE(Josa::HasJong(U'힣'));
    EXPECT_FALSE(Josa::HasJong(U'힣' + 1));
    EXPECT_FALSE(Josa::HasJong(U'A'));
}
