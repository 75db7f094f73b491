#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

#include "server/ErrorCodes.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

constexpr int kCLASS_ESPER = 1;
constexpr int kCLASS_GUIDE = 2;
constexpr int64_t kRESOLVE_GUIDE = 1111;
constexpr int64_t kRESOLVE_CHIPSET = 1101;
constexpr int kFILTER_CONTAINS = 1;
constexpr int kFILTER_MATCHES = 2;
constexpr int64_t kSTAMINA = 1011001;
constexpr int64_t kFORMATIONS = 10;
constexpr int64_t kMAKE_MOST = 999;
constexpr int64_t kBACKGROUND_GROUP_FIRST = 1;
constexpr int64_t kBACKGROUND_GROUP_LAST = 4;
constexpr int64_t kMINUTE_MS = 60000;
constexpr const char* kNAME_CHANGE_DATE = "nicknameChangeDate";

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The code points of a UTF-8 text; a byte that starts no well-formed sequence reads as itself.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 4;
        char32_t cp = extra == 0 ? c : static_cast<char32_t>(c & (0x3F >> extra));
        bool ok = extra < 4 && i + extra < text.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : c);
        i += ok ? extra + 1 : 1;
    }
    return out;
}

// Lengths are counted as the client counts them: in UTF-16 code units.
size_t Utf16Units(std::string_view text) {
    size_t units = 0;
    for (char32_t c : CodePoints(text)) units += c > 0xFFFF ? 2 : 1;
    return units;
}

