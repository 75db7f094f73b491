/*
 * Shows how far a banner's draws have come towards its pity, cycles through the faces that pity
 * can give, and requests the pity draw when it is reached. UpdateProgress is the entry point: it
 * sets the text, gauge and colours, decides m_IsOnPity, rebuilds the candidates and restarts the
 * face routine. OnTouchPity relies on that flag, and once the result screen is disposed it calls
 * UpdateProgress again. The routine reads the candidate list between frames, so the list and the
 * routine have to be replaced together.
 */
#include "client/features/gacha/GachaProgressBar.h"

#include <algorithm>
#include <tuple>

#include "client/data/player/DataManager.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/features/gacha/Gacha.h"
#include "client/features/gacha/GachaResult.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/UIGradient.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/AppEventManager.h"
#include "client/ui/common/RewardItem.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace {
constexpr int kSOUND_NOT_READY = 13;
constexpr int kSOUND_PITY = 11000;
// Goes only into the app event; the number of draws that pity needs comes from GetPityData.
constexpr int kPITY_DRAW_COUNT = 10;

using Result = GachaListData::Result;

// A missing table row and a result that is neither guide nor esper both give None, so sorting
// needs no check of its own.
kGRADE GradeOf(const Result& result) {
    TableManager* tables = TableManager::Instance();
    if (result.Type == Result::kTYPE::Guide) {
        const GuideData* guide = tables->GetGuideData(result.TypeIndex);
        return guide ? guide->Grade : kGRADE::None;
    }
    if (result.Type == Result::kTYPE::Esper) {
        const ActorData* actor = tables->GetActorData(result.TypeIndex);
        return actor ? actor->Grade : kGRADE::None;
    }
    return kGRADE::None;
}
} // namespace

// Guides are identified by their group and not their own index; other results keep their index. A
// guide without a row gives 0.
int GachaProgressBar::ToCharacterIndex(const Result& result) {
    if (result.Type == Result::kTYPE::Guide) {
        const GuideData* guide = TableManager::Instance()->GetGuideData(result.TypeIndex);
        return guide ? guide->GuideGroupID : 0;
    }
    return result.TypeIndex;
}

std::vector<GachaProgressBar::PityCharacter> GachaProgressBar::PityCandidates(const GachaData& gachaData) {
    TableManager* tables = TableManager::Instance();
    std::vector<Result> results;
    for (const GachaData::ProbSet& set : gachaData.Gacha) {
        const auto entries = tables->GetGachaListDatas(set.List, true);
        if (!entries) continue;
        for (const GachaListData* entry : *entries)
            if (entry && entry->IsPity) results.push_back(entry->Get);
    }
    // The featured character last; then grade falling, espers first, index rising.
    auto key = [&gachaData](const Result& r) {
        // Tuples compare from left to right. False sorts before true, which puts the main
        // character last, and the grade is negated so that higher comes first: values 5 and 4
        // become -5 and -4.
        return std::make_tuple(r.TypeIndex == gachaData.MainCharacterID, -static_cast<int>(GradeOf(r)),
                               static_cast<int>(r.Type), ToCharacterIndex(r));
    };
    // Being stable, the sort leaves results with equal keys in the order of the tables.
    std::stable_sort(results.begin(), results.end(), [&key](const Result& a, const Result& b) { return key(a) < key(b); });
    std::vector<PityCharacter> characters;
    // Results whose row is missing are dropped here, so the list can be shorter than the results,
    // or empty.
    for (const Result& r : results) {
        if (r.Type == Result::kTYPE::Guide) {
            if (const GuideData* guide = tables->GetGuideData(r.TypeIndex)) characters.push_back({guide->GuideGroupID, guide->Grade});
        } else if (const ActorData* actor = tables->GetActorData(r.TypeIndex)) {
            characters.push_back({actor->Index, actor->Grade});
        }
    }
    return characters;
}

