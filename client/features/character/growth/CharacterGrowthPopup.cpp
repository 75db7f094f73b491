#include "client/features/character/growth/CharacterGrowthPopup.h"

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/StateHelper.h"
#include "client/data/tables/TableManager.h"
#include "client/foundation/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/FoundationTemplates.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/Format.h"

namespace {
constexpr int kTEXT_LEVEL = 300004;
constexpr float kCLIP_SECONDS = 1.0f;
constexpr float kVFX_SECONDS = 0.3f;

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}
std::string Number(double value) { return platform::FormatValue(value); }
std::string LevelText(int level) { return TextManager::Instance()->GetBundleTextFormating(kTEXT_LEVEL, {level}); }
std::string ClipName(CharacterGrowthPopup::kANIMATION anim) { return std::string(EnumName(anim).value_or("")); }
} // namespace

void CharacterGrowthEsperLevelUp::UpdateUI(int before, int after, const UserEsperData& esper) {
    if (engine::SceneObject* o = CacheGameObject()) o->SetActive(true);
    SoundManager::Instance()->PlayEffect(kEFFECT_SOUND);
    const ActorData* actor = TableManager::Instance()->GetActorData(esper.tid);
    SetText(m_BeforLevel, LevelText(before));
    SetText(m_AfterLevel, LevelText(after));
    if (!actor) return;
    const int levelBefore = esper.level + before - after;
    const auto stat = [&](int level, kSTAT type) {
        return Number(StateHelper::StateSingleDouble(*actor, level, esper.promotion, esper.limitBreak, type, true, true));
    };
    const std::pair<kSTAT, std::pair<engine::Ref<engine::Text>*, engine::Ref<engine::Text>*>> rows[] = {
        {kSTAT::HP, {&m_BeforHP, &m_AfterHP}}, {kSTAT::BP, {&m_BeforMNT, &m_AfterMNT}}, {kSTAT::ATK, {&m_BeforATK, &m_AfterATK}},
        {kSTAT::DEF, {&m_BeforDEF, &m_AfterDEF}}, {kSTAT::SPD, {&m_BeforSPD, &m_AfterSPD}}};
    for (const auto& [type, texts] : rows) {
        SetText(*texts.first, stat(levelBefore, type));
        SetText(*texts.second, stat(esper.level, type));
    }
}

void CharacterGrowthPopup::Awake() {
    SUI::Awake();
    RegisterAction(kEVENT_VFX, [this] { AnimEventPlayVFX(); });
    RegisterAction(kEVENT_END, [this] { OnEndAnimation(); });
}

void CharacterGrowthPopup::UpdateUI(kTYPE type, int before, int after, int index) {
    if (type != kTYPE::EsperLevelUp) return;
    std::shared_ptr<UserEsperData> esper = DataManager::Instance()->GetEsperData(index);
    CharacterGrowthEsperLevelUp* page = m_EsperLevelUp.Get();
    if (!esper || !page) return;
    page->UpdateUI(before, after, *esper);
    PlayAnimation(static_cast<kANIMATION>(type), m_OnAnimationEnd);
}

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

void CharacterGrowthPopup::PlayAnimation(kANIMATION anim, std::function<void()> callback) {
    m_OnAnimationEnd = std::move(callback);
    m_CurrentAnim = anim;
    m_AnimEnded = false;
    ToggleAllVFX(false);
    if (engine::Animation* animation = m_Animation.Get()) {
        animation->Stop();
        animation->Play(ClipName(anim));
    }
}

void CharacterGrowthPopup::AnimEventPlayVFX() {
    engine::SceneObject* vfx = EffectOf(m_CurrentAnim);
    if (!vfx) return;
    vfx->SetActive(true);
    for (engine::ParticleSystem* particles : vfx->GetComponentsInChildren<engine::ParticleSystem>()) {
        particles->Clear();
        particles->Play();
    }
}

void CharacterGrowthPopup::OnEndAnimation() {
    m_AnimEnded = true;
    std::function<void()> callback = std::move(m_OnAnimationEnd);
    m_OnAnimationEnd = nullptr;
    if (callback) callback();
}

