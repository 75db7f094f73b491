/*
 * Runs the pages that present one drawn result each, with short intros before an esper page and
 * reward toasts at the end of a page. UpdateUI looks up the table row for the result's tid, fills
 * the widgets and picks a clip by grade, and for espers by layout number too. Clip events come
 * back by name through the actions registered in Initialization. The flag m_IsAnimationEnd then
 * decides whether a touch jumps the clip to its end or asks GachaResult for the next result. Esper
 * layouts are read from a JSON resource on first use and kept.
 */
#include "client/features/gacha/GachaResultPages.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "client/data/tables/CharacterProfileTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/features/gacha/GachaResult.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/ui/common/RewardItem.h"
#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
using sceneobjects::SetActive;
void SendToResult(GachaResult::kNOTIFY notice) { UIInstanceManager::Instance()->Notify<GachaResult>(notice); }
// Works byte by byte, so only single-byte letters change: "Ann" becomes "ANN". The lambda takes
// unsigned char because std::toupper is undefined for negative values other than EOF.
std::string UpperEnglish(int textId) {
    std::string text = TextManager::Instance()->GetBundleENGText(textId);
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
// Takes the handlers out before calling them, so each runs once and a handler that adds to the
// same event registers for the next run. Clear is needed because a moved-from object is not
// guaranteed to be empty.
void RunOnce(engine::Event<>& list) {
    engine::Event<> running = std::move(list);
    list.Clear();
    running.Invoke();
}
// Lists the clip events that JumpToEnd runs by hand. Any other event, OnAnimationEnd included, is
// passed over there.
bool IsJumpEvent(const std::string& name) {
    return name == "OnFlareParticle" || name == "OnPlaySSRSound" || name == "OnNewTag";
}
} // namespace

// ---- Layouts ----------------------------------------------------------------

std::shared_ptr<GachaResultEsperSettings>& GachaResultEsperSettings::m_Instance() {
    // Built on the first call, so it does not depend on the order in which static objects are
    // initialised. It starts empty, which GetSettingData takes to mean not loaded yet.
    static std::shared_ptr<GachaResultEsperSettings> instance;
    return instance;
}

// Settings passed in here replace the cached ones and keep GetSettingData from reading the
// resource. Passing null makes the next lookup load it again.
void GachaResultEsperSettings::SetInstance(std::shared_ptr<GachaResultEsperSettings> settings) {
    m_Instance() = std::move(settings);
}

// The result is never null: missing text or a document that is not an object gives default
// settings. GetSettingData caches that result as well, so a failed load is not tried again on each
// lookup.
std::shared_ptr<GachaResultEsperSettings> GachaResultEsperSettings::Load() {
    auto settings = std::make_shared<GachaResultEsperSettings>();
    const std::optional<std::string> text = engine::Resources::LoadText(kRESOURCE_NAME);
    if (!text) return settings;
    // The false argument turns parse exceptions off. Broken text then yields a discarded value,
    // which the is_object test rejects just as it rejects an array.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object()) {
        engine::Log::Error(std::string(kRESOURCE_NAME) + " is not a JSON object; every esper takes the default layout");
        return settings;
    }
    // EsperIndex and Number may be absent and then read as 0, but when present they must be
    // numbers, since value throws on a mismatched type.
    auto read = [](const nlohmann::json& entry) {
        SettingData data;
        if (!entry.is_object()) return data;
        data.EsperIndex = entry.value("EsperIndex", 0);
        data.Number = entry.value("Number", 0);
        // The position is taken only from an array of exactly two numbers: [120, -40] is read,
        // while [120] leaves the default in place.
        if (const auto it = entry.find("StandingPosition"); it != entry.end() && it->is_array() && it->size() == 2 &&
                                                            (*it)[0].is_number() && (*it)[1].is_number())
            data.StandingPosition = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        return data;
    };
    if (const auto it = document.find("DefaultData"); it != document.end()) settings->m_DefaultData = read(*it);
    // The keys count from 1 and the lists from 0, so list 0 comes from "Type1Datas" and list 1
    // from "Type2Datas". A list that is absent stays empty.
    for (int list = 0; list < kLIST_COUNT; ++list) {
        const auto it = document.find("Type" + std::to_string(list + 1) + "Datas");
        if (it == document.end() || !it->is_array()) continue;
        for (const nlohmann::json& entry : *it) settings->m_TypeDatas[list].push_back(read(entry));
    }
    return settings;
}

