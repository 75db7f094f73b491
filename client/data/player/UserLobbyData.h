#pragma once
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "client/data/tables/BookTables.h"
#include "client/data/tables/CharacterTables.h"
#include "engine/core/Event.h"

class SoundData;
struct UserStateData;

// The player's lobby choice in structured form: two animated characters or
// one illustration, a background and a music track, each of which may be
// random (rerolled on every lobby refresh). The server keeps it as four plain
// values of the state record. Origin is the saved choice the lobby shows,
// Editing the working copy of the customisation screens.
class UserLobbyData {
public:
    enum class kTAB { None = 0, Spine = 1, Illust = 2, Background = 3, Bgm = 4 };
    static constexpr int kLobbyCharacterPartition = 3;
    static constexpr int kLobbyBackgroundPartition = 2;

    struct LobbyCharacter {
        bool IsRandom = false;
        UserCharacterData::kCLASS Class = UserCharacterData::kCLASS::None;
        int Index = 0;

        LobbyCharacter() = default;
        LobbyCharacter(int random, UserCharacterData::kCLASS type, int index) : IsRandom(random == 1), Class(type), Index(index) {}
        LobbyCharacter(int random, int type, int index)
            : LobbyCharacter(random, static_cast<UserCharacterData::kCLASS>(type), index) {}

        // 0 and -1 mark an empty slot.
        static bool IsEmpty(int index) { return index == 0 || index == -1; }
        // (random 1 or 0, class, index).
        std::array<int, 3> GetEnumerator() const { return {IsRandom ? 1 : 0, static_cast<int>(Class), Index}; }
        void ValueCopy(const LobbyCharacter& other) { *this = other; }
        // A random slot takes one of the player's characters of its class that
        // none of the excluded characters shows (guides compared by guide
        // group); it keeps its pick when no other is left.
        void RerollRandomCharacter(std::initializer_list<const std::vector<LobbyCharacter>*> excludeCharacters);
        bool operator==(const LobbyCharacter&) const = default;
    };

    struct LobbyBackground {
        bool IsRandom = false;
        int Index = 0;
        BookData::LOBBY_BACKGROUND_GROUP GROUP = BookData::LOBBY_BACKGROUND_GROUP::None;

        LobbyBackground() = default;
        // Random: `value` is the group. Fixed: `value` is a background's book
        // index, searched in every group (index and group stay 0 when absent).
        LobbyBackground(int random, int value);
        LobbyBackground(bool isRandom, int index, BookData::LOBBY_BACKGROUND_GROUP group)
            : IsRandom(isRandom), Index(index), GROUP(group) {}

        // (random 1 or 0, the group when random else the index).
        std::array<int, 2> GetEnumerator() const {
            return {IsRandom ? 1 : 0, IsRandom ? static_cast<int>(GROUP) : Index};
        }
        void ValueCopy(const LobbyBackground& other) { *this = other; }
        // A random background takes an open one of its group that suits the lobby.
        void RerollRandom(const UserLobbyData& lobbyData);
        bool operator==(const LobbyBackground&) const = default;
    };

    struct LobbyBGM {
        static constexpr int kINDEX_RANDOM = 0;
        int Index = 0;
        bool IsRandom = false;

        LobbyBGM() = default;
        explicit LobbyBGM(int value) : Index(value), IsRandom(value == kINDEX_RANDOM) {}

        void ValueCopy(const LobbyBGM& other) { *this = other; }
        void RerollRandom();
        // The stored form: 0 for random, else the sound row.
        int GetValue() const { return IsRandom ? kINDEX_RANDOM : Index; }
        // Fades the track in unless it already plays.
        void Play() const;
        // The sound manager above the player data plays the track's row with
        // that fade; installed by the runner's wiring. Without it nothing plays.
        static void SetTrackPlayer(std::function<void(const SoundData& track, float fadeTime)> player);
        bool operator==(const LobbyBGM&) const = default;
    };

    // Raised when a choice changes.
    engine::Event<UserLobbyData&> OnValueChanged;

