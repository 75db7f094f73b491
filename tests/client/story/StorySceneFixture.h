#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/app/AppFixture.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/story/Character.h"
#include "client/story/StoryDirector.h"
#include "client/story/StoryManager.h"
#include "client/story/StoryModeButtons.h"
#include "client/story/StoryScene.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "platform/JSONNode.h"

// Start-up tests that enter the Story scene over rows of their own.
class StorySceneTest : public AppTest {
protected:
    static StoryManager& Story() { return *StoryManager::Instance(); }

    // Loads the rows as the story "Story_Test" and the Story scene over them, one frame on; the
    // director the scene made, or null. `withChoices` reads the choice table too.
    static StoryDirector* EnterStory(const std::string& rowsJson, bool withChoices = false) {
        std::vector<Brackwen::StoryMode::StoryData> rows;
        StoryManager::ParseToArray(platform::JSONNode::Parse(rowsJson), rows);
        Story().InitStoryDatas();
        Story().LoadStoryDatas(std::move(rows));
        if (withChoices) Story().LoadSelectTable();
        Story().SetStoryFile("Story_Test");
        Story().SetIsPlayingStory(true);
        engine::SceneManager::LoadScene("Story");
        Frame();
        return Story().GetStoryDirector();
    }
    // The story entered at one plain step; the director's character layer, or null.
    static Brackwen::StoryMode::Character* EnterCharacterLayer() {
        StoryDirector* director = EnterStory(R"([{"Index": 1, "Script": {"English": "a", "BoxEffect": 3}}])");
        return director ? dynamic_cast<Brackwen::StoryMode::Character*>(director->m_Character.Get()) : nullptr;
    }
    // The story buttons shown and the scene's fade-out ended: the first step starts.
    static void StartFirstStep() {
        UIInstanceManager::Instance()->Show<Brackwen::StoryMode::StoryModeButtons>();
        Frame();
        Frame();
        Story().GetStoryScene()->OnSceneLoadedCompletely();
    }
    // Frames until the condition holds; the seconds it took, or -1 after `limit` seconds.
    static double RunUntil(const std::function<bool()>& condition, double limit = 30) {
        const double start = engine::Time::TimeSinceStart();
        while (!condition()) {
            if (engine::Time::TimeSinceStart() - start > limit) return -1;
            Frame();
        }
        return engine::Time::TimeSinceStart() - start;
    }
};
