/*
 * Shows the server's notices as a popup with one page for each. Initialization hides the popup,
 * starts loading the banners and lays out the page dots; once each banner has answered,
 * GetAllNoticeSprite raises m_IsLoadEnd and fades the popup in. UpdateUI draws the page at
 * m_CurrentIndex and leaves the image to ShowBanner, which waits for that flag. The arrows move
 * the index and draw again. DisposeObject hands the dots back and resets the flags, so that
 * answers still under way are dropped.
 */
#include "client/app/GameNoticePopup.h"

#include "client/app/NoticeImageCache.h"
#include "client/data/player/DataManager.h"
#include "client/data/player/LocalData.h"
#include "client/data/player/UserProgressData.h"
#include "client/foundation/core/ServerClock.h"
#include "client/foundation/core/Utility.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Toggle.h"
#include "platform/DateTime.h"

namespace {
constexpr int kSOUND_CLOSE = 5;
// Length of both the show and the hide fade.
constexpr float kCLIP_SECONDS = 0.2f;
// Korean time, in which the end dates are shown.
constexpr int64_t kKST_OFFSET_MS = 32'400'000;

// Scales the 0 to 255 channels to 0 to 1: the 80 in "#808080" is 128, which gives 128 / 255, about
// 0.5. The alpha is 1 whatever the text holds.
engine::Color ColorOf(const char* hex) {
    const engine::Color32 c = ColorHelper::HexToColor(hex);
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
}

// An image over the whole texture, pivot at the centre.
std::shared_ptr<engine::Sprite> SpriteOf(const engine::LoadedTexture2D& texture) {
    return std::make_shared<engine::Sprite>(texture.Name(), texture.Width(), texture.Height(), 0.5f, 0.5f, texture.Name());
}
} // namespace

void GameNoticeIndicatorSlot::SetCurrent(bool isCurrent) {
    if (engine::Image* image = m_Image.Get())
        image->SetColor(ColorOf(isCurrent ? GameNoticeIndicatorSlot::kENABLE_COLOR : GameNoticeIndicatorSlot::kDISABLE_COLOR));
}

// Rebuilds the list at each call and drops null entries, so a page index counts positions in this
// filtered list: from {A, null, B}, B is page 1. The list may differ between two calls, which is
// why callers check m_CurrentIndex against the fresh size.
std::vector<std::shared_ptr<NotificationData>> GameNoticePopup::Notices() const {
    std::vector<std::shared_ptr<NotificationData>> out;
    if (const auto& list = DataManager::Instance()->NotificationData())
        for (const auto& notice : *list)
            if (notice) out.push_back(notice);
    return out;
}

void GameNoticePopup::Initialization() {
    SUI::Initialization();
    if (engine::Image* background = m_ImageOfBackground.Get()) {
        // Only the alpha is replaced; the template's colour stays.
        engine::Color color = background->GetColor();
        color.a = kBACKGROUND_ALPHA;
        background->SetColor(color);
    }
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->SetAlpha(0);
    const std::vector<std::shared_ptr<NotificationData>> notices = Notices();
    // -1 stands for no page. UpdateUI and the touch handlers for the arrows and the link return
    // early on it.
    m_CurrentIndex = notices.empty() ? -1 : 0;
    m_IsLoadEnd = false;
    PrefabCreator::CreatePoolBundle<GameNoticeIndicatorSlot>(1);
    // With no notices there is nothing to wait for, so the routine goes straight to the show clip.
    StartRoutine(GetAllNoticeSprite());
    if (engine::Transform* root = m_RootOfIndicator.Get())
        for (size_t i = 0; i < notices.size(); ++i) {
            GameNoticeIndicatorSlot* slot = Pooling::Instance()->Pop<GameNoticeIndicatorSlot>(root);
            // Without the pack's dot the page is still marked, by a plain one.
            if (!slot) {
                engine::SceneObject* dot = UIChild(root, "Indicator", {24, 24});
                slot = dot->AddComponent<GameNoticeIndicatorSlot>();
                // The slot template does not run for this plain dot, so its image is set by hand;
                // without it SetCurrent would do nothing.
                slot->m_Image = dot->AddComponent<engine::Image>();
            }
            slot->Show();
            // A pooled dot may still carry the index of an earlier popup. UpdateUI finds the
            // current dot by this number.
            slot->m_Index = static_cast<int>(i);
            m_ListOfIndicatorSlot.push_back(slot);
        }
}

