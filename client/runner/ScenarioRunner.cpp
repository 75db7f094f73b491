/*
 * Turns scenario text into command lines and plays them one by one against the running game
 * through simulated input. Parse checks the whole text first, so a run meets only well-formed
 * arguments. Run makes the input gestures step the run's own frames, then RunLine carries out each
 * line, finding objects by path and letting frames pass in StepUntil while it waits. The first
 * failing line ends the run with its reason and a dump of the UI. Pictures are written by
 * background tasks kept in m_Writes, which have to be collected before the contact sheet is saved.
 */
#include "client/runner/ScenarioRunner.h"

#include "client/runner/LayoutCheck.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <filesystem>
#include <cmath>
#include <ostream>
#include <sstream>

#include "client/app/SceneLoader.h"
#include "client/battle/BattleEntry.h"
#include "client/battle/GameInfoBase.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/LocalData.h"
#include "client/data/tables/DungeonTables.h"
#include "client/data/tables/StageTables.h"
#include "client/foundation/ui/ShortcutManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/story/Select.h"
#include "client/story/StoryDirector.h"
#include "client/story/StoryManager.h"
#include "client/story/StoryScene.h"
#include "engine/core/Random.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/InputField.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDump.h"
#include "engine/wireframe/WireframeRenderer.h"

namespace {
// Splits "word rest", trimming blanks.
std::pair<std::string, std::string> SplitWord(std::string_view text) {
    // "wait-for  A/B  5 " gives "wait-for" and "A/B  5": blanks inside the rest stay, so the rest
    // can be split again the same way. Blank text gives two empty strings, which callers take as a
    // missing argument.
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    text.remove_prefix(begin);
    const size_t end = text.find_first_of(" \t");
    std::string word(text.substr(0, end));
    std::string rest;
    if (end != std::string_view::npos) {
        std::string_view tail = text.substr(end);
        const size_t b = tail.find_first_not_of(" \t");
        const size_t e = tail.find_last_not_of(" \t\r");
        if (b != std::string_view::npos) rest = std::string(tail.substr(b, e - b + 1));
    }
    return {std::move(word), std::move(rest)};
}

// Seconds from 0 to the bound; the line's error otherwise. They become a frame
// count, which a number such as 1e300 would overflow.
std::optional<std::string> ReadSeconds(const std::string& text, double& seconds) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
    // Two ways to be too large share one message: a number that does not fit a double, such as
    // 1e999, and one that fits but lies past the bound.
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && ptr == end && std::isfinite(seconds) && seconds > Scenario::kMAX_SECONDS))
        return "seconds past the bound of " + std::to_string(static_cast<int>(Scenario::kMAX_SECONDS));
    // from_chars also reads "inf" and "nan", hence the finite check. Requiring ptr to be at the
    // end refuses a tail such as "5s", and empty text fails as no number.
    if (ec != std::errc() || ptr != end || !std::isfinite(seconds) || seconds < 0) return std::string("expected seconds");
    return std::nullopt;
}

// A double-quoted text with \" and \\ escapes, and nothing after it.
bool ParseQuoted(const std::string& text, std::string& out) {
    // Two quotes are the least that will do, so "" is a valid empty text while a lone quote is
    // not.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    out.clear();
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        // A backslash takes the next character as it stands, so \" gives a quote and \n gives the
        // letter n. The bound i + 2 keeps the closing quote from being swallowed: a backslash
        // right before it is kept as a backslash.
        if (text[i] == '\\' && i + 2 < text.size()) out.push_back(text[++i]);
        else if (text[i] == '"') return false;
        else out.push_back(text[i]);
    }
    return true;
}

// The stage start, or on a challenge boss's stage its season's challenge entry.
void SendBattleEntry(const StageSeqData& stage, int formation, NetworkManager::OnRequestHandler callback) {
    // Both requests hand their answer to the same callback, so EnterBattle need not know which
    // kind of stage it started.
    if (stage.BattleType != StageSeqData::kTYPE::Challenge) {
        NetworkManager::Instance()->ReqStageStart(stage.Index, formation, false, std::move(callback));
        return;
    }
    const ChallengeBossData* boss = TableManager::Instance()->GetChallengeBossDataBySeqIndex(stage.Index);
    if (!boss) {
        engine::Log::Error("battle: no challenge boss row of stage " + std::to_string(stage.Index));
        // The callback is told of the error directly. Without this the waiting line would run into
        // its timeout instead of being refused at once.
        return callback(platform::JSONNode(), true);
    }
    NetworkManager::Instance()->ReqChallengeEnter(boss->Index, formation, false, std::move(callback));
}

// The engine's key names, in the order of kKEY_CODE.
constexpr const char* kKEY_NAMES[] = {
    "None", "Escape", "Return", "Backspace", "Delete", "Tab", "Space", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
    "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P",
    "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
// A name's index is cast to the key code when a key line runs, so the table must be as long as the
// enum. The check compares lengths alone: two swapped names would pass it and press the wrong key.
static_assert(std::size(kKEY_NAMES) == static_cast<size_t>(engine::kKEY_CODE::Count));

// A finite number of pixels or notches within a screen's reach.
bool ParsePixels(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Negative values are allowed, for drags to the left or down and for the wheel. The whole text
    // must be the number, so "12px" and an empty argument are refused.
    return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(value) && std::fabs(value) <= 100000;
}

// The carriage return is trimmed too, so text with Windows line ends parses like any other.
std::string Trim(const std::string& text) {
    const size_t b = text.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return text.substr(b, text.find_last_not_of(" \t\r") - b + 1);
}
// The field the keyboard reaches: the selected one, else one focused by a tap.
engine::InputField* FocusedInputField() {
    // There may be no event system or no selection yet; the search over all input fields then
    // decides, and null means that no field has the focus.
    engine::EventSystem* events = engine::EventSystem::Current();
    engine::SceneObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    if (engine::InputField* field = selected ? selected->GetComponent<engine::InputField>() : nullptr; field && field->IsFocused())
        return field;
    for (engine::InputField* field : engine::FindObjectsOfType<engine::InputField>())
        if (field->IsFocused()) return field;
    return nullptr;
}

// The input field at a scenario line's object or below it, selected and focused.
engine::InputField* FocusInputField(engine::SceneObject& target) {
    // A field on the object itself comes before one further down, so a path may name either the
    // field or a parent of it.
    engine::InputField* field = target.GetComponent<engine::InputField>();
    if (!field) field = target.GetComponentInChildren<engine::InputField>();
    if (!field) return nullptr;
    // Sets both the selection and the focus, the two things FocusedInputField looks at, so that
    // later Backspace and Delete lines reach this field.
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetSelectedGameObject(field->GetSceneObject());
    field->ActivateInputField();
    return field;
}

} // namespace

