#pragma once
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "engine/core/Math.h"

// Settings of the developer tools, held for a developer build; the keys name
// where such a build keeps each value between runs.
class ServerManageTool : public engine::Behaviour {
public:
    static constexpr const char* kEDITOR_PREFS_KEY_IS_LOCAL_SERVER = "ServerManageTool.IsLocalServer";
    static constexpr const char* kEDITOR_PREFS_KEY_LOCAL_SERVER_LOGIN_URL = "ServerManageTool.LocalServerLoginURL";
    static constexpr const char* kEDITOR_PREFS_KEY_LOCAL_SERVER_GAME_URL = "ServerManageTool.LocalServerGameURL";
    static constexpr const char* kEDITOR_PREFS_KEY_LOCAL_SERVER_LOGIN_WAITING_URL = "ServerManageTool.LocalServerLoginWaitingURL";

    static bool IsLocalServer() { return m_IsLocalServer; }
    static void SetIsLocalServer(bool value) { m_IsLocalServer = value; }
    static const std::string& LocalServerLoginURL() { return m_LocalServerLoginURL; }
    static void SetLocalServerLoginURL(std::string value) { m_LocalServerLoginURL = std::move(value); }
    static const std::string& LocalServerGameURL() { return m_LocalServerGameURL; }
    static void SetLocalServerGameURL(std::string value) { m_LocalServerGameURL = std::move(value); }
    static const std::string& LocalServerLoginWaitingURL() { return m_LocalServerLoginWaitingURL; }
    static void SetLocalServerLoginWaitingURL(std::string value) { m_LocalServerLoginWaitingURL = std::move(value); }

protected:
    bool WantsUpdate() const override { return false; }

private:
    static inline bool m_IsLocalServer = false;
    static inline std::string m_LocalServerLoginURL;
    static inline std::string m_LocalServerGameURL;
    static inline std::string m_LocalServerLoginWaitingURL;
};

// A device id to use in place of the real one.
class UUIDChangeTool : public engine::Behaviour {
public:
    static constexpr const char* kEDITOR_PREFS_KEY = "UUIDChangeTool.UUID";
    static const std::string& UUID() { return m_UUID; }
    static void SetUUID(std::string value) { m_UUID = std::move(value); }

protected:
    bool WantsUpdate() const override { return false; }

private:
    static inline std::string m_UUID;
};

struct KeyValueString {
    std::string Key;
    std::string Value;
};

// The header and body entries of a hand-made test request.
class ServerPacketTest {
public:
    std::vector<KeyValueString> PacketHeaderList;
    std::vector<KeyValueString> PacketBodyList;
};

// A guide line of the stage preview that stays where it was placed until the
// scrolled canvas passes it, then keeps to the visible area's left edge.
class StagePreviewLine : public SBehaviour {
public:
    engine::Ref<engine::Transform> m_SelfTransform;
    engine::Ref<engine::Transform> m_CanvasTransform;
    engine::Vector2 m_OriginPos;

protected:
    void Awake() override;
    void LateUpdate() override;
};
