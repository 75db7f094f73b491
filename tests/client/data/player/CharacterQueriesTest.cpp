/*
 * Runs the store's queries and equip setters against one small account that is merged from JSON
 * before each test. A link is held at both ends: an esper names its guide and chipsets, and each
 * of those names its esper. The equip tests therefore change a link through the store and then
 * read the raw records on both sides. Queries that depend on tables load their own bundle first,
 * and some tests replace or merge over the account midway, so the order of steps inside a test
 * matters.
 */
#include <string>
#include <vector>

#include "StoreQueryFixture.h"
#include "client/foundation/core/Constants.h"
#include "client/data/tables/BookTables.h"

namespace {

class CharacterQueriesTest : public StoreQueryTest {
protected:
    // Espers 1 and 2 with guides g (paired with 1) and h (paired with 2); chipset c
    // in slot 1 of esper 1, d in slot 3 of esper 2; two copies of guide 7.
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the base fixture has to be set up
        // explicitly before anything is merged.
        StoreQueryTest::SetUp();
        Merge(R"({
            "userInfo": {"userId": "u1", "connectList": [{"accessType": "vt-google-1"}, {"accessType": "guest"}]},
            "userState": {"chargeCountStamina": 2, "chargeCountDungeonTicket": 5, "chargeCountChat": 1,
                          "staminaUpdateDate": 1234, "getGuideTidList": [7, 9]},
            "esperList": [
                {"esperId": "e1", "tid": 1, "level": 30, "isFavorite": true, "equipGuideId": "g",
                 "equipChipsetList": ["c", "", "", "", "", ""]},
                {"esperId": "e2", "tid": 2, "level": 12, "promotion": 3, "equipGuideId": "h",
                 "equipChipsetList": ["", "", "d", "", "", ""]},
                {"esperId": "e3", "tid": 3}],
            "guideList": [
                {"guideId": "g", "tid": 7, "level": 4, "equipEsperId": "e1"},
                {"guideId": "h", "tid": 7, "equipEsperId": "e2"},
                {"guideId": "k", "tid": 9}],
            "chipsetList": [{"chipsetId": "c", "tid": 50, "equipEsperId": "e1"},
                            {"chipsetId": "d", "tid": 51, "equipEsperId": "e2"},
                            {"chipsetId": "f", "tid": 52}],
            "itemList": [{"tid": 1011001, "count": 40}, {"tid": 1012001, "count": 3}, {"tid": 1015001, "count": 8}]
        })");
    }

    // Espers are found by tid, guides and chipsets by their unique id, because guides g and h
    // share tid 7. Each call goes through User() again, so it shows the record as the latest
    // setter left it.
    static const UserEsperData& Esper(int tid) { return *User().esperList->at(tid); }
    static const UserGuideData& Guide(const std::string& id) { return *User().guideList->at(id); }
    static const UserChipsetData& Chipset(const std::string& id) { return *User().chipsetList->at(id); }
};

