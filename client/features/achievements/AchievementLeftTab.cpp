/*
 * Runs the column of category tabs and the animated change of look inside each tab. A tab that
 * turns on reports its category through OnSelected to the column, which notifies AchievementMain;
 * the screen then calls SelectTab, which comes back to the same tab. That circle ends in OnToggle,
 * where m_IsSequenceOn already holds the new state. Tabs come from the pool, so DisposeObject has
 * to undo whatever the next user must not inherit.
 */
#include "client/features/achievements/AchievementLeftTab.h"

#include <algorithm>

#include "client/data/tables/MissionTables.h"
#include "client/features/achievements/AchievementMain.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/DOTweenAnimationArray.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/ui/badges/RedDotComponents.h"
#include "engine/tween/TweenEngine.h"

// Finds the first key at or after the given time and blends from the key before it. With keys at
// 0, 0.5 and 1, time 0.75 passes over the first pair and blends the second at (0.75 - 0.5) / 0.5 =
// 0.5. Times outside the keys take the nearest end colour, and no keys at all gives white. The
// search relies on the keys being in ascending time order.
engine::Color AchievementColorGradient::Evaluate(float time) const {
    if (Keys.empty()) return engine::Color::White();
    if (time <= Keys.front().Time) return Keys.front().Color;
    for (size_t i = 1; i < Keys.size(); ++i) {
        const Key& a = Keys[i - 1];
        const Key& b = Keys[i];
        if (time > b.Time) continue;
        const float span = b.Time - a.Time;
        return engine::Color::Lerp(a.Color, b.Color, span > 0 ? (time - a.Time) / span : 1);
    }
    return Keys.back().Color;
}

// ---- One tab ----

bool AchievementLeftTabToggle::IsOn() const { return m_Toggle.Get() && m_Toggle->IsOn(); }

void AchievementLeftTabToggle::SetIsOn(bool isOn) {
    if (engine::Toggle* toggle = m_Toggle.Get()) toggle->SetIsOn(isOn);
}

engine::ToggleGroup* AchievementLeftTabToggle::Group() const { return m_Toggle.Get() ? m_Toggle->Group() : nullptr; }

void AchievementLeftTabToggle::SetGroup(engine::ToggleGroup* group) {
    if (engine::Toggle* toggle = m_Toggle.Get()) toggle->SetGroup(engine::Ref<engine::ToggleGroup>(group));
}

void AchievementLeftTabToggle::UpdateTab(const AchievementsData& data) {
    m_Category = data.AchievementCategory;
    if (engine::Text* title = m_Title.Get()) title->SetText(TextManager::Instance()->GetBundleText(data.Category_DESC));
    ResourcesLoad::UpdateSprite(m_Icon.Get(), kSPRITE::Achievement, data.IconTab);
    if (RedDotManualComponent* badge = m_RedDot.Get()) badge->Initialize({static_cast<int64_t>(m_Category)});
}

void AchievementLeftTabToggle::SetTitleGradient(const VertexGradient& gradient) {
    m_TitleGradient = gradient;
    // The text draws one colour: the top of its gradient.
    if (engine::Text* title = m_Title.Get()) title->SetColor(gradient.TopLeft);
}

