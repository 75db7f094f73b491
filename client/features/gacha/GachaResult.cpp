#include "client/features/gacha/GachaResult.h"

#include "client/data/tables/GachaTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/TableManager.h"
#include "client/foundation/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/foundation/ui/UIInstanceManager.h"

namespace {
constexpr int kSOUND_CLOSE = 5;
constexpr int kTEXT_CLOSE = 300132;
}

void GachaResult::UpdateResult(const GachaData* gachaData, const std::vector<ViewRewardItem>& rewards, bool isPity) {
    m_GachaIndex = gachaData ? gachaData->Index : 0;
    m_Rewards = rewards;
    m_IsPity = isPity;
    engine::Text* text = m_TextOfRewards.Get();
    if (!text) return;
    std::string names;
    for (const ViewRewardItem& reward : rewards) {
        const UserCharacterData* character = nullptr;
        if (reward.rewardType == kREWARD_TYPE::Actor) character = TableManager::Instance()->GetActorData(reward.tid);
        else if (reward.rewardType == kREWARD_TYPE::Guide) character = TableManager::Instance()->GetGuideData(reward.tid);
        if (!names.empty()) names += "\n";
        names += character ? TextManager::Instance()->GetBundleText(character->NAME_INDEX()) : std::to_string(reward.tid);
    }
    text->SetText(names);
}

void GachaResult::Notify(const std::any& notice) {
    if (const auto* kind = std::any_cast<kNOTIFY>(&notice); kind && *kind == kNOTIFY::CloseResult) OnEscapeEvent();
}

void GachaResult::OnEscapeEvent() {
    SoundManager::Instance()->PlayUI(kSOUND_CLOSE);
    UIInstanceManager::Instance()->Destroy<GachaResult>();
}

void GachaResult::RegisterTemplate() {
    RegisterScreenTemplate<GachaResult>(kTAG::PopupCanvas, [](engine::SceneObject& root, GachaResult& result) {
        engine::Transform* rect = root.GetTransform();
        UIStretch(rect);
        root.AddComponent<engine::Image>()->SetColor({0.05f, 0.05f, 0.1f, 0.95f});
        auto* rewards = UIChild(rect, "Rewards", {1200, 760}, {0, 20})->AddComponent<engine::Text>();
        rewards->SetFontSize(30);
        rewards->SetAlignment(engine::kTEXT_ALIGNMENT::Center);
        result.m_TextOfRewards = rewards;
        engine::Ref<GachaResult> self(&result);
        engine::SceneObject* close = UIButtonChild(rect, "Close", {320, 90}, {0, -470}, [self] {
            if (auto* r = self.Get()) r->OnEscapeEvent();
        });
        auto* label = UIChild(close->GetTransform(), "Text", {300, 80})->AddComponent<engine::Text>();
        label->SetText(TextManager::Instance()->GetBundleText(kTEXT_CLOSE));
        label->SetColor({0.1f, 0.1f, 0.12f, 1});
        label->SetFontSize(32);
        label->SetAlignment(engine::kTEXT_ALIGNMENT::Center);
    });
}
