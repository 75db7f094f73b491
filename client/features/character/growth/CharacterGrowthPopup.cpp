/*
 * Fills and runs the popup that shows what an esper or guide gained from a growth action. An
 * UpdateUI overload on the popup looks up the record or takes a copy from the caller, hands it to
 * the page for that kind, and calls PlayAnimation with the clip whose number equals the kind's.
 * The clip raises two named events: one starts the particle effect, the other marks the end and
 * fires the stored callback. A tap before the end jumps to the finished state, and a tap after it
 * destroys the popup. RegisterTemplate must have built the pages and clips first, since the pages
 * start hidden and the clips are found by name.
 */
#include "client/features/character/growth/CharacterGrowthPopup.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/GuideTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/StateHelper.h"
#include "client/data/tables/SkillTables.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/FoundationTemplates.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/Format.h"

namespace {
// Bundle text taking one argument. The level labels use it, and so do the skill cap labels on the
// imprint page.
constexpr int kTEXT_LEVEL = 300004;
constexpr float kCLIP_SECONDS = 1.0f;
// Must stay below kCLIP_SECONDS so that the effect event falls inside the clip: with these values
// it fires at 0.3 s and the end event at 1.0 s.
constexpr float kVFX_SECONDS = 0.3f;

using sceneobjects::SetText;
std::string Number(double value) { return platform::FormatValue(value); }
std::string LevelText(int level) { return TextManager::Instance()->GetBundleTextFormating(kTEXT_LEVEL, {level}); }
// Both the template, when it creates the clips, and the playback code take the name from here, so
// the two match as long as each enumerator is in the enum name list. A value without a name gives
// an empty string.
std::string ClipName(CharacterGrowthPopup::kANIMATION anim) { return std::string(EnumName(anim).value_or("")); }
} // namespace

// The level labels are written before the actor check, so an esper with no actor row still shows
// its levels while the stat texts keep what they had.
void CharacterGrowthEsperLevelUp::UpdateUI(int before, int after, const UserEsperData& esper) {
    if (engine::SceneObject* o = CacheGameObject()) o->SetActive(true);
    SoundManager::Instance()->PlayEffect(kEFFECT_SOUND);
    const ActorData* actor = TableManager::Instance()->GetActorData(esper.tid);
    SetText(m_BeforLevel, LevelText(before));
    SetText(m_AfterLevel, LevelText(after));
    if (!actor) return;
    // Rebuilds the old level from the record and the size of the gain. With a record at 15, before
    // 10 and after 15, this is 15 + 10 - 15 = 10. If the record differs from `after`, the stats
    // follow the record while the labels show the arguments.
    const int levelBefore = esper.level + before - after;
    // Only the level varies between the two columns; promotion and limit break come from the
    // record for both, so the difference shown is due to levels alone. The last two flags are true
    // here but false on the promotion and imprint pages.
    const auto stat = [&](int level, kSTAT type) {
        return Number(StateHelper::StateSingleDouble(*actor, level, esper.promotion, esper.limitBreak, type, true, true));
    };
    // Pairs each stat with the addresses of its two text references, so one loop can fill both
    // columns. The BP stat goes to the fields named MNT.
    const std::pair<kSTAT, std::pair<engine::Ref<engine::Text>*, engine::Ref<engine::Text>*>> rows[] = {
        {kSTAT::HP, {&m_BeforHP, &m_AfterHP}}, {kSTAT::BP, {&m_BeforMNT, &m_AfterMNT}}, {kSTAT::ATK, {&m_BeforATK, &m_AfterATK}},
        {kSTAT::DEF, {&m_BeforDEF, &m_AfterDEF}}, {kSTAT::SPD, {&m_BeforSPD, &m_AfterSPD}}};
    for (const auto& [type, texts] : rows) {
        SetText(*texts.first, stat(levelBefore, type));
        SetText(*texts.second, stat(esper.level, type));
    }
}