// All or nothing: the first bad line gives nullopt, with its number and text in `error` when the
// caller passed one. No part of a faulty scenario can be run.
std::optional<Scenario> Scenario::Parse(const std::string& text, std::string* error) {
    Scenario scenario;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    // Holds the counter and the raw line by reference, so a message names the line being read at
    // the time of the failure.
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(number) + ": " + why + ": " + Trim(raw);
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++number;
        const std::string trimmed = Trim(raw);
        // Blank lines and lines starting with # yield no command but are counted above, so the
        // numbers in messages match the text's own lines.
        if (trimmed.empty() || trimmed.front() == '#') continue;
        auto [word, rest] = SplitWord(trimmed);
        Line line;
        line.Number = number;
        line.Text = trimmed;
        if (word == "tap" || word == "expect" || word == "tap-if") {
            // A blank would end the path, so objects with blanks in their names cannot be named in
            // a scenario.
            if (rest.empty() || rest.find_first_of(" \t") != std::string::npos) return fail("expected one path");
            line.Command = word == "tap" ? kCOMMAND::Tap : word == "tap-if" ? kCOMMAND::TapIf : kCOMMAND::Expect;
            line.Path = rest;
        } else if (word == "expect-clean-layout") {
            if (!rest.empty()) return fail("takes nothing after it");
            line.Command = kCOMMAND::ExpectCleanLayout;
        } else if (word == "back" || word == "dump") {
            if (!rest.empty()) return fail("takes nothing after it");
            line.Command = word == "back" ? kCOMMAND::Back : kCOMMAND::Dump;
        } else if (word == "wait") {
            line.Command = kCOMMAND::Wait;
            // Seconds are required here, as an empty rest fails to parse. The commands that wait
            // for something fall back to a default timeout instead.
            if (auto why = ReadSeconds(rest, line.Seconds)) return fail(*why);
        } else if (word == "wait-for" || word == "wait-scene") {
            line.Command = word == "wait-for" ? kCOMMAND::WaitFor : kCOMMAND::WaitScene;
            auto [target, seconds] = SplitWord(rest);
            if (target.empty()) return fail(word == "wait-for" ? "expected a path" : "expected a scene name");
            line.Path = target;
            line.Seconds = kDEFAULT_TIMEOUT_SECONDS;
            // With no number given the default set above stays. ReadSeconds is not called then,
            // since it refuses empty text.
            if (auto why = seconds.empty() ? std::nullopt : ReadSeconds(seconds, line.Seconds)) return fail(*why);
        } else if (word == "expect-text") {
            line.Command = kCOMMAND::ExpectText;
            auto [path, quoted] = SplitWord(rest);
            if (path.empty() || !ParseQuoted(quoted, line.Argument)) return fail("expected a path and a quoted text");
            line.Path = path;
        } else if (word == "expect-dump" || word == "expect-no-dump") {
            line.Command = word == "expect-dump" ? kCOMMAND::ExpectDump : kCOMMAND::ExpectNoDump;
            if (!ParseQuoted(rest, line.Argument)) return fail("expected a quoted text");
        } else if (word == "battle") {
            line.Command = kCOMMAND::Battle;
            auto [stage, seed] = SplitWord(rest);
            // One parser for both the stage and the seed: the type of the field passed in decides
            // which range is accepted.
            const auto parse = [](const std::string& text, auto& value) {
                const char* end = text.data() + text.size();
                auto [ptr, ec] = std::from_chars(text.data(), end, value);
                return ec == std::errc() && ptr == end;
            };
            if (!parse(stage, line.Stage) || line.Stage <= 0) return fail("expected a stage id");
            if (!seed.empty() && !parse(seed, line.Seed)) return fail("expected a seed");
        } else if (word == "story-end") {
            line.Command = kCOMMAND::StoryEnd;
            auto [file, seconds] = SplitWord(rest);
            if (file.empty()) return fail("expected a story file");
            line.Path = file;
            line.Seconds = kDEFAULT_TIMEOUT_SECONDS;
            if (auto why = seconds.empty() ? std::nullopt : ReadSeconds(seconds, line.Seconds)) return fail(*why);
        } else if (word == "story-tap") {
            line.Command = kCOMMAND::StoryTap;
            // A bare story-tap keeps the line's initial Count.
            if (!rest.empty()) {
                const char* end = rest.data() + rest.size();
                auto [ptr, ec] = std::from_chars(rest.data(), end, line.Count);
                if (ec != std::errc() || ptr != end || line.Count < 1 || line.Count > 1000) return fail("expected a tap count from 1 to 1000");
            }
        } else if (word == "story-play") {
            line.Command = kCOMMAND::StoryPlay;
            auto [file, seconds] = SplitWord(rest);
            if (file.empty()) return fail("expected a story file");
            line.Path = file;
            line.Seconds = kDEFAULT_TIMEOUT_SECONDS;
            if (auto why = seconds.empty() ? std::nullopt : ReadSeconds(seconds, line.Seconds)) return fail(*why);
        } else if (word == "drag") {
            line.Command = kCOMMAND::Drag;
            auto [path, deltas] = SplitWord(rest);
            auto [dx, dy] = SplitWord(deltas);
            // A missing distance arrives as an empty string, which ParsePixels refuses, so "drag
            // A/B 10" fails here.
            if (path.empty() || !ParsePixels(dx, line.DeltaX) || !ParsePixels(dy, line.DeltaY))
                return fail("expected a path and two pixel distances");
            line.Path = path;
        } else if (word == "hold") {
            line.Command = kCOMMAND::Hold;
            auto [path, seconds] = SplitWord(rest);
            if (path.empty() || seconds.empty()) return fail("expected a path and the seconds to hold");
            line.Path = path;
            if (auto why = ReadSeconds(seconds, line.Seconds)) return fail(*why);
        } else if (word == "click") {
            line.Command = kCOMMAND::Click;
            auto [x, more] = SplitWord(rest);
            auto [y, button] = SplitWord(more);
            // DeltaX and DeltaY hold an absolute screen point for click and point, and a distance
            // for drag.
            if (!ParsePixels(x, line.DeltaX) || !ParsePixels(y, line.DeltaY)) return fail("expected a screen point X Y");
            if (button.empty() || button == "left") line.Button = 0;
            else if (button == "right") line.Button = 1;
            else if (button == "middle") line.Button = 2;
            else return fail("expected left, right or middle");
        } else if (word == "point") {
            line.Command = kCOMMAND::Point;
            auto [x, y] = SplitWord(rest);
            if (!ParsePixels(x, line.DeltaX) || !ParsePixels(y, line.DeltaY)) return fail("expected a screen point X Y");
        } else if (word == "wheel") {
            line.Command = kCOMMAND::Wheel;
            if (!ParsePixels(rest, line.DeltaY)) return fail("expected a wheel amount");
        } else if (word == "key-down" || word == "key-up") {
            line.Command = word == "key-down" ? kCOMMAND::KeyDown : kCOMMAND::KeyUp;
            // The search starts after "None", so that name is refused. The index found is the key
            // code: "Escape" is entry 1 and is stored as 1 in Button.
            const auto* found = std::find(std::begin(kKEY_NAMES) + 1, std::end(kKEY_NAMES), rest);
            if (found == std::end(kKEY_NAMES)) return fail("expected a key name such as LeftShift, Escape or A");
            line.Button = static_cast<int>(found - std::begin(kKEY_NAMES));
        } else if (word == "shot") {
            // The name becomes a file in the shots folder: nothing that leaves it.
            const bool safe = !rest.empty() && rest.front() != '.' &&
                              rest.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.") == std::string::npos;
            // Without slashes and without a leading dot a name such as "../x" cannot get through.
            // The ending is added later: "shop" becomes shop.png.
            if (!safe) return fail("expected a picture name of letters, digits, '_', '-' and '.'");
            // WriteContactSheet saves index.png into the same folder, and a shot of that name
            // would be overwritten.
            if (rest == "index") return fail("index.png is the run's contact sheet");
            line.Command = kCOMMAND::Shot;
            line.Path = rest;
        } else if (word == "clear") {
            line.Command = kCOMMAND::Clear;
            if (rest.empty() || rest.find_first_of(" \t") != std::string::npos) return fail("expected the path of an input field");
            line.Path = rest;
        } else if (word == "shortcut" || word == "expect-invalid-shortcut") {
            line.Command = word == "shortcut" ? kCOMMAND::Shortcut : kCOMMAND::ExpectInvalidShortcut;
            std::string numbers = rest;
            bool first = true;
            while (!numbers.empty()) {
                // Takes one number off the front per round. This `number` hides the line counter,
                // but fail still reports the counter.
                auto [number, after] = SplitWord(numbers);
                int value = 0;
                const char* end = number.data() + number.size();
                auto [ptr, ec] = std::from_chars(number.data(), end, value);
                if (ec != std::errc() || ptr != end) return fail("expected a shortcut id and whole-number arguments");
                // The first number is the shortcut id and is kept in Stage, the others are its
                // arguments in order: "shortcut 12 3 4" gives Stage 12 and Values 3, 4.
                if (first) line.Stage = value;
                else line.Values.push_back(value);
                first = false;
                numbers = after;
            }
            if (first) return fail("expected a shortcut id");
        } else if (word == "type") {
            line.Command = kCOMMAND::Type;
            auto [path, quoted] = SplitWord(rest);
            if (path.empty() || !ParseQuoted(quoted, line.Argument)) return fail("expected a path and a quoted text");
            line.Path = path;
        } else {
            return fail("unknown command '" + word + "'");
        }
        scenario.m_Lines.push_back(std::move(line));
    }
    return scenario;
}

