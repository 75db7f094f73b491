/*
 * Feeds the character pages with the record to show and sets up the detail page's single main
 * action button, which serves either growth or team formation. A record enters through UpdateUI,
 * is held in m_Data and is handed to the widgets as a plain pointer; the touch handlers later read
 * the same m_Data back. The button works from a list of states, each a condition, a flag, a
 * caption and a touch action, and both Init methods clear that list before filling it, so the last
 * one called decides what the button does. The end of the code builds the template of a pooled
 * text row.
 */
#include "client/features/character/CharacterInformationPages.h"

#include <algorithm>

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/LevelTables.h"
#include "client/features/character/CharacterPreviewPopup.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "client/foundation/ui/UIOrderManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/features/formation/BattleReadySlot.h"

namespace {
using kTAB_TYPE = CharacterInformation::kTAB_TYPE;

using sceneobjects::SetActive;

constexpr int kTEXT_LEVEL_UP = 311004;
constexpr int kTEXT_PROMOTION = 320007;
constexpr int kTEXT_REPLACE = 320004;
constexpr int kTEXT_EQUIP = 357021;
constexpr int kTEXT_RELEASE = 320005;

// None stands for both a missing or empty limit row and a level above the cap, so callers must not
// read it as "can still grow".
enum class kGROWTH { None, BelowCap, AtCap };

// Below or at the cap of the esper's promotion; a level past it is neither.
kGROWTH GrowthState(const UserEsperData& esper) {
    // The esper's promotion picks the entry of its limit row, clamped to the entries there are.
    // With caps 20, 30, 40 and promotion 1, level 25 is BelowCap, 30 is AtCap and 31 is None;
    // promotion 7 would use the last cap, 40.
    const LevelLimit* limit = TableManager::Instance()->GetActorLevelLimit(esper);
    // An empty row has to leave here, because last would become -1 and std::clamp needs its lower
    // bound not to exceed the upper one.
    if (!limit || limit->LimitLevel.empty()) return kGROWTH::None;
    const int last = static_cast<int>(limit->LimitLevel.size()) - 1;
    const int cap = limit->LimitLevel[static_cast<size_t>(std::clamp(esper.promotion, 0, last))].AscendCount;
    if (esper.level < cap) return kGROWTH::BelowCap;
    return esper.level == cap ? kGROWTH::AtCap : kGROWTH::None;
}

// The configured highest promotion, or the last step of the esper's own
// level-limit row when that comes first: past it there is nothing to promote to.
bool IsHighestPromotion(const UserEsperData& esper) {
    // Filled by the table call but not used; only the second value is compared.
    int first = 0;
    int highest = 0;
    TableManager* tables = TableManager::Instance();
    // This test is an exact match, so a promotion above the configured value is caught only by the
    // row test below. A row of 6 entries ends at promotion 5.
    if (tables->Guide_MaxUp_01(first, highest) && esper.promotion == highest) return true;
    const LevelLimit* limit = tables->GetActorLevelLimit(esper);
    return limit && !limit->LimitLevel.empty() && esper.promotion >= static_cast<int>(limit->LimitLevel.size()) - 1;
}

// The text id uses only the last two digits of the index: index 1234 reads text 1034, and 5634
// reads the same one.
std::string Describe(const std::shared_ptr<const UserEntityData>& data) {
    if (!data) return "-";
    return TextManager::Instance()->GetBundleText(1000 + data->INDEX() % 100) + " Lv." + std::to_string(data->LEVEL());
}

void SetCaption(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}
} // namespace

// Pages

void CharacterInformationPage::UpdateUI(std::shared_ptr<const UserEntityData> data) {
    // The argument is empty after this move, so the caption has to be built from m_Data.
    m_Data = std::move(data);
    Caption(Describe(m_Data));
}

// The leading :: reaches the imported helper; a bare SetActive would find this member function and
// not compile.
void CharacterInformationPage::SetActive(bool isActive) { ::SetActive(m_ObjectOfPage, isActive); }

void CharacterInformationPage::Caption(const std::string& text) { SetCaption(m_TextOfCaption, text); }

