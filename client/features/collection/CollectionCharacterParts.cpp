/*
 * Fills the widgets of the collection's character viewer: top bar, standing skeleton, face cells,
 * custom panel and profile. UpdateUI hands each part its data, and touches travel back out through
 * std::function callbacks that are tested before the call. A chosen face goes from a
 * CollectionFaceCustomSlot to CollectionCharacterCustom, which stores the index and reports it to
 * its face callback; CollectionCharacterStanding plays a face when UpdateFace is called.
 * CharacterData is held as a raw pointer that these parts never free, so the row must outlive
 * them. Widget references are tested before use, so a missing widget drops its own piece of the
 * display.
 */
#include "client/features/collection/CollectionCharacterParts.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/ConfigData.h"
#include "client/data/tables/CharacterProfileTables.h"
#include "client/features/collection/CollectionCharacterCutScene.h"
#include "client/features/collection/CollectionCharacterPages.h"
#include "client/features/collection/CollectionRules.h"
#include "client/foundation/core/EnumNames.h"
#include "client/services/render/ResourcesLoad.h"
#include "client/services/render/SpineAnimationExtension.h"
#include "client/foundation/text/TextManager.h"
#include "client/foundation/ui/PrefabCreator.h"
#include "client/foundation/ui/SceneObjects.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "platform/Format.h"

namespace {
using sceneobjects::SetActive;
} // namespace

// ---- Top tab -------------------------------------------------------------------

void CollectionCharacterTopTab::UpdateUI(const std::vector<kBUTTON>& buttons) {
    // Works as a set lookup: order and duplicates in the list do not matter, and an empty list
    // hides all the buttons.
    auto shown = [&buttons](kBUTTON b) { return std::find(buttons.begin(), buttons.end(), b) != buttons.end(); };
    SetActive(m_ObjectOfBack, shown(kBUTTON::Back));
    SetActive(m_ObjectOfHome, shown(kBUTTON::Home));
    SetActive(m_ObjectOfHelp, shown(kBUTTON::Help));
}

// ---- Standing ------------------------------------------------------------------

void CollectionCharacterStanding::UpdateUI(const CharacterData* data) {
    m_Data = data;
    m_CurrentFace = 0;
    engine::spine::SkeletonGraphic* graphic = m_SkeletonGraphic.Get();
    // Short-circuits on a null character, so data->Index is not read then. A null character, a
    // missing graphic and a failed load all end the same way, with the object switched off.
    auto skeleton = data ? ResourcesLoad::LoadSpinePlayableLD(data->Index) : nullptr;
    if (!graphic || !skeleton) {
        CacheGameObject()->SetActive(false);
        return;
    }
    // Invisible until the rectangle is fitted to the skeleton a frame later.
    graphic->SetColor({0, 0, 0, 0});
    // The asset and the skin are set before Initialize, and the animation starts only after it,
    // because PlayLDAnimation acts on the skeleton that Initialize has set up. Moving the play
    // call up would address the earlier skeleton.
    graphic->SetSkeletonDataAsset(skeleton);
    SpineAnimationExtension::SetSkinFromUserSetting(*graphic, data->Index);
    graphic->Initialize(true);
    SpineAnimationExtension::PlayLDAnimation(*graphic, 0, SpineAnimationExtension::kBODY_TRACK_DEFAULT, false, true);
    StartRoutine(FitAfterFrame());
}

// Runs one frame after UpdateUI, fits the rectangle to the skeleton's bounds, then restores full
// white so the art appears already fitted. The graphic is fetched again after the wait, because
// the reference may have emptied in the meantime.
engine::Routine CollectionCharacterStanding::FitAfterFrame() {
    co_await engine::NextFrame();
    engine::spine::SkeletonGraphic* graphic = m_SkeletonGraphic.Get();
    if (!graphic) co_return;
    graphic->MatchRectTransformWithBounds();
    graphic->SetColor({1, 1, 1, 1});
}

