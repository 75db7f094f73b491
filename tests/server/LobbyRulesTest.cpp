#include "RuleFixture.h"

#include "server/ErrorCodes.h"

using namespace servertest;

namespace {

constexpr int64_t kGEM = 1002001;

class LobbyRulesTest : public RuleFixture {
protected:
    Answer Name(const char* path, const std::string& name) { return Call(path, R"({"name":")" + name + R"("})"); }
};

TEST_F(LobbyRulesTest, NamesKeepTheLengthLimitsAndTheWordFilter) {
    // A player who has not chosen a name yet (the sample player has one).
    JSONNode info = Member("userInfo");
    info.Set("nickname", "");
    ASSERT_TRUE(m_Server->SetPlayerMember(m_UserId, "userInfo", info));
    // Two to twelve characters; "admin" nowhere in any case; "GM" not as the whole name.
    struct Case {
        const char* Name;
        bool Taken;
    };
    const Case cases[] = {{"a", false},        {"abcdefghijklm", false}, {"xAdMiNx", false}, {"GM", false},
                          {"운영자님", false}, {"가나다라마바사아자차카타", true}};
    for (const Case& c : cases) {
        Answer answer = Name("game/setName", c.Name);
        if (c.Taken) {
            EXPECT_TRUE(answer.Success()) << c.Name << answer.Response.Body;
        } else {
            EXPECT_EQ(answer.Code(), server::kERROR_NAME_REFUSED) << c.Name;
        }
    }
    EXPECT_EQ(Name("game/setName", "gm").Code(), server::kERROR_VALIDATION) << "the first name is set once";

    Give({{kGEM, 300}});
    ASSERT_TRUE(Name("game/changeName", "gm").Success()) << "a Matches row is exact in case";
    EXPECT_EQ(Member("userInfo")["nickname"].Value(), "gm");
    EXPECT_EQ(Held(kGEM), 0);
    EXPECT_EQ(Name("game/changeName", "Tamsin").Code(), server::kERROR_NOT_ENOUGH);
    EXPECT_EQ(Member("userInfo")["nickname"].Value(), "gm");
}

TEST_F(LobbyRulesTest, NamesRefuseSpacesAndAsciiPunctuationAndCountUtf16Units) {
    // U+1D49C takes two UTF-16 units: six fill the twelve allowed, seven are too long.
    const std::string wide = "\xF0\x9D\x92\x9C";
    std::string six, seven;
    for (int i = 0; i < 6; ++i) six += wide;
    seven = six + wide;
    JSONNode info = Member("userInfo");
    info.Set("nickname", "");
    ASSERT_TRUE(m_Server->SetPlayerMember(m_UserId, "userInfo", info));
    for (const std::string& refused : {std::string("ab cd"), std::string("ab_cd"), std::string("ab~"), std::string("ab\xE3\x80\x80") + "cd", seven}) {
        EXPECT_EQ(Name("game/setName", refused).Code(), server::kERROR_NAME_REFUSED) << refused;
    }
    EXPECT_EQ(Member("userInfo")["nickname"].Value(), "");
    ASSERT_TRUE(Name("game/setName", six).Success()) << "twelve units are within the limit";
    Give({{kGEM, 600}});
    EXPECT_EQ(Name("game/changeName", "Tam sin").Code(), server::kERROR_NAME_REFUSED);
    EXPECT_EQ(Held(kGEM), 600) << "a refused name costs nothing";
    ASSERT_TRUE(Name("game/changeName", "Tamsin\xEF\xBC\x81").Success()) << "a full-width mark is not ASCII punctuation";
    EXPECT_EQ(Member("userInfo")["nickname"].Value(), "Tamsin\xEF\xBC\x81");
}

// The marks that steer the direction of text let one name show as another
// ("ab" U+202E "dc" shows as "abcd"): each is refused, as is every control
// character, and a refused name costs nothing. A right-to-left letter is no mark.
TEST_F(LobbyRulesTest, NamesRefuseControlCharactersAndDirectionMarks) {
    Give({{kGEM, 300}});
    for (const char* mark : {"\\u202E", "\\u202D", "\\u202A", "\\u202B", "\\u202C", "\\u200E", "\\u200F", "\\u061C", "\\u2066",
                             "\\u2067", "\\u2068", "\\u2069", "\\u0001", "\\u001F", "\\u007F", "\\u009B"})
        EXPECT_EQ(Name("game/changeName", std::string("ab") + mark + "dc").Code(), server::kERROR_NAME_REFUSED) << mark;
    EXPECT_EQ(Held(kGEM), 300);
    const std::string named = Member("userInfo")["nickname"].Value();
    ASSERT_TRUE(Name("game/changeName", "ab\\u05D0dc").Success());
    EXPECT_EQ(Member("userInfo")["nickname"].Value(), "ab\xD7\x90" "dc");
    EXPECT_NE(named, "ab\xD7\x90" "dc");
}

TEST_F(LobbyRulesTest, ProfileLobbyAndFormationTakeOwnedCharactersOnly) {
    // Title item 1401003 is held; 1401004 is not.
    Give({{1401003, 1}});
    struct Case {
        const char* Path;
        const char* Body;
        int Code;
    };
    const Case cases[] = {
        {"game/changeProfile", R"({"profileCharacterIndex":10102,"profileCharacterType":1})", 0},
        {"game/changeProfile", R"({"profileCharacterIndex":10105,"profileCharacterType":1})", server::kERROR_NOT_OWNED},
        {"game/changeTitle", R"({"titleId":1401003,"slotNumber":1})", 0},
        {"game/changeTitle", R"({"titleId":1401003,"slotNumber":2})", server::kERROR_VALIDATION},
        {"game/changeTitle", R"({"titleId":1401004,"slotNumber":0})", server::kERROR_NOT_OWNED},
        {"game/changeImage", R"({"bookId":5009})", 0},
        {"game/changeImage", R"({"bookId":1})", server::kERROR_VALIDATION},
        {"game/updateLobby", R"({"lobbyImageType":11,"lobbyCharacter":[0,1,10102,1,1,0],"lobbyBackground":[0,5009],"lobbyBGM":0})", 0},
        {"game/updateLobby", R"({"lobbyImageType":11,"lobbyCharacter":[0,1,10105],"lobbyBackground":[0,5002],"lobbyBGM":0})",
         server::kERROR_NOT_OWNED},
        {"game/updateLobby", R"({"lobbyImageType":11,"lobbyCharacter":[0,1],"lobbyBackground":[0,5002],"lobbyBGM":0})",
         server::kERROR_VALIDATION},
        {"battle/changeFormation", R"({"num":1,"name":"","form":[10102,0,-1,501]})", 0},
        {"battle/changeFormation", R"({"num":1,"name":"","form":[10105,0,0,0]})", server::kERROR_NOT_OWNED},
        {"battle/changeFormation", R"({"num":1,"name":"","form":[10102,10102,0,0]})", server::kERROR_VALIDATION},
    };
    for (const Case& c : cases) {
        Answer answer = Call(c.Path, c.Body);
        if (c.Code != 0) {
            EXPECT_EQ(answer.Code(), c.Code) << c.Body;
        } else {
            EXPECT_TRUE(answer.Success()) << c.Body << answer.Response.Body;
        }
    }
    const JSONNode state = Member("userState");
    EXPECT_EQ(state["profileCharacterIndex"].AsInt(), 10102);
    EXPECT_EQ(state["titleList"].ToString(), "[0,1401003]");
    EXPECT_EQ(state["representativeImage"].AsInt(), 5009);
    EXPECT_EQ(state["lobbyCharacter"].ToString(), "[0,1,10102,1,1,0]");
    ASSERT_EQ(Member("formationList").Count(), 2);
    EXPECT_EQ(Member("formationList")[1]["form"].ToString(), "[10102,0,-1,501]");
}

TEST_F(LobbyRulesTest, AProfileIconTakesAnyGuideEverObtained) {
    // 20105 was obtained once and is gone from the collection; 20103 was never obtained.
    JSONNode state = Member("userState");
    JSONNode seen = JSONNode::NewArray();
    for (int64_t tid : {20101, 20105}) seen.Add(tid);
    state.Set("getGuideTidList", seen);
    ASSERT_TRUE(m_Server->SetPlayerMember(m_UserId, "userState", state));
    struct Case {
        int Guide;
        int Code;
    };
    const Case cases[] = {{20105, 0}, {20103, server::kERROR_NOT_OWNED}, {20104, 0}};
    for (const Case& c : cases) {
        Answer answer = Call("game/changeProfile", R"({"profileCharacterIndex":)" + std::to_string(c.Guide) + R"(,"profileCharacterType":2})");
        if (c.Code != 0) {
            EXPECT_EQ(answer.Code(), c.Code) << c.Guide;
        } else {
            EXPECT_TRUE(answer.Success()) << c.Guide << answer.Response.Body;
            EXPECT_EQ(Member("userState")["profileCharacterIndex"].AsInt(), c.Guide);
        }
    }
    EXPECT_EQ(Member("userState")["profileCharacterType"].AsInt(), 2);
}

TEST_F(LobbyRulesTest, TheLobbyTakesOpenedBackgroundsAndLobbyMusicOnly) {
    // The player owns esper 10101 and guide 20101 and has cleared no stage.
    struct Case {
        const char* Background;
        int Music;
        int Code;
    };
    const Case cases[] = {
        {"[0,5009]", 2002, 0},                           // opened by an owned esper
        {"[0,5010]", 2003, 0},                           // opened by an owned guide
        {"[0,5002]", 0, server::kERROR_NOT_OWNED},       // its stages are not cleared
        {"[0,5004]", 0, server::kERROR_NOT_OWNED},
        {"[0,1]", 0, server::kERROR_VALIDATION},         // no such background
        {"[1,4]", 0, 0},                                 // random within a group
        {"[1,5]", 0, server::kERROR_VALIDATION},
        {"[1,0]", 0, server::kERROR_VALIDATION},
        {"[2,5009]", 0, server::kERROR_VALIDATION},
        {"[0,5009]", 2001, server::kERROR_VALIDATION},   // music that is no lobby track
        {"[0,5009]", 7777, server::kERROR_VALIDATION},
    };
    for (const Case& c : cases) {
        const std::string body = std::string(R"({"lobbyImageType":11,"lobbyCharacter":[0,1,10101],"lobbyBackground":)") + c.Background +
                                 R"(,"lobbyBGM":)" + std::to_string(c.Music) + "}";
        const std::string before = Member("userState")["lobbyBackground"].ToString();
        Answer answer = Call("game/updateLobby", body);
        if (c.Code != 0) {
            EXPECT_EQ(answer.Code(), c.Code) << body;
            EXPECT_EQ(Member("userState")["lobbyBackground"].ToString(), before) << "a refused setting stores nothing";
        } else {
            ASSERT_TRUE(answer.Success()) << body << answer.Response.Body;
            EXPECT_EQ(Member("userState")["lobbyBackground"].ToString(), c.Background);
            EXPECT_EQ(Member("userState")["lobbyBGM"].AsInt(), c.Music);
        }
    }

    SetMember("stageList", R"([{"tid": 101002}])");
    EXPECT_TRUE(Call("game/updateLobby", R"({"lobbyImageType":11,"lobbyCharacter":[],"lobbyBackground":[0,5002],"lobbyBGM":0})").Success())
        << "one cleared stage of the list opens it";
}

} // namespace

