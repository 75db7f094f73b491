/*
 * Builds a table that pairs one call on the NetworkManager with the path, JSON body and overlay
 * flag expected of it, plus a marker for rows whose body gains a request id. Context owns the
 * sample records and gives them their values when it is constructed; Table binds references to
 * them and returns closures that read them later, when the call is made. Small factories make the
 * shared_ptr elements that the level-up, limit break and resolve lists take. The expected strings
 * are literals that do not follow the records, so a changed sample value needs the same change in
 * the rows that carry it.
 */
#pragma once
// Every request operation with the path and the exact body it sends: the
// feature request test holds the client to it, and the endpoint contract test
// plays each body against the local server.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/player/UserEntityData.h"
#include "client/data/player/UserProgressData.h"
#include "client/data/tables/MissionTables.h"
#include "client/data/tables/StageTables.h"
#include "client/services/net/NetworkManager.h"
#include "client/services/net/Receipt.h"

namespace golden {

// Rows fill this by position: name, closure, path, body, overlay and, on a few rows, the
// request-id marker. A new field belongs at the end with a default. A second bool placed before
// Overlay would still compile, take the overlay value of each row and leave Overlay itself false.
struct Golden {
    // A label for messages, not a key: two rows are called "tutorial", one for the cheat path and
    // one for /api/v1/tutorial/save, so a map by name would lose one of them.
    std::string Name;
    // Makes one request on the manager it is handed. Each row passes null as the completion
    // callback, so running the closure gives no word of the answer. Rows that need no record
    // capture nothing; the others hold references into the Context.
    std::function<void(NetworkManager&)> Send;
    // Starts with /api/v1/ and has no host. Several rows share a path and differ only in the body:
    // "gacha" and "gacha pity" both go to /api/v1/gacha/draw, the first with isPity false and a
    // count of 10, the second with isPity true and a count of 1.
    std::string Path;
    // Compact JSON with the keys in the order they are sent, which differs between related calls:
    // equipping one chipset starts with esperId, while the pair list form puts pairList first and
    // esperId last. For the two gacha draws, the two roulette spins and the purchase without a
    // receipt, which set HasRequestId, this string is not the whole body.
    std::string Body;
    // Stated on each row because neighbours differ: levelling an esper has false, levelling a
    // guide or a chipset has true, and sessionUpdate is the one session row with false.
    bool Overlay;
    // The body also carries a fresh "requestId" (left out of Body), by which the
    // server tells a retry from a new request.
    bool HasRequestId = false;
};

// The JSON of a default-constructed ClearData, joined from three adjacent raw literals, so the
// commas at the seams are part of the text. Counters are written as 0 but totalDamage and totalHP
// as 0.0, which an exact comparison tells apart. The stage end and challenge end rows splice it
// between a prefix and a closing brace; they wrap the prefix in std::string, since two const char
// pointers cannot be added.
inline constexpr const char* kEMPTY_CLEAR_DATA =
    R"({"deathFriendly":0,"clearTurn":0,"killMonster":0,"maxHeal":0,"maxDamage":0,"maxDebuffTurn":0,"maxBuffTurn":0,)"
    R"("guiding":{"total":0,"pair":0,"esper":[]},"ultimateSkill":{"total":0,"esper":[]},)"
    R"("attackWeakness":{"total":0,"esper":[],"elemental":[]},"isTeamBuff":false,"totalDamage":0.0,"totalHP":0.0})";

// Sets the id and leaves the other fields at their defaults, which is enough for rows whose body
// shows just the id: Guide("g-7") appears as "g-7" in useGuideList. The returned pointer converts
// to the element type of a mixed list, so guides, chipsets and items can sit side by side in one.
inline std::shared_ptr<UserGuideData> Guide(const std::string& id) {
    auto guide = std::make_shared<UserGuideData>();
    guide->guideId = id;
    return guide;
}
// Matters most in the resolve rows, where the first element settles the itemType: a list that
// starts with a chipset is sent with 1101, one that starts with a guide with 1111, and an empty
// list with 1101. The ids of both kinds are listed either way, in call order.
inline std::shared_ptr<UserChipsetData> Chipset(const std::string& id) {
    auto chipset = std::make_shared<UserChipsetData>();
    chipset->chipsetId = id;
    return chipset;
}
// The tid goes through the constructor and the count is set afterwards; both reach the body.
// Item(3002001, 2) becomes {"tid":3002001,"count":2} in useItemList.
inline std::shared_ptr<UserItemData> Item(int tid, int count) {
    auto item = std::make_shared<UserItemData>(tid);
    item->count = count;
    return item;
}

// The records the operations are called with; they must outlive the table.
struct Context {
    // The constructor turns on isFavorite and leaves isLock at its default, so the favourite row
    // expects true and the lock row false. A request that read the wrong one of the two flags
    // would send a different body.
    UserEsperData esper;
    // The reverse of esper: isLock is on and isFavorite keeps its default. The favourite row
    // therefore expects "isFavorite":false and the lock row "isLock":true, so a request that
    // always sent one fixed value for a flag would fail on one of the two records.
    UserGuideData guide;
    UserChipsetData chipset;
    // Only the tid is given here and the constructor adds the count of 4. The esper level up row
    // then expects {"tid":3001001,"count":4}; the row after it sends an empty list and expects
    // useItemList to be present as [].
    UserItemData exp{3001001};
    // Three of the four values reach the body, and not in this order:
    // {"LANGUAGE":"ko","MESSAGE":"Body","TITLE":"Title"}. "Admin" appears nowhere in the expected
    // text.
    UserMailData::Localizing hello{"ko", "Title", "Body", "Admin"};
    ViewRewardItem reward;
    // The constructor leaves this alone, and kEMPTY_CLEAR_DATA depends on that. Giving a
    // serialised field a value here would change the body of both the stage end and the challenge
    // end row.
    ClearData empty;
    // Holds each kind of element and a null, to show how the level-up requests sort one list. The
    // guide level up row expects the two items in useItemList, in list order, and "g-7" in
    // useGuideList, with the chipset and the null left out. The chipset level up row expects the
    // items alone. The item after the null matters: a request that stopped at the null would lose
    // {"tid":3002002,"count":1}.
    std::vector<std::shared_ptr<UserElementData>> mixed = {Item(3002001, 2), Guide("g-7"), Chipset("c-9"), nullptr, Item(3002002, 1)};
    // Its purchase row expects receipt to be a JSON object, with "purchaseToken":"pt-1" and a
    // productId of null. The row that passes a null receipt expects a string instead,
    // "receipt":"{}", so the type of that key depends on whether a receipt was given.
    ReceiptVantrel receipt{"pt-1"};
    MissionData mission;
    UserRedDotData badges;

