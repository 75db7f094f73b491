/*
 * Fills the inventory's detail widgets from one player record. Each widget takes the same base
 * pointer and finds the record's kind by dynamic_cast; for a kind it does not serve it either
 * hides itself or returns with its old content in place. Levels, counts and lock state come from
 * the record, while names, grades and descriptions mostly come from table rows, and a missing row
 * gives empty text or a default. The lock widget also writes: it flips the stored record, redraws
 * and then sends the request. The guide description builds its rows from templates registered on
 * first use and replaces them on every refresh.
 */
#include "client/features/inventory/InventoryDetailWidgets.h"

#include "client/data/player/DataManager.h"
#include "client/data/player/UserEntityData.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/GuideTables.h"
#include "client/features/character/CharacterInformation.h"
#include "client/data/tables/ItemTables.h"
#include "client/data/tables/LevelTables.h"
#include "client/data/tables/SkillTables.h"
#include "client/data/tables/SoundData.h"
#include "client/data/tables/StateHelper.h"
#include "client/services/render/ColorHelper.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/sound/SoundManager.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/Pooling.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/UIInstanceManager.h"
#include "client/foundation/ui/PrefabPaths.h"
#include "client/foundation/ui/ScreenTemplate.h"
#include "client/foundation/ui/TemplateLayout.h"
#include "client/services/net/NetworkManager.h"
#include "client/ui/common/InventoryGetInfoSlot.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"

namespace {
constexpr int kSOUND_LOCK = 29;
constexpr int kSOUND_UNLOCK = 30;
// Matched by position with the banner's stat widgets, so the first widget shows HP, the second ATK
// and the third DEF. Reordering this list moves the values on screen.
constexpr kSTAT kGUIDE_BANNER_STATS[] = {kSTAT::HP, kSTAT::ATK, kSTAT::DEF};

// A reference that yields null is skipped, here and in Write, so a layout may leave a part out
// without every caller having to test for it.
void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}
std::string Bundle(int id) { return TextManager::Instance()->GetBundleText(id); }
// dynamic_cast turns a null pointer into null, so one test on the result covers both "no record"
// and "not a guide".
const UserGuideData* AsGuide(const UserElementData* data) { return dynamic_cast<const UserGuideData*>(data); }
} // namespace

// Lock

void InventoryItemLock::UpdateUI(const UserElementData* data) {
    if (!data) {
        // Nothing shown: neither mark.
        Show(m_ObjectOfLock, false);
        Show(m_ObjectOfUnLock, false);
        return;
    }
    const auto* entity = dynamic_cast<const UserEntityData*>(data);
    // Other kinds keep the marks as they were. This test must stay ahead of the reads below,
    // because entity is null for a record that is not a UserEntityData.
    if (!AsGuide(data) && !dynamic_cast<const UserChipsetData*>(data)) return;
    Show(m_ObjectOfLock, entity->IS_LOCK());
    Show(m_ObjectOfUnLock, !entity->IS_LOCK());
}

// The argument only supplies the kind and the id; the change is made on the record held by
// DataManager, so other holders of that record see it too. Null, or a record that is neither guide
// nor chipset, matches no branch and does nothing.
void InventoryItemLock::OnTouch(const UserElementData* data) {
    DataManager* store = DataManager::Instance();
    NetworkManager* network = NetworkManager::Instance();
    // Copied so that the reply handlers capture the callback and the record but not this widget,
    // which may be gone by the time the server answers.
    Callback callback = m_Callback;
    if (const UserGuideData* guide = AsGuide(data)) {
        std::shared_ptr<UserGuideData> stored = store->GetGuideData(guide->guideId);
        if (!stored) return;
        // The flip comes first because the redraw, the sound and the request below all take the
        // record in its new state.
        stored->isLock = !stored->isLock;
        UpdateUI(stored.get());
        SoundManager::Instance()->PlayUI(stored->isLock ? kSOUND_LOCK : kSOUND_UNLOCK);
        network->ReqGuideUpdateLock(*stored, [stored, callback](const platform::JSONNode&, bool isError) {
            if (!isError && callback) callback(stored);
        });
        return;
    }
    if (const auto* chipset = dynamic_cast<const UserChipsetData*>(data)) {
        std::shared_ptr<UserChipsetData> stored = store->GetChipsetData(chipset->chipsetId);
        if (!stored) return;
        stored->isLock = !stored->isLock;
        UpdateUI(stored.get());
        SoundManager::Instance()->PlayUI(stored->isLock ? kSOUND_LOCK : kSOUND_UNLOCK);
        network->ReqChipsetUpdateLock(*stored, [stored, callback](const platform::JSONNode&, bool isError) {
            if (!isError && callback) callback(stored);
        });
    }
}

