#pragma once
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "client/foundation/core/SBehaviour.h"
#include "client/tools/StageNodeEditorSetting.h"
#include "engine/core/Event.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class ChapterGroupData;

namespace Brackwen::StageNodeTool {

// The save dialog: a document name, with a hint saying what saving under it does.
class JsonFileSaver : public SBehaviour {
public:
    static constexpr const char* kHINT_INVALID = "<b>사용할 수 없는 파일 이름입니다.</b>";
    static constexpr const char* kHINT_UPDATE = "현재 파일을 갱신합니다.";
    static constexpr const char* kHINT_OVERWRITE = "동일한 이름의 파일이 존재합니다. 대상 파일을 덮어씁니다.";
    static constexpr const char* kHINT_NEW = "새로운 파일이 생성됩니다.";
    static const std::regex& kINVALID_FILE_NAME();

    // Raised once with the confirmed name; its handlers are then dropped.
    engine::Event<const std::string&> OnConfirm;
    engine::Event<> OnClose;
    engine::Ref<engine::InputField> m_FileNameField;
    engine::Ref<engine::Text> m_TipText;
    std::shared_ptr<StageNodeEditorSetting> m_Setting;
    // Played together when the dialog closes; it hides once they end.
    std::vector<engine::Ref<engine::TweenAnimation>> m_TweenExiting;
    engine::SequencePtr m_CloseTweenSequence;

    void ShowSaver(const std::string& currentFileName);
    void OnEditFileName(const std::string& fileName);
    void OnTouchConfirm();
    void OnTouchClose();
    static std::string HintOf(const std::string& name, const std::string& currentName, const std::vector<std::string>& known);
    const std::string& CurrentFileName() const { return m_CurrentFileName; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::string TypedName() const;
    std::string m_CurrentFileName;
};

// The file picker: a chapter row or a document, from one of two sources.
class JsonFileSelector : public SBehaviour {
public:
    enum class kPATH_TYPE { Json = 0, Stage = 1 };
    static constexpr const char* kNONE = "NONE";
    static constexpr int kNONE_INDEX = 0;
    static constexpr int kINDEX_TO_DROPDOWN = 1;
    static constexpr int kDROPDOWN_TO_INDEX = -1;

    // Raised once with the chosen row (null when no row names the document); its handlers are then dropped.
    engine::Event<const ChapterGroupData*> OnSelected;
    engine::Event<> OnClose;
    std::shared_ptr<StageNodeEditorSetting> m_NodeEditorSetting;
    engine::Ref<engine::Dropdown> m_Dropdown;
    kPATH_TYPE m_PathType = kPATH_TYPE::Json;
    std::vector<engine::Ref<engine::TweenAnimation>> m_TweenExiting;
    engine::SequencePtr m_CloseTweenSequence;
    // The editor's current document name, which a choice replaces.
    std::string* m_CurrentFileName = nullptr;
    // The editor's current row, shown when a source is switched on.
    const ChapterGroupData** m_CurrentFileData = nullptr;

    std::vector<std::string> JsonFileNames() const;
    void ShowSelector(const ChapterGroupData* selectFileData);
    void ReloadDropdown();
    void OnSelectPathJson(bool isOn);
    void OnSelectPathStage(bool isOn);
    void OnSelectOption(int index);
    void OnTouchClose();

protected:
    void Update() override;
    void OnDestroy() override;
};

} // namespace Brackwen::StageNodeTool