    // From the player's state record; empty while the store holds no player data.
    UserLobbyData();
    // From a state record.
    explicit UserLobbyData(const UserStateData& state);
    UserLobbyData(const UserLobbyData&) = delete;
    UserLobbyData& operator=(const UserLobbyData&) = delete;

    // The saved choice, built from the player's state on first read after the
    // player data exists; null before. Setting null drops it; setting a value
    // copies it into the saved choice when that differs (raising its event)
    // and writes it into the state record.
    static std::shared_ptr<UserLobbyData> Origin();
    static void SetOrigin(const std::shared_ptr<UserLobbyData>& value);
    // The working copy, built like Origin. Setting null drops it; setting a
    // value copies it in when a working copy exists and differs.
    static std::shared_ptr<UserLobbyData> Editing();
    static void SetEditing(const std::shared_ptr<UserLobbyData>& value);
    static kTAB EditingTab() { return s_EditingTab; }
    static void SetEditingTab(kTAB tab) { s_EditingTab = tab; }

    const std::vector<LobbyCharacter>& LobbyCharacters() const { return m_LobbyCharacters; }
    void SetLobbyCharacters(std::vector<LobbyCharacter> value);
    const LobbyCharacter& LobbyCharacterIllust() const { return m_LobbyCharacterIllust; }
    void SetLobbyCharacterIllust(const LobbyCharacter& value);
    BookData::LOBBY_CHARACTER LobbyCharacterType() const { return m_LobbyCharacterType; }
    void SetLobbyCharacterType(BookData::LOBBY_CHARACTER value);
    const LobbyBackground& LobbyBackgroundData() const { return m_LobbyBackgroundData; }
    void SetLobbyBackgroundData(const LobbyBackground& value);
    const LobbyBGM& LobbyBGMData() const { return m_LobbyBGMData; }
    void SetLobbyBGMData(const LobbyBGM& value) { m_LobbyBGMData = value; }
    // In-place edits of the customisation tabs: no event; the tab raises the
    // change itself once the edit is whole.
    std::vector<LobbyCharacter>& EditLobbyCharacters() { return m_LobbyCharacters; }
    LobbyBackground& EditLobbyBackgroundData() { return m_LobbyBackgroundData; }
    LobbyBGM& EditLobbyBGMData() { return m_LobbyBGMData; }
    LobbyCharacter& EditLobbyCharacterIllust() { return m_LobbyCharacterIllust; }

    // False when either is null; else whether any choice differs.
    static bool IsValueDiff(const UserLobbyData* a, const UserLobbyData* b);
    // Copies every choice (the slot list to the other's length); no event.
    void ValueCopy(const UserLobbyData& other);
    void MarkValueChanged() { OnValueChanged.Invoke(*this); }
    // New picks for the random choices; the event when any of the slots, the
    // background or the music is random.
    void RerollLobby();
    bool IsInvalidBackground();
    // The background becomes one that suits the mode: the saved one, the
    // configured default, or the first that suits.
    void MakeValidBackground();
    // Clears the characters the mode does not show.
    void TrimLobbyCharacter();
    // Writes the choice into a state record (the music is not written).
    void WriteTo(UserStateData& state) const;
    // The illustration's esper element in illustration mode, else None.
    kELEMENTAL IllustElemental() const;

    bool operator==(const UserLobbyData& other) const { return !IsValueDiff(this, &other); }

private:
    void Build(const UserStateData& state);

    std::vector<LobbyCharacter> m_LobbyCharacters;
    LobbyCharacter m_LobbyCharacterIllust;
    BookData::LOBBY_CHARACTER m_LobbyCharacterType{};
    LobbyBackground m_LobbyBackgroundData;
    LobbyBGM m_LobbyBGMData;

    static inline std::shared_ptr<UserLobbyData> s_Origin;
    static inline std::shared_ptr<UserLobbyData> s_Editing;
    static inline kTAB s_EditingTab = kTAB::None;
};