// The first match in list order wins, and the number returned is the list's position plus one, not
// the Number in the entry. An esper found in "Type2Datas" gets 2 whatever its entry says. Only the
// default data keeps the Number read from the document.
GachaResultEsperSettings::SettingData GachaResultEsperSettings::GetSettingData(int esperIndex) {
    std::shared_ptr<GachaResultEsperSettings>& instance = m_Instance();
    if (!instance) instance = Load();
    for (int list = 0; list < kLIST_COUNT; ++list)
        for (const SettingData& entry : instance->m_TypeDatas[list])
            if (entry.EsperIndex == esperIndex) return {entry.EsperIndex, list + 1, entry.StandingPosition};
    return instance->m_DefaultData;
}

// ---- Photos ------------------------------------------------------------------

void GachaResultEsperPhotos::UpdatePhotos(const ActorData& esperData) {
    const ColorHelper::ColorPair pair = ColorHelper::ElementalGradientHelperVariant2(esperData.Elemental);
    const engine::Color top = pair.first.ToColor(), bottom = pair.second.ToColor();
    for (const engine::Ref<engine::Graphic>& graphic : m_ElementalGraphics)
        if (engine::Graphic* g = graphic.Get()) g->SetColor(top);
    for (const PhotoSlot& slot : m_Photos) {
        if (UIGradient* background = slot.Background.Get()) {
            // The colours are plain fields, so the dirty mark has to come after both of them for
            // the gradient to be rebuilt.
            background->ColorA = top;
            background->ColorB = bottom;
            background->SetVerticesDirty();
        }
        if (engine::Image* image = slot.Image.Get()) ResourcesLoad::UpdateGachaIllust(image, esperData.Index, slot.Number);
    }
    if (engine::Image* icon = m_SkillIcon.Get())
        ResourcesLoad::UpdateInGameUIImage(icon, "Icon_Battle_Ultimate_" + std::to_string(esperData.Index));
    // The row may be missing; the label is then blanked so that it does not keep the previous
    // esper's text.
    const CharacterData* character = TableManager::Instance()->GetCharacterData(esperData.Index);
    if (engine::Text* text = m_CharacterIPText.Get())
        text->SetText(character ? TextManager::Instance()->GetBundleText(character->Title_DESC) : std::string());
}

// ---- Toast ------------------------------------------------------------------

void GachaToastPopup::UpdateToast(const ViewRewardItem::SimpleItem& item) {
    // Both labels are written on every call, with an empty name for an unknown item, so a reused
    // toast does not carry over old text.
    TextManager* texts = TextManager::Instance();
    if (engine::Text* text = m_ItemClass.Get()) text->SetText(texts->GetBundleText(item.isMaxUpReward ? kTEXT_MAX_UP : kTEXT_ITEM));
    const Item* row = TableManager::Instance()->GetItem(item.tid);
    if (engine::Text* text = m_ItemName.Get()) text->SetText(row ? texts->GetBundleText(row->Index_Name) : std::string());
    if (RewardItem* icon = m_RewardItem.Get()) icon->UpdateRewardSlot(item.tid, item.count, kREWARD_TYPE::Item, 0.2f);
}

void GachaToastPopup::Show() {
    SBehaviour::Show();
    if (engine::Animation* animation = m_RootAnimation.Get()) {
        // Stopping first makes a toast that is shown again in the middle of its clip start from
        // the beginning.
        animation->Stop();
        animation->PlayAndSample(m_AnimationNameShow);
    }
}

// ---- Intros -----------------------------------------------------------------

void GachaResultIntro::Awake() { RegisterAction(kANIMATION_END, [this] { OnAnimationEnd(); }); }

// Handlers have to be added to OnAnimationEnded before this call. Without an animation, or when
// the clip does not start, the end is reported from inside it, so the chain goes on instead of
// waiting for a clip event.
void GachaResultIntro::PlayClip() {
    Show();
    engine::Animation* animation = m_Animation.Get();
    if (!animation || !animation->PlayAndSample(m_AnimationName)) OnAnimationEnd();
}

