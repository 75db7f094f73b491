#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/JSONNode.h"

namespace platform {

// Stand-in for the device's local notification service: one channel, the
// notification permission (its request stays pending for a number of frames),
// and notifications scheduled by id at a local wall-clock time. It keeps the
// schedule for tests; nothing is shown.
class LocalNotifications {
public:
    enum class kPERMISSION_STATUS { NotRequested = 0, RequestInProgress = 1, Denied = 2, Allowed = 3 };

    struct Channel {
        std::string Id;
        std::string Name;
        std::string Description;
    };
    struct Notification {
        int Id = 0;
        std::string Title;
        std::string Text;
        // Local wall-clock epoch milliseconds.
        int64_t FireTime = 0;
        bool ShowInForeground = false;
        std::string ChannelId;
    };

    // A permission request; pending until its frames have passed.
    class PermissionRequest {
    public:
        PermissionRequest(int64_t answerFrame, kPERMISSION_STATUS answer) : m_AnswerFrame(answerFrame), m_Answer(answer) {}
        kPERMISSION_STATUS Status() const;

    private:
        int64_t m_AnswerFrame;
        kPERMISSION_STATUS m_Answer;
    };

    struct Settings {
        int PermissionFrames = 1;
        bool PermissionAllowed = true;
    };

    static void SetSettings(Settings settings);
    // Reads the settings' "notifications" section: "PermissionFrames", "PermissionAllowed".
    static bool ApplySettings(const JSONNode& section, std::string* error);

    static void Initialize(Channel channel);
    static const std::optional<Channel>& RegisteredChannel();
    static std::shared_ptr<PermissionRequest> RequestPermission();
    // A notification of an id already scheduled replaces it.
    static void Schedule(Notification notification);
    static void Cancel(int id);
    static void CancelAll();
    static const std::vector<Notification>& Scheduled();

    static void Reset();
};

} // namespace platform
