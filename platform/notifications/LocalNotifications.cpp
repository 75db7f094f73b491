/*
 * Keeps the channel, the permission settings and the list of scheduled notifications in one
 * process-wide state. A permission request is the exception: it carries its own answer and the
 * frame at which that answer shows, and callers poll its Status.
 */
#include "platform/notifications/LocalNotifications.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace platform {

namespace {

struct State {
    LocalNotifications::Settings Settings;
    std::optional<LocalNotifications::Channel> Channel;
    std::vector<LocalNotifications::Notification> Scheduled;
};

State& Service() {
    static State state;
    return state;
}

} // namespace

LocalNotifications::kPERMISSION_STATUS LocalNotifications::PermissionRequest::Status() const {
    // Compares frame counts on each call, so nothing has to run in the background to complete a
    // request.
    return engine::Time::FrameCount() >= m_AnswerFrame ? m_Answer : kPERMISSION_STATUS::RequestInProgress;
}

void LocalNotifications::SetSettings(Settings settings) { Service().Settings = settings; }

bool LocalNotifications::ApplySettings(const JSONNode& section, std::string* error) {
    if (!section.IsObject()) {
        if (error) *error = "the \"notifications\" settings are not an object";
        return false;
    }
    // Writes straight to the live settings; a key that is absent leaves its value alone.
    Settings& settings = Service().Settings;
    if (section.HasKey("PermissionFrames")) settings.PermissionFrames = section["PermissionFrames"].AsInt();
    if (section.HasKey("PermissionAllowed")) settings.PermissionAllowed = section["PermissionAllowed"].AsBool();
    return true;
}

void LocalNotifications::Initialize(Channel channel) { Service().Channel = std::move(channel); }

const std::optional<LocalNotifications::Channel>& LocalNotifications::RegisteredChannel() { return Service().Channel; }

std::shared_ptr<LocalNotifications::PermissionRequest> LocalNotifications::RequestPermission() {
    const Settings& settings = Service().Settings;
    // With PermissionFrames at 3, a request made in frame 10 is pending until frame 13. A negative
    // number counts as zero and answers at once. The answer is fixed here, so later settings do
    // not alter it.
    return std::make_shared<PermissionRequest>(engine::Time::FrameCount() + std::max(0, settings.PermissionFrames),
                                               settings.PermissionAllowed ? kPERMISSION_STATUS::Allowed : kPERMISSION_STATUS::Denied);
}

void LocalNotifications::Schedule(Notification notification) {
    // Removing first keeps ids unique in the list; a replaced notification moves to the end.
    Cancel(notification.Id);
    Service().Scheduled.push_back(std::move(notification));
}

void LocalNotifications::Cancel(int id) {
    // An id that is not scheduled leaves the list unchanged.
    std::erase_if(Service().Scheduled, [id](const Notification& n) { return n.Id == id; });
}

void LocalNotifications::CancelAll() { Service().Scheduled.clear(); }

const std::vector<LocalNotifications::Notification>& LocalNotifications::Scheduled() { return Service().Scheduled; }

// Requests already handed out keep working, as they hold their own values.
void LocalNotifications::Reset() { Service() = State{}; }

} // namespace platform