namespace {
// A canvas component waiting for destruction or switched off does not make its object a canvas, so
// the walk goes on below it.
bool HasEnabledCanvas(const engine::SceneObject* obj) {
    for (const auto& component : obj->Components())
        if (auto* c = engine::ComponentCast<engine::Canvas>(component.get()); c && !component->IsDestroyPending() && c->Enabled())
            return true;
    return false;
}

// What a path hands over at the root canvas object `obj`: the object itself, or its active `rest`.
engine::SceneObject* AtRootCanvas(engine::SceneObject* obj, const std::string* rest) {
    // A null `rest` means the path had no slash and names the canvas itself.
    if (!rest) return obj;
    engine::Transform* found = obj->GetTransform()->Find(*rest);
    // A match that is inactive, itself or through a parent, counts as not found.
    return found && found->GetSceneObject()->ActiveInHierarchy() ? found->GetSceneObject() : nullptr;
}

// The root canvases' objects in the order of the scene walk, the first one named `root`
// whose `rest` (none for the canvas itself) is active: the walk goes no deeper than the
// first enabled canvas of a branch, under which no canvas is a root.
engine::SceneObject* FindUnderRootCanvases(engine::SceneObject* obj, const std::string& root, const std::string* rest) {
    if (!obj->ActiveInHierarchy()) return nullptr;
    // An enabled canvas ends its branch either way: with another name it gives null, and nothing
    // below it is searched.
    if (HasEnabledCanvas(obj)) return obj->Name() == root ? AtRootCanvas(obj, rest) : nullptr;
    for (engine::Transform* child : obj->GetTransform()->Children())
        if (engine::SceneObject* found = FindUnderRootCanvases(child->GetSceneObject(), root, rest)) return found;
    return nullptr;
}

// The objects the walk would hand over, found from the canvases themselves: an active
// root canvas object named `root`, its top in an open scene and its `rest` active. The
// walk is needed only to order two or more.
std::vector<engine::SceneObject*> RootCanvasMatches(const std::string& root, const std::string* rest) {
    // `seen` keeps an object that carries two canvas components from being matched twice, which
    // would force the slower walk for a single place.
    std::vector<engine::SceneObject*> matches, seen;
    const std::vector<engine::Scene*> open = engine::SceneManager::OpenScenes();
    for (engine::Canvas* canvas : engine::Canvas::WokenCanvases()) {
        engine::SceneObject* obj = canvas->GetSceneObject();
        if (!obj || canvas->IsDestroyPending() || !canvas->Enabled() || !obj->ActiveInHierarchy() || obj->Name() != root) continue;
        if (std::find(seen.begin(), seen.end(), obj) != seen.end()) continue;
        seen.push_back(obj);
        // Asked after the simpler checks on state and name, so the search through the open scenes
        // runs for canvases of the right name alone.
        if (!canvas->IsRootCanvas() || std::find(open.begin(), open.end(), obj->GetScene()) == open.end()) continue;
        if (engine::SceneObject* found = AtRootCanvas(obj, rest)) matches.push_back(found);
    }
    return matches;
}
} // namespace

