/*
 * Collects helpers for layout sizes, pointer picking, web and mail links, text encoding and time
 * windows. Most are static and stateless; the singleton instance holds only the cached main camera
 * and the callback waiting for the player's return from a web page. Picking starts from the
 * pointer position and goes either through the UI raycasters or through the camera into the 2D
 * physics. Links leave through one replaceable opener, web addresses only after a check, and
 * OpenURL then waits for the focus event to run its callback.
 */
#include "client/foundation/core/UtilManager.h"

#include <algorithm>
#include <cmath>

#include "client/foundation/core/GameManager.h"
#include "client/foundation/core/ServerClock.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Device.h"
#include "platform/DateTime.h"
#include "platform/TextUtil.h"

namespace {
// Empty until SetURLOpener is called; web pages and mail links share it, and both only log while
// it is empty.
std::function<void(const std::string&)>& URLOpener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The first touch, else the mouse.
engine::Vector2 PointerPosition() {
    return engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).Position : engine::Input::MousePosition();
}

// Days are counted in local time and rounded down, not towards zero. A local time of -1 ms divides
// to day 0 with a negative rest and is moved to day -1, so the days on either side of 1970 stay
// apart.
int64_t LocalDayNumber(int64_t utc) {
    int64_t local = platform::UtcToLocalTime(utc);
    int64_t day = local / platform::kMILLISECONDS_PER_DAY;
    if (local % platform::kMILLISECONDS_PER_DAY < 0) --day;
    return day;
}
} // namespace

void UtilManager::ReportListFailure(std::string_view source, const platform::RecordListResult& result) {
    if (!result.Ok)
        engine::Log::Error("table " + std::string(source) + " was not read: " + result.Error);
    else
        engine::Log::Error("table " + std::string(source) + ": " + std::to_string(result.Skipped) +
                           " rows skipped, " + result.Error);
}

// The walk stops at the object that has no parent, which leaves its position out. Plain local
// positions are added, so rotated or scaled ancestors are not accounted for. A null object gives
// the starting sum.
engine::Vector3 UtilManager::GetObjectPosition(const engine::SceneObject* obj) {
    engine::Vector3 sum;
    if (!obj) return sum;
    for (const engine::Transform* t = obj->GetTransform(); t && t->Parent(); t = t->Parent()) sum += t->LocalPosition();
    return sum;
}

// Centres a row on 0: three cells of width 100 start at -100 and go on at 0 and 100.
float UtilManager::GetFirstObjectPositionX(float cellWidth, int count) { return (count - 1) * -0.5f * cellWidth; }

// The sign is opposite to X because the first cell is the top one: three cells of height 100 start
// at 100 and go down.
float UtilManager::GetFirstObjectPositionY(float cellHeight, int count) { return (count - 1) * 0.5f * cellHeight; }

engine::Vector2 UtilManager::GetHorizontalScrollConstentSize(float cellWidthSum, int cellCount, float spacing,
                                                             const engine::RectOffset& padding, float height) {
    // Gaps lie only between cells, and the padding counts twice: a sum of 300 for three cells with
    // spacing 10 and padding 5 on each side gives 300 + 20 + 20 = 340.
    return {cellWidthSum + (cellCount - 1) * spacing + 2.0f * (padding.Left + padding.Right), height};
}

engine::Vector2 UtilManager::GetVerticalScrollConstentSize(float cellHeightSum, int cellCount, float spacing,
                                                           const engine::RectOffset& padding, float width) {
    return {width, cellHeightSum + (cellCount - 1) * spacing + 2.0f * (padding.Top + padding.Bottom)};
}