void GachaProgressBar::UpdateProgress(const GachaData* gachaData) {
    // Stored even when null, so that OnTouchPity also knows there is no banner; the display then
    // stays as it was.
    m_Data = gachaData;
    if (!gachaData) return;
    int pity = 0, pityMax = 0;
    gachaData->GetPityData(pity, pityMax);
    const auto info = DataManager::Instance()->GetGachaInfo(gachaData->Index);
    const int64_t drawCount = info ? info->drawCount : 0;
    // The shown count stops at the pity times its maximum: with a pity of 100, a maximum of 3 and
    // 350 draws it reads 300. Widening before the multiplication keeps the product from
    // overflowing an int.
    const int64_t shown = std::min<int64_t>(drawCount, static_cast<int64_t>(pity) * pityMax);
    if (engine::Text* text = m_ProgressText.Get())
        text->SetText(TextManager::Instance()->GetBundleTextFormating(kTEXT_PROGRESS, {shown, pity}));
    // Without a pity (its row missing) there is nothing to fill and no pity draw.
    const float fill = pity > 0 ? std::min(static_cast<float>(drawCount) / static_cast<float>(pity), 1.0f) : 0.0f;
    if (engine::Image* gauge = m_ProgressGauge.Get()) gauge->SetFillAmount(fill);
    // With a pity of 100, 60 draws fill the gauge to 0.6 and leave this false; 150 draws cap the
    // fill at 1 and make it true.
    m_IsOnPity = pity > 0 && drawCount >= pity;
    const ColorRamp& ramp = m_IsOnPity ? m_GradientOn : m_GradientOff;
    if (UIGradient* background = m_BackgroundGradient.Get()) {
        background->ColorA = ramp.A;
        background->ColorB = ramp.B;
        // The colours are plain fields, so the gradient has to be told to rebuild its vertices
        // before they show.
        background->SetVerticesDirty();
    }
    if (auto* on = m_ProgressOn.Get()) on->SetActive(m_IsOnPity);
    // A bar without a face image needs no candidates and never starts the routine from here.
    if (!m_FaceImage.Get()) return;
    m_PityCharacters = PityCandidates(*gachaData);
    // An active bar drops its old routine before that can resume with a position from the previous
    // list. In an inactive bar, OnDisable has already stopped it.
    if (GetSceneObject()->ActiveInHierarchy()) {
        StopShowProfileIcon();
        ShowProfileIcon();
    }
}

// The position is not checked, so callers must keep it below the number of candidates.
void GachaProgressBar::ShowCandidate(size_t position) {
    const PityCharacter& candidate = m_PityCharacters[position];
    m_ShownCandidate = static_cast<int>(position);
    ResourcesLoad::UpdateProfileIcon(m_FaceImage.Get(), candidate.Index);
}

void GachaProgressBar::ShowProfileIcon() {
    if (m_PityCharacters.empty()) {
        m_ShowProfileIcon = nullptr;
        return;
    }
    ShowCandidate(0);
    // A routine stopped in the middle of a fade leaves the face partly clear; this restores it.
    if (engine::Image* face = m_FaceImage.Get()) face->SetColor(engine::Color::White());
    RewardItem::ApplyColorByGrade(m_FaceBackground.Get(), m_DivideLines, m_PityCharacters.front().Grade, 1);
    // One candidate has nothing to alternate with, so its face simply stays.
    if (m_PityCharacters.size() == 1) {
        m_ShowProfileIcon = nullptr;
        return;
    }
    m_ShowProfileIcon = StartRoutine(FaceCycle());
}

void GachaProgressBar::StopShowProfileIcon() {
    if (m_ShowProfileIcon) StopRoutine(m_ShowProfileIcon);
    m_ShowProfileIcon = nullptr;
}

