/*
 * Builds the level-up popup's object tree in code and fills it for one change of level.
 * RegisterTemplate hands the builder to the resource system; the builder creates the texts and
 * clips and stores references to them in the popup's public fields. UpdateUI writes the digits and
 * the reward through those fields and starts the clips, so the builder has to run first. A tap on
 * the full-size background reaches OnTouch, which plays the hide clip and then destroys the popup.
 */
#include "client/ui/common/UserLevelUPPopup.h"

#include "client/data/tables/ItemTables.h"
#include "client/data/tables/SoundData.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
// Show and hide share this length; both digits share the one below, so they roll in step.
constexpr float kPOPUP_CLIP_SECONDS = 0.4f;
constexpr float kTEXT_CLIP_SECONDS = 0.6f;


engine::Text* AddText(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position) {
    return UIChild(parent, name, size, position)->AddComponent<engine::Text>();
}

// Automatic play is off, so a clip starts when UpdateUI or OnTouch asks for it, after the texts
// are filled in.
engine::Animation* AddAnimation(engine::SceneObject& obj, const std::string& clip, float seconds) {
    auto* animation = obj.AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    animation->AddClip(engine::AnimationClip::Create(clip, seconds, engine::kWRAP_MODE::Once));
    return animation;
}

// Before and after of one digit, rolled by one clip.
engine::Animation* AddDigit(engine::Transform* parent, const char* name, engine::Vector2 position, engine::Ref<engine::Text>& before,
                            engine::Ref<engine::Text>& after, const std::string& clip) {
    engine::SceneObject* digit = UIChild(parent, name, {80, 120}, position);
    before = AddText(digit->GetTransform(), "Before", {80, 120}, {0, 0});
    // One box height (120) below "Before", so the two numbers touch but do not overlap.
    after = AddText(digit->GetTransform(), "After", {80, 120}, {0, -120});
    return AddAnimation(*digit, clip, kTEXT_CLIP_SECONDS);
}

void BuildUserLevelUPPopup(engine::SceneObject& root) {
    engine::Transform* t = root.GetTransform();
    t->SetIsRect(true);
    t->SetAnchorMin({0, 0});
    t->SetAnchorMax({1, 1});
    t->SetSizeDelta({0, 0});
    auto* popup = root.AddComponent<UserLevelUPPopup>();
    popup->ParentCanvasTag = kTAG::PopupCanvas;
    // The tap listener holds this reference instead of the raw pointer and checks it, so a tap
    // after the popup is gone does nothing.
    engine::Ref<UserLevelUPPopup> self(popup);

    engine::SceneObject* background = UIChild(t, "Background", {0, 0});
    background->GetTransform()->SetAnchorMin({0, 0});
    background->GetTransform()->SetAnchorMax({1, 1});
    background->AddComponent<engine::Image>();
    background->AddComponent<engine::Button>()->OnClick().AddPersistentListener([self] {
        if (UserLevelUPPopup* p = self.Get()) p->OnTouch();
    });
    engine::SceneObject* window = UIChild(t, "Window", {700, 420});
    engine::Transform* w = window->GetTransform();
    engine::SceneObject* level = UIChild(w, "Level", {200, 120}, {0, 60});
    // A separate parent for the tens digit: switching this object off hides both of its texts and
    // their animation together, while the unit digit stays.
    engine::SceneObject* tens = UIChild(level->GetTransform(), "TensDigit", {80, 120}, {-45, 0});
    popup->m_ObjectOfTensDigit = tens;
    popup->m_AnimationOfTensDigitLevel = AddDigit(tens->GetTransform(), "Digit", {0, 0}, popup->m_TextOfBeforeTensDigitLevel,
                                                  popup->m_TextOfAfterTensDigitLevel, popup->kTEXT_ANIMATION);
    popup->m_AnimationOfUnitDigitLevel = AddDigit(level->GetTransform(), "UnitDigit", {45, 0}, popup->m_TextOfBeforeUnitDigitLevel,
                                                  popup->m_TextOfAfterUnitDigitLevel, popup->kTEXT_ANIMATION);
    popup->m_TextOfRewardItem = AddText(w, "RewardItem", {400, 50}, {-60, -110});
    popup->m_TextOfRewardQty = AddText(w, "RewardQty", {160, 50}, {200, -110});

    engine::Animation* animation = AddAnimation(root, popup->kPOPUP_SHOW_ANIMATION, kPOPUP_CLIP_SECONDS);
    // Both popup clips live on the root's one Animation, so OnTouch can play the hide clip through
    // the same reference that UpdateUI uses for the show clip.
    animation->AddClip(engine::AnimationClip::Create(popup->kPOPUP_HIDE_ANIMATION, kPOPUP_CLIP_SECONDS, engine::kWRAP_MODE::Once));
    popup->m_AnimationOfPopup = animation;
}
} // namespace