// RunOnce empties the event, so a second end report cannot continue the chain twice. Hide follows
// the handlers, so a handler must not start this same intro again: it would be hidden at once.
void GachaResultIntro::OnAnimationEnd() {
    RunOnce(OnAnimationEnded);
    Hide();
}

void GachaResultIntro::OnTouchSkip() {
    // Dropped first, so that an end event arriving after the skip finds no handler that would open
    // the page.
    OnAnimationEnded.Clear();
    Hide();
    SendToResult(GachaResult::kNOTIFY::SkipResult);
}

void GachaEsperType::UpdateUI(kELEMENTAL elemental) {
    m_Elemental = elemental;
    if (engine::Image* icon = m_Icon.Get()) ResourcesLoad::UpdateElementalIcon(icon, elemental, false);
    const ColorHelper::ColorPair pair = ColorHelper::ElementalIconGradientHelper(elemental);
    const engine::Color a = pair.first.ToColor(), b = pair.second.ToColor();
    // This gradient gets only its second colour and keeps the first as it was; the icon and frame
    // gradients below get both.
    if (UIGradient* gradient = m_TypeGradient.Get()) {
        gradient->ColorB = b;
        gradient->SetVerticesDirty();
    }
    for (UIGradient* gradient : {m_IconGradient.Get(), m_FrameGradient.Get()}) {
        if (!gradient) continue;
        gradient->ColorA = a;
        gradient->ColorB = b;
        gradient->SetVerticesDirty();
    }
    // Has to come last: with no clip to play it already runs the handlers and hides the intro.
    PlayClip();
}

// Uses the first text of the first matching row. If there is none the label is emptied, and the
// clip still plays so that the page behind it gets opened.
void GachaEsperScript::UpdateUI(const ViewRewardItem& gachaData) {
    std::string line;
    const auto* rows = TableManager::Instance()->GetCharacterTextDatas(gachaData.tid, CharacterTextData::kCHAR_TEXT_TYPE::Gacha_Script);
    if (rows && !rows->empty() && !rows->front().MatchingText.empty())
        line = TextManager::Instance()->GetBundleText(rows->front().MatchingText.front().Text);
    if (engine::Text* text = m_ScriptText.Get()) text->SetText(line);
    PlayClip();
}

// ---- Pages ------------------------------------------------------------------

void GachaResultPage::Initialization() {
    SUI::Initialization();
    UpdateUI(false, true);
    // These strings have to match the function names in the clips' events. The last three are also
    // compared in IsJumpEvent and JumpToEnd, so a rename must cover those too.
    RegisterAction("OnAnimationEnd", [this] { OnAnimationEnd(); });
    RegisterAction("OnPlaySSRSound", [this] { OnPlaySSRSound(); });
    RegisterAction("OnNewTag", [this] { OnNewTag(); });
    RegisterAction("OnFlareParticle", [this] { OnFlareParticle(); });
}

// On the first result the button fades in and takes no touches until the fade completes; on later
// results it is there at once.
void GachaResultPage::StartSkipButton(bool firstResult) {
    // A fade left over from an earlier page would go on changing the alpha that is set below.
    if (m_SkipFade) m_SkipFade->Kill();
    m_SkipFade = nullptr;
    engine::CanvasGroup* skip = m_SkipButton.Get();
    if (!skip) return;
    if (!firstResult) {
        skip->SetAlpha(1);
        skip->SetInteractable(true);
        skip->SetBlocksRaycasts(true);
        return;
    }
    skip->SetAlpha(0);
    skip->SetInteractable(false);
    skip->SetBlocksRaycasts(false);
    // The callback keeps a Ref instead of the raw pointer, because the button may be destroyed
    // before the fade ends.
    engine::Ref<engine::CanvasGroup> group(skip);
    m_SkipFade = engine::DOFade(skip, 1, kSKIP_FADE_SECONDS);
    m_SkipFade->SetEase(engine::kEASE::InQuart);
    m_SkipFade->OnComplete([group] {
        if (engine::CanvasGroup* g = group.Get()) {
            g->SetInteractable(true);
            g->SetBlocksRaycasts(true);
        }
    });
}