engine::Routine GameNoticePopup::GetAllNoticeSprite() {
    m_IsLoading = true;
    m_Loading.clear();
    const std::vector<std::shared_ptr<NotificationData>> notices = Notices();
    // The table is filled before the first request, because GetNoticeSprite can answer inside the
    // call and the answer marks its entry by index.
    for (const auto& notice : notices) m_Loading.push_back({notice->name, false});
    engine::Ref<GameNoticePopup> self(this);
    for (size_t i = 0; i < notices.size(); ++i)
        GetNoticeSprite(*notices[i], [self, i, name = notices[i]->name](std::shared_ptr<engine::Sprite> sprite) {
            GameNoticePopup* popup = self.Get();
            // DisposeObject clears m_IsLoading, so an answer that comes after it is ignored even
            // while the object still exists.
            if (!popup || !popup->m_IsLoading || i >= popup->m_Loading.size()) return;
            // Images are stored in the order they arrive, not in page order, so each one carries
            // its notice's name for ShowBanner to search by.
            popup->m_ListOfNoticeSprite.emplace_back(name, std::move(sprite));
            popup->m_Loading[i].isDone = true;
        });
    while (std::ranges::any_of(m_Loading, [](const CoroutineDone& d) { return !d.isDone; })) co_await engine::NextFrame();
    m_IsLoading = false;
    // Releases the ShowBanner routines that have been waiting since UpdateUI.
    m_IsLoadEnd = true;
    PlayClip(kANIMATION_SHOW, 1);
}

void GameNoticePopup::PlayClip(const char* name, float endAlpha) {
    engine::Animation* animation = m_Animation.Get();
    // A clip that exists but that Play refuses is treated like a missing one, so the popup cannot
    // stay at the wrong alpha.
    if (animation && animation->GetClip(name) && animation->Play(name)) return;
    // A template without the clip still ends where the clip would.
    if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->SetAlpha(endAlpha);
}

// Calls done with the first image it can get: the default banner when there is no usable link,
// then the cached texture, then the download, and the default banner again when the download
// yields no texture. The call may happen before this method returns.
void GameNoticePopup::GetNoticeSprite(const NotificationData& notice, std::function<void(std::shared_ptr<engine::Sprite>)> done) {
    const NotificationData::MessageData* message = notice.ClientLocalized();
    const std::string link = message ? message->IMAGELINK : std::string();
    if (link.empty() || !NoticeImageCache::IsWebLink(link)) return done(ResourcesLoad::GetDefaultBanner());
    const NoticeImageCache cache = NoticeImageCache::Default();
    const std::optional<std::string> key = NoticeImageCache::Key(link);
    // A link without a key skips the cache both here and after the download.
    if (key)
        if (std::shared_ptr<engine::LoadedTexture2D> cached = cache.Load(*key)) return done(SpriteOf(*cached));
    std::shared_ptr<engine::TextureRequest> request = engine::TextureRequest::Get(link);
    // Everything is captured by value, since this runs after the method has returned whenever the
    // download takes longer than the call.
    auto finish = [request, key, cache, done] {
        std::shared_ptr<engine::LoadedTexture2D> texture = request->Texture();
        if (!texture) return done(ResourcesLoad::GetDefaultBanner());
        if (key) cache.Save(*key, *texture);
        done(SpriteOf(*texture));
    };
    if (request->IsDone()) return finish();
    engine::Ref<GameNoticePopup> self(this);
    // The request and the follow-up are passed as parameters, not captured. A coroutine keeps its
    // parameters in its own frame, while captures live in the lambda object, which is gone at the
    // end of this statement although the routine still waits.
    StartRoutine([](std::shared_ptr<engine::TextureRequest> r, std::function<void()> f) -> engine::Routine {
        while (!r->IsDone()) co_await engine::NextFrame();
        f();
    }(request, finish));
}