namespace {
// Takes two arguments, a level and a level cap, in that order.
constexpr int kTEXT_PROMOTION_LEVEL = 322008;
constexpr int kTEXT_GUIDING_STORY = 300016;
constexpr int kTEXT_IMPRINT_STEP = 300008;
constexpr int kTEXT_LIMIT_BREAK = 320000;

// One stat with pointers to the page's own text references. The rows are built inside a page's
// UpdateUI and must not outlive that page.
struct StatTexts {
    kSTAT Stat;
    engine::Ref<engine::Text>* Before;
    engine::Ref<engine::Text>* After;
};

// Writes the five stats of the esper's row at two points of growth.
template <typename F>
void WriteStats(const StatTexts (&rows)[5], F&& at) {
    for (const StatTexts& row : rows) {
        SetText(*row.Before, Number(at(row.Stat, false)));
        SetText(*row.After, Number(at(row.Stat, true)));
    }
}
// Gives the level cap at the given promotion step, or 0 when the esper has no limit row. The
// promotion page calls it for the step reached and for the one below.
int CapAt(const UserEsperData& esper, int promotion) {
    const LevelLimit* limit = TableManager::Instance()->GetActorLevelLimit(esper);
    return limit ? limit->GetAscendCount(promotion) : 0;
}
// Used for the skill caps, which may be fractional because they come from config numbers; stats go
// through Number with the default format instead.
std::string Real(double value) { return platform::FormatValue(value, "0.##"); }
} // namespace

// Lights the first activeCount stars and dims the rest. Stars are never hidden, so both rows keep
// their full length. Static because the guide promotion page uses it too, and so shares the alpha
// values.
void CharacterGrowthEsperPromotion::SetStars(const std::vector<engine::Ref<engine::Image>>& stars, int activeCount) {
    // Clamped to the range 0 to the number of stars, so a step of -1 lights none and a step above
    // the row's length lights them all.
    const int lit = std::min(std::max(activeCount, 0), static_cast<int>(stars.size()));
    for (size_t i = 0; i < stars.size(); ++i)
        if (engine::Image* star = stars[i].Get())
            star->SetColor({1, 1, 1, (static_cast<int>(i) < lit ? kACTIVE_ALPHA : kDISABLE_ALPHA) / 255.0f});
}

// The record already holds the new step, so the before side is derived as promotion - 1. Passing a
// record from before the promotion would show every figure one step too low.
void CharacterGrowthEsperPromotion::UpdateUI(const UserEsperData& esper) {
    if (engine::SceneObject* o = CacheGameObject()) o->SetActive(true);
    SoundManager::Instance()->PlayEffect(kEFFECT_SOUND);
    TextManager* texts = TextManager::Instance();
    const int promotion = esper.promotion;
    // The level is the same on both sides and only the cap changes: level 20 going from a cap of
    // 20 to one of 30 is passed as 20, 20 and then 20, 30.
    SetText(m_BeforLevel, texts->GetBundleTextFormating(kTEXT_PROMOTION_LEVEL, {esper.level, CapAt(esper, promotion - 1)}));
    SetText(m_AfterLevel, texts->GetBundleTextFormating(kTEXT_PROMOTION_LEVEL, {esper.level, CapAt(esper, promotion)}));
    SetStars(m_BeforeStars, promotion - 1);
    SetStars(m_AfterStars, promotion);
    // Only steps 1, 3 and 6 carry a story, numbered 1, 2 and 3; any other step gives 0, which
    // writes a single space and so replaces a line left from an earlier use.
    const int story = promotion == 1 ? 1 : promotion == 3 ? 2 : promotion == 6 ? 3 : 0;
    SetText(m_GuidingStory, story ? texts->GetBundleTextFormating(kTEXT_GUIDING_STORY, {story}) : std::string(" "));
    const ActorData* actor = TableManager::Instance()->GetActorData(esper.tid);
    if (!actor) return;
    // Rows need the actor row, so they come after the check; without it the caps, stars and story
    // are already drawn and only the stats are left as they were.
    const StatTexts rows[5] = {{kSTAT::HP, &m_BeforHP, &m_AfterHP}, {kSTAT::BP, &m_BeforMNT, &m_AfterMNT},
                               {kSTAT::ATK, &m_BeforATK, &m_AfterATK}, {kSTAT::DEF, &m_BeforDEF, &m_AfterDEF},
                               {kSTAT::SPD, &m_BeforSPD, &m_AfterSPD}};
    WriteStats(rows, [&](kSTAT stat, bool after) {
        return StateHelper::StateSingleDouble(*actor, esper.level, after ? promotion : promotion - 1, esper.limitBreak, stat, false, false);
    });
}

