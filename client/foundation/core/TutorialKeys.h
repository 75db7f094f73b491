/*
 * Holds the fixed vocabulary that ties tutorial steps to screens: numeric ids for groups and text
 * keys for the elements a step points at. It has no behaviour; both sides must use the same number
 * or the same text, or a step and its target no longer meet. Changing a value here therefore also
 * means changing the data that refers to it.
 */
#pragma once

// The names the tutorial shares with the screens it leads through: its groups
// of steps (the tutorial table's group column) and the keys by which a step
// finds the element of a screen it points at (a TutorialRect's or a
// TutorialButton's Key).
struct TutorialKeys {
    // Values are written out because they are matched with table data: a new group needs an unused
    // number, and existing ones must not be renumbered. Trigger1_1 to Trigger1_9 run from 1 to 9,
    // the later groups go in hundreds, and 500 is not used. None is 0, so a value-initialised
    // kGROUP is None.
    enum class kGROUP {
        None = 0, Trigger1_1 = 1, Trigger1_2 = 2, Trigger1_3 = 3, Trigger1_4 = 4, Trigger1_5 = 5, Trigger1_6 = 6,
        Trigger1_7 = 7, Trigger1_8 = 8, Trigger1_9 = 9, HardStage = 100, DailyDungeonGroup = 200,
        DailyDungeonStage = 300, ChallengeDungeon = 400, CharacterInfoGuide = 600, CharacterInfoSkill = 700,
        CharacterInfoChipset = 800, ChipsetLevelUp = 900, ChipsetOption = 1000, ChipsetOverclock = 1100,
        CharacterInfoMemoryImprint = 1200, InventoryDecomposition = 1300, Exploration = 1400, AIChatting = 1500,
        GuideLimitBreak = 1600
    };

