/*
 * Converts the lobby choice between the flat integers of the player's state record and structured
 * values, and rerolls the random parts. Build reads a record and WriteTo fills one, except for the
 * music, which is only read. The saved choice and the working copy live in statics, are created
 * once the state record exists, and are then updated in place so that their event subscribers stay
 * attached. Background checks and rerolls depend on the mode and the illustration, so those must
 * be settled first.
 */
#include "client/data/player/UserLobbyData.h"

#include <set>

#include "client/data/player/DataManager.h"
#include "client/data/tables/GuideTables.h"
#include "client/data/tables/SoundData.h"
#include "client/data/tables/BookTables.h"
#include "client/data/tables/CharacterTables.h"
#include "client/data/tables/UserDataQuery.h"
#include "client/foundation/core/InstalledHook.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {
using kCLASS = UserCharacterData::kCLASS;
using LOBBY_CHARACTER = BookData::LOBBY_CHARACTER;

// The lobby's music change fades over this many seconds.
constexpr float kBGM_FADE_TIME = 1.0f;

// The hook is built on first use, so it can be installed before or after the first Play.
InstalledHook<void(const SoundData&, float)>& TrackPlayer() {
    static InstalledHook<void(const SoundData&, float)> hook("the lobby music player");
    return hook;
}

// Borrowed from the player data, which keeps ownership; null while the manager, the user or the
// state record is absent, so callers test it each time.
UserStateData* PlayerState() {
    if (!DataManager::HasInstance()) return nullptr;
    const auto& user = DataManager::Instance()->UserData();
    return user ? user->userState.get() : nullptr;
}

int At(const std::vector<int>& values, size_t position) { return position < values.size() ? values[position] : 0; }
} // namespace

// ---- Characters, backgrounds and music ---------------------------------------

void UserLobbyData::LobbyCharacter::RerollRandomCharacter(
    std::initializer_list<const std::vector<LobbyCharacter>*> excludeCharacters) {
    if (!IsRandom) return;
    const std::vector<int> candidates = UserDataQuery::GetCharacterTableIdAll(Class);
    if (candidates.empty()) return;
    const TableManager& tables = *TableManager::Instance();

    // Keys must be of the same kind on both sides: the guide group for guides, the table id for
    // other classes. Excluding one guide therefore rules out its whole group.
    std::set<int> excluded;
    for (const std::vector<LobbyCharacter>* sequence : excludeCharacters) {
        if (!sequence) continue;
        for (const LobbyCharacter& character : *sequence) {
            if (character.Class == kCLASS::Guide) {
                if (const GuideData* guide = tables.GetGuideData(character.Index)) excluded.insert(guide->GuideGroupID);
            } else {
                excluded.insert(character.Index);
            }
        }
    }
    std::vector<int> remaining;
    for (int id : candidates) {
        int key = id;
        if (Class == kCLASS::Guide) {
            const GuideData* guide = tables.GetGuideData(id);
            if (!guide) continue;
            key = guide->GuideGroupID;
        }
        if (!excluded.contains(key)) remaining.push_back(id);
    }
    // Indexing relies on Range leaving out its upper bound. With candidates 1, 2, 3 and slots
    // showing 1 and 2, only 3 remains and is taken.
    if (!remaining.empty()) Index = remaining[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(remaining.size())))];
}

// A random background knows only its group here; Index stays 0 until RerollRandom picks one. So
// (1, 3) gives group 3 and index 0, while (0, 3) looks up book index 3 and takes the group from
// its row.
UserLobbyData::LobbyBackground::LobbyBackground(int random, int value) : IsRandom(random == 1) {
    if (IsRandom) {
        GROUP = static_cast<BookData::LOBBY_BACKGROUND_GROUP>(value);
        return;
    }
    if (const BookData* row = TableManager::Instance()->GetLobbyBackgroundData(value)) {
        Index = value;
        GROUP = row->LobbyBackGroundGroup;
    }
}

void UserLobbyData::LobbyBackground::RerollRandom(const UserLobbyData& lobbyData) {
    if (!IsRandom) return;
    const BookData* row = TableManager::Instance()->GetLobbyBackgroundRandomData(GROUP, lobbyData.LobbyCharacterType(),
                                                                                  lobbyData.IllustElemental());
    // With no suitable row the earlier pick stays.
    if (row) Index = row->Index;
}

