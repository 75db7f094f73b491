/*
 * Drives the draw screen: a chosen banner row fills the screen, a draw becomes a server request,
 * and the rewards go to the presentation scene or straight to the result screen. UpdateGachaTab
 * stores the row in m_GachaData, which the timer, the draw and the popups read; it is cleared when
 * the banner ends, so they check it first. ProcessGacha settles cost, tickets and pity, ReqGacha
 * holds the input and fills m_GachaResult, and OnPresentationReady takes over. The ways out of a
 * draw have to go through ReleaseInput, or the interface stays dead.
 */
#include "client/features/gacha/Gacha.h"

#include <algorithm>

#include "client/app/SceneLoader.h"
#include "client/data/player/DataManager.h"
#include "client/foundation/core/TutorialHooks.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/ShopTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ContentsTables.h"
#include "client/data/tables/GachaTables.h"
#include "client/features/character/CharacterInformation.h"
#include "client/features/gacha/GachaBanners.h"
#include "client/features/gacha/GachaGuidingStory.h"
#include "client/features/gacha/GachaInfoPopup.h"
#include "client/features/gacha/GachaPickupPopup.h"
#include "client/features/gacha/GachaProgressBar.h"
#include "client/features/gacha/GachaPropertyBuyPopup.h"
#include "client/features/gacha/GachaResult.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/core/Utility.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/AnimationExtension.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/app/LobbyNavigation.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/AppEventManager.h"
#include "client/ui/common/CharacterGridListPopup.h"
#include "client/ui/common/CommonAssetSlot.h"
#include "client/ui/common/CommonPopup.h"
#include "client/ui/common/ShortcutUtility.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace {
constexpr int kSOUND_ESCAPE = 7;
constexpr int kTEXT_DAYS = 348003;
constexpr int kTEXT_DAYS_HOURS = 348004;
constexpr int kTEXT_MINUTES_SECONDS = 348006;
constexpr int kTEXT_SUB_PICKUP_TITLE = 348007;
constexpr int kTEXT_FULL_PITY_MESSAGE = 348025;
constexpr int kTEXT_FULL_PITY_TITLE = 348026;
constexpr int kTEXT_SUB_ESPER_DESC = 348035;
constexpr int kTEXT_SUB_GUIDE_DESC = 348036;
// From this many days on the hours are left out of the remaining time.
constexpr int kFIRST_DAYS_ONLY = 10;
constexpr const char* kEVENT_TICKET_KEY = "EventGachaTicketExchange";
constexpr const char* kREGULAR_TICKET_KEY = "RegularGachaTicketExchange";

// Pads with a leading zero: 7 becomes "07", 12 stays "12" and 123 is not cut.
std::string TwoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? std::string(2 - text.size(), '0') + text : text;
}

// The grade picture fitted to the height of the guide area's grade picture.
void UpdateSubGrade(engine::Image* image, const UserCharacterData& first, float height) {
    if (image) ResourcesLoad::UpdateActorGradeImage(image, first.GRADE(), height);
}
} // namespace

// ---- Banners and the screen's contents ------------------------------------

void Gacha::UpdateBanners(int selectBanner) {
    m_SelectedBanner = selectBanner;
    ++m_BannerUpdates;
    if (GachaBannerList* list = m_GachaBannerList.Get()) list->UpdateList(selectBanner);
}