void UserLevelUPPopup::RegisterTemplate() {
    const std::string& path = PrefabPaths::GetPath<UserLevelUPPopup>();
    // Makes repeated calls harmless: the first registration stays.
    if (engine::Resources::HasTemplate(path)) return;
    engine::Resources::RegisterTemplate(path, BuildUserLevelUPPopup);
}

void UserLevelUPPopup::Initialization() {
    SUI::Initialization();
    UIOrderManager::Instance()->SetTopSUI<UserLevelUPPopup>();
}

void UserLevelUPPopup::UpdateUI(int beforeLevel, int afterLevel) {
    SoundManager::Instance()->PlayEffect(kSOUND_LEVEL_UP, true);
    // The level reached decides: 8 to 9 shows one digit, while 9 to 10 shows the tens digit
    // rolling from 0 to 1 beside a unit digit rolling from 9 to 0.
    if (auto* tens = m_ObjectOfTensDigit.Get()) tens->SetActive(afterLevel >= 10);
    auto set = [](const engine::Ref<engine::Text>& text, int value) {
        if (engine::Text* t = text.Get()) t->SetText(std::to_string(value));
    };
    set(m_TextOfBeforeUnitDigitLevel, beforeLevel % 10);
    set(m_TextOfAfterUnitDigitLevel, afterLevel % 10);
    set(m_TextOfBeforeTensDigitLevel, beforeLevel / 10);
    set(m_TextOfAfterTensDigitLevel, afterLevel / 10);
    for (const auto& digit : {m_AnimationOfTensDigitLevel, m_AnimationOfUnitDigitLevel})
        if (engine::Animation* animation = digit.Get()) AnimationExtension::PlayNaturally(*animation, kTEXT_ANIMATION);
    if (engine::Animation* animation = m_AnimationOfPopup.Get()) AnimationExtension::PlayNaturally(*animation, kPOPUP_SHOW_ANIMATION);

    TableManager* tables = TableManager::Instance();
    TextManager* texts = TextManager::Instance();
    const ConfigData* reward = tables->GetConfigData("UserLevelUpReward");
    // The row holds the reward item's id first and the quantity per level second. A missing row or
    // value counts as 0, so the popup still opens.
    const int rewardItem = reward && !reward->ConfigValue.empty() ? reward->ConfigValue[0].ToInt() : 0;
    const double perLevel = reward && reward->ConfigValue.size() > 1 ? reward->ConfigValue[1].Number() : 0;
    const Item* item = tables->GetItem(rewardItem);
    if (auto* text = m_TextOfRewardItem.Get()) text->SetText(item ? texts->GetBundleText(item->Index_Name) : std::string());
    // The quantity covers all the levels gained at once: with 50 per level, going from 8 to 11
    // shows 50 * 3 = 150.
    if (auto* text = m_TextOfRewardQty.Get())
        text->SetText(texts->GetBundleTextFormating(kTEXT_REWARD_QTY, {static_cast<float>(perLevel * (afterLevel - beforeLevel))}));
}

// Without an animation there is no clip end to wait for, so the popup is destroyed at once.
// Otherwise the destruction is handed over as the hide clip's callback, which captures nothing and
// so does not depend on this object.
void UserLevelUPPopup::OnTouch() {
    engine::Animation* animation = m_AnimationOfPopup.Get();
    if (!animation) {
        UIInstanceManager::Instance()->Destroy<UserLevelUPPopup>();
        return;
    }
    AnimationExtension::PlayAndInvoke(*animation, kPOPUP_HIDE_ANIMATION, [] { UIInstanceManager::Instance()->Destroy<UserLevelUPPopup>(); }, true);
}
