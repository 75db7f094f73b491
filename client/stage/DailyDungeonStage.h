#pragma once

// A stage of a daily dungeon as its screen lists it.
class DailyDungeonStage {
public:
    enum class DungeonType { Gold = 0, Exp = 1, Promotion = 2, Skill = 3 };
};