void Gacha::UpdateGachaTab(const GachaData* gachaData) {
    // A null row leaves the banner now on screen untouched; ReceiveObject relies on this when an
    // advert leads to no banner.
    if (!gachaData) return;
    // 1. The banner, its featured characters and the sub pick-up area.
    m_GachaData = gachaData;
    m_SubPickup = gachaData->SubCharacters();
    // UpdateSubPickups dereferences the entries without checking them, so the nulls have to go
    // before it is called.
    std::erase(m_SubPickup, nullptr);
    m_MainPickup = gachaData->MainCharacter();
    UpdateSubPickups(m_SubPickup);
    // 2. The pity bar.
    if (GachaProgressBar* bar = m_GachaProgress.Get()) bar->UpdateProgress(gachaData);
    // 3. The remaining time of a limited banner.
    int64_t closeTime = 0;
    if (gachaData->CloseDateEpoch(closeTime)) {
        if (auto* root = m_GachaRestTimeRoot.Get()) root->SetActive(true);
        // UpdateRestTime can end in UpdateCompletely, which clears m_GachaData; the steps below
        // therefore read the `gachaData` parameter and not the field.
        UpdateRestTime(closeTime);
    } else if (auto* root = m_GachaRestTimeRoot.Get()) {
        root->SetActive(false);
    }
    // 4. The guiding-story strip of an esper pick-up.
    if (GachaGuidingStory* story = m_GachaGuidingStory.Get()) {
        if (gachaData->MainCharacterType == UserCharacterData::kCLASS::Esper) {
            story->UpdateGuidingStory(gachaData->MainCharacterID);
            story->Show();
        } else {
            story->Hide();
            // Hiding the strip is paired with stopping its scroll, as Gacha::Hide also does.
            story->StopScroll();
        }
    }
    // 5. The featured illustration of the banner's kind.
    for (const LimitedPickupSet& set : m_MainPickupSets) {
        GachaBackIllust* illust = set.PickupIllust.Get();
        if (!illust) continue;
        // The loop visits every set instead of stopping at the match, because the illustrations of
        // the other kinds have to be hidden.
        if (set.PickupType == gachaData->GachaType) {
            illust->UpdateIllust(gachaData, m_MainPickup, m_SubPickup);
            illust->Show();
        } else {
            illust->Hide();
        }
    }
    // 6. The illustration of an always-open banner, by name.
    for (const RegularPickupSet& set : m_RegularPickupSets) {
        GachaBackIllust* illust = set.PickupIllust.Get();
        if (!illust) continue;
        if (set.PrefabName == gachaData->PrefabRegular) {
            if (auto* regular = dynamic_cast<GachaBackIllustRegular*>(illust)) {
                // The row is the shared table row: the preview browses what this illustration shows.
                regular->UpdatePickupData(const_cast<GachaData&>(*gachaData));
            }
            illust->UpdateIllust(gachaData, m_MainPickup, m_SubPickup);
            illust->Show();
        } else {
            illust->Hide();
        }
    }
    // 7. The kind and the title.
    if (engine::Text* type = m_GachaType.Get()) type->SetText(gachaData->GachaTypeText());
    if (engine::Text* title = m_GachaTitle.Get()) title->SetText(TextManager::Instance()->GetBundleText(gachaData->BannerTitle));
    // 8. The currency counters of the banner's kind.
    const std::vector<int>& codes = gachaData->IsLimited() ? m_LimitedAssetIndexes : m_RegularAssetIndexes;
    // Slots and item codes are paired by position. With three slots and two codes the third slot
    // keeps what it had.
    for (size_t i = 0; i < m_AssetSlots.size(); ++i) {
        CommonAssetSlot* slot = m_AssetSlots[i].Get();
        if (!slot || i >= codes.size()) continue;
        slot->SetAssetIndex(codes[i]);
        slot->SetAssetType(CommonAssetSlot::kASSETS::Custom);
        slot->Refresh();
    }
    // 9. The ticket icons of the costs.
    for (size_t i = 0; i < m_TicketImages.size() && i < gachaData->GachaCostGroup.size(); ++i) {
        // A group may list several items, but the icon shows the first one. A missing or empty
        // group leaves the picture as it was.
        const CostGroup* cost = TableManager::Instance()->GetCostGroup(gachaData->GachaCostGroup[i].Value);
        if (!cost || cost->Item.empty()) continue;
        if (engine::Image* image = m_TicketImages[i].Get()) ResourcesLoad::UpdateItemImage(image, cost->Item.front().Index);
    }
}

