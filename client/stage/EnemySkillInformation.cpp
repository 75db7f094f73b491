/*
 * Fills one skill entry from a table row and manages the buff icons under it. UpdateSkillInfo
 * writes whichever texts the entry's builder has wired, colours the background and hands over to
 * UpdateSkillBuff, which rebuilds the icons. The row may be null: the title and description then
 * take substitute texts and no buffs show.
 */
#include "client/stage/EnemySkillInformation.h"

#include <string>

#include "client/data/tables/TableManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "platform/Format.h"

void EnemySkillInformation::UpdateSkillInfo(int level, int order, const SkillData* skill) {
    m_Level = level;
    m_Order = order;
    m_SkillData = skill;
    if (m_TextOrder) m_TextOrder->SetText(std::to_string(order));
    if (m_TextName) m_TextName->SetText(skill ? TextManager::Instance()->GetBundleText(skill->Index_DESC) : std::string());
    if (m_TextLevel) {
        // Level 5 reads Lv.5; at 0 or below the text is emptied and its object hidden.
        m_TextLevel->SetText(level > 0 ? "Lv." + std::to_string(level) : std::string());
        m_TextLevel->GetSceneObject()->SetActive(level > 0);
    }
    TextManager* texts = TextManager::Instance();
    if (engine::Text* title = m_TitleText.Get()) {
        std::string name = skill ? texts->GetBundleText(skill->Index_DESC) : std::string();
        // An empty name is replaced by a formatted title carrying the text index, or 0 without a
        // skill.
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
    // Orders 1 and 3 take the odd colour, 2 and 4 the even one.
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
    for (EnemySkillInfoBuffSlot* slot : m_BuffSlots) engine::Object::Destroy(slot->GetSceneObject());
    m_BuffSlots.clear();
}

void EnemySkillInformation::UpdateSkillBuff(const SkillData* skill) {
    // Old icons go before any early return, so a refresh without buffs or layout leaves none
    // behind.
    ClearBuffSlots();
    engine::Transform* layout = m_BuffSlotLayout.Get();
    if (!layout) return;
    const bool any = skill && !skill->Buff.empty();
    layout->GetSceneObject()->SetActive(any);
    if (!any) return;
    for (const ::Buff& buff : skill->Buff) {
        if (buff.Index == 0) continue;
        engine::SceneObject* icon = UIChild(layout, "Buff", {56, 56});
        icon->AddComponent<engine::Image>()->SetColor({0.5f, 0.7f, 0.9f, 1});
        auto* slot = icon->AddComponent<EnemySkillInfoBuffSlot>();
        slot->m_BuffData = TableManager::Instance()->GetBuffData(buff.Index);
        m_BuffSlots.push_back(slot);
    }
}

void EnemySkillInformation::DisposeObject() {
    // The icons are destroyed before the push, so the entry enters the pool without them. If the
    // pool or its key is absent, the entry is hidden instead.
    ClearBuffSlots();
    if (Pooling::HasInstance() && Pooling::Instance()->HasKey<EnemySkillInformation>()) Pooling::Instance()->Push(this);
    else Hide();
}