void GachaResultPage::SetFlare(bool on) {
    for (const engine::Ref<engine::SceneObject>& flare : m_FlareParticle) SetActive(flare, on);
}

void GachaResultPage::HideToasts() {
    for (const engine::Ref<GachaToastPopup>& toast : m_RewardToasts)
        if (GachaToastPopup* t = toast.Get()) t->Hide();
}

void GachaResultPage::OnTouchSkip() { SendToResult(GachaResult::kNOTIFY::SkipResult); }

// Toast i shows item i, up to the end of the shorter list: with three toasts, two items fill two
// of them, and five items leave the last two without a toast.
void GachaResultPage::OnAnimationEnd() {
    m_IsAnimationEnd = true;
    for (size_t i = 0; i < m_RewardToasts.size() && i < m_GachaData.getItem.size(); ++i) {
        GachaToastPopup* toast = m_RewardToasts[i].Get();
        if (!toast) continue;
        toast->UpdateToast(m_GachaData.getItem[i]);
        toast->Show();
    }
}

// Team values 2 to 6 have an effect of their own, so value 3 plays kSOUND_SSR_TEAM_BASE + 3, and
// any other value plays the common one. This rests on the numbers behind kTEAM_TYPE, so reordering
// that enum changes the sounds.
int GachaResultPage::SSRSound(kTEAM_TYPE team) {
    const int value = static_cast<int>(team);
    return value >= 2 && value <= 6 ? kSOUND_SSR_TEAM_BASE + value : kSOUND_SSR_COMMON;
}

// Serves R and SR as well as SSR. A result without a table row has grade None and plays nothing.
void GachaResultPage::OnPlaySSRSound() {
    SoundManager* sound = SoundManager::Instance();
    switch (Grade()) {
    case kGRADE::R: sound->PlayEffect(kSOUND_R); break;
    case kGRADE::SR: sound->PlayEffect(kSOUND_SR); break;
    case kGRADE::SSR: sound->PlayEffect(SSRSound(Team())); break;
    default: break;
    }
}

void GachaResultPage::OnNewTag() {
    if (m_GachaData.isFirst) SoundManager::Instance()->PlayEffect(kSOUND_NEW);
}

void GachaResultPage::OnFlareParticle() { SetFlare(true); }

// Moves the clip to its last frame and marks the page finished, even when there is no clip state.
// With runEvents it also runs the listed events that had not been reached: jumping at 1.2 seconds
// skips a flare event at 0.8 and runs a sound event at 1.5.
void GachaResultPage::JumpToEnd(engine::Animation* animation, bool runEvents) {
    engine::AnimationState* state = animation ? animation->GetState(m_CurrentAnimationName) : nullptr;
    // Read before SetTime below overwrites it, as it separates the events already run from those
    // still due.
    const float from = state ? state->Time() : 0;
    if (state) {
        state->SetTime(state->Length());
        // Applies the final pose now; the state is disabled next, so no later update would do it.
        animation->Sample();
        // Held at its end: the clip's own events are not run again on this path.
        state->SetEnabled(false);
    }
    m_IsAnimationEnd = true;
    // Completing the fade, instead of waiting for it, brings the skip button to its final state
    // together with the page.
    if (m_SkipFade) m_SkipFade->Complete();
    if (!runEvents || !state || !state->Clip()) return;
    for (const engine::AnimationEvent& event : state->Clip()->Events())
        if (event.Time >= from && IsJumpEvent(event.FunctionName)) {
            if (event.FunctionName == "OnFlareParticle") OnFlareParticle();
            else if (event.FunctionName == "OnPlaySSRSound") OnPlaySSRSound();
            else OnNewTag();
        }
}

// ---- Esper page ---------------------------------------------------------------

kGRADE GachaResultEsper::Grade() const { return m_EsperData ? m_EsperData->Grade : kGRADE::None; }
kTEAM_TYPE GachaResultEsper::Team() const { return m_EsperData ? m_EsperData->TeamType : kTEAM_TYPE::None; }