// Shows the secondary featured characters in either the guide or the esper area. The class of the
// first entry decides for the whole list; an empty list, or a class that is neither, hides both
// areas.
void Gacha::UpdateSubPickups(const std::vector<const UserCharacterData*>& subs) {
    auto setActive = [](const engine::Ref<engine::SceneObject>& root, bool isActive) {
        if (auto* obj = root.Get()) obj->SetActive(isActive);
    };
    const UserCharacterData* first = subs.empty() ? nullptr : subs.front();
    const UserCharacterData::kCLASS kind = first ? first->CLASS() : UserCharacterData::kCLASS::None;
    TextManager* texts = TextManager::Instance();
    // The guide picture's height serves both areas, so esper grades come out equally tall. It is
    // read before either branch changes that picture, and is 0 when there is none.
    const float gradeHeight = m_SubGuidePickupGrade.Get() ? m_SubGuidePickupGrade->GetTransform()->SizeDelta().y : 0;
    // The title names the first character and counts the rest: three characters give the first
    // name and 2. For an empty list this is -1, but then neither branch that uses it is taken.
    const int others = static_cast<int>(subs.size()) - 1;
    if (kind == UserCharacterData::kCLASS::Guide) {
        setActive(m_SubEsperPickupRoot, false);
        setActive(m_SubGuidePickupRoot, true);
        for (size_t i = 0; i < m_SubGuidePickups.size(); ++i) {
            engine::Image* card = m_SubGuidePickups[i].Get();
            if (!card) continue;
            // Cells past the end of the list are switched off, so nothing from the previous banner
            // lingers. Characters beyond the number of cells get no picture but still count in the
            // title.
            card->GetSceneObject()->SetActive(i < subs.size());
            if (i < subs.size()) ResourcesLoad::UpdateGuideBanner(card, subs[i]->INDEX());
        }
        const auto* guide = TableManager::Instance()->GetGuideData(first->INDEX());
        if (engine::Text* title = m_SubGuidePickupTitle.Get())
            title->SetText(texts->GetBundleTextFormating(kTEXT_SUB_PICKUP_TITLE,
                                                         {texts->GetBundleText(guide ? guide->GuideNickname : 0), others}));
        if (engine::Text* desc = m_SubGuidePickupDesc.Get()) desc->SetText(texts->GetBundleText(kTEXT_SUB_GUIDE_DESC));
        UpdateSubGrade(m_SubGuidePickupGrade.Get(), *first, gradeHeight);
    } else if (kind == UserCharacterData::kCLASS::Esper) {
        setActive(m_SubGuidePickupRoot, false);
        setActive(m_SubEsperPickupRoot, true);
        for (size_t i = 0; i < m_SubEsperPickups.size(); ++i) {
            GachaOtherPickupEsper* cell = m_SubEsperPickups[i].Get();
            if (!cell) continue;
            // The same filling rule as for the guide cards: five cells and three characters leave
            // the last two switched off.
            cell->GetSceneObject()->SetActive(i < subs.size());
            if (i < subs.size()) cell->UpdatePickup(subs[i]->INDEX());
        }
        if (engine::Text* title = m_SubEsperPickupTitle.Get())
            title->SetText(texts->GetBundleTextFormating(kTEXT_SUB_PICKUP_TITLE, {texts->GetBundleText(first->NAME_INDEX()), others}));
        if (engine::Text* desc = m_SubEsperPickupDesc.Get()) desc->SetText(texts->GetBundleText(kTEXT_SUB_ESPER_DESC));
        UpdateSubGrade(m_SubEsperPickupGrade.Get(), *first, gradeHeight);
    } else {
        setActive(m_SubEsperPickupRoot, false);
        setActive(m_SubGuidePickupRoot, false);
    }
}

// ---- Remaining time -------------------------------------------------------

std::string Gacha::GetGachaRestTime(int64_t endTime) {
    const int64_t rest = endTime - ServerClock::GetKST();
    if (rest < 0) return std::string();
    int day = 0, hour = 0, min = 0, sec = 0;
    Utility::SplitEpochDate(rest, day, hour, min, sec);
    TextManager* texts = TextManager::Instance();
    if (day >= kFIRST_DAYS_ONLY) return texts->GetBundleTextFormating(kTEXT_DAYS, {TwoDigits(day)});
    if (day > 0 || hour > 0) return texts->GetBundleTextFormating(kTEXT_DAYS_HOURS, {TwoDigits(day), TwoDigits(hour)});
    return texts->GetBundleTextFormating(kTEXT_MINUTES_SECONDS, {TwoDigits(min), TwoDigits(sec)});
}