void CollectionCharacterStanding::UpdateFace(int face) {
    // The number is kept even if the graphic is not ready to play, so CurrentFace reports the last
    // face asked for, not necessarily one on screen.
    m_CurrentFace = face;
    engine::spine::SkeletonGraphic* graphic = m_SkeletonGraphic.Get();
    if (graphic && graphic->IsValid())
        SpineAnimationExtension::PlayLDAnimation(*graphic, face, SpineAnimationExtension::kBODY_TRACK_DEFAULT, false, true);
}

void CollectionCharacterStanding::UpdatePosition(kPOS_TYPE pos) {
    // A move still running is killed first; otherwise two tweens would write the same x position.
    // The new one starts from wherever the standing is now, so a quick switch back and forth does
    // not jump.
    if (m_PositionTween && m_PositionTween->IsPlaying()) m_PositionTween->Kill();
    m_PositionTween = engine::DOAnchorPosX(CacheTransform(), pos == kPOS_TYPE::Custom ? kCOSTUME_STANDING_POS : kDEFAULT_STANDING_POS,
                                           kMOVE_SECONDS);
    if (m_PositionTween) m_PositionTween->SetEase(engine::kEASE::OutCirc);
}

std::map<int, std::string> CollectionCharacterStanding::GetSpineAnimationName() const {
    const engine::spine::SkeletonGraphic* graphic = m_SkeletonGraphic.Get();
    // The conditional yields a temporary, and binding it to a const reference keeps it alive to
    // the end of the function.
    const auto& data = graphic ? graphic->SkeletonDataAsset() : nullptr;
    // Without a skeleton or a character the result is an empty map, which the custom panel takes
    // as no face cells.
    if (!data || !m_Data) return {};
    return FaceAnimations(*data, TableManager::Instance()->GetBookFaceLimitConfigData(m_Data->Index));
}

// Walks the animations in skeleton order and keeps those whose name contains "Face". With a limit
// row, the number after the last underscore must also lie between ConfigValue[1] and
// ConfigValue[2], both included. With bounds 1 and 3, "Face_2" stays and "Face_4" is dropped.
std::map<int, std::string> CollectionCharacterStanding::FaceAnimations(const engine::spine::SkeletonData& data, const ConfigData* limit) {
    // A row without both bounds cannot narrow anything: every face is offered.
    if (limit && limit->ConfigValue.size() < 3) {
        engine::Log::Warning("face-limit row " + limit->ConfigKey + " lacks its bounds; every face is offered");
        limit = nullptr;
    }
    std::map<int, std::string> faces;
    int number = 0;
    for (const auto& animation : data.Animations()) {
        // Counted before any filter, so the key is the position among all animations and skipped
        // ones leave gaps. "Idle", "Face_1", "Face_2" give the keys 2 and 3.
        ++number;
        const std::string& name = animation->Name();
        if (name.find(kANIMATION_FACE_CONTAINS) == std::string::npos) continue;
        if (limit) {
            // Names are parsed only under a limit. Without one, a face name that has no underscore
            // or number is kept too.
            const size_t underscore = name.rfind('_');
            if (underscore == std::string::npos) continue;
            int value = 0;
            const char* first = name.data() + underscore + 1;
            const char* last = name.data() + name.size();
            auto [end, ec] = std::from_chars(first, last, value);
            // The whole suffix has to be a number: "Face_3b" stops at the b and is skipped, as are
            // an empty suffix and a value too large for int.
            if (ec != std::errc() || end != last) continue;
            if (value < limit->ConfigValue[1].ToInt() || value > limit->ConfigValue[2].ToInt()) continue;
        }
        faces.emplace(number, name);
    }
    return faces;
}

// ---- Face cell -----------------------------------------------------------------

void CollectionFaceCustomSlot::UpdateUI(int index) {
    // Kept for OnTouch and Index, so a cell filled again for another face reports the new index.
    m_Index = index;
    ResourcesLoad::UpdateSprite(m_ImageOfFace.Get(), kSPRITE::Collection, platform::Format(kFACE, {index}));
    // Caption ids run in step with the index: index 7 reads text 330107. New faces need their
    // texts at the matching offset.
    if (engine::Text* name = m_TextOfFace.Get()) name->SetText(TextManager::Instance()->GetBundleText(kSTRING + index));
}

