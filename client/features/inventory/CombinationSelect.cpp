/*
 * Shows the crafting categories: main categories as tabs on the left, the sub-categories of the
 * chosen one as cards, each with its icons. CombinationSelect::UpdateUI returns the old tabs and
 * cards to the pool, groups the recipe table with CombinationGroups::Build and takes slots from
 * the pool for the result. Touching a tab runs UpdateUI again for that category, and touching a
 * card opens the Combination screen for the pair of groups. Pooled slots report touches through
 * m_Callback, which is set after each Pop and cleared on the way back.
 */
#include "client/features/inventory/CombinationSelect.h"

#include "client/foundation/content/SpriteKind.h"
#include "client/data/tables/ItemTables.h"
#include "client/features/inventory/Combination.h"
#include "client/ui/tips/TipPopup.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/LayoutRebuilder.h"

// ---- Grouping ------------------------------------------------------------------

CombinationGroups CombinationGroups::Build(const std::vector<const MakeItemData*>& rows) {
    // Groups keep the order in which they first appear in the rows. Rows with (main, sub) of (1,
    // 10), (2, 20), (1, 11), (1, 10) give main 1 with sub 10 holding two rows and sub 11 one, then
    // main 2 with sub 20.
    CombinationGroups groups;
    for (const MakeItemData* row : rows) {
        if (!row) continue;
        Main* main = nullptr;
        for (Main& m : groups.Mains)
            if (m.MainCategory == row->MainCategoryGroup) main = &m;
        // Adding to the vector can move its elements, so the pointer is looked up afresh for each
        // row and not kept between rows.
        if (!main) main = &groups.Mains.emplace_back(Main{row->MainCategoryGroup, {}});
        Sub* sub = nullptr;
        for (Sub& s : main->Subs)
            if (s.SubCategory == row->SubCategoryGroup) sub = &s;
        if (!sub) sub = &main->Subs.emplace_back(Sub{row->SubCategoryGroup, {}});
        // A group is created only for a row that is then added here, so no Main lacks a Sub and no
        // Sub lacks a row. CombinationSelect::UpdateUI counts on this when it calls front()
        // unchecked.
        sub->Rows.push_back(row);
    }
    return groups;
}

// The result points into this object and is valid only while the groups exist unchanged.
const CombinationGroups::Main* CombinationGroups::Find(int mainCategory) const {
    for (const Main& main : Mains)
        if (main.MainCategory == mainCategory) return &main;
    return nullptr;
}

namespace {

using sceneobjects::SetText;

using sceneobjects::SetActive;

} // namespace

// ---- Tabs, cards and icons -------------------------------------------------------

void CombinationLeftTabSlot::UpdateUI(const MakeItemData& first) {
    // Stored because OnTouch hands it to the callback as the category to open.
    m_Index = first.MainCategoryGroup;
    const std::string name = TextManager::Instance()->GetBundleText(first.MainCategoryName);
    SetText(m_TextOfNameOn, name);
    // The on and off looks are separate objects, so both get the name and the icon, and SetIsOn
    // only has to switch between them.
    SetText(m_TextOfNameOff, name);
    ResourcesLoad::UpdateCombinationLeftTabIcon(m_ImageOfIconOn.Get(), first.MainCategoryImage);
    ResourcesLoad::UpdateCombinationLeftTabIcon(m_ImageOfIconOff.Get(), first.MainCategoryImage);
    Show();
}

void CombinationLeftTabSlot::SetIsOn(bool isOn) {
    SetActive(m_ObjectOfOn, isOn);
    SetActive(m_ObjectOfOff, !isOn);
}

bool CombinationLeftTabSlot::IsOn() const { return m_ObjectOfOn && m_ObjectOfOn->ActiveSelf(); }

void CombinationLeftTabSlot::OnTouch() {
    if (m_Callback) m_Callback(m_Index);
}

void CombinationLeftTabSlot::DisposeObject() {
    // Cleared before the tab goes back to the pool, so the next user does not inherit a callback
    // to this screen.
    m_Callback = nullptr;
    Pooling::Instance()->Push<CombinationLeftTabSlot>(this);
}

void CombinationSelectIconSlot::UpdateUI(const std::string& icon) {
    if (engine::Image* image = m_Image.Get()) ResourcesLoad::UpdateSprite(image, kSPRITE::Common, icon);
    Show();
}

void CombinationSelectIconSlot::DisposeObject() { Pooling::Instance()->Push<CombinationSelectIconSlot>(this); }