// Null both when nothing is held and when the record is not an esper, which is why the widgets and
// touch handlers can be given a null pointer.
const UserEsperData* CharacterInformationDetailPage::Esper() const { return dynamic_cast<const UserEsperData*>(m_Data.get()); }

void CharacterInformationDetailPage::UpdateUI(std::shared_ptr<const UserEntityData> data) {
    // A record of another type is stored as null, so the page then looks the same as with nothing
    // selected. The cast is tested before the move empties data.
    m_Data = dynamic_cast<const UserEsperData*>(data.get()) ? std::move(data) : nullptr;
    const UserEsperData* esper = Esper();
    for (const auto& obj : m_NeedEsperButtons) ::SetActive(obj, esper != nullptr);
    m_EsperName.UpdateUI(esper);
    m_EsperFavorite.UpdateUI(esper);
    m_EsperTeamType.UpdateUI(esper);
    m_EsperPromotion.UpdateUI(esper);
    m_EsperElemental.UpdateUI(esper);
    m_EsperLevel.UpdateUI(esper);
    m_EsperStat.UpdateUI(esper);
    // The other widgets are told about a null esper, but the button is not: it keeps the state it
    // was last given.
    if (esper) m_EsperUpgradeButton.UpdateUI(esper);
}

void CharacterInformationDetailPage::InitUpgradeButton(std::function<void()> levelUpCallback, std::function<void()> promotionCallback) {
    // Without this, states from an earlier call or from InitFormationEquipButton would stay in the
    // list beside the new ones.
    m_EsperUpgradeButton.ClearState();
    const auto isAtCap = [](const UserEntityData* data) {
        const auto* esper = dynamic_cast<const UserEsperData*>(data);
        return esper && GrowthState(*esper) == kGROWTH::AtCap;
    };
    const auto isBelowCap = [](const UserEntityData* data) {
        const auto* esper = dynamic_cast<const UserEsperData*>(data);
        return esper && GrowthState(*esper) == kGROWTH::BelowCap;
    };
    const auto isHighest = [](const UserEntityData* data) {
        const auto* esper = dynamic_cast<const UserEsperData*>(data);
        return esper && IsHighestPromotion(*esper);
    };
    // Growth is worked out again at the touch, so the callback follows the level the record has
    // then. Whatever is not BelowCap goes to promotion, which holds because growth None matches
    // none of the states below. The callbacks are captured by copy, as the lambda outlives this
    // call.
    auto step = [levelUpCallback, promotionCallback](const UserEntityData* data) {
        const auto* esper = dynamic_cast<const UserEsperData*>(data);
        if (!esper) return;
        const auto& callback = GrowthState(*esper) == kGROWTH::BelowCap ? levelUpCallback : promotionCallback;
        if (callback) callback();
    };
    TextManager* texts = TextManager::Instance();
    // The four conditions exclude one another, so at most one holds for a record. At the cap of
    // the highest promotion nothing is left to do, hence the empty caption and no action.
    m_EsperUpgradeButton.AddState([=](const UserEntityData* d) { return isAtCap(d) && isHighest(d); }, false, "", nullptr);
    m_EsperUpgradeButton.AddState([=](const UserEntityData* d) { return isAtCap(d) && !isHighest(d); }, true,
                                  texts->GetBundleText(kTEXT_PROMOTION), step);
    m_EsperUpgradeButton.AddState([=](const UserEntityData* d) { return isBelowCap(d) && isHighest(d); }, true,
                                  texts->GetBundleText(kTEXT_LEVEL_UP), step);
    m_EsperUpgradeButton.AddState([=](const UserEntityData* d) { return isBelowCap(d) && !isHighest(d); }, true,
                                  texts->GetBundleText(kTEXT_LEVEL_UP), step);
}

