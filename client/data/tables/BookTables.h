#pragma once
#include <string>

#include "client/data/tables/TableManager.h"
#include "client/data/tables/TableTypes.h"
#include "platform/RecordMapping.h"

class UserLobbyData;

// An entry of the collection (illustrations, animated scenes, cutscenes);
// some also serve as lobby backgrounds.
struct BookData {
    enum class kRESOURCE_GROUP { None = 0, ChapterIllust = 1, GuidingIllust = 2 };
    enum class kTYPE { Image = 1, Spine = 2, Prefab = 3 };
    using LOBBY_BACKGROUND_GROUP = BookDataKeys::LOBBY_BACKGROUND_GROUP;
    using LOBBY_CHARACTER = BookDataKeys::LOBBY_CHARACTER;

    int Index = 0;
    int Sort = 0;
    kRESOURCE_GROUP BookResourceGroup = kRESOURCE_GROUP::None;
    kTYPE Type{};
    // Restricted in the censored presentation; never a lobby background.
    bool IsPrevent = false;
    bool IsLobbyBackGround = false;
    LOBBY_BACKGROUND_GROUP LobbyBackGroundGroup = LOBBY_BACKGROUND_GROUP::None;
    LOBBY_CHARACTER LobbyCharacterType{};
    kELEMENTAL CharacterElemental = kELEMENTAL::None;
    bool IsCrop = false;
    std::string Thumbnail;
    std::string Image;
    // Comma-separated stage ids; a clear of any opens the entry.
    std::string Stage;
    // Comma-separated item, esper or guide ids; holding any opens the entry.
    std::string ItemID;
    BRACKWEN_FIELDS(Index, Sort, BookResourceGroup, Type, IsPrevent, IsLobbyBackGround, LobbyBackGroundGroup,
                    LobbyCharacterType, CharacterElemental, IsCrop, Thumbnail, Image, Stage, ItemID)

    // Whether the player has opened the entry.
    bool IsOpenData() const;
    // Whether the background suits the lobby mode and the element.
    bool IsSuitable(LOBBY_CHARACTER charType, kELEMENTAL elemental) const {
        return (LobbyCharacterType == LOBBY_CHARACTER::All || LobbyCharacterType == charType) &&
               (CharacterElemental == kELEMENTAL::None || CharacterElemental == elemental);
    }
    // A fixed lobby background choice of this entry.
    template <typename Lobby = UserLobbyData>
    typename Lobby::LobbyBackground ToLobbyBackgroundData() const {
        return typename Lobby::LobbyBackground(false, Index, LobbyBackGroundGroup);
    }
};