void GameNoticePopup::UpdateUI() {
    const std::vector<std::shared_ptr<NotificationData>> notices = Notices();
    // Covers both the empty popup (-1) and a list that has become shorter since the index was set.
    if (m_CurrentIndex < 0 || m_CurrentIndex >= static_cast<int>(notices.size())) return;
    const NotificationData& notice = *notices[m_CurrentIndex];
    const NotificationData::MessageData* message = notice.ClientLocalized();
    // Without a message for the client's language the title is emptied and the link button hidden,
    // so nothing of the previous page remains.
    if (engine::Text* title = m_TextOfTitle.Get()) title->SetText(message ? message->TITLE : std::string());
    if (engine::SceneObject* more = m_MoreInfo.Get()) more->SetActive(message && !message->WEBLINK.empty());
    if (engine::SceneObject* time = m_RootOfTime.Get()) time->SetActive(notice.startDate != 0);
    if (notice.endDate != 0)
        if (engine::Text* time = m_TextOfTime.Get()) {
            const std::string pattern = TextManager::Instance()->GetBundleText(kTIME_STAMP_FORMAT);
            // The offset is nine hours, 9 x 3,600,000 ms, added before formatting: an end at 15:00
            // UTC reads 00:00 of the next day.
            time->SetText(platform::DateTime::FromEpochMilliseconds(notice.endDate + kKST_OFFSET_MS).ToString(pattern));
        }
    StartRoutine(ShowBanner(notice.name));
    // With three notices, index 2 gives 3 < 3, so the right arrow turns grey. The colours are only
    // a sign; the touch handlers check the range themselves.
    const bool hasNext = m_CurrentIndex + 1 < static_cast<int>(notices.size());
    if (engine::Image* left = m_ImageOfLeft.Get()) left->SetColor(ColorOf(m_CurrentIndex == 0 ? kDISABLE_BUTTON_COLOR : kENABLE_BUTTON_COLOR));
    if (engine::Image* right = m_ImageOfRight.Get()) right->SetColor(ColorOf(hasNext ? kENABLE_BUTTON_COLOR : kDISABLE_BUTTON_COLOR));
    for (const auto& dot : m_ListOfIndicatorSlot)
        if (GameNoticeIndicatorSlot* slot = dot.Get()) slot->SetCurrent(slot->m_Index == m_CurrentIndex);
}

// Takes the name by value, because the routine can outlive the notice that UpdateUI read it from.
engine::Routine GameNoticePopup::ShowBanner(std::string name) {
    while (!m_IsLoadEnd) co_await engine::NextFrame();
    // Fetched after the wait, as the image may have gone in the meantime.
    engine::Image* banner = m_ImageOfBanner.Get();
    if (!banner) co_return;
    std::shared_ptr<engine::Sprite> sprite;
    // Runs through the whole list, so among equal names the image stored last is the one shown.
    for (const auto& [noticeName, image] : m_ListOfNoticeSprite)
        if (noticeName == name) sprite = image;
    banner->SetSprite(sprite);
}

void GameNoticePopup::OnTouchLeft() {
    if (m_CurrentIndex <= 0) return;
    --m_CurrentIndex;
    UpdateUI();
}

void GameNoticePopup::OnTouchRight() {
    // The first test matters for a popup opened without notices: if the list filled later, -1
    // would otherwise step to page 0, for which no dot was made.
    if (m_CurrentIndex < 0 || m_CurrentIndex + 1 >= static_cast<int>(Notices().size())) return;
    ++m_CurrentIndex;
    UpdateUI();
}