// Starts the change to the on or off look: colours, title size and the prepared tweens all join
// one sequence and run side by side.
void AchievementLeftTabToggle::OnToggle(bool isOn) {
    // Never the same look twice: this also ends the chain tab, screen, SelectTab, tab.
    if (isOn == m_IsSequenceOn) return;
    // Set before OnSelected is called below, because that call can re-enter this method for the
    // same tab. Set any later, the nested call would pass the check above and start a second
    // transition.
    m_IsSequenceOn = isOn;
    if (engine::Toggle* toggle = m_Toggle.Get())
        if (engine::Graphic* mark = toggle->CheckGraphic()) mark->GetSceneObject()->SetActive(isOn);
    // An unfinished transition is stopped first, otherwise two sequences would write the same
    // colours and font size.
    if (m_Sequence) m_Sequence->Kill();
    m_Sequence = engine::TweenEngine::CreateSequence();
    ++m_Transitions;
    const AchievementColorGradient& target = isOn ? m_TweenOnGradient : m_TweenOffGradient;
    // The gradient's end (1) is the upper colour and its start (0) the lower one.
    const engine::Color colorA = target.Evaluate(1);
    const engine::Color colorB = target.Evaluate(0);
    // Only turning on is reported; a tab going off stays silent, so TweenOffAll does not change
    // the category.
    if (isOn && OnSelected) OnSelected(m_Category);
    if (DOTweenAnimationArray* tweens = (isOn ? m_TweenOn : m_TweenOff).Get())
        if (engine::SequencePtr group = tweens->CreateAndPlay()) m_Sequence->Join(group);

    engine::Ref<AchievementLeftTabToggle> self(this);
    if (m_IconGradient.Get()) {
        engine::Ref<UIGradient> gradient = m_IconGradient;
        // Builds a getter for either colour of the icon gradient: true picks ColorA, false ColorB.
        // The handle is resolved at each call, so a gradient that has gone gives white instead of
        // a bad read.
        auto colour = [gradient](bool a) {
            return [gradient, a] { return gradient.Get() ? (a ? gradient->ColorA : gradient->ColorB) : engine::Color::White(); };
        };
        auto write = [gradient](bool a) {
            return [gradient, a](engine::Color c) {
                if (UIGradient* g = gradient.Get()) {
                    (a ? g->ColorA : g->ColorB) = c;
                    g->SetVerticesDirty();
                }
            };
        };
        m_Sequence->Join(engine::TweenEngine::To<engine::Color>(colour(true), write(true), colorA, m_Duration)->SetEase(m_Ease));
        m_Sequence->Join(engine::TweenEngine::To<engine::Color>(colour(false), write(false), colorB, m_Duration)->SetEase(m_Ease));
    }
    // The blend starts from the colours the title has now, copied once. A transition cut off
    // halfway therefore continues from its mixed colour without a jump. Blending from the live
    // value would compound, since each step writes m_TitleGradient.
    const VertexGradient snapshot = m_TitleGradient;
    m_Sequence->Join(engine::TweenEngine::To<float>(
                         [] { return 0.0f; },
                         [self, snapshot, colorA, colorB](float ratio) {
                             AchievementLeftTabToggle* tab = self.Get();
                             if (!tab) return;
                             // m_Ease can be set to a curve that overshoots; the clamp keeps the
                             // colours between the two ends.
                             ratio = std::clamp(ratio, 0.0f, 1.0f);
                             const engine::Color top = engine::Color::Lerp(snapshot.TopLeft, colorA, ratio);
                             const engine::Color bottom = engine::Color::Lerp(snapshot.BottomLeft, colorB, ratio);
                             tab->SetTitleGradient({top, top, bottom, bottom});
                         },
                         1.0f, m_Duration)
                         ->SetEase(m_Ease));
    if (engine::Text* title = m_Title.Get()) {
        engine::Ref<engine::Text> text(title);
        // Reads the present size as its start, so a tab interrupted at size 24 on its way to 26
        // shrinks from 24 to 22.
        m_Sequence->Join(engine::TweenEngine::To<float>(
                             [text] { return text.Get() ? text->FontSizeMax() : 0.0f; },
                             [text](float size) {
                                 if (engine::Text* t = text.Get()) t->SetFontSizeMax(size);
                             },
                             isOn ? kFONT_SIZE_ON : kFONT_SIZE_OFF, m_Duration)
                             ->SetEase(m_Ease));
    }
    m_Sequence->SetLink(GetSceneObject());
}

void AchievementLeftTabToggle::ShowToggleAnimation() {
    GetSceneObject()->SetActive(true);
    if (engine::Animation* animation = m_Animation.Get(); animation && !m_AnimationShow.empty())
        AnimationExtension::PlayNaturally(*animation, m_AnimationShow);
}

void AchievementLeftTabToggle::DisposeObject() {
    if (m_Sequence) m_Sequence->Kill();
    m_Sequence = nullptr;
    Pooling::Instance()->Push<AchievementLeftTabToggle>(this);
    if (engine::Toggle* toggle = m_Toggle.Get()) {
        // Leaves the group before the toggle is cleared, because the group insists on one tab
        // being on. Clearing without notification keeps a recycled tab from reporting a change.
        toggle->SetGroup({});
        toggle->SetIsOnWithoutNotify(false);
    }
    OnSelected = nullptr;
    // Without this reset the first OnToggle(true) after reuse would look like a repeat and be
    // ignored.
    m_IsSequenceOn = false;
    SBehaviour::DisposeObject();
}

// ---- The column ----

