#pragma once

class ChallengeDungeon;
class DailyDungeonList;
namespace engine {
class SceneObject;
}

// The laid-out templates of the daily dungeon and challenge screens and their
// pooled pieces, at their PrefabPaths paths (once).
void RegisterDailyDungeonTemplates();
void RegisterChallengeTemplates();
// The stage hub's two pages, laid out on the hub's page objects.
void BuildDailyDungeonList(engine::SceneObject& page, DailyDungeonList& list);
void BuildChallengeDungeon(engine::SceneObject& page, ChallengeDungeon& challenge);
