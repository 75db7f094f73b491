/*
 * Turns the text parameters of the story records into typed values such as vectors, colours,
 * numbers and slot keys. Records are filled elsewhere and parsed here on demand, and most readers
 * fall back to a fixed value when a text is empty or does not read. An instance tag, the part from
 * "<" on, is cut from asset names but kept in identifiers, so one asset can fill several slots.
 * The asset name, a character's nonzero number and the canvas scale are kept after the first
 * successful read, while other values are parsed again on each call.
 */
#include "client/story/StoryData.h"

#include <algorithm>

#include "client/services/render/ColorHelper.h"
#include "client/services/render/CutscenePicture.h"
#include "client/foundation/core/StringExtension.h"
#include "client/foundation/text/LocalizationSettings.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/CanvasManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "platform/Format.h"

namespace {
bool IsKorean() { return LocalizationSettings::GetCurrentSystemLanguage() == engine::kSYSTEM_LANGUAGE::Korean; }

// Without a "<", find gives npos and substr returns the whole text, so untagged names pass
// unchanged; "1001<a" gives "1001".
std::string BeforeTag(const std::string& text) { return text.substr(0, text.find('<')); }

bool TryInteger(const std::string& text, int& out) { return platform::TryParseInt(text, out); }
} // namespace

namespace Brackwen::StoryMode {

// ---- Script ---------------------------------------------------------------------

std::string ScriptData::Script() const {
    TextManager* texts = TextManager::Instance();
    // An empty text counts as not found and falls through to the next source, so the row's own
    // text shows only when both tables have nothing for the index.
    if (std::string main = texts->GetMainStoryText(Script_Index); !main.empty()) return main;
    if (std::string guiding = texts->GetGuidingStoryText(Script_Index); !guiding.empty()) return guiding;
    return IsKorean() ? Korean : English;
}

std::string ScriptData::Name() const { return TextManager::Instance()->GetBundleText(Name_Index); }

// ---- Direction base ---------------------------------------------------------------

std::string DirectionData::AssetName() const {
    const std::string internal = InternalAssetName();
    // An empty name returns before the cache is filled, so a name set later is still picked up.
    if (internal.empty()) return {};
    if (!m_AssetName) m_AssetName = BeforeTag(internal);
    return *m_AssetName;
}

// Cache and field are written together because AssetName() does not read the field's text again
// once the cache is filled. The field keeps the tag, which Identifier() needs.
void DirectionData::SetAssetName(const std::string& value) {
    m_AssetName = BeforeTag(value);
    SetInternalAssetName(value);
}

float DirectionData::VALUE() const {
    float value = 0;
    if (platform::TryParseFloat(ValueA, value)) return value;
    // The flag limits the warning to one per record, since effects may ask for the value again and
    // again.
    if (!m_IsValueReported) engine::Log::Warning("story: the value '" + ValueA + "' of " + InternalAssetName() + " is not a number");
    m_IsValueReported = true;
    return 0;
}

// Exactly 1 means up; every other value, including the 0 of an unreadable text, means down.
engine::Vector2 DirectionData::Vertical() const { return VALUE() == 1 ? engine::Vector2{0, 1} : engine::Vector2{0, -1}; }

// Here 1 means left and everything else right.
engine::Vector2 DirectionData::Horizontal() const { return VALUE() == 1 ? engine::Vector2{-1, 0} : engine::Vector2{1, 0}; }

engine::Quaternion DirectionData::Rotation() const {
    float degrees = 0;
    if (!platform::TryParseFloat(ValueC, degrees)) return engine::Quaternion::Identity();
    return engine::Quaternion::Euler({0, 0, degrees});
}

// ---- Background -------------------------------------------------------------------

engine::Vector3 BackgroundData::BeginPos() const { return StringExtension::ToVector3(ValueB); }
// Backgrounds keep their two points in ValueB and ValueC, while characters and cutscenes use
// ValueA and ValueB.
engine::Vector3 BackgroundData::EndPos() const { return StringExtension::ToVector3(ValueC); }

// ---- Character --------------------------------------------------------------------

std::string CharacterData::Identifier() const { return Index + EnumToString(Type); }

std::string CharacterData::IndexString() const { return BeforeTag(Index); }

// 0 doubles as "not read yet", so an index that reads as 0 or not at all is parsed again on each
// call. "1001<a" gives 1001.
int CharacterData::IndexNumeric() const {
    if (m_IndexNumeric != 0) return m_IndexNumeric;
    int value = 0;
    if (TryInteger(IndexString(), value)) m_IndexNumeric = value;
    return m_IndexNumeric;
}

// Rewriting Index drops any instance tag and so changes Identifier() too: setting 1002 on "1001<a"
// leaves "1002".
void CharacterData::SetIndexNumeric(int value) {
    m_IndexNumeric = value;
    Index = std::to_string(value);
}

// Without an underscore the whole text is tried, so both "12_idle" and "12" give 12.
int CharacterData::AnimationNumber() const {
    int value = 0;
    if (IndexValue.empty() || !TryInteger(IndexValue.substr(0, IndexValue.find('_')), value)) return 0;
    return value;
}

// Splits at the first underscore only, so "12_idle_b" gives "idle_b". Without one there is no
// name, even if AnimationNumber() reads.
std::string CharacterData::AnimationName() const {
    const size_t underscore = IndexValue.find('_');
    return underscore == std::string::npos ? std::string() : IndexValue.substr(underscore + 1);
}

engine::Vector3 CharacterData::BeginPos() const { return StringExtension::ToVector3(ValueA); }
engine::Vector3 CharacterData::EndPos() const { return StringExtension::ToVector3(ValueB); }

// Reads the same ValueB that EndPos() takes as a vector; which reading applies depends on the
// effect.
int CharacterData::ShakeCount() const {
    int value = 0;
    return TryInteger(ValueB, value) ? value : 0;
}

// ---- Cutscene ---------------------------------------------------------------------

std::string CutsceneData::Identifier() const {
    if (Type != kTYPE::Spine) return File;
    const size_t bar = File.find('|');
    if (bar == std::string::npos) return File;
    // The search starts after the bar, so only a tag behind the animation is appended. "door|open"
    // and "door|shut" both give "door" and so share one key.
    const size_t tag = File.find('<', bar + 1);
    return File.substr(0, bar) + (tag == std::string::npos ? std::string() : File.substr(tag));
}

std::string CutsceneData::SpineAssetName() const { return File.substr(0, File.find('|')); }

std::string CutsceneData::SpineAainmation() const {
    const size_t bar = File.find('|');
    if (bar == std::string::npos) return {};
    const std::string after = File.substr(bar + 1);
    return after.substr(0, after.find('<'));
}

float CutsceneData::CanvasScale() {
    static float scale = 0;
    // One scale serves all records. The fallback of 1 is returned without being stored, so a call
    // made before the canvas exists does not fix the scale for good. A reference height of 1000
    // gives 0.01, which turns a written 300 into 3.
    if (scale != 0) return scale;
    const engine::CanvasScaler* scaler = CanvasManager::Instance()->GetCanvasScaler(kTAG::UICanvasStoryMiddle);
    if (!scaler || scaler->ReferenceResolution().y <= 0) return 1;
    scale = 10.0f / scaler->ReferenceResolution().y;
    return scale;
}

engine::Vector3 CutsceneData::BeginPos() const { return StringExtension::ToVector3(ValueA) * CanvasScale(); }
engine::Vector3 CutsceneData::EndPos() const { return StringExtension::ToVector3(ValueB) * CanvasScale(); }

std::shared_ptr<engine::Sprite> CutsceneData::LoadCutsceneImage(bool censored, const std::string& assetName) {
    return CutscenePicture::Load(censored, assetName);
}

// ---- Screen effect ----------------------------------------------------------------

std::string ScreenData::Identifier() const {
    // These effects add their name to the key, so they get a key apart from other effects with the
    // same picture name, even an empty one: "a" with Curtain gives "aCurtain", with FadeIn just
    // "a".
    switch (EffectEnum()) {
    case kEFFECT::CinemaTone:
    case kEFFECT::VerticalGradient:
    case kEFFECT::Flashback:
    case kEFFECT::WhiteFlicker:
    case kEFFECT::Curtain: return Image_Name + EnumToString(EffectEnum());
    default: return Image_Name;
    }
}

float ScreenData::VALUEC() const {
    // A plain number: digits with group separators before the decimal mark, no exponent.
    std::string text = ValueC;
    if (text.find_first_of("eE") != std::string::npos) return 0;
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    // Commas are dropped from the whole part only: "1,234.5" becomes "1234.5". Any comma after the
    // point is left for the parser to judge.
    if (whole.find(',') != std::string::npos) {
        std::string joined;
        std::ranges::copy_if(whole, std::back_inserter(joined), [](char c) { return c != ','; });
        text = joined + (point == std::string::npos ? std::string() : text.substr(point));
    }
    float value = 0;
    return platform::TryParseFloat(text, value) ? value : 0;
}

engine::Color ScreenData::CinematoneColor() const {
    if (ValueB.empty()) return engine::Color::Black();
    int number = 0;
    // The integer test comes first: 3 is white, 2 a dark red and any other number black. Only a
    // text that is not an integer is read as a hex colour.
    if (TryInteger(ValueB, number)) {
        if (number == 3) return engine::Color::White();
        if (number == 2) return {144.0f / 255.0f, 0, 0, 1};
        return engine::Color::Black();
    }
    const engine::Color32 color = ColorHelper::HexToColor(ValueB);
    // Alpha is fixed at 1, whatever the hex text gave.
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1};
}