void GameNoticePopup::OnTouchMoreInfo() {
    const std::vector<std::shared_ptr<NotificationData>> notices = Notices();
    if (m_CurrentIndex < 0 || m_CurrentIndex >= static_cast<int>(notices.size())) return;
    const NotificationData::MessageData* message = notices[m_CurrentIndex]->ClientLocalized();
    // The button appears for any non-empty link, but only one that passes the web link test is
    // opened.
    if (message && NoticeImageCache::IsWebLink(message->WEBLINK)) Utility::OpenURL(message->WEBLINK);
}

void GameNoticePopup::OnTouchClose() {
    // The tick takes effect only here. Toggling it merely sets the flag, and leaving through
    // OnEscapeEvent stores nothing.
    if (m_IsCheckIgnore24Hour)
        if (std::shared_ptr<LocalUserData> local = DataManager::Instance()->LocalUserData()) {
            // Stores the moment of closing, not the moment at which notices may return.
            local->IGNORE_NOTICE_COOLTIME = ServerClock::GetUniversalTime();
            local->Save();
        }
    PlayClip(kANIMATION_HIDE, 0);
    UIInstanceManager::Instance()->Destroy<GameNoticePopup>();
}

void GameNoticePopup::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<GameNoticePopup>();
}

void GameNoticePopup::DisposeObject() {
    SUI::DisposeObject();
    Pooling* pools = Pooling::Instance();
    for (const auto& dot : m_ListOfIndicatorSlot)
        if (GameNoticeIndicatorSlot* slot = dot.Get()) {
            // Pooled dots go back for the next popup; when the pool no longer exists they are
            // destroyed.
            if (pools->HasKey<GameNoticeIndicatorSlot>()) pools->Push(slot);
            else engine::Object::Destroy(slot->GetSceneObject());
        }
    // Emptied after the loop so that a second disposal cannot hand back the same dots again.
    m_ListOfIndicatorSlot.clear();
    m_IsLoadEnd = false;
    m_IsLoading = false;
    // A ShowBanner routine still waiting would never end otherwise, since m_IsLoadEnd has just
    // been set back to false.
    StopAllRoutines();
}

