/*
 * Pins down the order in which espers, guides, chipsets and item stacks are listed. A sorting type
 * turns an entry into a SortValue; the plain sort puts low values first, reads a later key where
 * earlier ones tie, and leaves full ties in input order. Highest first is therefore reached by
 * negating, as in -30 for level 30. Special pages put a rule of their own first: the selected
 * options, the equipment an esper wears, or the place in a formation. Helpers of the fixture make
 * the entries, apart from those the player is not meant to hold.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "client/data/player/UserFormationData.h"
#include "client/ui/common/ListRulesFixture.h"
#include "platform/TextUtil.h"

namespace {

using T = SortingHelper::kSORTING_TYPE;
using F = FilteringHelper::kFILTER_TYPE;

TEST(SortValueTest, KindsAndOrders) {
    // Missing first, then values, an unknown row last; false before true; numbers by value.
    EXPECT_LT(SortValue::Compare(SortValue::Missing(), SortValue::Int(INT_MIN), {}), 0);
    EXPECT_GT(SortValue::Compare(SortValue::Unknown(), SortValue::Int(INT_MAX), {}), 0);
    EXPECT_LT(SortValue::Compare(SortValue::Bool(false), SortValue::Bool(true), {}), 0);
    EXPECT_LT(SortValue::Compare(SortValue::Double(-2.5), SortValue::Double(-2.0), {}), 0);
    EXPECT_LT(SortValue::Compare(SortValue::Enum(kTEAM_TYPE::CommandoRegiment), SortValue::Enum(kTEAM_TYPE::Taeul), {}), 0);
    // NaN compares false with every number and would break the ordering a sort relies on, so it
    // becomes Unknown, which ranks last.
    EXPECT_EQ(SortValue::Double(std::nan("")).Kind(), SortValue::kKIND::Unknown);
    // Texts by the collation, not by code units.
    EXPECT_LT(SortValue::Compare(SortValue::Text("apple"), SortValue::Text("Banana"), "en"), 0);
    // By code units the result turns round: the lowercase a is 97 and the capital B is 66.
    EXPECT_GT(platform::CompareOrdinal("apple", "Banana"), 0);
}

// The expected values follow three patterns. Amounts where more is better are negated, conditions
// give 0 when met and 1 when not, and an entry of a kind the key does not apply to gets a neutral
// value such as 0 or None. A stack whose item row is absent gives Unknown instead, so it drops to
// the end rather than tying with ordinary entries.
TEST_F(ListRulesTest, KeyTableGivesEachFamilyItsSignAndOtherKindsTheirDefault) {
    auto owned = Esper(10101, "e1", 30, true);
    auto plain = Esper(10102, "e2", 12, false);
    // Built by hand instead of by the fixture's helper, so the player does not hold it and
    // EsperCurrentHave gives 1.
    auto unowned = std::make_shared<UserEsperData>();
    unowned->tid = 10103;
    auto equipped = Guide("g1", {.tid = 20101, .level = 20, .limitBreak = 2, .equipEsperId = "e2", .isLock = true, .promotion = 1});
    auto loose = Guide("g2", {.tid = 20102, .level = 5});
    auto chipset = Chipset("c1", 40101, 7, {});
    auto exp = ItemStack(120104);
    auto banner = ItemStack(140101);
    auto gold = ItemStack(1001001);
    auto noRow = ItemStack(999);

    struct Case {
        T key;
        const UserElementData* entry;
        SortValue expected;
    };
    // Some pairs are easy to misread. A lock key gives true for a locked entry, and false sorts
    // first, so unlocked ones lead. GuideCurrentEquipped gives false for a worn guide, which puts
    // worn guides first, and GuideCurrentNotEquipped turns that round. ItemTypeAscending is the
    // negated one: type 1211 becomes -1211, so high type numbers come first, while
    // ItemTypeDescending uses the type as it is.
    const Case cases[] = {
        {T::Index, loose.get(), SortValue::Int(20102)},
        {T::ItemGrade, exp.get(), SortValue::Int(-2)},
        {T::ItemGrade, noRow.get(), SortValue::Unknown()},
        {T::MaterialExp, exp.get(), SortValue::Int(-120104)},
        {T::MaterialExp, gold.get(), SortValue::Int(0)},
        {T::MaterialExp, loose.get(), SortValue::Int(0)},
        {T::MaterialSkill, exp.get(), SortValue::Int(0)},
        {T::GuidePairGuideGrade, loose.get(), SortValue::Int(0)},
        {T::ChipsetObtainDate, chipset.get(), SortValue::Int(0)},
        {T::EsperCurrentHave, owned.get(), SortValue::Int(0)},
        {T::EsperCurrentHave, unowned.get(), SortValue::Int(1)},
        {T::EsperGrade, owned.get(), SortValue::Int(-5)},
        {T::EsperFavorite, owned.get(), SortValue::Int(0)},
        {T::EsperFavorite, plain.get(), SortValue::Int(1)},
        {T::EsperLevel, owned.get(), SortValue::Int(-30)},
        {T::EsperElemental, plain.get(), SortValue::Int(3)},
        {T::EsperTeam, owned.get(), SortValue::Enum(kTEAM_TYPE::Taeul)},
        {T::EsperTeam, loose.get(), SortValue::Enum(kTEAM_TYPE::None)},
        {T::EsperName, owned.get(), SortValue::Text("Seorin")},
        {T::EsperName, loose.get(), SortValue::Int(0)},
        {T::EsperStatATK, loose.get(), SortValue::Double(0)},
        {T::EsperStatAVD_WithOutGuide, exp.get(), SortValue::Double(0)},
        {T::GuideCurrentHave, loose.get(), SortValue::Int(0)},
        {T::GuideCurrentHave, Guide("x", {.tid = 20103}).get(), SortValue::Int(0)},
        {T::GuideGrade, equipped.get(), SortValue::Int(-5)},
        {T::GuideGrade, exp.get(), SortValue::Int(0)},
        {T::GuideEquipped, equipped.get(), SortValue::Int(0)},
        {T::GuideEquipped, loose.get(), SortValue::Int(1)},
        {T::GuideEquipped, exp.get(), SortValue::Int(0)},
        {T::GuideLevel, equipped.get(), SortValue::Int(-20)},
        {T::GuideTeam, loose.get(), SortValue::Enum(kTEAM_TYPE::CommandoRegiment)},
        {T::GuideTeam, chipset.get(), SortValue::Enum(kTEAM_TYPE::None)},
        {T::GuideName, loose.get(), SortValue::Text("Eungyeol")},
        {T::GuideName, chipset.get(), SortValue::Int(0)},
        {T::GuidePromotion, equipped.get(), SortValue::Int(-1)},
        {T::GuideLimitBreak, equipped.get(), SortValue::Int(-2)},
        {T::GuideLock, equipped.get(), SortValue::Bool(true)},
        {T::GuideLock, exp.get(), SortValue::Int(0)},
        {T::GuideCurrentEquipped, equipped.get(), SortValue::Bool(false)},
        {T::GuideCurrentEquipped, exp.get(), SortValue::Bool(true)},
        {T::GuideCurrentNotEquipped, equipped.get(), SortValue::Bool(true)},
        {T::GuideCurrentNotEquipped, exp.get(), SortValue::Bool(false)},
        {T::ChipsetLevel, chipset.get(), SortValue::Int(-7)},
        {T::ChipsetLevel, exp.get(), SortValue::Int(0)},
        {T::ChipsetLock, chipset.get(), SortValue::Bool(false)},
        {T::ChipsetLock, exp.get(), SortValue::Int(0)},
        {T::ItemTypeAscending, exp.get(), SortValue::Int(-1211)},
        {T::ItemTypeDescending, exp.get(), SortValue::Enum(Item::kITEM_TYPE::GuideExpMaterial)},
        {T::ItemTypeBanner, banner.get(), SortValue::Bool(true)},
        {T::ItemTypeBanner, gold.get(), SortValue::Bool(false)},
    };
    for (const Case& c : cases) {
        const SortValue value = Key(c.key, *c.entry);
        // The kind has a check of its own, so a failure shows whether the type of value or the
        // value itself is off.
        EXPECT_EQ(value.Kind(), c.expected.Kind()) << "key " << static_cast<int>(c.key);
        EXPECT_TRUE(value == c.expected) << "key " << static_cast<int>(c.key);
    }
    // A guide the player does not hold.
    auto stranger = std::make_shared<UserGuideData>();
    stranger->tid = 20104;
    EXPECT_TRUE(Key(T::GuideCurrentHave, *stranger) == SortValue::Int(1));

    // Stat keys give the stat negated.
    const double attack = SortingHelper::CalculateGuideStat(*loose, kSTAT::ATK);
    // Without a stat above zero, the negation check on the next line would also hold for a key
    // that gives 0.
    EXPECT_GT(attack, 0);
    EXPECT_TRUE(Key(T::GuideStatATK, *loose) == SortValue::Double(-attack));
    // A stat asked of the wrong kind of entry is 0, not an error.
    EXPECT_EQ(SortingHelper::CalculateGuideStat(*exp, kSTAT::ATK), 0);
    EXPECT_EQ(SortingHelper::CalculateEsperStat(*loose, kSTAT::ATK, true), 0);

    // Every member has a key.
    for (int i = 0; i < SortingHelper::kSORTING_TYPE_COUNT; ++i)
        EXPECT_TRUE(static_cast<bool>(SortingHelper::GetSortFunc(static_cast<T>(i)))) << i;
}

TEST_F(ListRulesTest, StableMultiKeySortKeepsTiesInInputOrder) {
    auto a = Guide("a", {.tid = 20102, .level = 10});
    auto b = Guide("b", {.tid = 20101, .level = 10});
    auto c = Guide("c", {.tid = 20104, .level = 10});
    auto d = Guide("d", {.tid = 20103, .level = 30});
    // Shares tid and level with b, so no key can part the two and their order shows whether the
    // sort is stable.
    auto e = Guide("e", {.tid = 20101, .level = 10});
    UserList<UserElementData> list = List(a, b, c, d, e);
    const std::vector<T> levelGrade{T::GuideLevel, T::GuideGrade};
    // The explicit span selects the overload for bare keys; another one takes a SortingData, as
    // the experience item test does.
    SortingHelper::Sort(list, std::span<const T>(levelGrade));
    // Level 30 first; among level 10 the SSR guides (b, c, e in input order), then a.
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"d", "b", "c", "e", "a"}));

    // Keys that give every entry the same value leave the order as it came.
    UserList<UserElementData> same = List(e, d, c, b, a);
    // The input runs from e to a, so a hidden tie-break by id or by index would show as a changed
    // order.
    const std::vector<T> flat{T::MaterialPromotion, T::MaterialSkill, T::MaterialElemental, T::GuidePairGuideGrade,
                              T::ChipsetEquipEsper, T::ChipsetNoneEquipEsper, T::ChipsetObtainDate};
    SortingHelper::Sort(same, std::span<const T>(flat));
    EXPECT_EQ(Ids(same), (std::vector<std::string>{"e", "d", "c", "b", "a"}));

    // Names by the game language's collation: "ara" before "Doyun" before "Seorin".
    UserList<UserElementData> espers = List(Esper(10101, "s"), Esper(10103, "d"), Esper(10102, "a"));
    const std::vector<T> byName{T::EsperName};
    SortingHelper::Sort(espers, std::span<const T>(byName));
    EXPECT_EQ(Ids(espers), (std::vector<std::string>{"a", "d", "s"}));
}

TEST_F(ListRulesTest, TheListObjectIsReplacedExceptForItemStacks) {
    UserList<UserElementData> list = List(ItemStack(120103), ItemStack(120105));
    // The buffer's address tells whether the list was rebuilt or sorted in place.
    const auto* buffer = list.data();
    const std::vector<T> none;
    // Without keys there is nothing to decide, and the list keeps its buffer.
    SortingHelper::Sort(list, std::span<const T>(none));
    EXPECT_EQ(list.data(), buffer);
    const std::vector<T> grade{T::ItemGrade};
    SortingHelper::Sort(list, std::span<const T>(grade));
    // After a keyed sort the elements live in another buffer, so data pointers and iterators taken
    // before it must not be used again.
    EXPECT_NE(list.data(), buffer);
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"120105", "120103"}));

    UserList<UserItemData> items{ItemStack(1001001), ItemStack(120106), ItemStack(120103)};
    const auto* itemBuffer = items.data();
    const std::vector<T> byType{T::ItemTypeAscending};
    SortingHelper::Sort(items, std::span<const T>(byType));
    // A list typed as item stacks is sorted within its own buffer.
    EXPECT_EQ(items.data(), itemBuffer);
    EXPECT_EQ(items[0]->tid, 120106);  // 1202 before 1201 before 1001
    EXPECT_EQ(items[1]->tid, 120103);
    EXPECT_EQ(items[2]->tid, 1001001);
    const std::vector<T> byTypeDown{T::ItemTypeDescending};
    // The plain type number puts 1001 ahead of 1201 and 1202, so the gold stack moves from last to
    // first.
    SortingHelper::Sort(items, std::span<const T>(byTypeDown));
    EXPECT_EQ(items[0]->tid, 1001001);
}

TEST_F(ListRulesTest, ExperienceItemsAreThoseOfTheElevenRows) {
    EXPECT_EQ(SortingHelper::ExpItemSort(*ItemStack(120104)), -120104);  // Guide_1
    EXPECT_EQ(SortingHelper::ExpItemSort(*ItemStack(120103)), -120103);  // Actor_1
    EXPECT_EQ(SortingHelper::ExpItemSort(*ItemStack(120105)), -120105);  // Chipset_1
    EXPECT_EQ(SortingHelper::ExpItemSort(*ItemStack(120108)), -120108);  // Guide_4
    // Gives 0 like any item that is not counted as experience, even though it lies between indices
    // that are.
    EXPECT_EQ(SortingHelper::ExpItemSort(*ItemStack(120107)), 0);        // only Chipset_4
    EXPECT_EQ(SortingHelper::ExpItemSort(*Guide("g", {.tid = 20104})), 0);

    // The material tab's default: experience items first, highest index first; the rest by grade.
    UserList<UserElementData> list = List(ItemStack(1001001), ItemStack(120107), ItemStack(120103), ItemStack(120106),
                                          ItemStack(120108), ItemStack(120104));
    // The three counted items give -120108, -120104 and -120103, so the highest index leads. The
    // other three tie at 0 and are left to the later keys: 120106 entered last of them and comes
    // out first.
    SortingHelper::Sort(list, SortingData{"", {T::MaterialExp, T::MaterialPromotion, T::MaterialSkill, T::MaterialElemental,
                                               T::ItemGrade}});
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"120108", "120104", "120103", "120106", "1001001", "120107"}));
}

TEST_F(ListRulesTest, ChipsetMainAndOptionKeys) {
    // The stat code dominates the value.
    auto atk = Chipset("atk", 40101, 1, {});
    auto def = Chipset("def", 40201, 1, {});
    // Works out as -2000010: code 200 times 10000, plus the value 10. The code decides as long as
    // values stay below 10000; a larger one would run into the next code's range.
    EXPECT_EQ(SortingHelper::ChipsetMainStatSort(*def), -(200 * 10000 + 10));
    UserList<UserElementData> list = List(atk, def);
    const std::vector<T> mainStat{T::ChipsetMainStat};
    SortingHelper::Sort(list, std::span<const T>(mainStat));
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"def", "atk"}));
    // Without its level row a chipset ranks after the others.
    EXPECT_EQ(SortingHelper::ChipsetMainStatSort(*Chipset("high", 40101, 2, {})), 0);

    // Below the first opening level nothing counts; slot 2 opens at 6, so a
    // level-5 chipset reads slot 1 only.
    EXPECT_EQ(SortingHelper::ChipsetOptionStatSort(*Chipset("closed", 40101, 2, {{kCRI_RAGE, 30}})), 0);
    auto cri = Chipset("cri", 40101, 5, {{kCRI_RAGE, 30}, {kHP_RAGE, 40}});
    // Gives -60050030: code 600 times 100000, 50000 for a RAGE option, and the value 30. The
    // HP_RAGE in slot 2 adds nothing at level 5.
    EXPECT_EQ(SortingHelper::ChipsetOptionStatSort(*cri), -(600 * 100000 + 50000 + 30));
    auto flat = Chipset("flat", 40101, 9, {{kATK_ADD, 20}, {kATK_RAGE, 25}, {kDEF_ADD, 8}});
    // At level 9 all three slots are read and the best one counts. DEF_ADD with 8 gives 20000008
    // and beats ATK_RAGE with 25, because the code outweighs both the 50000 and the value. A flat
    // option has no 50000 part.
    EXPECT_EQ(SortingHelper::ChipsetOptionStatSort(*flat), -(200 * 100000 + 8));
    UserList<UserElementData> options = List(Chipset("none", 40101, 1, {}), flat, cri);
    const std::vector<T> optionStat{T::ChipsetOptionStat};
    SortingHelper::Sort(options, std::span<const T>(optionStat));
    EXPECT_EQ(Ids(options), (std::vector<std::string>{"cri", "flat", "none"}));
}

TEST_F(ListRulesTest, ChipsetOrderFollowsTheSelection) {
    const FilteringData atkRage{"", F::OPTION_ATK_RAGE}, criRage{"", F::OPTION_CRI_RAGE}, atkAdd{"", F::OPTION_ATK_ADD};
    // Two choices: the matching options' sum decides whatever the level.
    auto low = Chipset("low", 40101, 1, {{kATK_RAGE, 15}, {kCRI_RAGE, 25}});
    auto high = Chipset("high", 40101, 15, {{kCRI_RAGE, 25}, {kDEF_ADD, 8}});
    auto other = Chipset("other", 40101, 20, {{kHP_RAGE, 40}});
    UserList<UserElementData> list = List(other, high, low);
    const FilteringData* two[] = {&atkRage, &criRage};
    SortingHelper::SortChipset(list, two);
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"low", "high", "other"}));

    // One choice: equal sums and levels fall to the best option of another
    // kind by pick-up order (ATK flat 1 before DEF flat 3), an empty slot last.
    auto withAtk = Chipset("withAtk", 40101, 9, {{kATK_RAGE, 20}, {kATK_ADD, 20}});
    auto withDef = Chipset("withDef", 40101, 9, {{kATK_RAGE, 20}, {kDEF_ADD, 8}, {kHP_RAGE, 40}});
    auto bare = Chipset("bare", 40101, 9, {{kATK_RAGE, 20}, {kHP_RAGE, 40}, {kHP_RAGE, 40}});
    // The expected winner enters last, so a sort that stopped at the tie would fail.
    UserList<UserElementData> one = List(withDef, bare, withAtk);
    const FilteringData* single[] = {&atkRage};
    SortingHelper::SortChipset(one, single);
    EXPECT_EQ(Ids(one), (std::vector<std::string>{"withAtk", "withDef", "bare"}));

    // Every option matching the one choice leaves nothing considered: ranked as an empty slot.
    auto only = Chipset("only", 40101, 9, {{kATK_ADD, 10}, {kATK_ADD, 20}, {kATK_ADD, 10}});
    // Ties with the entry above on sum, 40 against 10 + 20 + 10, and on level, so the decision
    // falls to the options outside the choice: DEF_ADD here, none there.
    auto defToo = Chipset("defToo", 40101, 9, {{kATK_ADD, 40}, {kDEF_ADD, 8}});
    UserList<UserElementData> same = List(only, defToo);
    const FilteringData* flatAtk[] = {&atkAdd};
    SortingHelper::SortChipset(same, flatAtk);
    EXPECT_EQ(Ids(same), (std::vector<std::string>{"defToo", "only"}));

    // No selection: level, then the best option of all.
    UserList<UserElementData> plain = List(low, withDef, withAtk);
    // An empty selection excludes no option from the comparison. The two level 9 chipsets come
    // before level 1, and withAtk passes withDef although it entered later.
    SortingHelper::SortChipset(plain, {});
    EXPECT_EQ(Ids(plain), (std::vector<std::string>{"withAtk", "withDef", "low"}));
}

TEST_F(ListRulesTest, EquipPagesPutTheEspersOwnFirst) {
    // The results are dropped on purpose: the calls give the player the espers that the ids e1 and
    // e2 on the equipment refer to.
    Esper(10101, "e1");
    Esper(10102, "e2");
    // The guide on esper 10102 is the lowest in grade and level, yet first;
    // its pair guide 20101 next; then the rest by the option.
    auto own = Guide("own", {.tid = 20103, .level = 1, .equipEsperId = "e2"});
    auto pair = Guide("pair", {.tid = 20101, .level = 2});
    auto strong = Guide("strong", {.tid = 20104, .level = 50, .equipEsperId = "e1"});
    auto mid = Guide("mid", {.tid = 20102, .level = 40});
    UserList<UserElementData> list = List(mid, strong, pair, own);
    // The page names the esper by tid 10102, while the guide stores the id e2. Being worn by
    // another esper gives no advantage: strong ranks by grade and level alone. By those keys pair,
    // at level 2, would come behind strong at level 50.
    SortingHelper::SortGuideEquipPopup(list, 10102, SortingData{"", {T::GuideGrade, T::GuideLevel}});
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"own", "pair", "strong", "mid"}));

    auto worn = Chipset("worn", 40101, 1, {}, "e2");
    auto spare = Chipset("spare", 40101, 15, {});
    UserList<UserElementData> chipsets = List(spare, worn);
    // By level alone spare would lead with 15 against 1; being worn by this esper outranks that.
    SortingHelper::SortChipsetEquipPopup(chipsets, {}, 10102);
    EXPECT_EQ(Ids(chipsets), (std::vector<std::string>{"worn", "spare"}));
}

TEST_F(ListRulesTest, FormationKeysAndTheSelectionByFormation) {
    auto formations = std::make_shared<UserFormationData>();
    auto current = std::make_shared<UserFormationData::Formation>();
    // Positions are slots counted from 0, and a 0 marks an empty slot: 10103 stands in slot 1 and
    // 10101 in slot 2.
    current->SetFORM({0, 10103, 10101, 0});
    formations->Set(0, current);
    auto second = std::make_shared<UserFormationData::Formation>();
    // Esper 10102 appears only in formation 1, which shows below that the keys read formation 0:
    // they treat it as outside.
    second->SetFORM({10102, 0, 0, 0});
    formations->Set(1, second);
    User().formationInfoList = formations;
    auto a = Esper(10101, "a"), b = Esper(10102, "b"), c = Esper(10103, "c");

    EXPECT_TRUE(Key(T::EsperFormation, *a) == SortValue::Int(0));
    EXPECT_TRUE(Key(T::EsperFormation, *b) == SortValue::Int(1));
    EXPECT_TRUE(Key(T::EsperFormationNumber, *a) == SortValue::Int(2));
    EXPECT_TRUE(Key(T::EsperFormationNumber, *b) == SortValue::Int(-1));
    UserList<UserElementData> list = List(a, b, c);
    // EsperFormation has to come first. By slot number alone, the -1 of an esper outside the
    // formation would sort ahead of slots 1 and 2.
    const std::vector<T> byFormation{T::EsperFormation, T::EsperFormationNumber};
    SortingHelper::Sort(list, std::span<const T>(byFormation));
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"c", "a", "b"}));

    // Formation 0: non-members first (b), then members by slot (c, a); only the first key is read.
    UserList<UserElementData> select = List(a, c, b);
    const std::vector<T> keys{T::EsperGrade, T::Index};
    // Members go last here, the reverse of the formation keys above. The second argument is the
    // index of the formation to look in.
    SortingHelper::SortEsperSelectPopup(select, 0, keys);
    EXPECT_EQ(Ids(select), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(ListRulesTest, AbsentRowsSortLastAndAreLoggedOnce) {
    // Starts before the guides are made, so a warning raised while creating them would be counted
    // too.
    engine::LogCapture log;
    auto known = Guide("known", {.tid = 20103});
    auto lost1 = Guide("lost1", {.tid = 29999});
    auto lost2 = Guide("lost2", {.tid = 29999});
    UserList<UserElementData> list = List(lost1, known, lost2);
    const std::vector<T> keys{T::GuideGrade};
    SortingHelper::Sort(list, std::span<const T>(keys));
    // Sorting again looks up the absent row again, for two guides, yet the count below stays at
    // one. No other test here uses 29999, so its first report falls within this capture.
    SortingHelper::Sort(list, std::span<const T>(keys));
    // Two unknown values tie, so lost1 stays ahead of lost2.
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"known", "lost1", "lost2"}));
    EXPECT_EQ(log.CountContaining("no guide row 29999", engine::kLOG_LEVEL::Warning), 1);
}

} // namespace