void CollectionFaceCustomSlot::UpdateSelect(bool isSelected) {
    for (const auto& obj : m_ListOfObject) SetActive(obj, isSelected);
}

bool CollectionFaceCustomSlot::IsSelected() const {
    // Selection has no flag of its own; it is read back from the marker objects that UpdateSelect
    // switches. A cell with no markers therefore never counts as selected.
    for (const auto& obj : m_ListOfObject)
        if (obj.Get() && obj->ActiveSelf()) return true;
    return false;
}

void CollectionFaceCustomSlot::OnTouch() {
    if (m_Callback) m_Callback(m_Index);
}

// ---- Custom panel --------------------------------------------------------------

void CollectionCharacterCustom::UpdateUI(const CharacterData* data, std::map<int, std::string> faces) {
    // Opens on the face page without touching the current face or costume index. Call
    // UpdateDefault beforehand when the panel should start from zero, since the cells filled below
    // take their mark from m_CurrentFaceIndex.
    m_Data = data;
    m_SpineAnimationName = std::move(faces);
    // Set without notifying, so the toggles' listeners do not run and no face, costume or position
    // callback comes from merely opening the panel.
    if (engine::Toggle* face = m_ToggleOfFace.Get()) face->SetIsOnWithoutNotify(true);
    if (engine::Toggle* costume = m_ToggleOfCostume.Get()) costume->SetIsOnWithoutNotify(false);
    SetActive(m_ObjectOfFacePage, true);
    SetActive(m_ObjectOfCostumePage, false);
    // The change buttons need at least two costumes to move between; a single entry, an empty list
    // or no character hides them.
    const bool costumes = data && data->ResourceImg.size() > 1;
    for (const auto& button : m_ListOfCostumeChangeButton) SetActive(button, costumes);
    // The template is loaded only while the list has none, so reopening the panel reuses it.
    if (engine::RecyclingScrollList* list = m_ScrollOfFace.Get(); list && !list->HasCellTemplate())
        if (auto tmpl = engine::Resources::Load(m_ObjectOfFaceSlot)) list->SetCellTemplate(*tmpl);
    UpdateFaceSlots();
}

void CollectionCharacterCustom::UpdateDefault() {
    // Resets the indexes only: no callback fires and no cell is redrawn, so the face marks change
    // at the next fill.
    m_CurrentFaceIndex = 0;
    m_CurrentCostumeIndex = 0;
}

// Installs the fill callback, then sets the count, then refills; the refill relies on both being
// in place. Cells hold a Ref to the panel instead of a bare this, so a fill or touch arriving
// after the panel is gone does nothing.
void CollectionCharacterCustom::UpdateFaceSlots() {
    engine::RecyclingScrollList* list = m_ScrollOfFace.Get();
    if (!list) return;
    engine::Ref<CollectionCharacterCustom> self(this);
    list->SetFillCallback([self](int index, engine::SceneObject* cell) {
        CollectionCharacterCustom* panel = self.Get();
        auto* slot = cell ? cell->GetComponent<CollectionFaceCustomSlot>() : nullptr;
        if (!panel || !slot) return;
        // One fill sets name, face, mark and callback together, so nothing from an earlier use of
        // the same cell remains.
        cell->SetName("Face_" + std::to_string(index));
        slot->UpdateUI(index);
        slot->UpdateSelect(index == panel->m_CurrentFaceIndex);
        slot->SetCallback([self](int i) {
            if (CollectionCharacterCustom* p = self.Get()) p->OnTouchFaceSlot(i);
        });
    });
    list->SetTotalCount(static_cast<int>(m_SpineAnimationName.size()));
    list->RefillCells();
}