namespace {

TEST_F(LobbyRulesTest, TheRepresentativeImageIsSetClearedBySendingItAgainAndOpenedRowsOnly) {
    auto change = [this](int bookId) { return Call("game/changeImage", R"({"bookId":)" + std::to_string(bookId) + "}"); };
    auto chosen = [this] { return Member("userState")["representativeImage"].AsInt(); };
    struct Step {
        const char* what;
        int bookId;
        int code;
        int chosenAfter;
    };
    // 5009 opens with esper 10101, which the player owns; 5002 with stage 101002 or 102002, not cleared yet.
    const Step steps[] = {
        {"set", 5009, 0, 5009},
        {"the same again clears", 5009, 0, 0},
        {"set again", 5009, 0, 5009},
        {"a row not opened", 5002, server::kERROR_NOT_OWNED, 5009},
        {"no such row", 1, server::kERROR_VALIDATION, 5009},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        Answer answer = change(step.bookId);
        if (step.code != 0) {
            EXPECT_EQ(answer.Code(), step.code);
        } else {
            EXPECT_TRUE(answer.Success()) << answer.Response.Body;
        }
        EXPECT_EQ(chosen(), step.chosenAfter);
    }
    SetMember("stageList", R"([{"tid": 102002}])");
    ASSERT_TRUE(change(5002).Success()) << "a cleared stage of the list opens the row";
    EXPECT_EQ(chosen(), 5002);
}

} // namespace
