#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/wireframe/WireframeRenderer.h"

namespace engine {
class SceneObject;
}
class StoryDirector;

// A scripted play of the client: taps, waits and checks, one per line.
//   tap PATH | back | wait S | wait-for PATH [S] | wait-scene NAME [S]
//   expect PATH | expect-text PATH "T" | expect-dump "T" | expect-no-dump "T" | dump | shot NAME | # comment
//   expect-clean-layout: fails on any fault the layout check finds (overflowing texts, targets a tap
//   cannot reach, images and buttons with no size); every shot and the end of the run log them
//   battle STAGE [SEED]: the stage start request (a challenge boss's entry on its stage) with the current formation, then the
//   InGame scene and the battle's start in automatic mode, the battle's rolls seeded
//   story-end FILE [S]: waits for a story to be entered (a skipped one counts), checks that it
//   is FILE and ends it as the player would: its skip button, then its ending card when one shows
//   story-tap [N]: N taps on the story's screen (1 by default), each once the last one can count
//   story-play FILE [S]: waits for FILE to be entered, then taps it through to its end, its ending card included
//   drag PATH DX DY: presses the object's centre, moves the finger by DX, DY screen pixels (y up), lifts
//   click X Y [left|right|middle]: the mouse pressed at a screen point (y up) for one frame, then released
//   point X Y: the mouse moved to a screen point (y up), no button pressed, then one frame
//   wheel N: the mouse wheel turned by N (up positive) for one frame; key-down NAME, key-up NAME: a key
//   by its engine name (LeftShift, Escape, A, F1 ...) pressed or released, then one frame
//   tap-if PATH: a tap on the object when it is there (a popup that shows on some runs only), else nothing
//   shortcut ID [ARG ...]: follows the navigation shortcut with those arguments; fails when it cannot be followed now
//   expect-invalid-shortcut ID [ARG ...]: fails when the shortcut could be followed now
// A PATH starts at a root canvas ("UICanvas/LoginFullPopup/Start").
class Scenario {
public:
    enum class kCOMMAND {
        Tap, Back, Wait, WaitFor, WaitScene, Expect, ExpectText, ExpectDump, ExpectNoDump, Dump, Shot, Battle, StoryEnd, StoryTap, StoryPlay,
        ExpectCleanLayout, Drag, Hold, Click, Point, Wheel, KeyDown, KeyUp, Type, Clear, TapIf, Shortcut, ExpectInvalidShortcut
    };
    struct Line {
        int Number = 0;
        std::string Text;
        kCOMMAND Command = kCOMMAND::Dump;
        std::string Path;
        std::string Argument;
        double Seconds = 0;
        int Stage = 0;
        uint32_t Seed = 1;
        int Count = 1;
        // A drag's move in screen pixels.
        float DeltaX = 0;
        float DeltaY = 0;
        // A click's mouse button (0 left, 1 right, 2 middle) or a key line's key code.
        int Button = 0;
        // A shortcut line's arguments.
        std::vector<int> Values;
    };
    static constexpr double kDEFAULT_TIMEOUT_SECONDS = 10;
    // The longest wait or time-out a line may name.
    static constexpr double kMAX_SECONDS = 3600;

    // Every line is parsed before anything runs; nothing, with "line N: ..." in
    // `error`, when a line is not one of the commands.
    static std::optional<Scenario> Parse(const std::string& text, std::string* error);
    const std::vector<Line>& Lines() const { return m_Lines; }

private:
    std::vector<Line> m_Lines;
};

// Plays a scenario on the running client, stepping frames with `stepFrame`.
class ScenarioRunner {
public:
    ScenarioRunner(std::function<void()> stepFrame, double frameSeconds, std::ostream& out)
        : m_StepFrame(std::move(stepFrame)), m_FrameSeconds(frameSeconds), m_Out(out) {}