void GameNoticePopup::RegisterTemplate() {
    RegisterScreenTemplate<GameNoticeIndicatorSlot>(kTAG::PopupCanvas, [](engine::SceneObject& root, GameNoticeIndicatorSlot& slot) {
        root.GetTransform()->SetSizeDelta({24, 24});
        slot.m_Image = root.AddComponent<engine::Image>();
    });
    RegisterScreenTemplate<GameNoticePopup>(kTAG::PopupCanvas, [](engine::SceneObject& root, GameNoticePopup& popup) {
        engine::Transform* rect = root.GetTransform();
        UIStretch(rect);
        popup.m_CanvasGroup = root.AddComponent<engine::CanvasGroup>();
        // Builds a linear alpha fade: halfway through the show clip, at 0.1 s, the alpha is 0.5.
        const auto fade = [](const char* name, float from, float to) {
            auto clip = engine::AnimationClip::Create(name, kCLIP_SECONDS, engine::kWRAP_MODE::Once);
            clip->SetCurve("", "m_Alpha", engine::AnimationCurve::Linear(0, from, kCLIP_SECONDS, to));
            return clip;
        };
        // The clips carry the names PlayClip looks up. Under other names the popup would jump to
        // the end alpha instead of fading.
        popup.m_Animation = UIClips(root, {fade(kANIMATION_SHOW, 0, 1), fade(kANIMATION_HIDE, 1, 0)});
        engine::SceneObject* dim = UIChild(rect, "Background", {0, 0});
        UIStretch(dim->GetTransform());
        popup.m_ImageOfBackground = dim->AddComponent<engine::Image>();
        // Opaque only in the template; Initialization lowers the alpha at each opening.
        popup.m_ImageOfBackground->SetColor({0, 0, 0, 1});
        engine::SceneObject* board = UIChild(rect, "Board", {1500, 900});
        board->AddComponent<engine::Image>()->SetColor({0.16f, 0.18f, 0.22f, 1});
        engine::Transform* b = board->GetTransform();
        auto label = [](engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 at, float fontSize) {
            auto* text = UIChild(parent, name, size, at)->AddComponent<engine::Text>();
            text->SetFontSize(fontSize);
            text->SetAlignment(engine::kTEXT_ALIGNMENT::Center);
            return text;
        };
        // Labels on the light buttons.
        auto dark = [](engine::Text* text) {
            text->SetColor({0.1f, 0.1f, 0.12f, 1});
            return text;
        };
        popup.m_TextOfTitle = label(b, "Title", {1200, 80}, {0, 390}, 44);
        popup.m_ImageOfBanner = UIChild(b, "Banner", {1200, 560}, {0, 30})->AddComponent<engine::Image>();
        engine::SceneObject* time = UIChild(b, "Time", {700, 50}, {-350, -300});
        popup.m_RootOfTime = time;
        popup.m_TextOfTime = label(time->GetTransform(), "Text", {700, 50}, {}, 28);
        // The handlers hold this reference and not the popup itself, so a touch that arrives after
        // its destruction does nothing.
        engine::Ref<GameNoticePopup> self(&popup);
        auto on = [self](void (GameNoticePopup::*touch)()) {
            return [self, touch] {
                if (GameNoticePopup* p = self.Get()) (p->*touch)();
            };
        };
        popup.m_ImageOfLeft = UIButtonChild(b, "Left", {80, 120}, {-690, 30}, on(&GameNoticePopup::OnTouchLeft))->GetComponent<engine::Image>();
        popup.m_ImageOfRight = UIButtonChild(b, "Right", {80, 120}, {690, 30}, on(&GameNoticePopup::OnTouchRight))->GetComponent<engine::Image>();
        engine::SceneObject* more = UIButtonChild(b, "MoreInfo", {260, 70}, {480, -300}, on(&GameNoticePopup::OnTouchMoreInfo));
        dark(label(more->GetTransform(), "Text", {240, 60}, {}, 28))->SetText("More info");
        // Keeps the whole button, so that hiding it takes its label along.
        popup.m_MoreInfo = more;
        engine::SceneObject* dots = UIChild(b, "Indicators", {600, 30}, {0, -270});
        auto* row = dots->AddComponent<engine::HorizontalLayoutGroup>();
        row->SetSpacing(16);
        // The row neither stretches nor resizes its dots, so they keep their 24 units with gaps of
        // 16. Three dots take 3 x 24 + 2 x 16 = 104 of the 600 units; fifteen take 584, the most
        // that fit.
        row->SetChildForceExpandWidth(false);
        row->SetChildForceExpandHeight(false);
        row->SetChildControlWidth(false);
        row->SetChildControlHeight(false);
        row->SetChildAlignment(engine::kTEXT_ANCHOR::MiddleCenter);
        popup.m_RootOfIndicator = dots->GetTransform();
        engine::SceneObject* check = UIChild(b, "DontSee", {420, 60}, {-470, -390});
        check->AddComponent<engine::Image>();
        check->AddComponent<engine::Toggle>()->OnValueChanged().AddListener([self](bool isOn) {
            if (GameNoticePopup* p = self.Get()) p->OnTouchDontSee24Hour(isOn);
        });
        dark(label(check->GetTransform(), "Label", {400, 50}, {}, 26))->SetText("Don't show today");
        engine::SceneObject* close = UIButtonChild(b, "Close", {220, 70}, {560, -390}, on(&GameNoticePopup::OnTouchClose));
        dark(label(close->GetTransform(), "Text", {200, 60}, {}, 28))->SetText("Close");
    });
}