// Works in the opposite direction from the promotion page: the record's limitBreak is the step
// before, and the after side is derived as step + 1.
void CharacterGrowthEsperLimitBreak::UpdateUI(const UserEsperData& esper) {
    if (engine::SceneObject* o = CacheGameObject()) o->SetActive(true);
    SoundManager::Instance()->PlayEffect(kEFFECT_SOUND);
    TextManager* texts = TextManager::Instance();
    const int step = esper.limitBreak;
    SetText(m_BeforLevel, texts->GetBundleTextFormating(kTEXT_IMPRINT_STEP, {step}));
    SetText(m_AfterLevel, texts->GetBundleTextFormating(kTEXT_IMPRINT_STEP, {step + 1}));
    const ConfigData* perStepRow = TableManager::Instance()->GetConfigData("Skill_MaxUp_01");
    // A missing or empty config row counts as 0, so both skill columns then show the same cap.
    const double perStep = perStepRow && !perStepRow->ConfigValue.empty() ? perStepRow->ConfigValue[0].Number() : 0;
    engine::Ref<engine::Text>* before[] = {&m_BeforeSkil1, &m_BeforeSkil2, &m_BeforeSkil3, &m_BeforeSkil4};
    engine::Ref<engine::Text>* after[] = {&m_AfterSkil1, &m_AfterSkil2, &m_AfterSkil3, &m_AfterSkil4};
    for (int i = 0; i < 4; ++i) {
        // Config keys end in 1 to 4 while the arrays run from 0 to 3, hence i + 1. The fixed "0"
        // in the key only suits single-digit numbers.
        const ConfigData* row = TableManager::Instance()->GetConfigData("Skill_MaxLevel_0" + std::to_string(i + 1));
        const double base = row && !row->ConfigValue.empty() ? row->ConfigValue[0].Number() : 0;
        // The cap grows in a straight line from its base. With a base of 10, 2 per step and step
        // 1, the before text gets 10 + 1 * 2 = 12 and the after text gets 10 + 2 * 2 = 14.
        SetText(*before[i], texts->GetBundleTextFormating(kTEXT_LEVEL, {Real(base + step * perStep)}));
        SetText(*after[i], texts->GetBundleTextFormating(kTEXT_LEVEL, {Real(base + (step + 1) * perStep)}));
    }
    const ActorData* actor = TableManager::Instance()->GetActorData(esper.tid);
    if (!actor) return;
    const StatTexts rows[5] = {{kSTAT::HP, &m_BeforHP, &m_AfterHP}, {kSTAT::BP, &m_BeforMNT, &m_AfterMNT},
                               {kSTAT::ATK, &m_BeforATK, &m_AfterATK}, {kSTAT::DEF, &m_BeforDEF, &m_AfterDEF},
                               {kSTAT::SPD, &m_BeforSPD, &m_AfterSPD}};
    WriteStats(rows, [&](kSTAT stat, bool afterStep) {
        return StateHelper::StateSingleDouble(*actor, esper.level, esper.promotion, afterStep ? step + 1 : step, stat, false, false);
    });
}

// Stats are computed from the two level arguments and not from guide.level, so labels and stats
// always agree here. Promotion is taken from the record for both columns.
void CharacterGrowthGuideLevelUp::UpdateUI(int before, int after, const UserGuideData& guide) {
    if (engine::SceneObject* o = CacheGameObject()) o->SetActive(true);
    SoundManager::Instance()->PlayEffect(kEFFECT_SOUND);
    SetText(m_BeforLevel, LevelText(before));
    SetText(m_AfterLevel, LevelText(after));
    const GuideData* row = TableManager::Instance()->GetGuideData(guide.tid);
    const StatTexts rows[3] = {{kSTAT::HP, &m_BeforHP, &m_AfterHP}, {kSTAT::ATK, &m_BeforATK, &m_AfterATK}, {kSTAT::DEF, &m_BeforDEF, &m_AfterDEF}};
    for (const StatTexts& r : rows) {
        SetText(*r.Before, Number(StateHelper::StateGuideDouble(row, guide.promotion, before, r.Stat)));
        SetText(*r.After, Number(StateHelper::StateGuideDouble(row, guide.promotion, after, r.Stat)));
    }
}

