/*
 * Keeps a team's slots both as four serialised fields and as a list, and looks teams up by number.
 * A lookup that finds nothing, or a null entry, still returns a usable formation that is not
 * stored. One static working copy is shared by its callers; it is made through JSON, so edits to
 * it leave the stored team alone.
 */
#include "client/data/player/UserFormationData.h"

#include "client/data/player/DataManager.h"
#include "client/foundation/text/TextManager.h"

const std::vector<int>& UserFormationData::Formation::FORM() const {
    // The list is rebuilt only when its size is not four, so later direct writes to form0 to form3
    // do not show here; SetFormationValue updates both. A five-entry list kept by SetFORM is cut
    // back to four at this point.
    if (m_Form.size() != static_cast<size_t>(kFORMATION_COUNT)) m_Form = {form0, form1, form2, form3};
    return m_Form;
}

void UserFormationData::Formation::SetFORM(const std::vector<int>& list) {
    if (list.size() < static_cast<size_t>(kFORMATION_COUNT)) return;
    form0 = list[0];
    form1 = list[1];
    form2 = list[2];
    form3 = list[3];
    m_Form = list;
}

void UserFormationData::Formation::SetFormationValue(int index, int value) {
    int* slots[] = {&form0, &form1, &form2, &form3};
    if (index < 0 || index >= kFORMATION_COUNT) return;
    *slots[index] = value;
    if (static_cast<size_t>(index) < m_Form.size()) m_Form[static_cast<size_t>(index)] = value;
}

std::string UserFormationData::Formation::GetFormationNameOrDefault() const {
    if (!name.empty()) return name;
    return TextManager::Instance()->GetBundleTextFormating(357019, {num + 1});
}

std::shared_ptr<UserFormationData::Formation> UserFormationData::operator[](int number) const {
    auto it = FORM.find(number);
    if (it != FORM.end() && it->second) return it->second;
    auto formation = std::make_shared<Formation>(true);
    formation->num = number;
    formation->SetFORM(kFORMATION);
    return formation;
}

void UserFormationData::Set(int number, std::shared_ptr<Formation> formation) { FORM.insert_or_assign(number, std::move(formation)); }

std::shared_ptr<UserFormationData::Formation> UserFormationData::ReadyFormation() {
    const int current = DataManager::Instance()->GetCurrentFormationIndex();
    // A kept copy of team 2 is replaced once the current number is 3, and its edits go with it.
    if (!s_ReadyFormation || s_ReadyFormation->num != current) {
        auto user = DataManager::Instance()->UserData();
        std::shared_ptr<Formation> source;
        if (user && user->formationInfoList) source = (*user->formationInfoList)[current];
        else {
            source = std::make_shared<Formation>(true);
            source->num = current;
        }
        s_ReadyFormation = Copy(*source);
    }
    return s_ReadyFormation;
}

void UserFormationData::SetReadyFormation(const Formation* formation) {
    s_ReadyFormation = formation ? Copy(*formation) : nullptr;
}

std::shared_ptr<UserFormationData::Formation> UserFormationData::Copy(const Formation& formation) {
    // IsLocalOnly is not among the serialised fields, so the constructor has to carry it over.
    auto copy = std::make_shared<Formation>(formation.IsLocalOnly);
    platform::FromJSON(platform::ToJSON(formation), *copy);
    return copy;
}