// Keeps the countdown running on each fixed step, but only for a banner that has a closing date.
void Gacha::FixedUpdate() {
    int64_t closeTime = 0;
    if (m_GachaData && m_GachaData->CloseDateEpoch(closeTime)) UpdateRestTime(closeTime);
}

void Gacha::UpdateRestTime(int64_t endTime) {
    // Exactly zero still counts as running; the banner ends once the server clock has passed its
    // closing time.
    if (endTime - ServerClock::GetKST() < 0) {
        UpdateCompletely();
        return;
    }
    if (engine::Text* text = m_GachaRestTime.Get()) text->SetText(GetGachaRestTime(endTime));
    if (auto* root = m_GachaRestTimeRoot.Get()) root->SetActive(true);
}

// Drops an ended banner and rebuilds the list from the banners still valid.
void Gacha::UpdateCompletely() {
    engine::Log::Info("gacha: banner " + std::to_string(m_GachaData ? m_GachaData->Index : 0) + " has ended");
    // Clearing the row also stops FixedUpdate from coming back here on each following step.
    m_GachaData = nullptr;
    // The list lets go of its slots before the pool they belong to is cleared. The new pool is
    // sized to the valid banners, with at least one even when none is left, and only then is the
    // list filled again with selection 0.
    if (GachaBannerList* list = m_GachaBannerList.Get()) list->ReleaseSlots();
    Pooling::Instance()->Clear<GachaBanner>();
    PrefabCreator::CreatePoolBundle<GachaBanner>(
        std::max<int>(1, static_cast<int>(TableManager::Instance()->GetValidGachaDatas().size())));
    if (GachaBannerList* list = m_GachaBannerList.Get()) list->UpdateList(0);
}

// ---- The draw -------------------------------------------------------------