// Expects the record after promotion and derives the earlier step as promotion - 1, as the esper
// page does.
void CharacterGrowthGuidePromotion::UpdateUI(const UserGuideData& guide) {
    if (engine::SceneObject* o = CacheGameObject()) o->SetActive(true);
    SoundManager::Instance()->PlayEffect(kEFFECT_SOUND);
    const LevelLimit* limit = TableManager::Instance()->GetGuideLevelLimit(guide);
    const int oldCap = limit ? limit->GetAscendCount(guide.promotion - 1) : 0;
    const int newCap = limit ? limit->GetAscendCount(guide.promotion) : 0;
    TextManager* texts = TextManager::Instance();
    // The level shown is the old cap on both sides, not guide.level. With caps of 20 and 30 the
    // arguments are 20, 20 and then 20, 30. Without a limit row all of them are 0.
    SetText(m_BeforLevel, texts->GetBundleTextFormating(kTEXT_PROMOTION_LEVEL, {oldCap, oldCap}));
    SetText(m_AfterLevel, texts->GetBundleTextFormating(kTEXT_PROMOTION_LEVEL, {oldCap, newCap}));
    CharacterGrowthEsperPromotion::SetStars(m_BeforeStars, guide.promotion - 1);
    CharacterGrowthEsperPromotion::SetStars(m_AfterStars, guide.promotion);
    const GuideData* row = TableManager::Instance()->GetGuideData(guide.tid);
    const StatTexts rows[3] = {{kSTAT::HP, &m_BeforHP, &m_AfterHP}, {kSTAT::ATK, &m_BeforATK, &m_AfterATK}, {kSTAT::DEF, &m_BeforDEF, &m_AfterDEF}};
    // Here the level is fixed at the record's and the promotion step varies, the reverse of the
    // guide level-up page.
    for (const StatTexts& r : rows) {
        SetText(*r.Before, Number(StateHelper::StateGuideDouble(row, guide.promotion - 1, guide.level, r.Stat)));
        SetText(*r.After, Number(StateHelper::StateGuideDouble(row, guide.promotion, guide.level, r.Stat)));
    }
}

// Takes both records, so neither side is worked out by adding or subtracting a step and a gain of
// several steps at once is shown correctly.
void CharacterGrowthGuideLimitBreak::UpdateUI(const UserGuideData& beforeData, const UserGuideData& data) {
    if (engine::SceneObject* o = CacheGameObject()) o->SetActive(true);
    SoundManager::Instance()->PlayEffect(kEFFECT_SOUND);
    TextManager* texts = TextManager::Instance();
    SetText(m_BeforeOverlap, texts->GetBundleTextFormating(kTEXT_LIMIT_BREAK, {beforeData.limitBreak}));
    SetText(m_AfterOverlap, texts->GetBundleTextFormating(kTEXT_LIMIT_BREAK, {data.limitBreak}));
    if (engine::Image* icon = m_BeforeOverlapImage.Get()) {
        // At limit break 0 the before icon's object is switched off and its sprite is not updated.
        // It is switched on again for other values, so a reused page recovers from an earlier 0.
        icon->GetSceneObject()->SetActive(beforeData.limitBreak != 0);
        if (beforeData.limitBreak != 0) ResourcesLoad::UpdateInventoryLimitBreakIcon(icon, beforeData.limitBreak);
    }
    if (engine::Image* icon = m_AfterOverlapImage.Get()) ResourcesLoad::UpdateInventoryLimitBreakIcon(icon, data.limitBreak);
    // Collects the passive descriptions at the new limit break. Identical texts are kept once, in
    // order of first appearance, since several pairs can lead to the same description.
    std::vector<std::string> lines;
    if (const GuideData* row = TableManager::Instance()->GetGuideData(data.tid))
        for (const CoupleSkillData& pair : row->CoupleSkillID) {
            const SkillData* skill = TableManager::Instance()->GetSkillData(pair.Passive);
            if (!skill || skill->Desc_DESC == 0) continue;
            std::string desc = skill->GetSkillDesc(data.limitBreak);
            if (!desc.empty() && std::find(lines.begin(), lines.end(), desc) == lines.end()) lines.push_back(std::move(desc));
        }
    std::string joined;
    // The line break goes in front of each entry but the first, so there is none at the end. With
    // no guide row or no descriptions the result is empty and clears the label.
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    SetText(m_Desc, joined);
}

// Handles guide level-up and promotion only. An unknown guide or another kind returns before
// PlayAnimation, leaving the current clip state and the stored callback as they were.
void CharacterGrowthPopup::UpdateUI(kTYPE type, int before, int after, const std::string& uniqueID) {
    std::shared_ptr<UserGuideData> guide = DataManager::Instance()->GetGuideData(uniqueID);
    if (!guide) return;
    if (type == kTYPE::GuideLevelUp) {
        if (CharacterGrowthGuideLevelUp* page = m_GuideLevelUp.Get()) page->UpdateUI(before, after, *guide);
    } else if (type == kTYPE::GuidePromotion) {
        if (CharacterGrowthGuidePromotion* page = m_GuidePromotion.Get()) page->UpdateUI(*guide);
    } else {
        return;
    }
    // The cast relies on kTYPE and kANIMATION listing the same kinds with the same numbers, so a
    // new kind needs an equal value in both. The callback is passed by value, so a copy exists
    // before PlayAnimation writes the member again, and a callback set beforehand survives.
    PlayAnimation(static_cast<kANIMATION>(type), m_OnAnimationEnd);
}