TEST_F(CharacterQueriesTest, EsperAndGuideLookupsAnswerForOwnedAndMissing) {
    EXPECT_EQ(Store().GetEsperLevel(1), 30);
    // An esper that is not owned has level 0, not an error.
    EXPECT_EQ(Store().GetEsperLevel(99), 0);
    EXPECT_EQ(Store().GetEsperPromotion(2), 3);
    EXPECT_TRUE(Store().IsFavoriteEsper(1));
    EXPECT_FALSE(Store().IsFavoriteEsper(99));
    EXPECT_EQ(Store().GetEsperEquipGuide(1)->guideId, "g");
    // Esper 3 is owned but was sent without equipGuideId, which gives null just as a missing
    // record would.
    EXPECT_EQ(Store().GetEsperEquipGuide(3), nullptr);
    EXPECT_EQ(Store().GetEsperData(std::string("e2"))->tid, 2);
    EXPECT_EQ(*Store().GetEsperIndexAll(), (std::vector<int>{1, 2, 3}));

    auto sevens = Store().GetGuideDatas(7);
    ASSERT_TRUE(sevens);
    ASSERT_EQ(sevens->size(), 2u);
    EXPECT_EQ((*sevens)[0]->guideId, "g");
    EXPECT_EQ((*sevens)[1]->guideId, "h");
    EXPECT_TRUE(Store().HasGuide(7));
    EXPECT_FALSE(Store().HasGuide(8));
    EXPECT_EQ(Store().GetGuideLevel("g"), 4);
    EXPECT_EQ(Store().GetGuideLevel("zz"), 0);
    EXPECT_EQ(*Store().GetGuideUniqueAll(), (std::vector<std::string>{"g", "h", "k"}));
    // The account has three guides but two distinct tids, since g and h are both 7. Each tid is
    // expected once, and getGuideTidList in the setup holds the same two.
    EXPECT_EQ(Store().GetCharacterTableIdAll(UserCharacterData::kCLASS::Guide), (std::vector<int>{7, 9}));
    EXPECT_EQ(Store().GetCharacterTableIdAll(UserCharacterData::kCLASS::Esper), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Store().GetCharacterTableIdAll(UserCharacterData::kCLASS::None).empty());

    EXPECT_EQ(Store().GetChipsetData("d")->tid, 51);
    EXPECT_EQ(Store().GetChipsetData(""), nullptr);
    EXPECT_EQ(Store().GetChipsetDatas().size(), 3u);

    // Lists that no answer has sent read as nothing, not as empty.
    Store().SetUserData(std::make_shared<UserData>());
    // The empty root set just above replaces the whole account, so these checks have to stay at
    // the end of the test. What "nothing" looks like depends on the query: a false result, a null
    // pointer, or for GetGuideList an empty container.
    EXPECT_FALSE(Store().GetEsperIndexAll());
    EXPECT_FALSE(Store().GetGuideDatas(7));
    EXPECT_EQ(Store().GetEsperDatas(), nullptr);
    EXPECT_TRUE(Store().GetGuideList().empty());
    EXPECT_FALSE(Store().HasEsper(1));
}

TEST_F(CharacterQueriesTest, PairingAGuideUnpairsBothOldPartners) {
    // The pairs start as e1 with g and e2 with h. Giving g to esper 2 has to clear the guide id of
    // esper 1 and the esper id of h as well as write both ends of the new pair; a missed end would
    // leave two records claiming one partner.
    Store().SetEsperEquipGuide(2, "g");
    EXPECT_TRUE(Esper(1).IsGuideEmpty());
    EXPECT_TRUE(Guide("h").IsEsperEmpty());
    EXPECT_EQ(Esper(2).equipGuideId, "g");
    EXPECT_EQ(Guide("g").equipEsperId, "e2");
    // The index is the guide's tid. Guide h has tid 7 too, so only the id checks above tell the
    // two guides apart.
    EXPECT_EQ(Esper(2).GetEquipGuideIndex(), 7);

    // Pairing it again changes nothing; an empty guide unpairs.
    Store().SetEsperEquipGuide(2, "g");
    // Here the old partner and the new one are the same record, so a setter that cleared old
    // partners after writing the new pair would wipe it.
    EXPECT_EQ(Guide("g").equipEsperId, "e2");
    EXPECT_EQ(Esper(2).equipGuideId, "g");
    Store().SetEsperEquipGuide(2, "");
    EXPECT_TRUE(Esper(2).IsGuideEmpty());
    EXPECT_TRUE(Guide("g").IsEsperEmpty());

    // An esper that is not owned changes nothing.
    Store().SetEsperEquipGuide(99, "k");
    EXPECT_TRUE(Guide("k").IsEsperEmpty());
    Store().SetGuideEquipedEsper(99, "k");
    EXPECT_TRUE(Guide("k").IsEsperEmpty());
    // The setter takes a tid while the guide stores a unique id, so 3 becomes "e3". Guide k is
    // still free at this point because both calls with 99 were ignored.
    Store().SetGuideEquipedEsper(3, "k");
    EXPECT_EQ(Guide("k").equipEsperId, "e3");
}