void GachaResultEsper::Initialization() {
    GachaResultPage::Initialization();
    SetActive(m_Root, false);
    // The canvases stay off until ShowRoot, so the page does not draw while the intros run. The
    // true argument includes inactive children.
    for (engine::Canvas* canvas : GetSceneObject()->GetComponentsInChildren<engine::Canvas>(true)) canvas->SetEnabled(false);
    // Called for its effect, not its result: it gives the art a material of its own, which
    // UpdateUI tests for before setting a texture.
    if (engine::Image* art = m_EsperStanding.Get()) art->GetMaterialInstance();
}

// Fills the page while its root is hidden, then starts the chain: type intro, script intro for SSR
// only, ShowRoot. When an intro is absent the chain moves straight on, possibly within this call.
// Without an actor row, Grade and Team give None.
void GachaResultEsper::UpdateUI(const ViewRewardItem& gachaData, bool firstResult) {
    StartSkipButton(firstResult);
    m_GachaData = gachaData;
    m_EsperData = TableManager::Instance()->GetActorData(gachaData.tid);
    m_IsAnimationEnd = false;
    SetFlare(false);
    HideToasts();
    SetActive(m_NewLabel, gachaData.isFirst);
    const kELEMENTAL elemental = m_EsperData ? m_EsperData->Elemental : kELEMENTAL::None;
    const kGRADE grade = Grade();

    const engine::Color tint = ColorHelper::ElementalGradientHelperVariant2(elemental).first.ToColor();
    for (const engine::Ref<engine::Graphic>& graphic : m_ElementalGraphics)
        if (engine::Graphic* g = graphic.Get()) g->SetColor(tint);
    for (const ElementalIcon& icon : m_ElementalIcons) SetActive(icon.Object, icon.Elemental == elemental);

    const GachaResultEsperSettings::SettingData layout = GachaResultEsperSettings::GetSettingData(gachaData.tid);
    m_LayoutNumber = layout.Number;
    for (const NumByPhotos& photos : m_Photos) {
        GachaResultEsperPhotos* strip = photos.Photos.Get();
        if (!strip) continue;
        // Only the strip whose Num equals the layout number is shown: layout 2 hides strips 1 and
        // 3.
        const bool shown = photos.Num == layout.Number;
        if (shown && m_EsperData) strip->UpdatePhotos(*m_EsperData);
        strip->GetSceneObject()->SetActive(shown);
    }
    // Cleared first, so that a layout and grade without an entry leave the name empty instead of
    // keeping the last result's clip. ShowRoot treats an empty name as an animation already
    // finished.
    m_CurrentAnimationName.clear();
    for (const GradeNumAnimation& entry : m_AnimationNames)
        if (entry.Num == layout.Number && entry.Grade == grade) {
            m_CurrentAnimationName = entry.AnimationName;
            break;
        }
    if (engine::Animation* animation = m_RootAnimation.Get(); animation && !m_CurrentAnimationName.empty())
        animation->Sample(m_CurrentAnimationName, 0);

    if (engine::Image* art = m_EsperStanding.Get()) {
        ResourcesLoad::UpdateGachaIllust(art, gachaData.tid);
        art->GetTransform()->SetAnchoredPosition(layout.StandingPosition);
        // Uses the sprite that UpdateGachaIllust has just set, so it must stay after that call.
        // The additive image below copies the sprite and size for the same reason.
        if (art->HasOwnMaterial() && art->GetSprite())
            art->GetMaterialInstance()->SetTexture("_MainTexture", std::make_shared<engine::AssetObject>(art->GetSprite()->Name()));
        if (engine::Image* additive = m_EsperStandingAdditive.Get()) {
            additive->SetSprite(art->GetSprite());
            additive->GetTransform()->SetSizeDelta(art->GetTransform()->SizeDelta());
        }
    }
    for (const GradeImage& image : m_GradeImages) SetActive(image.Root, image.Grade == grade);
    if (engine::Image* logo = m_TeamLogo.Get()) ResourcesLoad::UpdateTeamLogo(logo, Team(), true);
    if (engine::Image* background = m_TeamBackground.Get()) ResourcesLoad::UpdateGachaTeamBG(background, Team());
    const int nameId = m_EsperData ? m_EsperData->NAME_INDEX() : 0;
    if (engine::Text* name = m_EsperName.Get()) name->SetText(TextManager::Instance()->GetBundleText(nameId));
    if (engine::Text* name = m_EsperNameUppercase.Get()) name->SetText(UpperEnglish(nameId));

    SetActive(m_Root, false);
    // The handlers can run long after this call has returned, so they hold a Ref and check it
    // instead of capturing this.
    engine::Ref<GachaResultEsper> self(this);
    auto afterIntro = [self] {
        GachaResultEsper* page = self.Get();
        if (!page) return;
        GachaEsperScript* script = page->m_EsperScript.Get();
        if (page->Grade() == kGRADE::SSR && script) {
            // Added before the script's UpdateUI, which can report its end before it returns.
            script->OnAnimationEnded.Add([self] {
                if (GachaResultEsper* p = self.Get()) p->ShowRoot();
            });
            script->UpdateUI(page->m_GachaData);
            return;
        }
        page->ShowRoot();
    };
    if (GachaEsperType* intro = m_EsperType.Get()) {
        // A handler left from a result whose intro never ended would otherwise run along with the
        // new one.
        intro->OnAnimationEnded.Clear();
        intro->OnAnimationEnded.Add(afterIntro);
        intro->UpdateUI(elemental);
    } else {
        afterIntro();
    }
}