// "PopupCanvas/Ending(Clone)/Touch" is split at its first slash into the root "PopupCanvas" and
// the rest "Ending(Clone)/Touch". Null means that nothing active lies there now; waiting is left
// to the caller.
engine::SceneObject* ScenarioRunner::FindByPath(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    const std::string* restOrNone = slash == std::string::npos ? nullptr : &rest;
    // A wait polls this every frame: the canvases answer alone unless two places match.
    const std::vector<engine::SceneObject*> matches = RootCanvasMatches(root, restOrNone);
    // With two or more matches the canvases' own order must not decide. The walk below takes the
    // first in the order of the open scenes and their objects, which keeps the answer tied to the
    // scene tree.
    if (matches.size() <= 1) return matches.empty() ? nullptr : matches.front();
    for (engine::Scene* scene : engine::SceneManager::OpenScenes())
        for (engine::SceneObject* top : scene->RootObjects())
            if (engine::SceneObject* found = FindUnderRootCanvases(top, root, restOrNone)) return found;
    return nullptr;
}

// Waits in game frames, not in wall time. The count is rounded up: 0.05 s at 0.02 s a frame is
// 2.5, so 3 frames. The condition is asked before the first frame and again after the last, so
// zero seconds still means one look. A quit request ends the wait as not met.
bool ScenarioRunner::StepUntil(const std::function<bool()>& condition, double seconds) {
    const auto frames = static_cast<long long>(std::ceil(seconds / m_FrameSeconds));
    for (long long i = 0;; ++i) {
        if (condition()) return true;
        if (i >= frames || engine::Application::QuitRequested()) return false;
        m_StepFrame();
    }
}