// Names and pictures

const char* InventoryItemName::GetItemNameColor(int grade) {
    switch (grade) {
    case 2: return kRANK_UC_ITEM_NAME_COLOR;
    case 3: return kRANK_R_ITEM_NAME_COLOR;
    case 4: return kRANK_SR_ITEM_NAME_COLOR;
    case 5: return kRANK_SSR_ITEM_NAME_COLOR;
    // Takes every grade outside 2 to 5. That includes 0, which UpdateUI passes when it found no
    // table row, so such a name still gets a colour.
    default: return kRANK_C_ITEM_NAME_COLOR;
    }
}

void InventoryItemName::UpdateUI(const UserElementData* data) {
    if (!data) return;
    if (dynamic_cast<const UserChipsetData*>(data)) {
        Show(m_ObjectOfName, false);
        return;
    }
    // Switched on again here because an earlier chipset may have hidden it.
    Show(m_ObjectOfName, true);
    TableManager* tables = TableManager::Instance();
    std::string name;
    int grade = 0;
    if (const auto* item = dynamic_cast<const UserItemData*>(data)) {
        if (const Item* row = tables->GetItem(item->tid)) {
            name = Bundle(row->Index_Name);
            grade = static_cast<int>(row->Grade);
        }
    } else if (const UserGuideData* guide = AsGuide(data)) {
        // A guide's name is reached through the record, so it survives a missing table row; only
        // the grade, and with it the colour, falls back.
        name = Bundle(guide->NAME_INDEX());
        if (const GuideData* row = tables->GetGuideData(guide->tid)) grade = static_cast<int>(row->Grade);
    } else {
        return;
    }
    const engine::Color color = ColorHelper::HexToColor(GetItemNameColor(grade)).ToColor();
    if (engine::Text* text = m_TextOfName.Get()) {
        text->SetText(name);
        text->SetColor(color);
    }
    if (engine::Image* deco = m_ImageOfItemNameDeco.Get()) deco->SetColor(color);
}

namespace {
// Null means either that the record is not an item or that its tid has no row. A caller that must
// tell the two apart does its own cast, as InventoryItemTypeInfo does.
const Item* ItemRow(const UserElementData* data) {
    const auto* item = dynamic_cast<const UserItemData*>(data);
    return item ? TableManager::Instance()->GetItem(item->tid) : nullptr;
}
} // namespace

void InventoryItemTypeInfo::UpdateUI(const UserElementData* data) {
    const auto* item = dynamic_cast<const UserItemData*>(data);
    Show(m_ObjectOfItemTypeInfo, item != nullptr);
    if (!item) return;
    const Item* row = ItemRow(data);
    std::string text;
    if (row)
        for (const Item::IndexType& type : row->Index_Type) {
            if (type.Type == 0) continue;
            // The break depends on the text so far and not on the position. Types 0, 12 and 7 give
            // two lines with no blank one in front, although the first entry was skipped.
            if (!text.empty()) text += "\n";
            text += Bundle(type.Type);
        }
    Write(m_TextOfType, text);
    // Count and icon need only the record, so they are right even when the item has no table row.
    Write(m_TextOfItemQty, std::to_string(item->count));
    if (engine::Image* icon = m_ImageOfItemIcon.Get()) ResourcesLoad::UpdateItemImage(icon, item->tid, false);
    if (UIGradient* gradient = m_ImageOfBG.Get()) {
        const ColorHelper::ColorPair colors = ColorHelper::GradeToInventorySlotColor(row ? row->Grade : kGRADE::None);
        // The first colour of the pair goes to ColorB and the second to ColorA; exchanging them
        // would turn the gradient round.
        gradient->ColorB = colors.first.ToColor();
        gradient->ColorA = colors.second.ToColor();
        // The gradient's colours reach the screen through the mesh, so it has to be marked for
        // rebuilding after they change.
        gradient->SetVerticesDirty();
    }
}

