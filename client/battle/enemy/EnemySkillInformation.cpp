/*
 * Fills a skill entry with its texts, background and a row of buff icons, and turns touches on
 * those icons into tooltip requests. UpdateSkillInfo writes the entry and ends in UpdateSkillBuff,
 * which destroys the old icons and instantiates new ones from a template. An icon never opens a
 * tooltip itself: it sends itself to the enemy screen or the battle popup through the UI manager.
 * Disposal goes back to a pool when one is registered for the type.
 */
#include "client/battle/enemy/EnemySkillInformation.h"

#include <string>

#include "client/battle/UIBattleHudOrderInfoPopup.h"
#include "client/data/tables/SkillTables.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/battle/enemy/EnemyInformation.h"
#include "client/battle/enemy/EnemySkillInfoBuffTooltip.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "platform/Format.h"

// Safe to call with a null skill: the texts are rewritten to blanks or fallbacks, so a reused
// entry does not keep the words of the skill it showed before. Text fields the prefab leaves unset
// are skipped.
void EnemySkillInformation::UpdateSkillInfo(int level, int order, const SkillData* skill) {
    m_Level = level;
    m_Order = order;
    m_SkillData = skill;
    if (m_TextOrder) m_TextOrder->SetText(std::to_string(order));
    if (m_TextName) m_TextName->SetText(skill ? TextManager::Instance()->GetBundleText(skill->Index_DESC) : std::string());
    if (m_TextLevel) {
        m_TextLevel->SetText(level > 0 ? "Lv." + std::to_string(level) : std::string());
        m_TextLevel->GetSceneObject()->SetActive(level > 0);
    }
    TextManager* texts = TextManager::Instance();
    if (engine::Text* title = m_TitleText.Get()) {
        std::string name = skill ? texts->GetBundleText(skill->Index_DESC) : std::string();
        // The fallback carries the skill's text index, so a missing text can be traced to its row;
        // without a skill it carries 0.
        if (name.empty()) name = texts->GetBundleTextFormating(kTEXT_TITLE_FALLBACK, {skill ? skill->Index_DESC : 0});
        title->SetText(name);
    }
    if (engine::Text* desc = m_DescText.Get()) {
        std::string text = skill ? skill->GetSkillDesc(level) : std::string();
        if (text.empty()) text = texts->GetBundleText(kTEXT_DESC_FALLBACK);
        desc->SetText(text);
    }
    if (engine::Text* type = m_TypeText.Get())
        type->SetText(texts->GetBundleText(TypeTextIndex(skill ? skill->Type : kSkillType::None)));
    // Orders 1, 3 and 5 take the odd colour, 2 and 4 the even one, which gives the rows
    // alternating stripes.
    if (engine::Image* background = m_Background.Get()) background->SetColor(order % 2 == 1 ? m_OddBackground : m_EvenBackground);
    UpdateSkillBuff(skill);
}

int EnemySkillInformation::TypeTextIndex(kSkillType type) {
    switch (type) {
    case kSkillType::Normal: return 310009;
    case kSkillType::Active: return 310010;
    case kSkillType::Special: return 310011;
    case kSkillType::Passive_Always:
    case kSkillType::Passive_SelfTurn: return 310008;
    default: return 0;
    }
}

void EnemySkillInformation::ClearBuffSlots() {
    // The icons' objects are destroyed here rather than pushed to a pool, and the vector is
    // cleared right after so that no pointer to them is kept.
    for (EnemySkillInfoBuffSlot* slot : m_BuffSlots) engine::Object::Destroy(slot->GetSceneObject());
    m_BuffSlots.clear();
}

namespace {
const std::shared_ptr<const engine::Template>& PlainBuffIcon() {
    // Made on the first call and shared by later ones. It stands in when m_BuffSlotOrigin is
    // unset.
    static const auto icon = std::make_shared<const engine::Template>("Buff", [](engine::SceneObject& root) {
        root.GetTransform()->SetIsRect(true);
        root.GetTransform()->SetSizeDelta({56, 56});
        auto* slot = root.AddComponent<EnemySkillInfoBuffSlot>();
        slot->m_BuffIcon = root.AddComponent<engine::Image>();
        slot->m_BuffIcon->SetColor({0.5f, 0.7f, 0.9f, 1});
        // The slot's Start attaches just the long press, so a template built in code has to
        // connect the plain touch itself.
        slot->OnClick.Add(slot, [slot] { slot->OnTouch(); });
    });
    return icon;
}
} // namespace