// Holds a face, fades it out, swaps it while clear and fades the next one in, until it is stopped
// or the image is gone. It begins at 0, the face ShowProfileIcon has just shown.
engine::Routine GachaProgressBar::FaceCycle() {
    size_t position = 0;
    while (true) {
        co_await engine::WaitSeconds(kFACE_HOLD);
        // Wraps round: with three candidates, 0, 1, 2 and then 0 again. The size cannot be zero,
        // since the routine starts only with two or more.
        position = (position + 1) % m_PityCharacters.size();
        engine::Image* face = m_FaceImage.Get();
        if (!face) break;
        // The time is added after the wait and the ratio is clamped, so the last step lands
        // exactly on the end colour even when a long frame overshoots.
        for (float elapsed = 0; elapsed < kFACE_FADE;) {
            co_await engine::NextFrame();
            elapsed += engine::Time::DeltaTime();
            face->SetColor(engine::Color::Lerp(engine::Color::White(), kWHITE_CLEAR, std::clamp(elapsed / kFACE_FADE, 0.0f, 1.0f)));
        }
        ShowCandidate(position);
        const kGRADE grade = m_PityCharacters[position].Grade;
        const auto backgroundTarget = ColorHelper::GradeToInventorySlotColor(grade);
        const engine::Color lineTarget = ColorHelper::GradeToSlotColor(grade).second.ToColor();
        UIGradient* background = m_FaceBackground.Get();
        // The starting colours are taken once before the loop; reading them in every frame would
        // blend from colours already blended. The first divide line stands for all of them, as
        // they are coloured alike.
        const engine::Color fromA = background ? background->ColorA : engine::Color::White();
        const engine::Color fromB = background ? background->ColorB : engine::Color::White();
        const engine::Color fromLine = !m_DivideLines.empty() && m_DivideLines.front().Get() ? m_DivideLines.front()->GetColor()
                                                                                              : engine::Color::White();
        for (float elapsed = 0; elapsed < kFACE_FADE;) {
            co_await engine::NextFrame();
            elapsed += engine::Time::DeltaTime();
            const float t = std::clamp(elapsed / kFACE_FADE, 0.0f, 1.0f);
            face->SetColor(engine::Color::Lerp(kWHITE_CLEAR, engine::Color::White(), t));
            if (background) {
                background->ColorA = engine::Color::Lerp(fromA, backgroundTarget.first.ToColor(), t);
                background->ColorB = engine::Color::Lerp(fromB, backgroundTarget.second.ToColor(), t);
                background->SetVerticesDirty();
            }
            for (const engine::Ref<engine::Image>& line : m_DivideLines)
                if (engine::Image* l = line.Get()) l->SetColor(engine::Color::Lerp(fromLine, lineTarget, t));
        }
    }
    // Reached only through the break; clearing the handle keeps StopShowProfileIcon from stopping
    // a finished routine.
    m_ShowProfileIcon = nullptr;
}

void GachaProgressBar::OnDisable() {
    StopShowProfileIcon();
    SBehaviour::OnDisable();
}

void GachaProgressBar::OnTouchPity() {
    if (!m_Data) return;
    // Judged by the last UpdateProgress, not by a fresh count.
    if (!m_IsOnPity) {
        SoundManager::Instance()->PlayUI(kSOUND_NOT_READY);
        return;
    }
    SoundManager::Instance()->PlayEffect(kSOUND_PITY);
    AppEventManager::GachaAppEvent(m_Data->Index, kPITY_DRAW_COUNT, AppEventManager::kGACHA_SUFFIX::MAX);
    engine::Ref<GachaProgressBar> self(this);
    NetworkManager::Instance()->ReqGachaPity(m_Data->Index, [self](const platform::JSONNode& answer, bool isError) {
        GachaProgressBar* bar = self.Get();
        // On an error, or when the bar is gone, the gacha screen stays as it is and no result
        // opens.
        if (isError || !bar) return;
        UIInstanceManager::Instance()->Hide<Gacha>();
        // An answer that cannot be parsed becomes an empty list, and the result screen still opens
        // with it.
        const std::vector<ViewRewardItem> rewards =
            DataManager::Instance()->ParseToRewardData(answer, false, false).value_or(std::vector<ViewRewardItem>{});
        // Copied out of the bar because the callbacks below can run after the bar has been
        // destroyed.
        const GachaData* gachaData = bar->m_Data;
        PrefabCreator::CreateOrGetBundleSUI<GachaResult>([self, gachaData, rewards](GachaResult* result) {
            SoundManager* sound = SoundManager::Instance();
            // Music that is already playing goes on without starting over.
            if (!sound->IsPlayingBGM(Gacha::kSOUND_GACHA_BGM))
                sound->PlayBGMWithFade(Gacha::kSOUND_GACHA_BGM, true, std::nullopt, Gacha::kBGM_FADE);
            // The call may return an existing screen, so it is reset before the callback and the
            // rewards are set.
            result->ReInitialize();
            result->SetDisposeCallback([self, gachaData] {
                // The screen is shown first because UpdateProgress restarts the faces only while
                // the bar is active. The update then reads the draw count anew.
                UIInstanceManager::Instance()->Show<Gacha>();
                if (GachaProgressBar* b = self.Get()) b->UpdateProgress(gachaData);
            });
            result->UpdateResult(gachaData, rewards, true);
            result->Show();
        });
    });
}