// Returns whether the line passed. The failing returns use the comma operator: the reason is set
// first, then false is returned. The reason is meant to be read after a failure.
bool ScenarioRunner::RunLine(const Scenario::Line& line, std::string& reason) {
    using kCOMMAND = Scenario::kCOMMAND;
    switch (line.Command) {
    case kCOMMAND::Tap: {
        engine::SceneObject* target = FindByPath(line.Path);
        if (!target) return reason = "no active object at " + line.Path, false;
        // The gestures of InputDriver run their frames through the step that Run installed, so
        // tapping moves the game on like any wait.
        if (!engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(target))) return reason = "the tap was refused", false;
        return true;
    }
    case kCOMMAND::Shortcut:
        // The check comes first, so that a shortcut that cannot be followed fails the line instead
        // of being attempted.
        if (!ShortcutManager::Instance()->IsValidShortcut(line.Stage, line.Values)) return reason = "the shortcut cannot be followed now", false;
        ShortcutManager::Instance()->MoveToAcquireLocation(line.Stage, line.Values);
        return true;
    case kCOMMAND::ExpectInvalidShortcut:
        if (!ShortcutManager::Instance()->IsValidShortcut(line.Stage, line.Values)) return true;
        return reason = "the shortcut can be followed now", false;
    case kCOMMAND::TapIf: {
        engine::SceneObject* target = FindByPath(line.Path);
        // A missing object passes the line, but a tap that is refused on an existing one still
        // fails it. The path is looked up once, without waiting.
        if (!target) return true;
        if (!engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(target))) return reason = "the tap was refused", false;
        return true;
    }
    case kCOMMAND::Drag: {
        engine::SceneObject* target = FindByPath(line.Path);
        if (!target) return reason = "no active object at " + line.Path, false;
        if (!engine::InputDriver::Drag(engine::Ref<engine::SceneObject>(target), {line.DeltaX, line.DeltaY}))
            return reason = "the drag was refused", false;
        return true;
    }
    case kCOMMAND::Hold: {
        engine::SceneObject* target = FindByPath(line.Path);
        if (!target) return reason = "no active object at " + line.Path, false;
        if (!engine::InputDriver::PressAndHold(engine::Ref<engine::SceneObject>(target), static_cast<float>(line.Seconds)))
            return reason = "the press was refused", false;
        return true;
    }
    case kCOMMAND::Click:
        // The pointer is placed before the press, so the press happens at the point. Press and
        // release get a frame each; without the frame between them both would fall into the same
        // one.
        engine::Input::SetMousePosition({line.DeltaX, line.DeltaY});
        engine::Input::PressMouseButton(line.Button);
        m_StepFrame();
        engine::Input::ReleaseMouseButton(line.Button);
        m_StepFrame();
        return true;
    case kCOMMAND::Point:
        engine::Input::SetMousePosition({line.DeltaX, line.DeltaY});
        m_StepFrame();
        return true;
    case kCOMMAND::Wheel:
        // The amount is vertical, and the frame after it lets the game take the scroll before the
        // next line runs.
        engine::Input::Scroll({0, line.DeltaY});
        m_StepFrame();
        return true;
    case kCOMMAND::KeyDown:
    case kCOMMAND::KeyUp:
        if (line.Command == kCOMMAND::KeyDown) {
            const auto key = static_cast<engine::kKEY_CODE>(line.Button);
            // The key stays down after this line until a key-up line releases it, so a scenario
            // can hold LeftShift across several taps.
            engine::Input::PressKey(key);
            // The editing keys reach the field the keyboard types into, as a person's keyboard does.
            if (key == engine::kKEY_CODE::Backspace || key == engine::kKEY_CODE::Delete)
                if (engine::InputField* field = FocusedInputField())
                    key == engine::kKEY_CODE::Backspace ? field->Backspace() : field->DeleteForward();
        } else {
            engine::Input::ReleaseKey(static_cast<engine::kKEY_CODE>(line.Button));
        }
        m_StepFrame();
        return true;
    case kCOMMAND::Back:
        if (!engine::InputDriver::PressBack()) return reason = "the back key was refused", false;
        return true;
    // The condition is never met, so the full time passes unless a quit is requested. Running out
    // of time is the purpose here, hence the ignored result.
    case kCOMMAND::Wait: StepUntil([] { return false; }, line.Seconds); return true;
    case kCOMMAND::WaitFor:
        if (StepUntil([&] { return FindByPath(line.Path) != nullptr; }, line.Seconds)) return true;
        return reason = "timed out after " + std::to_string(line.Seconds) + " s waiting for " + line.Path, false;
    case kCOMMAND::WaitScene:
        if (StepUntil(
                [&] {
                    engine::Scene* active = engine::SceneManager::GetActiveScene();
                    // The name alone is not enough: the line also waits until the scene loader is
                    // no longer loading. When there is no loader, nothing is taken to be loading.
                    return active && active->Name() == line.Path && !(SceneLoader::HasInstance() && SceneLoader::Instance()->IsLoading());
                },
                line.Seconds))
            return true;
        return reason = "timed out after " + std::to_string(line.Seconds) + " s waiting for the scene " + line.Path, false;
    case kCOMMAND::Expect:
        if (FindByPath(line.Path)) return true;
        return reason = "no active object at " + line.Path, false;
    case kCOMMAND::ExpectText: {
        engine::SceneObject* target = FindByPath(line.Path);
        if (!target) return reason = "no active object at " + line.Path, false;
        // A text on the object itself comes before one below it, so the path of a button finds its
        // label.
        engine::Text* text = target->GetComponent<engine::Text>();
        if (!text) text = target->GetComponentInChildren<engine::Text>();
        if (!text) return reason = "no text at " + line.Path, false;
        // The whole text must match, case and blanks included; expect-dump is the one that looks
        // for a part. The line looks once, so a scenario has to wait beforehand if the text is
        // still to change.
        if (text->GetText() == line.Argument) return true;
        return reason = "the text is \"" + text->GetText() + "\"", false;
    }
    case kCOMMAND::ExpectDump:
        if (engine::UIDump::Dump().find(line.Argument) != std::string::npos) return true;
        return reason = "the dump does not show \"" + line.Argument + "\"", false;
    case kCOMMAND::ExpectNoDump:
        // Passes as well when the part of the UI meant is not there at all, so it proves absence
        // and not that the screen is open.
        if (engine::UIDump::Dump().find(line.Argument) == std::string::npos) return true;
        return reason = "the dump shows \"" + line.Argument + "\"", false;
    case kCOMMAND::Dump: m_Out << engine::UIDump::Dump() << std::flush; return true;
    case kCOMMAND::Battle: return EnterBattle(line, reason);
    case kCOMMAND::StoryEnd: return EndStory(line, reason);
    case kCOMMAND::StoryTap: return TapStory(line, reason);
    case kCOMMAND::StoryPlay: return PlayStory(line, reason);
    case kCOMMAND::Type: {
        engine::SceneObject* target = FindByPath(line.Path);
        if (!target) return reason = "no active object at " + line.Path, false;
        // TypeText takes no target: the focus set here decides where the characters go.
        if (!FocusInputField(*target)) return reason = "no input field at " + line.Path, false;
        if (!engine::InputDriver::TypeText(line.Argument)) return reason = "the text could not be typed", false;
        return true;
    }
    case kCOMMAND::Clear: {
        engine::SceneObject* target = FindByPath(line.Path);
        if (!target) return reason = "no active object at " + line.Path, false;
        engine::InputField* field = FocusInputField(*target);
        if (!field) return reason = "no input field at " + line.Path, false;
        // As a person empties a field: everything selected, then erased.
        field->SelectAll();
        field->Backspace();
        m_StepFrame();
        return true;
    }
    case kCOMMAND::ExpectCleanLayout: {
        const std::vector<LayoutProblem> problems = CheckLayout();
        if (problems.empty()) return true;
        reason = std::to_string(problems.size()) + " layout fault" + (problems.size() == 1 ? "" : "s") + ":";
        // Each fault goes on its own indented line below the count, so one failing line reports
        // the whole list.
        for (const LayoutProblem& problem : problems) reason += "\n    " + problem.ToString();
        return false;
    }
    case kCOMMAND::Shot: {
        // The layout is logged even when no pictures are taken. Its faults are warnings and do not
        // fail the line, unlike expect-clean-layout.
        LogLayout("shot " + line.Path);
        if (m_ShotsFolder.empty()) return true;
        std::string error;
        // Success means that the picture was drawn and its writing begun. A failure while writing
        // turns up later, through FinishPictures.
        if (!Shoot(line.Path, line, &error)) return reason = "no picture: " + error, false;
        engine::Log::Info("picture " + line.Path + ".png");
        return true;
    }
    }
    return true;
}

// Sends the stage's entry request, then steps frames until the answer has either begun the load or
// been refused. The two kinds of failure give separate reasons: no answer in time, or a refusal.
bool ScenarioRunner::EnterBattle(const Scenario::Line& line, std::string& reason) {
    const StageSeqData* stage = TableManager::Instance()->GetStageSeqData(line.Stage);
    if (!stage) return reason = "no stage row " + std::to_string(line.Stage), false;
    // 0 waiting, 1 the load began, 2 refused.
    auto state = std::make_shared<int>(0);
    const uint32_t seed = line.Seed;
    const int formation = DataManager::Instance()->GetCurrentFormationIndex();
    // The answer may arrive after this method has timed out and returned. The callback therefore
    // shares ownership of the state and copies the row's pointer and the seed, with no reference
    // to a local.
    SendBattleEntry(
        *stage, formation, [state, stage, seed](const platform::JSONNode& answer, bool isError) {
            // An error answer is a refusal, and the player's settings are left as they were.
            if (isError) return void(*state = 2);
            // The battle screen takes the automatic mode from the player's local choice.
            if (auto local = DataManager::Instance()->LocalUserData()) local->IS_BATTLE_AUTO_MODE = true;
            // The line goes straight into the InGame scene, past the row's opening story.
            BattleEntry::Options options;
            options.PlayOpeningStory = false;
            // Seeding in the hook discards whatever was drawn from the battle's random source
            // before the hook runs, so the same seed starts the same sequence.
            options.BeforeStart = [seed] { engine::Random::Battle().Seed(seed); };
            options.AfterStart = [seed] {
                GameInfoBase::Instance()->InGameAuto = true;
                engine::Log::Info("battle: stage " + std::to_string(StoryManager::Instance()->m_CurrentStageData->Index) +
                                  " starts, seed " + std::to_string(seed));
            };
            *state = BattleEntry::Enter(*stage, answer, std::move(options)) ? 1 : 2;
        });
    // Ends as soon as the load has begun, not when the battle is on screen. A scenario that needs
    // the scene itself has to follow with a wait-scene line.
    if (!StepUntil([state] { return *state != 0; }, Scenario::kDEFAULT_TIMEOUT_SECONDS))
        return reason = "the stage start was not answered", false;
    if (*state == 2) return reason = "the stage start was refused", false;
    return true;
}