TEST_F(CharacterQueriesTest, EquippingAChipsetTakesItOffItsWearerAndFreesTheSlotsOldChipset) {
    // Slots count from 1 and list positions from 0. Chipset c leaves position 0 of esper 1 and
    // goes into position 2 of esper 2, where it displaces d.
    Store().SetEsperEquipChipset(2, 3, "c");
    EXPECT_EQ(Esper(1).equipChipsetList[0], "");
    EXPECT_TRUE(Chipset("d").IsEsperEmpty());
    EXPECT_EQ(Esper(2).GetEquipChipsetUniqueId(3), "c");
    EXPECT_EQ(Chipset("c").equipEsperId, "e2");
    // The slot is overwritten in place; inserting or appending would have made the list longer
    // than six.
    EXPECT_EQ(Esper(2).equipChipsetList.size(), 6u);

    // Moving it within one esper leaves it in the new slot only.
    Store().SetEsperEquipChipset(2, 5, "c");
    EXPECT_TRUE(Esper(2).IsChipsetEmpty(3));
    EXPECT_EQ(Esper(2).GetEquipChipsetUniqueId(5), "c");

    // An esper whose list is shorter than the slot gets the slot.
    Store().SetEsperEquipChipset(3, 6, "f");
    // Esper 3 was sent without equipChipsetList, so slot 6 needs five empty strings in front of
    // it.
    EXPECT_EQ(Esper(3).equipChipsetList, (std::vector<std::string>{"", "", "", "", "", "f"}));
    EXPECT_EQ(Chipset("f").GetEquipEsperIndex(), 3);

    // Clearing a slot frees its chipset; a slot 0 or an esper not owned changes nothing.
    Store().SetEsperEquipChipset(3, 6, "");
    EXPECT_TRUE(Chipset("f").IsEsperEmpty());
    // Chipset d has been free since c displaced it, and esper 1 has nothing equipped since c left,
    // so a write by either ignored call would show in the two checks below.
    Store().SetEsperEquipChipset(1, 0, "d");
    Store().SetEsperEquipChipset(99, 1, "d");
    EXPECT_TRUE(Chipset("d").IsEsperEmpty());
    EXPECT_TRUE(Esper(1).IsChipsetAllEmpty());
}