// Unlike the other overloads, this one also returns without playing the clip when the page
// reference is empty.
void CharacterGrowthPopup::UpdateUI(kTYPE type, const UserGuideData& beforeData, const std::string& uniqueID) {
    if (type != kTYPE::GuideOverlap) return;
    std::shared_ptr<UserGuideData> guide = DataManager::Instance()->GetGuideData(uniqueID);
    CharacterGrowthGuideLimitBreak* page = m_GuideOverlap.Get();
    if (!guide || !page) return;
    page->UpdateUI(beforeData, *guide);
    PlayAnimation(static_cast<kANIMATION>(type), m_OnAnimationEnd);
}

// The event names registered here are the ones the template puts into each clip. They must stay
// the same constants, or the effect would not start and the popup would end only by a tap.
void CharacterGrowthPopup::Awake() {
    SUI::Awake();
    RegisterAction(kEVENT_VFX, [this] { AnimEventPlayVFX(); });
    RegisterAction(kEVENT_END, [this] { OnEndAnimation(); });
}

// The imprint page reads the step from beforeData and adds one for the after side, so this needs
// the copy taken before the change, not the updated record.
void CharacterGrowthPopup::UpdateUI(kTYPE type, const UserEsperData& beforeData, int after) {
    if (type != kTYPE::EsperMemoryImprint) return;
    if (CharacterGrowthEsperLimitBreak* page = m_EsperMemoryImprint.Get()) page->UpdateUI(beforeData);
    PlayAnimation(static_cast<kANIMATION>(type), m_OnAnimationEnd);
}

void CharacterGrowthPopup::UpdateUI(kTYPE type, int before, int after, int index) {
    std::shared_ptr<UserEsperData> esper = DataManager::Instance()->GetEsperData(index);
    if (!esper) return;
    switch (type) {
    case kTYPE::EsperLevelUp:
        if (CharacterGrowthEsperLevelUp* page = m_EsperLevelUp.Get()) page->UpdateUI(before, after, *esper);
        break;
    case kTYPE::EsperPromotion:
        if (CharacterGrowthEsperPromotion* page = m_EsperPromotion.Get()) page->UpdateUI(*esper);
        break;
    case kTYPE::EsperMemoryImprint:
        if (CharacterGrowthEsperLimitBreak* page = m_EsperMemoryImprint.Get()) page->UpdateUI(*esper);
        break;
    case kTYPE::GuideLevelUp:
        // The guide's unique id written as the number.
        UpdateUI(type, before, after, std::to_string(index));
        // Returns instead of breaking because the string overload calls PlayAnimation itself; a
        // break would start the clip a second time.
        return;
    default: return;
    }
    PlayAnimation(static_cast<kANIMATION>(type), m_OnAnimationEnd);
}

// Maps six clips to four effects: both promotions share one, as do memory imprint and guide
// overlap, while each level-up has its own. The result may be null when the reference is not set,
// and the caller checks for that.
engine::SceneObject* CharacterGrowthPopup::EffectOf(kANIMATION anim) const {
    switch (anim) {
    case kANIMATION::UI_EsperLevelUPPopup: return m_ObjectOfEsperLevelUpVFX.Get();
    case kANIMATION::UI_EsperPromotionPopup:
    case kANIMATION::UI_GuidePromotionPopup: return m_ObjectOfPromotionVFX.Get();
    case kANIMATION::UI_EsperMemoryImprintPopup:
    case kANIMATION::UI_GuideOverlapPopup: return m_ObjectOfLimitBreakVFX.Get();
    case kANIMATION::UI_GuideLevelUPPopup: return m_ObjectOfGuideLevelUpVFX.Get();
    }
    return nullptr;
}

void CharacterGrowthPopup::ToggleAllVFX(bool isActive) {
    for (const auto* vfx : {&m_ObjectOfEsperLevelUpVFX, &m_ObjectOfGuideLevelUpVFX, &m_ObjectOfPromotionVFX, &m_ObjectOfLimitBreakVFX})
        if (engine::SceneObject* o = vfx->Get()) o->SetActive(isActive);
}