    // Where `shot NAME` writes NAME.png and a failed check its picture; without
    // one, neither is taken.
    // After the run, the folder also holds index.png: every picture of the run in
    // order, small, each captioned with its name and the line that took it.
    void SetShotsFolder(std::string folder) { m_ShotsFolder = std::move(folder); }
    // Pictures write each object's path beside it.
    void SetShowPaths(bool show) { m_ShowPaths = show; }

    // 0 when every line passed. On a failed check or a time-out: the line, the
    // reason and the UI dump are written (and the picture, with a shots folder),
    // and 1 is returned. When the game quits, its exit code.
    int Run(const Scenario& scenario);

    // Draws the screen to a PNG file; false with the reason in `error`.
    static bool TakePicture(const std::string& file, std::string* error, bool showPaths = false);
    static constexpr int kSHEET_COLUMNS = 4;
    static constexpr int kSHEET_THUMBNAIL_WIDTH = 390;

    // The active object at a path from a root canvas, or null.
    static engine::SceneObject* FindByPath(const std::string& path);

private:
    bool RunLine(const Scenario::Line& line, std::string& reason);
    // Sends the stage start and, once it is answered, loads the battle; false with the reason.
    bool EnterBattle(const Scenario::Line& line, std::string& reason);
    // Waits for the named story's entry, then taps its skip button and its ending card.
    bool EndStory(const Scenario::Line& line, std::string& reason);
    // Waits for the line's story to be entered after the last one seen; false with the reason.
    bool WaitForStoryEntry(const Scenario::Line& line, std::string& reason);
    // Taps the story's screen where the interface has nothing; false with the reason.
    bool TapStory(const Scenario::Line& line, std::string& reason);
    bool PlayStory(const Scenario::Line& line, std::string& reason);
    // One screen tap once the story accepts it, two frames after the last.
    bool TapStoryScreen(std::string& reason);
    // Logs what the layout check finds, naming where it looked; the number of faults.
    static size_t LogLayout(const std::string& where);
    // Waits for the first offered choice to show, taps it and waits until the story goes on.
    bool TapFirstChoice(StoryDirector& director, std::string& reason);
    // Steps until the condition holds; false after the seconds or when the game quits.
    bool StepUntil(const std::function<bool()>& condition, double seconds);

    // Writes NAME.png into the shots folder and keeps it for the contact sheet.
    bool Shoot(const std::string& name, const Scenario::Line& line, std::string* error);
    // index.png in the shots folder, when the run took pictures; `laid` is the sheet when it is
    // laid out already.
    void WriteContactSheet(const engine::Picture* laid = nullptr);
    // The contact sheet of the pictures taken, once their thumbnails are made; nothing without a
    // shots folder or pictures.
    engine::Picture LayContactSheet();
    // Waits for the pictures still being written; false, with the reasons, when one was not.
    bool FinishPictures(std::string* error);

    std::function<void()> m_StepFrame;
    double m_FrameSeconds;
    std::ostream& m_Out;
    std::string m_ShotsFolder;
    bool m_ShowPaths = false;
    std::vector<engine::SheetEntry> m_Sheet;
    // Pictures are compressed and written beside the frame loop, a few at a time;
    // each gives its sheet thumbnail, or why it was not written.
    struct PictureWrite {
        size_t SheetIndex = 0;
        // Why the picture was not written; empty when it was.
        std::future<std::string> Done;
        // Once the screen's surface is free for the next picture.
        std::shared_future<void> PixelsRead;
        // The sheet's thumbnail, ready before the picture is written; taken once.
        std::future<engine::Picture> Thumbnail;
    };
    std::deque<PictureWrite> m_Writes;
    // The pixels of the pictures being written, kept for the next ones.
    std::shared_ptr<engine::Picture> m_Pixels[2];
    size_t m_PicturesTaken = 0;
    std::string m_PictureErrors;
    // Waits for one write: its thumbnail into the sheet, its failure (if any) kept.
    void CollectWrite(PictureWrite& write);
    // Story entries already ended by a story-end line.
    int m_StoryEntriesSeen = 0;
};