// Claims the next story entered since the last claim. Comparing counts, not just asking whether a
// story plays, lets the line accept one that was entered before the line began: with 2 seen and 3
// entered, the right file passes without a frame.
bool ScenarioRunner::WaitForStoryEntry(const Scenario::Line& line, std::string& reason) {
    StoryManager* story = StoryManager::Instance();
    const int seen = m_StoryEntriesSeen;
    if (!StepUntil([&] { return story->EnteredCount() > seen && story->StoryFile() == line.Path; }, line.Seconds)) {
        // Tells a wrong story from none at all, so the message can name the file that was entered
        // instead.
        if (story->EnteredCount() > seen && !story->StoryFile().empty()) return reason = "the story entered is " + story->StoryFile(), false;
        return reason = "no story was entered within " + std::to_string(line.Seconds) + " s", false;
    }
    // Takes over the full count, so entries passed over while waiting are not claimed by a later
    // line.
    m_StoryEntriesSeen = story->EnteredCount();
    return true;
}

bool ScenarioRunner::EndStory(const Scenario::Line& line, std::string& reason) {
    StoryManager* story = StoryManager::Instance();
    if (!WaitForStoryEntry(line, reason)) return false;
    // A skipped story has ended already.
    if (!story->IsPlayingStory()) return true;
    const std::string skip = "UICanvas/StoryModeButtons_Design(Clone)/ButtonGroup/Skip";
    // The button is waited for, since the story may have been entered before its controls are
    // shown.
    if (!StepUntil([&] { return FindByPath(skip) != nullptr; }, Scenario::kDEFAULT_TIMEOUT_SECONDS))
        return reason = "the story buttons did not show", false;
    if (!engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(FindByPath(skip)))) return reason = "the skip tap was refused", false;
    // The story ends at once or on its ending card.
    const std::string card = "PopupCanvas/Ending(Clone)/Touch";
    // The result is ignored because the state itself is read next: the story is over, the ending
    // card is up, or neither happened and the line fails.
    StepUntil([&] { return !story->IsPlayingStory() || FindByPath(card) != nullptr; }, Scenario::kDEFAULT_TIMEOUT_SECONDS);
    if (story->IsPlayingStory()) {
        engine::SceneObject* touch = FindByPath(card);
        if (!touch) return reason = "the story did not end after its skip", false;
        if (!engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(touch))) return reason = "the ending card's tap was refused", false;
        // Tapping the card does not end the line by itself: the story must also stop playing in
        // time.
        if (!StepUntil([story] { return !story->IsPlayingStory(); }, Scenario::kDEFAULT_TIMEOUT_SECONDS))
            return reason = "the story did not end on its ending card", false;
    }
    return true;
}

bool ScenarioRunner::TapStoryScreen(std::string& reason) {
    StoryManager* story = StoryManager::Instance();
    // A tap counts only once the story's scene is fully loaded and its director is not waiting for
    // a direction to play. Either object may be missing between scenes, so both are checked for
    // null on each poll.
    const auto accepting = [story] {
        const StoryScene* scene = story->GetStoryScene();
        const StoryDirector* director = story->GetStoryDirector();
        return scene && director && scene->IsSceneLoadedCompletely() && !director->IsWaitingForPlayDirection();
    };
    if (!StepUntil(accepting, Scenario::kDEFAULT_TIMEOUT_SECONDS)) return reason = "no story takes taps", false;
    // Two frames apart, or the director takes the second tap for the first one's double.
    m_StepFrame();
    m_StepFrame();
    // The middle of the screen, worked out anew for each tap: 1920 x 1080 gives 960, 540.
    const engine::Vector2 centre{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f};
    if (!engine::InputDriver::TapAt(centre)) return reason = "the story tap was refused", false;
    return true;
}

bool ScenarioRunner::TapFirstChoice(StoryDirector& director, std::string& reason) {
    // A Ref is held instead of the plain reference, because the director may be gone after the
    // frames stepped below; the Ref then tests as null.
    engine::Ref<StoryDirector> self(&director);
    const auto firstShown = [self]() -> engine::SceneObject* {
        StoryDirector* d = self.Get();
        Brackwen::StoryMode::Select* select = d ? d->m_Select.Get() : nullptr;
        if (!select) return nullptr;
        const auto slots = select->Slots();
        // The first slot must be active as well as present, so a choice list that is filled but
        // not yet shown does not get the tap.
        if (slots.empty() || !slots.front()->GetSceneObject()->ActiveInHierarchy()) return nullptr;
        return slots.front()->GetSceneObject();
    };
    // Three ways out: the choice is shown, the director is gone, or it no longer offers a choice.
    // Without the last two a choice that closes by itself would be waited for until the timeout.
    if (!StepUntil([&] { return firstShown() != nullptr || !self || !self->IsEnableSelect(); }, Scenario::kDEFAULT_TIMEOUT_SECONDS))
        return reason = "no choice was shown", false;
    engine::SceneObject* first = firstShown();
    // No slot after a successful wait means that the choice went away by itself, which is no
    // failure.
    if (!first) return true;
    if (!engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(first))) return reason = "the choice's tap was refused", false;
    // Waits until the choice has closed, so that PlayStory's next round does not meet the same
    // choice and tap it again.
    if (!StepUntil([&] { return !self || !self->IsEnableSelect(); }, Scenario::kDEFAULT_TIMEOUT_SECONDS))
        return reason = "the choice did not continue the story", false;
    return true;
}

bool ScenarioRunner::TapStory(const Scenario::Line& line, std::string& reason) {
    for (int i = 0; i < line.Count; ++i)
        if (!TapStoryScreen(reason)) return reason += " (tap " + std::to_string(i + 1) + ")", false;
    return true;
}