void Gacha::ProcessGacha(int repeat, Action gachaProcessCallback) {
    if (!m_GachaData) return;
    TableManager* tables = TableManager::Instance();
    DataManager* data = DataManager::Instance();
    // 1. The cost of the draw count.
    const CostGroup* cost = tables->GetCostGroup(repeat == kGACHA_10TH ? m_GachaData->Gacha10thCost() : m_GachaData->GachaOnceCost());
    if (!cost) {
        engine::Log::Error("gacha: banner " + std::to_string(m_GachaData->Index) + " has no cost for " + std::to_string(repeat));
        return;
    }
    // 2. Short of tickets: the shop, or the ticket purchase.
    const bool isShort = std::any_of(cost->Item.begin(), cost->Item.end(),
                                     [data](const CostGroup::IndexQtyData& entry) { return data->GetUserItemQty(entry.Index) < entry.Qty; });
    if (isShort) {
        const std::string configKey = m_GachaData->IsLimited() ? kEVENT_TICKET_KEY : kREGULAR_TICKET_KEY;
        const ConfigData* row = tables->GetConfigData(configKey);
        // The config row leads to the shop product that sells the ticket. A missing or empty row
        // gives index 0, and a failed product lookup is logged below and ends the draw.
        const int productIndex = row && !row->ConfigValue.empty() ? row->ConfigValue.front().ToInt() : 0;
        const ShopData* product = tables->GetShopData(productIndex);
        if (!product) {
            engine::Log::Error("gacha: \"" + configKey + "\" names no shop product (" + std::to_string(productIndex) + ")");
            return;
        }
        // A true result means the shop route has taken over, so the ticket purchase below is
        // skipped.
        const bool handled = ShortcutUtility::TryOpenShop(
            product->BuyCostItem, product->BuyCostItemQty,
            [] { UIInstanceManager::Instance()->Notify<GachaResult>(GachaResult::kNOTIFY::CloseResult); }, nullptr);
        if (handled) return;
        int ticket = 0;
        // Only the product's first content matters: it is taken as the ticket, and the loop ends
        // at once.
        for (const ShopProductListData& content : tables->GetShopProductContents(product->ProductListGroup)) {
            ticket = content.RewardTypeParam;
            break;
        }
        // The shortfall of that ticket: a cost of 10 with 3 in hand needs 7. If the cost does not
        // list the ticket, this stays 0.
        int need = 0;
        for (const CostGroup::IndexQtyData& entry : cost->Item)
            if (entry.Index == ticket) need = entry.Qty - data->GetUserItemQty(ticket);
        // The key and the shortfall are captured by value, so the callback does not depend on this
        // call's locals.
        PrefabCreator::CreateOrGetBundleSUI<GachaPropertyBuyPopup>([configKey, need](GachaPropertyBuyPopup* popup) {
            UIOrderManager::Instance()->SetTopSUI(popup);
            popup->UpdatePurchaseUI(configKey, need);
            popup->Show();
        });
        return;
    }
    // 3. A full pity counter asks first.
    int pity = 0, pityMax = 0;
    m_GachaData->GetPityData(pity, pityMax);
    const std::shared_ptr<const UserGachaInfo> info = data->GetGachaInfo(m_GachaData->Index);
    // A banner without a stored draw record counts as 0 draws.
    const int drawCount = info ? info->drawCount : 0;
    // With a pity of 80, a counter at 79 draws straight away and one at 80 goes on to the
    // confirmation.
    if (drawCount < pity) {
        GachaAppEvent(repeat);
        ReqGacha(repeat, std::move(gachaProcessCallback));
        return;
    }
    engine::Ref<Gacha> self(this);
    TextManager* texts = TextManager::Instance();
    const std::string message = texts->GetBundleTextFormating(kTEXT_FULL_PITY_MESSAGE, {repeat});
    const std::string title = texts->GetBundleText(kTEXT_FULL_PITY_TITLE);
    // The callback is moved into the outer lambda, whose captures are const, so the confirm
    // handler inside takes a copy. Cancelling sends nothing, and confirming does nothing if the
    // screen has gone meanwhile.
    PrefabCreator::CreateOrGetSUI<CommonPopup>([self, repeat, message, title, callback = std::move(gachaProcessCallback)](CommonPopup* popup) {
        popup->SetEscapeEvent(true);
        popup->ShowConfirmCancelPopup(
            [self, repeat, callback] {
                if (Gacha* gacha = self.Get()) gacha->ReqGacha(repeat, callback);
            },
            nullptr, message, title, CommonPopupButton::kTYPE::Confirm, CommonPopupButton::kTYPE::Cancel);
    });
}

void Gacha::GachaAppEvent(int count) const {
    if (!m_GachaData) return;
    // While the tutorial runner plays, only a draw on an Always banner is reported, marked with
    // the tutorial suffix; draws on other kinds are not reported then.
    if (TutorialHooks::IsRunnerPlaying()) {
        if (m_GachaData->GachaType == GachaData::kTYPE::Always)
            AppEventManager::GachaAppEvent(m_GachaData->Index, count, AppEventManager::kGACHA_SUFFIX::TUTORIAL);
        return;
    }
    AppEventManager::GachaAppEvent(m_GachaData->Index, count, AppEventManager::kGACHA_SUFFIX::None);
}

// Switches the current event system off and remembers which one it was, so ReleaseInput turns on
// that same one even if another has become current since.
void Gacha::HoldInput() {
    engine::EventSystem* input = engine::EventSystem::Current();
    if (!input) return;
    m_HeldInput = engine::Ref<engine::EventSystem>(input);
    input->SetEnabled(false);
}

void Gacha::ReleaseInput() {
    if (engine::EventSystem* input = m_HeldInput.Get()) input->SetEnabled(true);
    // Forgetting the reference makes a second call do nothing. This matters because the end of the
    // scene, a failed request and OnDestroy can each get here.
    m_HeldInput = {};
}