void EnemySkillInformation::UpdateSkillBuff(const SkillData* skill) {
    // Runs before the early returns, so an entry reused for a skill without buffs loses its old
    // icons too.
    ClearBuffSlots();
    engine::Transform* layout = m_BuffSlotLayout.Get();
    if (!layout) return;
    const bool any = skill && !skill->Buff.empty();
    layout->GetSceneObject()->SetActive(any);
    if (!any) return;
    const engine::Template& origin = m_BuffSlotOrigin ? *m_BuffSlotOrigin : *PlainBuffIcon();
    for (const ::Buff& buff : skill->Buff) {
        if (buff.Index == 0) continue;
        EnemySkillInfoBuffSlot* slot = engine::Instantiate<EnemySkillInfoBuffSlot>(origin, layout);
        if (!slot) {
            // The same template would fail for the remaining buffs as well, so the loop ends after
            // one message instead of repeating it.
            engine::Log::Error("[EnemySkillInformation] the buff icon template has no buff slot");
            return;
        }
        // The number is the count of icons made so far, not the position in the skill's list: buff
        // indices 5, 0, 7 give Buff_0 and Buff_1 without a gap.
        slot->GetSceneObject()->SetName(platform::Format("Buff_{0}", {static_cast<int>(m_BuffSlots.size())}));
        slot->UpdateSlot(buff);
        slot->Show();
        m_BuffSlots.push_back(slot);
    }
}

void EnemySkillInformation::DisposeObject() {
    ClearBuffSlots();
    // HasInstance is asked before Instance, so disposing an entry when there is no pool manager
    // does not go through its accessor; the entry is then merely hidden.
    if (Pooling::HasInstance() && Pooling::Instance()->HasKey<EnemySkillInformation>()) Pooling::Instance()->Push(this);
    else Hide();
}

// ---- Buff icon ------------------------------------------------------------------

void EnemySkillInfoBuffSlot::Start() {
    TouchEventButton::Start();
    TouchEventButton* button = BtnOnTouchBuff ? BtnOnTouchBuff.Get() : this;
    // The long press may belong to a separate button. AddUnique with this slot as owner is meant
    // to keep a single handler on that button.
    button->OnLongClick.AddUnique(this, [this] { OnInGameTouch(); });
}

void EnemySkillInfoBuffSlot::UpdateSlot(const ::Buff& buff) {
    // The buff is copied, so the slot does not depend on the skill row's list. The table row may
    // be missing; the icon is then left as it is.
    m_Buff = buff;
    m_BuffData = TableManager::Instance()->GetBuffData(buff.Index);
    if (engine::Image* icon = m_BuffIcon.Get(); icon && m_BuffData) ResourcesLoad::UpdateInGameUIImage(icon, m_BuffData->IconPath);
}

void EnemySkillInfoBuffSlot::OnTouch() {
    // The slot passes itself, because the tooltip needs both its transform for the position and
    // its buff for the texts.
    UIInstanceManager::Instance()->SendObject<EnemyInformation>(EnemyInformation::kNOTIFY::ShowBuffTooltip, this);
}

void EnemySkillInfoBuffSlot::OnInGameTouch() {
    UIInstanceManager::Instance()->SendObject<UIBattleHudOrderInfoPopup>(UIBattleHudOrderInfoPopup::kNOTIFY::ShowBuffTooltip, this);
}

bool EnemySkillInfoBuffSlot::IsTooltipUnderPointer() {
    // Every canvas: the enemy screen and its tooltip sit on the popup canvas.
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(engine::Input::MousePosition()))
        for (engine::SceneObject* object = hit.GameObject.Get(); object;) {
            // A raycast reports the graphic that was hit, which may be a text or image inside the
            // tooltip, so the walk climbs the parents until it meets the tooltip component or the
            // root.
            if (object->GetComponent<EnemySkillInfoBuffTooltip>()) return true;
            engine::Transform* parent = object->GetTransform()->Parent();
            object = parent ? parent->GetSceneObject() : nullptr;
        }
    return false;
}

void EnemySkillInfoBuffSlot::OnInGameDeselect(engine::PointerEventData&) {
    // Touching the tooltip also takes the selection from the icon; the test keeps that touch from
    // closing what it was aimed at.
    if (!IsTooltipUnderPointer())
        UIInstanceManager::Instance()->Notify<UIBattleHudOrderInfoPopup>(UIBattleHudOrderInfoPopup::kNOTIFY::HideBuffTooltip);
}

void EnemySkillInfoBuffSlot::OnDeselect(engine::PointerEventData& eventData) {
    if (!IsTooltipUnderPointer()) UIInstanceManager::Instance()->Notify<EnemyInformation>(EnemyInformation::kNOTIFY::HideBuffTooltip);
    OnInGameDeselect(eventData);
}

void EnemySkillInfoBuffSlot::DisposeObject() {
    // Cleared before the slot goes to the pool, so one taken out again does not start with the
    // previous buff.
    m_Buff = {};
    m_BuffData = nullptr;
    if (Pooling::HasInstance() && Pooling::Instance()->HasKey<EnemySkillInfoBuffSlot>()) Pooling::Instance()->Push(this);
    else engine::Object::Destroy(GetSceneObject());
}
