/*
 * Builds the battle's result popup and its mission row as object trees in code, and registers them
 * as templates. The builders create child objects, add components and store each one the screen
 * needs in its m_ fields, so a field left out here stays unset on the finished screen. The popup
 * holds a win half and a defeat half under one root, plus a leave button that belongs to both. Its
 * show clips carry timed events by method name, which is how the animation drives the particles
 * and stars.
 */
#include "client/battle/BattleTemplates.h"

#include <algorithm>
#include <cmath>

#include "client/battle/UIBattleHudMissionSlot.h"
#include "client/battle/UIBattleHudResult.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/ui/common/RewardItem.h"
#include "client/ui/common/UserLevelUPPopup.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Resources.h"
#include "engine/spine/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace {

// The win clip's last event falls at 0.9 seconds, so this length has to stay above that for the
// third star's event to be reached.
constexpr float kSHOW_SECONDS = 1.2f;
constexpr float kLOOP_SECONDS = 2.0f;
constexpr float kMISSION_CLIP_SECONDS = 1.0f;

// The cap takes over at a height of 45, where 0.8 of the box gives 36. A box 40 high would get 32,
// but the boxes in this file are 50 or higher, so their labels all start at 36.
engine::Text* AddText(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 at) {
    engine::Text* text = UIChild(parent, name, size, at)->AddComponent<engine::Text>();
    // A label's letters take most of its box's height, never more than the default size.
    text->SetFontSize(std::min(36.0f, std::floor(size.y * 0.8f)));
    return text;
}

// A goal row as wide as the goal list: its star, then the goal's text on one line (the
// longest sample goals, "Hit weak points 3 times or more" among them, hold in 620).
void BuildMissionSlot(engine::SceneObject& root) {
    root.GetTransform()->SetIsRect(true);
    root.GetTransform()->SetSizeDelta({700, 60});
    auto* slot = root.AddComponent<UIBattleHudMissionSlot>();
    engine::Transform* t = root.GetTransform();
    slot->m_TextOfMission = AddText(t, "Text", {620, 60}, {40, 0});
    slot->m_ObjectOfNormal = UIChild(t, "Normal", {48, 48}, {-310, 0});
    slot->m_ObjectOfHard = UIChild(t, "Hard", {48, 48}, {-310, 0});
    slot->m_ObjectOfOff = UIChild(t, "Off", {48, 48}, {-310, 0});
    // The three stars share one spot at the row's left end, so the row is meant to show one of
    // them at a time. With centred boxes a star ends at -286 and the text begins at -270, which
    // leaves 16 between them.
    for (const auto& star : {slot->m_ObjectOfNormal, slot->m_ObjectOfHard, slot->m_ObjectOfOff}) star->AddComponent<engine::Image>();
    auto* animation = root.AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    // The clips get only a name, a length and a wrap mode here. With automatic play off, none
    // starts until it is asked for by name.
    for (const std::string& clip : {slot->kMISSION_OFF, slot->kMISSION_NORMAL, slot->kMISSION_HARD})
        animation->AddClip(engine::AnimationClip::Create(clip, kMISSION_CLIP_SECONDS, engine::kWRAP_MODE::Once));
    slot->m_Animation = animation;
}