namespace {
// The item row that describes a record: a guide's item form, else the row of the record's index.
const Item* DescribingRow(const UserElementData* data) {
    if (!data) return nullptr;
    TableManager* tables = TableManager::Instance();
    // A guide's tid is a key of the guide table, as the GetGuideData calls show, so it cannot be
    // used as an item id and needs this lookup.
    if (const UserGuideData* guide = AsGuide(data)) return tables->GetItemByGuideIndex(guide->tid);
    return tables->GetItem(data->INDEX());
}
} // namespace

void InventoryItemDesc::UpdateUI(const UserElementData* data) {
    if (!data) return;
    const Item* row = DescribingRow(data);
    // A missing row clears the text so that the previous record's description does not stay,
    // whereas a null record above leaves everything alone.
    Write(m_TextOfDesc, row ? row->GetItemDesc() : std::string());
}

void InventoryItemStory::UpdateUI(const UserElementData* data) {
    if (!data) return;
    const Item* row = DescribingRow(data);
    // Index 0 stands for "no story" and is treated like a missing row: the whole block is hidden.
    const bool has = row && row->IndexStory_DESC != 0;
    Show(m_Root, has);
    Write(m_TextOfStory, has ? Bundle(row->IndexStory_DESC) : std::string());
}

std::vector<InventoryGetInfoSlot*> InventoryGetInfoContents::Slots() const {
    std::vector<InventoryGetInfoSlot*> out;
    for (const auto& slot : m_Slots)
        if (InventoryGetInfoSlot* s = slot.Get()) out.push_back(s);
    return out;
}

// These slots were popped from the pool, hence DisposeObject and not the DestroyImmediate used for
// the guide rows. They must be released before the list is emptied, since m_Slots is what Slots()
// finds them by.
void InventoryGetInfoContents::Clear() {
    for (InventoryGetInfoSlot* slot : Slots()) slot->DisposeObject();
    m_Slots.clear();
}

void InventoryGetInfoContents::UpdateUI(const UserElementData* data) {
    if (!dynamic_cast<const UserItemData*>(data)) return;
    // Done before the test for entries, so an item without any does not keep the rows of the item
    // shown before it.
    Clear();
    const Item* row = ItemRow(data);
    const bool listed = row && !row->GetInfo.empty();
    Show(m_Root, listed);
    if (!listed) return;
    engine::SceneObject* content = m_Content.Get();
    for (const Item::GetInfoData& entry : row->GetInfo) {
        InventoryGetInfoSlot* slot = Pooling::Instance()->Pop<InventoryGetInfoSlot>(content ? content->GetTransform() : nullptr);
        if (!slot) continue;
        slot->Show();
        slot->UpdateUI(entry, *row);
        slot->SetInteractable(true);
        m_Slots.emplace_back(slot);
    }
}

void InventoryGuideSubTitleInfo::UpdateUI(const UserElementData* data) {
    const UserGuideData* guide = AsGuide(data);
    if (!guide) return;
    const GuideData* row = TableManager::Instance()->GetGuideData(guide->tid);
    Write(m_TextOfSubTitle, row ? Bundle(row->GuideNickname) : std::string());
}

void InventoryGuideBannerInfo::UpdateUI(const UserElementData* data) {
    const UserGuideData* guide = AsGuide(data);
    Show(m_ObjectOfGuideBanner, guide != nullptr);
    if (!guide) return;
    if (engine::Image* banner = m_ImageOfBanner.Get()) ResourcesLoad::UpdateGuideBanner(banner, guide->tid);
    // Bounded by both lists: a layout with two stat widgets shows HP and ATK, and in one with five
    // the last two stay untouched.
    for (size_t i = 0; i < m_ListOfStat.size() && i < std::size(kGUIDE_BANNER_STATS); ++i) {
        if (engine::Image* icon = m_ListOfStat[i].image.Get()) ResourcesLoad::UpdateStatImage(icon, kGUIDE_BANNER_STATS[i]);
        Write(m_ListOfStat[i].text, StateHelper::StateGuideString(guide, kGUIDE_BANNER_STATS[i]));
    }
    const GuideData* row = TableManager::Instance()->GetGuideData(guide->tid);
    if (!row) return;
    const engine::Ref<engine::Image>* marks[] = {&m_ImageOfRGrade, &m_ImageOfSRGrade, &m_ImageOfSSRGrade};
    // Turns the grade into an index into marks: R gives 0, SR gives 1 and SSR gives 2. This relies
    // on the three grades being consecutive in kGRADE and on marks keeping the same order.
    const int mark = static_cast<int>(row->Grade) - static_cast<int>(kGRADE::R);
    // A grade without a mark leaves the marks as they were.
    if (mark < 0 || mark >= static_cast<int>(std::size(marks))) return;
    for (int i = 0; i < static_cast<int>(std::size(marks)); ++i)
        if (engine::Image* image = marks[i]->Get()) image->GetSceneObject()->SetActive(i == mark);
}