void Gacha::ReqGacha(int repeat, Action gachaProcessCallback) {
    if (!m_GachaData) return;
    // Input goes off before the request leaves, so no second draw can be tapped while the answer
    // is on its way.
    HoldInput();
    engine::Ref<Gacha> self(this);
    NetworkManager::Instance()->ReqGacha(
        m_GachaData->Index, repeat, false,
        [self, callback = std::move(gachaProcessCallback)](const platform::JSONNode& answer, bool isError) {
            Gacha* gacha = self.Get();
            // An answer that arrives after the screen is gone is dropped; OnDestroy has already
            // given the input back.
            if (!gacha) return;
            if (isError) {
                gacha->ReleaseInput();
                return;
            }
            // The caller's callback runs only on success, and before the rewards are parsed.
            if (callback) callback();
            // An answer that cannot be parsed becomes an empty list, and the flow goes on to the
            // presentation instead of leaving the input held.
            gacha->m_GachaResult = DataManager::Instance()->ParseToRewardData(answer, false, false).value_or(std::vector<ViewRewardItem>{});
            gacha->OnPresentationReady();
        });
}

// Starts the presentation, either in a scene that is already loaded or by loading it first. If the
// scene cannot be had, the input is released and the results open directly, so a draw that has
// been paid for still shows its rewards.
void Gacha::OnPresentationReady() {
    engine::Ref<Gacha> self(this);
    auto present = [self] {
        Gacha* gacha = self.Get();
        if (!gacha) return;
        // Runs once the scene is up: the music changes, this camera's listener goes quiet, the
        // draw screen hides and the rewards are handed to the direction scene.
        SoundManager::Instance()->PlayBGMWithFade(kSOUND_GACHA_BGM, true, std::nullopt, kBGM_FADE);
        SetAudioListener(false);
        gacha->Hide();
        if (GachaDirectionScene* direction = GachaDirectionScene::Instance()) direction->UpdateResult(gacha->m_GachaResult);
    };
    auto listenForTheEnd = [self] {
        // Asked again here because on the loading route this runs after the load, which may have
        // ended without the scene.
        GachaSceneActivation* scene = GachaSceneActivation::Instance();
        if (!scene) {
            // The scene did not come: input back, and the results without their presentation.
            engine::Log::Error("gacha: the presentation scene is missing");
            if (Gacha* gacha = self.Get()) {
                gacha->ReleaseInput();
                gacha->OpenResult();
            }
            return;
        }
        scene->OnSceneDeactived.Add([self] {
            // SetAudioListener needs no Gacha object, so the sound returns even when the screen
            // has been destroyed; only the input needs the screen.
            SetAudioListener(true);
            if (Gacha* gacha = self.Get()) gacha->ReleaseInput();
        });
    };
    if (GachaSceneActivation* scene = GachaSceneActivation::Instance()) {
        // Both handlers are attached before SetActiveScene, otherwise the activation could pass
        // before anyone listens.
        listenForTheEnd();
        scene->OnSceneActived.Add(present);
        SetAudioListener(false);
        scene->SetActiveScene(true);
        return;
    }
    SceneLoader* loader = SceneLoader::HasInstance() ? SceneLoader::Instance() : nullptr;
    // Without a loader or a registered scene no load can end, so the callback below would not run
    // and the input would stay held.
    if (!loader || !engine::SceneManager::IsRegistered(EnumToString(kSCENE::Gacha_Cam))) {
        engine::Log::Error("gacha: the presentation scene cannot load");
        ReleaseInput();
        OpenResult();
        return;
    }
    loader->SceneLoadEndCallback.Add([present, listenForTheEnd] {
        // The end is hooked up before the presentation starts. If the scene is missing, this call
        // already opens the results, and the check below keeps `present` from running too.
        listenForTheEnd();
        if (GachaSceneActivation::IsValid()) present();
    });
    loader->LoadSceneAdditives(kSCENE::Gacha_Cam);
}

void Gacha::SetAudioListener(bool isActive) {
    // Works on the listener of whichever camera is the main one at the time of the call; without a
    // camera or a listener nothing happens.
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    if (auto* listener = camera->GetSceneObject()->GetComponent<engine::AudioListener>()) listener->SetEnabled(isActive);
}