// Each state asks onUpdateEvent whether it applies to the record, and a touch passes the same
// state on to onTouchCallback. With an empty onUpdateEvent none of the three applies.
void CharacterInformationDetailPage::InitFormationEquipButton(std::function<bool(const UserEntityData*, kSTATE)> onUpdateEvent,
                                                              std::function<void(const UserEntityData*, kSTATE)> onTouchCallback) {
    m_EsperUpgradeButton.ClearState();
    TextManager* texts = TextManager::Instance();
    const std::pair<kSTATE, int> states[] = {{kSTATE::Replace, kTEXT_REPLACE}, {kSTATE::Equip, kTEXT_EQUIP}, {kSTATE::Release, kTEXT_RELEASE}};
    for (const auto& [state, text] : states) {
        // Lambdas cannot capture a structured binding before C++20, so the state is copied into a
        // plain variable first.
        const kSTATE s = state;
        m_EsperUpgradeButton.AddState([onUpdateEvent, s](const UserEntityData* d) { return onUpdateEvent && onUpdateEvent(d, s); }, true,
                                      texts->GetBundleText(text), [onTouchCallback, s](const UserEntityData* d) {
                                          if (onTouchCallback) onTouchCallback(d, s);
                                      });
    }
}

void CharacterInformationDetailPage::UpdateLevelText(int currentLevel, int maxLevel, bool isMaxLevel) {
    // UpdateUI leaves these three alone, so they keep the last written text's values even after
    // another record is drawn.
    m_Level = currentLevel;
    m_LevelCap = maxLevel;
    m_IsMaxLevel = isMaxLevel;
    m_EsperLevel.UpdateLevelText(currentLevel, maxLevel, isMaxLevel);
}

void CharacterInformationDetailPage::SetActiveUpgradeButton(bool isActive) { ::SetActive(m_UpgradeButton, isActive); }
void CharacterInformationDetailPage::SetActivePreviewButton(bool isActive) { ::SetActive(m_PreviewButton, isActive); }

void CharacterInformationDetailPage::OnTouchFavorite() { m_EsperFavorite.OnTouch(Esper()); }
void CharacterInformationDetailPage::OnTouchElemental() { m_EsperElemental.OnTouch(Esper()); }
void CharacterInformationDetailPage::OnTouchStat() { m_EsperStat.OnTouch(m_Data.get()); }
void CharacterInformationDetailPage::OnTouchUpgrade() { m_EsperUpgradeButton.OnTouch(m_Data.get()); }

void CharacterInformationDetailPage::OnTouchPreview() {
    // The callback takes its own share of the record instead of this, so the popup gets the record
    // that was on show at the touch, even if the page has since been redrawn.
    std::shared_ptr<const UserEntityData> data = m_Data;
    PrefabCreator::CreateOrGetBundleSUI<CharacterPreviewPopup>([data](CharacterPreviewPopup* popup) {
        UIOrderManager::Instance()->SetTopSUI(popup);
        popup->UpdateUI(CharacterPreviewPopup::kTAB_TYPE::EsperPromotion, data, {});
    });
}

void RegisterCharacterInformationRowTemplates() {
    MemoryImprintDescSlot::RegisterTemplate();
    RegisterScreenTemplate<CharacterInformationSkillStatUpgradeSlot>(
        kTAG::UICanvas, [](engine::SceneObject& root, CharacterInformationSkillStatUpgradeSlot& row) {
            engine::Transform* t = root.GetTransform();
            t->SetIsRect(true);
            t->SetSizeDelta({560, 52});
            // Builds one column's label. Raycasts are turned off so that the text does not take
            // touches meant for what lies under it.
            auto text = [t](const char* name, engine::Vector2 size, engine::Vector2 at) {
                auto* label = UIChild(t, name, size, at)->AddComponent<engine::Text>();
                label->SetFontSize(24);
                label->SetRaycastTarget(false);
                return label;
            };
            row.m_TextOfType = text("Type", {220, 52}, {-170, 0});
            row.m_TextOfBefore = text("Before", {120, 52}, {20, 0});
            // The arrow and the after column are kept as scene objects as well, because the row
            // hides both when there is no after text.
            engine::SceneObject* arrow = UIChild(t, "Arrow", {40, 52}, {110, 0});
            arrow->AddComponent<engine::Text>()->SetText(">");
            row.m_ObjectOfArrow = arrow;
            engine::SceneObject* after = UIChild(t, "After", {120, 52}, {200, 0});
            row.m_ObjectOfAfter = after;
            // The text sits on the very object that m_ObjectOfAfter switches, so hiding that
            // object hides the value too.
            row.m_TextOfAfter = after->AddComponent<engine::Text>();
            row.m_TextOfAfter->SetFontSize(24);
        });
}