// Growth

void InventoryGuideLevelInfo::UpdateUI(const UserElementData* data) {
    const UserGuideData* guide = AsGuide(data);
    if (!guide) return;
    const LevelLimit* limit = TableManager::Instance()->GetGuideLevelLimit(*guide);
    // Without a level-limit row the guide's own level is its limit.
    const int cap = limit && !limit->LimitLevel.empty() ? limit->GetAscendCount(guide->promotion) : guide->level;
    // The text takes the level first and the cap second. A guide at level 37 without a limit row
    // passes 37 and 37, so it reads as being at its limit.
    Write(m_TextOfLevel, TextManager::Instance()->GetBundleTextFormating(kLEVEL_STRING, {guide->level, cap}));
}

void InventoryGuidePromotionInfo::UpdateUI(const UserElementData* data) {
    const UserGuideData* guide = AsGuide(data);
    if (!guide) return;
    int index = 0;
    for (const auto& ref : m_ListOfStar) {
        // With promotion 2 the stars at index 0 and 1 get the active alpha and the rest the
        // disabled one. The stars are dimmed, not hidden, so the row keeps its length.
        if (engine::Image* star = ref.Get())
            star->SetColor(engine::Color32{255, 255, 255, index < guide->promotion ? kACTIVE_ALPHA : kDISABLE_ALPHA}.ToColor());
        // Counts missing stars too, so a gap in the list does not shift the ones after it.
        ++index;
    }
}

void InventoryLimitBreakInfo::UpdateUI(const UserElementData* data) {
    const UserGuideData* guide = AsGuide(data);
    if (!guide) return;
    Show(m_Root, true);
    Write(m_TextOfLimitBreak, TextManager::Instance()->GetBundleTextFormating(kLIMIT_BREAK_STRING, {guide->limitBreak}));
    if (engine::Image* icon = m_ImageOfLimitBreak.Get()) {
        icon->GetSceneObject()->SetActive(guide->limitBreak != 0);
        // The icon is looked up only for a non-zero limit break; at 0 it is hidden, while the text
        // above is still written.
        if (guide->limitBreak != 0) ResourcesLoad::UpdateInventoryLimitBreakIcon(icon, guide->limitBreak);
    }
}

namespace {
bool IsCouple(const GuideData* row, int esperIndex) {
    // Index 0 means no esper. Without this test a couple entry whose ID is 0 would count as a
    // match.
    if (!row || esperIndex == 0) return false;
    for (const CoupleActorData& couple : row->CoupleActorID)
        if (couple.ID == esperIndex) return true;
    return false;
}
} // namespace

void InventoryEsperEquipped::UpdateUI(const UserElementData* data) {
    const UserGuideData* guide = AsGuide(data);
    if (!guide || guide->IsEsperEmpty()) {
        Show(m_Root, false);
        return;
    }
    const int esperIndex = guide->GetEquipEsperIndex();
    if (engine::Image* face = m_ImageOfEsper.Get()) ResourcesLoad::UpdateInventoryPairEsperImage(face, esperIndex);
    const bool paired = IsCouple(TableManager::Instance()->GetGuideData(guide->tid), esperIndex);
    Show(m_Root, paired);
    const engine::Color color = ColorHelper::HexToColor(paired ? kPAIR_COLOR : kNON_PAIR_COLOR).ToColor();
    if (engine::Image* frame = m_ImageOfItemFrame.Get()) frame->SetColor(color);
    if (engine::Text* text = m_TextOfEsper.Get()) {
        // Two different keys are in use: equipEsperId finds the player's own esper record, which
        // supplies the name, while esperIndex is the table index behind the picture and the couple
        // test.
        std::shared_ptr<UserEsperData> holder = DataManager::Instance()->GetEsperData(guide->equipEsperId);
        text->SetText(holder ? Bundle(holder->NAME_INDEX()) : std::string());
        text->SetColor(color);
    }
}