    // This text is also the ending of kKEY_ENTER_BATTLE_BUTTON's, so keys must be compared whole,
    // never by a partial match. Compare the characters, not the pointers, since equal literals
    // need not share an address.
    static constexpr const char* kKEY_ENTER_STAGE_BUTTON = "행동시작버튼";
    static constexpr const char* kKEY_ENEMY_WEEKNESS_RECT = "적군약점정보";
    static constexpr const char* kKEY_ENTER_BATTLE_BUTTON = "전투행동시작버튼";
    static constexpr const char* kKEY_FORMATION_ESPER_BUTTON = "에스퍼전투편성버튼";
    static constexpr const char* kKEY_FORMATION_GUIDE_BUTTON = "가이드전투편성버튼";
    static constexpr const char* kKEY_HOME_STAGEMAP_BUTTON = "스테이지맵홈버튼";
    static constexpr const char* kKEY_LOBBY_GACHA_BUTTON = "로비가챠버튼";
    static constexpr const char* kKEY_GACHA_BUTTONS_RECT = "가챠버튼요소";
    static constexpr const char* kKEY_GACHA_TEN_BUTTON = "가챠10번버튼";
    // Closes the gacha results, while kKEY_GACHA_ESCAPE_BUTTON below is the back button of the
    // gacha screen.
    static constexpr const char* kKEY_GACHA_ESCAPE_RESULT_BUTTON = "가챠결과닫기버튼";
    static constexpr const char* kKEY_GACHA_PROGRESS_RECT = "가챠진행도요소";
    static constexpr const char* kKEY_GACHA_ESCAPE_BUTTON = "가챠뒤버튼";
    static constexpr const char* kKEY_LOBBY_CHARACTERINFORMATION_BUTTON = "로비캐릭터정보창버튼";
    static constexpr const char* kKEY_CHARACTERINFORMATION_STAT_RECT = "캐릭터정보창스탯요소";
    // Differs from the next key only in its last word, 버튼 (button) against 요소 (element), so the
    // two are easily swapped.
    static constexpr const char* kKEY_CHARACTERINFORMATION_LEVELUP_BUTTON = "캐릭터정보창레벨업버튼";
    static constexpr const char* kKEY_CHARACTERINFORMATION_LEVELUP_ELEMENT_RECT = "캐릭터정보창레벨업요소";
    static constexpr const char* kKEY_CHARACTERINFORMATION_LEVELUP_STAT_ELEMENT_RECT = "캐릭터정보창스탯레벨업요소";
    static constexpr const char* kKEY_CHARACTERPROMOTION_STAT_ELEMENT_RECT = "캐릭터승급창스탯요소";
    static constexpr const char* kKEY_CHARACTERPROMOTION_GUIDINGSTORY_RECT = "캐릭터승급창가이딩스토리요소";
    static constexpr const char* kKEY_CHARACTERPROMOTION_PROMOTION_ELEMENT_RECT = "캐릭터승급창승급요소";
    static constexpr const char* kKEY_CHARACTERINFORMATION_GUIDINGSTORY_BUTTON = "캐릭터정보창가이딩스토리버튼";
    static constexpr const char* kKEY_GUIDINGSTORY_PLAY_BUTTON = "가이딩스토리보기버튼";
    static constexpr const char* kKEY_STAGE_INFORMATION_RECT = "스테이지정보창요소";
    static constexpr const char* kKEY_DAILYDUNGEON_STAGE_RECT = "일일던전스테이지요소";
    static constexpr const char* kKEY_DAILYDUNGEON_TEAM_BUTTON_RECT = "일일던전소속버튼요소";
    static constexpr const char* kKEY_DAILYDUNGEON_TEAM_BUFF_RECT = "일일던전소속버프요소";
    static constexpr const char* kKEY_CHALLENGEYDUNGEON_NAME_TIME_RECT = "챌린지던전이름기간요소";
    static constexpr const char* kKEY_CHALLENGEYDUNGEON_GRADE_RECT = "챌린지던전등급요소";
    static constexpr const char* kKEY_CHALLENGEYDUNGEON_MISSION_BUTTON_RECT = "챌린지던전보상버튼요소";
    static constexpr const char* kKEY_CHALLENGEYDUNGEON_UPGRADE_RECT = "챌린지던전강화정보요소";
    static constexpr const char* kKEY_GUIDING_PAIR_EFFECT_RECT = "가이드페어효과요소";
    static constexpr const char* kKEY_CHIPSETINFORMATION_LEVEL_LEVEL_RECT = "칩셋정보창레벨요소";
    static constexpr const char* kKEY_CHIPSETINFORMATION_LEVEL_OPTION_RECT = "칩셋정보창레벨업잠재력요소";
    static constexpr const char* kKEY_CHIPSETINFORMATION_OPTION_OPTION_RECT = "칩셋정보창장재력잠재력요소";
    static constexpr const char* kKEY_CHIPSETINFORMATION_OVERCLOCK_OPTION_RECT = "칩셋정보창오버클럭잠재력요소";
    // The texts of this key and the next speak of the memory imprint on the character screen; the
    // chipset's overclock key is the one above.
    static constexpr const char* kKEY_CHARACTERINFORMATION_OVERCLOCK_STAT = "캐릭터정보창기억각인스탯요소";
    static constexpr const char* kKEY_CHARACTERINFORMATION_OVERCLOCK_MATERIAL = "캐릭터정보창기억각인재료요소";
    static constexpr const char* kKEY_EXPLORATION_LIST = "탐험진행중요소";
    static constexpr const char* kKEY_EXPLORATION_CHARACTER = "탐험캐릭터편성요소";
    static constexpr const char* kKEY_EXPLORATION_RECOMAND = "탐험추천요소";
    static constexpr const char* kKEY_EXPLORATION_TIME = "탐험시간요소";
    static constexpr const char* kKEY_AICHATTING_LIST = "AI채팅리스트요소";
    // The connect button of the chat screen; kKEY_AICHATTING_POPUP_CONNECT is the one in the
    // popup, and a step must name the right one.
    static constexpr const char* kKEY_AICHATTING_CONNECT = "AI채팅접속버튼";
    static constexpr const char* kKEY_AICHATTING_CHARACTER = "AI채팅시점버튼";
    static constexpr const char* kKEY_AICHATTING_POPUP_CONNECT = "AI채팅팝업접속버튼";
};