engine::Vector2 UtilManager::GetGridScrollContentSize(const engine::GridLayoutGroup& layoutGroup, int cellCount) {
    int columns = 0, rows = 0;
    int fixed = layoutGroup.ConstraintCount();
    // Rounds up so that a partly filled line counts in full: 10 cells in 4 columns give (10 + 3) /
    // 4 = 3 rows. A constraint count of 0 or less gives 0 instead of a division by zero.
    auto ceilDiv = [](int a, int b) { return b > 0 ? (a + b - 1) / b : 0; };
    switch (layoutGroup.Constraint()) {
    case engine::kGRID_CONSTRAINT::FixedColumnCount:
        columns = fixed;
        rows = ceilDiv(cellCount, fixed);
        break;
    case engine::kGRID_CONSTRAINT::FixedRowCount:
        rows = fixed;
        columns = ceilDiv(cellCount, fixed);
        break;
    // Both counts stay 0 here, so the size does not depend on cellCount.
    case engine::kGRID_CONSTRAINT::Flexible: break;
    }
    engine::Vector2 cell = layoutGroup.CellSize(), spacing = layoutGroup.Spacing();
    engine::RectOffset padding = layoutGroup.Padding();
    // Only one axis of each result is used, so the 0 passed for the other has no effect.
    float width = GetHorizontalScrollConstentSize(cell.x * columns, columns, spacing.x, padding, 0).x;
    float height = GetVerticalScrollConstentSize(cell.y * rows, rows, spacing.y, padding, 0).y;
    return {width, height};
}

engine::Vector3 UtilManager::ClampPositionWithScreenSize(engine::Vector3 worldPos) {
    worldPos.x = std::clamp(worldPos.x, -780.0f, 780.0f);
    worldPos.y = std::clamp(worldPos.y, -360.0f, 360.0f);
    return worldPos;
}

engine::Vector2 UtilManager::FixedToMaxSize(int maxWidth, int maxHeight, int currentWidth, int currentHeight) {
    if (currentWidth <= maxWidth && currentHeight <= maxHeight)
        return {static_cast<float>(currentWidth), static_cast<float>(currentHeight)};
    // One scale for both sides keeps the proportions, and the smaller ratio makes both fit: 2000 x
    // 1000 into 1000 x 800 takes min(0.5, 0.8) and gives 1000 x 500. Sizes that already fit
    // returned above, so nothing is enlarged.
    float scale = std::min(static_cast<float>(maxWidth) / currentWidth, static_cast<float>(maxHeight) / currentHeight);
    return {currentWidth * scale, currentHeight * scale};
}

engine::Camera* UtilManager::MainCamera() {
    // The reference tests false once the camera is gone, for instance after a scene change, and
    // the lookup is then repeated. The result can still be null.
    if (!m_MainCamera) m_MainCamera = engine::Camera::Main();
    return m_MainCamera.Get();
}

engine::Vector3 UtilManager::ScreenToWorldPoint(engine::Vector3 screenPos, engine::Camera* camera) {
    if (!camera) camera = MainCamera();
    return camera ? camera->ScreenToWorldPoint(screenPos) : screenPos;
}

std::vector<engine::SceneObject*> UtilManager::GetTouchUIAll(const std::string& canvasTag) {
    std::vector<engine::SceneObject*> hits;
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(PointerPosition())) {
        engine::GraphicRaycaster* raycaster = hit.Module.Get();
        // The tag is tested on the raycaster's object, the canvas, not on the element that was
        // hit. The order of the raycast is kept.
        if (hit.GameObject && raycaster && raycaster->GetSceneObject()->CompareTag(canvasTag))
            hits.push_back(hit.GameObject.Get());
    }
    return hits;
}

engine::SceneObject* UtilManager::GetTouchObject(engine::Camera* camera) {
    if (!camera) camera = MainCamera();
    if (!camera) return nullptr;
    // Where the ray through the pointer crosses the plane of the 2D colliders (z = 0), for a
    // camera looking along +z; an orthographic camera sees the same point at any distance.
    float distance = -camera->GetTransform()->Position().z;
    // A camera at z = -10 gives distance 10. One at or beyond the plane would give a depth that is
    // not in front of it, so the near plane is used.
    if (distance <= 0) distance = camera->NearClipPlane();
    engine::Vector2 pointer = PointerPosition();
    engine::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, distance});
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint({world.x, world.y});
    return hit ? hit->GetSceneObject() : nullptr;
}