void CollectionCharacterCustom::OnTouchFaceSlot(int index) {
    // Stored before the callback and the marking, because cells that are not live now get their
    // mark from this index when they are filled later.
    m_CurrentFaceIndex = index;
    if (m_FaceChangeCallback) m_FaceChangeCallback(index);
    // Remarks the live cells in place instead of refilling the list. Comparing each slot's own
    // index clears the old mark and sets the new one in a single pass.
    if (engine::RecyclingScrollList* list = m_ScrollOfFace.Get())
        for (engine::SceneObject* cell : list->LiveCells())
            if (auto* slot = cell->GetComponent<CollectionFaceCustomSlot>()) slot->UpdateSelect(slot->Index() == index);
}

void CollectionCharacterCustom::OnTouchFaceButton(bool isOn) {
    // A toggle also reports being switched off; only the switch to on changes the page.
    if (!isOn) return;
    // Returning to the faces puts the costume back to the first, just as opening the costume page
    // puts the face back to 0. A face and a costume choice are thus not carried across pages.
    SetCostume(0);
    SetActive(m_ObjectOfFacePage, true);
    SetActive(m_ObjectOfCostumePage, false);
    if (m_PositionCallback) m_PositionCallback(false);
}

void CollectionCharacterCustom::OnTouchCostumeButton(bool isOn) {
    if (!isOn) return;
    m_CurrentFaceIndex = 0;
    if (m_FaceChangeCallback) m_FaceChangeCallback(0);
    // Refilled after the index reset, so the mark already sits on face 0 when the face page is
    // shown again.
    UpdateFaceSlots();
    SetActive(m_ObjectOfFacePage, false);
    SetActive(m_ObjectOfCostumePage, true);
    if (m_PositionCallback) m_PositionCallback(true);
}

void CollectionCharacterCustom::SetCostume(int index) {
    // The index stays within the row's costumes.
    const int count = m_Data ? static_cast<int>(m_Data->ResourceImg.size()) : 0;
    // The arrows stop at the ends and do not wrap. With 3 costumes, right from 2 asks for 3 and
    // stays at 2; left from 0 asks for -1 and stays at 0. Zero costumes is handled apart, since
    // std::clamp needs a lower bound no greater than the upper one.
    m_CurrentCostumeIndex = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    // Fires even when the clamp left the index unchanged, so listeners must accept the same
    // costume twice.
    if (m_CostumeChangeCallback) m_CostumeChangeCallback(m_CurrentCostumeIndex);
    // The count test comes first and protects both the null character and the empty list from
    // being indexed.
    SetActive(m_ObjectOfButton, count > 0 && m_Data->ResourceImg[m_CurrentCostumeIndex].IsOutfit);
}

void CollectionCharacterCustom::OnTouchCostumeLeft() { SetCostume(m_CurrentCostumeIndex - 1); }
void CollectionCharacterCustom::OnTouchCostumeRight() { SetCostume(m_CurrentCostumeIndex + 1); }

// ---- Profile -------------------------------------------------------------------