// Whitespace of any script, or one of ASCII's 32 punctuation marks.
bool HasRefusedCharacter(std::string_view text) {
    for (char32_t c : CodePoints(text)) {
        const bool space = (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
                           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
        const bool punctuation = (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126);
        if (space || punctuation) return true;
    }
    return false;
}

// A name whose `length` keeps the limits of `limitKey` and that no word filter row refuses.
bool CheckName(RuleContext& context, const std::string& name, std::string_view limitKey, size_t length) {
    const ServerTables& tables = context.World.Tables;
    if (length < static_cast<size_t>(ConfigValue(tables, limitKey, 0, 1)) || length > static_cast<size_t>(ConfigValue(tables, limitKey, 1, 64)))
        return context.Fail(kERROR_NAME_REFUSED, "the name's length is outside the limits");
    const std::string lower = Lower(name);
    for (const JSONNode& row : tables.Rows("FilterData")) {
        const std::string word(row["FilterText"].Text());
        const int type = row["FilterType"].AsInt();
        if ((type == kFILTER_CONTAINS && lower.find(Lower(word)) != std::string::npos) || (type == kFILTER_MATCHES && name == word))
            return context.Fail(kERROR_NAME_REFUSED, "the name holds a filtered word");
    }
    return true;
}

// The player state, changed by a rule and answered whole (the client replaces it).
bool SaveState(RuleContext& context, const JSONNode& userState) {
    if (!SaveMember(context, "userState", userState)) return false;
    context.Data.Set("userState", userState);
    return true;
}

JSONNode State(RuleContext& context) {
    JSONNode userState = context.Store.Member(context.UserId, "userState");
    return userState.IsObject() ? userState : JSONNode::NewObject();
}

// Whether the player owns a character of a class by its table id.
bool OwnsCharacter(RuleContext& context, int64_t characterClass, int64_t tid) {
    if (characterClass == kCLASS_ESPER) return !Records(context, "esperList", "esperId").FindByTid(tid).IsNone();
    if (characterClass == kCLASS_GUIDE) return !Records(context, "guideList", "guideId").FindByTid(tid).IsNone();
    return false;
}

bool IntArray(RuleContext& context, std::string_view key, std::vector<int64_t>& values) {
    JSONNode array;
    if (!ReadArray(context, key, array)) return false;
    for (const JSONNode& value : array.Children()) {
        if (!value.IsInteger()) return context.Fail(kERROR_VALIDATION, "\"" + std::string(key) + "\" holds integers only");
        values.push_back(value.AsLong());
    }
    return true;
}

JSONNode ToArray(const std::vector<int64_t>& values) {
    JSONNode array = JSONNode::NewArray();
    for (int64_t value : values) array.Add(value);
    return array;
}

// The ids of a comma-separated table field; pieces that are not numbers are left out.
std::vector<int64_t> IdList(std::string_view text) {
    std::vector<int64_t> ids;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(',', start), text.size());
        std::string piece(text.substr(start, end - start));
        piece.erase(0, piece.find_first_not_of(' '));
        if (!piece.empty() && std::all_of(piece.begin(), piece.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
            ids.push_back(std::stoll(piece));
        start = end + 1;
    }
    return ids;
}

// A book entry is opened by a cleared stage of its list or, failing that, by an
// owned item, esper or guide of its item list.
bool IsOpenedBook(RuleContext& context, const JSONNode& row) {
    for (int64_t stage : IdList(row["Stage"].Text()))
        if (!StageRecord(context, stage).IsNone()) return true;
    const std::vector<int64_t> items = IdList(row["ItemID"].Text());
    if (items.empty()) return false;
    const Items owned(context);
    for (int64_t id : items)
        if (owned.Count(id) != 0 || OwnsCharacter(context, kCLASS_ESPER, id) || OwnsCharacter(context, kCLASS_GUIDE, id)) return true;
    return false;
}

bool UpdateLobby(RuleContext& context) {
    int64_t imageType = 0, bgm = 0;
    std::vector<int64_t> characters, background;
    if (!ReadInt(context, "lobbyImageType", imageType) || !IntArray(context, "lobbyCharacter", characters) ||
        !IntArray(context, "lobbyBackground", background) || !ReadInt(context, "lobbyBGM", bgm))
        return false;
    // The lobby saves the skeletal mode (11) or the illustration mode (21); these checks are
    // the server's own, drawn from what the lobby's change panel sends.
    constexpr int64_t kMODE_SPINE = 11, kMODE_ILLUST = 21;
    if (imageType != kMODE_SPINE && imageType != kMODE_ILLUST) return context.Fail(kERROR_VALIDATION, "unknown \"lobbyImageType\"");
    if (characters.size() % 3 != 0 || background.size() != 2)
        return context.Fail(kERROR_VALIDATION, "lobby characters come in threes and the background in two numbers");
    // The skeletal mode sends its filled slots (two at most), the illustration mode its one picture.
    const size_t shown = characters.size() / 3;
    if (imageType == kMODE_SPINE ? shown > 2 : shown != 1)
        return context.Fail(kERROR_VALIDATION, "the lobby shows two characters at most, or one illustration");
    // Each character: is-random, class, index; an index of 0 or less is an empty slot.
    // A slot that names a character, chosen or drawn at random, names one the player owns.
    for (size_t i = 0; i < characters.size(); i += 3) {
        if (characters[i] != 0 && characters[i] != 1) return context.Fail(kERROR_VALIDATION, "a lobby character is random (1) or fixed (0)");
        if (characters[i + 1] != kCLASS_ESPER && characters[i + 1] != kCLASS_GUIDE && (characters[i + 1] != 0 || characters[i + 2] > 0))
            return context.Fail(kERROR_VALIDATION, "a lobby character is an esper (1), a guide (2) or an empty slot");
        if (characters[i + 2] > 0 && !OwnsCharacter(context, characters[i + 1], characters[i + 2]))
            return context.Fail(kERROR_NOT_OWNED, "the lobby shows a character the player does not own");
    }
    const ServerTables& tables = context.World.Tables;
    if (background[0] == 1) {
        if (background[1] < kBACKGROUND_GROUP_FIRST || background[1] > kBACKGROUND_GROUP_LAST)
            return context.Fail(kERROR_VALIDATION, "a random lobby background names a group from 1 to 4");
    } else if (background[0] == 0) {
        const JSONNode row = tables.Row("Book", background[1]);
        if (row.IsNone() || !row["IsLobbyBackGround"].AsBool())
            return context.Fail(kERROR_VALIDATION, "no lobby background " + std::to_string(background[1]));
        if (!IsOpenedBook(context, row))
            return context.Fail(kERROR_NOT_OWNED, "lobby background " + std::to_string(background[1]) + " is not opened");
    } else {
        return context.Fail(kERROR_VALIDATION, "a lobby background is random (1) or fixed (0)");
    }
    if (bgm != 0) {
        const JSONNode track = tables.Row("Sound", bgm);
        if (track.IsNone() || !track["IsLobbyBGM"].AsBool())
            return context.Fail(kERROR_VALIDATION, "no lobby music " + std::to_string(bgm));
    }
    JSONNode userState = State(context);
    userState.Set("lobbyImageType", imageType);
    userState.Set("lobbyCharacter", ToArray(characters));
    userState.Set("lobbyBackground", ToArray(background));
    userState.Set("lobbyBGM", bgm);
    userState.Set("updateDate", context.Now);
    return SaveState(context, userState);
}

bool SetName(RuleContext& context, bool isChange) {
    std::string name;
    if (!ReadText(context, "name", name)) return false;
    if (HasRefusedCharacter(name)) return context.Fail(kERROR_NAME_REFUSED, "the name holds a space or a punctuation mark");
    if (!CheckName(context, name, "NicknameLengthLimit", Utf16Units(name))) return false;
    JSONNode userInfo = context.Store.Member(context.UserId, "userInfo");
    if (!userInfo.IsObject()) return context.Fail(kERROR_INTERNAL, "the account has no user information");
    const bool named = !userInfo["nickname"].Text().empty();
    if (!isChange && named) return context.Fail(kERROR_VALIDATION, "the player already has a name");
    if (isChange) {
        if (!named) return context.Fail(kERROR_VALIDATION, "the player has no name to change");
        if (userInfo["nickname"].Text() == name) return context.Fail(kERROR_VALIDATION, "the name is the same");
        Items items(context);
        const ServerTables& tables = context.World.Tables;
        if (!items.PayPrice(static_cast<int64_t>(ConfigValue(tables, "NicknameChange", 0)), static_cast<int64_t>(ConfigValue(tables, "NicknameChange", 1))))
            return false;
        // The device keeps its own cool-down, which a new install forgets: the account's holds.
        const auto cooldown = static_cast<int64_t>(ConfigValue(tables, "NicknameChange", 2)) * kMINUTE_MS;
        const int64_t last = userInfo[kNAME_CHANGE_DATE].AsLong();
        if (last != 0 && context.Now < last + cooldown) return context.Fail(kERROR_NOT_AVAILABLE, "the name was changed a short while ago");
        if (!items.Save()) return false;
        userInfo.Set(kNAME_CHANGE_DATE, context.Now);
    }
    userInfo.Set("nickname", name);
    if (!SaveMember(context, "userInfo", userInfo)) return false;
    context.Data.Set("userInfo", userInfo);
    return true;
}

// A slot takes a title item the player owns; naming the slot's own title takes it
// off. The same title is never in both slots: the other slot gives it up, so the
// two requests of a swap end as the player chose.
bool ChangeTitle(RuleContext& context) {
    int64_t titleId = 0, slotNumber = 0;
    if (!ReadInt(context, "titleId", titleId) || !ReadInt(context, "slotNumber", slotNumber)) return false;
    if (slotNumber < 0 || slotNumber > 1 || titleId < 0) return context.Fail(kERROR_VALIDATION, "\"slotNumber\" is 0 or 1");
    JSONNode userState = State(context);
    const std::vector<JSONNode> stored = userState["titleList"].Children();
    int64_t titles[2] = {0, 0};
    for (size_t i = 0; i < 2 && i < stored.size(); ++i) titles[i] = stored[i].AsLong();
    const auto slot = static_cast<size_t>(slotNumber);
    if (titleId == 0 || titles[slot] == titleId) {
        titles[slot] = 0;
    } else {
        const ServerTables& tables = context.World.Tables;
        if (tables.HasTable("Banner")) {
            const std::vector<JSONNode>& rows = tables.Rows("Banner");
            if (std::none_of(rows.begin(), rows.end(), [titleId](const JSONNode& row) { return row["ItemID"].AsLong() == titleId; }))
                return context.Fail(kERROR_VALIDATION, "item " + std::to_string(titleId) + " is no title");
        }
        if (Items(context).Count(titleId) <= 0) return context.Fail(kERROR_NOT_OWNED, "title " + std::to_string(titleId) + " is not unlocked");
        titles[slot] = titleId;
        if (titles[1 - slot] == titleId) titles[1 - slot] = 0;
    }
    JSONNode list = JSONNode::NewArray();
    for (int64_t title : titles) list.Add(title);
    userState.Set("titleList", list);
    return SaveState(context, userState);
}

bool ChangeProfile(RuleContext& context) {
    int64_t index = 0, type = 0;
    if (!ReadInt(context, "profileCharacterIndex", index) || !ReadInt(context, "profileCharacterType", type)) return false;
    if (type != kCLASS_ESPER && type != kCLASS_GUIDE) return context.Fail(kERROR_VALIDATION, "\"profileCharacterType\" is 1 or 2");
    JSONNode userState = State(context);
    // A guide once obtained stays a profile icon after it is gone from the collection.
    bool obtained = false;
    if (type == kCLASS_GUIDE)
        for (const JSONNode& seen : userState["getGuideTidList"].Children()) obtained = obtained || (seen.IsInteger() && seen.AsLong() == index);
    if (!obtained && !OwnsCharacter(context, type, index)) return context.Fail(kERROR_NOT_OWNED, "the player does not own " + std::to_string(index));
    userState.Set("profileCharacterIndex", index);
    userState.Set("profileCharacterType", type);
    return SaveState(context, userState);
}

bool ChangeImage(RuleContext& context) {
    int64_t bookId = 0;
    if (!ReadInt(context, "bookId", bookId)) return false;
    const JSONNode row = context.World.Tables.Row("Book", bookId);
    if (row.IsNone()) return context.Fail(kERROR_VALIDATION, "no collection entry " + std::to_string(bookId));
    if (!IsOpenedBook(context, row)) return context.Fail(kERROR_NOT_OWNED, "collection entry " + std::to_string(bookId) + " is not opened");
    JSONNode userState = State(context);
    // The chosen entry sent again takes it off the profile.
    userState.Set("representativeImage", userState["representativeImage"].AsLong() == bookId ? 0 : bookId);
    return SaveState(context, userState);
}

// A formation's slots hold esper table ids (0 or less for an empty slot), each
// once; an esper must be owned, while an id of no esper row (a character a stage
// lends) is kept as sent.
bool ChangeFormation(RuleContext& context) {
    int64_t num = 0;
    std::string name;
    std::vector<int64_t> form;
    if (!ReadInt(context, "num", num) || !ReadText(context, "name", name) || !IntArray(context, "form", form)) return false;
    if (num < 0 || num >= kFORMATIONS) return context.Fail(kERROR_VALIDATION, "\"num\" is out of range");
    if (form.size() > 4) return context.Fail(kERROR_VALIDATION, "\"form\" holds four slots at most");
    if (!name.empty() && !CheckName(context, name, "TeamNameLengthLimit", CodePoints(name).size())) return false;
    for (size_t i = 0; i < form.size(); ++i) {
        if (form[i] <= 0) continue;
        if (context.World.Tables.HasRow("ActorData", form[i]) && !OwnsCharacter(context, kCLASS_ESPER, form[i])) return context.Fail(kERROR_NOT_OWNED, "the player does not own " + std::to_string(form[i]));
        if (std::count(form.begin(), form.end(), form[i]) > 1) return context.Fail(kERROR_VALIDATION, "an esper is in two slots");
    }
    JSONNode formation = JSONNode::NewObject();
    formation.Set("num", num);
    formation.Set("name", name);
    formation.Set("form", ToArray(form));
    JSONNode list = JSONNode::NewArray();
    bool placed = false;
    for (const JSONNode& earlier : context.Store.Member(context.UserId, "formationList").Children()) {
        const bool same = earlier["num"].AsLong() == num;
        list.Add(same ? formation : earlier);
        placed = placed || same;
    }
    if (!placed) list.Add(formation);
    if (!SaveMember(context, "formationList", list)) return false;
    // The client upserts formations by number.
    JSONNode changed = JSONNode::NewArray();
    changed.Add(formation);
    context.Data.Set("formationList", changed);
    return true;
}

// The refill period of a charged item in milliseconds; 0 when it has none.
int64_t ChargePeriodMs(const JSONNode& row) {
    static constexpr int64_t kUNITS[] = {0, 1000, 60000, 3600000, 86400000};
    const int64_t type = row["PeriodType"].AsLong();
    return type >= 1 && type <= 4 ? row["PeriodValue"].AsLong() * kUNITS[type] : 0;
}

// Stamina comes back by its charging period up to the refill maximum (the third
// value of "MaxStamina"); the refill time moves by whole periods, or to now once full.
bool AutoChargeState(RuleContext& context) {
    const ServerTables& tables = context.World.Tables;
    JSONNode period;
    for (const JSONNode& row : tables.Rows("ChargingPeriod"))
        if (row["ItemID"].AsLong() == kSTAMINA) period = row;
    const int64_t periodMs = ChargePeriodMs(period);
    const auto most = static_cast<int64_t>(ConfigValue(tables, "MaxStamina", 2));
    if (periodMs <= 0) return context.Fail(kERROR_INTERNAL, "stamina has no charging period");
    Items items(context);
    JSONNode userState = State(context);
    const int64_t held = items.Count(kSTAMINA);
    int64_t since = userState["staminaUpdateDate"].AsLong();
    if (held >= most || since <= 0 || since > context.Now) {
        userState.Set("staminaUpdateDate", context.Now);
    } else {
        const int64_t periods = (context.Now - since) / periodMs;
        const int64_t added = std::min(periods * period["ChargeAmount"].AsLong(), most - held);
        items.Add(kSTAMINA, added);
        userState.Set("staminaUpdateDate", held + added >= most ? context.Now : since + periods * periodMs);
    }
    return items.Save() && SaveState(context, userState);
}

// A purchase of a charged item: the day's n-th purchase is priced by the group's
// row of count n (the highest count beyond it).
bool ItemCharge(RuleContext& context) {
    static const std::map<int64_t, const char*> kCOUNTERS = {
        {1, "chargeCountStamina"}, {2, "chargeCountDungeonTicket"}, {3, "chargeCountChat"}};
    int64_t group = 0;
    if (!ReadInt(context, "chargeGroup", group)) return false;
    auto counter = kCOUNTERS.find(group);
    std::vector<JSONNode> rows;
    for (const JSONNode& row : context.World.Tables.Rows("StaminaCharge"))
        if (row["Group"].AsLong() == group) rows.push_back(row);
    if (counter == kCOUNTERS.end() || rows.empty()) return context.Fail(kERROR_VALIDATION, "no charge rows of group " + std::to_string(group));
    JSONNode userState = State(context);
    int64_t count = userState[counter->second].AsLong() + 1;
    int64_t highest = 0;
    for (const JSONNode& row : rows) highest = std::max(highest, row["Count"].AsLong());
    count = std::min(count, highest);
    JSONNode price;
    for (const JSONNode& row : rows)
        if (price.IsNone() && row["Count"].AsLong() == count) price = row;
    if (price.IsNone()) return context.Fail(kERROR_INTERNAL, "no charge row of count " + std::to_string(count));
    Items items(context);
    if (!items.PayPrice(price["PayItemID"].AsLong(), price["Qty"].AsLong()) ||
        !items.AddWithin(price["ReturnItemID"].AsLong(), price["AmountValue"].AsLong()))
        return false;
    userState.Set(counter->second, userState[counter->second].AsLong() + 1);
    return items.Save() && SaveState(context, userState);
}

// The experience row of a level in a table of level rows grouped by `groupKey`.
int64_t TotalExpOf(const ServerTables& tables, std::string_view table, std::string_view groupKey, int64_t group, int64_t level) {
    for (const JSONNode& row : tables.Rows(table))
        if (row[groupKey].AsLong() == group && row["Level"].AsLong() == level) return row["TotalExp"].AsLong();
    return 0;
}

int64_t ConfigInt(const ServerTables& tables, std::string_view key, size_t position) {
    return static_cast<int64_t>(std::trunc(ConfigValue(tables, key, position)));
}

int64_t Per(int64_t value, int64_t per) { return per > 0 ? value / per : 0; }

// What decomposed records give, as the client's preview computes it: their
// experience (with the grade bonus of guides) in the largest materials first,
// and for chipsets the extract items last. (item id, count) in that order.
std::vector<std::pair<int64_t, int64_t>> ResolveGains(const ServerTables& tables, const std::vector<JSONNode>& records, bool isGuide) {
    int64_t total = 0;
    if (isGuide) {
        for (const JSONNode& guide : records) {
            const int64_t grade = tables.Row("GuideData", guide["tid"].AsLong())["Grade"].AsLong();
            total += TotalExpOf(tables, "GuideLevel", "GradeGroup", grade, guide["level"].AsLong()) + guide["exp"].AsLong();
            if (grade >= 3 && grade <= 5) total += ConfigInt(tables, "Item_Resolve_GuideValue_" + std::to_string(grade - 2), 1);
        }
        const int64_t e1 = ConfigInt(tables, "Item_Exp_Guide_1", 1), e2 = ConfigInt(tables, "Item_Exp_Guide_2", 1);
        const int64_t e3 = ConfigInt(tables, "Item_Exp_Guide_3", 1), e4 = ConfigInt(tables, "Item_Exp_Guide_4", 1);
        const int64_t q4 = Per(total, e4);
        int64_t rest = total - q4 * e4;
        const int64_t q3 = Per(rest, e3);
        rest -= q3 * e3;
        const int64_t q2 = Per(rest, e2);
        if (e2 > 0) rest %= e2;
        const int64_t q1 = Per(rest, e1);
        return {{ConfigInt(tables, "Item_Exp_Guide_1", 0), q1},
                {ConfigInt(tables, "Item_Exp_Guide_2", 0), q2},
                {ConfigInt(tables, "Item_Exp_Guide_3", 0), q3},
                {ConfigInt(tables, "Item_Exp_Guide_4", 0), q4}};
    }
    const double multiplier = ConfigValue(tables, "Item_Chipset_ExtachtValue", 0);
    const int64_t addend = ConfigInt(tables, "Item_Chipset_ExtachtValue", 1);
    const int64_t extractLevel = ConfigInt(tables, "Item_Chipset_ExtachtItem", 0);
    const int64_t extractPer = ConfigInt(tables, "Item_Chipset_ExtachtItem", 2);
    int64_t extract = 0;
    for (const JSONNode& chipset : records) {
        const int64_t level = chipset["level"].AsLong();
        if (level >= extractLevel) extract += extractPer;
        const int64_t group = tables.Row("Chipset", chipset["tid"].AsLong())["ChipsetTypeGroup"].AsLong();
        const double exp = static_cast<double>(TotalExpOf(tables, "ChipsetLevel", "ChipsetTypeGroup", group, level) + chipset["exp"].AsLong());
        total += addend + static_cast<int64_t>(std::trunc(multiplier * exp));
    }
    const int64_t e1 = ConfigInt(tables, "Item_Exp_Chipset_1", 1), e2 = ConfigInt(tables, "Item_Exp_Chipset_2", 1);
    const int64_t e3 = ConfigInt(tables, "Item_Exp_Chipset_3", 1);
    const int64_t q3 = Per(total, e3);
    const int64_t q2 = Per(total - q3 * e3, e2);
    const int64_t q1 = Per(total - q3 * e3 - q2 * e2, e1);
    return {{ConfigInt(tables, "Item_Exp_Chipset_1", 0), q1},
            {ConfigInt(tables, "Item_Exp_Chipset_2", 0), q2},
            {ConfigInt(tables, "Item_Exp_Chipset_3", 0), q3},
            {ConfigInt(tables, "Item_Chipset_ExtachtItem", 1), extract}};
}

// Decomposition of guides (1111) or chipsets (1101): every entry must be an
// owned, unlocked, unworn record of the kind "itemType" names.
bool ItemResolve(RuleContext& context) {
    int64_t itemType = 0;
    JSONNode ids;
    if (!ReadInt(context, "itemType", itemType) || !ReadArray(context, "resolveItemList", ids)) return false;
    if (itemType != kRESOLVE_GUIDE && itemType != kRESOLVE_CHIPSET) return context.Fail(kERROR_VALIDATION, "unknown \"itemType\"");
    const bool isGuide = itemType == kRESOLVE_GUIDE;
    const ServerTables& tables = context.World.Tables;
    const auto most = static_cast<int64_t>(ConfigValue(tables, isGuide ? "Item_Resolve_GuideMaxLimit" : "Item_Resolve_ChipsetMaxLimit", 0));
    if (ids.Count() == 0 || (most > 0 && ids.Count() > most)) return context.Fail(kERROR_VALIDATION, "the list is empty or too long");
    Records records(context, isGuide ? "guideList" : "chipsetList", isGuide ? "guideId" : "chipsetId");
    Records others(context, isGuide ? "chipsetList" : "guideList", isGuide ? "chipsetId" : "guideId");
    std::vector<JSONNode> resolved;
    std::vector<std::string> taken;
    for (const JSONNode& id : ids.Children()) {
        if (!id.IsString()) return context.Fail(kERROR_VALIDATION, "\"resolveItemList\" holds unique ids");
        if (std::find(taken.begin(), taken.end(), id.Value()) != taken.end()) return context.Fail(kERROR_VALIDATION, "an entry is listed twice");
        JSONNode record = records.Find(id.Text());
        if (record.IsNone() && !others.Find(id.Text()).IsNone())
            return context.Fail(kERROR_VALIDATION, "the list mixes guides and chipsets: " + id.Value() + " is not of its \"itemType\"");
        if (!records.Owned(id.Text(), record)) return false;
        if (record["isLock"].AsBool() || !record["equipEsperId"].Text().empty())
            return context.Fail(kERROR_NOT_OWNED, id.Value() + " is locked or in use");
        taken.push_back(id.Value());
        resolved.push_back(record);
    }
    for (const std::string& id : taken) records.Remove(id);
    Items items(context);
    JSONNode getItems = JSONNode::NewArray();
    for (const auto& [tid, count] : ResolveGains(tables, resolved, isGuide)) {
        if (tid == 0 || count <= 0) continue;
        if (!items.AddWithin(tid, count)) return false;
        getItems.Add(ViewReward(kREWARD_TYPE_ITEM, tid, count));
    }
    context.Data.Set("getItemList", getItems);
    return records.Save() && items.Save();
}

// An exchange: `per` of an item got for `price` of an item paid, per unit.
struct Exchange {
    int64_t Got = 0, Per = 0, Paid = 0, Price = 0;
};

// The whole number a configuration text holds, 0 when it holds none.
int64_t WholeNumber(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// "CurrencyExchange" is a row [item paid, price, item got] whose text is the
// count got per unit; the ticket rows name the shop product of a ticket, which
// gives its item for its price.
Exchange ExchangeOf(const ServerTables& tables, std::string_view key) {
    if (key == "CurrencyExchange")
        return {static_cast<int64_t>(ConfigValue(tables, key, 2)), WholeNumber(ConfigRow(tables, key)["StringValue"].Text()),
                static_cast<int64_t>(ConfigValue(tables, key, 0)), static_cast<int64_t>(ConfigValue(tables, key, 1))};
    const JSONNode product = tables.Row("Shop", static_cast<int64_t>(ConfigValue(tables, key, 0)));
    if (product.IsNone()) return {};
    for (const JSONNode& content : tables.Rows("ShopProductList")) {
        if (content["ProductListGroup"].AsLong() != product["ProductListGroup"].AsLong() || content["RewardType"].AsInt() != kREWARD_TYPE_ITEM)
            continue;
        return {content["RewardTypeParam"].AsLong(), content["RewardTypeQty"].AsLong(), product["BuyCostItem"].AsLong(),
                product["BuyCostItemQty"].AsLong()};
    }
    return {};
}

// Currency exchange by the configuration rows. "getCount" counts units of the
// currency row and items of a ticket row (whose unit is one ticket).
bool ItemExchange(RuleContext& context) {
    int64_t getItemId = 0, getCount = 0;
    if (!ReadInt(context, "getItemId", getItemId) || !ReadInt(context, "getCount", getCount)) return false;
    if (getCount <= 0) return context.Fail(kERROR_VALIDATION, "\"getCount\" must be positive");
    const ServerTables& tables = context.World.Tables;
    for (const char* key : {"CurrencyExchange", "EventGachaTicketExchange", "RegularGachaTicketExchange"}) {
        const Exchange exchange = ExchangeOf(tables, key);
        if (exchange.Got == 0 || exchange.Got != getItemId) continue;
        int64_t units = getCount, got = getCount;
        if (std::string_view(key) == "CurrencyExchange") {
            if (exchange.Per <= 0) return context.Fail(kERROR_VALIDATION, "\"CurrencyExchange\" grants nothing");
            if (!Times(context, exchange.Per, getCount, got)) return false;
        } else {
            const int64_t per = std::max<int64_t>(1, exchange.Per);
            if (getCount % per != 0) return context.Fail(kERROR_VALIDATION, "the count must be a multiple of " + std::to_string(per));
            units = getCount / per;
        }
        Items items(context);
        if (!items.PayPrice(exchange.Paid, exchange.Price, units) || !items.AddWithin(getItemId, got) || !items.Save()) return false;
        context.Data.Set("getItem", ViewReward(kREWARD_TYPE_ITEM, getItemId, got));
        return true;
    }
    return context.Fail(kERROR_VALIDATION, "item " + std::to_string(getItemId) + " is not exchanged");
}

// Crafting by a recipe, whose index is the item it makes.
bool ItemMake(RuleContext& context) {
    int64_t makeItemId = 0, count = 0;
    if (!ReadInt(context, "makeItemId", makeItemId) || !ReadInt(context, "count", count)) return false;
    if (count <= 0 || count > kMAKE_MOST) return context.Fail(kERROR_VALIDATION, "\"count\" is out of range");
    const JSONNode recipe = context.World.Tables.Row("MakeItem", makeItemId);
    if (recipe.IsNone()) return context.Fail(kERROR_VALIDATION, "no recipe " + std::to_string(makeItemId));
    const std::vector<JSONNode> materials = recipe["MaterialItemGroup"].Children();
    const std::vector<JSONNode> counts = recipe["MaterialCountGroup"].Children();
    Items items(context);
    for (size_t i = 0; i < materials.size(); ++i)
        if (!items.PayPrice(materials[i]["Item"].AsLong(), i < counts.size() ? counts[i]["Value"].AsLong() : 0, count)) return false;
    if (!items.PayPrice(recipe["CostItem"].AsLong(), recipe["CostCount"].AsLong(), count) || !items.AddWithin(makeItemId, count) ||
        !items.Save())
        return false;
    context.Data.Set("getItem", ViewReward(kREWARD_TYPE_ITEM, makeItemId, count));
    return true;
}

} // namespace

void AddLobbyRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["game/updateLobby"] = UpdateLobby;
    rules["game/setName"] = [](RuleContext& context) { return SetName(context, false); };
    rules["game/changeName"] = [](RuleContext& context) { return SetName(context, true); };
    rules["game/changeTitle"] = ChangeTitle;
    rules["game/changeProfile"] = ChangeProfile;
    rules["game/changeImage"] = ChangeImage;
    rules["battle/changeFormation"] = ChangeFormation;
    rules["item/autoChargeState"] = AutoChargeState;
    rules["item/charge"] = ItemCharge;
    rules["item/resolve"] = ItemResolve;
    rules["item/exchange"] = ItemExchange;
    rules["item/make"] = ItemMake;
}

} // namespace server