void CharacterGrowthPopup::OnClickWholePopup() {
    if (m_AnimEnded) {
        std::function<void()> closed = std::move(m_OnClosed);
        m_OnClosed = nullptr;
        UIInstanceManager::Instance()->Destroy<CharacterGrowthPopup>();
        if (closed) closed();
        return;
    }
    if (engine::Animation* animation = m_Animation.Get()) {
        const std::string name = ClipName(m_CurrentAnim);
        if (engine::AnimationState* state = animation->GetState(name)) {
            animation->Sample(name, state->Length());
            animation->Stop(name);
        }
    }
    OnEndAnimation();
}

void CharacterGrowthPopup::RegisterTemplate() {
    RegisterScreenTemplate<CharacterGrowthPopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, CharacterGrowthPopup& popup) {
        engine::Transform* t = root.GetTransform();
        toasttemplate::Stretch(t);
        root.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
        engine::Ref<CharacterGrowthPopup> self(&popup);
        root.AddComponent<engine::Button>()->OnClick().AddListener([self] {
            if (CharacterGrowthPopup* p = self.Get()) p->OnClickWholePopup();
        });
        engine::SceneObject* window = UIChild(t, "EsperLevelUp", {760, 620});
        window->AddComponent<engine::Image>()->SetColor({0.12f, 0.13f, 0.2f, 1});
        window->GetComponent<engine::Image>()->SetRaycastTarget(false);
        auto* page = window->AddComponent<CharacterGrowthEsperLevelUp>();
        engine::Transform* w = window->GetTransform();
        const auto label = [](engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 at, float font,
                              const std::string& text = {}) {
            auto* l = UIChild(parent, name, size, at)->AddComponent<engine::Text>();
            l->SetFontSize(font);
            l->SetRaycastTarget(false);
            l->SetText(text);
            return l;
        };
        label(w, "Title", {700, 70}, {0, 250}, 40, "LEVEL UP");
        page->m_BeforLevel = label(w, "BeforLevel", {260, 60}, {-190, 160}, 34);
        label(w, "LevelArrow", {60, 60}, {0, 160}, 34, ">");
        page->m_AfterLevel = label(w, "AfterLevel", {260, 60}, {190, 160}, 34);
        const std::pair<const char*, std::pair<engine::Ref<engine::Text>*, engine::Ref<engine::Text>*>> rows[] = {
            {"HP", {&page->m_BeforHP, &page->m_AfterHP}},    {"BP", {&page->m_BeforMNT, &page->m_AfterMNT}},
            {"ATK", {&page->m_BeforATK, &page->m_AfterATK}}, {"DEF", {&page->m_BeforDEF, &page->m_AfterDEF}},
            {"SPD", {&page->m_BeforSPD, &page->m_AfterSPD}}};
        float y = 80;
        for (const auto& [name, texts] : rows) {
            engine::SceneObject* row = UIChild(w, name, {680, 56}, {0, y});
            engine::Transform* r = row->GetTransform();
            label(r, "Name", {160, 56}, {-250, 0}, 28, name);
            *texts.first = label(r, "Befor", {180, 56}, {-40, 0}, 28);
            label(r, "Arrow", {40, 56}, {80, 0}, 28, ">");
            *texts.second = label(r, "After", {180, 56}, {200, 0}, 28);
            y -= 64;
        }
        label(w, "Hint", {700, 40}, {0, -280}, 22, "Tap to continue");
        window->SetActive(false);
        popup.m_EsperLevelUp = page;
        engine::SceneObject* vfx = UIChild(t, "EsperLevelUpVFX", {760, 620});
        vfx->AddComponent<engine::ParticleSystem>();
        vfx->SetActive(false);
        popup.m_ObjectOfEsperLevelUpVFX = vfx;
        auto* animation = root.AddComponent<engine::Animation>();
        animation->SetPlayAutomatically(false);
        for (int i = 0; i <= static_cast<int>(kANIMATION::UI_GuideOverlapPopup); ++i) {
            auto clip = engine::AnimationClip::Create(ClipName(static_cast<kANIMATION>(i)), kCLIP_SECONDS, engine::kWRAP_MODE::Once);
            clip->AddEvent(engine::AnimationEvent(kVFX_SECONDS, kEVENT_VFX));
            clip->AddEvent(engine::AnimationEvent(kCLIP_SECONDS, kEVENT_END));
            animation->AddClip(clip);
        }
        popup.m_Animation = animation;
    });
}