void CollectionCharacterProfile::UpdateUI(const CharacterData* data) {
    m_Data = data;
    // Null leaves the texts and lines as they were; only the stored pointer changes.
    if (!data) return;
    TextManager* texts = TextManager::Instance();
    const bool isActor = data->Type == CharacterData::kTYPE::Actor;
    const ActorData* actor = isActor ? TableManager::Instance()->GetActorData(data->Index) : nullptr;
    // Actors take their team from their ActorData row, other characters from CollectionGuideTeam.
    // An actor without a row gets None, which hides the team line.
    const kTEAM_TYPE team = isActor ? (actor ? actor->TeamType : kTEAM_TYPE::None) : CollectionGuideTeam(data->Index);
    if (engine::Text* t = m_TextOfName.Get()) t->SetText(texts->GetBundleText(data->Name_DESC));
    if (engine::Text* t = m_TextOfDesc.Get()) t->SetText(texts->GetBundleText(data->Desc_DESC));

    // Shows or hides one line. Its text is written only when shown, so a hidden line keeps its old
    // text. A list shorter than kLINE simply lacks the later lines.
    auto line = [this](kLINE which, bool shown, const std::string& text) {
        const size_t i = static_cast<size_t>(which);
        if (i >= m_ListOfLine.size()) return;
        SetActive(m_ListOfLine[i].object, shown);
        if (engine::Text* t = m_ListOfLine[i].text.Get(); t && shown) t->SetText(text);
    };
    const std::pair<kLINE, int> ids[] = {{kLINE::Title, data->Title_DESC},   {kLINE::Age, data->Age_DESC},
                                         {kLINE::Height, data->Height_DESC}, {kLINE::Birth, data->Birth_DESC},
                                         {kLINE::Time, data->Time_DESC},     {kLINE::Ability, data->Ability_DESC},
                                         {kLINE::Break, data->Break_DESC},   {kLINE::Objective, data->Objective_DESC}};
    // A text id of 0 means the character has no such line, so it is hidden and the id is never
    // looked up.
    for (const auto& [which, id] : ids) line(which, id != 0, id != 0 ? texts->GetBundleText(id) : std::string());
    line(kLINE::Team, team != kTEAM_TYPE::None, texts->GetTeamTypeText(team).value_or(std::string()));
    const std::string voice = data->Voice_DESC != 0 ? texts->GetBundleText(data->Voice_DESC) : std::string();
    // Stricter than the lines above: the voice line also hides when its id is set but the text
    // comes back empty.
    line(kLINE::Voice, !voice.empty(), voice);

    SetActive(m_ObjectOfElemental, isActor);
    SetActive(m_ObjectOfElementalText, isActor);
    SetActive(m_ObjectOfGuideDeco, data->Type == CharacterData::kTYPE::Guide);
    SetActive(m_GachaIllustButton, isActor);
    if (actor) {
        ResourcesLoad::UpdateElementalIcon(m_ImageOfElemental.Get(), actor->Elemental, true);
        std::string caption = EnumToString(actor->Elemental);
        // The cast to unsigned char is required, as std::toupper is undefined for negative char
        // values other than EOF.
        for (char& c : caption) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (engine::Text* t = m_TextOfElemental.Get()) t->SetText(caption);
    }
}

bool CollectionCharacterProfile::IsLineShown(kLINE line) const {
    const size_t i = static_cast<size_t>(line);
    // Tests the line's own active flag, so it can be true while a parent object is hidden.
    return i < m_ListOfLine.size() && m_ListOfLine[i].object.Get() && m_ListOfLine[i].object->ActiveSelf();
}

std::string CollectionCharacterProfile::LineText(kLINE line) const {
    const size_t i = static_cast<size_t>(line);
    // Returns whatever the widget holds, which for a hidden line may be an earlier character's
    // text. Ask IsLineShown first.
    return i < m_ListOfLine.size() && m_ListOfLine[i].text.Get() ? m_ListOfLine[i].text->GetText() : std::string();
}

void CollectionCharacterProfile::OnTouchFace() {
    if (m_FaceCallback) m_FaceCallback();
}

void CollectionCharacterProfile::OnTouchHide() {
    if (m_HideUICallback) m_HideUICallback();
}

void CollectionCharacterProfile::OnTouchRotation() {
    // The pointer is copied out so the lambda does not depend on this panel. Its type also selects
    // the CharacterData overload of UpdateUI, even when it is null.
    const CharacterData* data = m_Data;
    PrefabCreator::CreateOrGetBundleSUI<CollectionCharacterRotation>([data](CollectionCharacterRotation* zoom) { zoom->UpdateUI(data); });
    if (m_RotationCallback) m_RotationCallback();
}

void CollectionCharacterProfile::OnTouchCutScene() {
    const CharacterData* data = m_Data;
    PrefabCreator::CreateOrGetBundleSUI<CollectionCharacterCutScene>([data](CollectionCharacterCutScene* popup) { popup->UpdateUI(data); });
}
