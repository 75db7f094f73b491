#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace server {

enum class kENDPOINT_METHOD { Get, Post };
// Which of the client's servers the path belongs to; the local server plays both.
enum class kENDPOINT_SERVER { Game, Login };
// Whether a request changes the player's stored data. Such a request carries a
// key ("Idempotency-Key") by which the server answers it once: sent again, it
// gets the first answer back and nothing is applied twice.
enum class kENDPOINT_EFFECT { Changes, Reads };

// One path the client sends to, as the client's endpoint table lists it.
struct Endpoint {
    // The part after "/api/v1/", e.g. "gacha/draw".
    std::string_view Name;
    kENDPOINT_METHOD Method = kENDPOINT_METHOD::Post;
    // Every request carries the session token but these two.
    bool NeedsToken = true;
    kENDPOINT_SERVER Server = kENDPOINT_SERVER::Game;
    kENDPOINT_EFFECT Effect = kENDPOINT_EFFECT::Changes;
};

inline constexpr std::string_view kAPI_PREFIX = "/api/v1/";

const std::vector<Endpoint>& Endpoints();
// The endpoint of a full request path ("/api/v1/connect"); null when none matches exactly.
const Endpoint* FindEndpoint(std::string_view path);
// A path as tests name it ("connect" or "/api/v1/connect") in its full form.
std::string FullPath(std::string_view path);

} // namespace server