// The tag is checked after the pick: an untagged object that is hit gives null, and no search for
// a tagged one beneath it follows.
engine::SceneObject* UtilManager::GetTouchObject(engine::Camera* camera, const std::string& tag) {
    engine::SceneObject* hit = GetTouchObject(camera);
    return hit && hit->CompareTag(tag) ? hit : nullptr;
}

std::string UtilManager::Clipboard() { return engine::Device::Clipboard(); }
void UtilManager::SetClipboard(const std::string& text) { engine::Device::SetClipboard(text); }

std::string UtilManager::ScreenShot() {
    // The game's clock, not the wall clock: the server's time of day.
    const int64_t timeOfDay = ServerClock::GetUniversalTime() % platform::kMILLISECONDS_PER_DAY;
    // The name holds only the time within the day, so 01:00 exactly gives "3600000.png" whatever
    // the date.
    std::string path = engine::Application::PersistentDataPath() + "/" + std::to_string(timeOfDay) + ".png";
    engine::Device::CaptureScreenshot(path);
    return path;
}

bool UtilManager::IsWebAddress(std::string_view url) {
    size_t schemeLength;
    if (StartsWithNoCase(url, "https://")) schemeLength = 8;
    else if (StartsWithNoCase(url, "http://")) schemeLength = 7;
    else return false;
    // Bytes are read as unsigned, so UTF-8 bytes above 0x7F are not mistaken for control
    // characters. A backslash is refused because browsers may read it as a slash, which would end
    // the host at another place than the search below.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F || c == '\\') return false;
    std::string_view rest = url.substr(schemeLength);
    size_t hostEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, hostEnd);
    // Anything up to the last '@' is user information, so the host starts after it: "a@b:80" gives
    // "b:80". What is left must not be empty or only a port such as ":80".
    size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

bool UtilManager::OpenExternalURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        engine::Log::Warning("refused to open an address that is not http or https");
        return false;
    }
    // True means the address was accepted, also when no opener is set and it was only logged.
    if (URLOpener()) URLOpener()(url);
    else engine::Log::Info("open in browser: " + url);
    return true;
}

void UtilManager::SetURLOpener(std::function<void(const std::string&)> opener) { URLOpener() = std::move(opener); }

bool UtilManager::OpenURL(const std::string& path, Action resumeCallback) {
    // Checked before anything is stored, so a refused address leaves a callback that is already
    // waiting in place.
    if (!IsWebAddress(path)) {
        engine::Log::Warning("refused to open an address that is not http or https");
        return false;
    }
    // Stored and subscribed before the page opens, so that a focus change during opening is not
    // missed. A second call replaces the waiting callback, even with an empty one.
    m_OpenURLCallback = std::move(resumeCallback);
    if (m_OpenURLCallback)
        GameManager::OnApplicationFocusEvent().AddUnique(this, [this](bool focus) { OnApplicationFocusEvent(focus); });
    return OpenExternalURL(path);
}

void UtilManager::OnApplicationFocusEvent(bool focus) {
    // Leaving for the browser reports a loss of focus first; only the return counts.
    if (!focus) return;
    GameManager::OnApplicationFocusEvent().Remove(this);
    // The handler is removed and the callback moved out before it runs, so the callback may call
    // OpenURL again without its new registration being wiped. The member is reset because a
    // moved-from std::function has no specified content.
    Action callback = std::move(m_OpenURLCallback);
    m_OpenURLCallback = nullptr;
    if (callback) callback();
}

void UtilManager::KillApp() { engine::Application::Quit(); }

int UtilManager::GetAndoridAPILevel() {
    return engine::Device::GetStaticIntField(kANDROID_API_LEVEL_CLASS, kANDROID_API_LEVEL_CLASS_FIELD_NAME,
                                             kANDROID_API_LEVEL_CLASS_FIELD_SIG);
}