void UserLobbyData::LobbyBGM::RerollRandom() {
    if (!IsRandom) return;
    const std::vector<const SoundData*> tracks = TableManager::Instance()->GetLobbyBgmDatas();
    if (tracks.empty()) return;
    // The current track is not excluded, so a reroll may pick it again.
    Index = tracks[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(tracks.size())))]->Index;
}

void UserLobbyData::LobbyBGM::Play() const {
    const TableManager& tables = *TableManager::Instance();
    const SoundData* row = tables.GetSoundData(Index);
    if (!row) row = tables.GetLocalSoundData(Index);
    if (!row) {
        engine::Log::Warning("lobby music " + std::to_string(Index) + " is in neither sound table; nothing is played");
        return;
    }
    if (const auto* player = TrackPlayer().Get()) (*player)(*row, kBGM_FADE_TIME);
}

void UserLobbyData::LobbyBGM::SetTrackPlayer(std::function<void(const SoundData&, float)> player) {
    TrackPlayer().Set(std::move(player));
}

// ---- The choice ---------------------------------------------------------------

UserLobbyData::UserLobbyData() {
    if (const UserStateData* state = PlayerState()) Build(*state);
}

UserLobbyData::UserLobbyData(const UserStateData& state) { Build(state); }

// Yields two slots whatever the record holds, so the slot list has a fixed length after a build.
// Missing entries become empty slots rather than errors.
void UserLobbyData::Build(const UserStateData& state) {
    m_LobbyCharacterType = static_cast<LOBBY_CHARACTER>(state.lobbyImageType);
    const bool skeletal = m_LobbyCharacterType == LOBBY_CHARACTER::Spine;
    const std::vector<int>& values = state.lobbyCharacter;
    // Only whole triples count: seven values give two slots and the last value is ignored, while
    // three values fill the first slot and leave the second an empty Esper slot.
    const size_t count = values.size() / kLobbyCharacterPartition;
    m_LobbyCharacters.clear();
    for (size_t i = 0; i < 2; ++i) {
        if (i < count && skeletal)
            m_LobbyCharacters.emplace_back(values[kLobbyCharacterPartition * i], values[kLobbyCharacterPartition * i + 1],
                                            values[kLobbyCharacterPartition * i + 2]);
        else if (skeletal)
            m_LobbyCharacters.emplace_back(0, kCLASS::Esper, 0);
        else
            m_LobbyCharacters.emplace_back(0, kCLASS::None, -1);
    }
    // Illustration mode reuses the same list, with the first triple as the illustration.
    if (m_LobbyCharacterType == LOBBY_CHARACTER::Illust && values.size() >= static_cast<size_t>(kLobbyCharacterPartition)) {
        m_LobbyCharacterIllust = LobbyCharacter(values[0], values[1], values[2]);
    } else {
        if (m_LobbyCharacterType == LOBBY_CHARACTER::Illust)
            engine::Log::Warning("the lobby's illustration mode holds no character; the illustration stays empty");
        // Empty is index 0 here but -1 in the unused slots above. Comparison is by member, so
        // TrimLobbyCharacter writes these same markers; otherwise a trimmed choice would differ
        // from a freshly built one.
        m_LobbyCharacterIllust = LobbyCharacter(0, kCLASS::None, 0);
    }
    // Missing background values read as 0, which means a fixed background with no row, whereas a
    // music value of 0 means random.
    m_LobbyBackgroundData = LobbyBackground(At(state.lobbyBackground, 0), At(state.lobbyBackground, 1));
    m_LobbyBGMData = LobbyBGM(state.lobbyBGM);
}

std::shared_ptr<UserLobbyData> UserLobbyData::Origin() {
    // Nothing is cached while the state record is absent, so a later call can still build the
    // choice.
    if (!s_Origin && PlayerState()) s_Origin = std::make_shared<UserLobbyData>();
    return s_Origin;
}

void UserLobbyData::SetOrigin(const std::shared_ptr<UserLobbyData>& value) {
    if (!value) {
        s_Origin.reset();
        return;
    }
    // The saved object is changed in place, so pointers and subscriptions to it remain valid.
    // Passing the saved object itself finds no difference and only writes the record.
    if (s_Origin && IsValueDiff(s_Origin.get(), value.get())) {
        s_Origin->ValueCopy(*value);
        s_Origin->MarkValueChanged();
    }
    // This runs even when nothing differed or no saved choice exists yet; in the latter case the
    // next Origin call builds from the record written here. Change handlers have already run by
    // now, so during the event the record still holds the old values.
    if (UserStateData* state = PlayerState()) value->WriteTo(*state);
}

