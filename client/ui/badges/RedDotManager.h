#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/data/player/UserProgressData.h"
#include "client/foundation/core/Singleton.h"
#include "engine/core/Event.h"

// One new-content marker. Nodes are made only by the manager; a parent is lit
// exactly while one of its children is.
class RedDotNode {
public:
    explicit RedDotNode(std::string key) : m_Key(std::move(key)) {}

    const std::string& Key() const { return m_Key; }
    bool IsActive() const { return m_IsActive; }
    RedDotNode* Parent() const { return m_Parent; }
    const std::vector<RedDotNode*>& Children() const { return m_Children; }
    // Raised with the new state each time it changes.
    engine::Event<bool> OnStateChanged;

    // A child that already has a parent stays where it is.
    void AddChild(RedDotNode* child);
    void SetState(bool active);
    // Recomputes this node from its children, then its ancestors, up to the
    // first one whose state holds.
    void UpdateState();

private:
    std::string m_Key;
    bool m_IsActive = false;
    RedDotNode* m_Parent = nullptr;
    std::vector<RedDotNode*> m_Children;
};

// The tree's configuration: node key templates with their parents, and the
// key template of every id the refreshes light.
struct RedDotNodeData {
    std::string key;
    std::string parentKey;
    BRACKWEN_FIELDS(key, parentKey)
};
struct RedDotKeyMapping {
    int mappingId = 0;
    std::string redDotKeyTemplate;
    BRACKWEN_FIELDS(mappingId, redDotKeyTemplate)
};
struct RedDotTreeConfig {
    std::vector<RedDotNodeData> nodes;
    std::vector<RedDotKeyMapping> keyMappings;
    BRACKWEN_FIELDS(nodes, keyMappings)
};

// The new-content badge tree. Start-up and every later title opening build
// it; a restart destroys the manager. The lobby refreshes the local kinds and
// then asks the server for the rest; a one-second tick refreshes everything
// every five minutes of server time.
class RedDotManager : public SingletonGameObject<RedDotManager> {
public:
    BRACKWEN_CLASS_NAME("RedDotManager")
    // Bit set of the badge kinds a refresh recomputes.
    enum RefreshType : int { GuidingStory = 1, Achievement = 2, Exploration = 4, Mail = 8, Roulette = 16, Pass = 32, Everything = 63 };
    // The ids the refreshes light, each mapped to a key template by the configuration.
    enum class RedDotMap : int {
        None = 0, Mail_Normal = 1, Mail_Character = 2, Mission_Daily = 4, Mission_Weekly = 8, Mission_ChallengeDungeon = 16,
        Achievement_User = 32, Achievement_Foster = 64, Achievement_Battle = 128, Achievement_Item = 256,
        GuidingStory_CharacterView = 512, GuidingStory_MainView = 1024, Exploration_Slot = 2048, Event_Tab = 4096,
        Event_PassReward = 8192, Event_PassMission = 16384
    };
    static constexpr int64_t kREDDOT_REQUEST_TIME = 300;
    // The built-in resource holding the tree configuration.
    static constexpr const char* kTREE_CONFIG_PATH = "RedDotTreeConfig";

    // Reads the configuration from the built-in resources and makes the fixed nodes.
    void Initialization();
    // The same from a given configuration (tests give their own).
    void Initialization(const RedDotTreeConfig& config);
    int InitializationCount() const { return m_InitializationCount; }

    // The node of a concrete key, made with its missing ancestors; null when no template matches.
    RedDotNode* GetOrCreateNode(const std::string& concreteKey);
    void SetState(const std::string& concreteKey, bool active);
    // The key of a mapped id with the arguments filled in; the template itself without arguments.
    std::optional<std::string> GetKey(RedDotMap id, const std::vector<int64_t>& args = {}) const;
    // Clears every childless node whose key begins with the prefix.
    void ClearStatesByPrefix(const std::string& prefix);

    // Recomputes the kinds in `type` from the player's data; nothing without player data.
    void LocalRedDot(int type);
    // Asks the server for the achievement, mail and pass kinds; nothing without player data.
    void ServerRedDot();
    void ApplyRedDotData(const UserRedDotData* data, int type);
    // True when the local state already lights every badge the server could report.
    bool IsServerRedDotAllActive() const;

    std::vector<UserRedDotData::GuidingStory> CheckGuidingStory(bool isReverse) const;
    std::vector<UserRedDotData::TypeEntry> CheckAchievement(bool isReverse) const;
    std::vector<UserRedDotData::IndexEntry> CheckExploration(bool isReverse) const;
    std::vector<UserRedDotData::TypeEntry> CheckMail(bool isReverse) const;
    std::vector<UserRedDotData::IndexEntry> CheckRoulette(bool isReverse) const;
    std::vector<UserRedDotData::TypeEntry> CheckPass(bool isReverse) const;
    // The index of the open pass event whose group has that mission contents type; 0 when none.
    static int GetEventGroupByMissionContents(int missionContentsType);
    // 10 to 13 give the achievement categories 1 to 4; anything else 0.
    static int GetCategoryFromContentsType(int type);

    // Key rules: the best template of a concrete key, whether a key matches a
    // template, the numbers of a key and a template filled with them.
    const RedDotNodeData* FindBestTemplate(const std::string& concreteKey) const;
    static bool IsMatch(const std::string& concreteKey, const std::string& templateKey);
    static std::vector<int64_t> GetIdsFromKey(const std::string& concreteKey);
    static std::string FillTemplate(const std::string& templateKey, const std::vector<int64_t>& ids);

    // Keys of lit nodes that had no children when lit.
    const std::set<std::string>& ActiveLeafNodes() const { return m_ActiveLeafNodes; }
    engine::Event<> OnActiveListChanged;
    // Null when the key has no node yet.
    RedDotNode* FindNode(const std::string& concreteKey) const;
    // Kinds of each local refresh, in the order they ran, and the server requests sent.
    const std::vector<int>& LocalRefreshes() const { return m_LocalRefreshes; }
    int ServerRefreshes() const { return m_ServerRefreshes; }
    int64_t LastNetwork() const { return m_LastNetwork; }

protected:
    void Update() override;

private:
    void Check();
    void SetKey(RedDotMap id, const std::vector<int64_t>& args, bool active);

    int m_InitializationCount = 0;
    std::vector<RedDotNodeData> m_NodeTemplates;
    std::unordered_map<std::string, size_t> m_TemplateIndex;
    std::unordered_map<std::string, std::unique_ptr<RedDotNode>> m_RuntimeNodes;
    std::unordered_map<int, std::string> m_KeyMap;
    std::set<std::string> m_ActiveLeafNodes;
    std::vector<std::string> m_Creating;
    float m_Tick = 0;
    int64_t m_LastNetwork = 0;
    std::vector<int> m_LocalRefreshes;
    int m_ServerRefreshes = 0;
};