void UtilManager::SendToMail(const std::string& emailAddress, const std::string& subject, const std::string& body,
                             const std::string& uuid, const std::string& loginType, const std::string& bundleVer) {
    const std::string text = "<br>\n-------------------------------------"
                             "<br>\nID : " + uuid +
                             "<br>\nDEVICE MODEL : " + engine::Device::DeviceModel() +
                             "<br>\nVERSION : " + engine::Application::Version() +
                             "<br>\nBUNDLE VERSION : " + bundleVer +
                             "<br>\nPLATFORM : " + engine::Application::PlatformName() +
                             "<br>\nLOGIN : " + loginType +
                             "<br>\n-------------------------------------<br>\n" + body;
    // Subject and text are escaped because a raw '&', '#' or line break would cut the link short;
    // the address goes in as given.
    const std::string link = "mailto:" + emailAddress + "?subject=" + EscapeURL(subject) + "&body=" + EscapeURL(text);
    // Our own link, so it skips the web-address check that guards addresses from outside.
    if (URLOpener()) URLOpener()(link);
    else engine::Log::Info("open mail: " + link);
}

void UtilManager::Vibrator() { engine::Device::Vibrate(200, 65); }

// Valid positions are 1 to the number of states; 0 and negative values give null too.
engine::AnimationState* UtilManager::GetAnimationState(const engine::Animation& animation, int findIndex) {
    std::vector<engine::AnimationState*> states = animation.States();
    return findIndex >= 1 && findIndex <= static_cast<int>(states.size()) ? states[findIndex - 1] : nullptr;
}

engine::AnimationState* UtilManager::GetAnimationState(const engine::Animation& animation, const std::string& name) {
    for (engine::AnimationState* state : animation.States())
        if (state->Name() == name) return state;
    return nullptr;
}

std::string UtilManager::GetNewGuid() {
    const platform::Guid guid = platform::Guid::NewGuid();
    const auto& bytes = guid.ToByteArray();
    std::string encoded = platform::Base64Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // A '/' would act as a separator in a path. The 16 bytes encode to 24 characters, so the
    // result has at most 24 and its length varies; '+' and '=' remain and need escaping in a
    // query.
    std::erase(encoded, '/');
    return encoded;
}

std::string UtilManager::EscapeURL(std::string_view url) {
    static constexpr char kHEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(url.size());
    // Works byte by byte, so "é" in UTF-8 becomes "%c3%a9"; unsigned bytes keep the table index
    // between 0 and 15. A '%' is escaped as well, so text must pass only once: "%20" would turn
    // into "%2520".
    for (unsigned char c : url) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~' || c == '*' || c == '(' || c == ')';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out += "%20";
        } else {
            out.push_back('%');
            out.push_back(kHEX[c >> 4]);
            out.push_back(kHEX[c & 0xF]);
        }
    }
    return out;
}

// A higher rate succeeds more often. An empty or reversed range, min equal to max included, fails
// without drawing a number. `max` must be below the largest int, since max + 1 is computed.
bool UtilManager::CheckRandom(int min, int max, int rate) {
    return min < max && rate >= engine::Random::Range(min, max + 1);
}

bool UtilManager::CheckRandom(float min, float max, float rate) {
    return min < max && rate >= engine::Random::Range(min, max + 1.0f);
}

bool UtilManager::IsValidTime(int64_t stdt, int64_t curTime, int64_t eddt) {
    // Only two zeros mean no limit. A start of 0 with an end of 100 is open until 100, while a
    // start of 100 with an end of 0 never matches.
    if (stdt == 0 && eddt == 0) return true;
    return stdt <= curTime && curTime <= eddt;
}

bool UtilManager::IsDifferentDay(int64_t curTime, int64_t compareDT) {
    if (compareDT == 0) return true;
    // At UTC+9 the day changes at 15:00 UTC, so 14:59 and 15:00 UTC on one date count as different
    // days.
    return LocalDayNumber(curTime) != LocalDayNumber(compareDT);
}

// Division drops the fraction towards zero: 1999 ms left gives 1, and anything from -999 to 999 ms
// gives 0, so 0 does not prove that the time has passed.
int64_t UtilManager::GetRemainTime(int64_t curTime, int64_t compareDT) { return (compareDT - curTime) / 1000; }