// State is set before the clip starts because the effect event reads m_CurrentAnim to choose its
// effect. Without an Animation component no end event comes, and m_AnimEnded stays false until a
// tap ends the run.
void CharacterGrowthPopup::PlayAnimation(kANIMATION anim, std::function<void()> callback) {
    m_OnAnimationEnd = std::move(callback);
    m_CurrentAnim = anim;
    m_AnimEnded = false;
    // Switches off an effect left on by an earlier run, so that only the one for this clip appears
    // when its event fires.
    ToggleAllVFX(false);
    if (engine::Animation* animation = m_Animation.Get()) {
        // Stopping first makes a repeated call for the same clip begin again from the start.
        animation->Stop();
        animation->Play(ClipName(anim));
    }
}

void CharacterGrowthPopup::AnimEventPlayVFX() {
    engine::SceneObject* vfx = EffectOf(m_CurrentAnim);
    if (!vfx) return;
    vfx->SetActive(true);
    for (engine::ParticleSystem* particles : vfx->GetComponentsInChildren<engine::ParticleSystem>()) {
        // Clearing before playing drops particles left from an earlier run, so the effect starts
        // empty each time.
        particles->Clear();
        particles->Play();
    }
}

// Reached from the clip's end event and from a skipping tap. The callback is taken out of the
// member before it runs, so a second call finds nothing to fire, and a callback that starts
// another clip can store a new one without it being overwritten.
void CharacterGrowthPopup::OnEndAnimation() {
    m_AnimEnded = true;
    std::function<void()> callback = std::move(m_OnAnimationEnd);
    // A moved-from std::function has no guaranteed state, so it is emptied explicitly.
    m_OnAnimationEnd = nullptr;
    if (callback) callback();
}

void CharacterGrowthPopup::OnClickWholePopup() {
    if (m_AnimEnded) {
        // The closing callback is moved to a local because Destroy may end this object's life;
        // after that call no member may be touched. It runs last, so it sees the popup already
        // removed.
        std::function<void()> closed = std::move(m_OnClosed);
        m_OnClosed = nullptr;
        UIInstanceManager::Instance()->Destroy<CharacterGrowthPopup>();
        if (closed) closed();
        return;
    }
    if (engine::Animation* animation = m_Animation.Get()) {
        const std::string name = ClipName(m_CurrentAnim);
        if (engine::AnimationState* state = animation->GetState(name)) {
            // Sampling at the clip's full length puts the popup in its final pose before the clip
            // is stopped; stopping alone would leave it part way.
            animation->Sample(name, state->Length());
            animation->Stop(name);
        }
    }
    // Called directly so that the skip does not depend on the clip's end event, and so that a tap
    // still finishes the run when the Animation or the clip state is missing.
    OnEndAnimation();
}

namespace {
engine::Text* PageLabel(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 at, float font,
                        const std::string& text = {}) {
    auto* l = UIChild(parent, name, size, at)->AddComponent<engine::Text>();
    l->SetFontSize(font);
    // Labels take no raycasts, so a tap on text reaches the full-screen button on the root.
    l->SetRaycastTarget(false);
    l->SetText(text);
    return l;
}

using StatRow = std::pair<const char*, std::pair<engine::Ref<engine::Text>*, engine::Ref<engine::Text>*>>;

// A result window, hidden until filled: its title, the two level texts, one row per stat
// (name, before, arrow, after) and the hint; both pages are laid out by it alike.
template <typename P, typename Rows>
P* BuildStatPage(engine::Transform* t, const char* name, const char* title, Rows rows) {
    engine::SceneObject* window = UIChild(t, name, {760, 620});
    auto* image = window->AddComponent<engine::Image>();
    image->SetColor({0.12f, 0.13f, 0.2f, 1});
    // The window covers the middle of the root's button, so it must let taps through as the labels
    // do.
    image->SetRaycastTarget(false);
    auto* page = window->AddComponent<P>();
    engine::Transform* w = window->GetTransform();
    PageLabel(w, "Title", {700, 70}, {0, 260}, 40, title);
    page->m_BeforLevel = PageLabel(w, "BeforLevel", {300, 50}, {-190, 160}, 32);
    PageLabel(w, "LevelArrow", {60, 50}, {0, 160}, 32, ">");
    page->m_AfterLevel = PageLabel(w, "AfterLevel", {300, 50}, {190, 160}, 32);
    float y = 90;
    for (const StatRow& row : rows(*page)) {
        const char* stat = row.first;
        engine::Transform* r = UIChild(w, stat, {680, 52}, {0, y})->GetTransform();
        PageLabel(r, "Name", {160, 52}, {-250, 0}, 26, stat);
        *row.second.first = PageLabel(r, "Befor", {180, 52}, {-40, 0}, 26);
        PageLabel(r, "Arrow", {40, 52}, {80, 0}, 26, ">");
        *row.second.second = PageLabel(r, "After", {180, 52}, {200, 0}, 26);
        // Rows are 52 high and 56 apart, starting at 90. Five rows end at 90 - 4 * 56 = -134, with
        // a lower edge at -160, which leaves room for the skill caps and story line that the
        // template adds below.
        y -= 56;
    }
    PageLabel(w, "Hint", {700, 30}, {0, -290}, 20, "Tap to continue");
    // Hidden last, once everything is built; the page's own UpdateUI switches it on.
    window->SetActive(false);
    return page;
}

// A result window with the five stat rows.
template <typename P>
P* BuildPage(engine::Transform* t, const char* name, const char* title) {
    return BuildStatPage<P>(t, name, title, [](P& page) {
        return std::vector<StatRow>{{"HP", {&page.m_BeforHP, &page.m_AfterHP}},    {"BP", {&page.m_BeforMNT, &page.m_AfterMNT}},
                                    {"ATK", {&page.m_BeforATK, &page.m_AfterATK}}, {"DEF", {&page.m_BeforDEF, &page.m_AfterDEF}},
                                    {"SPD", {&page.m_BeforSPD, &page.m_AfterSPD}}};
    });
}
// A guide result window: the HP, ATK and DEF rows.
template <typename P>
P* BuildGuidePage(engine::Transform* t, const char* name, const char* title) {
    return BuildStatPage<P>(t, name, title, [](P& page) {
        return std::vector<StatRow>{{"HP", {&page.m_BeforHP, &page.m_AfterHP}},
                                    {"ATK", {&page.m_BeforATK, &page.m_AfterATK}},
                                    {"DEF", {&page.m_BeforDEF, &page.m_AfterDEF}}};
    });
}
} // namespace