void AchievementLeftTab::CreateToggleTabs(kCATEGORY category) {
    // Fills the column once, with one tab per category row. Later calls return at the flag until
    // DisposeObject clears it, so reopening the screen keeps the tabs.
    PrefabCreator::CreatePoolBundle<AchievementLeftTabToggle>(kPOOL_COUNT);
    if (m_IsToggleCreated) return;
    engine::Transform* content = m_ToggleScroll.Get() ? m_ToggleScroll->Content() : nullptr;
    engine::Ref<AchievementLeftTab> self(this);
    for (const AchievementsData* row : TableManager::Instance()->GetAchievementsDatas()) {
        AchievementLeftTabToggle* tab = Pooling::Instance()->Pop<AchievementLeftTabToggle>(content);
        if (!tab) break;
        tab->GetSceneObject()->SetName("Tab_" + std::to_string(static_cast<int>(row->AchievementCategory)));
        // Marks the starting tab silently; its look is not applied here but by the SelectTab call
        // that AchievementMain makes next.
        if (engine::Toggle* toggle = tab->m_Toggle.Get()) toggle->SetIsOnWithoutNotify(row->AchievementCategory == category);
        tab->SetGroup(m_ToggleGroup.Get());
        // The tab holds a handle to the column, not a bare pointer, so a report made after the
        // column is gone does nothing.
        tab->OnSelected = [self](kCATEGORY selected) {
            if (AchievementLeftTab* column = self.Get()) column->OnSelected(selected);
        };
        tab->UpdateTab(*row);
        tab->GetSceneObject()->SetActive(true);
        m_Toggles.emplace_back(tab);
    }
    m_IsToggleCreated = true;
}

void AchievementLeftTab::SelectTab(kCATEGORY category) {
    // The group keeps one tab on; for None it lets go while the tabs turn off.
    engine::ToggleGroup* group = m_ToggleGroup.Get();
    // Remembered so that the group's own setting can be put back after the loop, whatever it was.
    const bool allowSwitchOff = group && group->AllowSwitchOff();
    if (group && category == kCATEGORY::None) group->SetAllowSwitchOff(true);
    for (const engine::Ref<AchievementLeftTabToggle>& ref : m_Toggles) {
        AchievementLeftTabToggle* tab = ref.Get();
        if (!tab) continue;
        const bool on = tab->Category() == category;
        // None only clears the toggles: the looks go off with TweenOffAll.
        if (engine::Toggle* toggle = tab->m_Toggle.Get()) {
            if (category == kCATEGORY::None) toggle->SetIsOnWithoutNotify(false);
            else toggle->SetIsOn(on);
        }
        // Called directly because a toggle that was already on, such as the one preset in
        // CreateToggleTabs, has no change to announce. If the toggle did announce it, this second
        // call returns at once.
        if (on) tab->OnToggle(true);
    }
    if (group) group->SetAllowSwitchOff(allowSwitchOff);
}

void AchievementLeftTab::TweenOffAll() {
    for (const engine::Ref<AchievementLeftTabToggle>& ref : m_Toggles)
        if (AchievementLeftTabToggle* tab = ref.Get()) {
            // Off looks run before the tab is hidden; ShowToggleAnimation makes it active again at
            // the next entrance.
            tab->OnToggle(false);
            tab->Hide();
        }
}

// The value must travel as kCATEGORY itself, since AchievementMain::Notify recognises it by that
// exact type.
void AchievementLeftTab::OnSelected(kCATEGORY category) { UIInstanceManager::Instance()->Notify<AchievementMain>(category); }

namespace {
// Takes the list by value: the routine outlives the call that started it, and m_Toggles may be
// cleared between two waits. Tabs that have gone are skipped but still use up their interval.
engine::Routine EnterTabs(std::vector<engine::Ref<AchievementLeftTabToggle>> tabs, float interval) {
    for (const engine::Ref<AchievementLeftTabToggle>& ref : tabs) {
        if (AchievementLeftTabToggle* tab = ref.Get()) tab->ShowToggleAnimation();
        co_await engine::WaitSeconds(interval);
    }
}
} // namespace

void AchievementLeftTab::ShowLeftTabAnimation() { StartRoutine(EnterTabs(m_Toggles, m_TabSlotAnimDelay / 60.0f)); }

void AchievementLeftTab::DisposeObject() {
    for (const engine::Ref<AchievementLeftTabToggle>& ref : m_Toggles)
        if (AchievementLeftTabToggle* tab = ref.Get()) tab->DisposeObject();
    m_Toggles.clear();
    // Lets the next CreateToggleTabs fill the column again.
    m_IsToggleCreated = false;
    SBehaviour::DisposeObject();
}