// True when the guide stands exactly at the cap of its present promotion and a further one
// remains. With a cap of 40 and a last AscendCostGroup value of 80, level 39 gives false and level
// 40 true; later, at level 80 with a cap of 80, it is false because the last value equals the
// level.
bool InventoryGuideUpgradeButton::IsPromotionNext(const UserGuideData& guide) {
    const LevelLimit* limit = TableManager::Instance()->GetGuideLevelLimit(guide);
    if (!limit || limit->LimitLevel.empty()) return false;
    const int cap = limit->GetAscendCount(guide.promotion);
    // The emptiness test has to come before back(), which is undefined on an empty list.
    return guide.level == cap && !limit->AscendCostGroup.empty() && limit->AscendCostGroup.back().Value != guide.level;
}

void InventoryGuideUpgradeButton::UpdateUI(const UserElementData* data) {
    const UserGuideData* guide = AsGuide(data);
    if (!guide) return;
    Write(m_TextOfUpgradeButton, Bundle(IsPromotionNext(*guide) ? kPROMOTION_STRING : kLEVELUP_STRING));
    const LevelLimit* limit = TableManager::Instance()->GetGuideLevelLimit(*guide);
    // Compares with the last entry only, so LimitLevel has to end with the highest cap. Without a
    // limit row nothing counts as final and the upgrade object stays visible.
    const bool final = limit && !limit->LimitLevel.empty() && guide->level == limit->LimitLevel.back().AscendCount;
    Show(m_ObjectOfUpgrade, !final);
    // Both are filled through references, but only the upper bound is used: the limit break object
    // disappears once the guide's limit break equals it.
    int minLimit = 0;
    int maxLimit = 0;
    TableManager::Instance()->Guide_MaxUp_01(minLimit, maxLimit);
    Show(m_ObjectOfLimitBreak, guide->limitBreak != maxLimit);
}

// Descriptions

void InventoryGuidePairDescSlot::UpdateUI(const UserElementData* data, int coupleActorID, int coupleSkillID, int setLimitBreak) {
    const UserGuideData* guide = AsGuide(data);
    if (!guide) return;
    // Kept for OnTouch, which gets no arguments and has to know which esper this row stands for.
    m_CoupleActorID = coupleActorID;
    // The same id serves as text id, as picture key and as the value compared with the equipped
    // esper below.
    Write(m_TextOfEsper, Bundle(coupleActorID));
    if (engine::Image* face = m_ImageOfEsper.Get()) ResourcesLoad::UpdateInventoryPairEsperImage(face, coupleActorID);
    const SkillData* skill = TableManager::Instance()->GetSkillData(coupleSkillID);
    // A negative setLimitBreak means the guide's own stage, and 0 or more picks a stage to show.
    // For a guide at limit break 3, -1 describes stage 3 and 0 describes stage 0.
    Write(m_TextOfDesc, skill ? skill->GetSkillDesc(setLimitBreak < 0 ? guide->limitBreak : setLimitBreak) : std::string());
    const char* frame = kDESC_DEFAULT_COLOR;
    const char* label = kEFFECT_DEFAULT_COLOR;
    int pairText = kDESC_DEFAULT_STRING;
    // There are three looks: no esper equipped keeps the defaults above, this row's esper gets the
    // pair look, and another esper gets the non-pair frame and text with the default label colour.
    if (!guide->IsEsperEmpty()) {
        const bool ours = guide->GetEquipEsperIndex() == coupleActorID;
        frame = ours ? kDESC_PAIR_COLOR : kDESC_NON_PAIR_COLOR;
        label = ours ? kEFFECT_RIGHT_COLOR : kEFFECT_DEFAULT_COLOR;
        pairText = ours ? kDESC_PAIR_STRING : kDESC_NON_PAIR_STRING;
    }
    if (engine::Image* image = m_ImageOfEsperFrame.Get()) image->SetColor(ColorHelper::HexToColor(frame).ToColor());
    if (engine::Image* image = m_ImageOfPairLabel.Get()) image->SetColor(ColorHelper::HexToColor(label, 153).ToColor());
    Write(m_TextOfGuidePairDesc, TextManager::Instance()->GetBundleTextFormating(pairText, {Bundle(coupleActorID), std::string()}));
    GetSceneObject()->SetActive(true);
}

