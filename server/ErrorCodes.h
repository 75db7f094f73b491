#pragma once
// The codes the local game server puts in "errorCode" of a refused request.
// Each has a text in the sample server-error table, so a client shows a readable
// message. Refusals at the HTTP level (no such path, wrong method, body too
// large) carry their HTTP status as the code as well.
namespace server {

// No "access-token", one the server does not know, or one that has expired or
// was ended by a log-out.
inline constexpr int kERROR_ACCESS_TOKEN = 10000;
// The body is not a JSON object, or a member has the wrong type or is out of range.
inline constexpr int kERROR_VALIDATION = 10001;
// The server could not carry the request out (the store failed, an answer
// file is unreadable); nothing was committed.
inline constexpr int kERROR_INTERNAL = 10002;
// The server is in maintenance.
inline constexpr int kERROR_MAINTENANCE = 10004;
// "user-uid" and "vt-access-token" are not a pair the publisher knows.
inline constexpr int kERROR_PUBLISHER = 10006;
// The publisher account is already linked to another game account.
inline constexpr int kERROR_ALREADY_LINKED = 10007;
// The login-queue ticket is missing, unknown or already used.
inline constexpr int kERROR_TICKET = 10015;

// Too little of the currency or the materials the request spends.
inline constexpr int kERROR_NOT_ENOUGH = 10040;
// The stage has no row, or is not open to the player.
inline constexpr int kERROR_STAGE_NOT_OPEN = 10041;
// A battle end without an open entry of that stage.
inline constexpr int kERROR_NO_ENTRY = 10042;
// A sweep of a stage the player has not cleared.
inline constexpr int kERROR_NOT_CLEARED = 10043;
// A developer request to a server that does not run for development.
inline constexpr int kERROR_DEVELOPMENT_ONLY = 10044;
// A reward that is given once was already received.
inline constexpr int kERROR_ALREADY_RECEIVED = 10045;
// The request names an esper, guide or chipset the player does not own, or
// one that is locked or in use where the request needs it free.
inline constexpr int kERROR_NOT_OWNED = 10046;
// A level, promotion, limit break, skill level, reset count or holding limit
// is already at its cap.
inline constexpr int kERROR_LIMIT_REACHED = 10047;
// A name that is too short, too long or holds a filtered word.
inline constexpr int kERROR_NAME_REFUSED = 10048;
// A pity draw before the draws since the last one reach the banner's pity value.
inline constexpr int kERROR_PITY_NOT_READY = 10049;
// A gacha banner or a challenge season outside its window.
inline constexpr int kERROR_NOT_AVAILABLE = 10050;
// A purchase paid in the store without a completed payment of that product.
inline constexpr int kERROR_PAYMENT = 10051;
// A request sent again with the key of one already carried out, whose first
// answer is no longer kept (the account's stored answers are bounded): it is
// not carried out twice.
inline constexpr int kERROR_ANSWER_NOT_KEPT = 10052;
// A keyed request of an account whose keys of the last 24 hours fill their
// bound: it is not carried out until older keys age out.
inline constexpr int kERROR_TOO_MANY_KEYS = 10053;

inline constexpr int kSTATUS_NOT_FOUND = 404;
inline constexpr int kSTATUS_METHOD_NOT_ALLOWED = 405;
inline constexpr int kSTATUS_PAYLOAD_TOO_LARGE = 413;

} // namespace server
