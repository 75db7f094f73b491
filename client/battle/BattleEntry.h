#pragma once
#include <functional>
#include <memory>
#include <string>

#include "client/data/tables/StageTables.h"
#include "platform/JSONNode.h"

struct InGameUserEsperData;

// What a caller adds to the battle entry's sequence.
struct BattleEntryOptions {
    // The row's opening story before the battle. The scenario player's battle line goes straight in.
    bool PlayOpeningStory = true;
    // Asked when the opening story ends; false drops the battle (a tutorial step that is gone).
    std::function<bool()> IsStillWanted;
    // Just before the battle scene's load is asked for (a tutorial step's hook on the load's fade-out).
    std::function<void()> BeforeLoad;
    // On the battle scene's load end, before and after the battle starts
    // (the scenario's seed; the tutorial's hidden HUD, the scenario's auto play).
    std::function<void()> BeforeStart;
    std::function<void()> AfterStart;
};

// The one way into a stage the server has started. For a battle: the start
// answer's line-up becomes the battle's (GameManager::InGameUserEsperData), the
// row becomes the stage being played (StoryManager::m_CurrentStageData), the
// row's opening story plays when it has one, then the battle scene loads and
// the battle starts on its load end. A story-only stage plays its stories and
// sends its end in place of a battle (StageSeqData::StartScenarioStage, whose
// requests and story player are this entry's).
class BattleEntry {
public:
    using Options = BattleEntryOptions;

    BattleEntry() = delete;

    // The battle line-up of a start answer's "currentFormation" array: the
    // non-zero ids of its first four places, where a fourth place that is an
    // object is a guest fighter lent by the server (its esper id joins the line-up).
    static std::shared_ptr<InGameUserEsperData> ReadCurrentFormation(const platform::JSONNode& currentFormation);

    // The start answer's line-up, then the stage. True when the battle scene's
    // load was accepted or the opening story was entered.
    static bool Enter(const StageSeqData& stage, const platform::JSONNode& answer, Options options = {});
    // The stage, with the line-up already in place.
    static bool Enter(const StageSeqData& stage, Options options = {});
    // The battle scene's load, whose end starts the battle of the current stage;
    // false when the load was refused.
    static bool EnterInGame(Options options = {});

    // Plays a story of the stage; `onEnd` runs once it ends or is skipped.
    static void EnterStory(const StageSeqData& stage, const std::string& storyFile, std::function<void()> onEnd);
    // The story-only stage's requests and story player, as the stage row plays them.
    static StageSeqData::ScenarioStagePlayer StoryStagePlayer();

private:
    static bool LoadInGame(const std::shared_ptr<const Options>& options);
};