void CharacterGrowthPopup::RegisterTemplate() {
    RegisterScreenTemplate<CharacterGrowthPopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, CharacterGrowthPopup& popup) {
        engine::Transform* t = root.GetTransform();
        toasttemplate::Stretch(t);
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
        // The listener holds a reference and resolves it on each click, so it does nothing if the
        // popup can no longer be reached.
        engine::Ref<CharacterGrowthPopup> self(&popup);
        root.AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (CharacterGrowthPopup* p = self.Get()) p->OnClickWholePopup();
        });
        popup.m_EsperLevelUp = BuildPage<CharacterGrowthEsperLevelUp>(t, "EsperLevelUp", "LEVEL UP");
        auto* promotion = BuildPage<CharacterGrowthEsperPromotion>(t, "EsperPromotion", "PROMOTION");
        engine::Transform* p = promotion->CacheTransform();
        // Six stars to a side, 28 apart: the before row runs from x = -330 to -190 and the after
        // row from 60 to 200. Their order in the vectors is the order SetStars lights them.
        for (int i = 0; i < 6; ++i) {
            const std::string name = "BeforeStar" + std::to_string(i);
            auto* before = UIChild(p, name.c_str(), {24, 24}, {-330.0f + 28.0f * static_cast<float>(i), 210})->AddComponent<engine::Image>();
            promotion->m_BeforeStars.emplace_back(before);
            const std::string afterName = "AfterStar" + std::to_string(i);
            auto* after = UIChild(p, afterName.c_str(), {24, 24}, {60.0f + 28.0f * static_cast<float>(i), 210})->AddComponent<engine::Image>();
            promotion->m_AfterStars.emplace_back(after);
        }
        promotion->m_GuidingStory = PageLabel(p, "GuidingStory", {700, 40}, {0, -240}, 24);
        popup.m_EsperPromotion = promotion;
        auto* imprint = BuildPage<CharacterGrowthEsperLimitBreak>(t, "EsperMemoryImprint", "MEMORY IMPRINT");
        engine::Transform* m = imprint->CacheTransform();
        engine::Ref<engine::Text>* skillBefore[] = {&imprint->m_BeforeSkil1, &imprint->m_BeforeSkil2, &imprint->m_BeforeSkil3, &imprint->m_BeforeSkil4};
        engine::Ref<engine::Text>* skillAfter[] = {&imprint->m_AfterSkil1, &imprint->m_AfterSkil2, &imprint->m_AfterSkil3, &imprint->m_AfterSkil4};
        for (int i = 0; i < 4; ++i) {
            // Four columns centred on the window, at -270, -90, 90 and 270. Labels are 170 wide on
            // a step of 180, which leaves a gap of 10. Each before cap sits above its after cap.
            const float x = -270.0f + 180.0f * static_cast<float>(i);
            const std::string before = "SkillBefore" + std::to_string(i + 1), after = "SkillAfter" + std::to_string(i + 1);
            *skillBefore[i] = PageLabel(m, before.c_str(), {170, 34}, {x, -215}, 20);
            *skillAfter[i] = PageLabel(m, after.c_str(), {170, 34}, {x, -245}, 20);
        }
        popup.m_EsperMemoryImprint = imprint;
        popup.m_GuideLevelUp = BuildGuidePage<CharacterGrowthGuideLevelUp>(t, "GuideLevelUp", "LEVEL UP");
        auto* guidePromotion = BuildGuidePage<CharacterGrowthGuidePromotion>(t, "GuidePromotion", "PROMOTION");
        for (int i = 0; i < 6; ++i) {
            const std::string before = "BeforeStar" + std::to_string(i), after = "AfterStar" + std::to_string(i);
            guidePromotion->m_BeforeStars.emplace_back(
                UIChild(guidePromotion->CacheTransform(), before.c_str(), {24, 24}, {-330.0f + 28.0f * static_cast<float>(i), 210})
                    ->AddComponent<engine::Image>());
            guidePromotion->m_AfterStars.emplace_back(
                UIChild(guidePromotion->CacheTransform(), after.c_str(), {24, 24}, {60.0f + 28.0f * static_cast<float>(i), 210})
                    ->AddComponent<engine::Image>());
        }
        popup.m_GuidePromotion = guidePromotion;
        {
            // Built by hand because this page has icons and a description in place of level texts
            // and stat rows. It follows the same rules as the stat pages: no raycasts on the
            // window, and hidden at the end.
            engine::SceneObject* window = UIChild(t, "GuideOverlap", {760, 620});
            auto* image = window->AddComponent<engine::Image>();
            image->SetColor({0.12f, 0.13f, 0.2f, 1});
            image->SetRaycastTarget(false);
            auto* page = window->AddComponent<CharacterGrowthGuideLimitBreak>();
            engine::Transform* w = window->GetTransform();
            PageLabel(w, "Title", {700, 70}, {0, 260}, 40, "LIMIT BREAK");
            page->m_BeforeOverlapImage = UIChild(w, "BeforeOverlapImage", {60, 60}, {-300, 160})->AddComponent<engine::Image>();
            page->m_BeforeOverlap = PageLabel(w, "BeforeOverlap", {200, 50}, {-170, 160}, 32);
            PageLabel(w, "Arrow", {60, 50}, {0, 160}, 32, ">");
            page->m_AfterOverlapImage = UIChild(w, "AfterOverlapImage", {60, 60}, {110, 160})->AddComponent<engine::Image>();
            page->m_AfterOverlap = PageLabel(w, "AfterOverlap", {200, 50}, {240, 160}, 32);
            page->m_Desc = PageLabel(w, "Desc", {700, 300}, {0, -60}, 22);
            PageLabel(w, "Hint", {700, 30}, {0, -290}, 20, "Tap to continue");
            window->SetActive(false);
            popup.m_GuideOverlap = page;
        }
        engine::SceneObject* vfx = UIChild(t, "EsperLevelUpVFX", {760, 620});
        vfx->AddComponent<engine::ParticleSystem>();
        vfx->SetActive(false);
        popup.m_ObjectOfEsperLevelUpVFX = vfx;
        auto* animation = root.AddComponent<engine::Animation>();
        // Clips start only through PlayAnimation, so no end event can arrive before a page has
        // been filled.
        animation->SetPlayAutomatically(false);
        // Creates one clip for each kind, from 0 up to and including the last enumerator. A kind
        // added after UI_GuideOverlapPopup needs this bound moved, or its clip would not exist
        // when played.
        for (int i = 0; i <= static_cast<int>(kANIMATION::UI_GuideOverlapPopup); ++i) {
            auto clip = engine::AnimationClip::Create(ClipName(static_cast<kANIMATION>(i)), kCLIP_SECONDS, engine::kWRAP_MODE::Once);
            clip->AddEvent(engine::AnimationEvent(kVFX_SECONDS, kEVENT_VFX));
            // Placed at the clip's full length, so the popup counts as finished exactly when the
            // clip does. The clip plays once, so the event comes once per run.
            clip->AddEvent(engine::AnimationEvent(kCLIP_SECONDS, kEVENT_END));
            animation->AddClip(clip);
        }
        popup.m_Animation = animation;
    });
}