// Shows m_GachaResult in the result screen and hides this one. It is reached by the
// ShowGachaResult notice and by the fallbacks of OnPresentationReady.
void Gacha::OpenResult() {
    engine::Ref<Gacha> self(this);
    PrefabCreator::CreateOrGetBundleSUI<GachaResult>([self](GachaResult* result) {
        Gacha* gacha = self.Get();
        if (!gacha) return;
        // The result screen may be one that already exists, so it is reset before it gets its
        // callback and the new rewards.
        result->ReInitialize();
        result->SetDisposeCallback([self] {
            Gacha* g = self.Get();
            if (!g) return;
            // The draw has moved the pity counter, so the bar is brought up to date before the
            // draw screen comes back.
            if (GachaProgressBar* bar = g->m_GachaProgress.Get()) bar->UpdateProgress(g->m_GachaData);
            g->Show();
        });
        result->UpdateResult(gacha->m_GachaData, gacha->m_GachaResult, false);
        result->Show();
        gacha->Hide();
    });
}

// ---- Messages -------------------------------------------------------------

void Gacha::Notify(const std::any& notice) {
    // The pointer form of any_cast yields null for a notice of another type, so foreign notices
    // are ignored without an exception.
    if (const auto* kind = std::any_cast<kNOTIFY>(&notice); kind && *kind == kNOTIFY::ShowGachaResult) OpenResult();
}

void Gacha::ReceiveObject(const std::any& message, SBehaviour* obj) {
    const auto* kind = std::any_cast<kNOTIFY>(&message);
    if (!kind) return;
    if (*kind == kNOTIFY::UpdateGachaTab) {
        if (auto* banner = dynamic_cast<GachaBanner*>(obj)) UpdateGachaTab(banner->Data());
        else if (auto* advert = dynamic_cast<GachaPickupPopup*>(obj)) {
            // An advert knows only its popup index; the popup row leads to the banner's id and
            // that to the banner row. A gap on the way ends in null, which UpdateGachaTab ignores.
            const GachaPopupData* row = TableManager::Instance()->GetGachaPopupData(advert->GachaPopupIndex());
            UpdateGachaTab(row ? TableManager::Instance()->GetGachaData(row->GACHAID) : nullptr);
        }
    } else if (*kind == kNOTIFY::ShowCharacterPreview) {
        if (auto* label = dynamic_cast<GachaPickupLabel*>(obj)) ShowCharacterPreview(label);
    }
}

engine::Routine Gacha::DelayHiding() {
    co_await engine::WaitSeconds(kPREVIEW_HIDE_DELAY);
    // The handle is cleared before hiding, so it is set only while a hide is still pending.
    m_DelayHidingRoutine = nullptr;
    Hide();
}

// Opens a character's preview over this screen and hides the screen a moment later, unless the
// preview is closed first.
void Gacha::ShowCharacterPreview(const GachaPickupLabel* label) {
    const UserCharacterData* pickup = label->Pickup();
    if (!pickup) return;
    engine::Ref<Gacha> self(this);
    // The banner is taken at the moment of the touch, so the preview keeps it even if m_GachaData
    // changes before the callback runs.
    const GachaData* gachaData = m_GachaData;
    PrefabCreator::CreateOrGetBundleSUI<CharacterInformation>([self, gachaData, pickup](CharacterInformation* preview) {
        Gacha* gacha = self.Get();
        if (!gacha) return;
        // A hide that is already pending is left to run, so repeated touches do not stack up
        // routines.
        if (!gacha->m_DelayHidingRoutine) gacha->m_DelayHidingRoutine = gacha->StartRoutine(gacha->DelayHiding());
        UIOrderManager::Instance()->SetTopSUI(preview);
        preview->UpdatePreview(gachaData, pickup);
        using kTAB = CharacterInformation::kTAB_TYPE;
        preview->ShowTabOnly({pickup->CLASS() == UserCharacterData::kCLASS::Guide ? kTAB::Nothing : kTAB::Esper});
        UIOrderManager::Instance()->SetTopSUI<CharacterGridListPopup>();
        preview->SetDisposeCallback([self] {
            Gacha* g = self.Get();
            if (!g) return;
            // If the preview closes before the delay is over, the pending hide must be stopped, or
            // it would hide the screen just after Show below.
            if (g->m_DelayHidingRoutine) g->StopRoutine(g->m_DelayHidingRoutine);
            g->m_DelayHidingRoutine = nullptr;
            g->Show();
        });
    });
}

