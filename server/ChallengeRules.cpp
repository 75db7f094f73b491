#include <algorithm>

#include "server/ErrorCodes.h"
#include "server/RuleHelpers.h"

namespace server {

using platform::JSONNode;

namespace {

// Kept beside the answer members but never sent: the one open challenge entry.
constexpr std::string_view kOPEN_CHALLENGE = "_challengeEntry";
constexpr int kGRADES = 4;
// Mission class groups of the challenge: its subject, and the actions of a fight and of a grade reached.
constexpr int kSUBJECT_SIMULATION = 10, kSIMULATION_PLAY = 1, kSIMULATION_GRADE = 3;

// The boss row of an open season and its stage row, or a refusal.
bool OpenChallenge(RuleContext& context, int64_t challengeId, JSONNode& boss, JSONNode& stage) {
    boss = context.World.Tables.Row("ChallengeBoss", challengeId);
    if (boss.IsNone()) return context.Fail(kERROR_STAGE_NOT_OPEN, "no challenge " + std::to_string(challengeId));
    if (!InKoreanWindow(boss["ChallengeStartDay"].Text(), boss["ChallengeEndDay"].Text(), context.Now))
        return context.Fail(kERROR_NOT_AVAILABLE, "the season of challenge " + std::to_string(challengeId) + " is not open");
    return StageRow(context, boss["StageSeqID"].AsLong(), stage);
}

// The player's record of a challenge; a fresh one when there is none or it is of another season.
JSONNode ChallengeInfo(RuleContext& context, int64_t challengeId) {
    JSONNode info = context.Store.Member(context.UserId, "challengeInfo");
    if (info.IsObject() && info["tid"].AsLong() == challengeId) return info;
    info = JSONNode::NewObject();
    info.Set("tid", challengeId);
    info.Set("grade", 0);
    info.Set("maxDamage", 0.0);
    info.Set("createDate", context.Now);
    info.Set("updateDate", context.Now);
    return info;
}

// The grades reached with this much of the boss's hit points left, in percent:
// every grade whose threshold is at least what is left.
int GradeOf(const JSONNode& boss, double leftPercent) {
    int grade = 0;
    const std::vector<JSONNode> thresholds = boss["HpGroup"].Children();
    for (size_t i = 0; i < thresholds.size() && i < kGRADES; ++i)
        if (thresholds[i]["Group"].AsDouble() >= leftPercent) grade = static_cast<int>(i) + 1;
    return grade;
}

bool GetChallengeInfo(RuleContext& context) {
    int64_t challengeId = 0;
    if (!ReadInt(context, "challengeId", challengeId)) return false;
    if (!context.World.Tables.HasRow("ChallengeBoss", challengeId))
        return context.Fail(kERROR_STAGE_NOT_OPEN, "no challenge " + std::to_string(challengeId));
    context.Data.Set("challengeInfo", ChallengeInfo(context, challengeId));
    return true;
}

bool EnterChallenge(RuleContext& context) {
    int64_t challengeId = 0, formationNum = 0;
    bool isNPC = false;
    if (!ReadInt(context, "challengeId", challengeId) || !ReadInt(context, "formationNum", formationNum) ||
        !ReadBool(context, "isNPC", isNPC))
        return false;
    JSONNode boss, stage;
    if (!OpenChallenge(context, challengeId, boss, stage)) return false;
    JSONNode lineUp;
    if (!EntryLineUp(context, stage, formationNum, isNPC, lineUp)) return false;
    Items items(context);
    if (!PayEntry(stage, 1, items) || !items.Save()) return false;
    JSONNode entry = JSONNode::NewObject();
    entry.Set("challengeId", challengeId);
    entry.Set("enterDate", context.Now);
    if (!SaveMember(context, kOPEN_CHALLENGE, entry)) return false;
    context.Data.Set("currentFormation", lineUp);
    return true;
}

// The boss's hit points come with the battle's statistics ("totalHP", "totalDamage"):
// the grades reached decide the rewards, each newly reached grade paying its group.
bool EndChallenge(RuleContext& context) {
    int64_t challengeId = 0;
    bool isClear = false;
    if (!ReadInt(context, "challengeId", challengeId) || !ReadBool(context, "isClear", isClear)) return false;
    const JSONNode entry = context.Store.Member(context.UserId, kOPEN_CHALLENGE);
    if (!entry.IsObject() || entry["challengeId"].AsLong() != challengeId)
        return context.Fail(kERROR_NO_ENTRY, "no open entry of challenge " + std::to_string(challengeId));
    const JSONNode boss = context.World.Tables.Row("ChallengeBoss", challengeId);
    JSONNode stage;
    if (boss.IsNone() || !StageRow(context, boss["StageSeqID"].AsLong(), stage)) return false;
    const JSONNode clearData = context.Body["clearData"];
    // Numbers only: a text read as its number would pay for a battle never fought.
    for (const char* key : {"totalHP", "totalDamage"})
        if (clearData.IsObject() && clearData.HasKey(key) && !clearData[key].IsNumber())
            return context.Fail(kERROR_VALIDATION, std::string("\"clearData\".\"") + key + "\" must be a number");
    const bool noStatistics = !clearData.IsObject() || clearData["totalHP"].AsDouble() <= 0;
    // A challenge that used up its rounds reports the round after its last.
    if (!noStatistics && !PlausibleClearData(clearData, stage, 1))
        return context.Fail(kERROR_VALIDATION, "\"clearData\" is not a plausible battle record");
    if (!SaveMember(context, kOPEN_CHALLENGE, JSONNode::NewNull())) return false;

    JSONNode viewRewards = JSONNode::NewArray();
    JSONNode info = ChallengeInfo(context, challengeId);
    if (!noStatistics) {
        const double totalHP = clearData["totalHP"].AsDouble();
        const double damage = std::clamp(clearData["totalDamage"].AsDouble(), 0.0, totalHP);
        const int grade = GradeOf(boss, (totalHP - damage) / totalHP * 100.0);
        Items items(context);
        // Only the grades above the best one stored for the boss pay: each grade pays once.
        for (int g = static_cast<int>(info["grade"].AsLong()) + 1; g <= grade; ++g) {
            for (const JSONNode& reward : boss["RewardItemGroup" + std::to_string(g)].Children()) {
                if (reward["RewardType"].AsInt() != kREWARD_TYPE_ITEM) continue;
                items.Add(reward["ItemID"].AsLong(), reward["Qty"].AsLong());
                viewRewards.Add(ViewReward(kREWARD_TYPE_ITEM, reward["ItemID"].AsLong(), reward["Qty"].AsLong()));
            }
        }
        if (!items.Save()) return false;
        info.Set("grade", std::max<int64_t>(info["grade"].AsLong(), grade));
        info.Set("maxDamage", std::max(info["maxDamage"].AsDouble(), damage));
    }
    info.Set("updateDate", context.Now);
    if (!SaveMember(context, "challengeInfo", info)) return false;
    // The season's missions: one more challenge fought, and the best grade of the season.
    MissionEvent event;
    event.Subject = kSUBJECT_SIMULATION;
    event.Season = boss["Season"].AsLong();
    event.Action = kSIMULATION_PLAY;
    event.Amount = event.Best = 1;
    if (!RaiseMissions(context, event)) return false;
    event.Action = kSIMULATION_GRADE;
    event.Amount = event.Best = info["grade"].AsLong();
    if (event.Best > 0 && !RaiseMissions(context, event)) return false;
    context.Data.Set("challengeInfo", info);
    context.Data.Set("viewRewardList", viewRewards);
    return true;
}

// A guiding story's reward: the first-clear group of its story stage, once. "storyIndex" is the
// story's 1-based position in the esper's row, which is also the promotion that opens it.
bool GuidingStoryReward(RuleContext& context) {
    int64_t esperIndex = 0, storyIndex = 0;
    if (!ReadInt(context, "esperIndex", esperIndex) || !ReadInt(context, "storyIndex", storyIndex)) return false;
    const std::vector<JSONNode> stories = context.World.Tables.Row("ActorSideStory", esperIndex)["SideStoryIndex"].Children();
    const auto isEpisode = [&](int64_t position) {
        if (position < 1 || position > static_cast<int64_t>(stories.size())) return false;
        const JSONNode& entry = stories[position - 1];
        const std::string file = entry["AscendCount"].Value();
        return entry["SideStoryID"].AsLong() != 0 && !file.empty() && file != "0";
    };
    if (!isEpisode(storyIndex))
        return context.Fail(kERROR_STAGE_NOT_OPEN, "esper " + std::to_string(esperIndex) + " has no story " + std::to_string(storyIndex));
    const JSONNode esper = Records(context, "esperList", "esperId").FindByTid(esperIndex);
    if (esper.IsNone()) return context.Fail(kERROR_NOT_OWNED, "the player has no esper " + std::to_string(esperIndex));
    if (esper["promotion"].AsLong() < storyIndex)
        return context.Fail(kERROR_STAGE_NOT_OPEN, "story " + std::to_string(storyIndex) + " of esper " + std::to_string(esperIndex) +
                                                       " opens at promotion " + std::to_string(storyIndex));
    const int64_t stageId = stories[storyIndex - 1]["SideStoryID"].AsLong();
    JSONNode row;
    if (!StageRow(context, stageId, row)) return false;
    const JSONNode record = StageRecord(context, stageId);
    if (!record.IsNone() && record["firstClearDate"].AsLong() != 0)
        return context.Fail(kERROR_ALREADY_RECEIVED, "the story of stage " + std::to_string(stageId) + " was already rewarded");
    Items items(context);
    JSONNode viewRewards = JSONNode::NewArray();
    GrantGroup(context, row["RewardGroup"]["FirstClear"].AsLong(), items, viewRewards);
    if (!items.Save() || !SaveStageRecord(context, NewStageRecord(context, stageId, row))) return false;
    context.Data.Set("viewRewardList", viewRewards);
    return true;
}

} // namespace

void AddChallengeRules(std::unordered_map<std::string_view, Rule>& rules) {
    rules["battle/getChallengeInfo"] = GetChallengeInfo;
    rules["battle/enterChallenge"] = EnterChallenge;
    rules["battle/endChallenge"] = EndChallenge;
    rules["stage/sideStoryReward"] = GuidingStoryReward;
}

} // namespace server