void InventoryGuidePairDescSlot::OnTouch() {
    // Does nothing for an esper the player does not have, nor while the character screen is open,
    // since the create-or-get call could then hand back that very screen and the callback would
    // switch it to another esper.
    if (!DataManager::Instance()->HasEsper(m_CoupleActorID) || UIInstanceManager::Instance()->GetObject<CharacterInformation>()) return;
    const ActorData* row = TableManager::Instance()->GetActorData(m_CoupleActorID);
    if (!row) return;
    // The row is captured as a plain pointer, so it must still be valid when the callback runs.
    // The callback refreshes the whole screen before it picks the esper and scrolls to it.
    PrefabCreator::CreateOrGetBundleSUI<CharacterInformation>([row](CharacterInformation* screen) {
        screen->UpdateUI();
        screen->UpdateEsper(row, true);
        screen->ScrollToEsper(row);
    });
}

void InventoryGuideSkillDescSlot::UpdateUI(const UserElementData* data, int setLimitBreak) {
    const UserGuideData* guide = AsGuide(data);
    if (!guide) return;
    const GuideData* row = TableManager::Instance()->GetGuideData(guide->tid);
    // The skill is reached in two steps, from the guide's row to its Guiding skill id and from
    // there to the skill row. If either is missing, both texts are emptied and the row is still
    // shown.
    const SkillData* skill = row ? TableManager::Instance()->GetSkillData(row->BaseSkillGroup.Guiding) : nullptr;
    Write(m_TextOfName, skill ? Bundle(skill->Index_DESC) : std::string());
    Write(m_TextOfDesc, skill ? skill->GetSkillDesc(setLimitBreak < 0 ? guide->limitBreak : setLimitBreak) : std::string());
    GetSceneObject()->SetActive(true);
}

// The rows are destroyed at once because UpdateUI adds new ones in the same call; with deferred
// destruction old and new rows would share the content for a while.
void InventoryGuideDesc::Clear() {
    for (const auto& row : m_PairRows)
        if (InventoryGuidePairDescSlot* r = row.Get()) engine::Object::DestroyImmediate(r->GetSceneObject());
    m_PairRows.clear();
    if (InventoryGuideSkillDescSlot* r = m_SkillRow.Get()) engine::Object::DestroyImmediate(r->GetSceneObject());
    m_SkillRow = nullptr;
}

void InventoryGuideDesc::UpdateUI(const UserElementData* data) {
    const UserGuideData* guide = AsGuide(data);
    engine::SceneObject* content = m_Content.Get();
    // Checked before Clear, so a call that cannot build new rows leaves the present ones standing.
    if (!guide || !content) return;
    Clear();
    // Has to run before the first Instantiate below, which finds the templates by the same paths.
    RegisterTemplates();
    const GuideData* row = TableManager::Instance()->GetGuideData(guide->tid);
    if (row)
        for (size_t i = 0; i < row->CoupleActorID.size(); ++i) {
            engine::SceneObject* made = engine::Instantiate(PrefabPaths::GetPath<InventoryGuidePairDescSlot>(), content->GetTransform());
            auto* slot = made ? made->GetComponent<InventoryGuidePairDescSlot>() : nullptr;
            if (!slot) continue;
            // A pair without its passive at the same position still names its esper.
            const int passive = i < row->CoupleSkillID.size() ? row->CoupleSkillID[i].Passive : 0;
            slot->UpdateUI(guide, row->CoupleActorID[i].ID, passive, -1);
            m_PairRows.emplace_back(slot);
        }
    // Made outside the row check and after the pairs, so it comes last and appears even for a
    // guide without a table row.
    engine::SceneObject* made = engine::Instantiate(PrefabPaths::GetPath<InventoryGuideSkillDescSlot>(), content->GetTransform());
    if (auto* slot = made ? made->GetComponent<InventoryGuideSkillDescSlot>() : nullptr) {
        slot->UpdateUI(guide, -1);
        m_SkillRow = slot;
    }
}