std::shared_ptr<UserLobbyData> UserLobbyData::Editing() {
    if (!s_Editing && PlayerState()) s_Editing = std::make_shared<UserLobbyData>();
    return s_Editing;
}

void UserLobbyData::SetEditing(const std::shared_ptr<UserLobbyData>& value) {
    if (!value) {
        s_Editing.reset();
        return;
    }
    // A value given before Editing has created the working copy is not kept. Unlike SetOrigin,
    // this leaves the state record untouched.
    if (s_Editing && IsValueDiff(s_Editing.get(), value.get())) {
        s_Editing->ValueCopy(*value);
        s_Editing->MarkValueChanged();
    }
}

void UserLobbyData::SetLobbyCharacters(std::vector<LobbyCharacter> value) {
    m_LobbyCharacters = std::move(value);
    MarkValueChanged();
}

void UserLobbyData::SetLobbyCharacterIllust(const LobbyCharacter& value) {
    m_LobbyCharacterIllust = value;
    MarkValueChanged();
}

void UserLobbyData::SetLobbyCharacterType(LOBBY_CHARACTER value) {
    const bool changed = m_LobbyCharacterType != value;
    m_LobbyCharacterType = value;
    // Only a real change of mode raises the event, whereas the character, illustration and
    // background setters raise it even for an equal value.
    if (changed) MarkValueChanged();
}

void UserLobbyData::SetLobbyBackgroundData(const LobbyBackground& value) {
    m_LobbyBackgroundData = value;
    MarkValueChanged();
}

bool UserLobbyData::IsValueDiff(const UserLobbyData* a, const UserLobbyData* b) {
    if (!a || !b) return false;
    return a->m_LobbyCharacterType != b->m_LobbyCharacterType || a->m_LobbyCharacterIllust != b->m_LobbyCharacterIllust ||
           a->m_LobbyBGMData != b->m_LobbyBGMData || a->m_LobbyCharacters != b->m_LobbyCharacters ||
           a->m_LobbyBackgroundData != b->m_LobbyBackgroundData;
}

// OnValueChanged is left out on purpose of the copy: subscribers belong to the object, not to the
// choice.
void UserLobbyData::ValueCopy(const UserLobbyData& other) {
    if (&other == this) return;
    m_LobbyCharacterType = other.m_LobbyCharacterType;
    m_LobbyBackgroundData = other.m_LobbyBackgroundData;
    m_LobbyBGMData = other.m_LobbyBGMData;
    m_LobbyCharacterIllust = other.m_LobbyCharacterIllust;
    m_LobbyCharacters = other.m_LobbyCharacters;
}

void UserLobbyData::RerollLobby() {
    // Each slot is checked against the live list, its own pick included, so it changes when
    // another candidate is left and the second slot sees the first one's new pick. With Espers 1,
    // 2, 3 and random slots showing 1 and 2, the first takes 3, then the second takes 1.
    for (LobbyCharacter& slot : m_LobbyCharacters) slot.RerollRandomCharacter({&m_LobbyCharacters});
    m_LobbyCharacterIllust.RerollRandomCharacter({});
    // The background must come after the illustration, because its candidates are filtered by the
    // new illustration's element.
    m_LobbyBackgroundData.RerollRandom(*this);
    m_LobbyBGMData.RerollRandom();
    bool anyRandom = m_LobbyBGMData.IsRandom || m_LobbyBackgroundData.IsRandom;
    for (const LobbyCharacter& slot : m_LobbyCharacters) anyRandom = anyRandom || slot.IsRandom;
    if (anyRandom) MarkValueChanged();
}

kELEMENTAL UserLobbyData::IllustElemental() const {
    if (m_LobbyCharacterType != LOBBY_CHARACTER::Illust) return kELEMENTAL::None;
    const ActorData* actor = TableManager::Instance()->GetActorData(m_LobbyCharacterIllust.Index);
    return actor ? actor->Elemental : kELEMENTAL::None;
}