TEST_F(CharacterQueriesTest, ItemsCurrenciesAndCharges) {
    // The first Value of each row is an item tid, and the expected numbers are the counts of those
    // items: 1011001 has 40, 1012001 has 3. The fraction in 1015001.7 is dropped; rounding up
    // would name 1015002, which the account does not own.
    LoadBundles({{kCONFIG, R"([{"ConfigKey": "MaxStamina", "ConfigValue": [{"Value": 1011001}, {"Value": 200}]},
                              {"ConfigKey": "MaxDungeonTicket", "ConfigValue": [{"Value": 1012001}]},
                              {"ConfigKey": "MaxChat", "ConfigValue": [{"Value": 1015001.7}]}])"}});
    EXPECT_EQ(Store().GetStaminaValue(), 40);
    EXPECT_EQ(Store().GetDungeonTicketValue(), 3);
    EXPECT_EQ(Store().GetAIChattingTicketValue(), 8);

    // An item not owned is an empty stack that the store does not keep.
    auto missing = Store().GetUserItemData(2001);
    EXPECT_EQ(missing->tid, 2001);
    EXPECT_EQ(missing->count, 0);
    EXPECT_FALSE(User().itemList->contains(2001));
    EXPECT_EQ(User().itemList->size(), 3u);
    EXPECT_EQ(Store().GetUserItemData(1011001)->count, 40);
    EXPECT_EQ(Store().GetUserItemQty(2001), 0);

    struct Case {
        int item;
        int charges;
    };
    // The two constants lead to chargeCountStamina and chargeCountDungeonTicket. Item 1015001
    // gives 0 even though chargeCountChat is 1, because that count is answered by its own query
    // below.
    for (Case c : {Case{Constants::StaminaItemCode, 2}, Case{Constants::DungeonTicketItemCode, 5}, Case{1015001, 0}, Case{0, 0}})
        EXPECT_EQ(Store().GetChargeCount(c.item), c.charges) << c.item;
    EXPECT_EQ(Store().GetAIChattingTicketChargeCount(), 1);
    // The only date in the setup is staminaUpdateDate, 1234, and the dungeon ticket query answers
    // with it.
    EXPECT_EQ(Store().GetDungeonTicketChargeTime(), 1234);
}

TEST_F(CharacterQueriesTest, ChoosingTheCurrentFormationSavesItAndDropsAStaleReadyCopy) {
    // The ready formation is reached through static calls and not through the store, so it can
    // outlast a test. It is cleared here and again at the end.
    UserFormationData::SetReadyFormation(nullptr);
    Merge(R"({"formationList": [{"num": 0, "form": [1, 2, 3, 0]}, {"num": 1, "form": [3, 0, 0, 0]}]})");
    EXPECT_EQ(*Store().GetFormationDatas(), (std::vector<int>{1, 2, 3, 0}));
    // With a formation list present, an unknown number gives four empty places. Without any list,
    // as after the reset below, the query gives nothing at all.
    EXPECT_EQ(*Store().GetFormationDatas(5), (std::vector<int>{0, 0, 0, 0}));

    auto ready = UserFormationData::ReadyFormation();
    ready->SetFormationValue(3, 9);
    Store().SetCurrentFormationIndex(0);
    // Choosing index 0 again keeps the very same object, so the edit made to it is not lost. Only
    // the change to index 1 replaces it with a copy for that formation.
    EXPECT_EQ(UserFormationData::ReadyFormation(), ready);
    Store().SetCurrentFormationIndex(1);
    EXPECT_EQ(*Store().GetFormationDatas(), (std::vector<int>{3, 0, 0, 0}));
    EXPECT_EQ(UserFormationData::ReadyFormation()->num, 1);

    // The choice survives a fresh store.
    Store().DisposeObject();
    // The chosen index is kept under the account's key, so the user id has to be known again
    // before it can be read.
    Merge(R"({"userInfo": {"userId": "u1"}})");
    EXPECT_EQ(Store().GetCurrentFormationIndex(), 1);
    Store().ResetUserData();
    EXPECT_FALSE(Store().GetFormationDatas());
    UserFormationData::SetReadyFormation(nullptr);
}

TEST_F(CharacterQueriesTest, RepresentativeImageIsABookRow) {
    LoadBundles({{"Scripts/Table/Book", R"([{"Index": 5}, {"Index": 6}])"}});
    struct Case {
        int image;
        int row;  // 0: none
    };
    // Images 0 and 7 match no Index in the loaded table, so both give a null row.
    for (Case c : {Case{6, 6}, Case{0, 0}, Case{7, 0}}) {
        Merge(R"({"userState": {"representativeImage": )" + std::to_string(c.image) + "}}");
        const BookData* row = Store().GetUserResourceData();
        EXPECT_EQ(row ? row->Index : 0, c.row) << c.image;
    }
}

TEST_F(CharacterQueriesTest, LinkedAccountsAreMatchedByTheSecondPartOfTheirAccessType) {
    // Splitting "vt-google-1" at the dashes gives "google" as the second part. The entry "guest"
    // has no second part, so it neither matches Guest nor counts as different from Google.
    EXPECT_TRUE(Store().IsConnectPlatform(kLOGIN_TYPE::Google));
    EXPECT_FALSE(Store().IsConnectPlatform(kLOGIN_TYPE::Guest));
    EXPECT_TRUE(Store().IsConnectDifferentPlatform(kLOGIN_TYPE::Guest));
    EXPECT_FALSE(Store().IsConnectDifferentPlatform(kLOGIN_TYPE::Google));
    Merge(R"({"userInfo": {"userId": "u1", "connectList": [{"accessType": "a-steam"}, {"accessType": "b-"}]}})");
    EXPECT_TRUE(Store().IsConnectPlatform(kLOGIN_TYPE::Steam));
    // An empty second part still differs from every platform.
    EXPECT_TRUE(Store().IsConnectDifferentPlatform(kLOGIN_TYPE::Steam));
    Merge(R"({"userInfo": {"userId": "u1"}})");
    // Had the "a-steam" link survived this merge, it would differ from Guest and the answer would
    // be true. A userInfo without connectList therefore leaves no old links behind.
    EXPECT_FALSE(Store().IsConnectDifferentPlatform(kLOGIN_TYPE::Guest));
}

} // namespace