// Anchors from 0 to 1 with a zero size delta stretch the popup over its whole parent, whatever
// that parent's size.
void BuildResult(engine::SceneObject& root, UIBattleHudResult& screen) {
    engine::Transform* t = root.GetTransform();
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetSizeDelta({0, 0});
    // The button callbacks capture this reference instead of the raw screen, and test Get() at
    // each tap, so a tap that comes after the screen is gone does nothing.
    engine::Ref<UIBattleHudResult> self(&screen);
    root.AddComponent<engine::Image>();

    engine::SceneObject* win = UIChild(t, "Win", {2340, 1080});
    engine::Transform* w = win->GetTransform();
    engine::SceneObject* art = UIChild(w, "Character", {800, 1000}, {-600, 0});
    screen.m_CharacterSkeleton = art->AddComponent<engine::spine::SkeletonGraphic>();
    screen.m_StageTitleText = AddText(w, "StageTitle", {900, 80}, {400, 420});
    engine::SceneObject* missions = UIChild(w, "MissionContent", {700, 240}, {400, 220});
    missions->AddComponent<engine::VerticalLayoutGroup>();
    screen.m_ObjectOfMissionContent = missions;
    screen.m_TextOfLevel = AddText(w, "Level", {120, 60}, {100, 20});
    engine::SceneObject* gauge = UIChild(w, "ExpGauge", {600, 24}, {450, 20});
    engine::Image* fill = gauge->AddComponent<engine::Image>();
    // The filled type lets the gauge show a part of its image by fill amount, without resizing the
    // box.
    fill->SetType(engine::kIMAGE_TYPE::Filled);
    screen.m_ImageOfExpGauge = fill;
    screen.m_TextOfGetExp = AddText(w, "GetExp", {300, 50}, {300, -30});
    screen.m_TextOfNextExp = AddText(w, "NextExp", {300, 50}, {650, -30});
    // This has to follow AddText, which has already set 36 from the box's height.
    screen.m_TextOfNextExp->SetFontSize(24);
    engine::SceneObject* rewards = UIChild(w, "RewardContent", {900, 200}, {400, -220});
    rewards->AddComponent<engine::HorizontalLayoutGroup>();
    screen.m_ObjectOfRewardContent = rewards;
    screen.m_ParticleOfWin = UIChild(w, "ParticleWin", {10, 10})->AddComponent<engine::ParticleSystem>();
    screen.m_ParticleOfWinTitle = UIChild(w, "ParticleWinTitle", {10, 10}, {400, 420})->AddComponent<engine::ParticleSystem>();
    // The half goes into the list as one object, so switching that entry switches all its children
    // too.
    screen.m_ListOfWinObject.emplace_back(win);

    engine::SceneObject* defeat = UIChild(t, "Defeat", {2340, 1080});
    engine::Transform* d = defeat->GetTransform();
    screen.m_TextOfRecommendLevel = AddText(d, "RecommendLevel", {200, 80}, {0, 240});
    engine::SceneObject* elements = UIChild(d, "Elementals", {500, 120}, {0, 80});
    // The cells stand 150 apart: indexes 0, 1 and 2 land at -150, 0 and 150. That row is centred
    // for a count of three; another count needs a different starting offset.
    for (int i = 0; i < UIBattleHudResult::kELEMENTAL_COUNT; ++i) {
        engine::SceneObject* cell = UIChild(elements->GetTransform(), ("Elemental" + std::to_string(i)).c_str(), {100, 100},
                                            {-150.0f + 150.0f * i, 0});
        auto* slot = cell->AddComponent<UIBattleHudRecommendElementalSlot>();
        slot->m_ImageOfElemental = cell->AddComponent<engine::Image>();
        screen.m_ListOfElementalSlot.emplace_back(slot);
    }
    screen.m_TextOfTip = AddText(d, "Tip", {1200, 80}, {0, -80});
    UIButtonChild(d, "CharacterInformation", {360, 100}, {-250, -380}, [self] {
        if (UIBattleHudResult* s = self.Get()) s->OnTouchGoCharacterInformation();
    });
    screen.m_ListOfLoseObject.emplace_back(defeat);

    // The button hangs from the root and not from either half, so hiding one half leaves it in
    // place.
    UIButtonChild(t, "Leave", {360, 100}, {850, -440}, [self] {
        if (UIBattleHudResult* s = self.Get()) s->OnTouchGameEnd();
    });

    auto* animation = root.AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    auto winShow = engine::AnimationClip::Create(UIBattleHudResult::kWIN_SHOW, kSHOW_SECONDS, engine::kWRAP_MODE::Once);
    // The last argument tells the two particle events apart, 0 at 0.2 seconds and 1 at 0.4. The
    // method names are plain strings, so the compiler won't notice if a handler is renamed.
    winShow->AddEvent(engine::AnimationEvent(0.2f, "OnPlayParticleEvent", {}, 0, 0));
    winShow->AddEvent(engine::AnimationEvent(0.4f, "OnPlayParticleEvent", {}, 0, 1));
    // The star events come at 0.6, 0.75 and 0.9 seconds with indexes 0, 1 and 2.
    for (int i = 0; i < 3; ++i) winShow->AddEvent(engine::AnimationEvent(0.6f + 0.15f * i, "OnStarEvent", {}, 0, i));
    animation->AddClip(winShow);
    animation->AddClip(engine::AnimationClip::Create(UIBattleHudResult::kLOSE_SHOW, kSHOW_SECONDS, engine::kWRAP_MODE::Once));
    animation->AddClip(engine::AnimationClip::Create(UIBattleHudResult::kWIN_TEXT_LOOP, kLOOP_SECONDS, engine::kWRAP_MODE::Loop));
    animation->AddClip(engine::AnimationClip::Create(UIBattleHudResult::kLOSE_TEXT_LOOP, kLOOP_SECONDS, engine::kWRAP_MODE::Loop));
    screen.m_Animation = animation;
}

} // namespace

void RegisterBattleResultTemplates() {
    RegisterScreenTemplate<UIBattleHudResult>(kTAG::PopupCanvas, BuildResult);
    const std::string& slot = PrefabPaths::GetPath<UIBattleHudMissionSlot>();
    // A template already registered under the row's path is kept, and a repeated call does not
    // register the row again.
    if (!engine::Resources::HasTemplate(slot)) engine::Resources::RegisterTemplate(slot, BuildMissionSlot);
    RewardItem::RegisterTemplate();
    UserLevelUPPopup::RegisterTemplate();
}
