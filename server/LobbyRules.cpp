#include <algorithm>
#include <cctype>
#include <vector>

#include "server/ErrorCodes.h"
#include "server/LobbyHelpers.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

constexpr int64_t kBACKGROUND_GROUP_FIRST = 1;
constexpr int64_t kBACKGROUND_GROUP_LAST = 4;
constexpr int64_t kMINUTE_MS = 60000;
constexpr const char* kNAME_CHANGE_DATE = "nicknameChangeDate";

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

} // namespace

void AddLobbyRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["game/updateLobby"] = UpdateLobby;
    rules["game/setName"] = [](RuleContext& context) { return SetName(context, false); };
    rules["game/changeName"] = [](RuleContext& context) { return SetName(context, true); };
    rules["game/changeTitle"] = ChangeTitle;
    rules["game/changeProfile"] = ChangeProfile;
    rules["game/changeImage"] = ChangeImage;
}

} // namespace server