// The last step of the chain. With no clip to play it ends the animation itself, so the toasts
// appear and the next touch can move on.
void GachaResultEsper::ShowRoot() {
    for (engine::Canvas* canvas : GetSceneObject()->GetComponentsInChildren<engine::Canvas>(true)) canvas->SetEnabled(true);
    SetActive(m_Root, true);
    m_IsAnimationEnd = false;
    engine::Animation* animation = m_RootAnimation.Get();
    if (!animation || m_CurrentAnimationName.empty() || !animation->PlayAndSample(m_CurrentAnimationName)) OnAnimationEnd();
}

void GachaResultEsper::Show() { SUI::Show(); }

void GachaResultEsper::Hide() {
    HideToasts();
    // Emptying both events cuts the chain, so an intro that ends later cannot open the root of a
    // hidden page.
    if (GachaEsperType* intro = m_EsperType.Get()) intro->OnAnimationEnded.Clear();
    if (GachaEsperScript* script = m_EsperScript.Get()) script->OnAnimationEnded.Clear();
    for (engine::Canvas* canvas : GetSceneObject()->GetComponentsInChildren<engine::Canvas>(true)) canvas->SetEnabled(false);
    SUI::Hide();
}

// While the clip runs, a touch jumps to its end; the touch after that asks for the next result.
void GachaResultEsper::OnTouchNext() {
    if (m_IsAnimationEnd) {
        // Hidden before the notice goes out, so that if this page is shown again in answer to it,
        // the hide does not undo that.
        Hide();
        SendToResult(GachaResult::kNOTIFY::NextResult);
        return;
    }
    engine::Animation* animation = m_RootAnimation.Get();
    // When the clip is not playing, JumpToEnd still finishes the page but runs none of its events.
    const bool playing = animation && animation->IsPlaying(m_CurrentAnimationName);
    JumpToEnd(animation, playing);
}

// ---- Guide page ---------------------------------------------------------------

kGRADE GachaResultGuide::Grade() const { return m_GuideData ? m_GuideData->Grade : kGRADE::None; }
kTEAM_TYPE GachaResultGuide::Team() const { return m_GuideData ? m_GuideData->TeamType : kTEAM_TYPE::None; }