engine::Vector2 ScreenData::CinematoneSize() const {
    return ValueC.empty() ? engine::Vector2{0.5f, 0.5f} : StringExtension::ToVector2(ValueC);
}

engine::Vector2 ScreenData::VerticalGradientOffset() const { return {0, platform::ParseFloat(ValueC)}; }

float ScreenData::ParticleScale() const {
    float value = 0;
    // The fallback is 1, not 0, so a record without a readable scale still shows its particle.
    return platform::TryParseFloat(ValueC, value) ? value : 1;
}

int ScreenData::ParticleLifetime() const {
    int value = 0;
    return TryInteger(ValueA, value) ? value : 0;
}

// The sense is inverted: empty, unreadable or 0 means on, and only a nonzero integer such as "1"
// turns it off.
bool ScreenData::IsOnFlashback() const {
    int value = 0;
    return ValueA.empty() || !TryInteger(ValueA, value) || value == 0;
}

engine::Vector2 ScreenData::FlashbackFilm() const {
    return ValueB.empty() ? engine::Vector2{100, 100} : StringExtension::ToVector2(ValueB);
}

// ---- Row ----------------------------------------------------------------------------

bool StoryData::IsNeedCensored() const {
    int value = 0;
    return !IsPrevent.empty() && TryInteger(IsPrevent, value) && value == 1;
}

// Compares the full text with its tag, so "1001" does not find an entry "1001<a".
int StoryData::IndexByCharacterOrder(const std::string& index) const {
    for (size_t i = 0; i < CharacterOrderGroup.size(); ++i)
        if (CharacterOrderGroup[i].Order == index) return static_cast<int>(i);
    return -1;
}

} // namespace Brackwen::StoryMode
