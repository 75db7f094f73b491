/*
 * Answers sign-in, account-linking and session requests with rules that read a RuleContext, change
 * its store and put the reply in context.Data. A rule reports failure by returning false, in its
 * own steps through context.Fail. Signing in checks the login headers, redeems a queue ticket,
 * proves an identity from a uid and token, finds or creates the game account behind that identity,
 * and opens a session. Linking proves an identity the same way but attaches it to the account
 * already in context.UserId. Starting the game does the daily upkeep and returns the player's
 * state; a progress reset ends by running that same rule.
 */
#include <array>
#include <set>

#include "server/ErrorCodes.h"
#include "server/RuleContext.h"
#include "server/RuleHelpers.h"
#include "server/Secrets.h"

namespace server {

using platform::JSONNode;

namespace {

// The lower-case names of the client's login kinds, as "access-type" sends them.
bool IsLoginType(std::string_view name) {
    // The match is exact, so "Google" or an empty name is refused.
    static constexpr std::array<std::string_view, 5> kNames = {"guest", "google", "apple", "vantrel", "steam"};
    for (auto known : kNames)
        if (name == known) return true;
    return false;
}

// "platform-type" and "access-type", checked; the linked-account kind is both
// joined with '-', as the client splits it.
bool ReadLoginHeaders(RuleContext& context, std::string& platformType, std::string& accessType) {
    platformType = context.Header("platform-type");
    accessType = context.Header("access-type");
    if (platformType.empty() || accessType.empty())
        return context.Fail(kERROR_VALIDATION, "\"platform-type\" or \"access-type\" is missing");
    // Only the access type is held to a fixed list; the platform type may be any text that is not
    // empty.
    if (!IsLoginType(accessType)) return context.Fail(kERROR_VALIDATION, "unknown \"access-type\"");
    return true;
}

// Builds one connectList record. "android" and "google" give the accessType "android-google", the
// form ConnectUser compares when it drops older entries. The uid is stored bare, without the cloud
// prefix.
JSONNode ConnectEntry(const std::string& platformType, const std::string& accessType, const std::string& uid, int64_t now) {
    JSONNode entry = JSONNode::NewObject();
    entry.Set("accessType", platformType + "-" + accessType);
    entry.Set("uid", uid);
    entry.Set("createDate", now);
    return entry;
}

// Writes every member of the new-player state but those in `keep`.
bool WriteNewPlayer(RuleContext& context, const std::string& userId, const JSONNode& userInfo) {
    if (!context.Store.SetMember(userId, "userInfo", userInfo)) return context.Fail(kERROR_INTERNAL, context.Store.Error());
    for (const auto& [member, value] : context.World.NewPlayer.Members()) {
        // The caller has already set the account's own fields in its userInfo, so the template's
        // version is skipped here; writing it would overwrite them.
        if (member == "userInfo") continue;
        if (!context.Store.SetMember(userId, member, NewPlayerMember(value, context.Now)))
            return context.Fail(kERROR_INTERNAL, context.Store.Error());
    }
    return true;
}

// The prefix that keeps a cloud backend user's uid apart from the publisher's
// uids in the accounts' sign-in identity.
constexpr std::string_view kCLOUD_IDENTITY = "cloud:";

// Who signs in: a cloud backend user proven by "fb-access-token", or else a
// publisher profile proven by "vt-access-token"; both name the uid in "user-uid".
bool ReadIdentity(RuleContext& context, std::string& uid, std::string& identity) {
    uid = context.Header("user-uid");
    const std::string cloudToken = context.Header("fb-access-token");
    // A cloud token that is present settles which proof applies: if it fails, the publisher token
    // is not tried as well.
    if (!cloudToken.empty()) {
        const auto account = context.World.CloudAccounts.find(uid);
        // The end() test must stay ahead of the digest comparison, which dereferences the
        // iterator. The account holds a digest, so the header's token goes through SecretDigest
        // before the two are compared.
        if (uid.empty() || account == context.World.CloudAccounts.end() || account->second.TokenDigest != SecretDigest(cloudToken))
            return context.Fail(kERROR_PUBLISHER, "the cloud backend does not know this uid and token");
        // Cloud uid 42 becomes "cloud:42" while publisher uid 42 stays "42", so the two lead to
        // different game accounts.
        identity = std::string(kCLOUD_IDENTITY) + uid;
        return true;
    }
    if (!PublisherTokenMatches(context.Store, uid, context.Header("vt-access-token")))
        return context.Fail(kERROR_PUBLISHER, "the publisher does not know this uid and token");
    identity = uid;
    return true;
}

// Whether a sign-in identity is a guest's, which another account may replace.
bool IsGuestIdentity(RuleContext& context, std::string_view identity) {
    if (identity.starts_with(kCLOUD_IDENTITY)) {
        // The prefix is cut off again to get the key ReadIdentity looked up: "cloud:42" is
        // searched as "42". A cloud user that is no longer found does not count as a guest.
        const auto account = context.World.CloudAccounts.find(identity.substr(kCLOUD_IDENTITY.size()));
        return account != context.World.CloudAccounts.end() && account->second.IsGuest;
    }
    const auto account = context.Store.FindPublisherAccount(identity);
    // Unlike the cloud branch, an identity without a publisher account counts as a guest here, so
    // ConnectUser lets it be replaced.
    return !account || account->IsGuest;
}

// Copies the PLATFORM documents into the reply, adding the server's time to each as DT. VERSION is
// rebuilt entry by entry because its entries may need a default; other keys are cloned as they
// are.
bool GetPlatformData(RuleContext& context) {
    const JSONNode& content = context.World.Content;
    JSONNode platforms = JSONNode::NewObject();
    for (const auto& [name, document] : content["PLATFORM"].Members()) {
        JSONNode platform = JSONNode::NewObject();
        platform.Set("DT", context.Now);
        for (const auto& [key, value] : document.Members()) {
            if (key != "VERSION") {
                platform.Set(key, value.Clone());
                continue;
            }
            JSONNode versions = JSONNode::NewObject();
            for (const auto& [versionName, entry] : value.Members()) {
                JSONNode version = entry.Clone();
                // A version's own BUNDLE_VERSION wins over the content-wide one. With 7 at the top
                // level, an entry that holds 9 keeps 9 and an entry without the key gets 7.
                if (!version.HasKey("BUNDLE_VERSION")) version.Set("BUNDLE_VERSION", content["BUNDLE_VERSION"].AsInt());
                versions.Set(versionName, version);
            }
            platform.Set("VERSION", versions);
        }
        platforms.Set(name, platform);
    }
    context.Data.Set("platformData", platforms);
    return true;
}

// Both branches below, new account and returning one, leave a userInfo node that the common tail
// stamps, saves and returns, so a field needed on every sign-in belongs in that tail.
bool Connect(RuleContext& context) {
    std::string platformType, accessType;
    if (!ReadLoginHeaders(context, platformType, accessType)) return false;
    std::string ticket = context.Header("user-ticket");
    if (ticket.empty()) return context.Fail(kERROR_TICKET, "no login-queue ticket");
    // The store is given the ticket's digest, not its text. The ticket is redeemed before the
    // identity is checked.
    if (!context.Store.UseTicket(SecretDigest(ticket), context.Now))
        return context.Fail(kERROR_TICKET, "the login-queue ticket is unknown or used");
    std::string uid, identity;
    if (!ReadIdentity(context, uid, identity)) return false;

    std::optional<std::string> userId = context.Store.FindUserByPublisher(identity);
    JSONNode userInfo;
    if (!userId) {
        userId = context.Store.CreateAccount(identity, context.Now);
        if (!userId) return context.Fail(kERROR_INTERNAL, context.Store.Error());
        // The template serves every new account, so it is cloned before this account's id and
        // dates are set. A template without a userInfo object falls back to an empty one.
        userInfo = context.World.NewPlayer["userInfo"].Clone();
        if (!userInfo.IsObject()) userInfo = JSONNode::NewObject();
        userInfo.Set("userId", *userId);
        userInfo.Set("createDate", context.Now);
        JSONNode connectList = JSONNode::NewArray();
        connectList.Add(ConnectEntry(platformType, accessType, uid, context.Now));
        userInfo.Set("connectList", connectList);
        if (!WriteNewPlayer(context, *userId, userInfo)) return false;
    } else {
        // A returning account keeps its connectList as stored: signing in again adds no entry,
        // even from another platform.
        userInfo = context.Store.Member(*userId, "userInfo");
        if (!userInfo.IsObject()) return context.Fail(kERROR_INTERNAL, "the account has no user information");
    }
    // The country is optional in the body; without it the value already in userInfo stays.
    if (context.Body.HasKey("country")) userInfo.Set("country", context.Body["country"].Value());
    userInfo.Set("lastConnectDate", context.Now);
    userInfo.Set("lastLoginDate", context.Now);
    userInfo.Set("lastLoginType", accessType);
    if (!context.Store.SetMember(*userId, "userInfo", userInfo)) return context.Fail(kERROR_INTERNAL, context.Store.Error());

    // The session is opened only after userInfo is saved, so a failed save returns without one. An
    // empty token is how OpenSession reports failure.
    std::string token = context.OpenSession(*userId);
    if (token.empty()) return context.Fail(kERROR_INTERNAL, "cannot open a session");
    context.AccessToken = token;
    context.Data.Set("userInfo", userInfo);
    return true;
}

// Attaches the identity proven by the headers to the signed-in game account, then records it in
// connectList. An identity that nobody owns, or that this account already owns, passes the owner
// check.
bool ConnectUser(RuleContext& context) {
    std::string platformType, accessType;
    if (!ReadLoginHeaders(context, platformType, accessType)) return false;
    std::string uid, identity;
    if (!ReadIdentity(context, uid, identity)) return false;
    std::optional<std::string> owner = context.Store.FindUserByPublisher(identity);
    if (owner && *owner != context.UserId)
        return context.Fail(kERROR_ALREADY_LINKED, "the account belongs to another game account");
    // Only a guest moves to another account.
    std::optional<std::string> current = context.Store.PublisherOfUser(context.UserId);
    if (!current) return context.Fail(kERROR_INTERNAL, "the account has no sign-in identity");
    // An unchanged identity skips the guest test, so an account that is already linked can repeat
    // its own link and refresh its entry.
    if (*current != identity && !IsGuestIdentity(context, *current))
        return context.Fail(kERROR_ALREADY_LINKED, "the game account is already linked to another account");
    if (!context.Store.SetPublisherUid(context.UserId, identity)) return context.Fail(kERROR_INTERNAL, context.Store.Error());

    JSONNode userInfo = context.Store.Member(context.UserId, "userInfo");
    if (!userInfo.IsObject()) return context.Fail(kERROR_INTERNAL, "the account has no user information");
    // The guest entry gives way to the linked account; other links stay.
    JSONNode connectList = JSONNode::NewArray();
    std::string kind = platformType + "-" + accessType;
    for (const auto& entry : userInfo["connectList"].Children()) {
        std::string entryKind = entry["accessType"].Value();
        // An entry of the same kind is dropped so that the new one replaces it. Linking
        // "android-google" to a list of "ios-guest", "android-google" and "ios-apple" keeps only
        // "ios-apple", then adds the new "android-google" at the end.
        if (entryKind == kind || entryKind.ends_with("-guest")) continue;
        connectList.Add(entry);
    }
    connectList.Add(ConnectEntry(platformType, accessType, uid, context.Now));
    userInfo.Set("connectList", connectList);
    userInfo.Set("lastLoginType", accessType);
    if (!context.Store.SetMember(context.UserId, "userInfo", userInfo)) return context.Fail(kERROR_INTERNAL, context.Store.Error());
    context.Data.Set("userInfo", userInfo);
    return true;
}

// Whether a log-in already counted for the missions in the game day from `today`:
// only the log-in raises these lines, so a line raised since then (a counter
// above 0 touched today; a daily line started again today reads 0) tells.
constexpr int kMISSION_USER = 1, kMISSION_LOGIN_COUNT = 2;

// Works in two passes: it first collects the ListGroup of each mission whose class has the log-in
// pair of groups, then looks for a player record on one of those lines that was raised today.
bool LogInCounted(RuleContext& context, int64_t today) {
    const ServerTables& tables = context.World.Tables;
    std::set<int64_t> lines;
    for (const JSONNode& mission : tables.Rows("Mission")) {
        const JSONNode kind = tables.Row("MissionClassID", mission["MissionClassID"].AsLong());
        if (kind["MissionGroup1"].AsLong() == kMISSION_USER && kind["MissionGroup2"].AsLong() == kMISSION_LOGIN_COUNT)
            lines.insert(mission["ListGroup"].AsLong());
    }
    // All three conditions must hold. With today at 1000, a record with value 3 updated at 1500
    // counts; value 3 updated at 900 is from an earlier day, and value 0 updated at 1500 is a line
    // started again.
    for (const JSONNode& record : context.Store.Member(context.UserId, "achievementList").Children())
        if (lines.contains(record["listGroup"].AsLong()) && record["value"].AsLong() > 0 && record["updateDate"].AsLong() >= today)
            return true;
    return false;
}

// The steps that change the player's state come before the state is read, so the reply shows their
// results. UserInit also calls this for its own reply.
bool StartGameInit(RuleContext& context) {
    // The game's start counts as the day's log-in for the missions, once a game day.
    if (!LogInCounted(context, DayStart(context.World.Tables, context.Now)) && !RaiseMissions(context, kMISSION_USER, kMISSION_LOGIN_COUNT, 1)) return false;
    // Only today's clears count against the daily limits: earlier days' records go.
    JSONNode today;
    if (!PruneStageClears(context, today)) return false;
    // Read by the lobby to tell a returning player; an account that never checked in has its creation.
    if (!context.Store.Member(context.UserId, "lastAttendanceDate").IsInteger() &&
        !SaveMember(context, "lastAttendanceDate", JSONNode(LastAttendanceDate(context))))
        return false;
    JSONNode player = context.Store.Player(context.UserId);
    if (!player.IsObject()) return context.Fail(kERROR_INTERNAL, "the account has no state");
    // Members whose name starts with '_' are the server's own bookkeeping.
    for (const auto& [member, value] : player.Members())
        if (member.starts_with('_')) player.Remove(member);
    // This replaces the whole of context.Data, so anything put there earlier in the rule would be
    // lost.
    context.Data = player;
    return true;
}

// The player's progress starts over; the account itself (id, links, name) stays.
bool UserInit(RuleContext& context) {
    JSONNode userInfo = context.Store.Member(context.UserId, "userInfo");
    if (!userInfo.IsObject()) return context.Fail(kERROR_INTERNAL, "the account has no user information");
    JSONNode fresh = context.World.NewPlayer["userInfo"];
    // Only level and exp go back to the template's values, and a key the template lacks keeps the
    // player's present value.
    for (const char* key : {"level", "exp"})
        if (fresh.HasKey(key)) userInfo.Set(key, fresh[key].Clone());
    // userInfo has to be read before this point, because WriteNewPlayer puts that held copy back
    // after the clear.
    if (!context.Store.ClearPlayer(context.UserId)) return context.Fail(kERROR_INTERNAL, context.Store.Error());
    if (!WriteNewPlayer(context, context.UserId, userInfo)) return false;
    return StartGameInit(context);
}

bool SessionUpdate(RuleContext& context) {
    // The new expiry counts from now and is not added to the time left: at 1,000,000 with a
    // lifetime of 3,600,000 it becomes 4,600,000, however much remained.
    if (!context.Store.SetSessionExpiry(context.TokenDigest, context.Now + context.World.Options.SessionLifetimeMs))
        return context.Fail(kERROR_INTERNAL, context.Store.Error());
    return true;
}

bool Logout(RuleContext& context) {
    if (!context.Store.EndSession(context.TokenDigest)) return context.Fail(kERROR_INTERNAL, context.Store.Error());
    return true;
}

// Reads back the owner and expiry of the session under the request's token digest. It sets no new
// expiry, which is SessionUpdate's part.
bool Session(RuleContext& context) {
    auto session = context.Store.FindSession(context.TokenDigest);
    if (!session) return context.Fail(kERROR_ACCESS_TOKEN, "the session has ended");
    context.Data.Set("userId", session->UserId);
    context.Data.Set("expireDate", session->ExpiresAt);
    return true;
}

} // namespace

// The rules above are local to this file, so a new one can be reached only once it has a line
// here. The keys are views of string literals, which outlive the map. Assigning through []
// replaces a rule already stored under the same name.
void AddSignInRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["getPlatformData"] = GetPlatformData;
    rules["connect"] = Connect;
    rules["connectUser"] = ConnectUser;
    rules["users/startGameInit"] = StartGameInit;
    rules["users/userInit"] = UserInit;
    rules["game/sessionUpdate"] = SessionUpdate;
    rules["logout"] = Logout;
    rules["session"] = Session;
}

} // namespace server