// Guides have no intro, so the clip is started here and not in a later step as on the esper page.
void GachaResultGuide::UpdateUI(const ViewRewardItem& gachaData, bool firstResult) {
    StartSkipButton(firstResult);
    m_GachaData = gachaData;
    m_IsAnimationEnd = false;
    for (const engine::Ref<engine::SceneObject>& root : m_GradeRoots) SetActive(root, false);
    SetActive(m_NewLabel, gachaData.isFirst);
    m_GuideData = TableManager::Instance()->GetGuideData(gachaData.tid);
    // Must come before the clip is started below: if that fails, OnAnimationEnd shows the new
    // toasts within this call.
    HideToasts();
    if (engine::Image* card = m_GuideCard.Get()) ResourcesLoad::UpdateGachaResultSlot(card, UserCharacterData::kCLASS::Guide, gachaData.tid);

    const kGRADE grade = Grade();
    // A guide without a table row has grade None and so takes kCOLOR_OTHER, like any grade below
    // SR.
    const char* hex = grade == kGRADE::SSR ? kCOLOR_SSR : grade == kGRADE::SR ? kCOLOR_SR : kCOLOR_OTHER;
    const engine::Color colour = ColorHelper::HexToColor(hex, 255).ToColor();
    for (const engine::Ref<engine::Graphic>& graphic : m_GradeGraphics)
        if (engine::Graphic* g = graphic.Get()) g->SetColor(colour);

    TextManager* texts = TextManager::Instance();
    const int nameId = m_GuideData ? m_GuideData->NAME_INDEX() : 0;
    if (engine::Text* text = m_GuideName.Get()) text->SetText(texts->GetBundleText(nameId));
    if (engine::Text* text = m_GuideSubtitle.Get()) text->SetText(m_GuideData ? texts->GetBundleText(m_GuideData->GuideNickname) : "");
    if (engine::Text* text = m_GuideNameUpperCase.Get()) text->SetText(UpperEnglish(nameId));
    // This row is found through the guide's GuideGroupID, not through the tid of the result. If
    // either row is missing the label is blanked.
    const CharacterData* character = m_GuideData ? TableManager::Instance()->GetCharacterData(m_GuideData->GuideGroupID) : nullptr;
    if (engine::Text* text = m_GuideIPText.Get()) text->SetText(character ? texts->GetBundleText(character->Title_DESC) : "");
    if (engine::Image* logo = m_TeamLogo.Get()) ResourcesLoad::UpdateTeamLogo(logo, Team(), true);
    // Guides share one background whatever their team.
    if (engine::Image* background = m_TeamBackground.Get()) ResourcesLoad::UpdateGachaTeamBG(background, kTEAM_TYPE::None);

    // The clip depends on the grade alone, and the first entry wins. An empty name leads to
    // OnAnimationEnd below.
    m_CurrentAnimationName.clear();
    for (const AnimationNameGrade& entry : m_AnimationNames)
        if (entry.Grade == grade) {
            m_CurrentAnimationName = entry.Name;
            break;
        }
    // Switched off before the clip starts, because one of the clip's events switches it on.
    SetFlare(false);
    engine::Animation* animation = m_Animation.Get();
    if (!animation || m_CurrentAnimationName.empty() || !animation->PlayAndSample(m_CurrentAnimationName)) OnAnimationEnd();
}

void GachaResultGuide::Show() {
    for (engine::Canvas* canvas : GetSceneObject()->GetComponentsInChildren<engine::Canvas>(true)) canvas->SetEnabled(true);
    // UpdateUI may have started the clip without its time having moved yet. The first frame is
    // then applied again now that the canvases are on; a clip under way or finished is left as it
    // is.
    if (engine::Animation* animation = m_Animation.Get(); animation && !m_CurrentAnimationName.empty() && !m_IsAnimationEnd)
        if (engine::AnimationState* state = animation->GetState(m_CurrentAnimationName); state && state->Time() == 0)
            animation->Sample(m_CurrentAnimationName, 0);
    SUI::Show();
}

void GachaResultGuide::Hide() {
    HideToasts();
    for (engine::Canvas* canvas : GetSceneObject()->GetComponentsInChildren<engine::Canvas>(true)) canvas->SetEnabled(false);
    SUI::Hide();
}

// Unlike the esper page, this one does not hide itself before sending NextResult. JumpToEnd gets
// true in every case, so events not yet reached are run whether or not the clip is playing.
void GachaResultGuide::OnTouchNext() {
    if (m_IsAnimationEnd) {
        SendToResult(GachaResult::kNOTIFY::NextResult);
        return;
    }
    JumpToEnd(m_Animation.Get(), true);
}