// Not a pure check: in illustration mode with no illustration chosen, it replaces the background
// with the saved one and reports it as valid. A background without a book row for its group and
// index is invalid in every mode.
bool UserLobbyData::IsInvalidBackground() {
    const BookData* book =
        TableManager::Instance()->GetLobbyBackgroundData(m_LobbyBackgroundData.GROUP, m_LobbyBackgroundData.Index);
    if (!book) return true;
    switch (m_LobbyCharacterType) {
    case LOBBY_CHARACTER::Illust:
        if (m_LobbyCharacterIllust.Index != 0) {
            const kELEMENTAL element = IllustElemental();
            // A background tied to an element fits only an illustration of that element; one with
            // None fits them all, subject to the mode test below.
            if (book->CharacterElemental != kELEMENTAL::None && book->CharacterElemental != element) return true;
            return book->LobbyCharacterType != LOBBY_CHARACTER::All && book->LobbyCharacterType != LOBBY_CHARACTER::Illust;
        }
        if (std::shared_ptr<UserLobbyData> origin = Origin()) m_LobbyBackgroundData = origin->m_LobbyBackgroundData;
        return false;
    case LOBBY_CHARACTER::Spine:
        if (m_LobbyCharacters.empty()) return true;
        return book->LobbyCharacterType != LOBBY_CHARACTER::Spine && book->LobbyCharacterType != LOBBY_CHARACTER::All;
    default: return false;
    }
}

void UserLobbyData::MakeValidBackground() {
    if (!IsInvalidBackground()) return;
    if (std::shared_ptr<UserLobbyData> origin = Origin()) {
        // The saved background may belong to another mode, so it is tested again against this
        // lobby's mode and element.
        m_LobbyBackgroundData = origin->m_LobbyBackgroundData;
        if (!IsInvalidBackground()) return;
    }
    const TableManager& tables = *TableManager::Instance();
    if (m_LobbyCharacterType == LOBBY_CHARACTER::Spine) {
        if (const ConfigData* row = tables.GetConfigData("Lobby_Default_BG")) {
            // The default's book index is the second configured value; a shorter list gives 0. The
            // row found is taken without a further suitability test.
            const int index = row->ConfigValue.size() >= 2 ? row->ConfigValue[1].ToInt() : 0;
            if (const BookData* book = tables.GetBookData(index)) {
                m_LobbyBackgroundData = book->ToLobbyBackgroundData();
                return;
            }
            engine::Log::Warning("configuration \"Lobby_Default_BG\" names no book row; the first suitable background is taken");
        }
    }
    if (const BookData* book = tables.GetLobbyBackgroundData(m_LobbyCharacterType, IllustElemental())) {
        m_LobbyBackgroundData = book->ToLobbyBackgroundData();
        return;
    }
    // What is kept is the saved background when a saved choice exists, since it was assigned
    // above, not the one held on entry. No path here raises the change event.
    engine::Log::Warning("no lobby background suits the lobby's mode; the background is kept");
}

void UserLobbyData::TrimLobbyCharacter() {
    // Assigning the illustration to itself changes nothing but still raises the event, so trimming
    // notifies listeners in both branches.
    if (m_LobbyCharacterType == LOBBY_CHARACTER::Illust)
        SetLobbyCharacterIllust(m_LobbyCharacterIllust);
    else
        SetLobbyCharacterIllust(LobbyCharacter(0, kCLASS::None, 0));
    if (m_LobbyCharacterType != LOBBY_CHARACTER::Spine)
        for (LobbyCharacter& slot : m_LobbyCharacters) slot = LobbyCharacter(0, kCLASS::None, -1);
}

// Mirrors Build: animated mode writes six values for two slots, illustration mode three, and other
// modes leave the character list empty. A random character is stored with its current pick.
void UserLobbyData::WriteTo(UserStateData& state) const {
    state.lobbyImageType = static_cast<int>(m_LobbyCharacterType);
    state.lobbyCharacter.clear();
    if (m_LobbyCharacterType == LOBBY_CHARACTER::Illust) {
        for (int value : m_LobbyCharacterIllust.GetEnumerator()) state.lobbyCharacter.push_back(value);
    } else if (m_LobbyCharacterType == LOBBY_CHARACTER::Spine) {
        for (const LobbyCharacter& slot : m_LobbyCharacters)
            for (int value : slot.GetEnumerator()) state.lobbyCharacter.push_back(value);
    }
    state.lobbyBackground.clear();
    // A random background stores its group in place of the index, so its pick is lost and has to
    // be rerolled after the next build.
    for (int value : m_LobbyBackgroundData.GetEnumerator()) state.lobbyBackground.push_back(value);
}