void CombinationSelectSlot::UpdateUI(const MakeItemData& first) {
    m_SubIndex = first.SubCategoryGroup;
    SetText(m_TextOfCategory, TextManager::Instance()->GetBundleText(first.SubCategoryName));
    ResourcesLoad::UpdateCombinationSelectIcon(m_ImageOfCategory.Get(), first.SubCategoryImage);
    // The card may still carry icons from an earlier call; they go back to the pool before new
    // ones are taken.
    ReleaseIcons();
    engine::SceneObject* content = m_ObjectOfIconContent.Get();
    for (const MakeItemData::SubCategoryIconData& entry : first.SubCategoryIcon) {
        // The card lists only the icons it really got, since Pop may return nothing.
        CombinationSelectIconSlot* icon = Pooling::Instance()->Pop<CombinationSelectIconSlot>(content ? content->GetTransform() : nullptr);
        if (!icon) continue;
        icon->UpdateUI(entry.Icon);
        m_ListOfSelectIconSlot.emplace_back(icon);
    }
    Show();
}

void CombinationSelectSlot::OnTouch() {
    if (m_Callback) m_Callback(m_SubIndex);
}

engine::TweenPtr CombinationSelectSlot::SlotShowAnimation(int position) {
    engine::Transform* t = CacheTransform();
    // The current x is taken as the final place, so the layout must have positioned the card
    // before this call. With a place of 100 and a kMOVE_POS of 40, the card would start at 60, be
    // at 80 halfway and end at 100.
    const float place = t->AnchoredPosition().x;
    const float from = place - CombinationSelect::kMOVE_POS;
    t->SetAnchoredPosition({from, t->AnchoredPosition().y});
    engine::Ref<engine::Transform> rect(t);
    // Driven from its own start rather than read at the tween's start: the layout may put the card back meanwhile.
    engine::TweenPtr tween = engine::TweenEngine::To<float>(
        [] { return 0.0f; },
        [rect, from](float step) {
            // Only x is driven; y is read anew at each step so that a change made by the layout
            // survives.
            if (engine::Transform* r = rect.Get()) r->SetAnchoredPosition({from + CombinationSelect::kMOVE_POS * step, r->AnchoredPosition().y});
        },
        1.0f, CombinationSelect::kDELAY);
    // Ties the tween to the transform, which is how DisposeObject finds it to kill it.
    tween->SetTarget(t);
    tween->SetEase(engine::kEASE::Linear);
    // Each card waits one spacing longer than the one before; position 0 has no delay.
    tween->SetDelay(CombinationSelect::kDELAY_SPACING * static_cast<float>(position));
    return tween;
}

void CombinationSelectSlot::ReleaseIcons() {
    for (const auto& icon : m_ListOfSelectIconSlot)
        if (CombinationSelectIconSlot* i = icon.Get()) i->DisposeObject();
    m_ListOfSelectIconSlot.clear();
}

void CombinationSelectSlot::DisposeObject() {
    ReleaseIcons();
    m_Callback = nullptr;
    // Must come before the push, or a running tween would go on moving a card that the pool may
    // already have given to someone else.
    engine::TweenEngine::Kill(CacheTransform());
    Pooling::Instance()->Push<CombinationSelectSlot>(this);
}

// ---- The category screen ---------------------------------------------------------

void CombinationSelect::Initialization() {
    SUI::Initialization();
    RegisterAction(kHIDE_END_ACTION, [this] { OnEscapeEvent(); });
    // The pools are set up here because UpdateUI takes its slots from them.
    PrefabCreator::CreatePoolBundle<CombinationSelectSlot>(1);
    PrefabCreator::CreatePoolBundle<CombinationSelectIconSlot>(1);
    PrefabCreator::CreatePoolBundle<CombinationLeftTabSlot>(1);
    if (engine::Animation* animation = m_Animation.Get()) AnimationExtension::PlayNaturally(*animation, kSHOW_ANIMATION);
    // Lets the first UpdateUI slide the cards in. That call clears the flag, so later tab changes
    // show their cards in place.
    m_IsAnimated = true;
}

void CombinationSelect::Release() {
    // The sequence is stopped before the cards it moves return to the pool.
    if (m_Sequence) m_Sequence->Kill();
    m_Sequence.reset();
    for (const auto& tab : m_ListOfLeftTabSlot)
        if (CombinationLeftTabSlot* t = tab.Get()) t->DisposeObject();
    for (const auto& card : m_ListOfSelectSlot)
        if (CombinationSelectSlot* c = card.Get()) c->DisposeObject();
    m_ListOfLeftTabSlot.clear();
    m_ListOfSelectSlot.clear();
}