// ---- Touches --------------------------------------------------------------

void Gacha::OnTouchHome() {
    // This screen runs its own closing steps first, and the remaining screens are escaped after
    // it.
    OnEscapeEvent();
    UIInstanceManager::Instance()->EscapeTopAll(true);
}

void Gacha::OnTouchShop() {
    LobbyNavigation::OpenShop();
}

void Gacha::OnTouchDetailInformation() {
    const GachaData* gachaData = m_GachaData;
    if (!gachaData) return;
    PrefabCreator::CreateOrGetBundleSUI<GachaInfoPopup>([gachaData](GachaInfoPopup* popup) {
        popup->UpdatePopup(gachaData);
        popup->Show();
    });
}

// ---- Lifecycle ------------------------------------------------------------

void Gacha::Initialization() {
    SUI::Initialization();
    // The end of the hide clip calls back through this action name, so the clip's event has to use
    // the same one.
    RegisterAction(kHIDE_END_ACTION, [this] { OnHideAnimationEnd(); });
    PrefabCreator::CreatePoolBundle<GachaOtherPickup>(2);
    PrefabCreator::CreatePoolBundle<GachaBanner>(3);
    for (const engine::Ref<CommonAssetSlot>& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->Initialize();
}

void Gacha::Show() {
    // The order manager's Begin and End calls enclose the whole change, so an early return added
    // between them would leave the change open. Hide follows the same pattern.
    UIOrderManager::Instance()->BeginChangeTopShowSUI();
    SUI::Show();
    // Undoes what OnEscapeEvent leaves behind: the blank cover comes off here, and IsEscapeEvent
    // below lets the screen be closed again.
    if (auto* blank = m_BlankInteraction.Get()) blank->SetActive(false);
    if (engine::Animation* animation = m_RootAnimation.Get(); animation && !m_AnimationShow.empty())
        AnimationExtension::PlayNaturally(*animation, m_AnimationShow);
    IsEscapeEvent = true;
    IsTopCheckable = true;
    UIOrderManager::Instance()->EndChangeTopShowSUI();
}

void Gacha::Hide() {
    UIOrderManager::Instance()->BeginChangeTopShowSUI();
    SUI::Hide();
    if (GachaGuidingStory* story = m_GachaGuidingStory.Get()) story->StopScroll();
    UIOrderManager::Instance()->EndChangeTopShowSUI();
}

void Gacha::OnEscapeEvent() {
    // The flag is cleared further down, so a second press while the hide clip plays does nothing
    // until Show sets it again.
    if (!IsEscapeEvent) return;
    SoundManager::Instance()->PlayUI(kSOUND_ESCAPE);
    // A presentation scene that is still loaded goes away together with the draw screen.
    if (GachaSceneActivation::IsValid() && SceneLoader::HasInstance()) SceneLoader::Instance()->UnloadScene(kSCENE::Gacha_Cam);
    engine::Animation* animation = m_RootAnimation.Get();
    // On an inactive object the clip would not run to its end event, so that case counts as having
    // no clip and the hiding is finished at once.
    const bool clip = animation && !m_AnimationHide.empty() && GetSceneObject()->ActiveInHierarchy();
    if (clip) AnimationExtension::PlayNaturally(*animation, m_AnimationHide);
    if (auto* blank = m_BlankInteraction.Get()) blank->SetActive(true);
    IsEscapeEvent = false;
    OnClose.Invoke();
    // The hide clip's end hides the screen; without one the end of hiding comes at once.
    if (!clip) OnHideAnimationEnd();
}

void Gacha::DisposeObject() {
    // The info popup's pools and the close listeners are released first, then the currency slots,
    // and the base class comes last.
    GachaInfoPopup::ClearPools();
    OnClose.Clear();
    for (const engine::Ref<CommonAssetSlot>& slot : m_AssetSlots)
        if (CommonAssetSlot* s = slot.Get()) s->DisposeObject();
    SUI::DisposeObject();
}

void Gacha::OnDestroy() {
    // A screen destroyed mid-draw gives the input back.
    ReleaseInput();
    SUI::OnDestroy();
}