    // Runs after the member initialisers above, so it only fills in what they could not: ids,
    // flags, counts and lists. Each value set here is repeated in some row's expected body.
    Context() {
        esper.esperId = "e-1";
        esper.isFavorite = true;
        guide.guideId = "g-1";
        guide.isLock = true;
        chipset.chipsetId = "c-1";
        exp.count = 4;
        // The mail row shows this record as {"RewardType":2,"ItemID":20101,"Qty":2}. The first 2
        // is the number of the Guide reward type and the last is the count, so a change to the
        // enum's values breaks that row even though no count has changed.
        reward.rewardType = kREWARD_TYPE::Guide;
        reward.tid = 20101;
        reward.count = 2;
        // The whole body of the achievement reward row comes from this field, as {"listGroup":12};
        // the rest of the mission stays at its defaults and is not sent.
        mission.ListGroup = 12;
        // Two entries, out of ascending order and with a zero, show that the ids are neither
        // sorted nor filtered: the red dots row expects "reddotMails":[3,0]. No achievement badge
        // is set, so that row also shows that an unused list is sent as [] and not left out.
        badges.newMail = {{3}, {0}};
        badges.newPass = {{7}};
    }
};

// Builds a fresh vector on each call; nothing is sent until a row's Send is run. Pass a Context
// held in a variable: a temporary would bind to the const reference, be destroyed at the end of
// the statement and leave the capturing closures with dangling references.
inline std::vector<Golden> Table(const Context& c) {
    using CLASS = UserCharacterData::kCLASS;
    using Exploration = NetworkManager::ExplorationRequest;
    // These names are references, so a closure that captures one by reference reaches the
    // Context's own member and stays usable after this function returns. A plain local copy here
    // would be gone by the time Send runs.
    const auto& esper = c.esper;
    const auto& guide = c.guide;
    const auto& chipset = c.chipset;
    const auto& exp = c.exp;
    // Both mail cheats pass this text. The row with a reward and a start date of 1000 expects it
    // inside msgInfoList, with the mail index of 7 repeated in the message; the row with no reward
    // and a start date of 0 expects "message":{}.
    const auto& hello = c.hello;
    const auto& reward = c.reward;
    const auto& empty = c.empty;
    const auto& mixed = c.mixed;
    // Passed to ReqPurchase by address, so the manager is handed a pointer to the Context's member
    // and not to anything local to the closure.
    const auto& receipt = c.receipt;
    const auto& mission = c.mission;
    const auto& badges = c.badges;
    // Some rows record a conversion between argument and body. ReqPassReward takes a bool and
    // sends payType 1 for true and 0 for false, so it has a row for each. The skill row passes the
    // value of Special less one and expects "skillType":2. ReqExploreStart for a single step
    // expects the same list shape as the batch form, with one entry. SweepStage has two overloads
    // with different paths: without a target item it goes to stage/sweep, with one to
    // stage/sweepItem.
    return {
        // Sessions: the connect and the account link carry headers and are played by the sign-in tests.
        {"start game", [](NetworkManager& n) { n.ReqStartGameInit(nullptr); }, "/api/v1/users/startGameInit", "{}", true},
        {"user init", [](NetworkManager& n) { n.ReqUserInit(nullptr); }, "/api/v1/users/userInit", "{}", true},
        {"session update", [](NetworkManager& n) { n.ReqSessionUpdate(nullptr); }, "/api/v1/game/sessionUpdate", "{}", false},
        {"session", [](NetworkManager& n) { n.ReqSession(nullptr); }, "/api/v1/session", "{}", true},
        {"logout", [](NetworkManager& n) { n.ReqLogout(nullptr); }, "/api/v1/logout", "{}", true},
        // Cheats: all with the overlay.
        {"item add", [](NetworkManager& n) { n.ReqCheatItemAdd(1001001, 50, nullptr); }, "/api/v1/cheat/itemAdd",
         R"({"tid":1001001,"count":50})", true},
        {"esper add", [](NetworkManager& n) { n.ReqCheatEsperAdd(10101, nullptr); }, "/api/v1/cheat/esperAdd", R"({"tid":10101})", true},
        {"esper all", [](NetworkManager& n) { n.ReqCheatEsperAllAdd(nullptr); }, "/api/v1/cheat/esperAddAll", "{}", true},
        {"guide add", [](NetworkManager& n) { n.ReqCheatGuideAdd(20101, 2, nullptr); }, "/api/v1/cheat/guideAdd",
         R"({"tid":20101,"count":2})", true},
        {"guide all", [](NetworkManager& n) { n.ReqCheatGuideAllAdd(nullptr); }, "/api/v1/cheat/guideAddAll", "{}", true},
        {"chipset add", [](NetworkManager& n) { n.ReqCheatChipsetAdd(30101, 3, nullptr); }, "/api/v1/cheat/chipsetAdd",
         R"({"tid":30101,"count":3})", true},
        {"mail", [&](NetworkManager& n) { n.ReqCheatMailAdd(7, {reward}, 1000, 2000, {hello}, nullptr); }, "/api/v1/cheat/mailAdd",
         R"({"mailIndex":7,"rewardData":[{"RewardType":2,"ItemID":20101,"Qty":2}],"startDate":1000,"endDate":2000,)"
         R"("message":{"msgInfoList":[{"LANGUAGE":"ko","MESSAGE":"Body","TITLE":"Title"}],"IsTemplate":false,"mailIndex":7}})",
         true},
        {"mail without start", [&](NetworkManager& n) { n.ReqCheatMailAdd(7, {}, 0, 2000, {hello}, nullptr); },
         "/api/v1/cheat/mailAdd", R"({"mailIndex":7,"rewardData":[],"startDate":0,"endDate":2000,"message":{}})", true},
        {"delete user", [](NetworkManager& n) { n.ReqCheatDeleteUser(nullptr); }, "/api/v1/cheat/initUser", "{}", true},
        {"stage clear", [](NetworkManager& n) { n.ReqCheatStageClear(101002, nullptr); }, "/api/v1/cheat/stageClear",
         R"({"stageId":101002})", true},
        {"pass exp", [](NetworkManager& n) { n.ReqCheatPassExpAdd(3, 10, nullptr); }, "/api/v1/cheat/passExpAdd",
         R"({"passId":3,"level":10})", true},
        {"guide stories", [](NetworkManager& n) { n.ReqCheatGuideStoryOpenAll(nullptr); }, "/api/v1/cheat/guideStoryOpenAll", "{}", true},
        {"level up", [](NetworkManager& n) { n.ReqCheatUserLevelUp(nullptr); }, "/api/v1/cheat/userLevelUp", "{}", true},
        {"exploration", [](NetworkManager& n) { n.ReqCheatExplorationCompleteAll(nullptr); }, "/api/v1/cheat/explorationCompleteAll",
         "{}", true},
        {"tutorial", [](NetworkManager& n) { n.ReqCheatTutorialClear(nullptr); }, "/api/v1/cheat/tutorialCompleteAll", "{}", true},
        {"attendance", [](NetworkManager& n) { n.ReqCheatAttendance(4, nullptr); }, "/api/v1/cheat/rewindAttendance",
         R"({"groupId":4})", true},
        {"return attendance", [](NetworkManager& n) { n.ReqCheatReturnUserAttendance(5, nullptr); },
         "/api/v1/cheat/returnUserAttendance", R"({"groupId":5})", true},
        // Stages and the challenge.
        {"stage start", [](NetworkManager& n) { n.ReqStageStart(101001, nullptr); }, "/api/v1/stage/enter",
         R"({"stageId":101001,"formationNum":0,"isNPC":false})", true},
        {"stage end", [&](NetworkManager& n) { n.ReqStageEnd(101001, false, empty, nullptr); }, "/api/v1/stage/end",
         std::string(R"({"stageId":101001,"isClear":false,"clearData":)") + kEMPTY_CLEAR_DATA + "}", true},
        {"sweep", [](NetworkManager& n) { n.SweepStage(101002, 5, nullptr); }, "/api/v1/stage/sweep",
         R"({"stageId":101002,"sweepCount":5})", false},
        {"sweep target", [](NetworkManager& n) { n.SweepStage(101002, 3001001, 9, nullptr); }, "/api/v1/stage/sweepItem",
         R"({"stageId":101002,"targetId":3001001,"targetCount":9})", false},
        {"guiding story", [](NetworkManager& n) { n.ReqGuidingStoryReward(10101, 2, nullptr); }, "/api/v1/stage/sideStoryReward",
         R"({"esperIndex":10101,"storyIndex":2})", false},
        {"challenge info", [](NetworkManager& n) { n.ReqChallengeInfo(1, nullptr); }, "/api/v1/battle/getChallengeInfo",
         R"({"challengeId":1})", false},
        {"challenge end", [&](NetworkManager& n) { n.ReqChallengeEnd(1, true, empty, nullptr); }, "/api/v1/battle/endChallenge",
         std::string(R"({"challengeId":1,"isClear":true,"clearData":)") + kEMPTY_CLEAR_DATA + "}", false},
        // Espers, guides and chipsets.
        {"esper favourite", [&](NetworkManager& n) { n.ReqEsperUpdateFavorite(esper, nullptr); }, "/api/v1/esper/updateFavorite",
         R"({"esperId":"e-1","isFavorite":true})", false},
        {"esper lock", [&](NetworkManager& n) { n.ReqEsperUpdateLock(esper, nullptr); }, "/api/v1/esper/updateLock",
         R"({"esperId":"e-1","isLock":false})", false},
        {"guide favourite", [&](NetworkManager& n) { n.ReqGuideUpdateFavorite(guide, nullptr); }, "/api/v1/guide/updateFavorite",
         R"({"guideId":"g-1","isFavorite":false})", false},
        {"guide lock", [&](NetworkManager& n) { n.ReqGuideUpdateLock(guide, nullptr); }, "/api/v1/guide/updateLock",
         R"({"guideId":"g-1","isLock":true})", false},
        {"chipset lock", [&](NetworkManager& n) { n.ReqChipsetUpdateLock(chipset, nullptr); }, "/api/v1/chipset/updateLock",
         R"({"chipsetId":"c-1","isLock":false})", false},
        {"equip guide", [](NetworkManager& n) { n.ReqEsperEquipGuide("e-1", "g-1", nullptr); }, "/api/v1/esper/equipGuide",
         R"({"esperId":"e-1","guideId":"g-1"})", false},
        {"equip guide pairs", [](NetworkManager& n) { n.ReqEsperEquipGuide({{"e-1", "g-1"}, {"e-2", "g-2"}}, nullptr); },
         "/api/v1/esper/equipGuidePairs", R"({"pairList":[{"esperId":"e-1","guideId":"g-1"},{"esperId":"e-2","guideId":"g-2"}]})",
         false},
        {"equip no pairs", [](NetworkManager& n) { n.ReqEsperEquipGuide(std::vector<NetworkManager::EsperPairGuide>{}, nullptr); },
         "/api/v1/esper/equipGuidePairs", R"({"pairList":[]})", false},
        {"equip chipset", [](NetworkManager& n) { n.ReqEsperEquipChipset("e-1", "c-1", 3, nullptr); }, "/api/v1/esper/equipChipset",
         R"({"esperId":"e-1","chipsetId":"c-1","slotNumber":3})", false},
        {"equip chipset pairs", [](NetworkManager& n) { n.ReqEsperEquipChipset("e-1", {{1, "c-1"}, {6, "c-6"}}, nullptr); },
         "/api/v1/esper/equipChipsetPairs",
         R"({"pairList":[{"slotNumber":1,"chipsetId":"c-1"},{"slotNumber":6,"chipsetId":"c-6"}],"esperId":"e-1"})", false},
        {"esper level up", [&](NetworkManager& n) { n.ReqEsperLevelUp("e-1", {exp}, nullptr); }, "/api/v1/esper/levelUp",
         R"({"esperId":"e-1","useItemList":[{"tid":3001001,"count":4}]})", false},
        {"esper level up empty", [](NetworkManager& n) { n.ReqEsperLevelUp("e-1", {}, nullptr); }, "/api/v1/esper/levelUp",
         R"({"esperId":"e-1","useItemList":[]})", false},
        {"promotion", [](NetworkManager& n) { n.ReqEsperPromotion("e-1", nullptr); }, "/api/v1/esper/promotionUp",
         R"({"esperId":"e-1"})", false},
        {"limit break", [](NetworkManager& n) { n.ReqEsperLimitBreak("e-1", nullptr); }, "/api/v1/esper/limitBreak",
         R"({"esperId":"e-1"})", false},
        {"skill up", [](NetworkManager& n) { n.ReqEsperSkillUp("e-1", static_cast<int>(kSkillType::Special) - 1, nullptr); },
         "/api/v1/esper/skillUp", R"({"esperId":"e-1","skillType":2})", false},
        {"guide level up", [&](NetworkManager& n) { n.ReqGuideLevelUp("g-1", mixed, nullptr); }, "/api/v1/guide/levelUp",
         R"({"guideId":"g-1","useItemList":[{"tid":3002001,"count":2},{"tid":3002002,"count":1}],"useGuideList":["g-7"]})", true},
        {"guide level up guides only", [](NetworkManager& n) { n.ReqGuideLevelUp("g-1", {Guide("g-7"), Guide("g-8")}, nullptr); },
         "/api/v1/guide/levelUp", R"({"guideId":"g-1","useItemList":[],"useGuideList":["g-7","g-8"]})", true},
        {"guide promotion", [](NetworkManager& n) { n.ReqGuidePromotion("g-1", nullptr); }, "/api/v1/guide/promotionUp",
         R"({"guideId":"g-1"})", false},
        {"guide limit break", [](NetworkManager& n) { n.ReqGuideLimitBreak("g-1", {Guide("g-7")}, nullptr); },
         "/api/v1/guide/limitBreak", R"({"guideId":"g-1","useGuideList":["g-7"]})", false},
        {"chipset level up", [&](NetworkManager& n) { n.ReqChipsetLevelUp("c-1", mixed, nullptr); }, "/api/v1/chipset/levelUp",
         R"({"chipsetId":"c-1","useItemList":[{"tid":3002001,"count":2},{"tid":3002002,"count":1}]})", true},
        {"grant essence", [](NetworkManager& n) { n.ReqChipsetGrantEssence("c-1", 2, nullptr); }, "/api/v1/chipset/useGrantEssence",
         R"({"chipsetId":"c-1","slotNumber":2})", true},
        {"reset random", [](NetworkManager& n) { n.ReqChipsetResetSubSlotRandom("c-1", nullptr); },
         "/api/v1/chipset/resetSubSlotRandom", R"({"chipsetId":"c-1"})", true},
        {"reset target", [](NetworkManager& n) { n.ReqChipsetResetSubSlotTarget("c-1", 12, 2.5, nullptr); },
         "/api/v1/chipset/resetSubSlotTarget", R"({"chipsetId":"c-1","targetOption":12,"targetValue":2.5})", true},
        {"sub-slot lock", [](NetworkManager& n) { n.ReqChipsetUpdateSubSlotLock("c-1", 4, true, nullptr); },
         "/api/v1/chipset/updateSubSlotLock", R"({"chipsetId":"c-1","slotNumber":4,"isLock":true})", true},
        // Profile, formations, items and gacha.
        {"set name", [](NetworkManager& n) { n.ReqSetName("Mira", nullptr); }, "/api/v1/game/setName", R"({"name":"Mira"})", false},
        {"change name", [](NetworkManager& n) { n.ReqChangeName("Mira2", nullptr); }, "/api/v1/game/changeName",
         R"({"name":"Mira2"})", false},
        {"title", [](NetworkManager& n) { n.ReqChangeTitle(9, 2, nullptr); }, "/api/v1/game/changeTitle",
         R"({"titleId":9,"slotNumber":2})", false},
        {"profile", [](NetworkManager& n) { n.ReqChangeProfile(20101, CLASS::Guide, nullptr); }, "/api/v1/game/changeProfile",
         R"({"profileCharacterIndex":20101,"profileCharacterType":2})", false},
        {"image", [](NetworkManager& n) { n.ReqChangeImage(77, nullptr); }, "/api/v1/game/changeImage", R"({"bookId":77})", false},
        {"formation", [](NetworkManager& n) { n.ReqUpdateFormation(1, {10101, 0, -1}, "", nullptr); },
         "/api/v1/battle/changeFormation", R"({"num":1,"name":"","form":[10101,0,-1]})", false},
        {"auto charge", [](NetworkManager& n) { n.ReqAutoChargeStamina(nullptr); }, "/api/v1/item/autoChargeState", "{}", false},
        {"charge", [](NetworkManager& n) { n.ReqItemCharge(4, nullptr); }, "/api/v1/item/charge", R"({"chargeGroup":4})", true},
        {"resolve chipset first", [](NetworkManager& n) { n.ReqItemResolve({Chipset("c-1"), Guide("g-1")}, nullptr); },
         "/api/v1/item/resolve", R"({"itemType":1101,"resolveItemList":["c-1","g-1"]})", true},
        {"resolve guides", [](NetworkManager& n) { n.ReqItemResolve({Guide("g-1"), Chipset("c-1")}, nullptr); },
         "/api/v1/item/resolve", R"({"itemType":1111,"resolveItemList":["g-1","c-1"]})", true},
        {"resolve empty", [](NetworkManager& n) { n.ReqItemResolve({}, nullptr); }, "/api/v1/item/resolve",
         R"({"itemType":1101,"resolveItemList":[]})", true},
        {"exchange", [](NetworkManager& n) { n.ReqItemExchange(1061001, 10, nullptr); }, "/api/v1/item/exchange",
         R"({"getItemId":1061001,"getCount":10})", true},
        {"make", [](NetworkManager& n) { n.ReqItemMake(3003001, 2, nullptr); }, "/api/v1/item/make",
         R"({"makeItemId":3003001,"count":2})", true},
        {"gacha", [](NetworkManager& n) { n.ReqGacha(100, 10, false, nullptr); }, "/api/v1/gacha/draw",
         R"({"gachaId":100,"isPity":false,"gachaCount":10})", true, true},
        {"gacha pity", [](NetworkManager& n) { n.ReqGachaPity(100, nullptr); }, "/api/v1/gacha/draw",
         R"({"gachaId":100,"isPity":true,"gachaCount":1})", true, true},
        {"gacha record", [](NetworkManager& n) { n.ReqGachaRecord(100, nullptr); }, "/api/v1/gacha/drawRecord", R"({"gachaId":100})",
         true},
        // Purchases and the shop.
        {"purchase", [](NetworkManager& n) { n.ReqPurchase(3001, 2, nullptr, nullptr); }, "/api/v1/shop/purchase",
         R"({"index":3001,"count":2,"platform":"Vantrel","receipt":"{}"})", true, true},
        {"purchase with receipt", [&](NetworkManager& n) { n.ReqPurchase(3001, 1, &receipt, nullptr); }, "/api/v1/shop/purchase",
         R"({"index":3001,"count":1,"platform":"Vantrel","receipt":{"platform":"Vantrel","productId":null,"purchaseToken":"pt-1"}})",
         true},
        {"flash sale", [](NetworkManager& n) { n.ReqFlashSale(7, nullptr); }, "/api/v1/shop/openFlashSale", R"({"index":7})", true},
        {"coin balance", [](NetworkManager& n) { n.ReqGetVcoinInfo(nullptr); }, "/api/v1/shop/getVcoinInfo", "{}", true},
        // Mail, achievements, attendance and notices.
        {"achievements", [](NetworkManager& n) { n.ReqAchievementListAll(nullptr); }, "/api/v1/achievement/getList", "{}", true},
        {"achievement reward", [&](NetworkManager& n) { n.ReqAchievementReward(mission, nullptr); }, "/api/v1/achievement/getReward",
         R"({"listGroup":12})", true},
        {"mail list", [](NetworkManager& n) { n.ReqMailList(nullptr); }, "/api/v1/mail/getList", "{}", true},
        {"mail reward all", [](NetworkManager& n) { n.ReqMailRewardAll(3, nullptr); }, "/api/v1/mail/getRewardAll",
         R"({"mailTab":3})", true},
        {"mail reward", [](NetworkManager& n) { n.ReqMailReward("m-1", nullptr); }, "/api/v1/mail/getReward", R"({"mailId":"m-1"})",
         true},
        {"mail lock", [](NetworkManager& n) { n.ReqMailLock("m-1", nullptr); }, "/api/v1/mail/lock", R"({"mailId":"m-1"})", true},
        {"mail remove", [](NetworkManager& n) { n.ReqMailRemove("m-1", nullptr); }, "/api/v1/mail/remove", R"({"mailId":"m-1"})", true},
        {"mail remove all", [](NetworkManager& n) { n.ReqMailRemoveAll(0, nullptr); }, "/api/v1/mail/removeAll", R"({"mailTab":0})",
         true},
        {"mail read", [](NetworkManager& n) { n.ReqMailRead("m-1", nullptr); }, "/api/v1/mail/read", R"({"mailId":"m-1"})", true},
        {"attendance update", [](NetworkManager& n) { n.ReqAttendanceUpdate(nullptr); }, "/api/v1/event/updateAttendance", "{}", true},
        {"attendance list", [](NetworkManager& n) { n.ReqAttendanceList(nullptr); }, "/api/v1/event/getAttendanceList", "{}", true},
        {"notices", [](NetworkManager& n) { n.ReqNotificationList(nullptr); }, "/api/v1/notification/getList", "{}", true},
        // Season pass, roulette and coupons.
        {"pass list", [](NetworkManager& n) { n.ReqPassListAll(3, nullptr); }, "/api/v1/pass/getList", R"({"passId":3})", true},
        {"pass paid reward", [](NetworkManager& n) { n.ReqPassReward(3, 5, true, nullptr); }, "/api/v1/pass/getReward",
         R"({"passId":3,"level":5,"payType":1})", true},
        {"pass free reward", [](NetworkManager& n) { n.ReqPassReward(3, 5, false, nullptr); }, "/api/v1/pass/getReward",
         R"({"passId":3,"level":5,"payType":0})", true},
        {"pass reward all", [](NetworkManager& n) { n.ReqPassRewardAll(3, nullptr); }, "/api/v1/pass/getRewardAll", R"({"passId":3})",
         true},
        {"pass buy level", [](NetworkManager& n) { n.ReqPassBuyLevel(3, 4, nullptr); }, "/api/v1/pass/buyLevel",
         R"({"passId":3,"level":4})", true},
        {"coupon", [](NetworkManager& n) { n.RequestCoupon("HELLO-1", nullptr); }, "/api/v1/coupon/use", R"({"code":"HELLO-1"})", true},
        {"spin ten", [](NetworkManager& n) { n.ReqRouletteSpin(2, 10, false, nullptr); }, "/api/v1/roulette/spin",
         R"({"rouletteId":2,"isPity":false,"rouletteCount":10})", true, true},
        {"spin pity", [](NetworkManager& n) { n.ReqRouletteSpin(2, 1, true, nullptr); }, "/api/v1/roulette/spin",
         R"({"rouletteId":2,"isPity":true,"rouletteCount":1})", true, true},
        {"roulette exchange", [](NetworkManager& n) { n.ReqRouletteExchange(2, 3, nullptr); }, "/api/v1/roulette/exchange",
         R"({"rouletteId":2,"getCount":3})", true},
        {"roulette received", [](NetworkManager& n) { n.ReqRouletteGetReceived(2, nullptr); }, "/api/v1/roulette/getReceivedRewardInfo",
         R"({"rouletteId":2})", true},
        {"roulette record", [](NetworkManager& n) { n.ReqRouletteRecord(2, nullptr); }, "/api/v1/roulette/spinRecord",
         R"({"rouletteId":2})", true},
        // Exploration, badges, tutorial and AI chat.
        {"explore start", [](NetworkManager& n) { n.ReqExploreStart(1, 2, {10102, 10101}, nullptr); }, "/api/v1/exploration/start",
         R"({"explorationStepInfoList":[{"step":1,"explorationTimeStep":2,"form":[10102,10101]}]})", true},
        {"explore start batch",
         [](NetworkManager& n) {
             // The steps are given as 3, 1, 2 and expected back in that order, so the request must
             // not sort them. The arguments are step, time step and form: Exploration(2, 3, {})
             // becomes {"step":2,"explorationTimeStep":3,"form":[]}, which also shows that a step
             // with an empty form is still sent.
             n.ReqExploreStart({Exploration(3, 0, {10103}), Exploration(1, 1, {10101, 10102}), Exploration(2, 3, {})}, nullptr);
         },
         "/api/v1/exploration/start",
         R"({"explorationStepInfoList":[{"step":3,"explorationTimeStep":0,"form":[10103]},)"
         R"({"step":1,"explorationTimeStep":1,"form":[10101,10102]},{"step":2,"explorationTimeStep":3,"form":[]}]})",
         true},
        {"explore reward", [](NetworkManager& n) { n.ReqExploreReward({2, 1}, nullptr); }, "/api/v1/exploration/getReward",
         R"({"stepList":[2,1]})", true},
        {"explore give up", [](NetworkManager& n) { n.ReqExploreGiveup(1, nullptr); }, "/api/v1/exploration/giveUp", R"({"step":1})",
         true},
        {"red dots", [&](NetworkManager& n) { n.ReqRedDotList(badges, nullptr); }, "/api/v1/reddot/getList",
         R"({"reddotMails":[3,0],"reddotAchievements":[],"reddotPass":[7]})", true},
        {"red dots empty", [](NetworkManager& n) { n.ReqRedDotList(UserRedDotData{}, nullptr); }, "/api/v1/reddot/getList",
         R"({"reddotMails":[],"reddotAchievements":[],"reddotPass":[]})", true},
        {"tutorial", [](NetworkManager& n) { n.ReqTutorialSave(TutorialDialogueData::kTUTORIAL_GROUP::Exploration, nullptr); },
         "/api/v1/tutorial/save", R"({"groupId":1400})", false},
        {"chat open", [](NetworkManager& n) { n.ReqAIChatOpen(5, 10101, "English", nullptr); }, "/api/v1/aiChat/open",
         R"({"groupId":5,"userCharacterId":10101,"locale":"English"})", true},
        {"chat groups", [](NetworkManager& n) { n.ReqAIChatGetGroupList(nullptr); }, "/api/v1/aiChat/getGroupList", "", true},
        {"chat list", [](NetworkManager& n) { n.ReqAIChatGetChatList(5, 0, "Korean", nullptr); }, "/api/v1/aiChat/getChatList",
         R"({"groupId":5,"page":0,"locale":"Korean"})", true},
        {"chat send", [](NetworkManager& n) { n.ReqAIChatSend(5, "hi \"there\"", "English", nullptr); }, "/api/v1/aiChat/send",
         R"({"groupId":5,"message":"hi \"there\"","locale":"English"})", true},
        {"chat init", [](NetworkManager& n) { n.ReqAIChatInit(5, nullptr); }, "/api/v1/aiChat/init", R"({"groupId":5})", true},
        {"chat swap", [](NetworkManager& n) { n.ReqAIChatSwap(5, nullptr); }, "/api/v1/aiChat/swap", R"({"groupId":5})", true},
        {"chat retry", [](NetworkManager& n) { n.ReqAIChatRetry(5, 41, "English", nullptr); }, "/api/v1/aiChat/retry",
         R"({"groupId":5,"chatId":41,"locale":"English"})", true},
        {"chat reward", [](NetworkManager& n) { n.ReqAIChatGetReward(5, 2, nullptr); }, "/api/v1/aiChat/getReward",
         R"({"groupId":5,"level":2})", true},
    };
}

} // namespace golden