// Plays a story to its end the way a person would. Each round looks at the state anew and does one
// thing: tap the ending card, wait out a load, take the first choice, or tap the screen.
bool ScenarioRunner::PlayStory(const Scenario::Line& line, std::string& reason) {
    StoryManager* story = StoryManager::Instance();
    if (!WaitForStoryEntry(line, reason)) return false;
    const std::string card = "PopupCanvas/Ending(Clone)/Touch";
    const auto frames = static_cast<long long>(std::ceil(line.Seconds / m_FrameSeconds));
    // Measured by the game's frame counter, not by rounds, because the helpers called below step
    // frames of their own.
    const long long start = engine::Time::FrameCount();
    while (story->IsPlayingStory()) {
        // Checked between steps, so a helper already waiting may run past the limit up to its own
        // timeout before this is noticed.
        if (engine::Time::FrameCount() - start > frames) return reason = "the story did not end within " + std::to_string(line.Seconds) + " s", false;
        // The card comes before the other cases: while it is up, it is what ends the story.
        if (engine::SceneObject* touch = FindByPath(card)) {
            if (!engine::InputDriver::Tap(engine::Ref<engine::SceneObject>(touch))) return reason = "the ending card's tap was refused", false;
            // Gives the tap a frame to take effect before the state is read again.
            m_StepFrame();
            continue;
        }
        // The last advance may leave the story to a scene load: nothing takes taps then.
        const StoryScene* scene = story->GetStoryScene();
        if (!scene || !scene->IsSceneLoadedCompletely()) {
            m_StepFrame();
            continue;
        }
        // Asked before the plain tap, because a choice wants its slot tapped and not the middle of
        // the screen.
        if (StoryDirector* director = story->GetStoryDirector(); director && director->IsEnableSelect()) {
            if (!TapFirstChoice(*director, reason)) return false;
            continue;
        }
        if (!TapStoryScreen(reason)) return false;
        // Returning true is not a pass here: Run looks at the quit request before it looks at the
        // result.
        if (engine::Application::QuitRequested()) return true;
    }
    return true;
}

// Draws and writes one picture on the spot, apart from the background writes and the contact
// sheet. An error while making the folder is not raised here; WritePng reports what then goes
// wrong. A bare file name has no folder to make.
bool ScenarioRunner::TakePicture(const std::string& file, std::string* error, bool showPaths) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    engine::WireframeOptions options;
    options.ShowPaths = showPaths;
    return engine::WireframeRenderer::WritePng(engine::WireframeRenderer::Render(options), file, error);
}

// Draws the current screen and hands reading, scaling and writing to a background task. True means
// that this has begun, not that the file exists; CollectWrite learns the outcome.
bool ScenarioRunner::Shoot(const std::string& name, const Scenario::Line& line, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(m_ShotsFolder, ec);
    const std::string file = (std::filesystem::path(m_ShotsFolder) / (name + ".png")).string();
    // A folder that cannot be used is reported now, to the line that asked for the picture, rather
    // than later by the background task.
    if (!std::filesystem::is_directory(std::filesystem::path(file).parent_path(), ec)) {
        if (error) *error = std::filesystem::path(file).parent_path().string() + ": no folder for pictures";
        return false;
    }
    engine::WireframeOptions options;
    options.ShowPaths = m_ShowPaths;
    // The frame loop goes on while the picture is read out and written. The screen's surface is
    // the same for every picture of the run: the next picture is drawn once the last one's pixels
    // are read out of it. Two pictures at most are written at once, each into pixels kept for it.
    if (!m_Writes.empty()) m_Writes.back().PixelsRead.wait();
    constexpr size_t kWRITES_AT_ONCE = 2;
    // Collecting the oldest write waits until its task has finished with its pixels, which frees
    // that slot for the new picture.
    while (m_Writes.size() >= kWRITES_AT_ONCE) {
        CollectWrite(m_Writes.front());
        m_Writes.pop_front();
    }
    engine::DrawnScreen drawn = engine::WireframeRenderer::Draw(options);
    // The slots take turns: pictures 0, 1 and 2 use slots 0, 1 and 0. Picture 2 may overwrite slot
    // 0 because the loop above has already collected picture 0. Raising the number of writes at
    // once needs as many entries in m_Pixels.
    std::shared_ptr<engine::Picture>& kept = m_Pixels[m_PicturesTaken++ % kWRITES_AT_ONCE];
    if (!kept) kept = std::make_shared<engine::Picture>();
    // Tells the next Shoot that the shared surface has been read out, well before the file itself
    // is finished.
    auto read = std::make_shared<std::promise<void>>();
    std::shared_future<void> pixelsRead = read->get_future().share();
    // The thumbnail has a promise of its own, so the contact sheet can be laid out while the file
    // is still being compressed.
    auto small = std::make_shared<std::promise<engine::Picture>>();
    std::future<engine::Picture> thumbnail = small->get_future();
    // The sheet's entry is made now with an empty thumbnail, which keeps the pictures in the order
    // they were taken whichever write finishes first. The write remembers the entry's index, which
    // stays right as the sheet grows.
    m_Sheet.push_back({{}, {name + ".png", "line " + std::to_string(line.Number) + ": " + line.Text}});
    m_Writes.push_back({m_Sheet.size() - 1,
                        std::async(std::launch::async,
                                   [drawn = std::move(drawn), file, picture = kept, read, small]() mutable {
                                       drawn.TakePicture(*picture);
                                       // Must come after the pixels are read: the next Shoot waits
                                       // for this before it draws over the same surface.
                                       read->set_value();
                                       // The thumbnail is worked out beside the compression.
                                       auto scaling = std::async(std::launch::async, [picture, small] {
                                           small->set_value(engine::WireframeRenderer::Scaled(*picture, kSHEET_THUMBNAIL_WIDTH));
                                       });
                                       std::string failure;
                                       if (!engine::WireframeRenderer::WritePng(*picture, file, &failure))
                                           failure = "no picture " + file + ": " + failure;
                                       // The scaling still reads the kept pixels. The task may not
                                       // end before it, since a finished task means that the slot
                                       // can be used again.
                                       scaling.wait();
                                       // An empty string means that the file was written.
                                       return failure;
                                   }),
                        pixelsRead, std::move(thumbnail)});
    return true;
}