void CombinationSelect::UpdateUI(int mainCategoryGroup) {
    ++m_Updates;
    m_MainCategoryGroup = mainCategoryGroup;
    // Runs before anything is popped, so the slots just returned can serve again below.
    Release();
    const CombinationGroups groups = CombinationGroups::Build(TableManager::Instance()->GetMakeItemDatas());
    int main = mainCategoryGroup;
    // 0 asks for the first category of the table, and stays 0 if the table has no recipes.
    // m_MainCategory holds the resolved value, m_MainCategoryGroup the requested one.
    if (main == 0) main = groups.Mains.empty() ? 0 : groups.Mains.front().MainCategory;
    m_MainCategory = main;

    engine::Ref<CombinationSelect> self(this);
    engine::SceneObject* tabs = m_ObjectOfLeftTabContent.Get();
    for (const CombinationGroups::Main& group : groups.Mains) {
        CombinationLeftTabSlot* tab = Pooling::Instance()->Pop<CombinationLeftTabSlot>(tabs ? tabs->GetTransform() : nullptr);
        if (!tab) continue;
        // A pooled tab may sit anywhere among its siblings; moving each to the end in turn gives
        // the order of the groups.
        tab->CacheTransform()->SetAsLastSibling();
        tab->CacheGameObject()->SetName("Tab_" + std::to_string(group.MainCategory));
        // The name and image of a category are read from its first recipe.
        tab->UpdateUI(*group.Subs.front().Rows.front());
        tab->m_Callback = [self](int index) {
            if (CombinationSelect* s = self.Get()) s->OnTouchMainSlotEvent(index);
        };
        tab->SetIsOn(group.MainCategory == m_MainCategory);
        m_ListOfLeftTabSlot.emplace_back(tab);
    }

    // Null for a category the table does not have; the loop below then runs over an empty list, no
    // tab is on and no card appears.
    const CombinationGroups::Main* current = groups.Find(m_MainCategory);
    engine::SceneObject* cards = m_ObjectOfSlotContent.Get();
    // Created only for the animated first fill; the Append below runs under the same flag.
    if (m_IsAnimated) m_Sequence = engine::TweenEngine::CreateSequence()->AppendInterval(kDELAY);
    int position = 0;
    for (const CombinationGroups::Sub& sub : current ? current->Subs : std::vector<CombinationGroups::Sub>{}) {
        CombinationSelectSlot* card = Pooling::Instance()->Pop<CombinationSelectSlot>(cards ? cards->GetTransform() : nullptr);
        if (!card) continue;
        card->CacheTransform()->SetAsLastSibling();
        card->CacheGameObject()->SetName("Card_" + std::to_string(sub.SubCategory));
        card->UpdateUI(*sub.Rows.front());
        card->m_Callback = [self](int index) {
            if (CombinationSelect* s = self.Get()) s->OnTouchSubSlotEvent(index);
        };
        m_ListOfSelectSlot.emplace_back(card);
        if (m_IsAnimated && cards) {
            // A card just added has no position from the layout yet, and SlotShowAnimation reads
            // its x as the place to end at, so the layout is rebuilt first.
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(cards->GetTransform());
            m_Sequence->Append(card->SlotShowAnimation(position));
        }
        // Counts only cards that were made, so a failed Pop leaves no gap in the stagger.
        ++position;
    }
    m_IsAnimated = false;
    // Started last, when the tabs and cards are in place.
    TutorialHooks::StartTutorialGroup(TutorialKeys::kGROUP::InventoryDecomposition);
}

void CombinationSelect::OnTouchMainSlotEvent(int main) { UpdateUI(main); }

void CombinationSelect::OnTouchSubSlotEvent(int sub) {
    m_SubCategory = sub;
    // Copied so that the callback needs only two numbers and no pointer to this screen.
    const int main = m_MainCategory;
    PrefabCreator::CreateOrGetBundleSUI<Combination>([main, sub](Combination* screen) {
        UIOrderManager::Instance()->SetTopSUI(screen);
        screen->Show();
        screen->UpdateUI(main, sub);
    });
}

void CombinationSelect::OnTouchBack() {
    engine::Animation* animation = m_Animation.Get();
    // When the clip exists, the action registered in Initialization closes the screen at its end;
    // otherwise it closes right away.
    if (animation && animation->HasClip(kHIDE_ANIMATION)) AnimationExtension::PlayNaturally(*animation, kHIDE_ANIMATION);
    else OnEscapeEvent();
}

void CombinationSelect::OnTouchHome() { UIInstanceManager::Instance()->EscapeTopAll(true); }

void CombinationSelect::OnTouchHelp() {
    PrefabCreator::CreateOrGetBundleSUI<TipPopup>([](TipPopup* tip) {
        UIOrderManager::Instance()->SetTopSUI(tip);
        tip->Show(TipListIndex, TipPageIndex);
    });
}

void CombinationSelect::OnEscapeEvent() {
    SUI::OnEscapeEvent();
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    // Last step, because it destroys this screen.
    UIInstanceManager::Instance()->Destroy<CombinationSelect>();
}

void CombinationSelect::DisposeObject() {
    // The slots go back to the pool before the base class disposes of the screen.
    Release();
    SUI::DisposeObject();
}