namespace {
engine::Text* RowLabel(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 position, float fontSize,
                       engine::kTEXT_ALIGNMENT alignment) {
    auto* label = UIChild(parent, name, size, position)->AddComponent<engine::Text>();
    UITextStyle(label, fontSize, alignment);
    // Labels must not take touches, or they would catch those meant for the button on the row
    // beneath them.
    label->SetRaycastTarget(false);
    return label;
}
} // namespace

void InventoryGuideDesc::RegisterTemplates() {
    const std::string& pairPath = PrefabPaths::GetPath<InventoryGuidePairDescSlot>();
    // UpdateUI calls this on every refresh, so each path is tested first and registered only once.
    if (!engine::Resources::HasTemplate(pairPath))
        engine::Resources::RegisterTemplate(pairPath, [](engine::SceneObject& root) {
            engine::Transform* t = root.GetTransform();
            t->SetIsRect(true);
            t->SetSizeDelta({700, 80});
            root.AddComponent<engine::Image>()->SetColor({0.16f, 0.17f, 0.22f, 1});
            auto* slot = root.AddComponent<InventoryGuidePairDescSlot>();
            // The click listener holds a Ref and asks it at each click, so a click that comes
            // after the slot is gone finds null and is dropped.
            engine::Ref<InventoryGuidePairDescSlot> self(slot);
            root.AddComponent<engine::Button>()->OnClick().AddListener([self] {
                if (InventoryGuidePairDescSlot* s = self.Get()) s->OnTouch();
            });
            auto* frame = UIChild(t, "EsperFrame", {72, 72}, {-306, 0})->AddComponent<engine::Image>();
            frame->SetRaycastTarget(false);
            // Each widget has to be stored in its slot field like this. The slot skips null
            // references, so a forgotten one shows up as a blank part and not as an error.
            slot->m_ImageOfEsperFrame = frame;
            auto* face = UIChild(frame->GetTransform(), "Esper", {64, 64})->AddComponent<engine::Image>();
            face->SetRaycastTarget(false);
            slot->m_ImageOfEsper = face;
            // The pair line names the esper; the bare name stays for readers of the row, out of sight.
            slot->m_TextOfEsper = RowLabel(t, "EsperName", {580, 34}, {40, 20}, 22, engine::kTEXT_ALIGNMENT::Left);
            slot->m_TextOfEsper->GetSceneObject()->SetActive(false);
            // Has the same size and position as EsperName, so the two would overlap if that object
            // were switched on.
            auto* label = UIChild(t, "PairLabel", {580, 34}, {40, 20})->AddComponent<engine::Image>();
            label->SetRaycastTarget(false);
            slot->m_ImageOfPairLabel = label;
            slot->m_TextOfGuidePairDesc = RowLabel(label->GetTransform(), "PairDesc", {570, 34}, {}, 22, engine::kTEXT_ALIGNMENT::Left);
            // Read as offsets from the centre of a row 80 high, this text spans -38 to 2 and the
            // label above it 3 to 37, so they just miss each other. Changing one height or offset
            // means checking the other.
            slot->m_TextOfDesc = RowLabel(t, "Desc", {580, 40}, {40, -18}, 18, engine::kTEXT_ALIGNMENT::Left);
        });
    const std::string& skillPath = PrefabPaths::GetPath<InventoryGuideSkillDescSlot>();
    // This row has no picture and no button, so its labels can be 660 wide and centred where the
    // pair row allows 580 shifted by 40.
    if (!engine::Resources::HasTemplate(skillPath))
        engine::Resources::RegisterTemplate(skillPath, [](engine::SceneObject& root) {
            engine::Transform* t = root.GetTransform();
            t->SetIsRect(true);
            t->SetSizeDelta({700, 80});
            root.AddComponent<engine::Image>()->SetColor({0.18f, 0.16f, 0.24f, 1});
            auto* slot = root.AddComponent<InventoryGuideSkillDescSlot>();
            slot->m_TextOfName = RowLabel(t, "Name", {660, 34}, {0, 20}, 22, engine::kTEXT_ALIGNMENT::Left);
            slot->m_TextOfDesc = RowLabel(t, "Desc", {660, 40}, {0, -18}, 18, engine::kTEXT_ALIGNMENT::Left);
        });
}