// Waits for one write to end, then files its thumbnail and its error text. It leaves the entry in
// m_Writes, so the caller removes it.
void ScenarioRunner::CollectWrite(PictureWrite& write) {
    // A future gives its value once. LayContactSheet may have taken the thumbnail already, and
    // valid() is false then.
    if (write.Thumbnail.valid()) m_Sheet[write.SheetIndex].Thumbnail = write.Thumbnail.get();
    const std::string failure = write.Done.get();
    // Failures of several pictures gather here, one per line, until FinishPictures hands them
    // over.
    if (!failure.empty()) m_PictureErrors += (m_PictureErrors.empty() ? "" : "\n") + failure;
}

// Waits for the thumbnails but not for the files, whose writes stay in m_Writes for
// FinishPictures. Without a shots folder or pictures the result is an empty picture.
engine::Picture ScenarioRunner::LayContactSheet() {
    if (m_ShotsFolder.empty() || m_Sheet.empty()) return {};
    for (PictureWrite& write : m_Writes)
        if (write.Thumbnail.valid()) m_Sheet[write.SheetIndex].Thumbnail = write.Thumbnail.get();
    return engine::WireframeRenderer::ContactSheet(m_Sheet, kSHEET_COLUMNS);
}

// Waits for the writes still running and reports the failures gathered since the last call,
// including those Shoot collected on the way.
bool ScenarioRunner::FinishPictures(std::string* error) {
    for (PictureWrite& write : m_Writes) CollectWrite(write);
    m_Writes.clear();
    if (m_PictureErrors.empty()) return true;
    if (error) *error = m_PictureErrors;
    // Cleared once handed over, so a second call does not report the same failures again.
    m_PictureErrors.clear();
    return false;
}

// Saves the sheet of the run's pictures. `laid` is a sheet made beforehand by LayContactSheet;
// with null it is laid out here.
void ScenarioRunner::WriteContactSheet(const engine::Picture* laid) {
    std::string failure;
    // Comes first because collecting the writes also fills in the missing thumbnails. Failed
    // pictures give a warning at this point and do not stop the sheet.
    if (!FinishPictures(&failure)) engine::Log::Warning(failure);
    // The same condition under which LayContactSheet returns an empty picture, so such a picture
    // is not written out.
    if (m_ShotsFolder.empty() || m_Sheet.empty()) return;
    const std::string file = (std::filesystem::path(m_ShotsFolder) / "index.png").string();
    std::string error;
    if (engine::WireframeRenderer::WritePng(laid ? *laid : engine::WireframeRenderer::ContactSheet(m_Sheet, kSHEET_COLUMNS), file, &error))
        engine::Log::Info("contact sheet " + file + ": " + std::to_string(m_Sheet.size()) + " pictures");
    else
        engine::Log::Warning("no contact sheet: " + error);
}

// Logs the faults as warnings and returns their number; the callers here ignore it, so this does
// not change a run's result.
size_t ScenarioRunner::LogLayout(const std::string& where) {
    const std::vector<LayoutProblem> problems = CheckLayout();
    if (problems.empty()) {
        engine::Log::Info("layout at " + where + ": clean");
        return 0;
    }
    engine::Log::Warning("layout at " + where + ": " + std::to_string(problems.size()) + " fault" + (problems.size() == 1 ? "" : "s"));
    for (const LayoutProblem& problem : problems) engine::Log::Warning("  layout: " + problem.ToString());
    return problems.size();
}

// Returns the exit code: 0 when the lines passed and the pictures were written, 1 on a failed line
// or picture, or the game's own code when it asked to quit.
int ScenarioRunner::Run(const Scenario& scenario) {
    // A second run starts its contact sheet afresh, without the pictures of the one before.
    m_Sheet.clear();
    // The gestures' frames are the run's own: paced, timed and counted by the game's clock as every other.
    struct GesturesStepTheRunsFrames {
        // Set before the constructor's body runs, so it holds the value from before the change.
        float Before = engine::InputDriver::FrameSeconds();
        GesturesStepTheRunsFrames(const std::function<void()>& step, double seconds) {
            engine::InputDriver::SetFrameSeconds(static_cast<float>(seconds));
            engine::InputDriver::SetFrameStep(step);
        }
        // Runs on each return below, so the driver does not keep this run's step after the run is
        // over. The frame length goes back to its old value, the step to none.
        ~GesturesStepTheRunsFrames() {
            engine::InputDriver::SetFrameStep(nullptr);
            engine::InputDriver::SetFrameSeconds(Before);
        }
    } gestures(m_StepFrame, m_FrameSeconds);
    for (const Scenario::Line& line : scenario.Lines()) {
        std::string reason;
        const bool passed = RunLine(line, reason);
        // Asked before the result: a quit cuts waits short and makes a line look failed, and the
        // quit's own exit code is the one that counts.
        if (engine::Application::QuitRequested()) {
            WriteContactSheet();
            return engine::Application::QuitExitCode();
        }
        if (passed) continue;
        // The dump shows the UI as it stood when the line failed, before the picture is taken.
        m_Out << "scenario line " << line.Number << ": " << line.Text << "\n  " << reason << "\n" << engine::UIDump::Dump();
        if (!m_ShotsFolder.empty()) {
            const std::string name = "failed-line-" + std::to_string(line.Number);
            std::string error;
            // Finishing here makes sure that the file exists before its path is printed. An
            // earlier picture that failed shows up here too, and its error is printed in place of
            // the path.
            if (Shoot(name, line, &error) && FinishPictures(&error)) m_Out << "picture: " << (std::filesystem::path(m_ShotsFolder) / (name + ".png")).string() << "\n";
            else m_Out << "no picture: " << error << "\n";
        }
        m_Out << std::flush;
        WriteContactSheet();
        return 1;
    }
    // Faults at the end are logged and do not fail the run; a scenario that wants that uses
    // expect-clean-layout.
    LogLayout("the end");
    // The contact sheet is laid out while the last pictures are still being written.
    const engine::Picture sheet = LayContactSheet();
    std::string failure;
    // The result is kept until the sheet is saved, so a failed picture does not cost the run its
    // contact sheet.
    const bool written = FinishPictures(&failure);
    WriteContactSheet(&sheet);
    // A picture that could not be written fails the run even though its lines passed.
    if (!written) {
        m_Out << "scenario " << failure << "\n" << std::flush;
        return 1;
    }
    return 0;
}
